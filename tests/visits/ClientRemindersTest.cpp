// One client's reminders, from the client list and beside a dispatch order: what is listed, what a
// new reminder carries, the fields' picks, stepping the caller's list, the rights and the print.
#include "base/XBChild.h"
#include "controls/DateForm.h"
#include "controls/EditButton.h"
#include "controls/XBDBComboEdit.h"
#include "controls/XBDBEdit.h"
#include "controls/XBNDBGrid.h"
#include "core/Globals.h"
#include "core/XBQuery.h"
#include "platform/grid/ColumnEh.h"
#include "records/ListReportPreview.h"
#include "records/SelectEditForm.h"
#include "staff/SelectEmployeeForm.h"
#include "tests/support/GridDriving.h"
#include "tests/support/WidgetEvents.h"
#include "tests/visits/ReminderFixture.h"
#include "visits/ReminderRecords.h"
#include "visits/SelectClientAwakeForm.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>

namespace {
// Drives the reminder window modally: each test queues what to do in a window that has yet to
// open, then makes the call that opens it. The constructor seeds two clients, two orders and four
// reminders, openRows runs the list the caller would be standing on, and showReminders opens the
// window over its first row and closes it after the test's steps. Saved values are mostly read
// back from the table once the window is gone, while focus, captions and lists are checked inside
// it.
class ClientRemindersTest : public ReminderTest {
protected:
    ClientRemindersTest() {
        client("C1", "0001", "甲公司");
        client("C2", "0002", "乙公司");
        // The two caption tables name CLIENT_ID and CLIENT_NAME differently, so a label's text
        // tells which table the window read.
        ClientFieldCaption.insert("CLIENT_ID", "客户编号");
        ClientFieldCaption.insert("CLIENT_NAME", "客户名称");
        ServerFieldCaption.insert("CLIENT_ID", "用户编号");
        ServerFieldCaption.insert("CLIENT_NAME", "用户名称");
        reminder("2024000001", "C1", "2024-03-30");
        // This one carries an order, A9, that is not among the orders seeded below, and has the
        // status 作废提醒. It must still be listed for C1.
        reminder("2024000002", "C1", "2024-03-20", "作废提醒", "张三", "A9");
        reminder("2024000003", "C2", "2024-04-02");
        // Its client is the literal text CLIENT_RECORD_ID, which matches no seeded client, so no
        // list may show it. It also holds the highest number, which makes the next new reminder
        // 2024000005.
        reminder("2024000004", "CLIENT_RECORD_ID", "2024-03-30");
        t.exec("INSERT INTO XB_CLIENT_SERVER_TABLE (SERVER_RECORD_ID, CLIENT_RECORD_ID, SERVER_ID) VALUES "
               "('A1', 'C1', 'N-1'), ('A2', 'C2', 'N-2')");
        child.DataBaseName = "XBServerDataBase";
        rows.SetDatabaseName("XBServerDataBase");
    }
    // The picker starts null and is handed to ShowClientReminders. Deleting a null pointer does
    // nothing, so a test that never got one needs no check.
    ~ClientRemindersTest() override { delete picker; }

    // The caller's list: clients, or orders with their client's number and name.
    void openRows(bool orders) {
        // Both statements are ordered, so the first row is client C1 or order A1 and the next is
        // C2 or A2. The tests rely on that when they step through the list.
        rows.SetSQL(orders ? "SELECT A.SERVER_RECORD_ID, A.CLIENT_RECORD_ID, B.CLIENT_ID, B.CLIENT_NAME FROM "
                             "XB_CLIENT_SERVER_TABLE A, XB_CLIENT_TABLE B WHERE A.CLIENT_RECORD_ID = "
                             "B.CLIENT_RECORD_ID ORDER BY A.SERVER_RECORD_ID"
                           : "SELECT * FROM XB_CLIENT_TABLE ORDER BY CLIENT_ID");
        rows.XBQueryOpen();
    }
    // Shows the window as the caller's button does, `drive` running while it is open.
    void showReminders(bool orders, std::function<void(TSelectClientAwakeForm&)> drive) {
        // The list is opened afresh on each call, so every window starts on the first row even
        // when a test opens several.
        openRows(orders);
        // Queued before the window is shown, because the modal call below returns only after the
        // window has closed. A failed ASSERT inside drive leaves drive alone, so the close click
        // still runs and the test does not hang.
        onNextModal<TSelectClientAwakeForm>([drive](TSelectClientAwakeForm& w) {
            drive(w);
            clickButton(w.button_close);
        });
        ShowClientReminders(&rows, orders, picker, &button, &child, nullptr);
    }
    // Fills in a date, a content and an employee and presses save. It does not check the outcome:
    // callers look for dsBrowse afterwards, since a refused save leaves the query in insert.
    void addReminder(TSelectClientAwakeForm& w, const QString& date) {
        pressKey(&w, Qt::Key_F5);
        typeText(w.Fields.XBDBComboEdit14, date);
        // Each pick is queued before the click that needs it, as the click itself opens the modal
        // list.
        pickValueNext("电话回访");
        clickButton(w.Fields.XBDBComboEdit15->Button());
        pickEmployeeNext("王师傅");
        clickButton(w.Fields.XBDBComboEdit11->Button());
        pressKey(&w, Qt::Key_F8);
    }

    TXBChild child{nullptr};
    TXBQuery rows;
    QPushButton button;
    // Stays null when the browse right is refused, which the rights test checks.
    TSelectEmployeeForm* picker = nullptr;
};
} // namespace

TEST_F(ClientRemindersTest, TheClientsRemindersAreListedAndANewOneIsHis) {
    showReminders(false, [this](TSelectClientAwakeForm& w) {
        // The caller's button is disabled for as long as the window is open and enabled again once
        // ShowClientReminders returns.
        EXPECT_FALSE(button.isEnabled());
        EXPECT_EQ(w.windowTitle(), "售后事务提醒信息窗口");
        EXPECT_EQ(w.Label3->text() + w.Label2->text() + w.Label7->text() + w.Label6->text(),
                  "客户编号0001客户名称甲公司");
        // Those written from an order too; never those without a client.
        EXPECT_EQ(ids(w.Query), (QStringList{"2024000002", "2024000001"}));
        addReminder(w, "2024-04-05");
        // On failure the last message shown is printed, which tells which check refused the save.
        ASSERT_EQ(w.Query->State(), TDataSetState::dsBrowse) << t.messages.last().toStdString();
        // Editing a reminder from an order keeps its order.
        ASSERT_TRUE(w.Query->Locate("AWAKE_ID", QStringLiteral("2024000002")));
        pressKey(&w, Qt::Key_F6);
        typeText(w.Fields.XBDBEdit18, "再联系");
        pressKey(&w, Qt::Key_F8);
        // "下条" at the end says so and lists the same client again.
        clickButton(w.button1_last);
        EXPECT_EQ(w.Label2->text(), "0002");
        EXPECT_EQ(ids(w.Query), QStringList{"2024000003"});
        clickButton(w.button1_next);
        EXPECT_EQ(t.messages.last(), "已到最后一个纪录");
        EXPECT_EQ(ids(w.Query), QStringList{"2024000003"});
    });
    EXPECT_TRUE(button.isEnabled());
    EXPECT_EQ(cell("CLIENT_RECORD_ID", "2024000005").toString(), "C1");
    // Opened from the client list there is no order to carry, so the field stays null and is not
    // filled from the client's order A1.
    EXPECT_TRUE(cell("SERVER_RECORD_ID", "2024000005").isNull());
    EXPECT_EQ(cell("STATUS", "2024000005").toString(), "有效提醒");
    EXPECT_EQ(cell("SERVER_RECORD_ID", "2024000002").toString(), "A9");
    EXPECT_EQ(cell("NOTE", "2024000002").toString(), "再联系");
    // The caller's list stays on the last client visited.
    EXPECT_EQ(rows.FieldByName("CLIENT_RECORD_ID")->AsString(), "C2");
}

TEST_F(ClientRemindersTest, BesideAnOrderANewReminderCarriesTheOrderAndMustBeComplete) {
    showReminders(true, [this](TSelectClientAwakeForm& w) {
        // The window goes by another object name beside an order.
        EXPECT_EQ(w.objectName(), "SelectClientServerAwakeForm");
        EXPECT_EQ(w.Label3->text() + w.Label2->text(), "用户编号0001");
        // The list goes by client and not by order: the window stands beside A1, yet the reminder
        // of order A9 is there too.
        EXPECT_EQ(ids(w.Query), (QStringList{"2024000002", "2024000001"}));
        pressKey(&w, Qt::Key_F5);
        pressKey(&w, Qt::Key_F8);
        EXPECT_EQ(t.messages.last(), "提醒日期必须有一个值");
        // The refused save keeps the new row open. It is cancelled with F9 before addReminder,
        // which begins with an F5 of its own.
        EXPECT_EQ(w.Query->State(), TDataSetState::dsInsert);
        pressKey(&w, Qt::Key_F9);
        addReminder(w, "2024-04-05");
        ASSERT_EQ(w.Query->State(), TDataSetState::dsBrowse) << t.messages.last().toStdString();
    });
    // The cancelled insert used up no number: the highest seeded one is 2024000004 and the saved
    // row is 2024000005.
    EXPECT_EQ(cell("SERVER_RECORD_ID", "2024000005").toString(), "A1");
    EXPECT_EQ(cell("CLIENT_RECORD_ID", "2024000005").toString(), "C1");
    EXPECT_EQ(cell("AWAKE_EMPLOYEE_NAME", "2024000005").toString(), "王师傅");
}

TEST_F(ClientRemindersTest, EnterOpensTheListsOfEmptyBoxesOnlyAndResultsComeFromTheirOwnList) {
    showReminders(false, [this](TSelectClientAwakeForm& w) {
        // Browsing, Enter moves on without a list.
        focusTo(w.Fields.XBDBComboEdit15);
        pressKey(&w, Qt::Key_Return);
        EXPECT_NE(QApplication::focusWidget(), w.Fields.XBDBComboEdit15);
        pressKey(&w, Qt::Key_F5);
        focusTo(w.Fields.XBDBComboEdit15);
        pickValueNext("电话回访");
        pressKey(&w, Qt::Key_Return);
        // The window is made active again after the modal list, and the focus is then read from
        // the window itself and not from the application.
        showActive(&w);
        EXPECT_EQ(w.Fields.XBDBComboEdit15->text(), "电话回访");
        EXPECT_EQ(w.focusWidget(), w.Fields.XBDBComboEdit11);
        // Filled, Enter only moves on.
        focusTo(w.Fields.XBDBComboEdit15);
        pressKey(&w, Qt::Key_Return);
        EXPECT_NE(QApplication::focusWidget(), w.Fields.XBDBComboEdit15);
        // Neither box takes typed text: their lists give the values.
        for (TXBDBComboEdit* list : {w.Fields.XBDBComboEdit15, w.Fields.XBDBComboEdit1}) {
            EXPECT_TRUE(list->isReadOnly());
            focusTo(list);
            typeText(list, "上门");
        }
        EXPECT_EQ(w.Fields.XBDBComboEdit15->text(), "电话回访");
        EXPECT_EQ(w.Fields.XBDBComboEdit1->text(), "");
        // This window's results: "已上门", not the edit window's "已联系".
        onNextModal<TSelectEditForm>([](TSelectEditForm& f) {
            // Exactly one row, so values belonging to another list would show up here as extra
            // records.
            EXPECT_EQ(f.Query->RecordCount(), 1);
            EXPECT_EQ(f.Query->FieldByName("AWAKE_RESULT")->AsString(), "已上门");
            clickButton(f.button_close);
        });
        focusTo(w.Fields.XBDBComboEdit1);
        pressKey(&w, Qt::Key_Return);
        showActive(&w);
        // Cancelled, the focus stays.
        EXPECT_EQ(w.focusWidget(), w.Fields.XBDBComboEdit1);
        pressKey(&w, Qt::Key_F9);
    });
}

TEST_F(ClientRemindersTest, BesideAnOrderAWrongDateIsToldAndPickedAndTheArrowsStayWhileEditing) {
    showReminders(true, [this](TSelectClientAwakeForm& w) {
        pressKey(&w, Qt::Key_F5);
        TXBDBComboEdit* date = w.Fields.XBDBComboEdit14;
        EXPECT_EQ(QApplication::focusWidget(), date);
        // Editing, the arrows do not move between the boxes.
        pressKey(&w, Qt::Key_Down);
        EXPECT_EQ(QApplication::focusWidget(), date);
        // Month and day lack their leading zeros, which is enough for the date to be refused.
        typeText(date, "2024-4-5");
        // Enter on a wrong date first tells the format and then opens the calendar. Cancelling it
        // leaves the text and the focus as they were, so the next Enter goes through the same two
        // steps.
        onNextModal<TDateForm>([](TDateForm&) {}, ui::mrCancel);
        pressKey(&w, Qt::Key_Return);
        showActive(&w);
        t.messages.expect({"错误的错误的日期格式,正确的错误的日期格式格式是:\"2000-09-18\" "});
        EXPECT_EQ(w.focusWidget(), date);
        onNextModal<TDateForm>([](TDateForm& d) {
            d.SetCalendarDate(QDate(2024, 4, 6));
            clickButton(d.button_ok());
        });
        pressKey(&w, Qt::Key_Return);
        showActive(&w);
        t.messages.expect({"错误的错误的日期格式,正确的错误的日期格式格式是:\"2000-09-18\" "});
        EXPECT_EQ(w.Query->FieldByName("AWAKE_DATE")->AsString(), "2024-04-06");
        // A picked date replaces the wrong text and lets Enter go on to the next box.
        EXPECT_EQ(w.focusWidget(), w.Fields.XBDBComboEdit15);
        pressKey(&w, Qt::Key_F9);
        // Browsing, they do.
        focusTo(w.Fields.XBDBComboEdit14);
        pressKey(&w, Qt::Key_Down);
        EXPECT_NE(QApplication::focusWidget(), w.Fields.XBDBComboEdit14);
    });
}

TEST_F(ClientRemindersTest, TheGridTakesASavedLayoutsWidthsButNotItsOrder) {
    // A saved layout that puts the content first and widens it.
    const QStringList columns{
        "STATUS",   "AWAKE_ID",    "AWAKE_DATE",  "AWAKE_NAME",  "AWAKE_RESULT", "AWAKE_EMPLOYEE_NAME",
        "NOTE",     "VERIFY_NAME", "VERIFY_DATE", "CREATE_NAME", "CREATE_DATE",  "EDIT_NAME",
        "EDIT_DATE"};
    // The content gets width 240 and order 0, the others width 60 and their index plus one, so
    // STATUS has 1 and AWAKE_ID 2. If the saved order were followed, the content would be the
    // first column.
    for (int i = 0; i < columns.size(); ++i)
        t.db().Execute(
            "INSERT INTO SYS_SELECT_CLIENT_AWAKE_TABLE (USE_ID, FORM_NAME, DBGRID_NAME, FIELD_NAME, "
            "FIELD_WIDTH, FIELD_ORDER) VALUES (?, 'SelectClientAwakeForm', 'DBGrid', ?, ?, ?)",
            {UserId, columns[i], columns[i] == "AWAKE_NAME" ? 240 : 60,
             columns[i] == "AWAKE_NAME" ? 0 : i + 1});
    // The rows are saved under SelectClientAwakeForm only, yet the window beside an order must
    // take the same widths.
    for (bool orders : {true, false})
        showReminders(orders, [](TSelectClientAwakeForm& w) {
            const QStringList titles = titlesAsShown(*w.DBGrid);
            // The columns in the table's order.
            EXPECT_EQ(titles.mid(0, 3), (QStringList{"提醒编号", "提醒日期", "提醒内容"}));
            // The saved widths are taken: the content as wide as it was left.
            const TColumnEh* content = w.DBGrid->ColumnByFieldName("AWAKE_NAME");
            const TColumnEh* status = w.DBGrid->ColumnByFieldName("STATUS");
            ASSERT_TRUE(content && status);
            // Saved as 240 against 60, a ratio of four. Asking for more than three leaves room for
            // the grid to adjust the widths a little.
            EXPECT_GT(content->Width(), 3 * status->Width());
        });
}

TEST_F(ClientRemindersTest, BesideAnOrderContentAndResultAreTypedTooTheResultAtMost20Bytes) {
    showReminders(true, [](TSelectClientAwakeForm& w) {
        pressKey(&w, Qt::Key_F5);
        // Opened from the client list the same box is read-only.
        EXPECT_FALSE(w.Fields.XBDBComboEdit15->isReadOnly());
        focusTo(w.Fields.XBDBComboEdit15);
        typeText(w.Fields.XBDBComboEdit15, "上门");
        EXPECT_EQ(w.Fields.XBDBComboEdit15->text(), "上门");
        focusTo(w.Fields.XBDBComboEdit1);
        typeText(w.Fields.XBDBComboEdit1, "已经电话联系过客户本人确认");
        // Thirteen characters are typed and ten stay: each counts as two bytes, so ten fill the 20
        // bytes. Counted as UTF-8, at three bytes each, only six would fit.
        EXPECT_EQ(w.Fields.XBDBComboEdit1->text(), "已经电话联系过客户本");
        pressKey(&w, Qt::Key_F9);
    });
}

TEST_F(ClientRemindersTest, TheBrowseRightOpensTheWindowAndThePrintRightItsPrint) {
    // The marks stand for add, edit, delete, browse, print, verify and manage in that order. Here
    // only the fourth, browse, is refused.
    grant("事务提醒资料管理", "是是是否是是是");
    openRows(false);
    // Called directly and not through showReminders, because no window opens and a queued step
    // would be left waiting.
    ShowClientReminders(&rows, false, picker, &button, &child, nullptr);
    EXPECT_EQ(t.messages.last(), "您没有在程序\"事务提醒资料管理\"中的权限");
    EXPECT_EQ(picker, nullptr);

    // Browse is given back and print, the fifth mark, is refused.
    grant("事务提醒资料管理", "是是是是否是否");
    std::vector<TListReportPreview> previews;
    // The viewer writes into a local vector by reference, so the previous one is put back before
    // the test ends. Left in place, it would write to a vector that is gone.
    const ListReportViewer previous =
        setListReportViewer([&](const TListReportPreview& p, QWidget*) { previews.push_back(p); });
    showReminders(false, [&](TSelectClientAwakeForm& w) {
        EXPECT_FALSE(w.Button_Print->isEnabled());
        pressKey(&w, Qt::Key_F11);
        EXPECT_TRUE(previews.empty());
        // The handler runs whatever the state of its button, so the report's content can be
        // checked while the right is withheld.
        w.Button_PrintClick();
        ASSERT_EQ(previews.size(), 1u);
        EXPECT_EQ(previews[0].Report.Title, "客户事务提醒资料");
        EXPECT_EQ(previews[0].Report.HeaderRight, "客户编号0001  客户名称甲公司");
        // Margins run left, top, right, bottom: the wide one, 13, is at the top here and at the
        // right beside an order.
        EXPECT_EQ(previews[0].Report.Layout.margins(), QMarginsF(10, 13, 10, 10));
        // An empty list prints nothing.
        clickButton(w.button1_next);
        // The second client has a reminder, so the list is open at first. Closing the query is
        // what empties it, and the count of previews must then stay at one.
        ASSERT_TRUE(w.Query->Active());
        w.Query->XBQueryClose();
        w.Button_PrintClick();
        EXPECT_EQ(previews.size(), 1u);
    });
    setListReportViewer(previous);
}

TEST_F(ClientRemindersTest, BesideAnOrderTheAuditFollowsTheAddRightAndThePrintsWideMarginIsAtTheRight) {
    std::vector<TListReportPreview> previews;
    const ListReportViewer previous =
        setListReportViewer([&](const TListReportPreview& p, QWidget*) { previews.push_back(p); });
    struct Case {
        const char* rights; // add, edit, delete, browse, print, verify, manage
        bool audit;
    } cases[] = {{"是是是是是否是", true}, {"否是是是是是是", false}};
    // The first case has the add right without verify, the second verify without add. The audit
    // button follows add in both, so verify cannot be what decides it.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rights);
        grant("事务提醒资料管理", QString::fromUtf8(c.rights));
        showReminders(true, [&](TSelectClientAwakeForm& w) {
            EXPECT_EQ(w.button_Ok->isEnabled(), c.audit);
            // Print is granted in both cases, so F11 gives one preview per window and two in all.
            pressKey(&w, Qt::Key_F11);
        });
    }
    EXPECT_TRUE(t.messages.texts().isEmpty());
    ASSERT_EQ(previews.size(), 2u);
    EXPECT_EQ(previews[0].Report.Title, "客户事务提醒资料");
    EXPECT_EQ(previews[0].Report.Layout.margins(), QMarginsF(10, 10, 13, 10));
    setListReportViewer(previous);
}
