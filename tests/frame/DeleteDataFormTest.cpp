// The deletion of old data through its windows: the year dialog's refusals, Escape in both
// windows, a sale year deleted with every kind of dependent row and attachment file, the same
// deletion with one statement made to fail (nothing changes, no file goes), and everything.
#include "tests/frame/FrameFixture.h"

#include "controls/XBEdit.h"
#include "core/Globals.h"
#include "core/ProgressWindow.h"
#include "frame/MainForm.h"
#include "frame/Startup.h"
#include "maintenance/DeleteDataForm.h"
#include "platform/db/Database.h"
#include "platform/system/FaultPoints.h"
#include "platform/ui/Form.h"
#include "records/AttachmentFiles.h"
#include "tests/support/TestDatabase.h"
#include "tests/support/WidgetEvents.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <cstdlib>
#include <functional>
#include <sqlite3.h>

namespace {

// Runs the deletion window by mouse and keyboard over a seeded database and a folder of one-byte
// attachment files. SetUp() prepares the user, the rights and the tables and then shows the
// window; fixture() adds rows and files where a test needs them. run() carries out one whole
// deletion, for which the caller must first have queued the answer to the confirmation question.
// Tests compare dump(), rows() and files() before and after, since rows can be rolled back but a
// removed file cannot. The last test lets a child process die in the middle of a deletion and
// examines what it left.
class DeleteData : public FrameTest {
protected:
    void SetUp() override {
        addUser("U1", "张三", "");
        grantBrowse("U1", 4, 2);
        seed("INSERT INTO SYS_ID_TABLE VALUES ('不自动数据备份', '是')");
        createMainWindow();
        UserId = "U1";
        IsSystemUser = true;
        // The tables of the subsystems this program may not have yet, with the columns used here.
        seed("CREATE TABLE IF NOT EXISTS XB_CLIENT_AWAKE_TABLE (AWAKE_ID TEXT PRIMARY KEY, CLIENT_RECORD_ID "
             "TEXT, "
             "AWAKE_DATE DATE);"
             "CREATE TABLE IF NOT EXISTS XB_CLIENT_TRUCK_TABLE (TRUCK_RECORD_ID TEXT PRIMARY KEY, "
             "CLIENT_RECORD_ID TEXT);"
             "CREATE TABLE IF NOT EXISTS XB_TRUCK_MASTER_FILE_TABLE (TRUCK_RECORD_ID TEXT, FILE_RECORD_ID "
             "TEXT, "
             "FILE_TITLE_NAME TEXT, PRIMARY KEY (TRUCK_RECORD_ID, FILE_RECORD_ID));"
             "CREATE TABLE IF NOT EXISTS XB_CLIENT_PHONE_TABLE (PHONE_ID TEXT PRIMARY KEY, PHONE_DATE DATE, "
             "CLIENT_RECORD_ID TEXT)");
        // Made last, when the user, the rights, the main window and the tables are in place.
        form = std::make_unique<TDeleteDataForm>(MainForm);
        showActive(form.get());
    }
    void TearDown() override { form.reset(); }

    // Two clients, of 2005 and 2006, each with a reminder, an order with its staff and parts lines
    // and a document, a visit and a complaint with a document each, a parts line, a document and a
    // picture; the 2005 client has a call and a document without a file.
    void fixture() {
        for (const char* y : {"2005", "2006"}) {
            // The keys are the year behind a letter: for 2005 the client is C2005, the order
            // S2005, the visit V2005 and the complaint K2005.
            const QString c = QStringLiteral("C") + QLatin1String(y), s = "S" + QString(y),
                          v = "V" + QString(y), k = "K" + QString(y);
            // In the statements %1 is the client, %2 the year, %3 the order, %4 the visit and %5
            // the complaint, so 'D%2S' becomes D2005S. Both reminders are dated 2007 whatever the
            // sale year, which lets the tests tell deletion by reminder date from deletion through
            // the client.
            seed(
                QStringLiteral(
                    "INSERT INTO XB_CLIENT_TABLE (CLIENT_RECORD_ID, CLIENT_ID, CLIENT_NAME, SELL_DATE) "
                    "VALUES "
                    "('%1','%1','客户%1','%2-03-01');"
                    "INSERT INTO XB_CLIENT_AWAKE_TABLE (AWAKE_ID, CLIENT_RECORD_ID, AWAKE_DATE) VALUES "
                    "('A%2','%1','2007-01-01');"
                    "INSERT INTO XB_CLIENT_SERVER_TABLE (SERVER_RECORD_ID, CLIENT_RECORD_ID) VALUES "
                    "('%3','%1');"
                    "INSERT INTO XB_SERVER_EMPLOYEE_TABLE (SERVER_RECORD_ID, EMPLOYEE_ID) VALUES ('%3','E1');"
                    "INSERT INTO XB_SERVER_ADJUNCT_TABLE (SERVER_RECORD_ID, ADJUNCT_ORDER) VALUES ('%3',1);"
                    "INSERT INTO XB_CLIENT_ADJUNCT_TABLE (CLIENT_RECORD_ID, ADJUNCT_ORDER) VALUES ('%1',1);"
                    "INSERT INTO XB_CLIENT_DEMAND_TABLE (DEMAND_RECORD_ID, CLIENT_RECORD_ID) VALUES "
                    "('%4','%1');"
                    "INSERT INTO XB_CLIENT_TRUCK_TABLE (TRUCK_RECORD_ID, CLIENT_RECORD_ID) VALUES "
                    "('%5','%1');"
                    "INSERT INTO XB_CLIENT_MASTER_FILE_TABLE (CLIENT_RECORD_ID, FILE_RECORD_ID, "
                    "FILE_TITLE_NAME) VALUES ('%1','D%2C','a.txt');"
                    "INSERT INTO XB_CLIENT_MASTER_PICTURE_TABLE (CLIENT_RECORD_ID, PICTURE_RECORD_ID, "
                    "PICTURE_TITLE_NAME) VALUES ('%1','P%2','a.bmp');"
                    "INSERT INTO XB_SERVER_MASTER_FILE_TABLE (SERVER_RECORD_ID, FILE_RECORD_ID, "
                    "FILE_TITLE_NAME) VALUES ('%3','D%2S','b.txt');"
                    "INSERT INTO XB_DEMAND_MASTER_FILE_TABLE (DEMAND_RECORD_ID, FILE_RECORD_ID, "
                    "FILE_TITLE_NAME) VALUES ('%4','D%2V','c.txt');"
                    "INSERT INTO XB_TRUCK_MASTER_FILE_TABLE (TRUCK_RECORD_ID, FILE_RECORD_ID, "
                    "FILE_TITLE_NAME) "
                    "VALUES ('%5','D%2K','d.txt')")
                    .arg(c, QLatin1String(y), s, v, k));
            // A stored copy is found by its record id, so each document row above gets a file of
            // that id: D2005C, D2005S, D2005V and D2005K.
            for (const char* kind : {"C", "S", "V", "K"})
                file(QStringLiteral("D%1%2").arg(QLatin1String(y), QLatin1String(kind)));
            file("P" + QString(y));
        }
        // The D0 row has no FILE_TITLE_NAME, although a stored copy under that id is written
        // below. The tests expect a deletion to take the row and leave the copy.
        seed("INSERT INTO XB_CLIENT_PHONE_TABLE (PHONE_ID, PHONE_DATE, CLIENT_RECORD_ID) VALUES "
             "('P1','2005-05-05','C2005');"
             "INSERT INTO XB_CLIENT_MASTER_FILE_TABLE (CLIENT_RECORD_ID, FILE_RECORD_ID) VALUES "
             "('C2005','D0')");
        file("D0");
    }
    // Stores a one-byte copy under the id. The folder is made first because opening a file does
    // not create it. A failed ASSERT leaves only this helper, not the test that called it.
    void file(const QString& id) {
        QDir().mkpath(AttachmentFolder());
        QFile f(StoredAttachmentPath(id));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("x");
    }
    // Every deleted client row records the title of the progress window shown at that moment.
    void watchProgress() {
        // SQLite keeps such a function per connection, so the trigger below works only for
        // deletions made through this one. The address of progressSeen goes along as user data,
        // because a plain callback cannot capture the fixture.
        sqlite3_create_function(
            TDatabase::Named(db::ServerDatabaseName).Handle(), "PROGRESS_SHOWN", 0, SQLITE_UTF8,
            &progressSeen,
            [](sqlite3_context* c, int, sqlite3_value**) {
                auto* seen = static_cast<QStringList*>(sqlite3_user_data(c));
                QString shown;
                // A window counts only if it is visible, blocks the whole application and a job is
                // running. If there is none, an empty string is recorded, so a missing progress
                // window shows up as a wrong entry rather than as no entry.
                for (QWidget* w : QApplication::topLevelWidgets())
                    if (w->isVisible() && TXBThread::JobRunning() &&
                        w->windowModality() == Qt::ApplicationModal)
                        shown = w->windowTitle();
                seen->push_back(shown);
                sqlite3_result_null(c);
            },
            nullptr, nullptr);
        // Fires once for each deleted client row, so deleting one client leaves exactly one entry
        // in progressSeen.
        seed("CREATE TRIGGER WATCH_PROGRESS AFTER DELETE ON XB_CLIENT_TABLE BEGIN SELECT PROGRESS_SHOWN(); "
             "END");
    }
    // Sorted by name, so the tests can compare it with a fixed list.
    QStringList files() const { return QDir(AttachmentFolder()).entryList(QDir::Files, QDir::Name); }
    QString dump() {
        TDatabase db;
        return DumpTables(db);
    }
    int rows(const QString& table) { return value("SELECT COUNT(*) FROM " + table).toInt(); }
    // Chooses the item, clicks "确定" and answers the year dialog with `year` and OK.
    void run(int item, const QString& year) {
        QTest::mouseClick(form->Items[item - 1], Qt::LeftButton);
        // Queued before the click on OK, which does not return until the dialog is answered. The
        // cast is unchecked, so the next modal window has to be the year dialog.
        if (item < 4)
            ui::pushModalScript([year](ui::TForm* f) {
                auto* y = static_cast<TYearForm*>(f);
                showActive(y);
                focusTo(y->YearEdit);
                // Whatever the box holds is removed first, so that the typed year stands alone.
                y->YearEdit->selectAll();
                QTest::keyClick(y->YearEdit, Qt::Key_Delete);
                typeText(y->YearEdit, year);
                QTest::mouseClick(y->Button_ok, Qt::LeftButton);
                return -1;
            });
        QTest::mouseClick(form->Button_ok, Qt::LeftButton);
    }

    std::unique_ptr<TDeleteDataForm> form;
    QStringList progressSeen;
};

// Without the add right the items cannot be chosen, and "确定" asks for one.
TEST_F(DeleteData, WithoutTheAddRightNoItemCanBeChosen) {
    // Shows that the items are enabled with the rights from SetUp(), so the disabled group below
    // is due to the UPDATE alone.
    EXPECT_TRUE(form->RadioGroup1->isEnabled());
    // The window is built anew after the right has changed, as the check is on how a new window
    // starts.
    form.reset();
    seed("UPDATE SYS_RIGHT_TABLE SET ADD_RIGHT = '否' WHERE USE_ID = 'U1'");
    form = std::make_unique<TDeleteDataForm>(MainForm);
    showActive(form.get());
    EXPECT_FALSE(form->RadioGroup1->isEnabled());
    // The click on a disabled item does nothing, so OK finds no choice and asks for one.
    QTest::mouseClick(form->Items[0], Qt::LeftButton);
    EXPECT_FALSE(form->Items[0]->isChecked());
    QTest::mouseClick(form->Button_ok, Qt::LeftButton);
    messages.expect({"必须选择删除选项"});
}

TEST_F(DeleteData, TheYearDialogRefusesAndEscapeDeletesNothing) {
    fixture();
    const QString before = dump();
    // No item is chosen yet, so this click must end in the message and not in the year dialog.
    QTest::mouseClick(form->Button_ok, Qt::LeftButton);
    EXPECT_EQ(messages.texts(), QStringList{"必须选择删除选项"});
    messages.clear();
    QTest::mouseClick(form->Items[0], Qt::LeftButton);
    ui::pushModalScript([this](ui::TForm* f) {
        auto* y = static_cast<TYearForm*>(f);
        showActive(y);
        // "05" brings the message about a wrong year and the empty box the one about a missing
        // year, in that order. The dialog stays open after both.
        for (const char* typed : {"05", ""}) {
            focusTo(y->YearEdit);
            y->YearEdit->selectAll();
            QTest::keyClick(y->YearEdit, Qt::Key_Delete);
            typeText(y->YearEdit, QString::fromLatin1(typed));
            QTest::mouseClick(y->Button_ok, Qt::LeftButton);
            EXPECT_TRUE(y->isVisible());
        }
        // The last round left the box empty, so nothing needs clearing. With a valid year typed,
        // only Escape can be the reason that nothing is deleted.
        typeText(y->YearEdit, "2005");
        // Escape reaches the dialog from the year box, which refuses it as a character.
        EXPECT_EQ(QApplication::focusWidget(), y->YearEdit);
        pressKey(y, Qt::Key_Escape);
        EXPECT_EQ(y->modalResult(), ui::mrCancel);
        return -1;
    });
    QTest::mouseClick(form->Button_ok, Qt::LeftButton);
    // Only the two refusals are logged: after Escape the confirmation question is not even asked.
    EXPECT_EQ(messages.texts(),
              (QStringList{"错误的年份,正确的年份如2000年是:\"2000\"", "必须输入删除数据的年份"}));
    // Escape in the deletion window closes it.
    QTest::keyClick(form.get(), Qt::Key_Escape);
    EXPECT_FALSE(form->isVisible());
    EXPECT_EQ(dump(), before);
}

TEST_F(DeleteData, ASaleYearGoesWithWhatHangsOnItAndAFailureChangesNothing) {
    fixture();
    const QStringList allFiles = files();
    // Makes the deletion of the client row fail inside the run. The comparison with the dump then
    // shows that whatever had been deleted before that point came back.
    seed("CREATE TRIGGER NO_CLIENT_DELETE BEFORE DELETE ON XB_CLIENT_TABLE BEGIN SELECT RAISE(ABORT, 'no'); "
         "END");
    const QString before = dump();
    messages.answer(ui::MsgResult::Yes);
    run(1, "2005");
    EXPECT_EQ(messages.texts(),
              (QStringList{"是否删除指定的销售年月客户资料和派工资料：2005年 ?", "数据删除过程发生错误"}));
    EXPECT_EQ(dump(), before);
    // No copy may go before the rows are safely deleted, because a rollback could not bring it
    // back.
    EXPECT_EQ(files(), allFiles);
    EXPECT_FALSE(TXBThread::JobRunning());

    // The same deletion again on the same rows, which works only because the failed run changed
    // nothing.
    seed("DROP TRIGGER NO_CLIENT_DELETE");
    watchProgress();
    messages.clear();
    messages.answer(ui::MsgResult::Yes);
    run(1, "2005");
    EXPECT_EQ(messages.texts(),
              (QStringList{"是否删除指定的销售年月客户资料和派工资料：2005年 ?", "数据成功删除"}));
    // The progress window stood over the deletion and was gone before the message.
    EXPECT_EQ(progressSeen, QStringList{"正在删除数据....."});
    EXPECT_FALSE(TXBThread::JobRunning());
    // These tables held one row for each client, except XB_CLIENT_MASTER_FILE_TABLE with three:
    // D2005C, D0 and D2006C. The first two belong to the 2005 client, so one row remains there
    // too.
    for (const char* table :
         {"XB_CLIENT_TABLE", "XB_CLIENT_AWAKE_TABLE", "XB_CLIENT_SERVER_TABLE", "XB_SERVER_ADJUNCT_TABLE",
          "XB_CLIENT_ADJUNCT_TABLE", "XB_CLIENT_DEMAND_TABLE", "XB_CLIENT_TRUCK_TABLE",
          "XB_CLIENT_MASTER_FILE_TABLE", "XB_CLIENT_MASTER_PICTURE_TABLE", "XB_SERVER_MASTER_FILE_TABLE",
          "XB_DEMAND_MASTER_FILE_TABLE", "XB_TRUCK_MASTER_FILE_TABLE"})
        EXPECT_EQ(rows(table), 1) << table;
    // The counts alone would not tell which of the two clients was deleted.
    EXPECT_EQ(value("SELECT CLIENT_RECORD_ID FROM XB_CLIENT_TABLE").toString(), "C2006");
    // The calls and the staff lines of the orders stay, the 2006 client's files stay, and a row
    // without a title touched no file.
    EXPECT_EQ(rows("XB_CLIENT_PHONE_TABLE"), 1);
    EXPECT_EQ(rows("XB_SERVER_EMPLOYEE_TABLE"), 2);
    // Of the eleven files the five of 2005 are gone: D2005C, D2005S, D2005V, D2005K and P2005.
    EXPECT_EQ(files(), (QStringList{"D0", "D2006C", "D2006K", "D2006S", "D2006V", "P2006"}));
}

TEST_F(DeleteData, RemindersCallsAndEverything) {
    fixture();
    messages.answer(ui::MsgResult::Yes);
    // Calls go by their own date: the single one is of 2005-05-05.
    run(3, "2005");
    messages.expect({"是否删除指定年月的客户来电记录资料：2005年 ?", "数据成功删除"});
    EXPECT_EQ(rows("XB_CLIENT_PHONE_TABLE"), 0);
    messages.answer(ui::MsgResult::Yes);
    // Both reminders are dated 2007-01-01, so this year takes both, while the clients sold in 2005
    // and 2006 stay.
    run(2, "2007");
    messages.expect({"是否删除指定年月的客户事务提醒资料：2007年 ?", "数据成功删除"});
    EXPECT_EQ(rows("XB_CLIENT_AWAKE_TABLE"), 0);
    EXPECT_EQ(rows("XB_CLIENT_TABLE"), 2);

    messages.clear();
    // Item 4 asks its question without a year dialog, and No leaves the clients in place.
    messages.answer(ui::MsgResult::No);
    run(4, {});
    EXPECT_EQ(messages.texts(), QStringList{"是否删除全部资料 ?"});
    EXPECT_EQ(rows("XB_CLIENT_TABLE"), 2);
    messages.answer(ui::MsgResult::Yes);
    run(4, {});
    // The log was not cleared after the refused run, so only its last entry is compared.
    EXPECT_EQ(messages.texts().last(), "数据成功删除");
    for (const char* table : {"XB_CLIENT_TABLE", "XB_CLIENT_SERVER_TABLE", "XB_CLIENT_MASTER_FILE_TABLE",
                              "XB_CLIENT_MASTER_PICTURE_TABLE", "XB_TRUCK_MASTER_FILE_TABLE"})
        EXPECT_EQ(rows(table), 0) << table;
    EXPECT_EQ(rows("XB_SERVER_EMPLOYEE_TABLE"), 2); // no item takes the staff lines
    // The D0 row is gone with the others, but without a title it did not lead to its copy; the
    // other ten files are removed.
    EXPECT_EQ(files(), QStringList{"D0"});
}

TEST_F(DeleteData, KilledAfterItsCommitItLeavesCopiesWithoutRowsThatTheNextStartRemoves) {
    GTEST_FLAG_SET(death_test_style, "fast"); // the child works on this test's folders
    // Three attachments with titles: a document and a picture of the 2005 client and a document of
    // the 2006 client, which must outlive both the deletion and the clean-up.
    seed("INSERT INTO XB_CLIENT_TABLE (CLIENT_RECORD_ID, CLIENT_ID, SELL_DATE) VALUES "
         "('C2005', 'C2005', '2005-03-01'), ('C2006', 'C2006', '2006-03-01');"
         "INSERT INTO XB_CLIENT_MASTER_FILE_TABLE (CLIENT_RECORD_ID, FILE_RECORD_ID, FILE_TITLE_NAME) VALUES "
         "('C2005', 'A050301000001', 'a.txt'), ('C2006', 'A060301000003', 'c.txt');"
         "INSERT INTO XB_CLIENT_MASTER_PICTURE_TABLE (CLIENT_RECORD_ID, PICTURE_RECORD_ID, "
         "PICTURE_TITLE_NAME) VALUES ('C2005', 'B050301000002', 'b.bmp')");
    for (const char* id : {"A050301000001", "B050301000002", "A060301000003"})
        file(id);
    // An SQLite connection must not be carried across a fork, so it is closed before the child
    // starts.
    TDatabase::Named(db::ServerDatabaseName).Close(); // the child opens its own connection
    EXPECT_EXIT(
        {
            sys::setFaultHook([](const QString& point, const QString&) {
                if (point == "delete-data.committed") std::_Exit(9);
                return false;
            });
            messages.answer(ui::MsgResult::Yes);
            run(1, "2005");
            std::_Exit(0);
        },
        ::testing::ExitedWithCode(9), "");
    EXPECT_EQ(value("SELECT group_concat(CLIENT_RECORD_ID) FROM XB_CLIENT_TABLE").toString(), "C2006");
    // The 2005 rows are gone but their copies remain, since the child died between the commit and
    // the removal of the files.
    EXPECT_EQ(files(), (QStringList{"A050301000001", "A060301000003", "B050301000002"}));

    TDatabase db;
    // The clean-up is called directly instead of through a program start. It removes the two
    // copies that no row names any more and keeps the one named by the 2006 client's row.
    EXPECT_EQ(RemoveUnnamedAttachmentCopies(db), 2);
    EXPECT_EQ(files(), QStringList{"A060301000003"});
}

} // namespace
