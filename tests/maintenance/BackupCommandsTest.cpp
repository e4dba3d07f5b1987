// The backup and restore commands on a real database: round trips, the backup names, refusals
// that close nothing, damaged archives that leave the database as it was, the document copy.
#include "maintenance/BackupCommands.h"
#include "core/ErrorHandler.h"
#include "core/Globals.h"
#include "core/RegistryValues.h"
#include "maintenance/BackupCommandHost.h"
#include "maintenance/Leftovers.h"
#include "maintenance/XBBackupFile.h"
#include "platform/db/Gbk.h"
#include "platform/db/Query.h"
#include "platform/system/FaultPoints.h"
#include "platform/system/Paths.h"
#include "tests/core/FileDialogAnswers.h"
#include "tests/support/FaultInjection.h"
#include "tests/support/FullDisk.h"
#include "tests/support/SmallDisk.h"
#include "tests/support/TempHome.h"
#include "tests/support/TestDatabase.h"

#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <cstdlib>
#include <functional>
#include <gtest/gtest.h>
#include <optional>
#include <sqlite3.h>
#include <string>

namespace {

const QString Saved = QStringLiteral("数据库成功备份到：");
const QString CloseOthers = QStringLiteral("请先关闭其它的窗口");
const QString Restored =
    QStringLiteral("备份的数据库文件已成功恢复\r\n售后服务电子文档需要手工恢复,如果要恢复售后服务电子文档请将"
                   "备份的售后服务电子文档复制到软件安装目录下的DataFile目录里");
const QString RestoreFailed = QStringLiteral("备份的数据库文件恢复失败");

// The main window as the commands see it; records what they asked of it, with the number of
// message boxes shown at that moment.
class FakeHost : public TBackupCommandHost {
public:
    explicit FakeHost(const MessageAnswers& boxes) : boxes(boxes) {}
    bool AnyWindowListed() const override { return listed; }
    void CloseIncomingCallWindow() override { log << QStringLiteral("close call"); }
    bool CallerIsSystemUser() const override { return systemUser; }
    void StartProgress() override { log << QStringLiteral("start@%1").arg(boxes.shown().size()); }
    void StopProgress() override { log << QStringLiteral("stop@%1").arg(boxes.shown().size()); }

    bool listed = false;
    bool systemUser = true;
    QStringList log;

private:
    const MessageAnswers& boxes;
};

class BackupCommandsTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetProgramVariables();
        CompanyName = QStringLiteral("华东/维修:中心");
        backupDir = t.home.path() + QStringLiteral("/backups/");
        QDir().mkpath(backupDir);
        t.exec("CREATE TABLE T_ROWS (ID INTEGER PRIMARY KEY, NAME VARCHAR(20) COLLATE GBK, AMOUNT MONEY,"
               " DAY DATE, PIC BLOB);"
               "INSERT INTO T_ROWS VALUES (1, '张三', 12.5, '2026-01-05', x'00ff10');"
               "INSERT INTO T_ROWS VALUES (2, NULL, NULL, NULL, NULL);"
               "INSERT INTO SYS_ID_TABLE VALUES ('客户编号', '是');"
               "INSERT INTO SYS_AWAKE_TABLE VALUES ('本周事务', '否', '001');");
    }
    void TearDown() override { ResetProgramVariables(); }

    // Every table's rows as text, table by table.
    QMap<QString, QStringList> tables() {
        QMap<QString, QStringList> out;
        for (const QString& table : t.db().TableNames()) {
            TStatement st(t.db(), QStringLiteral("SELECT * FROM \"%1\" ORDER BY 1, 2").arg(table));
            QStringList rows;
            while (st.Step()) {
                QStringList cells;
                for (int i = 0; i < st.ColumnCount(); ++i) {
                    const QVariant v = st.Column(i);
                    cells << (v.isNull() ? QStringLiteral("<null>")
                                         : QString::fromLatin1(v.toByteArray().toHex()));
                }
                rows << cells.join(u'|');
            }
            out.insert(table, rows);
        }
        return out;
    }

    void changeRows() {
        t.exec("UPDATE T_ROWS SET NAME = '李四', PIC = NULL WHERE ID = 1; DELETE FROM T_ROWS WHERE ID = 2;"
               "INSERT INTO T_ROWS (ID, NAME) VALUES (3, '王五'); DELETE FROM SYS_ID_TABLE;");
    }

    // "yyyy-MM-dd hh.mm" of the minute the last backup message names, out of the minutes the
    // run may have fallen in.
    QString stampOf(const QString& archiveName, const QDateTime& from) const {
        for (const QDateTime& m : {from, QDateTime::currentDateTime()}) {
            const QString s = m.toString(QStringLiteral("yyyy-MM-dd hh.mm"));
            if (archiveName.contains(s)) return s;
        }
        return QStringLiteral("<no minute of the run>");
    }

    QString archiveOf(const QString& message) const {
        return message.startsWith(Saved) ? message.mid(Saved.size()).section(QStringLiteral("\r\n"), 0, 0)
                                         : QString();
    }

    QStringList dataFolder() {
        return QDir(t.db().Directory()).entryList(QDir::Files | QDir::Hidden, QDir::Name);
    }

    void writeDocument(const QString& relative, const QByteArray& data) const {
        const QString file = t.home.path() + QStringLiteral("/DataFile/") + relative;
        QDir().mkpath(QFileInfo(file).absolutePath());
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(data);
    }

    // The success message of a restore into `db`, which names the copy of the replaced database.
    static QString restoredText(const TDatabase& db) {
        return Restored + QStringLiteral("\r\n恢复前的数据库文件保存在：") + keptCopy(db);
    }
    static QString restoreQuestion(const QString& archive) {
        return QStringLiteral(
                   "如果进行恢复操作，备份文件以后进行的数据库操作的数据会丢失，\r\n是否用文件：\"") +
               archive + QStringLiteral("\" 恢复数据库 ?");
    }
    static QString keptCopy(const TDatabase& db) {
        return db.Directory() + QStringLiteral("/XBServerDataBase.before-restore.db");
    }

    // Restores `archive` through the restore command, agreeing to the question.
    bool restore(const QString& archive) {
        dialogs.answer(archive);
        t.messages.answer(ui::MsgResult::Yes);
        host.systemUser = true;
        TBackupCommands(t.db(), host).RestoreCommand();
        return t.messages.last() == restoredText(t.db());
    }

    // The names in the kept database's T_ROWS, by ID.
    QString keptNames() {
        sqlite3* kept = nullptr;
        QString names = QStringLiteral("<no kept database>");
        if (sqlite3_open_v2(QFile::encodeName(keptCopy(t.db())).constData(), &kept, SQLITE_OPEN_READONLY,
                            nullptr) == SQLITE_OK) {
            db::registerGbkCollation(kept);
            sqlite3_stmt* st = nullptr;
            if (sqlite3_prepare_v2(kept,
                                   "SELECT group_concat(NAME) FROM (SELECT NAME FROM T_ROWS ORDER BY ID)", -1,
                                   &st, nullptr) == SQLITE_OK &&
                sqlite3_step(st) == SQLITE_ROW)
                names = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
            sqlite3_finalize(st);
        }
        sqlite3_close(kept);
        return names;
    }

    QStringList stagingFolders() const {
        return QDir(t.home.path()).entryList({".Data-restore-*"}, QDir::Dirs | QDir::Hidden);
    }

    TestDatabase t;
    FileDialogAnswers dialogs;
    FakeHost host{t.messages};
    QString backupDir;
};

// From now on the process ends at `wanted` (its `time`-th time) as a kill would end it: no
// destructor, no clean-up.
void stopAt(const char* wanted, int time = 1) {
    sys::setFaultHook([wanted = QString::fromUtf8(wanted), time, reached = 0](const QString& point,
                                                                              const QString&) mutable {
        if (point == wanted && ++reached == time) std::_Exit(9);
        return false;
    });
}

TEST_F(BackupCommandsTest, ARestoreKilledAtAnyStepOfItsCommitLeavesADatabaseThatTheNextStartSettles) {
    GTEST_FLAG_SET(death_test_style, "fast"); // the child works on this test's folders
    dialogs.answer(backupDir);
    TBackupCommands(t.db(), host).BackupCommand();
    const QString archive = archiveOf(t.messages.last());
    const auto backedUp = tables();
    struct Case {
        const char* point;
        int time;      // the point's time
        int finished;  // restores the settling finishes
        bool restored; // the database replaced before the settling
    };
    // Marked: nothing replaced yet; kept: the live file linked aside, the one moment the old
    // two-move commit left no database; replaced: the database in place, the replaced one not yet
    // kept, then both; cleared: the replaced files gone from the staging folder, the mark not yet.
    for (const Case& c : {Case{"restore.marked", 1, 1, false}, Case{"restore.kept", 1, 1, false},
                          Case{"restore.replaced", 1, 1, true}, Case{"restore.replaced", 2, 0, true},
                          Case{"restore.cleared", 1, 0, true}}) {
        SCOPED_TRACE(std::string(c.point) + " " + std::to_string(c.time));
        changeRows();
        const auto changed = tables();
        t.db().Close();
        EXPECT_EXIT(
            {
                stopAt(c.point, c.time);
                restore(archive);
                std::_Exit(0);
            },
            ::testing::ExitedWithCode(9), "");

        ASSERT_TRUE(QFileInfo(t.db().FileName()).isFile());
        EXPECT_EQ(stagingFolders().size(), 1);
        t.db().Open();
        EXPECT_TRUE(tables() == (c.restored ? backedUp : changed));
        t.db().Close();
        const TDatabaseLeftovers left = SettleDatabaseFolder(t.db());
        EXPECT_EQ(left.Finished, c.finished);
        EXPECT_EQ(left.Undone, 0);
        EXPECT_TRUE(left.Unsettled.isEmpty());
        EXPECT_EQ(stagingFolders(), QStringList{});
        EXPECT_EQ(keptNames(), "李四,王五");
        t.db().Open();
        EXPECT_TRUE(tables() == backedUp);
    }
}

// The disk fills up once the database is open: the staged files cannot be written, and the
// closed database can be opened again only without new pages for its shared journal index.
TEST_F(BackupCommandsTest, ARestoreOnADiskThatStopsTakingWritesShowsItsMessagesAndKeepsTheDatabase) {
    dialogs.answer(backupDir);
    TBackupCommands(t.db(), host).BackupCommand();
    const QString archive = archiveOf(t.messages.last());
    changeRows();
    const auto changed = tables();
    for (const bool gone : {false, true}) {
        SCOPED_TRACE(gone ? "the disk gone" : "the disk full");
        t.messages.clear();
        {
            FullDisk disk;
            FullDisk::gone = gone;
            FailAt staging(QStringLiteral("restore.write"));
            EXPECT_FALSE(restore(archive));
            EXPECT_FALSE(staging.reached.isEmpty());
        }
        QStringList expected{restoreQuestion(archive), "不能读文件", RestoreFailed};
        if (gone) expected << QStringLiteral("数据库不能打开，请退出并重新启动本程序");
        EXPECT_EQ(t.messages.texts(), expected);
        EXPECT_EQ(t.db().Connected(), !gone);
        EXPECT_EQ(stagingFolders(), QStringList{});
        t.db().Open();
        EXPECT_EQ(tables(), changed);
    }
}

// A disk with room for the archive's database beside the current one, and for no further copy of
// it: the restore keeps the database it replaces by a second name and succeeds. With no room for
// the archive's database it fails as always, the database as it was.
TEST_F(BackupCommandsTest, ARestoreKeepsTheReplacedDatabaseWithoutRoomForACopy) {
    t.exec("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 400) "
           "INSERT INTO T_ROWS (ID, PIC) SELECT 100 + i, randomblob(8000) FROM n");
    QTemporaryDir elsewhere; // the archive is on another disk
    dialogs.answer(elsewhere.path() + u'/');
    TBackupCommands(t.db(), host).BackupCommand();
    const QString archive = archiveOf(t.messages.last());
    ASSERT_FALSE(archive.isEmpty()) << t.messages.last().toStdString();
    const auto backedUp = tables();
    changeRows();
    const auto changed = tables();
    t.db().Close();
    const qint64 database = QFileInfo(t.db().FileName()).size();
    ASSERT_GT(database, 3'000'000);
    // The room the home's files take on the disk.
    auto used = [this] {
        qint64 bytes = 0;
        for (QDirIterator it(t.home.path(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
             it.hasNext();)
            bytes += (QFileInfo(it.next()).size() + 4095) / 4096 * 4096 + 4096;
        return bytes;
    };

    const struct {
        const char* name;
        qint64 room; // beyond what the home holds
        bool restored;
    } cases[] = {{"room for the archive's database", database + 1'000'000, true},
                 {"room for half of it", database / 2, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        t.messages.clear();
        {
            SmallDisk disk(t.home.path(), used() + c.room);
            if (!disk.ready()) GTEST_SKIP() << disk.why.toStdString();
            EXPECT_EQ(restore(archive), c.restored) << t.messages.texts().join('\n').toStdString();
            if (c.restored) {
                EXPECT_EQ(t.messages.texts(), (QStringList{restoreQuestion(archive), restoredText(t.db())}));
            } else {
                EXPECT_EQ(t.messages.texts(),
                          (QStringList{restoreQuestion(archive), "不能读文件", RestoreFailed}));
            }
            EXPECT_TRUE(t.db().Connected());
            EXPECT_TRUE(tables() == (c.restored ? backedUp : changed));
            EXPECT_EQ(stagingFolders(), QStringList{});
            t.db().Close();
        }
        // The database of just before the restore, kept by it; a failed one keeps it as it was.
        EXPECT_EQ(keptNames(), "李四,王五");
        if (c.restored) {
            // Changed again, for the case that fails.
            t.db().Open();
            changeRows();
            ASSERT_TRUE(tables() == changed);
            t.db().Close();
        }
    }
    t.db().Open();
}

TEST_F(BackupCommandsTest, ABackupKilledBeforeItsDocumentCopyIsCompleteLeavesNoCopyUnderTheFinalName) {
    GTEST_FLAG_SET(death_test_style, "fast");
    writeDocument("F001", "first");
    writeDocument("sub/P002.jpg", QByteArray(70000, 'x'));
    ASSERT_TRUE(WriteRegistryString(QStringLiteral("XBQorvelData"), backupDir));
    EXPECT_EXIT(
        {
            stopAt("documents.copied");
            t.messages.answer(ui::MsgResult::Yes); // the stored folder
            t.messages.answer(ui::MsgResult::Yes); // the documents too
            TBackupCommands(t.db(), host).BackupCommand();
            std::_Exit(0);
        },
        ::testing::ExitedWithCode(9), "");
    QStringList left = QDir(backupDir).entryList(QDir::AllEntries | QDir::NoDotAndDotDot, QDir::Name);
    ASSERT_EQ(left.size(), 2) << left.join(", ").toStdString();
    EXPECT_TRUE(left[0].endsWith("备份文件") && !left[0].contains("电子文档")) << left[0].toStdString();
    EXPECT_TRUE(left[1].contains(QRegularExpression("电子文档备份文件\\.[A-Za-z0-9]{6}$")))
        << left[1].toStdString();

    // The next start removes the unfinished copy and keeps the archive; a file of the operator's
    // that only looks alike stays.
    QFile own(backupDir + "我的备份文件.txt");
    ASSERT_TRUE(own.open(QIODevice::WriteOnly));
    own.close();
    RemoveBackupTemporaries(t.db());
    EXPECT_EQ(QDir(backupDir).entryList(QDir::AllEntries | QDir::NoDotAndDotDot, QDir::Name),
              (QStringList{left[0], "我的备份文件.txt"}));
}

TEST_F(BackupCommandsTest, ADocumentCopyOfTheSameNameIsReplacedWhole) {
    writeDocument("F001", "first");
    writeDocument("F002", "second");
    const QString copy = backupDir + "副本电子文档备份文件";
    ASSERT_TRUE(CopyDocumentsAs(t.home.path() + "/DataFile", copy));
    QFile::remove(t.home.path() + "/DataFile/F002");
    writeDocument("F001", "changed");
    ASSERT_TRUE(CopyDocumentsAs(t.home.path() + "/DataFile", copy));
    EXPECT_EQ(QDir(copy).entryList(QDir::Files), QStringList{"F001"});
    QFile f(copy + "/F001");
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), "changed");
    EXPECT_EQ(QDir(backupDir).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
              QStringList{"副本电子文档备份文件"});
}

TEST_F(BackupCommandsTest, BackupThenRestoreBringsBackTheRowsOfTheBackup) {
    const auto before = tables();
    dialogs.answer(backupDir); // no folder stored yet: the folder dialog
    const QDateTime from = QDateTime::currentDateTime();
    TBackupCommands(t.db(), host).BackupCommand();

    ASSERT_EQ(t.messages.shown().size(), 1u) << t.messages.last().toStdString(); // no document question
    const QString archive = archiveOf(t.messages.last());
    const QString stamp = stampOf(archive, from);
    EXPECT_EQ(archive, backupDir + QStringLiteral("华东_维修_中心售后服务单机版") + stamp +
                           QStringLiteral("备份文件"));
    EXPECT_TRUE(QFileInfo(archive).isFile());
    EXPECT_EQ(ReadRegistryString(QStringLiteral("XBQorvelData")), backupDir);
    EXPECT_EQ(host.log, (QStringList{"close call", "start@0", "stop@0"}));

    changeRows();
    ASSERT_NE(tables(), before);
    // The changes as a journal that a crashed connection would leave beside the database file.
    QFile wal(t.db().FileName() + "-wal");
    ASSERT_TRUE(wal.open(QIODevice::ReadOnly));
    const QByteArray stale = wal.readAll();
    wal.close();
    ASSERT_FALSE(stale.isEmpty());
    setFileDialogHook([&](const FileDialogRequest& r) {
        dialogs.asked.push_back(r);
        QFile leftover(t.db().FileName() + "-wal");
        EXPECT_TRUE(leftover.open(QIODevice::WriteOnly));
        leftover.write(stale);
        return archive;
    });
    t.messages.clear();
    host.log.clear();
    t.messages.answer(ui::MsgResult::Yes);
    TBackupCommands(t.db(), host).RestoreCommand();

    EXPECT_EQ(t.messages.texts(), (QStringList{restoreQuestion(archive), restoredText(t.db())}));
    EXPECT_EQ(host.log, (QStringList{"close call", "start@1", "stop@1"}));
    EXPECT_EQ(dialogs.asked.back().kind, FileDialogRequest::OpenFile);
    EXPECT_TRUE(dialogs.asked.back().filter.isEmpty());
    EXPECT_EQ(dialogs.asked.back().proposed, backupDir); // the chooser starts in the backup folder
    EXPECT_TRUE(t.db().Connected());
    EXPECT_EQ(tables(), before);
    EXPECT_EQ(
        QDir(t.home.path()).entryList(QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot).filter("restore"),
        QStringList{});
}

TEST_F(BackupCommandsTest, StartupBackupTakesCommittedRowsStillInTheJournal) {
    ASSERT_TRUE(WriteRegistryString(QStringLiteral("XBQorvelData"), backupDir));
    // The connection stays open: these rows live in the write-ahead journal only.
    t.exec("INSERT INTO T_ROWS (ID, NAME) VALUES (10, '赵六')");
    ASSERT_GT(QFileInfo(t.db().FileName() + "-wal").size(), 0);
    const auto before = tables();

    const QDateTime from = QDateTime::currentDateTime();
    TBackupCommands(t.db(), host).StartupBackup();
    const QString archive = archiveOf(t.messages.last());
    EXPECT_EQ(archive, backupDir + QStringLiteral("华东_维修_中心售后服务单机版") + stampOf(archive, from) +
                           QStringLiteral("备份文件"));
    EXPECT_EQ(t.messages.shown().size(), 1u) << "a stored folder is used without asking";

    changeRows();
    t.messages.clear();
    ASSERT_TRUE(restore(archive)) << t.messages.texts().join("\n").toStdString();
    EXPECT_EQ(tables(), before);
}

TEST_F(BackupCommandsTest, DocumentFolderIsCopiedOnRequestUnderEachCommandsName) {
    writeDocument("F001", "first");
    writeDocument("sub/P002.jpg", QByteArray(70000, 'x'));
    ASSERT_TRUE(WriteRegistryString(QStringLiteral("XBQorvelData"), backupDir));
    const QString company = backupDir + QStringLiteral("华东_维修_中心");

    struct Case {
        const char* name;
        bool startup;
        bool copy;
        QString product;
        QStringList log;
    };
    const Case cases[] = {
        // The start-up asks while the progress window is shown; the command closes it first and
        // shows it again for the copy.
        {"startup, yes", true, true, QStringLiteral("售后服务"), {"start@0", "stop@1"}},
        {"startup, no", true, false, {}, {"start@0", "stop@1"}},
        {"command, yes",
         false,
         true,
         QStringLiteral("售后服务单机版"),
         {"start@1", "stop@1", "start@2", "stop@2"}},
        {"command, no", false, false, {}, {"start@1", "stop@1"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QDir(backupDir).removeRecursively();
        QDir().mkpath(backupDir);
        t.messages.clear();
        host.log.clear();
        if (!c.startup) t.messages.answer(ui::MsgResult::Yes); // keep the stored folder
        t.messages.answer(c.copy ? ui::MsgResult::Yes : ui::MsgResult::No);
        const QDateTime from = QDateTime::currentDateTime();
        TBackupCommands commands(t.db(), host);
        c.startup ? commands.StartupBackup() : commands.BackupCommand();

        const QStringList texts = t.messages.texts();
        ASSERT_GE(texts.size(), 2);
        EXPECT_EQ(texts[texts.size() - 2], QStringLiteral("是否备份电子文件 ?"));
        const QString archive = archiveOf(texts.last());
        EXPECT_EQ(texts.last(), Saved + archive);
        EXPECT_EQ(host.log.filter("@"), c.log);
        const QString stamp = stampOf(archive, from);
        QStringList expected{QFileInfo(archive).fileName()};
        if (c.copy) {
            const QString copy = company + c.product + stamp + QStringLiteral("电子文档备份文件");
            expected << QFileInfo(copy).fileName();
            QFile a(copy + "/F001"), b(copy + "/sub/P002.jpg");
            ASSERT_TRUE(a.open(QIODevice::ReadOnly) && b.open(QIODevice::ReadOnly));
            EXPECT_EQ(a.readAll(), "first");
            EXPECT_EQ(b.readAll(), QByteArray(70000, 'x'));
        }
        expected.sort();
        EXPECT_EQ(QDir(backupDir).entryList(QDir::AllEntries | QDir::NoDotAndDotDot, QDir::Name), expected);
    }
}

TEST_F(BackupCommandsTest, RefusalsCloseNothing) {
    struct Case {
        const char* name;
        bool systemUser;
        bool listed;
        bool restore;
        QString text;
    };
    const Case cases[] = {
        {"restore by a user", false, false, true, QStringLiteral("只有系统管理员才能有恢复数据库的权限")},
        {"restore by a user, windows listed", false, true, true,
         QStringLiteral("只有系统管理员才能有恢复数据库的权限")},
        {"restore, windows listed", true, true, true, CloseOthers},
        {"backup, windows listed", true, true, false, CloseOthers},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TQuery open;
        open.SetSQL(QStringLiteral("SELECT * FROM T_ROWS"));
        open.Open();
        t.messages.clear();
        dialogs.asked.clear();
        host.log.clear();
        host.systemUser = c.systemUser;
        host.listed = c.listed;
        TBackupCommands commands(t.db(), host);
        if (c.restore)
            EXPECT_FALSE(commands.RestoreCommand());
        else
            commands.BackupCommand();

        EXPECT_EQ(t.messages.texts(), QStringList{c.text});
        EXPECT_TRUE(host.log.isEmpty()) << host.log.join(",").toStdString();
        EXPECT_TRUE(dialogs.asked.empty());
        EXPECT_TRUE(open.Active());
        EXPECT_TRUE(t.db().Connected());
    }
    EXPECT_TRUE(QDir(backupDir).isEmpty());
}

TEST_F(BackupCommandsTest, DamagedArchiveLeavesTheDatabaseAsItWas) {
    dialogs.answer(backupDir);
    TBackupCommands(t.db(), host).BackupCommand();
    const QString archive = archiveOf(t.messages.last());
    QFile good(archive);
    ASSERT_TRUE(good.open(QIODevice::ReadOnly));
    const QByteArray bytes = good.readAll();
    good.close();

    // A sound archive whose database file is no database.
    const QString junkDir = t.home.path() + QStringLiteral("/junk");
    QDir().mkpath(junkDir);
    QFile junk(junkDir + QStringLiteral("/XBServerDataBase.db"));
    ASSERT_TRUE(junk.open(QIODevice::WriteOnly));
    junk.write(QByteArray(8192, 'j'));
    junk.close();
    const QString notADatabase = backupDir + QStringLiteral("junk.bak");
    ASSERT_TRUE(TXBBackupFile().BackupFiles(junkDir + "/", notADatabase, true));
    // A sound archive of a folder without the database file.
    QFile::rename(junk.fileName(), junkDir + QStringLiteral("/other.txt"));
    const QString noDatabase = backupDir + QStringLiteral("other.bak");
    ASSERT_TRUE(TXBBackupFile().BackupFiles(junkDir + "/", noDatabase, true));

    struct Case {
        const char* name;
        QByteArray data; // written as the archive; empty: `file` as it is
        QString file;
        QString reason; // the archive's own message before the failure
    };
    const Case cases[] = {
        {"cut short", bytes.left(bytes.size() / 2), backupDir + "cut", QStringLiteral("不能读文件")},
        {"cut in the header", bytes.left(6), backupDir + "head", QStringLiteral("不能读备份的文件")},
        {"not a database", {}, notADatabase, {}},
        {"no database", {}, noDatabase, {}},
    };
    changeRows();
    const auto current = tables();
    const QStringList files = dataFolder();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (!c.data.isEmpty()) {
            QFile f(c.file);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(c.data);
        }
        t.messages.clear();
        EXPECT_FALSE(restore(c.file));
        QStringList expected{t.messages.texts().first()};
        if (!c.reason.isEmpty()) expected << c.reason;
        expected << RestoreFailed;
        EXPECT_EQ(t.messages.texts(), expected);
        EXPECT_TRUE(t.db().Connected());
        EXPECT_EQ(tables(), current);
        EXPECT_EQ(dataFolder(), files);
        EXPECT_EQ(
            QDir(t.home.path()).entryList(QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot).filter("restore"),
            QStringList{});
    }
}

TEST_F(BackupCommandsTest, OnlyADatabaseOfThisProgramIsRestoredAndTheReplacedOneIsKept) {
    // Archives of a folder holding `make`'s database file (and a lock and a kept copy of their own).
    int serial = 0;
    auto archiveWith = [&](const std::function<void(const QString& file)>& make) {
        const QString dir = t.home.path() + QStringLiteral("/made%1").arg(++serial);
        QDir().mkpath(dir);
        make(dir + QStringLiteral("/XBServerDataBase.db"));
        for (const char* other : {"/XBServerDataBase.db.lock", "/XBServerDataBase.before-restore.db"}) {
            QFile f(dir + QString::fromLatin1(other));
            EXPECT_TRUE(f.open(QIODevice::WriteOnly));
            f.write("from the archive");
        }
        const QString archive = backupDir + QStringLiteral("made%1.bak").arg(serial);
        EXPECT_TRUE(TXBBackupFile().BackupFiles(dir + u'/', archive, true));
        return archive;
    };
    const QString empty = archiveWith([](const QString& file) {
        QFile f(file);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    });
    const QString foreign = archiveWith([](const QString& file) {
        sqlite3* h = nullptr;
        sqlite3_open(QFile::encodeName(file).constData(), &h);
        sqlite3_exec(h, "CREATE TABLE PEOPLE (NAME TEXT); INSERT INTO PEOPLE VALUES ('x');", nullptr, nullptr,
                     nullptr);
        sqlite3_close(h);
    });
    QFile lock(t.db().Directory() + QStringLiteral("/XBServerDataBase.db.lock"));
    ASSERT_TRUE(lock.open(QIODevice::WriteOnly));
    lock.write("held by this copy");
    lock.close();

    changeRows();
    const auto current = tables();
    const QStringList files = dataFolder();
    for (const QString& archive : {empty, foreign}) {
        SCOPED_TRACE(archive.toStdString());
        t.messages.clear();
        EXPECT_FALSE(restore(archive));
        EXPECT_EQ(t.messages.texts().mid(1), QStringList{RestoreFailed});
        EXPECT_EQ(tables(), current);
        EXPECT_EQ(dataFolder(), files);
    }

    // A sound backup of this database comes back; the database it replaced stays beside it.
    t.messages.answer(ui::MsgResult::Yes);
    dialogs.answer(backupDir);
    TBackupCommands(t.db(), host).BackupCommand();
    const QString good = archiveOf(t.messages.last());
    ASSERT_FALSE(good.isEmpty()) << t.messages.last().toStdString();
    t.exec("INSERT INTO T_ROWS (ID, NAME) VALUES (7, '赵七')");
    t.messages.clear();
    ASSERT_TRUE(restore(good)) << t.messages.texts().join("\n").toStdString();
    EXPECT_EQ(tables(), current);
    auto keptRows = [&] {
        TDatabase kept(QStringLiteral("XBServerDataBase"), QStringLiteral("KeptCopy"));
        db::SetAliasPath(QStringLiteral("KeptCopy"), t.home.path() + QStringLiteral("/kept"));
        QDir().mkpath(t.home.path() + QStringLiteral("/kept"));
        QFile::remove(kept.FileName());
        EXPECT_TRUE(QFile::copy(keptCopy(t.db()), kept.FileName()));
        QStringList names;
        TStatement st(kept, QStringLiteral("SELECT NAME FROM T_ROWS ORDER BY ID"));
        while (st.Step())
            names << st.Column(0).toString();
        return names;
    };
    EXPECT_EQ(keptRows(), (QStringList{"李四", "王五", "赵七"}));
    // The lock of the running copy stays as it was; the backup took neither it nor the kept copy.
    ASSERT_TRUE(lock.open(QIODevice::ReadOnly));
    EXPECT_EQ(lock.readAll(), "held by this copy");
    lock.close();
    const QString unpacked = t.home.path() + QStringLiteral("/unpacked");
    ASSERT_TRUE(TXBBackupFile().RestoreFiles(good, unpacked));
    EXPECT_EQ(QDir(unpacked).entryList(QDir::Files | QDir::Hidden), QStringList{"XBServerDataBase.db"});

    // One generation: the next restore keeps the database of just before it.
    t.exec("DELETE FROM T_ROWS WHERE ID = 3");
    t.messages.clear();
    ASSERT_TRUE(restore(good));
    EXPECT_EQ(keptRows(), QStringList{"李四"});
}

// TMPDIR set for the life of the object.
class TempFolderSetting {
public:
    explicit TempFolderSetting(const QString& folder) : previous(qgetenv("TMPDIR")) {
        QDir().mkpath(folder);
        qputenv("TMPDIR", QFile::encodeName(folder));
    }
    ~TempFolderSetting() {
        if (previous.isEmpty())
            qunsetenv("TMPDIR");
        else
            qputenv("TMPDIR", previous);
    }

private:
    QByteArray previous;
};

TEST_F(BackupCommandsTest, BackupsGoThroughFoldersOfAnyNameAndAFailedOneKeepsTheEarlierArchive) {
    // Folder names beyond ASCII, and beyond code page 936 (Hangul).
    const TempFolderSetting temp(t.home.path() + QStringLiteral("/临时 한글 tmp"));
    const QString target = t.home.path() + QStringLiteral("/备份 한글/");
    QDir().mkpath(target);
    ASSERT_TRUE(WriteRegistryString(QStringLiteral("XBQorvelData"), target));
    const auto before = tables();
    t.messages.answer(ui::MsgResult::Yes); // the stored folder
    TBackupCommands(t.db(), host).BackupCommand();
    const QString archive = archiveOf(t.messages.last());
    ASSERT_TRUE(archive.startsWith(target)) << t.messages.texts().join("\n").toStdString();
    EXPECT_EQ(QDir(target).entryList(QDir::Files | QDir::Hidden), QStringList{QFileInfo(archive).fileName()});
    QFile written(archive);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    const QByteArray good = written.readAll();
    written.close();

    // A file the archive cannot name makes the next backup of the same minute fail part-way.
    QFile unnamed(t.db().Directory() + QStringLiteral("/한.txt"));
    ASSERT_TRUE(unnamed.open(QIODevice::WriteOnly));
    unnamed.write("x");
    unnamed.close();
    t.messages.clear();
    t.messages.answer(ui::MsgResult::Yes);
    TBackupCommands(t.db(), host).BackupCommand();
    EXPECT_EQ(t.messages.texts().mid(1),
              (QStringList{QStringLiteral("不能读文件"), QStringLiteral("数据备份失败")}));
    EXPECT_EQ(QDir(target).entryList(QDir::Files | QDir::Hidden), QStringList{QFileInfo(archive).fileName()});
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    EXPECT_EQ(written.readAll(), good);
    written.close();
    QFile::remove(unnamed.fileName());

    changeRows();
    t.messages.clear();
    ASSERT_TRUE(restore(archive)) << t.messages.texts().join("\n").toStdString();
    EXPECT_EQ(tables(), before);
}

// The home's disk full or failing once the database is open, with rows in the journal that the
// closing checkpoint cannot put into the file (it leaves the connection open). An archive written to another
// disk is complete and says so; one written on that disk, or made from a copy of the database taken there,
// fails and leaves no file. The engine's error of the first step that met the disk follows.
TEST_F(BackupCommandsTest, ABackupOnAFullOrFailingHomeSaysWhetherItsArchiveWasMade) {
    InstallApplicationExceptionHandler();
    QTemporaryDir stick; // another disk
    enum Where { Elsewhere, OnTheDisk, CopyOnTheDisk };
    struct Case {
        const char* name;
        bool failing;
        Where where;
    };
    QString archive;
    QMap<QString, QStringList> archived;
    int id = 10;
    for (const Case& c : {Case{"full, archive elsewhere", false, Elsewhere},
                          Case{"failing, archive elsewhere", true, Elsewhere},
                          Case{"full, archive on the disk", false, OnTheDisk},
                          Case{"failing, archive on the disk", true, OnTheDisk},
                          Case{"full, copy on the disk", false, CopyOnTheDisk},
                          Case{"failing, copy on the disk", true, CopyOnTheDisk}}) {
        SCOPED_TRACE(c.name);
        const QString folder =
            c.where == Elsewhere ? stick.path() + u'/' + QString::fromUtf8(c.name) + u'/' : backupDir;
        QDir().mkpath(folder);
        ASSERT_TRUE(WriteRegistryString(QStringLiteral("XBQorvelData"), folder));
        t.messages.clear();
        t.messages.answer(ui::MsgResult::Yes); // the stored folder
        std::optional<FailAt> archiveWrite;
        QString temp;
        {
            std::optional<TempFolderSetting> onTheDisk;
            if (c.where == CopyOnTheDisk) onTheDisk.emplace(t.home.path() + QStringLiteral("/tmp"));
            temp = sys::tempDirectory();
            t.db().Close();
            FullDisk disk(t.home.path());
            // The connection opened on the disk, with pages past the file's end in its journal.
            FullDisk::full = false;
            t.db().Open();
            t.exec(QStringLiteral("INSERT INTO T_ROWS (ID, PIC) VALUES (%1, zeroblob(300000))").arg(id++));
            if (c.where == Elsewhere) archived = tables();
            FullDisk::full = true;
            FullDisk::gone = FullDisk::failing = c.failing;
            if (c.where == OnTheDisk) archiveWrite.emplace(QStringLiteral("backup.write"), 5);
            TBackupCommands(t.db(), host).BackupCommand();
        }
        const QString error =
            c.failing ? QStringLiteral("EDBEngineError:ErrorCode: (8448,33,0,1034)\tdisk I/O error\r")
                      : QStringLiteral("EDBEngineError:ErrorCode: (8448,33,0,13)\tdatabase "
                                       "or disk is full\r");
        QStringList expected{QStringLiteral("是否备份文件保存到:\r") + folder + QStringLiteral(" ?")};
        if (c.where == Elsewhere) {
            ASSERT_EQ(t.messages.shown().size(), 4u) << t.messages.texts().join("\n").toStdString();
            archive = archiveOf(t.messages.texts()[1]);
            EXPECT_TRUE(archive.startsWith(folder)) << archive.toStdString();
            expected << Saved + archive;
        } else {
            if (c.where == OnTheDisk) expected << QStringLiteral("不能写备份的文件");
            expected << QStringLiteral("数据备份失败");
        }
        expected << QStringLiteral("数据库操作错误") << error;
        EXPECT_EQ(t.messages.texts(), expected);
        if (archiveWrite) EXPECT_EQ(archiveWrite->reached.size(), 5);
        // No partial archive, no copy of the database left behind.
        EXPECT_EQ(QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::Dirs | QDir::NoDotAndDotDot),
                  c.where == Elsewhere ? QStringList{QFileInfo(archive).fileName()} : QStringList{});
        EXPECT_EQ(QDir(temp).entryList(QDir::Files | QDir::Hidden | QDir::Dirs | QDir::NoDotAndDotDot),
                  QStringList{});
    }

    // The archive made while the disk failed holds the rows the journal held.
    t.messages.clear();
    ASSERT_TRUE(restore(archive)) << t.messages.texts().join("\n").toStdString();
    EXPECT_EQ(tables(), archived);
}

TEST_F(BackupCommandsTest, NoBackupFolderOrCancelledRestoreChangesNothing) {
    TBackupCommands(t.db(), host).BackupCommand(); // folder dialog cancelled
    EXPECT_EQ(t.messages.texts(), QStringList{QStringLiteral("没有指定保存备份文件的位置,不能备份数据")});
    EXPECT_EQ(host.log, QStringList{"close call"});

    t.messages.clear();
    TBackupCommands(t.db(), host).StartupBackup();
    EXPECT_EQ(t.messages.texts(), (QStringList{QStringLiteral("必须选择数据备份保存位置"),
                                               QStringLiteral("没有指定保存备份文件的位置,不能备份数据")}));

    const auto before = tables();
    t.messages.clear();
    TBackupCommands(t.db(), host).RestoreCommand(); // file dialog cancelled
    EXPECT_TRUE(t.messages.texts().isEmpty());
    EXPECT_TRUE(t.db().Connected());
    EXPECT_EQ(tables(), before);
}

} // namespace

namespace {
// A row in every table (seeded tables keep their rows): a value of its declared kind in every column.
void fillEveryTable(TDatabase& db) {
    for (const QString& table : db.TableNames()) {
        const QList<db::ColumnInfo> columns = db.Columns(table);
        QStringList names, marks;
        QVariantList values;
        for (const db::ColumnInfo& c : columns) {
            int size = 0;
            const TFieldType type = fieldTypeFromDeclared(c.declaredType, &size);
            QVariant v;
            switch (type) {
            case TFieldType::ftString:
                v = db::cutToGbkWidth(QStringLiteral("测试%1").arg(table), size ? size : 40);
                break;
            case TFieldType::ftMemo:
                v = QStringLiteral("备注\n第二行");
                break;
            case TFieldType::ftSmallint:
            case TFieldType::ftInteger:
            case TFieldType::ftLargeint:
            case TFieldType::ftBoolean:
                v = 1;
                break;
            case TFieldType::ftFloat:
            case TFieldType::ftCurrency:
                v = 12.5;
                break;
            case TFieldType::ftDate:
                v = QStringLiteral("2026-01-05");
                break;
            case TFieldType::ftTime:
                v = QStringLiteral("08:30");
                break;
            case TFieldType::ftBlob:
                v = QByteArray("\x00\xff\x10", 3);
                break;
            default:
                v = QStringLiteral("x");
            }
            names << c.name;
            marks << QStringLiteral("?");
            values << v;
        }
        db.Execute(QStringLiteral("INSERT OR IGNORE INTO %1 (%2) VALUES (%3)")
                       .arg(table, names.join(','), marks.join(',')),
                   values);
    }
}
} // namespace

TEST_F(BackupCommandsTest, EveryTableComesBackInANewBaseDirectory) {
    fillEveryTable(t.db());
    const auto before = tables();
    ASSERT_GT(before.size(), 50);
    dialogs.answer(backupDir);
    TBackupCommands(t.db(), host).BackupCommand();
    const QString archive = archiveOf(t.messages.last());
    ASSERT_TRUE(QFileInfo(archive).isFile()) << t.messages.last().toStdString();
    const QString archiveCopy = QDir::tempPath() + "/" + QFileInfo(archive).fileName() + ".copy";
    QFile::remove(archiveCopy);
    ASSERT_TRUE(QFile::copy(archive, archiveCopy));
    const QString oldDirectory = t.db().Directory();
    t.db().Close();

    // A new installation: its own base directory with a new, empty database.
    TempHome fresh;
    TDatabase other; // the same database name, in the new base directory
    other.Open();
    ASSERT_NE(other.Directory(), oldDirectory);
    dialogs.answer(archiveCopy);
    t.messages.answer(ui::MsgResult::Yes);
    TBackupCommands(other, host).RestoreCommand();
    EXPECT_EQ(t.messages.last(), restoredText(other));
    QFile::remove(archiveCopy);

    // Table by table, row by row, every cell as stored.
    const QStringList names = other.TableNames();
    EXPECT_EQ(names, QStringList(before.keys()));
    for (const QString& table : names) {
        TStatement st(other, QStringLiteral("SELECT * FROM \"%1\" ORDER BY 1, 2").arg(table));
        QStringList rows;
        while (st.Step()) {
            QStringList cells;
            for (int i = 0; i < st.ColumnCount(); ++i) {
                const QVariant v = st.Column(i);
                cells << (v.isNull() ? QStringLiteral("<null>")
                                     : QString::fromLatin1(v.toByteArray().toHex()));
            }
            rows << cells.join(u'|');
        }
        EXPECT_EQ(rows, before.value(table)) << table.toStdString();
    }
}
