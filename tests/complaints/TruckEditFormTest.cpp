// The complaint edit window: its layout from the complaint dictionary, the save checks, the header
// line and badge, the audit, the date and value-list boxes and the client button.
#include "clients/SelectClientForm.h"
#include "clients/ShowClientForm.h"
#include "complaints/EditClientTruckForm.h"
#include "complaints/TruckFieldLayout.h"
#include "controls/DateForm.h"
#include "controls/XB3DLabel.h"
#include "controls/XBComboBox.h"
#include "controls/XBDBComboEdit.h"
#include "controls/XBDBEdit.h"
#include "controls/XBNDBGrid.h"
#include "core/Globals.h"
#include "records/SelectEditForm.h"
#include "records/SetStatusForm.h"
#include "tests/complaints/TruckWindowFixture.h"
#include "tests/support/GridDriving.h"
#include "tests/support/WidgetEvents.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTest>

namespace {

// Activates the window first only when it has lost that state, for instance after a modal dialog,
// so that the key works on the window's own focus. An active window is left alone and keeps its
// focused box.
void press(QWidget* window, int key) {
    if (!window->isActiveWindow()) showActive(window);
    pressKey(window, key);
}

// Sends Return to the box itself instead of the window. Focus is moved only when it is elsewhere,
// so a second call in a row does not make the box gain focus again.
void enter(QWidget* box) {
    if (!box->window()->isActiveWindow()) showActive(box->window());
    if (QApplication::focusWidget() != box) focusTo(box);
    QTest::keyClick(box, Qt::Key_Return);
}

// QApplication::focusWidget knows only the active window, so after a dialog the window has to be
// activated before its focus can be read.
QWidget* focusIn(QWidget* window) {
    if (!window->isActiveWindow()) showActive(window);
    return QApplication::focusWidget();
}

// The height is set to 0 so that a comparison covers left, top and width alone. Expected
// rectangles must therefore have height 0 too.
QRect geometryOf(const QWidget* w) {
    return QRect(w->x(), w->y(), w->width(), 0);
}

// The next find dialog is answered with "all data".
void allClientsNext() {
    // Takes the form by its base class and finds the button by name, so the find dialog's own type
    // is not needed here.
    pushScript([](ui::TForm* f) {
        clickNamed(f, "AllDataButton");
        return -1;
    });
}

// Builds the edit window anew for the dictionary a test sets and then looks at its fields through
// TTruckFieldLayout. The client added in the constructor is the one the tests' complaints belong
// to.
class TruckEditFormTest : public TruckWindowTest {
protected:
    TruckEditFormTest() { addClient("C1", "1001", "甲公司"); }
    // Puts the number in slot 1 and the date and time in slot 2 before the given rows, then
    // replaces the window. The returned reference belongs to that window, so a later call leaves
    // it dangling.
    TTruckFieldLayout& layout(const QList<TruckRow>& rows) {
        setDictionary(
            QList<TruckRow>{{"TRUCK_ID", "T", 1, "投诉编号"}, {"TRUCK_DATE_TIME", "D", 2, "投诉时间"}} +
            rows);
        window = editWindow();
        return window->Fields();
    }
    std::unique_ptr<TEditClientTruckForm> window;
};

// Text boxes widen over the empty slots to their right, up to the next used slot or the right edge
// at 801; dates and numbers keep 135. Slot 5 alone in its row gets 63 + 738 = 801. With slot 7
// used it stops at the end of slot 6: 264 + 135 = 399, so it is 336 wide.
TEST_F(TruckEditFormTest, RowsArePlacedWidenedAndTheNoteRowPulledUp) {
    struct Case {
        QList<TruckRow> rows;
        QString column;
        // Chooses between the two boxes of a column: the combo for dates and value lists, the
        // plain edit otherwise.
        bool combo;
        QRect at; // left, top, width
        // Expected top of the note box, or -1 when the case has no note row and the check is
        // skipped.
        int noteTop;
    };
    const QList<Case> cases{
        {{{"TRUCK_TEXT_FIELD1", "DT", 3, "原因"}, {"TRUCK_TEXT_NOTE", "T", 21, "备注"}},
         "TRUCK_TEXT_FIELD1",
         true,
         {465, 10, 336, 0},
         30},
        {{{"TRUCK_TEXT_FIELD2", "T", 5, "结果"}, {"TRUCK_TEXT_NOTE", "T", 21, "备注"}},
         "TRUCK_TEXT_FIELD2",
         false,
         {63, 30, 738, 0},
         50},
        {{{"TRUCK_TEXT_FIELD2", "T", 5, "结果"}, {"TRUCK_DATE_FIELD1", "D", 7, "日期"}},
         "TRUCK_TEXT_FIELD2",
         false,
         {63, 30, 336, 0},
         -1},
        {{{"TRUCK_DATE_FIELD1", "D", 5, "日期"}}, "TRUCK_DATE_FIELD1", true, {63, 30, 135, 0}, -1},
        {{{"TRUCK_NUMBER_FIELD1", "T", 9, "金额"}}, "TRUCK_NUMBER_FIELD1", false, {63, 50, 135, 0}, -1},
        // Rows 2 to 4 empty and row 5 used: the note row still goes up to row 2.
        {{{"TRUCK_TEXT_FIELD3", "T", 17, "甲"}, {"TRUCK_TEXT_NOTE", "T", 21, "备注"}},
         "TRUCK_TEXT_FIELD3",
         false,
         {63, 90, 738, 0},
         30},
        {{{"TRUCK_TEXT_FIELD3", "T", 13, "甲"}, {"TRUCK_TEXT_NOTE", "T", 21, "备注"}},
         "TRUCK_TEXT_FIELD3",
         false,
         {63, 70, 738, 0},
         90},
    };
    for (const Case& c : cases) {
        TTruckFieldLayout& f = layout(c.rows);
        // The cast gives both branches of the conditional one type, since the two getters return
        // different classes.
        QWidget* w = c.combo ? static_cast<QWidget*>(f.ComboEdit(c.column)) : f.Edit(c.column);
        EXPECT_EQ(geometryOf(w), c.at) << c.column.toStdString();
        if (c.noteTop >= 0) {
            EXPECT_EQ(f.Edit("TRUCK_TEXT_NOTE")->y(), c.noteTop) << c.column.toStdString();
            // A label sits 4 below the top of its box, so it has to move up together with the
            // note.
            EXPECT_EQ(f.Label(21)->y(), c.noteTop + 4);
        }
    }
    // The first case's details: captions, the parked twin, hidden empty labels.
    TTruckFieldLayout& f = layout(cases[0].rows);
    EXPECT_EQ(f.Label(1)->text(), "投诉编号");
    EXPECT_EQ(f.Label(2)->text(), "投诉时间");
    EXPECT_EQ(f.Label(3)->text(), "原因");
    // The reason is a DT row and uses the combo, so the plain edit of the same column waits at
    // 1000.
    EXPECT_EQ(f.Edit("TRUCK_TEXT_FIELD1")->y(), 1000);
    for (int n = 4; n <= 20; ++n)
        EXPECT_FALSE(f.Label(n)->isVisibleTo(window.get())) << n;
    EXPECT_EQ(f.SlotControls(3), f.ComboEdit("TRUCK_TEXT_FIELD1"));
}

TEST_F(TruckEditFormTest, TheFinishTimeFollowsItsDateAndUnknownRowsPlaceNothing) {
    // One good row and three that must not be placed: a text column with the date kind, a kind
    // with a leading blank, and an order of 0, which is no slot.
    TTruckFieldLayout& f = layout({{"FINISH_DATE_TIME", "D", 6, "完成时间"},
                                   {"TRUCK_TEXT_FIELD3", "D", 7, "错"},
                                   {"TRUCK_TEXT_FIELD4", " DT", 8, "错"},
                                   {"TRUCK_TEXT_FIELD5", "T", 0, "零"}});
    // The pair shares one slot of 135: the date takes 96 from 264, and the time follows at 264 +
    // 96 = 360 with the other 39.
    EXPECT_EQ(geometryOf(f.ComboEdit("FINISH_DATE")), QRect(264, 30, 96, 0));
    EXPECT_EQ(geometryOf(f.Edit("FINISH_TIME")), QRect(360, 30, 39, 0));
    EXPECT_EQ(f.Label(6)->text(), "完成时间");
    // 7 and 8 are the slots of the rejected rows. 9 had no row at all and serves as the
    // comparison.
    for (int n : {7, 8, 9})
        EXPECT_EQ(f.Label(n)->text(), "未定义") << n;
    // An order naming no slot binds the edit but leaves it waiting below the panel.
    EXPECT_EQ(f.Edit("TRUCK_TEXT_FIELD5")->DataField(), "TRUCK_TEXT_FIELD5");
    EXPECT_GE(f.Edit("TRUCK_TEXT_FIELD5")->y(), 236);

    // An empty dictionary: only the number and the date and time, under the design captions.
    setDictionary({});
    // This destroys the window behind f, so the fields are fetched again under another name.
    window = editWindow();
    TTruckFieldLayout& empty = window->Fields();
    EXPECT_EQ(empty.Label(1)->text(), "档案编号");
    EXPECT_EQ(empty.Label(2)->text(), "档案名称");
    for (int n = 3; n <= 21; ++n)
        EXPECT_FALSE(empty.Label(n)->isVisibleTo(window.get())) << n;
    EXPECT_EQ(empty.ComboEdit("TRUCK_DATE")->DataField(), "TRUCK_DATE");
    EXPECT_GE(empty.Edit("TRUCK_TEXT_NOTE")->y(), 236);
}

// From the number, focused by the add, Tab runs through the slots in their order (the finish time
// after its date), then the note and the buttons; a field waiting out of sight is passed over.
TEST_F(TruckEditFormTest, TabRunsThroughTheSlotsInTheirOrder) {
    // The rows are listed out of slot order, so the expected sequence can come only from the slot
    // numbers and not from the order of the dictionary.
    layout({{"TRUCK_TEXT_FIELD1", "DT", 7, "原因"},
            {"FINISH_DATE_TIME", "D", 6, "完成时间"},
            {"TRUCK_NUMBER_FIELD1", "T", 3, "金额"},
            {"TRUCK_TEXT_FIELD2", "T", 0, "零"},
            {"TRUCK_TEXT_NOTE", "T", 21, "备注"}});
    press(window.get(), Qt::Key_F5);
    QStringList order{QApplication::focusWidget()->objectName()};
    // Nine Tabs after the starting box give the ten names below. TRUCK_TEXT_FIELD2 has order 0 and
    // must not be among them.
    for (int i = 0; i < 9; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        order << QApplication::focusWidget()->objectName();
    }
    EXPECT_EQ(order, QStringList({"XBDBEdit41", "XBDBComboEdit_TRUCK_DATE", "XBDBEdit_TRUCK_TIME",
                                  "XBDBEdit_TRUCK_NUMBER_FIELD1", "XBDBComboEdit_FINISH_DATE",
                                  "XBDBEdit_FINISH_TIME", "XBDBComboEdit_TRUCK_TEXT_FIELD1",
                                  "XBDBEdit_TRUCK_TEXT_NOTE", "button_save", "button_cancel"}));
    // Cancels the insert begun by F5, since the window refuses to close while a record is being
    // added.
    press(window.get(), Qt::Key_F9);
}

TEST_F(TruckEditFormTest, SavingNeedsTheNumberTheDateAndAClientPickedWithThePicker) {
    setDefaultDictionary();
    // Created without being shown, because AddOnShow must be set before the window appears to
    // start the insert.
    auto w = editWindow(false);
    w->AddOnShow = true;
    showActive(w.get());
    TTruckFieldLayout& f = w->Fields();
    ASSERT_EQ(complaints->State(), TDataSetState::dsInsert);
    EXPECT_EQ(QApplication::focusWidget(), f.NumberEdit());
    EXPECT_EQ(w->Button_Client->text(), "客户选择");
    EXPECT_EQ(w->Label24->Caption(), "客户编号:  客户名称:  ");
    EXPECT_EQ(f.ComboEdit("TRUCK_DATE")->text(), Today);

    // The checks run in the order number, date, client, and the first that fails gives its
    // message. For the number and the date it also takes the focus to the box, so the test fills
    // them one at a time.
    press(w.get(), Qt::Key_F8);
    EXPECT_EQ(messages().last(), "必须输入投诉编号");
    EXPECT_EQ(QApplication::focusWidget(), f.NumberEdit());
    typeText(f.NumberEdit(), "T-1");
    focusTo(f.ComboEdit("TRUCK_DATE"));
    f.ComboEdit("TRUCK_DATE")->selectAll();
    QTest::keyClick(f.ComboEdit("TRUCK_DATE"), Qt::Key_Backspace);
    press(w.get(), Qt::Key_F8);
    EXPECT_EQ(messages().last(), "必须输入投诉时间");
    EXPECT_EQ(QApplication::focusWidget(), f.ComboEdit("TRUCK_DATE"));
    typeText(f.ComboEdit("TRUCK_DATE"), "2025-03-02");
    press(w.get(), Qt::Key_F8);
    EXPECT_EQ(messages().last(), "必须选择一个客户");

    // The picker's client, its second row clicked, reaches the header before the save; the picker
    // first asks its find.
    addClient("C2", "1002", "乙公司");
    // Scripts are used up in the order they are queued: the find dialog comes first and the picker
    // after it.
    allClientsNext();
    onNextModal<TSelectClientForm>([](TSelectClientForm& p) {
        // Rows count from 0, so this is the client just added, not the one from the constructor.
        clickRow(*p.DBGrid, 1);
        clickButton(p.button_Ok);
    });
    clickButton(w->Button_Client);
    // (The picker read the client dictionary's captions.)
    EXPECT_EQ(w->Label24->Caption(), "产品ID:1002  客户名称:乙公司  产品型号:空调  ");
    // The region reaches the complaint as soon as the client is picked, before the save.
    EXPECT_EQ(field("CLIENT_REGION_NAME"), "北京");
    press(w.get(), Qt::Key_F8);
    // A failed save would make the checks below meaningless, so the test stops here and prints the
    // last message as the likely reason.
    ASSERT_EQ(complaints->State(), TDataSetState::dsBrowse) << messages().last().toStdString();
    const QString id = field("TRUCK_RECORD_ID");
    EXPECT_EQ(cell("CLIENT_RECORD_ID", id).toString(), "C2");
    EXPECT_EQ(cell("TRUCK_DATE", id).toString(), "2025-03-02");
    // The same button picks a client while a record is being added and shows the client once it is
    // stored.
    EXPECT_EQ(w->Button_Client->text(), "客户资料");

    // A second complaint with the same number: refused, the caret back in the number.
    press(w.get(), Qt::Key_F5);
    typeText(f.NumberEdit(), "T-1");
    allClientsNext();
    onNextModal<TSelectClientForm>([](TSelectClientForm& p) { clickButton(p.button_Ok); });
    clickButton(w->Button_Client);
    // Focus is moved off the number first, so that finding it there afterwards proves the refusal
    // put it back.
    focusTo(f.ComboEdit("TRUCK_DATE"));
    press(w.get(), Qt::Key_F8);
    EXPECT_EQ(messages().last(), "客户投诉编号重复");
    EXPECT_EQ(focusIn(w.get()), f.NumberEdit());
    EXPECT_EQ(complaints->State(), TDataSetState::dsInsert);
    // Closing is refused too while the insert is open, and the record stays in editing until F9.
    w->close();
    EXPECT_EQ(messages().last(), "必须先按“保存”或“取消”按钮后才能关闭窗口");
    press(w.get(), Qt::Key_F9);

    // Browsing, the client button shows the row's client.
    onNextModal<TShowClientForm>([](TShowClientForm& shown) {
        EXPECT_EQ(shown.QyMaster->FieldByName("CLIENT_ID")->AsString(), "1002");
    });
    clickButton(w->Button_Client);
}

// The ten record buttons stand side by side from left 24 and all lie within the window, the
// close button whole.
TEST_F(TruckEditFormTest, TheRecordButtonsLieWithinTheWindow) {
    setDefaultDictionary();
    auto w = editWindow();
    QStringList cut;
    // The search also finds nested and hidden buttons, so the hidden ones are skipped.
    for (QPushButton* b : w->findChildren<QPushButton*>()) {
        if (!b->isVisibleTo(w.get())) continue;
        // A button's position is relative to its parent, so it is mapped to the window before it
        // is compared with the window's rectangle.
        const QRect r(b->mapTo(w.get(), QPoint(0, 0)), b->size());
        if (!w->rect().contains(r)) cut << b->text();
        // The caption must fit with 4 pixels to spare. A button that fails both checks is listed
        // twice.
        if (b->fontMetrics().horizontalAdvance(b->text()) > b->width() - 4) cut << b->text();
    }
    EXPECT_EQ(cut, QStringList{});
    // Ten buttons of 76 from left 24 put the last one at 24 + 9 * 76 = 708, ending at 784.
    EXPECT_EQ(w->button_close->geometry(), QRect(708, 35, 76, 27));
    EXPECT_EQ(w->button_close->text(), "关闭[F12]");
}

TEST_F(TruckEditFormTest, TheBadgeShowsUnauditedRowsAndTheAuditWritesOnlyAnotherStatus) {
    setDefaultDictionary();
    // The window opens on the audited complaint, so the badge starts hidden and appears after one
    // step to the next.
    addComplaint("S250301000001", "C1", "T-1", "已审核");
    addComplaint("S250301000002", "C1", "T-2", "未审核");
    openComplaints();
    auto w = editWindow();
    EXPECT_FALSE(w->Panel3->isVisibleTo(w.get()));
    clickButton(w->button1_next);
    EXPECT_TRUE(w->Panel3->isVisibleTo(w.get()));
    EXPECT_EQ(w->Panel3->text(), "未审核");
    EXPECT_EQ(w->Panel3->palette().color(QPalette::Window).rgb(), qRgb(0xFF, 0xF7, 0xFF));
    EXPECT_EQ(w->Panel3->palette().color(QPalette::WindowText), QColor(255, 0, 0));

    // The chooser offers the other status; confirming the same one writes nothing.
    onNextModal<TSetStatusForm>([](TSetStatusForm& s) {
        EXPECT_EQ(s.XBComboBox1->currentText(), "已审核");
        // The chooser starts on the opposite of the row's status, so the script has to go back to
        // the current one to test a confirmation without a change.
        s.XBComboBox1->setCurrentIndex(s.XBComboBox1->findText("未审核"));
        clickButton(s.Button_ok);
    });
    clickButton(w->Button_Check);
    // A null auditor shows that nothing was written, which the status alone could not tell, as it
    // would be the same either way.
    EXPECT_EQ(cell("VERIFY_NAME", "S250301000002"), QVariant());
    onNextModal<TSetStatusForm>([](TSetStatusForm& s) { clickButton(s.Button_ok); });
    clickButton(w->Button_Check);
    EXPECT_EQ(cell("STATUS", "S250301000002").toString(), "已审核");
    EXPECT_EQ(cell("VERIFY_NAME", "S250301000002").toString(), "张三");
    EXPECT_FALSE(w->Panel3->isVisibleTo(w.get()));

    // Without the verify right the audit button stays disabled.
    w.reset();
    rights.VerifyRight = false;
    auto v = editWindow();
    EXPECT_FALSE(v->Button_Check->isEnabled());
}

TEST_F(TruckEditFormTest, EnterInAnEmptyDateBoxOrAnyValueListBoxOpensItsPicker) {
    // The values are inserted out of order on purpose: the list shows 漏水 second although it is
    // inserted third. That is its place by pinyin (bu, lou, zao); by character code it would be
    // last.
    t.exec(
        "INSERT INTO XB_TRUCK_TEXT_FIELD1_TABLE (TRUCK_TEXT_FIELD1) VALUES ('噪音大'), ('不制冷'), ('漏水')");
    setDictionary({{"TRUCK_ID", "T", 1, "投诉编号"},
                   {"TRUCK_DATE_TIME", "D", 2, "投诉时间"},
                   {"TRUCK_TEXT_FIELD1", "DT", 3, "原因"},
                   {"TRUCK_DATE_FIELD2", "D", 5, "回访日期"}});
    addComplaint("S250301000001", "C1", "T-1");
    openComplaints();
    auto w = editWindow();
    TTruckFieldLayout& f = w->Fields();
    // The row is put into editing first, so that a picked value can be written to it.
    press(w.get(), Qt::Key_F6);
    TXBDBComboEdit* date = f.ComboEdit("TRUCK_DATE_FIELD2");
    // An empty script ended by mrCancel dismisses the calendar. The box must stay empty and keep
    // the focus, so the next Enter opens the calendar again.
    onNextModal<TDateForm>([](TDateForm&) {}, ui::mrCancel);
    enter(date);
    EXPECT_EQ(focusIn(w.get()), date);
    onNextModal<TDateForm>([](TDateForm& d) {
        d.SetCalendarDate(QDate(2025, 4, 5));
        clickButton(d.button_ok());
    });
    enter(date);
    EXPECT_EQ(field("TRUCK_DATE_FIELD2"), "2025-04-05");
    // The date is filled now, so Enter moves on to another box. No calendar is scripted for it.
    enter(date);
    EXPECT_NE(focusIn(w.get()), date);

    TXBDBComboEdit* reason = f.ComboEdit("TRUCK_TEXT_FIELD1");
    EXPECT_EQ(reason->text(), "噪音大");
    // The list in its order; the second row clicked.
    onNextModal<TSelectEditForm>([](TSelectEditForm& list) {
        EXPECT_EQ(rowAsShown(*list.DBGrid, 1).value(0), "漏水");
        clickRow(*list.DBGrid, 1);
        clickButton(list.button_Ok);
    });
    // Unlike the date box, this one opens its list although it already holds a value.
    enter(reason);
    // Closing the list without a choice keeps the value picked before, as the stored row shows at
    // the end.
    onNextModal<TSelectEditForm>([](TSelectEditForm& list) { list.close(); });
    enter(reason);
    EXPECT_EQ(focusIn(w.get()), reason);
    press(w.get(), Qt::Key_F8);
    ASSERT_EQ(complaints->State(), TDataSetState::dsBrowse) << messages().last().toStdString();
    EXPECT_EQ(cell("TRUCK_TEXT_FIELD1", "S250301000001").toString(), "漏水");
    EXPECT_EQ(cell("TRUCK_DATE_FIELD2", "S250301000001").toString(), "2025-04-05");
}

} // namespace
