// The employee record window opened from the browse window: automatic numbers and arrangement
// numbers, the checks of a save, the layout of the seeded dictionary and of others, the header
// on navigation, and the date and value-list fields.
#include "staff/EditEmployeeForm.h"
#include "controls/DateForm.h"
#include "controls/EditButton.h"
#include "controls/XB3DLabel.h"
#include "controls/XBDBComboEdit.h"
#include "controls/XBDBEdit.h"
#include "controls/XBNDBGrid.h"
#include "core/Globals.h"
#include "core/Settings.h"
#include "core/XBQuery.h"
#include "records/RecordSlotLayout.h"
#include "records/SelectEditForm.h"
#include "staff/EmployeeFieldLayout.h"
#include "staff/EmployeeForm.h"
#include "tests/staff/EmployeeWindowFixture.h"
#include "tests/support/GridDriving.h"
#include "tests/support/WidgetEvents.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTest>

namespace {

using EditEmployeeForm = EmployeeWindowTest;

// Two employees are added through the window, eight go in by SQL and two more are added through
// the window, so the count crosses ten. That is where comparing the numbers as text would rank "9"
// above "10" and give out 10 a second time.
TEST_F(EditEmployeeForm, NewEmployeesAreNumberedAndTheEleventhIsArrangedEleventh) {
    // addEmployee gets only a name, so with this setting on, the numbers 00001 and 00002 checked
    // below must come from the program.
    WriteSetting("员工编号", "是");
    open();
    select("001");
    addEmployee("甲");
    addEmployee("乙");
    // Both rows are folded into one string as number/order/department/creator, so a wrong value or
    // an extra row fails the same comparison.
    EXPECT_EQ(
        t.value("SELECT GROUP_CONCAT(EMPLOYEE_ID || '/' || EMPLOYEE_ORDER_ID || '/' || COMPANY_ID || '/' || "
                "CREATE_NAME, ' ') FROM XB_EMPLOYEE_TABLE")
            .toString(),
        "00001/1/001/张三 00002/2/001/张三");
    // For i = 3 this writes record 240101000003, number 00003 and order 3; for i = 10 it writes
    // 240101000010, 00010 and 10. Together with 甲 and 乙 the numbers 1 to 10 are then taken without
    // a gap.
    for (int i = 3; i <= 10; ++i)
        t.db().Execute(
            "INSERT INTO XB_EMPLOYEE_TABLE (EMPLOYEE_RECORD_ID, COMPANY_ID, EMPLOYEE_ID, EMPLOYEE_NAME, "
            "EMPLOYEE_ORDER_ID) VALUES (?, '001', ?, '某', ?)",
            {QString("2401010000%1").arg(i, 2, 10, QChar('0')), QString("%1").arg(i, 5, 10, QChar('0')), i});
    addEmployee("丙");
    addEmployee("丁");
    EXPECT_EQ(
        t.value("SELECT EMPLOYEE_ID || '/' || EMPLOYEE_ORDER_ID FROM XB_EMPLOYEE_TABLE WHERE EMPLOYEE_NAME = "
                "'丙'")
            .toString(),
        "00011/11");
    // The second add past ten shows that the order goes on counting and does not stick at 11.
    EXPECT_EQ(t.value("SELECT EMPLOYEE_ORDER_ID FROM XB_EMPLOYEE_TABLE WHERE EMPLOYEE_NAME = '丁'").toInt(),
              12);
    EXPECT_TRUE(messages().texts().isEmpty()) << messages().texts().join('|').toStdString();
}

// The list behind the window shows a new employee under the chosen department's path, and under
// the department's own name once the row is saved.
TEST_F(EditEmployeeForm, ANewRowShowsItsDepartmentsPathInTheListUntilItIsSaved) {
    employee("250101000001", "001001", "E1", "甲");
    open();
    select("001001");
    // The column is found by its title, so its position in the grid does not matter. If the title
    // is missing, indexOf gives -1 and value() returns "?", which fails the comparison instead of
    // reading outside the list.
    const auto deptShown = [this](int row) {
        return rowAsShown(*form->DBGrid1, row).value(titlesAsShown(*form->DBGrid1).indexOf("任职部门"), "?");
    };
    // These steps are only handed over here; they run once the F5 below has opened the record
    // window.
    onRecordWindow([&](TEditEmployeeForm& w) {
        TXBQuery* q = form->Query;
        // The record window works on the browse window's own query, so the insert it has begun is
        // visible here and in the grid behind it.
        ASSERT_EQ(q->State(), TDataSetState::dsInsert);
        // Rows count from 0: E1 is row 0 and the new, unsaved record stands after it.
        EXPECT_EQ(q->CurrentRow(), 1);
        EXPECT_EQ(w.Label24->Caption(), "销售部一组");
        EXPECT_EQ(deptShown(0), "一组");
        EXPECT_EQ(deptShown(1), "销售部一组");
        typeText(w.Fields().NumberEdit(), "E2");
        focusTo(w.Fields().NameEdit());
        typeText(w.Fields().NameEdit(), "乙");
        // With number and name typed the row is still unsaved, so the path must stay; only the
        // save below may change it to the department's own name.
        EXPECT_EQ(deptShown(1), "销售部一组");
        pressKey(&w, Qt::Key_F8);
        EXPECT_FALSE(XBIsEditing(q)) << messages().texts().join('|').toStdString();
        EXPECT_EQ(deptShown(1), "一组");
        // A cancelled add leaves no row with the path behind.
        pressKey(&w, Qt::Key_F5);
        EXPECT_EQ(deptShown(2), "销售部一组");
        pressKey(&w, Qt::Key_F9);
        // F9 takes the third row away again, leaving E1 and the saved E2, whose row must still
        // show the short name.
        EXPECT_EQ(q->RecordCount(), 2);
        EXPECT_EQ(deptShown(1), "一组");
        pressKey(&w, Qt::Key_F12);
    });
    pressKey(form, Qt::Key_F5);
    // The path was for display only: the saved row holds the department code.
    EXPECT_EQ(t.value("SELECT COMPANY_ID FROM XB_EMPLOYEE_TABLE WHERE EMPLOYEE_ID = 'E2'").toString(),
              "001001");
    EXPECT_TRUE(messages().texts().isEmpty()) << messages().texts().join('|').toStdString();
}

// A save checks for a number, then for a name, then for a number already in use. It stops at the
// first failure and puts the focus in the box to correct, so each F8 here gets one step further.
TEST_F(EditEmployeeForm, ASaveNeedsNumberAndNameAndANewNumber) {
    employee("250101000001", "001", "E1", "甲");
    open();
    onRecordWindow([&](TEditEmployeeForm& w) {
        TXBDBEdit* number = w.Fields().NumberEdit();
        EXPECT_EQ(QApplication::focusWidget(), number);
        pressKey(&w, Qt::Key_F8);
        EXPECT_EQ(messages().last(), "必须输入员工编号");
        EXPECT_EQ(QApplication::focusWidget(), number);
        // E1 is already taken, but the name is still empty and is checked first, so the next
        // message is about the name and not the duplicate.
        typeText(number, "E1");
        pressKey(&w, Qt::Key_F8);
        EXPECT_EQ(messages().last(), "必须输入员工姓名");
        EXPECT_EQ(QApplication::focusWidget(), w.Fields().NameEdit());
        typeText(w.Fields().NameEdit(), "乙");
        pressKey(&w, Qt::Key_F8);
        EXPECT_EQ(messages().last(), "员工编号重复");
        EXPECT_EQ(QApplication::focusWidget(), number);
        // A refused save keeps the record in edit, so what was typed can be corrected and saved
        // again.
        EXPECT_TRUE(XBIsEditing(w.EditDataSet));
        // Closing while adding is refused.
        w.close();
        EXPECT_TRUE(w.isVisible());
        EXPECT_EQ(messages().last(), "必须先按“保存”或“取消”按钮后才能关闭窗口");
        // The add has to be cancelled first, because the window refuses to close while it is
        // pending.
        pressKey(&w, Qt::Key_F9);
        pressKey(&w, Qt::Key_F12);
    });
    pressKey(form, Qt::Key_F5);
    // None of the three refused saves may have written a row.
    EXPECT_EQ(count("XB_EMPLOYEE_TABLE"), 1);
}

TEST_F(EditEmployeeForm, TheSeededDictionaryFillsThreeRowsAndThePulledUpNote) {
    employee("250101000001", "001001", "E1", "甲");
    open();
    onRecordWindow([&](TEditEmployeeForm& w) {
        const TEmployeeFieldLayout& f = w.Fields();
        EXPECT_EQ(w.windowTitle(), "员工资料录入编辑窗口");
        EXPECT_EQ(w.y(), 50);
        EXPECT_EQ(w.Label24->Caption(), "销售部一组");
        EXPECT_FALSE(XBIsEditing(w.EditDataSet));
        EXPECT_EQ(f.NumberEdit()->text(), "E1");
        EXPECT_TRUE(f.NumberEdit()->ReadOnly() || !f.NumberEdit()->Binding().Editing());
        // Slots run four to a row, 201 apart from x = 63, with rows 20 apart from y = 10. Slot 1
        // is at (63, 10), slot 2 at (264, 10), slot 5 starts the second row at (63, 30) and slot
        // 12 ends the third at (666, 50).
        EXPECT_EQ(f.NumberEdit()->geometry(), QRect(63, 10, 135, 20));
        EXPECT_EQ(f.NameEdit()->geometry(), QRect(264, 10, 135, 20));
        // The flag tells which of a column's two controls, the combo edit or the plain edit,
        // should hold the slot.
        const struct {
            const char* column;
            bool combo;
            QPoint at;
        } placed[] = {
            {"EMPLOYEE_TEXT_FIELD1", true, {465, 10}},    {"EMPLOYEE_DATE_FIELD1", true, {666, 10}},
            {"EMPLOYEE_TEXT_FIELD2", false, {63, 30}},    {"EMPLOYEE_TEXT_FIELD3", true, {264, 30}},
            {"EMPLOYEE_TEXT_FIELD4", true, {465, 30}},    {"EMPLOYEE_TEXT_FIELD5", true, {666, 30}},
            {"EMPLOYEE_DATE_FIELD2", true, {63, 50}},     {"EMPLOYEE_TEXT_FIELD6", false, {264, 50}},
            {"EMPLOYEE_NUMBER_FIELD1", false, {465, 50}}, {"EMPLOYEE_NUMBER_FIELD2", false, {666, 50}}};
        for (const auto& p : placed) {
            // The two getters return different pointer types, so one arm is cast to QWidget to
            // give the conditional a common type.
            QWidget* c = p.combo ? static_cast<QWidget*>(f.ComboEdit(p.column)) : f.Edit(p.column);
            EXPECT_EQ(c->geometry(), QRect(p.at, QSize(135, 20))) << p.column;
        }
        // The control of the pair that is not used is parked far down at y = 1000: the plain edit
        // for FIELD1, the combo for FIELD2.
        EXPECT_EQ(f.Edit("EMPLOYEE_TEXT_FIELD1")->y(), 1000);
        EXPECT_EQ(f.ComboEdit("EMPLOYEE_TEXT_FIELD2")->y(), 1000);
        EXPECT_EQ(f.Label(3)->text(), "性别");
        EXPECT_EQ(f.Label(12)->text(), "医疗保险");
        for (int slot = 13; slot <= 20; ++slot)
            EXPECT_FALSE(f.Label(slot)->isVisibleTo(&w)) << slot;
        // Slots 1 to 12 fill the rows at y = 10, 30 and 50, so the note moves up to 70. Its width
        // of 738 runs from x = 63 to 801, the right edge of the fourth column (666 + 135).
        EXPECT_EQ(f.NoteEdit()->geometry(), QRect(63, 70, 738, 20));
        EXPECT_EQ(f.Label(21)->y(), 74);
        EXPECT_EQ(f.Label(21)->text(), "备注");
        EXPECT_EQ(w.findChild<QWidget*>("XBDBEdit_COMPANY_DEPT_NAME"), nullptr);
        EXPECT_FALSE(w.Button_Print->isVisibleTo(&w));
        EXPECT_FALSE(w.button_Ok->isVisibleTo(&w));
        EXPECT_EQ(w.button_Ok->text(), "审核[F3]");
        pressKey(&w, Qt::Key_F12);
    });
    // A double click opens the existing record for viewing, unlike F5, which starts an insert.
    form->DBGrid1DblClick();
}

TEST_F(EditEmployeeForm, TextsWidenOverEmptySlotsAndTheNoteComesUpPastThem) {
    // Each call replaces the dictionary, opens the browse window and a new record on it, runs the
    // checks and closes both, so the next call starts from its own rows.
    const auto layout = [&](const QList<std::tuple<QString, QString, int>>& rows,
                            const std::function<void(const TEmployeeFieldLayout&)>& check) {
        t.exec("DELETE FROM SYS_EMPLOYEE_FIELD_TABLE");
        // The caption is the last two characters of the column name, "D1" for
        // EMPLOYEE_TEXT_FIELD1, which keeps every label short.
        for (const auto& [name, kind, order] : rows)
            t.db().Execute(
                "INSERT INTO SYS_EMPLOYEE_FIELD_TABLE (FIELD_NAME, FIELD_DISPLAY_NAME, FIELD_FIND_TYPE, "
                "FIELD_ORDER) VALUES (?, ?, ?, ?)",
                {name, name.right(2), kind, order});
        open(-1, false);
        onRecordWindow([&](TEditEmployeeForm& w) {
            check(w.Fields());
            // F5 left the record in insert, so it must be cancelled before F12 can close the
            // window.
            pressKey(&w, Qt::Key_F9);
            pressKey(&w, Qt::Key_F12);
        });
        pressKey(form, Qt::Key_F5);
        close();
    };
    const auto note = QStringLiteral("EMPLOYEE_TEXT_NOTE");
    // Slot 5 starts the second row and slots 6 to 8 are empty, so the text stretches across the
    // whole row, from 63 to 801.
    layout({{"EMPLOYEE_TEXT_FIELD1", "T", 5}, {note, "T", 22}}, [](const TEmployeeFieldLayout& f) {
        EXPECT_EQ(f.Edit("EMPLOYEE_TEXT_FIELD1")->width(), 738);
        EXPECT_EQ(f.NoteEdit()->y(), 50); // rows 3 to 5 are empty
    });
    layout({{"EMPLOYEE_TEXT_FIELD1", "DT", 5},
            {"EMPLOYEE_DATE_FIELD1", "D", 7},
            {"EMPLOYEE_NUMBER_FIELD2", "T", 10},
            {"EMPLOYEE_NUMBER_FIELD1", "T", 17},
            {"EMPLOYEE_DATE_FIELD2", "D", 19},
            {"EMPLOYEE_DATE_FIELD3", "D", 20},
            {note, "T", 22}},
           [](const TEmployeeFieldLayout& f) {
               // Slot 6 is empty and slot 7 is used, so the text widens by one column only: 135 +
               // 201 = 336.
               EXPECT_EQ(f.ComboEdit("EMPLOYEE_TEXT_FIELD1")->width(), 336);
               // A date keeps its normal width although slot 8 beside it is empty.
               EXPECT_EQ(f.ComboEdit("EMPLOYEE_DATE_FIELD1")->width(), 135);
               // A number does not widen either, although its kind is "T" and slot 18 is empty.
               EXPECT_EQ(f.Edit("EMPLOYEE_NUMBER_FIELD1")->width(), 135);
               // Row 4 is empty under a used row 2 and above a used row 5.
               EXPECT_EQ(f.NoteEdit()->y(), 70);
               // The labels of row 5 end at 60, 462 and 663, those of row 2 at 61 and 463.
               const auto right = [&](int slot) { return f.Label(slot)->geometry().right() + 1; };
               // QRect::right() is the last pixel inside the label, hence the added 1. The boxes
               // start at 63, 465 and 666, so the gap is 2 pixels in row 2 and 3 in row 5.
               EXPECT_EQ(QList<int>({right(5), right(7), right(17), right(19), right(20)}),
                         QList<int>({61, 463, 60, 462, 663}));
               // The note fills the gap in row 4 without pushing row 5 down: its boxes belong at
               // 10 + 4 * 20 = 90, and a label sits 4 lower.
               EXPECT_EQ(f.Label(17)->y(), 94);
           });
    // A column in a slot outside 3 to 20, or with a kind that is not its own, is not placed.
    layout({{"EMPLOYEE_TEXT_FIELD1", "T", 2},
            {"EMPLOYEE_DATE_FIELD1", "T", 3},
            {"EMPLOYEE_TEXT_FIELD2", "dt", 4}},
           [](const TEmployeeFieldLayout& f) {
               // Slot 2 belongs to the name, so this column is not placed and stays at y = 160,
               // unlike the spare control of a placed column, which goes to 1000.
               EXPECT_EQ(f.Edit("EMPLOYEE_TEXT_FIELD1")->y(), 160);
               // It is bound, but out of sight it takes no tab focus.
               EXPECT_EQ(f.Edit("EMPLOYEE_TEXT_FIELD1")->DataField(), "EMPLOYEE_TEXT_FIELD1");
               EXPECT_FALSE(TabStop(f.Edit("EMPLOYEE_TEXT_FIELD1")));
               // Slot 3 is in range, but a date column needs kind "D", so "T" leaves it unplaced
               // and the slot's label hidden.
               EXPECT_EQ(f.ComboEdit("EMPLOYEE_DATE_FIELD1")->y(), 160);
               EXPECT_FALSE(f.Label(3)->isVisible());
               // No row names the number, yet the label reads 员工编号; with an empty dictionary it
               // reads 资料编号, as the next test shows.
               EXPECT_EQ(f.Label(1)->text(), "员工编号");
               // The dictionary has no note row here. The note may be hidden or lie at y = 146 or
               // lower down; only a note showing higher up fails.
               EXPECT_FALSE(f.NoteEdit()->isVisibleTo(f.NoteEdit()->parentWidget()) &&
                            f.NoteEdit()->y() < 146);
               EXPECT_FALSE(f.Label(21)->isVisible());
           });
}

TEST_F(EditEmployeeForm, WithoutDictionaryRowsTheNumberNameAndNoteStandAlone) {
    // The browse window always seeds its dictionary; only a failed seeding leaves it empty.
    TXBQuery employees;
    // The test opens the query and creates the record window itself, so no browse window is there
    // to seed the dictionary.
    employees.SetSQL("SELECT * FROM XB_EMPLOYEE_TABLE");
    employees.XBQueryOpen();
    TEditEmployeeForm w;
    w.EditDataSet = &employees;
    showActive(&w);
    const TEmployeeFieldLayout& f = w.Fields();
    EXPECT_EQ(f.Label(1)->text(), "资料编号");
    EXPECT_EQ(f.Label(2)->text(), "资料名称");
    EXPECT_EQ(f.Label(21)->text(), "备注");
    // Only the number and name row is used, so the note comes straight after it at y = 30.
    EXPECT_EQ(f.NoteEdit()->geometry(), QRect(63, 30, 738, 20));
    for (int slot = 3; slot <= 20; ++slot)
        EXPECT_FALSE(f.Label(slot)->isVisibleTo(&w)) << slot;
    EXPECT_TRUE(TabStop(f.NumberEdit()));
}

TEST_F(EditEmployeeForm, TheHeaderFollowsTheRecordButtons) {
    employee("250101000001", "001", "E1", "甲");
    // An employee without a department between two that have one shows that the header is cleared
    // and does not keep the previous name.
    employee("250101000002", "", "E2", "乙");
    employee("250101000003", "002", "E3", "丙");
    open();
    onRecordWindow([&](TEditEmployeeForm& w) {
        EXPECT_EQ(w.Label24->Caption(), "销售部");
        clickButton(w.button1_next);
        EXPECT_EQ(w.Label24->Caption(), "");
        clickButton(w.button1_last);
        EXPECT_EQ(w.Label24->Caption(), "服务部");
        // This is the last record already, so the button only brings a message.
        clickButton(w.button1_next);
        EXPECT_EQ(messages().last(), "已到最后一个纪录");
        pressKey(&w, Qt::Key_F12);
    });
    form->DBGrid1DblClick();
}

TEST_F(EditEmployeeForm, DatesAndListValuesArePickedWhileEditing) {
    employee("250101000001", "001", "E1", "甲");
    t.exec("UPDATE XB_EMPLOYEE_TABLE SET EMPLOYEE_ORDER_ID = 1");
    t.exec("INSERT INTO XB_EMPLOYEE_TEXT_FIELD1_TABLE (EMPLOYEE_TEXT_FIELD1) VALUES ('男'), ('女')");
    open();
    onRecordWindow([&](TEditEmployeeForm& w) {
        TXBDBComboEdit* birth = w.Fields().ComboEdit("EMPLOYEE_DATE_FIELD1");
        TXBDBComboEdit* sex = w.Fields().ComboEdit("EMPLOYEE_TEXT_FIELD1");
        // The date button is off while the record is only being viewed; F6 below starts the edit.
        EXPECT_FALSE(birth->Button()->isEnabled());
        pressKey(&w, Qt::Key_F6);
        // Enter in the empty date opens the date window; a cancelled window keeps the focus there.
        pushScript([](ui::TForm* f) {
            EXPECT_NE(dynamic_cast<TDateForm*>(f), nullptr);
            return int(ui::mrCancel);
        });
        focusTo(birth);
        QTest::keyClick(birth, Qt::Key_Return);
        // The window comes back to the front as the dialog closes.
        showActive(&w);
        EXPECT_EQ(QApplication::focusWidget(), birth);
        pushScript([](ui::TForm* f) {
            auto* date = dynamic_cast<TDateForm*>(f);
            EXPECT_NE(date, nullptr);
            // EXPECT_NE does not stop the script, so a wrong window is cancelled here before the
            // null pointer can be used.
            if (!date) return int(ui::mrCancel);
            date->SetCalendarDate(QDate(1990, 5, 6));
            clickButton(date->button_ok());
            return -1;
        });
        // The cancelled window left the date empty, so Enter opens it again, this time for the
        // second script.
        QTest::keyClick(birth, Qt::Key_Return);
        showActive(&w);
        EXPECT_EQ(w.EditDataSet->FieldByName("EMPLOYEE_DATE_FIELD1")->AsString(), "1990-05-06");
        EXPECT_NE(QApplication::focusWidget(), birth);
        // A date that is there lets Enter move on without the window.
        focusTo(birth);
        QTest::keyClick(birth, Qt::Key_Return);
        // Slot 5 follows the date's slot 4, so this is the next box in order.
        EXPECT_EQ(QApplication::focusWidget(), w.Fields().Edit("EMPLOYEE_TEXT_FIELD2"));
        // The value list of 性别.
        pushScript([](ui::TForm* f) {
            auto* list = dynamic_cast<TSelectEditForm*>(f);
            EXPECT_NE(list, nullptr);
            if (!list) return int(ui::mrCancel);
            EXPECT_EQ(list->windowTitle(), "性别数据选择编辑窗口");
            // The OK button takes the list's current row, so the query is moved to 女 first.
            list->Query->Locate("EMPLOYEE_TEXT_FIELD1", "女");
            clickButton(list->button_Ok);
            return -1;
        });
        clickButton(sex->Button());
        EXPECT_EQ(w.EditDataSet->FieldByName("EMPLOYEE_TEXT_FIELD1")->AsString(), "女");
        // Enter in a filled value-list field still offers the list; cancelled, the focus stays.
        pushScript([](ui::TForm* f) {
            EXPECT_NE(dynamic_cast<TSelectEditForm*>(f), nullptr);
            return int(ui::mrCancel);
        });
        focusTo(sex);
        QTest::keyClick(sex, Qt::Key_Return);
        showActive(&w);
        EXPECT_EQ(QApplication::focusWidget(), sex);
        EXPECT_EQ(w.EditDataSet->FieldByName("EMPLOYEE_TEXT_FIELD1")->AsString(), "女");
        pressKey(&w, Qt::Key_F8);
        EXPECT_FALSE(XBIsEditing(w.EditDataSet)) << messages().texts().join('|').toStdString();
        pressKey(&w, Qt::Key_F12);
    });
    form->DBGrid1DblClick();
    // One string checks the picked date, the picked value and the name of the user who edited the
    // row, read from the table after the window has closed.
    EXPECT_EQ(
        employeeValue("EMPLOYEE_DATE_FIELD1 || EMPLOYEE_TEXT_FIELD1 || EDIT_NAME", "250101000001").toString(),
        "1990-05-06女张三");
}

} // namespace
