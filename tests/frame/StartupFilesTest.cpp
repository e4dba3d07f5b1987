// What a start finds after a kill: a restore cut off part-way, a database file gone while a copy
// kept by a restore is there, stored copies no row names, unfinished copies of backups.
#include "tests/frame/FrameFixture.h"

#include "core/Globals.h"
#include "core/RegistryValues.h"
#include "frame/MainForm.h"
#include "frame/Passwords.h"
#include "frame/Startup.h"
#include "maintenance/DataRebuildForm.h"
#include "platform/db/Database.h"
#include "platform/system/Exceptions.h"
#include "platform/ui/Form.h"
#include "tests/core/FileDialogAnswers.h"
#include "tests/support/FaultInjection.h"
#include "tests/support/TestDatabase.h"
#include "tests/support/WidgetEvents.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPushButton>
#include <cstdlib>

namespace {

class StartupFiles : public FrameTest {
protected:
    QString data() const { return home.path() + "/Data"; }
    QString database() const { return data() + "/XBServerDataBase.db"; }
    QString kept() const { return data() + "/XBServerDataBase.before-restore.db"; }

    // A database of the program holding the system user `id`, moved to `to`.
    void databaseAt(const QString& to, const QString& id) {
        addUser(id, id, HashPassword("1"));
        QDir().mkpath(QFileInfo(to).absolutePath());
        ASSERT_TRUE(QFile::rename(database(), to));
    }
    void write(const QString& file, const QByteArray& bytes = "x") {
        QDir().mkpath(QFileInfo(file).absolutePath());
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    // Starts the program, cancelling the window it ends with; that window's caption.
    QString start(bool* runs = nullptr) {
        QString caption;
        ui::pushModalScript([&caption](ui::TForm* f) {
            caption = f->windowTitle();
            return int(ui::mrCancel);
        });
        const bool r = StartApplication();
        if (runs) *runs = r;
        ui::clearModalScripts();
        return caption;
    }
    QStringList entries(const QString& folder) const {
        return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
    }
    QString users() { return value("SELECT group_concat(USE_ID) FROM SYS_USER_TABLE").toString(); }
};

TEST_F(StartupFiles, AMissingDatabaseIsOfferedTheCopyARestoreKeptNeverTheSetUp) {
    databaseAt(kept(), "U1");
    const QString offer = "没有找到数据库文件：" + database() + "\r\n数据库恢复时保存的数据库文件：" +
                          kept() + "\r\n是否用该文件作为数据库 ?";

    messages.answer(ui::MsgResult::No);
    EXPECT_EQ(start(), ""); // no window at all
    EXPECT_EQ(StartupExitCode(), 0);
    EXPECT_EQ(messages.texts(), QStringList{offer});
    EXPECT_FALSE(QFileInfo::exists(database()));

    messages.clear();
    messages.answer(ui::MsgResult::Yes);
    EXPECT_EQ(start(), "用户登陆窗口");
    EXPECT_EQ(messages.texts(), QStringList{offer});
    EXPECT_EQ(users(), "U1");
    EXPECT_TRUE(QFileInfo(kept()).isFile()); // the kept copy stays as it was
}

TEST_F(StartupFiles, ARestoreCutOffIsFinishedOrUndoneBeforeTheDatabaseOpens) {
    const QString stage = home.path() + "/.Data-restore-Ab12Cd";
    const QString finished = "上次的数据库恢复过程被中断,现已完成该次恢复";
    struct Case {
        const char* name;
        bool marked;      // the commit had begun
        bool liveAside;   // the live file was moved into "old" (the two-move commit of before)
        bool liveLinked;  // the live file has a second name in "old"
        const char* user; // whose database the start opens
        QString message;
    };
    const Case cases[] = {
        {"moved aside, no mark", false, true, false, "OLD",
         "上次的数据库恢复过程被中断,数据库保持恢复前的状态"},
        {"marked, nothing replaced", true, false, false, "NEW", finished},
        {"marked, live file linked aside", true, false, true, "NEW", finished},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QDir(data()).removeRecursively();
        databaseAt(stage + "/new/XBServerDataBase.db", "NEW");
        QDir().mkpath(stage + "/old");
        addUser("OLD", "OLD", HashPassword("1"));
        if (c.liveAside) ASSERT_TRUE(QFile::rename(database(), stage + "/old/XBServerDataBase.db"));
        if (c.liveLinked) ASSERT_TRUE(QFile::copy(database(), stage + "/old/XBServerDataBase.db"));
        if (c.marked) write(stage + "/commit", "");
        messages.clear();
        EXPECT_EQ(start(), "用户登陆窗口");
        EXPECT_EQ(messages.texts(), QStringList{c.message});
        EXPECT_EQ(users(), c.user);
        EXPECT_FALSE(QFileInfo::exists(stage));
    }
}

TEST_F(StartupFiles, AStartRemovesWhatKilledWritesLeftAndNothingElse) {
    addUser("U1", "U1", HashPassword("1"));
    seed("INSERT INTO XB_CLIENT_MASTER_PICTURE_TABLE (PICTURE_RECORD_ID, CLIENT_RECORD_ID) VALUES "
         "('B260101120001', 'C1');"
         "INSERT INTO XB_SERVER_MASTER_FILE_TABLE (FILE_RECORD_ID, SERVER_RECORD_ID, FILE_TITLE_NAME) VALUES "
         "('D260101120002', 'S1', 'a.pdf')");
    const QString files = home.path() + "/DataFile/";
    for (const char* name : {"A260101120000", "B260101120001", "D260101120002", ".A260101120003.Ab12Cd",
                             "README", "notes.txt", "C1"})
        write(files + name);
    const QString backups = home.path() + "/backups/";
    ASSERT_TRUE(WriteRegistryString("XBQorvelData", backups));
    const QString archive = backups + "甲售后服务单机版2026-01-01 10.00备份文件";
    write(archive);
    write(backups + "甲售后服务单机版2026-01-01 10.01备份文件.a1B2c3");
    write(backups + "甲售后服务单机版2026-01-01 10.01电子文档备份文件.Zz9Yy8/F001");
    write(backups + "备份文件说明.txt");
    write(kept());
    write(kept() + ".Qq1Ww2");
    // A restore killed while it read the archive: its staging folder, the database untouched.
    write(home.path() + "/.Data-restore-Qw12Er/new/XBServerDataBase.db");
    QDir().mkpath(home.path() + "/.Data-restore-Qw12Er/old");

    EXPECT_EQ(start(), "用户登陆窗口");
    EXPECT_TRUE(messages.texts().isEmpty()) << messages.texts().join("\n").toStdString();
    EXPECT_EQ(entries(files), (QStringList{"B260101120001", "C1", "D260101120002", "README", "notes.txt"}));
    EXPECT_EQ(entries(backups), (QStringList{"备份文件说明.txt", QFileInfo(archive).fileName()}));
    EXPECT_EQ(entries(data()).filter("before-restore"), QStringList{"XBServerDataBase.before-restore.db"});
    EXPECT_EQ(entries(home.path()).filter("restore"), QStringList{});
    EXPECT_EQ(users(), "U1");
}

// Two dictionaries of 400 long rows, a page in the middle of each overwritten in the file: a repair
// rebuilds both and is killed before it packs the file. The next start packs it: the file checks
// whole, the rows kept.
TEST_F(StartupFiles, ARepairKilledBetweenItsRebuildAndItsPackIsPackedByTheNextStart) {
    GTEST_FLAG_SET(death_test_style, "fast"); // the child works on this test's folders
    const QStringList damaged{"SYS_CLIENT_FIELD_TABLE", "SYS_EMPLOYEE_FIELD_TABLE"};
    // What the check finds; an error of a page the check cannot read ends the list.
    const auto integrity = [] {
        TDatabase db;
        QStringList lines;
        try {
            TStatement check(db, "PRAGMA integrity_check");
            while (check.Step())
                lines << check.Column(0).toString();
        } catch (const EDatabaseError& e) {
            lines << QString::fromUtf8(e.what());
        }
        return lines;
    };
    addUser("U1", "U1", HashPassword("1"));
    seed("INSERT INTO XB_CLIENT_TABLE (CLIENT_RECORD_ID, CLIENT_ID) VALUES ('R1', 'C1'), ('R2', 'C2')");
    QList<int> pages;
    for (const QString& table : damaged) {
        const int first = value("PRAGMA page_count").toInt() + 1;
        seed(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 400) "
                            "INSERT INTO %1 (FIELD_NAME, FIELD_DISPLAY_NAME, FIELD_ORDER) SELECT "
                            "printf('F%04d', i), replace(hex(zeroblob(100)), '0', 'x'), i FROM n")
                 .arg(table));
        pages << (first + value("PRAGMA page_count").toInt()) / 2;
    }
    const QString others = [&] {
        TDatabase db;
        return DumpTables(db, damaged);
    }();
    {
        const int pageSize = value("PRAGMA page_size").toInt();
        seed("PRAGMA wal_checkpoint(TRUNCATE)");
        QFile file(database());
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        for (int page : pages) {
            file.seek(qint64(page - 1) * pageSize);
            file.write(QByteArray(pageSize, '\xff'));
        }
    }
    ASSERT_NE(integrity(), QStringList{"ok"});

    EndIdleThreads();
    EXPECT_EXIT(
        {
            sys::setFaultHook([&damaged](const QString& point, const QString& table) {
                if (point == "repair.rebuilt" && table == damaged.last()) std::_Exit(9);
                return false;
            });
            TDatabase db;
            FileDialogAnswers folders;
            folders.answer(home.path() + "/");
            ui::pushModalScript([](ui::TForm*) { return int(ui::mrCancel); }); // a repair not cut off
            TDataRebuildForm form;
            showActive(&form);
            clickButton(form.Button_ok);
            std::_Exit(0);
        },
        ::testing::ExitedWithCode(9), "");
    // Both tables rebuilt; the pages they had are used by nothing.
    const QStringList left = integrity();
    EXPECT_FALSE(left.isEmpty());
    EXPECT_EQ(left.filter("never used"), left);

    messages.clear();
    EXPECT_EQ(start(), "用户登陆窗口");
    EXPECT_TRUE(messages.texts().isEmpty()) << messages.texts().join("\n").toStdString();
    EXPECT_EQ(integrity(), QStringList{"ok"});
    EXPECT_EQ(value("PRAGMA user_version").toInt(), 0);
    for (const QString& table : damaged)
        EXPECT_GT(value("SELECT COUNT(*) FROM " + table).toInt(), 300) << table.toStdString();
    TDatabase db;
    EXPECT_EQ(DumpTables(db, damaged), others);
}

TEST_F(StartupFiles, AFirstStartSweepsNothing) {
    const QString copy = home.path() + "/DataFile/A260101120000";
    write(copy);
    EXPECT_EQ(start(), "注册窗口");
    EXPECT_TRUE(QFileInfo(copy).isFile());
}

} // namespace
