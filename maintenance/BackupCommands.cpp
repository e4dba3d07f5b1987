#include "maintenance/BackupCommands.h"

#include "core/FileDialogs.h"
#include "core/Globals.h"
#include "core/HelpTopics.h"
#include "core/Messages.h"
#include "core/RegistryValues.h"
#include "core/SharedFunctions.h"
#include "maintenance/BackupCommandHost.h"
#include "maintenance/Leftovers.h"
#include "maintenance/XBBackupFile.h"
#include "maintenance/XBPackTable.h"
#include "platform/db/Database.h"
#include "platform/db/Gbk.h"
#include "platform/system/Exceptions.h"
#include "platform/system/Paths.h"
#include "platform/system/SingleInstance.h"
#include "platform/ui/Guard.h"
#include "reports/SafeFileName.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <exception>
#include <sqlite3.h>
#include <utility>

const QString TBackupCommands::BackupFolderValue = QStringLiteral("XBQorvelData");

namespace {

const QString NoFolderText = QStringLiteral("没有指定保存备份文件的位置,不能备份数据");
const QString BackedUpText = QStringLiteral("数据库成功备份到：");
const QString BackupFailedText = QStringLiteral("数据备份失败");
const QString AskDocumentsText = QStringLiteral("是否备份电子文件");
const QString CloseOthersText = QStringLiteral("请先关闭其它的窗口");
const QString OnlySystemUserText = QStringLiteral("只有系统管理员才能有恢复数据库的权限");
const QString RestoreFailedText = QStringLiteral("备份的数据库文件恢复失败");
const QString RestoredText =
    QStringLiteral("备份的数据库文件已成功恢复\r\n售后服务电子文档需要手工恢复,如果要恢复售后服务电子文档请将"
                   "备份的售后服务电子文档复制到软件安装目录下的DataFile目录里");
const QString StartupCopyFailedText =
    QStringLiteral("客户电子文档需要手工备份,如果要备份客户电子文档请将软件安装目录下的DataFile目录下的"
                   "文件复制到其他地方保存起来");
const QString CommandCopyFailedText =
    QStringLiteral("售后服务电子文档需要手工备份,如果要备份售后服务电子文档请将软件安装目录下的DataFile"
                   "目录下的文件复制到其他地方保存起来");

const QString KeptOldCopyText = QStringLiteral("恢复前的数据库文件保存在：");
const QString ReopenFailedText = QStringLiteral("数据库不能打开，请退出并重新启动本程序");

const QStringList JournalSuffixes{QStringLiteral("-wal"), QStringLiteral("-shm"), QStringLiteral("-journal")};

// Tables every database of this program holds, whatever its age.
const QStringList ProgramTables{QStringLiteral("SYS_ID_TABLE"), QStringLiteral("SYS_USER_TABLE"),
                                QStringLiteral("SYS_PROGRAM_TABLE"), QStringLiteral("SYS_COMPANY_TABLE")};
// The alias under which a restored database is tried before it replaces the live one.
const QString CheckAlias = QStringLiteral("XBRestoreCheck");

QString withSeparator(const QString& folder) {
    if (folder.isEmpty() || folder.endsWith(u'/') || folder.endsWith(u'\\')) return folder;
    return folder + u'/';
}

// Backup file name: folder + company + product + moment + kind.
QString backupName(const QString& folder, const QString& product, const QDateTime& moment,
                   const QString& kind) {
    return folder + SafeFileNamePart(CompanyName) + product +
           moment.toString(QStringLiteral("yyyy-MM-dd hh.mm")) + kind;
}

// Copies the database open on `source` into `file` through SQLite's backup interface: the copy
// holds the committed state of one moment, whatever the connection's journal still holds. The
// copy uses a rollback journal, so it is one self-contained file.
bool copyDatabase(sqlite3* source, const QString& file) {
    sqlite3* dest = nullptr;
    int rc = sqlite3_open_v2(QFile::encodeName(file).constData(), &dest,
                             SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc == SQLITE_OK) {
        sqlite3_backup* backup = sqlite3_backup_init(dest, "main", source, "main");
        if (!backup) {
            rc = sqlite3_errcode(dest);
        } else {
            rc = sqlite3_backup_step(backup, -1);
            const int finished = sqlite3_backup_finish(backup);
            rc = rc == SQLITE_DONE ? finished : rc;
        }
    }
    if (rc == SQLITE_OK) rc = sqlite3_exec(dest, "PRAGMA journal_mode = DELETE", nullptr, nullptr, nullptr);
    if (sqlite3_close(dest) != SQLITE_OK) rc = SQLITE_ERROR;
    return rc == SQLITE_OK;
}

// The SQLite answer of `sql`'s first row, first column, on a connection of its own.
QString firstAnswer(sqlite3* h, const char* sql) {
    sqlite3_stmt* st = nullptr;
    QString answer;
    if (sqlite3_prepare_v2(h, sql, -1, &st, nullptr) == SQLITE_OK && sqlite3_step(st) == SQLITE_ROW)
        answer = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
    sqlite3_finalize(st);
    return answer;
}

} // namespace

// The progress window for one run: stopped once, at the latest when the run ends.
class TBackupCommands::Progress {
public:
    explicit Progress(TBackupCommandHost& host) : host(host) {}
    ~Progress() { stop(); }
    Progress(const Progress&) = delete;
    Progress& operator=(const Progress&) = delete;
    void start() {
        host.StartProgress();
        active = true;
    }
    void stop() {
        if (!active) return;
        active = false;
        host.StopProgress();
    }

private:
    TBackupCommandHost& host;
    bool active = false;
};

QString TBackupCommands::documentFolder() const {
    const QString base = BaseDirectory.isEmpty() ? sys::baseDirectory() : BaseDirectory;
    return base + QStringLiteral("/DataFile");
}

void TBackupCommands::closeConnection() {
    database.CloseDataSets();
    if (!database.Connected()) return;
    // Everything the journal holds goes into the database file before the connection ends.
    database.Execute(QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)"));
    database.Close();
}

bool TBackupCommands::isDataFile(const QString& name) const {
    const QString dbName = QFileInfo(database.FileName()).fileName();
    for (const QString& suffix : JournalSuffixes)
        if (name == dbName + suffix) return false;
    return name != QFileInfo(KeptDatabaseCopy(database)).fileName() &&
           !sys::SingleInstance::isLockFileName(name, dbName);
}

// Fills `toFolder` with the files of the database folder, the database itself as a consistent
// copy in place of the file being written; its journals, its lock and the copy kept by the last
// restore stay out.
bool TBackupCommands::copyDatabaseFolder(const QString& toFolder) {
    const QString dbName = QFileInfo(database.FileName()).fileName();
    const QDir dir(database.Directory());
    for (const QFileInfo& info : dir.entryInfoList(QDir::Files | QDir::Hidden | QDir::System)) {
        const QString name = info.fileName();
        if (name == dbName || !isDataFile(name)) continue;
        if (!QFile::copy(info.absoluteFilePath(), toFolder + u'/' + name)) return false;
    }
    return copyDatabase(database.Handle(), toFolder + u'/' + dbName);
}

bool TBackupCommands::writeArchive(const QString& folder, Progress& progress, QString& archiveName,
                                   QDateTime& moment) {
    progress.start();
    bool written = false;
    keepEngineError([&] { written = packAndArchive(folder, archiveName, moment); });
    if (written) return true;
    progress.stop();
    ShowInfoMessage(BackupFailedText);
    return false;
}

bool TBackupCommands::packAndArchive(const QString& folder, QString& archiveName, QDateTime& moment) {
    // An unpacked database is archived as well.
    keepEngineError([this] { TXBPackTable(database).PackAllTables(); });
    moment = QDateTime::currentDateTime();
    archiveName = backupName(folder, QStringLiteral("售后服务单机版"), moment, QStringLiteral("备份文件"));
    // An earlier archive of the same name is replaced only by a complete one.
    database.CloseDataSets();

    QTemporaryDir copy(sys::tempDirectory() + QStringLiteral("backup-XXXXXX"));
    if (!copy.isValid() || !copyDatabaseFolder(copy.path())) return false;
    TXBBackupFile archive;
    return archive.BackupFiles(copy.path() + u'/', archiveName, true);
}

void TBackupCommands::keepEngineError(const std::function<void()>& step) {
    try {
        step();
    } catch (const EDatabaseError&) {
        if (!stepError) stepError = std::current_exception();
    }
}

void TBackupCommands::showStepError() {
    if (!stepError) return;
    const std::exception_ptr error = std::exchange(stepError, nullptr);
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        ui::handleException(e);
    }
}

void TBackupCommands::StartupBackup() {
    startupBackup();
    showStepError();
}

void TBackupCommands::startupBackup() {
    const QString folder = withSeparator(ChooseBackupFolder(BackupFolderValue, false));
    if (folder.isEmpty()) {
        ShowInfoMessage(NoFolderText);
        return;
    }
    Progress progress(host);
    QString archiveName;
    QDateTime moment;
    if (!writeArchive(folder, progress, archiveName, moment)) return;
    const QString documents = documentFolder();
    QString text = BackedUpText + archiveName;
    if (QFileInfo(documents).isDir() && AskConfirm(AskDocumentsText)) {
        const QString copyName =
            backupName(folder, QStringLiteral("售后服务"), moment, QStringLiteral("电子文档备份文件"));
        if (!CopyDocumentsAs(documents, copyName)) text += QStringLiteral("\r\n") + StartupCopyFailedText;
    }
    progress.stop();
    ShowInfoMessage(text);
}

void TBackupCommands::BackupCommand() {
    // Nothing is closed while a window is listed: its pending edits stay.
    if (host.AnyWindowListed()) {
        ShowInfoMessage(CloseOthersText);
        return;
    }
    host.CloseIncomingCallWindow();
    // A checkpoint that fails (a full disk) leaves the connection open; the copy reads the
    // journal through it.
    keepEngineError([this] { closeConnection(); });
    BackupDatabase();
}

bool TBackupCommands::BackupDatabase() {
    const bool written = backupDatabase();
    showStepError();
    return written;
}

bool TBackupCommands::backupDatabase() {
    const TScopedHelpTopic help(ApplicationMainWindow(), HelpTopics::Backup);
    if (host.AnyWindowListed()) {
        ShowInfoMessage(CloseOthersText);
        return false;
    }
    database.CloseDataSets();
    const QString folder = withSeparator(ChooseBackupFolder(BackupFolderValue, true));
    if (folder.isEmpty()) {
        ShowInfoMessage(NoFolderText);
        return false;
    }
    Progress progress(host);
    QString archiveName;
    QDateTime moment;
    if (!writeArchive(folder, progress, archiveName, moment)) return false;
    const QString documents = documentFolder();
    QString text = BackedUpText + archiveName;
    progress.stop();
    if (QFileInfo(documents).isDir() && AskConfirm(AskDocumentsText)) {
        progress.start();
        const QString copyName =
            backupName(folder, QStringLiteral("售后服务单机版"), moment, QStringLiteral("电子文档备份文件"));
        const bool copied = CopyDocumentsAs(documents, copyName);
        progress.stop();
        if (!copied) text += QStringLiteral("\r\n") + CommandCopyFailedText;
    }
    ShowInfoMessage(text);
    return true;
}

bool TBackupCommands::RestoreCommand() {
    if (!host.CallerIsSystemUser()) {
        ShowInfoMessage(OnlySystemUserText);
        return false;
    }
    if (host.AnyWindowListed()) {
        ShowInfoMessage(CloseOthersText);
        return false;
    }
    host.CloseIncomingCallWindow();
    closeConnection();
    return RestoreDatabase();
}

// The restored folder holds a database of this program: a file that passes the integrity check,
// holds the program's tables and opens and reads through the program's own connection.
bool TBackupCommands::restoredDatabaseSound(const QString& stagedFolder) const {
    const QString file = stagedFolder + u'/' + QFileInfo(database.FileName()).fileName();
    if (!QFileInfo(file).isFile() || QFileInfo(file).size() == 0) return false;
    sqlite3* h = nullptr;
    bool sound =
        sqlite3_open_v2(QFile::encodeName(file).constData(), &h, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK;
    if (sound) {
        db::registerGbkCollation(h);
        sound = firstAnswer(h, "PRAGMA integrity_check") == QStringLiteral("ok");
        for (const QString& table : ProgramTables) {
            const QByteArray sql = "SELECT count(*) FROM sqlite_schema WHERE type = 'table' AND name = '" +
                                   table.toLatin1() + '\'';
            sound = sound && firstAnswer(h, sql.constData()) == QStringLiteral("1");
        }
    }
    sqlite3_close(h);
    if (!sound) return false;
    db::SetAliasPath(CheckAlias, stagedFolder);
    try {
        TDatabase staged(database.DatabaseName(), CheckAlias);
        staged.Open();
        for (const QString& table : ProgramTables)
            TStatement(staged, QStringLiteral("SELECT count(*) FROM %1").arg(table)).Step();
        staged.Close();
    } catch (const EDatabaseError&) {
        sound = false;
    }
    db::SetAliasPath(CheckAlias, QString());
    return sound;
}

// Journals the closed connection left beside the database file would be replayed onto the
// restored file; they hold nothing of the old database after the closing checkpoint.
bool TBackupCommands::removeStaleJournals() const {
    for (const QString& suffix : JournalSuffixes) {
        const QString file = database.FileName() + suffix;
        if (QFileInfo::exists(file) && !QFile::remove(file)) return false;
    }
    return true;
}

bool TBackupCommands::RestoreDatabase() {
    const TScopedHelpTopic help(ApplicationMainWindow(), HelpTopics::Backup);
    if (host.AnyWindowListed()) {
        ShowInfoMessage(CloseOthersText);
        return false;
    }
    closeConnection();
    // The archive is looked for where backups are written.
    const QString file =
        askOpenFileName(ApplicationMainWindow(), QString(), QString(), ReadRegistryString(BackupFolderValue));
    if (file.isEmpty() ||
        !AskConfirm(
            QStringLiteral("如果进行恢复操作，备份文件以后进行的数据库操作的数据会丢失，\r\n是否用文件：") +
            u'"' + file + u'"' + QStringLiteral(" 恢复数据库"))) {
        if (!reopen()) ShowErrorMessage(ReopenFailedText);
        return false;
    }

    Progress progress(host);
    progress.start();
    TXBBackupFile archive;
    // The journals, the lock and the kept copy of this folder never come from an archive.
    archive.OnRestoreFile = [this](QString& name, qint32, bool& doRestore) {
        doRestore = doRestore && isDataFile(name);
    };
    // The database it replaces is kept beside it, one generation, so a wrong restore can be undone:
    // a second name of the file, staged to take its place with the restored files, so it needs no
    // room and a failed restore keeps the copy kept before.
    const QString oldCopy = KeptDatabaseCopy(database);
    bool keptOld = false;
    archive.OnCheckRestored = [&](const QString& staged) {
        if (!restoredDatabaseSound(staged) || !removeStaleJournals()) return false;
        if (!QFileInfo::exists(database.FileName())) return true;
        keptOld =
            TXBBackupFile::KeepAside(database.FileName(), staged + u'/' + QFileInfo(oldCopy).fileName());
        return keptOld;
    };
    bool restored = false;
    try {
        restored = archive.RestoreFiles(file, database.Directory() + u'/');
    } catch (const Exception& e) {
        // An unreadable archive: its own message, then the failure.
        progress.stop();
        ShowErrorMessage(e.message());
    }
    const bool reopened = reopen();
    progress.stop();
    QString text = restored ? RestoredText : RestoreFailedText;
    if (restored && keptOld)
        text += QStringLiteral("\r\n") + KeptOldCopyText + QDir::toNativeSeparators(oldCopy);
    ShowInfoMessage(text);
    if (!reopened) {
        ShowErrorMessage(ReopenFailedText);
        return false;
    }
    return restored;
}

// The database, restored or as it was, opened again; false when it does not open, so that
// nothing more runs on the closed connection.
bool TBackupCommands::reopen() {
    try {
        database.Open();
        return true;
    } catch (const EDatabaseError&) {
        return false;
    }
}
