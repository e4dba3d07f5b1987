// The repair window over a real database file: Escape starts the repair and a cancelled folder
// choice repairs nothing, a sound database is copied and reported repaired, and two tables
// damaged on purpose (a page of each overwritten in the file) are rebuilt from what can be read
// while every other table keeps its rows.
#include "maintenance/DataRebuildForm.h"
#include "core/ErrorHandler.h"
#include "core/ErrorMsgForm.h"
#include "platform/db/Database.h"
#include "tests/core/FileDialogAnswers.h"
#include "tests/support/FaultInjection.h"
#include "tests/support/FullDisk.h"
#include "tests/support/TestDatabase.h"
#include "tests/support/WidgetEvents.h"
#include "tests/support/WindowScripts.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

namespace {

class DataRebuild : public ::testing::Test {
protected:
    QString dump(const QStringList& except) { return DumpTables(t.db(), except); }
    int pageCount() { return t.value("PRAGMA page_count").toInt(); }
    // Fills a dictionary with 400 long rows; returns the first and the last page they took.
    std::pair<int, int> fill(const QString& table) {
        const int first = pageCount() + 1;
        t.exec(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 400) "
                              "INSERT INTO %1 (FIELD_NAME, FIELD_DISPLAY_NAME, FIELD_ORDER) SELECT "
                              "printf('F%04d', i), replace(hex(zeroblob(100)), '0', 'x'), i FROM n")
                   .arg(table));
        return {first, pageCount()};
    }
    // The message window's lines, or nothing when it was not shown.
    void expectMessageWindow(QStringList& lines) {
        onNextModal<TErrorMsgForm>([&lines](TErrorMsgForm& w) {
            lines = w.lines();
            w.Button_CloseClick();
        });
    }
    void repair(TDataRebuildForm& form) {
        showActive(&form);
        clickButton(form.Button_ok);
    }

    TestDatabase t;
    FileDialogAnswers folders;
};

TEST_F(DataRebuild, EscapeStartsTheRepairAndACancelledFolderRepairsNothing) {
    TDataRebuildForm form;
    showActive(&form);
    EXPECT_TRUE(form.Label1->isVisible());
    EXPECT_FALSE(form.PBProgressBar->isVisible());
    // "修复" is the Escape button too: the repair asks for a copy first, whose folder is refused.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    EXPECT_EQ(t.messages.texts(), QStringList{"修复前需要备份一下数据库文件,请选择保存备份文件的位置"});
    EXPECT_EQ(folders.asked.size(), 1u);
    EXPECT_EQ(QDir(t.home.path()).entryList(QDir::Dirs | QDir::NoDotAndDotDot), QStringList{"Data"});
    EXPECT_TRUE(form.isVisible());
    EXPECT_TRUE(form.Label1->isVisible());
}

TEST_F(DataRebuild, ASoundDatabaseIsCopiedAndReportedRepaired) {
    t.exec("INSERT INTO SYS_CLIENT_FIELD_TABLE (FIELD_NAME, FIELD_DISPLAY_NAME, FIELD_ORDER) VALUES "
           "('CLIENT_ID','编号',1)");
    const QString before = dump({});
    const QString backups = t.home.path() + "/backups/";
    QDir().mkpath(backups);
    folders.answer(backups);
    TDataRebuildForm form;
    repair(form);
    ASSERT_EQ(t.messages.texts().size(), 3);
    EXPECT_EQ(t.messages.texts()[0], "修复前需要备份一下数据库文件,请选择保存备份文件的位置");
    const QStringList copies = QDir(backups).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    ASSERT_EQ(copies.size(), 1);
    EXPECT_TRUE(copies[0].startsWith("vivuzodu数据修复前")) << copies[0].toStdString();
    EXPECT_TRUE(copies[0].endsWith("备份文件"));
    EXPECT_EQ(t.messages.texts()[1], "数据库文件成功备份到：" + backups + copies[0]);
    EXPECT_TRUE(QFile::exists(backups + copies[0] + "/XBServerDataBase.db"));
    EXPECT_EQ(t.messages.texts()[2], "数据库文件修复完成");
    EXPECT_EQ(form.PBProgressBar->maximum(), t.db().TableNames().size() - 1);
    EXPECT_FALSE(form.PBProgressBar->isVisible());
    EXPECT_EQ(dump({}), before);
}

TEST_F(DataRebuild, ARepairNeverWritesOverTheCopyOfAnEarlierOne) {
    const QString backups = t.home.path() + "/backups/";
    QDir().mkpath(backups);
    auto bytesOf = [](const QString& file) {
        QFile f(file);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    };
    TDataRebuildForm form;
    folders.answer(backups);
    repair(form);
    const QStringList first = QDir(backups).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    ASSERT_EQ(first.size(), 1);
    const QString earlier = backups + first[0] + "/XBServerDataBase.db";
    const QByteArray original = bytesOf(earlier);
    ASSERT_FALSE(original.isEmpty());

    // A second repair a moment later, its copy failing as it puts its first file in place:
    // the earlier copy stays as it was, and nothing is repaired.
    t.exec("INSERT INTO SYS_CLIENT_FIELD_TABLE (FIELD_NAME, FIELD_DISPLAY_NAME, FIELD_ORDER) VALUES "
           "('CLIENT_ID','编号',1)");
    EXPECT_EQ(t.messages.texts().size(), 3); // the first repair's question, copy and success
    t.messages.clear();
    folders.answer(backups);
    {
        FailAt full("CopyFolder.rename", 1);
        repair(form);
        EXPECT_EQ(full.reached.size(), 1);
    }
    EXPECT_EQ(t.messages.texts(),
              (QStringList{"修复前需要备份一下数据库文件,请选择保存备份文件的位置", "数据库文件备份失败"}));
    EXPECT_EQ(QDir(backups).entryList(QDir::Dirs | QDir::NoDotAndDotDot), first);
    EXPECT_EQ(bytesOf(earlier), original);

    // Done again, the second copy gets a name of its own.
    t.messages.clear();
    folders.answer(backups);
    repair(form);
    const QStringList both = QDir(backups).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    ASSERT_EQ(both.size(), 2);
    ASSERT_EQ(t.messages.texts().size(), 3);
    const QString second = both[0] == first[0] ? both[1] : both[0];
    EXPECT_EQ(t.messages.texts()[1], "数据库文件成功备份到：" + backups + second);
    EXPECT_EQ(bytesOf(earlier), original);
    EXPECT_NE(bytesOf(backups + second + "/XBServerDataBase.db"), original);
}

// The disk full, or failing once the copy is made: packing the file fails, and the run shows
// the engine's error and never that the repair is complete.
TEST_F(DataRebuild, ARepairThatFailsOnTheDiskNeverSaysItIsComplete) {
    InstallApplicationExceptionHandler();
    t.exec("INSERT INTO SYS_CLIENT_FIELD_TABLE (FIELD_NAME, FIELD_DISPLAY_NAME, FIELD_ORDER) VALUES "
           "('CLIENT_ID','编号',1)");
    t.exec("PRAGMA wal_checkpoint(TRUNCATE)");
    const QString before = dump({});
    const QString backups = t.home.path() + "/backups/";
    QDir().mkpath(backups);
    for (const bool failing : {false, true}) {
        SCOPED_TRACE(failing ? "the disk failing" : "the disk full");
        t.messages.clear();
        folders.answer(backups);
        const QStringList earlier = QDir(backups).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
        TDataRebuildForm form;
        {
            // The connection opened on the full disk; a failing one fails from the copy's message on.
            t.db().Close();
            FullDisk disk;
            t.db().Open();
            int boxes = 0;
            t.messages.whileShown = [&] {
                if (++boxes == 2) FullDisk::gone = FullDisk::failing = failing;
            };
            repair(form);
            t.messages.whileShown = nullptr;
        }
        QStringList copies = QDir(backups).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
        for (const QString& copy : earlier)
            copies.removeOne(copy);
        ASSERT_EQ(copies.size(), 1);
        EXPECT_EQ(
            t.messages.texts(),
            (QStringList{"修复前需要备份一下数据库文件,请选择保存备份文件的位置",
                         "数据库文件成功备份到：" + backups + copies[0], "数据库操作错误",
                         failing ? "EDBEngineError:ErrorCode: (8448,33,0,778)\tdisk I/O error\r"
                                 : "EDBEngineError:ErrorCode: (8448,33,0,13)\tdatabase or disk is full\r"}));
        EXPECT_FALSE(form.PBProgressBar->isVisible());
        EXPECT_TRUE(form.Label1->isVisible());
        EXPECT_EQ(dump({}), before);
    }
}

TEST_F(DataRebuild, DamagedTablesAreRebuiltFromWhatCanBeReadAndTheOthersKeepTheirRows) {
    t.exec("INSERT INTO XB_CLIENT_TABLE (CLIENT_RECORD_ID, CLIENT_ID, CLIENT_NAME) VALUES ('R1','C1','甲'),"
           "('R2','C2','乙')");
    const QStringList damaged{"SYS_CLIENT_FIELD_TABLE", "SYS_EMPLOYEE_FIELD_TABLE"};
    QList<int> pages;
    for (const QString& table : damaged) {
        const auto [first, last] = fill(table);
        ASSERT_GT(last - first, 8) << table.toStdString();
        pages << (first + last) / 2;
    }
    const QString before = dump(damaged);
    const int pageSize = t.value("PRAGMA page_size").toInt();
    t.db().Close();
    {
        QFile file(t.home.path() + "/Data/XBServerDataBase.db");
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        for (int page : pages) {
            file.seek(qint64(page - 1) * pageSize);
            file.write(QByteArray(pageSize, '\xff'));
        }
    }
    t.db().Open();

    folders.answer(t.home.path() + "/");
    QStringList lines;
    expectMessageWindow(lines);
    TDataRebuildForm form;
    repair(form);
    ASSERT_EQ(lines.size(), 4) << lines.join('\n').toStdString();
    const QString separator(51, '-');
    for (int i = 0; i < 2; ++i) {
        const int kept = t.value(QStringLiteral("SELECT COUNT(*) FROM %1").arg(damaged[i])).toInt();
        EXPECT_GT(kept, 300) << i;
        EXPECT_LT(kept, 400) << i;
        EXPECT_EQ(lines[2 * i], damaged[i] + QStringLiteral(" 数据文件已修复，保留记录%1条").arg(kept));
        EXPECT_EQ(lines[2 * i + 1], separator);
    }
    EXPECT_EQ(t.value("PRAGMA integrity_check").toString(), "ok");
    EXPECT_EQ(dump(damaged), before);
    EXPECT_FALSE(t.messages.texts().contains("数据库文件修复完成"));
}

} // namespace
