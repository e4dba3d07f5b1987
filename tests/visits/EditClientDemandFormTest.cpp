// The visit edit window over a visit list's query: adding, the save checks in their order, the
// client, the audit and the status lock, the strip while stepping, the pickers and closing.
#include "visits/EditClientDemandForm.h"
#include "controls/DateForm.h"
#include "controls/EditButton.h"
#include "controls/XB3DLabel.h"
#include "controls/XBComboBox.h"
#include "controls/XBDBComboEdit.h"
#include "controls/XBDBEdit.h"
#include "core/Globals.h"
#include "platform/system/Exceptions.h"
#include "records/SelectEditForm.h"
#include "records/SetStatusForm.h"
#include "tests/support/WidgetEvents.h"
#include "tests/visits/VisitWindowFixture.h"
#include "visits/DemandFieldLayout.h"

#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>

namespace {
// Drives the visit edit window over `visits`, the query that the window and the tests share, so a
// test can read or change the current row behind the window's back. Keys and clicks go to the
// window, `field` reads the row being edited and `cell` reads what reached the table, which tells
// a pending value from a saved one. Steps for a modal chooser are queued before the click or key
// that opens it.
class EditClientDemandFormTest : public VisitWindowTest {
protected:
    EditClientDemandFormTest() { addClient("C1", "1001", "甲公司"); }
    // Insert and edit both count: after a refused save this must still be true, after a good one
    // false.
    bool editing() const { return visits->State() != TDataSetState::dsBrowse; }
};

// Confirms `status` in the status chooser.
void chooseStatusNext(const QString& status) {
    // Only queues the choice. The caller must then click the audit button, which opens the
    // chooser.
    onNextModal<TSetStatusForm>([status](TSetStatusForm& s) {
        chooseComboItem(s.XBComboBox1, status);
        clickButton(s.Button_ok);
    });
}
} // namespace

TEST_F(EditClientDemandFormTest, AddingThenTheSaveChecksInTheirOrder) {
    auto w = editWindow(false);
    // Set before the window is shown, because showing it is what starts the new visit.
    w->AddOnShow = true;
    showActive(w.get());
    TDemandFieldLayout& f = w->Fields();
    ASSERT_EQ(visits->State(), TDataSetState::dsInsert);
    // The key is made when the row is started, not when it is saved: an S and twelve digits.
    EXPECT_TRUE(QRegularExpression("^S\\d{12}$").match(field("DEMAND_RECORD_ID")).hasMatch())
        << field("DEMAND_RECORD_ID").toStdString();
    EXPECT_EQ(field("STATUS"), "未审核");
    EXPECT_EQ(field("DEMAND_DATE"), Today);
    EXPECT_EQ(field("DEMAND_TIME"), NowTime);
    EXPECT_EQ(field("CREATE_NAME"), "张三");
    EXPECT_TRUE(w->Panel3->isVisibleTo(w.get()));
    EXPECT_EQ(w->Panel3->text(), "未审核");
    EXPECT_EQ(w->Panel3->palette().color(QPalette::WindowText), QColor(255, 0, 0));
    EXPECT_EQ(w->Panel3->palette().color(QPalette::Window).rgb(), qRgb(0xFF, 0xF7, 0xFF));
    EXPECT_EQ(focusIn(w.get()), f.NumberEdit());
    // The button reads 客户选择 while a new visit is being added and 客户资料 once it is saved.
    EXPECT_EQ(w->Button_Client->text(), "客户选择");
    EXPECT_EQ(w->windowTitle(), "售后回访资料录入编辑窗口");

    // The number, then the date, then the client; the row stays in edit after each.
    press(w.get(), Qt::Key_F8);
    EXPECT_EQ(t.messages.last(), "必须输入回访编号");
    EXPECT_EQ(focusIn(w.get()), f.NumberEdit());
    typeIn(f.NumberEdit(), "V-1");
    // With the number given, the date is emptied so that the second check is the one to refuse.
    // The client is still missing and must not be mentioned yet.
    typeIn(f.ComboEdit("DEMAND_DATE"), "");
    press(w.get(), Qt::Key_F8);
    EXPECT_EQ(t.messages.last(), "必须输入回访时间");
    EXPECT_EQ(focusIn(w.get()), f.ComboEdit("DEMAND_DATE"));
    typeIn(f.ComboEdit("DEMAND_DATE"), "2025-03-02");
    press(w.get(), Qt::Key_F8);
    EXPECT_EQ(t.messages.last(), "必须选择一个客户");
    EXPECT_TRUE(editing());

    // The choice fills several fields of the row, the region among them, and the label built from
    // the client.
    pickClientNext("1001");
    clickButton(w->Button_Client);
    EXPECT_EQ(field("CLIENT_RECORD_ID"), "C1");
    EXPECT_EQ(field("CLIENT_REGION_NAME"), "北京");
    EXPECT_EQ(w->Label24->Caption(), "产品ID:1001  客户名称:甲公司  产品型号:空调  ");
    EXPECT_EQ(w->Label24->DrawType(), dtLightInsert);
    press(w.get(), Qt::Key_F8);
    ASSERT_FALSE(editing()) << t.messages.last().toStdString();
    // Taken after the save, while the query still stands on the saved row. It is needed to find
    // the row in the table and to compare with the next key.
    const QString id = field("DEMAND_RECORD_ID");
    EXPECT_EQ(cell("DEMAND_ID", id).toString(), "V-1");
    EXPECT_EQ(cell("CLIENT_RECORD_ID", id).toString(), "C1");
    EXPECT_EQ(cell("DEMAND_DATE", id).toString(), "2025-03-02");
    EXPECT_EQ(w->Button_Client->text(), "客户资料");

    // A second visit of the same number is refused by the list's check, the focus back in the
    // number; one of a client that is not there by the client check.
    press(w.get(), Qt::Key_F5);
    const QString second = field("DEMAND_RECORD_ID");
    EXPECT_NE(second, id) << "two visits of one second share no key";
    typeIn(f.NumberEdit(), "V-1");
    // A valid client is picked so that the repeated number is the only thing left to refuse.
    pickClientNext("1001");
    clickButton(w->Button_Client);
    press(w.get(), Qt::Key_F8);
    EXPECT_EQ(t.messages.last(), "客户回访编号重复");
    EXPECT_EQ(focusIn(w.get()), f.NumberEdit());
    typeIn(f.NumberEdit(), "V-2");
    // Written straight into the row, past the picker. Number 1001 belongs to 甲公司, so paired with
    // 乙公司 it matches no client, and V-2 keeps the number check out of the way.
    visits->FieldByName("CLIENT_NAME")->SetAsString("乙公司");
    press(w.get(), Qt::Key_F8);
    EXPECT_EQ(t.messages.last(), "没有该客户编号和客户名称的客户资料,错误的客户编号或客户名称");
    EXPECT_TRUE(editing());
    // Closing is refused while the row is edited.
    w->close();
    EXPECT_EQ(t.messages.last(), "必须先按“保存”或“取消”按钮后才能关闭窗口");
    EXPECT_TRUE(w->isVisible());
    press(w.get(), Qt::Key_F9);
    // The second visit was refused twice and then cancelled, so the first is the only one in the
    // table.
    EXPECT_EQ(t.value("SELECT COUNT(*) FROM XB_CLIENT_DEMAND_TABLE").toInt(), 1);
}

TEST_F(EditClientDemandFormTest, TheNumberCheckNeverFocusesAGoneWindow) {
    {
        // The inner block ends the window's life before the rules are looked at again. The rules
        // outlive it, and a pointer kept in them would dangle.
        auto w = editWindow();
        press(w.get(), Qt::Key_F5);
        // The number check is the first of the rules and borrows the window's number box to put
        // the focus there.
        EXPECT_EQ(rules.Checks.front().FocusControl, w->Fields().NumberEdit());
        press(w.get(), Qt::Key_F9);
    }
    EXPECT_EQ(rules.Checks.front().FocusControl, nullptr);
    // A save refused by the number check after the window went focuses nothing that is gone.
    addVisit("V1", "C1", "N-1");
    openVisits();
    visits->XBQueryAppend();
    visits->FieldByName("DEMAND_ID")->SetAsString("N-1");
    // Number and name are those of a client that exists, so the client check would pass and the
    // refusal can come only from the repeated N-1.
    visits->FieldByName("CLIENT_ID")->SetAsString("1001");
    visits->FieldByName("CLIENT_NAME")->SetAsString("甲公司");
    // The refusal reaches the caller as EAbort after its message was shown. The row is still
    // pending then and has to be cancelled.
    EXPECT_THROW(visits->XBQuerySave(), EAbort);
    EXPECT_EQ(t.messages.last(), "客户回访编号重复");
    visits->XBQueryCancel();
}

TEST_F(EditClientDemandFormTest, TheAuditLocksTheVisitAndTheStripFollowsTheRow) {
    addVisit("V1", "C1", "N-1", "已审核");
    addVisit("V2", "C1", "N-2");
    auto w = editWindow();
    // The strip shows only for a visit that is not audited. The window opens on V1, which is, and
    // the step to V2 brings the strip out.
    EXPECT_FALSE(w->Panel3->isVisibleTo(w.get()));
    press(w.get(), Qt::Key_F6);
    EXPECT_FALSE(editing());
    EXPECT_TRUE(t.messages.last().contains("已审核")) << t.messages.last().toStdString();
    clickButton(w->button1_next);
    EXPECT_TRUE(w->Panel3->isVisibleTo(w.get()));
    EXPECT_EQ(w->Panel3->text(), "未审核");

    // The status it has: nothing written.
    chooseStatusNext("未审核");
    clickButton(w->Button_Check);
    EXPECT_TRUE(cell("VERIFY_NAME", "V2").isNull());
    chooseStatusNext("已审核");
    clickButton(w->Button_Check);
    EXPECT_EQ(cell("STATUS", "V2").toString(), "已审核");
    EXPECT_EQ(cell("VERIFY_NAME", "V2").toString(), "张三");
    EXPECT_EQ(cell("VERIFY_DATE", "V2").toString(), Today);
    // The strip follows the new status at once, without a step to another row.
    EXPECT_FALSE(w->Panel3->isVisibleTo(w.get()));
    press(w.get(), Qt::Key_F7);
    // Deleting is refused as editing was, and both visits are still in the table.
    t.messages.expect({"状态为： “ 已审核 ”   的记录不能删除"});
    EXPECT_EQ(t.value("SELECT COUNT(*) FROM XB_CLIENT_DEMAND_TABLE").toInt(), 2);
    // Set back, it can be edited again.
    chooseStatusNext("未审核");
    clickButton(w->Button_Check);
    press(w.get(), Qt::Key_F6);
    EXPECT_TRUE(editing());
    EXPECT_EQ(field("EDIT_NAME"), "张三");
    press(w.get(), Qt::Key_F9);
}

TEST_F(EditClientDemandFormTest, DatesAndValueListsArePickedWhileEditingOnly) {
    t.exec("INSERT INTO XB_DEMAND_TEXT_FIELD3_TABLE (DEMAND_TEXT_FIELD3) VALUES ('电话'), ('上门')");
    // The dictionary is set before the window is made, since the panel is laid out from it. The DT
    // row gets a box with a value list and the D rows get date boxes.
    setDictionary({{"DEMAND_ID", "T", 1, "回访编号"},
                   {"DEMAND_DATE_TIME", "D", 2, "回访时间"},
                   {"DEMAND_TEXT_FIELD3", "DT", 3, "回访方式"},
                   {"DEMAND_DATE_FIELD2", "D", 5, "下次回访"}});
    addVisit("V1", "C1", "N-1");
    auto w = editWindow(true, false);
    EXPECT_EQ(w->Button_Check->x(), 359);
    TXBDBComboEdit* date = w->Fields().ComboEdit("DEMAND_DATE_FIELD2");
    TXBDBComboEdit* kind = w->Fields().ComboEdit("DEMAND_TEXT_FIELD3");
    // Browsing, the buttons open nothing.
    clickButton(date->Button());
    clickButton(kind->Button());
    // Enter opens nothing either and moves on.
    for (QWidget* box : {static_cast<QWidget*>(date), static_cast<QWidget*>(kind)}) {
        enter(box);
        EXPECT_NE(focusIn(w.get()), box);
    }
    press(w.get(), Qt::Key_F6);

    // Enter on an empty date opens the calendar. Cancelled, it leaves the date empty and keeps the
    // focus in the box.
    onNextModal<TDateForm>([](TDateForm&) {}, ui::mrCancel);
    enter(date);
    EXPECT_EQ(focusIn(w.get()), date);
    onNextModal<TDateForm>([](TDateForm& d) {
        d.SetCalendarDate(QDate(2025, 4, 5));
        clickButton(d.button_ok());
    });
    enter(date);
    EXPECT_EQ(field("DEMAND_DATE_FIELD2"), "2025-04-05");
    EXPECT_NE(focusIn(w.get()), date);
    // The date now has a value, so Enter opens no calendar, none being queued, and just moves on.
    // The value list below behaves differently.
    enter(date);
    EXPECT_NE(focusIn(w.get()), date);

    // The value list opens on every Enter, a value there or not; closed, the focus stays.
    onNextModal<TSelectEditForm>([](TSelectEditForm& list) {
        // Moves to the second of the two values seeded above, so a list that merely returned its
        // first row would fail the check.
        ASSERT_TRUE(list.Query->Locate("DEMAND_TEXT_FIELD3", QStringLiteral("上门")));
        clickButton(list.button_Ok);
    });
    enter(kind);
    EXPECT_EQ(field("DEMAND_TEXT_FIELD3"), "上门");
    EXPECT_NE(focusIn(w.get()), kind);
    onNextModal<TSelectEditForm>([](TSelectEditForm& list) { list.close(); });
    enter(kind);
    // Closed without a choice, the list also leaves the earlier value alone: the save below still
    // writes 上门.
    EXPECT_EQ(focusIn(w.get()), kind);
    press(w.get(), Qt::Key_F8);
    ASSERT_FALSE(editing()) << t.messages.last().toStdString();
    EXPECT_EQ(cell("DEMAND_TEXT_FIELD3", "V1").toString(), "上门");
    EXPECT_EQ(cell("DEMAND_DATE_FIELD2", "V1").toString(), "2025-04-05");
}
