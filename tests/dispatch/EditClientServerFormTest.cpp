// The order edit window: adding with its two save checks, the money total, the client lookup,
// the header line and status panel, the date and value-list boxes, the boxes typed while editing,
// the copy and the print.
#include "dispatch/EditClientServerForm.h"
#include "clients/SelectClientForm.h"
#include "controls/DateForm.h"
#include "controls/EditButton.h"
#include "controls/XB3DLabel.h"
#include "controls/XBComboBox.h"
#include "controls/XBDBComboEdit.h"
#include "controls/XBDBEdit.h"
#include "controls/XBEdit.h"
#include "core/Globals.h"
#include "core/Settings.h"
#include "dispatch/ServerFieldLayout.h"
#include "dispatch/ServerOrderPrint.h"
#include "dispatch/SetBillIDForm.h"
#include "records/AttachmentFiles.h"
#include "records/SelectEditForm.h"
#include "records/SetStatusForm.h"
#include "staff/SelectEmployeeForm.h"
#include "tests/dispatch/DispatchWindowFixture.h"
#include "tests/support/WidgetEvents.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTest>

namespace {

// field() reads the order query's current record, so during an insert or an edit it gives the
// values not saved yet. The tests use it together with cell(), which reads the stored row, to tell
// what the boxes put on the order from what a save wrote.
class EditClientServerFormTest : public DispatchWindowTest {
protected:
    void SetUp() override {
        // A test that needs other boxes calls setDictionary afterwards, before it makes its
        // window, and so replaces these rows.
        setDefaultDictionary();
        // The number, the phone and the count 2 come back in the client lookup test, the count as
        // SERVER_NUMBER, so they can't be changed here alone.
        addClient("C1", "1001", "甲公司", "13900001111", 2);
    }
    QString field(const QString& name) { return orders->FieldByName(name)->AsString(); }
};

TEST_F(EditClientServerFormTest, AddingGivesTheDispatchDateAndTimeAndSavingNeedsTheNumberAndTheDate) {
    // The window is made unshown because AddOnShow has to be set before the show: the insert has
    // already begun when showActive returns.
    auto w = editWindow(false);
    w->AddOnShow = true;
    showActive(w.get());
    TServerFieldLayout& f = w->Fields();
    ASSERT_EQ(orders->State(), TDataSetState::dsInsert);
    // The new row is compared with the program variables Today and NowTime instead of with the
    // clock, so the test doesn't depend on when it runs.
    EXPECT_EQ(field("SERVER_DATE"), Today);
    EXPECT_EQ(field("SERVER_TIME"), NowTime);
    EXPECT_EQ(f.ComboEdit("SERVER_DATE")->text(), Today);
    EXPECT_EQ(QApplication::focusWidget(), f.NumberEdit());
    EXPECT_TRUE(w->Panel3->isVisibleTo(w.get()));
    EXPECT_EQ(w->Panel3->text(), "未派工");

    // Nothing has been typed yet, so F8 meets the number check first. The refusal puts the focus
    // back in the number box, which is why the number can be typed there next.
    press(w.get(), Qt::Key_F8);
    EXPECT_EQ(t.messages.last(), "必须输入派工编号");
    EXPECT_EQ(QApplication::focusWidget(), f.NumberEdit());
    typeText(f.NumberEdit(), "N-1");
    // The insert filled in today's date, so the box has to be emptied before the second check can
    // refuse the save.
    typeInto(f.ComboEdit("SERVER_DATE"), "");
    QTest::keyClick(f.ComboEdit("SERVER_DATE"), Qt::Key_Backspace);
    press(w.get(), Qt::Key_F8);
    EXPECT_EQ(t.messages.last(), "必须输入派工时间");
    EXPECT_EQ(QApplication::focusWidget(), f.ComboEdit("SERVER_DATE"));
    // Both refusals leave the new row open for editing and the order table empty, so the operator
    // can correct the entry and save again.
    EXPECT_EQ(orders->State(), TDataSetState::dsInsert);
    EXPECT_EQ(t.value("SELECT COUNT(*) FROM XB_CLIENT_SERVER_TABLE").toInt(), 0);

    // Closing is refused while the row is edited; cancel ends it.
    w->close();
    EXPECT_EQ(t.messages.last(), "必须先按“保存”或“取消”按钮后才能关闭窗口");
    EXPECT_TRUE(w->isVisible());
    press(w.get(), Qt::Key_F9);
    EXPECT_EQ(orders->State(), TDataSetState::dsBrowse);
}

TEST_F(EditClientServerFormTest, TheTotalIsTheSumOfTheTypedFeesAlsoWhenThePartsFeeIsNotShown) {
    // Unlike the default dictionary, this one has a box for the parts fee, so both parts of the
    // total can be typed.
    setDictionary({{"SERVER_ID", "T", 1, "派工编号"},
                   {"SERVER_DATE_TIME", "D", 2, "派工时间"},
                   {"CLIENT_ID", "DT", 5, "客户编号"},
                   {"SERVER_MONEY", "T", 21, "服务费用"},
                   {"SERVER_ADJUNCT_MONEY", "T", 22, "配件费用"},
                   {"SERVER_TOTAL_MONEY", "T", 23, "合计费用"}});
    auto w = editWindow();
    TServerFieldLayout& f = w->Fields();
    press(w.get(), Qt::Key_F5);
    typeText(f.NumberEdit(), "N-1");
    typeInto(f.ComboEdit("CLIENT_ID"), "1001");
    enter(f.ComboEdit("CLIENT_ID"));
    // The total follows the texts of the two fees, thousands commas and all.
    typeInto(f.Edit("SERVER_ADJUNCT_MONEY"), "300");
    // setText puts in a text with a thousands comma, which has to be read as a number: 1200.50 +
    // 300 = 1500.5. The same fee is then typed without the comma and must give the same total.
    f.Edit("SERVER_MONEY")->setText("1,200.50");
    EXPECT_DOUBLE_EQ(orders->FieldByName("SERVER_TOTAL_MONEY")->AsFloat(), 1500.5);
    typeInto(f.Edit("SERVER_MONEY"), "1200.50");
    EXPECT_EQ(f.Edit("SERVER_TOTAL_MONEY")->text(), "1500.5");
    EXPECT_TRUE(f.Edit("SERVER_TOTAL_MONEY")->isReadOnly());
    press(w.get(), Qt::Key_F8);
    ASSERT_EQ(orders->State(), TDataSetState::dsBrowse) << t.messages.last().toStdString();
    // The record id is made by the program, so the test reads it from the query after the save and
    // uses it to look up the stored row.
    const QString id = field("SERVER_RECORD_ID");
    EXPECT_DOUBLE_EQ(cell("SERVER_TOTAL_MONEY", id).toDouble(), 1500.5);
    EXPECT_DOUBLE_EQ(cell("SERVER_MONEY", id).toDouble(), 1200.5);

    // The default dictionary shows no parts fee: the stored one still counts.
    w.reset();
    // The window is gone before its dictionary changes; the next one builds its boxes from the
    // default rows.
    setDefaultDictionary();
    auto v = editWindow();
    press(v.get(), Qt::Key_F6);
    // The order saved above is edited again, and its parts fee of 300 has no box now. The total
    // must take it from the record: 100 + 300 = 400, not 100.
    typeInto(v->Fields().Edit("SERVER_MONEY"), "100");
    EXPECT_DOUBLE_EQ(orders->FieldByName("SERVER_TOTAL_MONEY")->AsFloat(), 400);
    // F9 drops the edit, so the stored total stays 1500.5.
    press(v.get(), Qt::Key_F9);
}

TEST_F(EditClientServerFormTest, TheTypedClientIsTakenWhenItIsTheOnlyOneAndPickedOtherwise) {
    // The three clients are made for a search on 12. C12 has exactly that number, C99 has 12
    // inside its name, and C112 has it only as part of its number 112, which must not count as a
    // hit.
    addClient("C12", "12", "丙公司");
    addClient("C99", "A-99", "第12号门店");
    addClient("C112", "112", "丁公司");
    // The caption brings the product into the header line. The status panel test doesn't set it,
    // and there the header ends after the client name.
    ServerFieldCaption.insert("ENDPRODUCT_NAME", "产品型号");
    auto w = editWindow();
    TServerFieldLayout& f = w->Fields();
    press(w.get(), Qt::Key_F5);

    // One client: taken without the picker, with its data on the order.
    typeInto(f.ComboEdit("CLIENT_ID"), "1001");
    enter(f.ComboEdit("CLIENT_ID"));
    // The focus has left the box, which shows that the client was accepted. No handler is queued
    // for a picker here, because one hit must not open it.
    EXPECT_NE(QApplication::focusWidget(), f.ComboEdit("CLIENT_ID"));
    // The names and the expected values below are matched by position, so a field added here needs
    // its value at the same place in the second list.
    const QStringList taken{
        field("CLIENT_RECORD_ID"),     field("CLIENT_ID"),           field("CLIENT_NAME"),
        field("CLIENT_RELATION_NAME"), field("CLIENT_PHONE"),        field("CLIENT_ADD"),
        field("CLIENT_REGION_ID"),     field("CLIENT_REGION_NAME"),  field("SELL_DATE"),
        field("ENDPRODUCT_NAME"),      field("ENDPRODUCT_STANDARD"), field("ENDPRODUCT_TYPE_ID"),
        field("SERVER_NUMBER"),        field("ENDPRODUCT_TYPE_NAME")};
    EXPECT_EQ(taken, (QStringList{"C1", "1001", "甲公司", "李四", "13900001111", "北京市海淀区", "001",
                                  "北京", "2024-05-06", "空调", "KF-35", "001", "2", "空调"}));
    // Each part of the header is caption, colon, value and two spaces, the last part as well.
    EXPECT_EQ(w->Label240->Caption(), "客户编号:1001  客户名称:甲公司  产品型号:空调  ");

    // Two hits: the picker shows them under the typed condition; a number that only holds the text
    // is none.
    onNextModal<TSelectClientForm>([](TSelectClientForm& p) {
        // The handler is queued before the Enter that opens the picker, since a modal window holds
        // up the lines after it until it closes.
        QStringList ids;
        for (p.Query->First(); !p.Query->Eof(); p.Query->Next())
            ids << p.Query->FieldByName("CLIENT_ID")->AsString();
        // Number 12 is an exact match and A-99 is found by its name; 112 is missing because the
        // number is compared as a whole.
        EXPECT_EQ(ids, (QStringList{"12", "A-99"}));
        EXPECT_TRUE(p.FindText.endsWith(" 相似 12")) << p.FindText.toStdString();
        EXPECT_EQ(p.FindText, "查找条件：客户编号 等于 12 或着 客户名称 相似 12");
        // The loop has left the query behind its last row. First puts it back on number 12, the
        // row that OK then takes, so the order gets C12.
        p.Query->First();
        clickButton(p.button_Ok);
    });
    typeInto(f.ComboEdit("CLIENT_ID"), "12");
    enter(f.ComboEdit("CLIENT_ID"));
    EXPECT_EQ(field("CLIENT_RECORD_ID"), "C12");
    EXPECT_EQ(field("CLIENT_NAME"), "丙公司");

    // The typed text is matched literally: "_" is no wildcard. Closing the picker keeps the focus
    // and the client.
    onNextModal<TSelectClientForm>([](TSelectClientForm& p) { EXPECT_TRUE(p.Query->IsEmpty()); },
                                   ui::mrCancel);
    // As a wildcard the "_" would stand for the 2 and find C99, whose name begins with 第12号.
    // Matched literally it finds nothing, so the picker opens empty.
    typeInto(f.ComboEdit("CLIENT_NAME"), "第1_号");
    enter(f.ComboEdit("CLIENT_NAME"));
    // focusIn makes the window active again first; after a modal window has closed, the focused
    // control can't be read reliably without that.
    EXPECT_EQ(focusIn(w.get()), f.ComboEdit("CLIENT_NAME"));
    EXPECT_EQ(field("CLIENT_RECORD_ID"), "C12");

    // The picker button always shows the picker, limited by the box's text.
    onNextModal<TSelectClientForm>([](TSelectClientForm& p) {
        EXPECT_EQ(p.Query->RecordCount(), 1);
        clickButton(p.button_Ok);
    });
    // This is the same text that Enter accepted without a picker above. The button opens the
    // picker even for this one hit, with the list already cut down to it.
    typeInto(f.ComboEdit("CLIENT_ID"), "1001");
    clickButton(f.ComboEdit("CLIENT_ID")->Button());
    EXPECT_EQ(field("CLIENT_RECORD_ID"), "C1");
    // The new order is dropped before the window goes, so the query is out of its insert when the
    // next part opens it again.
    press(w.get(), Qt::Key_F9);

    // A fixed client: Enter moves on and nothing is looked up.
    w.reset();
    // This part edits an order, so it needs one in the table; openOrders then reads it.
    addOrder("A1", "C1", "N-1");
    openOrders();
    // The second argument leaves out the client picker, which is how the window is told that the
    // client is fixed.
    auto fixed = editWindow(true, false);
    press(fixed.get(), Qt::Key_F6);
    focusTo(fixed->Fields().ComboEdit("CLIENT_ID"));
    enter(fixed->Fields().ComboEdit("CLIENT_ID"));
    EXPECT_NE(QApplication::focusWidget(), fixed->Fields().ComboEdit("CLIENT_ID"));
    press(fixed.get(), Qt::Key_F9);
}

TEST_F(EditClientServerFormTest, TheStatusPanelShowsTheOpenStatusesOnly) {
    // There is one order for each status and all three are of the same client, so stepping through
    // them changes the panel but not the header line.
    addOrder("A1", "C1", "N-1", "未派工");
    addOrder("A2", "C1", "N-2", "已派工");
    addOrder("A3", "C1", "N-3", "已完工");
    openOrders();
    auto w = editWindow();
    // Checks one state of the panel: visible, the status as its text, the background given for
    // that status, and red text.
    const auto shows = [&](const QString& status, QRgb background) {
        EXPECT_TRUE(w->Panel3->isVisibleTo(w.get())) << status.toStdString();
        EXPECT_EQ(w->Panel3->text(), status);
        EXPECT_EQ(w->Panel3->palette().color(QPalette::Window).rgb(), background);
        EXPECT_EQ(w->Panel3->palette().color(QPalette::WindowText), QColor(255, 0, 0));
    };
    shows("未派工", qRgb(0xFF, 0xF7, 0xFF));
    clickButton(w->button1_next);
    shows("已派工", qRgb(0xEE, 0xEF, 0xFD));
    // The third order is completed. The panel must be hidden, not left standing with the text of
    // the order before.
    clickButton(w->button1_next);
    EXPECT_FALSE(w->Panel3->isVisibleTo(w.get()));
    // A step past the last order gives the message and stays there, so the header still shows that
    // order's client.
    clickButton(w->button1_next);
    EXPECT_EQ(t.messages.last(), "已到最后一个纪录");
    EXPECT_EQ(w->Label240->Caption(), "客户编号:1001  客户名称:甲公司  ");
}

TEST_F(EditClientServerFormTest, EnterInAnEmptyDateBoxOrAValueListBoxOpensItsPicker) {
    // These rows are what the value-list window offers for the service type box.
    t.exec("INSERT INTO XB_SERVER_TEXT_FIELD1_TABLE (SERVER_TEXT_FIELD1) VALUES ('上门维修'), ('送修')");
    // The two date fields have neighbouring FIELD_ORDER values, 5 and 6, so Enter in the first box
    // leads to the second. addOrder leaves both empty.
    setDictionary({{"SERVER_ID", "T", 1, "派工编号"},
                   {"SERVER_DATE_TIME", "D", 2, "派工时间"},
                   {"SERVER_TEXT_FIELD1", "DT", 4, "服务类型"},
                   {"SERVER_DATE_FIELD1", "D", 5, "回访日期"},
                   {"SERVER_DATE_FIELD2", "D", 6, "保修日期"}});
    addOrder("A1", "C1", "N-1");
    openOrders();
    auto w = editWindow();
    TServerFieldLayout& f = w->Fields();
    press(w.get(), Qt::Key_F6);
    TXBDBComboEdit* first = f.ComboEdit("SERVER_DATE_FIELD1");
    TXBDBComboEdit* second = f.ComboEdit("SERVER_DATE_FIELD2");

    // Empty: the date window; closed without a date the focus stays.
    onNextModal<TDateForm>([](TDateForm&) {}, ui::mrCancel);
    enter(first);
    EXPECT_EQ(focusIn(w.get()), first);
    onNextModal<TDateForm>([](TDateForm& d) {
        d.SetCalendarDate(QDate(2025, 4, 5));
        clickButton(d.button_ok());
    });
    enter(first);
    // The picked date goes straight to the record, and the focus moves on only after that pick,
    // not after the cancel before it.
    EXPECT_EQ(field("SERVER_DATE_FIELD1"), "2025-04-05");
    EXPECT_EQ(focusIn(w.get()), second);
    // Holding a date: Enter moves on without a window; the second box asks for its own emptiness.
    onNextModal<TDateForm>([](TDateForm& d) {
        d.SetCalendarDate(QDate(2025, 4, 6));
        clickButton(d.button_ok());
    });
    enter(second);
    EXPECT_EQ(field("SERVER_DATE_FIELD2"), "2025-04-06");
    // The first box holds a date by now. No handler is queued, so a date window opening here would
    // be a failure.
    enter(first);
    EXPECT_NE(focusIn(w.get()), first);

    // A value-list box opens its list on every Enter; closing it keeps the focus.
    TXBDBComboEdit* kind = f.ComboEdit("SERVER_TEXT_FIELD1");
    // Closing the list without OK must leave the value that addOrder gave the order.
    onNextModal<TSelectEditForm>([](TSelectEditForm& list) { list.close(); });
    enter(kind);
    EXPECT_EQ(focusIn(w.get()), kind);
    EXPECT_EQ(field("SERVER_TEXT_FIELD1"), "上门维修");
    onNextModal<TSelectEditForm>([](TSelectEditForm& list) {
        // Locate moves the list to the row by its text, so the pick doesn't depend on the order in
        // which the list shows its values. ASSERT ends the handler if the row is missing, before
        // OK could take another one.
        ASSERT_TRUE(list.Query->Locate("SERVER_TEXT_FIELD1", QStringLiteral("送修")));
        clickButton(list.button_Ok);
    });
    enter(kind);
    EXPECT_EQ(field("SERVER_TEXT_FIELD1"), "送修");
    press(w.get(), Qt::Key_F8);
    ASSERT_EQ(orders->State(), TDataSetState::dsBrowse) << t.messages.last().toStdString();
    EXPECT_EQ(cell("SERVER_TEXT_FIELD1", "A1").toString(), "送修");
    EXPECT_EQ(cell("SERVER_DATE_FIELD1", "A1").toString(), "2025-04-05");
    // Outside editing the boxes open nothing.
    enter(kind);
}

TEST_F(EditClientServerFormTest, TheEmployeeBoxTakesTheNameOfTheEmployeePicked) {
    // The name is the same as that of company G001 below. Both employees belong to department 101,
    // which stands under that company.
    CompanyName = "总公司";
    t.exec(
        "INSERT INTO SYS_COMPANY_TABLE (COMPANY_ID, PRIOR_ID, COMPANY_NAME, ORDER_ID) VALUES "
        "('G001', 'G002', '总公司', 1), ('101', 'G001', '服务部', 1);"
        "INSERT INTO XB_EMPLOYEE_TABLE (EMPLOYEE_RECORD_ID, COMPANY_ID, EMPLOYEE_ID, EMPLOYEE_NAME) VALUES "
        "('E1', '101', '00001', '王师傅'), ('E2', '101', '00002', '李师傅')");
    addOrder("A1", "C1", "N-1");
    openOrders();
    TSelectEmployeeForm employees;
    // Set to true so that the handler below can see the window turn it off: the picker is shared,
    // and an earlier user may have left it limited to departments.
    employees.SelectDeptOnly = true;
    // The window is made unshown so that it has its employee picker before it appears.
    auto w = editWindow(false);
    w->EmployeePicker = &employees;
    showActive(w.get());
    TXBDBComboEdit* box = w->Fields().ComboEdit("SERVER_EMPLOYEE_NAME");
    // Browsing, the button does nothing.
    w->PickServerEmployee();
    press(w.get(), Qt::Key_F6);
    onNextModal<TSelectEmployeeForm>([](TSelectEmployeeForm& p) {
        EXPECT_FALSE(p.SelectDeptOnly);
        // The second employee is chosen so that a picker that simply returned its first row would
        // fail the test.
        ASSERT_TRUE(p.Query_Select->Locate("EMPLOYEE_NAME", QStringLiteral("李师傅")));
        clickButton(p.Button_OK);
    });
    clickButton(box->Button());
    EXPECT_EQ(field("SERVER_EMPLOYEE_NAME"), "李师傅");
    EXPECT_EQ(box->text(), "李师傅");
    // Cancel keeps the name from the first pick instead of emptying the box.
    onNextModal<TSelectEmployeeForm>([](TSelectEmployeeForm& p) { clickButton(p.Button_Cancel); });
    clickButton(box->Button());
    EXPECT_EQ(field("SERVER_EMPLOYEE_NAME"), "李师傅");
    press(w.get(), Qt::Key_F8);
    ASSERT_EQ(orders->State(), TDataSetState::dsBrowse) << t.messages.last().toStdString();
    EXPECT_EQ(cell("SERVER_EMPLOYEE_NAME", "A1").toString(), "李师傅");
}

TEST_F(EditClientServerFormTest, ACopyTakesTheOrdersDataButNotItsIdentityStatusStampsOrStaffSums) {
    addOrder("A1", "C1", "N-1", "已完工");
    // Gives the original a completion, an edit and a verification, which the copy must lose, and a
    // note and an employee name, which it must keep. Without these values the checks for empty
    // columns further down would prove nothing.
    t.exec("UPDATE XB_CLIENT_SERVER_TABLE SET ACCOMPLISH_DATE = '2025-03-02', ACCOMPLISH_TIME = '10:00', "
           "EDIT_NAME = '王五', EDIT_DATE = '2025-03-02', VERIFY_NAME = '王五', VERIFY_DATE = '2025-03-02', "
           "SERVER_TEXT_NOTE = '带梯子', SERVER_EMPLOYEE_NAME = '赵六'");
    openOrders();
    auto w = editWindow();

    // Numbers typed by hand: the dialog asks; closed, nothing happens and nothing is said.
    onNextModal<TSetBillIDForm>([](TSetBillIDForm& d) { clickButton(d.Button_Close); });
    clickButton(w->Button_Copy);
    EXPECT_EQ(orders->State(), TDataSetState::dsBrowse);
    // No message at all, so a copy given up in the dialog isn't reported as done either.
    EXPECT_TRUE(t.messages.texts().isEmpty());

    // One dialog goes through each refusal in turn and stays open until a number passes: first an
    // empty one, then N-1, which the original already has, then a new one.
    onNextModal<TSetBillIDForm>([this](TSetBillIDForm& d) {
        EXPECT_EQ(QApplication::focusWidget(), d.XBEdit1);
        clickButton(d.Button_ok);
        EXPECT_EQ(t.messages.last(), "必须输入单据编号");
        typeText(d.XBEdit1, "N-1");
        QTest::keyClick(d.XBEdit1, Qt::Key_Escape); // Escape checks as OK does
        EXPECT_EQ(t.messages.last(), "已有此单据编号,单据编号重复");
        EXPECT_TRUE(d.isVisible());
        // The refused N-1 is still in the box, so it is selected for the new text to replace it.
        // The blanks around N-2 are typed on purpose: the order must get the number without them.
        d.XBEdit1->selectAll();
        typeText(d.XBEdit1, " N-2 ");
        // Enter moves on and closes nothing.
        QTest::keyClick(d.XBEdit1, Qt::Key_Return);
        EXPECT_NE(QApplication::focusWidget(), d.XBEdit1);
        EXPECT_TRUE(d.isVisible());
        clickButton(d.Button_ok);
    });
    clickButton(w->Button_Copy);
    EXPECT_EQ(t.messages.last(), "单据数据复制完成");
    // The copy is a new row that isn't stored yet. Its values are checked here before the save and
    // again in the table after it.
    ASSERT_EQ(orders->State(), TDataSetState::dsInsert);
    EXPECT_EQ(field("SERVER_ID"), "N-2");
    EXPECT_EQ(field("STATUS"), "未派工");
    // The original was dispatched on 2025-03-01; the copy gets today's date instead.
    EXPECT_EQ(field("SERVER_DATE"), Today);
    EXPECT_TRUE(field("ACCOMPLISH_DATE").isEmpty());
    EXPECT_TRUE(field("SERVER_EMPLOYEE_MONEY").isEmpty());
    EXPECT_EQ(field("CLIENT_NAME"), "甲公司");
    press(w.get(), Qt::Key_F8);
    ASSERT_EQ(orders->State(), TDataSetState::dsBrowse) << t.messages.last().toStdString();
    // The copy has its own record id, which is needed to tell its row from A1 in the checks that
    // follow.
    const QString copy = field("SERVER_RECORD_ID");
    EXPECT_NE(copy, "A1");
    EXPECT_EQ(cell("SERVER_ID", copy).toString(), "N-2");
    EXPECT_EQ(cell("CLIENT_RECORD_ID", copy).toString(), "C1");
    EXPECT_EQ(cell("SERVER_TEXT_FIELD1", copy).toString(), "上门维修");
    EXPECT_DOUBLE_EQ(cell("SERVER_MONEY", copy).toDouble(), 80);
    EXPECT_EQ(cell("SERVER_TEXT_NOTE", copy).toString(), "带梯子");
    EXPECT_EQ(cell("SERVER_EMPLOYEE_NAME", copy).toString(), "赵六");
    EXPECT_EQ(cell("STATUS", copy).toString(), "未派工");
    EXPECT_EQ(cell("CREATE_NAME", copy).toString(), "张三");
    // The columns must be null in the table; isNull would not accept an empty text stored in them.
    for (const char* empty :
         {"ACCOMPLISH_DATE", "ACCOMPLISH_TIME", "EDIT_NAME", "VERIFY_NAME", "SERVER_EMPLOYEE_MONEY"})
        EXPECT_TRUE(cell(empty, copy).isNull()) << empty;

    // Numbering on: no question, the year's next number. The window goes before the dataset it edits.
    w.reset();
    // The setting is written before setupOrders because the rules of an order query follow the
    // settings as they stand when it is made.
    WriteSetting("售后派工编号", "是");
    setupOrders();
    openOrders();
    auto v = editWindow();
    clickButton(v->Button_Copy);
    t.messages.expect({"单据数据复制完成"});
    // The number is the year and six digits, so a date in 2025 gives 2025000001. The orders N-1
    // and N-2, numbered by hand, don't move the count on.
    EXPECT_EQ(field("SERVER_ID"), Today.left(4) + "000001");
    press(v.get(), Qt::Key_F9);
}

TEST_F(EditClientServerFormTest, PrintingOffersTheOrdersFieldsToTheMasterListOnly) {
    addOrder("A1", "C1", "N-1");
    openOrders();
    auto w = editWindow(false);
    // The first field starts outside the master list and the second inside it, so the result shows
    // that both are set and not just carried over.
    w->PrintFields = {{"SERVER_ID", "派工编号", "M", false, true},
                      {"CLIENT_NAME", "客户名称", "M", true, true}};
    showActive(w.get());
    // The print data is built directly from the field list and the query, so the test needs no
    // print window.
    const TServerOrderPrint p = ServerOrderPrintOf(w->PrintFields, orders);
    EXPECT_EQ(p.TemplateCaption, "设置客户服务派工单(报表模版)");
    EXPECT_EQ(p.PrintIndex, "EditClientServerForm");
    EXPECT_EQ(p.ReportKind, 1);
    EXPECT_TRUE(p.TemplateTable.isEmpty()); // the files of the database folder
    EXPECT_EQ(p.PrintDataSet, orders);
    // ASSERT on the size comes first because the loop below would pass on an empty list without
    // checking anything.
    ASSERT_EQ(p.MasterFields.size(), 2u);
    for (const TPrintFields& f : p.MasterFields) {
        EXPECT_TRUE(f.InMasterList);
        EXPECT_FALSE(f.InDetailList);
    }
    EXPECT_FALSE(w->PrintFields[0].InMasterList); // the window's own list is not changed
}

TEST_F(EditClientServerFormTest, TheNumberCheckFocusesTheWindowsNumberEditOnlyWhileItLives) {
    QWidget other;
    // The number check starts with a control that isn't the window's, so the test can see it
    // replaced and then put back.
    rules.Checks.front().FocusControl = &other;
    {
        // The block ends the window's life before the last check. The rules outlive the window,
        // and without the old control put back they would point at a number box that no longer
        // exists.
        auto w = editWindow();
        press(w.get(), Qt::Key_F5);
        EXPECT_EQ(rules.Checks.front().FocusControl, w->Fields().NumberEdit());
        press(w.get(), Qt::Key_F9);
    }
    EXPECT_EQ(rules.Checks.front().FocusControl, &other);
}

TEST_F(EditClientServerFormTest, DeletingAnOrderTakesItsDocumentsInOneTransactionAndLeavesItsLines) {
    addOrder("A1", "C1", "N-1");
    addOrder("A2", "C1", "N-2");
    // A1 has two staff lines, a document and a parts line; A2 has a staff line and a document, to
    // show that a delete keeps to its own order.
    t.exec(
        "INSERT INTO XB_SERVER_EMPLOYEE_TABLE (SERVER_RECORD_ID, EMPLOYEE_ID, SERVER_EMPLOYEE_MONEY) VALUES "
        "('A1', 'E1', 10), ('A1', 'E2', 20), ('A2', 'E1', 30);"
        "INSERT INTO XB_SERVER_MASTER_FILE_TABLE (FILE_RECORD_ID, SERVER_RECORD_ID, FILE_TITLE_NAME) VALUES "
        "('D250101000001', 'A1', '合同.pdf'), ('D250101000002', 'A2', '发票.pdf');"
        "INSERT INTO XB_SERVER_ADJUNCT_TABLE (SERVER_RECORD_ID, ADJUNCT_ORDER) VALUES ('A1', 1)");
    ASSERT_TRUE(EnsureAttachmentFolder());
    // The stored copies are named after the document's record id, without the title or its
    // extension. Empty files are enough, as only their existence is checked.
    for (const char* id : {"D250101000001", "D250101000002"}) {
        QFile f(AttachmentFolder() + "/" + id);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    // Counts the rows of one order in the given table; the order id is bound as a parameter, while
    // the table name has to go into the text.
    const auto rows = [this](const char* table, const char* order) {
        return t
            .value(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE SERVER_RECORD_ID = ?").arg(table), {order})
            .toInt();
    };
    auto w = editWindow();
    ASSERT_EQ(field("SERVER_RECORD_ID"), "A1");

    // A step that fails undoes the others: the order stays with all its rows.
    t.exec("CREATE TRIGGER NO_FILE_DELETE BEFORE DELETE ON XB_SERVER_MASTER_FILE_TABLE BEGIN SELECT "
           "RAISE(ABORT, 'no'); END");
    // The answer is queued before F7, since the question is asked while the key is being handled.
    t.messages.answer(ui::MsgResult::Yes);
    press(w.get(), Qt::Key_F7);
    t.messages.expect({"请确认是否删除 ?", "该售后服务派工单的电子文档记录删除过程发生错误"});
    // The trigger stops the document step, and the order row must still be there, so a failed
    // delete can't leave documents without their order.
    EXPECT_EQ(rows("XB_CLIENT_SERVER_TABLE", "A1"), 1);
    EXPECT_EQ(rows("XB_SERVER_EMPLOYEE_TABLE", "A1"), 2);
    EXPECT_TRUE(QFile::exists(AttachmentFolder() + "/D250101000001"));
    EXPECT_EQ(field("SERVER_RECORD_ID"), "A1");

    // With the trigger gone the same key succeeds and gives no message beyond the question.
    t.exec("DROP TRIGGER NO_FILE_DELETE");
    t.messages.answer(ui::MsgResult::Yes);
    press(w.get(), Qt::Key_F7);
    t.messages.expect({"请确认是否删除 ?"});
    for (const char* table : {"XB_CLIENT_SERVER_TABLE", "XB_SERVER_MASTER_FILE_TABLE"})
        EXPECT_EQ(rows(table, "A1"), 0) << table;
    // Its staff and parts lines stay for the old-data deletion.
    EXPECT_EQ(rows("XB_SERVER_EMPLOYEE_TABLE", "A1"), 2);
    EXPECT_EQ(rows("XB_SERVER_ADJUNCT_TABLE", "A1"), 1);
    // The order's own document copy stays in the folder.
    EXPECT_TRUE(QFile::exists(AttachmentFolder() + "/D250101000001"));
    // The other order keeps everything.
    EXPECT_EQ(rows("XB_SERVER_EMPLOYEE_TABLE", "A2"), 1);
    EXPECT_TRUE(QFile::exists(AttachmentFolder() + "/D250101000002"));
    // The list's own delete handlers are the window's no longer.
    EXPECT_FALSE(orders->BeforeDelete);
}

// Which boxes take typing while the order is edited: the completion date and time do, the boxes
// marked read-only do not; an order locked by its status is not edited at all.
TEST_F(EditClientServerFormTest, TheCompletionDateAndTimeAreTypedWhileTheOrderIsEditedOrCopied) {
    // The rows are written out of order on purpose; the dictionary is opened by FIELD_ORDER. One
    // row named with DATE_TIME gives two boxes, here ACCOMPLISH_DATE and ACCOMPLISH_TIME.
    setDictionary({{"SERVER_TOTAL_MONEY", "T", 12, "合计费用"},
                   {"ACCOMPLISH_DATE_TIME", "D", 10, "完工时间"},
                   {"SERVER_ID", "T", 1, "派工编号"},
                   {"SELL_DATE", "D", 7, "销售日期"},
                   {"SERVER_DATE_TIME", "D", 2, "派工时间"},
                   {"CLIENT_PHONE", "T", 3, "联系电话"}});
    addOrder("A1", "C1", "N-1", "已派工");
    openOrders();
    auto w = editWindow();
    TServerFieldLayout& f = w->Fields();
    TXBDBComboEdit* date = f.ComboEdit("ACCOMPLISH_DATE");
    TXBDBEdit* time = f.Edit("ACCOMPLISH_TIME");
    ASSERT_TRUE(time->isVisibleTo(w.get()));
    // Gives the object names of those among the five boxes that take typing now. Comparing names
    // makes a failure show which box is wrong.
    const auto editable = [&] {
        QStringList out;
        for (QLineEdit* box : std::initializer_list<QLineEdit*>{
                 date, time, f.Edit("CLIENT_PHONE"), f.Edit("SELL_DATE"), f.Edit("SERVER_TOTAL_MONEY")})
            if (!box->isReadOnly()) out << box->objectName();
        return out;
    };
    // The sale date and the total are missing here because they stay read-only during an edit too.
    const QStringList typed{"XBDBComboEdit_ACCOMPLISH_DATE", "XBDBEdit_ACCOMPLISH_TIME",
                            "XBDBEdit_CLIENT_PHONE"};
    // Changes the order's status as an operator does, with F3 and the status window. The status is
    // captured by value, so the queued handler has its own copy.
    const auto audit = [&](const QString& status) {
        onNextModal<TSetStatusForm>([status](TSetStatusForm& s) {
            s.XBComboBox1->setCurrentIndex(s.XBComboBox1->findText(status));
            clickButton(s.Button_ok);
        });
        press(w.get(), Qt::Key_F3);
    };
    EXPECT_TRUE(editable().isEmpty());

    press(w.get(), Qt::Key_F6);
    EXPECT_EQ(editable(), typed);
    typeInto(date, "2025-03-05");
    // Typed without a colon, 1645 is stored as 16:45.
    typeInto(time, "1645");
    press(w.get(), Qt::Key_F8);
    ASSERT_EQ(orders->State(), TDataSetState::dsBrowse);
    EXPECT_EQ(cell("ACCOMPLISH_DATE", "A1").toString(), "2025-03-05");
    EXPECT_EQ(cell("ACCOMPLISH_TIME", "A1").toString(), "16:45");
    EXPECT_TRUE(editable().isEmpty());

    // Completed, the order is refused editing; its boxes stay as they were.
    audit("已完工");
    // The refusal must leave the query browsing and the boxes locked; boxes opened for an edit
    // that never began would take text that belongs to no row.
    press(w.get(), Qt::Key_F6);
    t.messages.expect({"状态为： “ 已完工 ”  的记录不能编辑"});
    EXPECT_EQ(orders->State(), TDataSetState::dsBrowse);
    EXPECT_TRUE(editable().isEmpty());

    // Audited back, and after the status window closed without a change, it is edited again.
    audit("已派工");
    // The status window is opened once more and closed without a choice, to show that this leaves
    // the order as editable as the audit made it.
    onNextModal<TSetStatusForm>([](TSetStatusForm& s) { clickButton(s.Button_Close); });
    press(w.get(), Qt::Key_F3);
    press(w.get(), Qt::Key_F6);
    EXPECT_EQ(editable(), typed);
    // A time typed with its colon is stored unchanged.
    typeInto(time, "08:05");
    press(w.get(), Qt::Key_F8);
    EXPECT_EQ(cell("ACCOMPLISH_TIME", "A1").toString(), "08:05");
    EXPECT_EQ(cell("STATUS", "A1").toString(), "已派工");

    // A copy starts without a completion, and takes one typed.
    onNextModal<TSetBillIDForm>([](TSetBillIDForm& d) {
        typeText(d.XBEdit1, "N-2");
        clickButton(d.Button_ok);
    });
    clickButton(w->Button_Copy);
    t.messages.expect({"单据数据复制完成"});
    ASSERT_EQ(orders->State(), TDataSetState::dsInsert);
    // The original was completed at 08:05, so an empty box shows that the copy didn't take that
    // over.
    EXPECT_EQ(time->text(), "");
    EXPECT_EQ(editable(), typed);
    typeInto(date, "2025-03-06");
    // The leading zero is kept: 0930 becomes 09:30. The new row takes a completion just as an
    // edited one does.
    typeInto(time, "0930");
    press(w.get(), Qt::Key_F8);
    ASSERT_EQ(orders->State(), TDataSetState::dsBrowse);
    const QString copy = field("SERVER_RECORD_ID");
    EXPECT_EQ(cell("ACCOMPLISH_DATE", copy).toString(), "2025-03-06");
    EXPECT_EQ(cell("ACCOMPLISH_TIME", copy).toString(), "09:30");
}
} // namespace
