#include "maintenance/Leftovers.h"

#include "platform/system/FaultPoints.h"
#include "core/RegistryValues.h"
#include "core/SharedFunctions.h"
#include "maintenance/BackupCommands.h"
#include "maintenance/XBBackupFile.h"
#include "platform/db/Database.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QSaveFile>
#include <QScopeGuard>

#include <cerrno>
#include <cstdio>
#include <fcntl.h>

namespace {
// A temporary name beside `name`, as QSaveFile and QTemporaryDir make it: six letters or digits.
QString temporaryOf(const QString& name) {
    return QRegularExpression::escape(name) + QStringLiteral("\\.[A-Za-z0-9]{6}");
}

void removeMatching(const QString& folder, const QRegularExpression& names) {
    if (folder.isEmpty()) return;
    const QDir dir(folder);
    for (const QFileInfo& e :
         dir.entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot)) {
        if (!names.match(e.fileName()).hasMatch()) continue;
        if (e.isDir() && !e.isSymLink())
            QDir(e.absoluteFilePath()).removeRecursively();
        else
            QFile::remove(e.absoluteFilePath());
    }
}
} // namespace

QString KeptDatabaseCopy(const TDatabase& database) {
    const QFileInfo file(database.FileName());
    return file.absolutePath() + u'/' + file.completeBaseName() + QStringLiteral(".before-restore.db");
}

TDatabaseLeftovers SettleDatabaseFolder(const TDatabase& database) {
    const TXBBackupFile::TSettledRestores settled = TXBBackupFile::SettleCutOffRestores(database.Directory());
    TDatabaseLeftovers out{settled.Finished, settled.Undone, settled.Remaining, {}};
    const QString name = QFileInfo(database.FileName()).fileName();
    QStringList candidates{KeptDatabaseCopy(database)};
    for (const QString& folder : settled.Remaining)
        candidates << folder + QStringLiteral("/new/") + name << folder + QStringLiteral("/old/") + name;
    for (const QString& file : candidates)
        if (QFileInfo(file).isFile() && QFileInfo(file).size() > 0) out.StandIns << file;
    return out;
}

bool CopyFileOver(const QString& from, const QString& to) {
    QFile in(from);
    QSaveFile out(to);
    if (!in.open(QIODevice::ReadOnly) || !out.open(QIODevice::WriteOnly)) return false;
    QByteArray chunk;
    while (!(chunk = in.read(1 << 20)).isEmpty())
        if (out.write(chunk) != chunk.size()) return false;
    return in.error() == QFileDevice::NoError && out.commit();
}

void RemoveBackupTemporaries(const TDatabase& database) {
    const QFileInfo kept(KeptDatabaseCopy(database));
    removeMatching(kept.absolutePath(),
                   QRegularExpression(QRegularExpression::anchoredPattern(temporaryOf(kept.fileName()))));
    // Archives and document copies of a backup are all named "...备份文件".
    removeMatching(ReadRegistryString(TBackupCommands::BackupFolderValue),
                   QRegularExpression(QRegularExpression::anchoredPattern(
                       QStringLiteral(".*") + temporaryOf(QStringLiteral("备份文件")))));
}

namespace {
// A new folder beside `name`, named as temporaryOf says and made as any folder is (its
// permissions from the process's mask); empty when none can be made.
QString newFolderBeside(const QString& name) {
    static const char letters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    for (int attempt = 0; attempt < 100; ++attempt) {
        QString folder = name + u'.';
        for (int i = 0; i < 6; ++i)
            folder += QLatin1Char(letters[QRandomGenerator::global()->bounded(int(sizeof letters) - 1)]);
        if (QDir().mkdir(folder)) return folder;
        if (!QFileInfo(folder).exists()) return {};
    }
    return {};
}
} // namespace

bool CopyDocumentsAs(const QString& documents, const QString& copyName) {
    const QFileInfo earlier(copyName);
    if (earlier.isSymLink()) return false;
    const QString part = newFolderBeside(copyName);
    if (part.isEmpty()) return false;
    // Whatever is left under the temporary name goes: the earlier copy after the exchange, or a
    // copy that failed.
    const auto cleanUp = qScopeGuard([&part] { QDir(part).removeRecursively(); });
    if (!CopyFolder(documents, part)) return false;
    sys::faultAt(QStringLiteral("documents.copied"));
    const QByteArray from = QFile::encodeName(part), to = QFile::encodeName(copyName);
    if (!earlier.exists()) {
        return std::rename(from.constData(), to.constData()) == 0;
    }
    // An earlier copy of the same minute: the two change places, and the earlier one goes.
    if (::renameat2(AT_FDCWD, from.constData(), AT_FDCWD, to.constData(), RENAME_EXCHANGE) == 0) return true;
    return errno == EINVAL && CopyFolder(part, copyName);
}
