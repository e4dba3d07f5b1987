/*
 * Drives the window for an order's staff, and the employee picker it opens, by keys and clicks,
 * and checks the outcome in the SQL tables, in the window's query and in the caller's order row.
 * The fixture prepares two employees and two orders and lends one picker to the staff windows. A
 * modal form holds up the call that opens it, so its script is queued with onNextModal before the
 * key or click. Amounts saved in the staff rows are expected back as the order's two sums.
 */
#include "controls/EditButton.h"
#include "controls/XBComboBox.h"
#include "controls/XBDBComboEdit.h"
#include "controls/XBDBEdit.h"
#include "controls/XBNDBGrid.h"
#include "core/Globals.h"
#include "core/XBQuery.h"
#include "dispatch/SelectEmployeeEditForm.h"
#include "records/SetStatusForm.h"
#include "staff/SelectEmployeeForm.h"
#include "tests/dispatch/DispatchWindowFixture.h"
#include "tests/support/GridDriving.h"
#include "tests/support/WidgetEvents.h"

#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QTest>

namespace {
class ServerEmployeeTest : public DispatchWindowTest {
protected:
    // Department 101 lies under company G001 and both employees belong to 101, so the COMPANY_ID
    // stored in a staff row tells whether the department or the company was taken.
    ServerEmployeeTest() {
        CompanyName = "总公司";
        t.exec("INSERT INTO SYS_COMPANY_TABLE (COMPANY_ID, PRIOR_ID, COMPANY_NAME, ORDER_ID) VALUES "
               "('G001', 'G002', '总公司', 1), ('101', 'G001', '服务部', 1);"
               "INSERT INTO XB_EMPLOYEE_TABLE (EMPLOYEE_RECORD_ID, COMPANY_ID, EMPLOYEE_ID, EMPLOYEE_NAME) "
               "VALUES "
               "('E1', '101', '00001', '王师傅'), ('E2', '101', '00002', '李师傅')");
        ServerFieldCaption.insert("SERVER_ID", "派工编号");
        addClient("C1", "0001", "张三");
        addOrder("A1", "C1", "N-1");
        addOrder("A2", "C1", "N-2");
        picker = std::make_unique<TSelectEmployeeForm>();
    }

    // Opens the orders only if they are not open yet. The window gets a plain pointer to the
    // fixture's picker; as a local of the test it is destroyed before the picker is.
    std::unique_ptr<TSelectEmployeeEditForm> staffWindow() {
        if (!orders->Active()) openOrders();
        auto w = std::make_unique<TSelectEmployeeEditForm>();
        w->EmployeePicker = picker.get();
        w->Rights = rights;
        w->OrderDataSet = orders;
        showActive(w.get());
        return w;
    }

    // Picks the employee by a click on his row; with `noDepartment` as though no department were
    // selected.
    void pickNext(const QString& name, bool noDepartment = false) {
        // This only queues the script, which runs when the picker is shown, after this method has
        // returned. So the name is captured by copy: the caller's text may be a temporary that is
        // gone by then.
        onNextModal<TSelectEmployeeForm>([name, noDepartment](TSelectEmployeeForm& p) {
            int row = 0;
            for (p.Query_Select->First(); !p.Query_Select->Eof(); p.Query_Select->Next(), ++row)
                if (p.Query_Select->FieldByName("EMPLOYEE_NAME")->AsString() == name) break;
            ASSERT_FALSE(p.Query_Select->Eof()) << name.toStdString();
            // The walk ended on the wanted record. Going back to the first one leaves it to the
            // click to move the query, which the next check confirms.
            p.Query_Select->First();
            clickRow(*p.DBGrid, row);
            ASSERT_EQ(p.Query_Select->FieldByName("EMPLOYEE_NAME")->AsString(), name);
            if (noDepartment) p.SelectedCompanyId.clear();
            clickButton(p.Button_OK);
        });
    }

    // Adds a staff row through the window: the employee picked, the two sums typed, saved.
    void addStaff(TSelectEmployeeEditForm* w, const QString& name, const QString& commission,
                  const QString& travel, bool noDepartment = false) {
        pressKey(w, Qt::Key_F5);
        pickNext(name, noDepartment);
        clickButton(w->XBDBComboEdit29->Button());
        if (!commission.isEmpty()) typeText(w->XBDBEdit10, commission);
        if (!travel.isEmpty()) typeText(w->XBDBEdit2, travel);
        // A refused save is not reported here. Callers read the query's state: dsBrowse means
        // saved, dsInsert that the new row is still open.
        pressKey(w, Qt::Key_F8);
    }

    // The order is given by record ID such as A1, the employee by number such as 00001, not by E1.
    // The column is joined into the SQL text because a placeholder can stand for a value only.
    QVariant staffCell(const QString& column, const QString& order, const QString& employee) {
        return t.value("SELECT " + column +
                           " FROM XB_SERVER_EMPLOYEE_TABLE WHERE SERVER_RECORD_ID = ? AND EMPLOYEE_ID = ?",
                       {order, employee});
    }

    // The stored order's columns other than the two staff sums, as texts.
    QStringList orderTextsBesideSums(const QString& recordId) {
        TQuery q;
        // Reading all columns brings the status and any stamps into the comparison, so a save that
        // touches more than the two sums shows as a difference.
        q.SetSQL("SELECT * FROM XB_CLIENT_SERVER_TABLE WHERE SERVER_RECORD_ID = :ID");
        q.ParamByName("ID")->SetAsString(recordId);
        q.Open();
        QStringList out;
        for (int i = 0; i < q.FieldCount(); ++i)
            if (!q.Fields(i)->FieldName().endsWith("_EMPLOYEE_MONEY") &&
                !q.Fields(i)->FieldName().endsWith("_EVECTION_MONEY"))
                out << q.Fields(i)->FieldName() + "=" + q.Fields(i)->AsString();
        return out;
    }

    std::unique_ptr<TSelectEmployeeForm> picker;
};
} // namespace

TEST_F(ServerEmployeeTest, AnEmptyOrderListOpensNoWindow) {
    t.exec("DELETE FROM XB_CLIENT_SERVER_TABLE");
    openOrders();
    TSelectEmployeeForm* kept = nullptr;
    // No script is queued for a modal form: with no order the call has to end in the message alone
    // and leave kept null.
    ShowServerEmployees(orders, rights, kept, &caller);
    EXPECT_EQ(t.messages.last(), "没有派工单记录，不能有派工服务人员费用");
    EXPECT_EQ(kept, nullptr);
}

TEST_F(ServerEmployeeTest, EachSaveWritesTheSumsOfTheOrdersStaffIntoTheOrderAlone) {
    // A finished order is locked for the order windows, not for its staff sums.
    t.exec("UPDATE XB_CLIENT_SERVER_TABLE SET STATUS = '已完工' WHERE SERVER_RECORD_ID = 'A1'");
    auto w = staffWindow();
    EXPECT_EQ(w->Label24->text(), "派工编号:N-1");
    EXPECT_EQ(w->Query->RecordCount(), 0);
    const QStringList before = orderTextsBesideSums("A1");
    addStaff(w.get(), "王师傅", "100", "20");
    ASSERT_EQ(w->Query->State(), TDataSetState::dsBrowse) << t.messages.last().toStdString();
    EXPECT_DOUBLE_EQ(cell("SERVER_EMPLOYEE_MONEY", "A1").toDouble(), 100);
    addStaff(w.get(), "李师傅", "50", "");
    ASSERT_EQ(w->Query->State(), TDataSetState::dsBrowse) << t.messages.last().toStdString();
    // The commissions add up to 100 + 50 = 150. The travel sum stays 20, as the second employee
    // has none, and the first one's own total is 100 + 20 = 120.
    EXPECT_DOUBLE_EQ(cell("SERVER_EMPLOYEE_MONEY", "A1").toDouble(), 150);
    EXPECT_DOUBLE_EQ(cell("SERVER_EVECTION_MONEY", "A1").toDouble(), 20);
    EXPECT_DOUBLE_EQ(staffCell("EMPLOYEE_TOTAL_MONEY", "A1", "00001").toDouble(), 120);
    EXPECT_EQ(staffCell("STATUS", "A1", "00001").toString(), "未审核");
    EXPECT_EQ(staffCell("CREATE_NAME", "A1", "00002").toString(), "张三");
    // Only the two sums of the order changed: no stamps.
    EXPECT_EQ(orderTextsBesideSums("A1"), before);
    // The caller's order row shows them.
    EXPECT_EQ(orders->FieldByName("SERVER_EMPLOYEE_MONEY")->AsFloat(), 150);
    EXPECT_EQ(orders->FieldByName("SERVER_EVECTION_MONEY")->AsFloat(), 20);
    EXPECT_EQ(orders->State(), TDataSetState::dsBrowse);
}

TEST_F(ServerEmployeeTest, AnEmployeeIsOnAnOrderOnceAndMustBeInTheEmployeeFile) {
    auto w = staffWindow();
    addStaff(w.get(), "王师傅", "10", "");
    addStaff(w.get(), "王师傅", "20", "");
    EXPECT_EQ(t.messages.last(), "已有此员工记录,人员重复");
    EXPECT_EQ(w->Query->State(), TDataSetState::dsInsert);
    EXPECT_EQ(focusIn(w.get()), w->XBDBComboEdit29);
    // Gives up the refused insert before moving on; the order N-1 still sums to 10 below, not 30.
    pressKey(w.get(), Qt::Key_F9);
    // Another order takes him.
    clickButton(w->button1_next);
    EXPECT_EQ(w->Label24->text(), "派工编号:N-2");
    addStaff(w.get(), "王师傅", "20", "");
    EXPECT_EQ(w->Query->State(), TDataSetState::dsBrowse) << t.messages.last().toStdString();
    EXPECT_DOUBLE_EQ(cell("SERVER_EMPLOYEE_MONEY", "A2").toDouble(), 20);
    EXPECT_DOUBLE_EQ(cell("SERVER_EMPLOYEE_MONEY", "A1").toDouble(), 10);
    EXPECT_EQ(orders->FieldByName("SERVER_RECORD_ID")->AsString(), "A2");
    // Renamed in the employee file, his row is refused until he is picked again.
    t.exec("UPDATE XB_EMPLOYEE_TABLE SET EMPLOYEE_NAME = '王大师傅' WHERE EMPLOYEE_ID = '00001'");
    pressKey(w.get(), Qt::Key_F6);
    // The amount is not what gets refused. The save looks for the row's number and name together
    // in the employee file, and 00001 now has another name there.
    typeText(w->XBDBEdit10, "5");
    pressKey(w.get(), Qt::Key_F8);
    EXPECT_EQ(t.messages.last(), "错误的员工编号或员工名称,员工数据库中无此员工记录");
    EXPECT_EQ(w->Query->State(), TDataSetState::dsEdit);
    EXPECT_EQ(focusIn(w.get()), w->XBDBComboEdit29);
    onNextModal<TSelectEmployeeForm>([](TSelectEmployeeForm& p) {
        p.Query_Select->XBQueryClose(); // the picker keeps the list it read
        p.RequeryEmployees();
        ASSERT_TRUE(p.Query_Select->Locate("EMPLOYEE_NAME", QStringLiteral("王大师傅")));
        clickButton(p.Button_OK);
    });
    clickButton(w->XBDBComboEdit29->Button());
    // The refusal left the row in edit mode, so the same edit, now with the new name, is saved by
    // a second F8.
    pressKey(w.get(), Qt::Key_F8);
    EXPECT_EQ(w->Query->State(), TDataSetState::dsBrowse) << t.messages.last().toStdString();
    EXPECT_EQ(staffCell("EMPLOYEE_NAME", "A2", "00001").toString(), "王大师傅");
}

TEST_F(ServerEmployeeTest, WithoutADepartmentTheCompanyIsRecordedAndEmptyMoneyCountsNothing) {
    auto w = staffWindow();
    addStaff(w.get(), "李师傅", "", "", true);
    ASSERT_EQ(w->Query->State(), TDataSetState::dsBrowse) << t.messages.last().toStdString();
    // The employee belongs to 101, but with SelectedCompanyId cleared the row gets G001, the
    // company whose name the fixture put in CompanyName.
    EXPECT_EQ(staffCell("COMPANY_ID", "A1", "00002").toString(), "G001");
    EXPECT_DOUBLE_EQ(staffCell("EMPLOYEE_TOTAL_MONEY", "A1", "00002").toDouble(), 0);
    EXPECT_DOUBLE_EQ(cell("SERVER_EMPLOYEE_MONEY", "A1").toDouble(), 0);
}

TEST_F(ServerEmployeeTest, EnterInTheEmployeeBoxPicksOnlyWhileARowIsEdited) {
    auto w = staffWindow();
    focusTo(w->XBDBComboEdit29);
    pressKey(w.get(), Qt::Key_Return); // no picker is scripted: none may show
    EXPECT_NE(QApplication::focusWidget(), w->XBDBComboEdit29);
    pressKey(w.get(), Qt::Key_F5);
    pickNext("王师傅");
    focusTo(w->XBDBComboEdit29);
    pressKey(w.get(), Qt::Key_Return);
    EXPECT_EQ(w->Query->FieldByName("EMPLOYEE_NAME")->AsString(), "王师傅");
    EXPECT_EQ(focusIn(w.get()), w->XBDBEdit10);
    // A closed picker changes nothing and keeps the focus in the box.
    onNextModal<TSelectEmployeeForm>([](TSelectEmployeeForm& p) { clickButton(p.Button_Cancel); });
    focusTo(w->XBDBComboEdit29);
    pressKey(w.get(), Qt::Key_Return);
    EXPECT_EQ(focusIn(w.get()), w->XBDBComboEdit29);
    EXPECT_EQ(w->Query->FieldByName("EMPLOYEE_NAME")->AsString(), "王师傅");
    pressKey(w.get(), Qt::Key_F9);
}

TEST_F(ServerEmployeeTest, TheAuditSetsTheStatusAndTheUnauditedRowsArePaintedApart) {
    auto w = staffWindow();
    addStaff(w.get(), "王师傅", "10", "");
    // Asks the grid's cell hook for its colour instead of drawing the grid. The brush starts
    // white, so white means the hook gave no colour of its own. Each call reads the query's
    // current row, so it serves before and after the audit.
    const auto background = [&w] {
        // Gives the painter a device to be active on; no pixel is read. Declared first, it
        // outlives the painter, as QPainter needs.
        QImage image(10, 10, QImage::Format_RGB32);
        QPainter canvas(&image);
        canvas.setBrush(Qt::white);
        w->DBGrid->OnApplyCellAttr(w->DBGrid, w->Query->FieldByName("NOTE"), canvas,
                                   TGridDrawState{false, false, 0});
        return canvas.brush().color();
    };
    EXPECT_EQ(background(), QColor(255, 247, 255));
    // Selected, it keeps the selection's ground and takes a light text.
    {
        QImage image(10, 10, QImage::Format_RGB32);
        QPainter canvas(&image);
        canvas.setBrush(Qt::darkBlue);
        w->DBGrid->OnApplyCellAttr(w->DBGrid, w->Query->FieldByName("NOTE"), canvas,
                                   TGridDrawState{true, true, 0});
        EXPECT_EQ(canvas.brush().color(), QColor(Qt::darkBlue));
        EXPECT_EQ(canvas.pen().color(), QColor(255, 210, 255));
    }
    onNextModal<TSetStatusForm>([](TSetStatusForm& s) {
        s.XBComboBox1->setCurrentIndex(s.XBComboBox1->findText("已审核"));
        clickButton(s.Button_ok);
    });
    pressKey(w.get(), Qt::Key_F3);
    EXPECT_EQ(staffCell("STATUS", "A1", "00001").toString(), "已审核");
    EXPECT_EQ(staffCell("VERIFY_NAME", "A1", "00001").toString(), "张三");
    EXPECT_EQ(background(), QColor(Qt::white));
}

TEST_F(ServerEmployeeTest, ADeleteAndClosingLeavesTheOrderWithTheSumsOfItsRemainingStaff) {
    auto w = staffWindow();
    addStaff(w.get(), "王师傅", "100", "20");
    addStaff(w.get(), "李师傅", "50", "5");
    w.reset();
    EXPECT_DOUBLE_EQ(cell("SERVER_EMPLOYEE_MONEY", "A1").toDouble(), 150);
    TSelectEmployeeForm* kept = picker.get();
    onNextModal<TSelectEmployeeEditForm>([this](TSelectEmployeeEditForm& s) {
        ASSERT_TRUE(s.Query->Locate("EMPLOYEE_ID", QStringLiteral("00001")));
        // The answer is laid ready before F7, because the question is asked while the key is still
        // being handled.
        t.messages.answer(ui::MsgResult::Yes);
        pressKey(&s, Qt::Key_F7);
        t.messages.expect({"请确认是否删除 ?"});
        EXPECT_EQ(s.Query->RecordCount(), 1);
        // ShowServerEmployees is still waiting for this window; closing it lets the call return to
        // the checks below.
        clickButton(s.button_close);
    });
    ShowServerEmployees(orders, rights, kept, &caller);
    // Without the deleted 100 and 20, the sums fall from 150 to 50 and from 25 to 5.
    EXPECT_DOUBLE_EQ(cell("SERVER_EMPLOYEE_MONEY", "A1").toDouble(), 50);
    EXPECT_DOUBLE_EQ(cell("SERVER_EVECTION_MONEY", "A1").toDouble(), 5);
    EXPECT_EQ(t.value("SELECT COUNT(*) FROM XB_SERVER_EMPLOYEE_TABLE").toInt(), 1);
    EXPECT_EQ(orders->FieldByName("SERVER_EMPLOYEE_MONEY")->AsFloat(), 50);
}
