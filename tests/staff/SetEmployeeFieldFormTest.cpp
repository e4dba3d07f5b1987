// The employee field designer, opened from the browse window's "设 置" and driven offscreen: its
// preview of the seeded dictionary, the fixed slots' position checks and captions, what a slot
// writes, the browse window rebuilt afterwards, and a run over an empty dictionary.
#include "staff/SetEmployeeFieldForm.h"
#include "controls/XBComboBox.h"
#include "controls/XBEdit.h"
#include "controls/XBNDBGrid.h"
#include "core/Globals.h"
#include "core/XBQuery.h"
#include "staff/EmployeeForm.h"
#include "staff/SelectEmployeeFieldForm.h"
#include "tests/staff/EmployeeWindowFixture.h"
#include "tests/support/WidgetEvents.h"

#include <QCheckBox>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

namespace {

// The tests work two modal levels deep: the browse window opens the designer, and the designer
// opens one slot window at a time. Each script runs inside the click that opens its window, so
// checks on what was written can follow directly after design() or slot().
class EmployeeDesigner : public EmployeeWindowTest {
protected:
    // Opens the designer from the browse window and runs `drive` on it; it closes afterwards.
    void design(const std::function<void(TSetEmployeeFieldForm&)>& drive) {
        // The script is registered before the click, because the click shows the designer modally
        // and does not return until it has closed. The browse window must already be open, and
        // `drive` must leave the designer open for Button_Close.
        onNextModal<TSetEmployeeFieldForm>([&](TSetEmployeeFieldForm& d) {
            drive(d);
            clickButton(d.Button_Close);
        });
        clickButton(form->Button_Other);
    }
    void slot(TSetEmployeeFieldForm& designer, int n,
              const std::function<void(TSelectEmployeeFieldForm&)>& drive) {
        // Unlike design(), this closes nothing: `drive` has to end the slot window itself, by an
        // accepted Button_ok, by Escape or by Button_close.
        onNextModal<TSelectEmployeeFieldForm>(drive);
        clickButton(designer.SpeedButton[n]);
    }
    // Replaces the whole caption by keystrokes. With an empty text just the deletion remains,
    // which is how the tests ask for a slot to become undefined.
    static void setCaption(TSelectEmployeeFieldForm& d, const QString& text) {
        focusTo(d.CaptionEdit);
        d.CaptionEdit->selectAll();
        QTest::keyClick(d.CaptionEdit, Qt::Key_Delete);
        typeText(d.CaptionEdit, text);
    }
    // Joins seven columns of one dictionary row so that a single comparison covers them. A field
    // name without a row gives an empty string; a NULL in one of the columns would give the same,
    // since || passes NULL on.
    QString row(const QString& name) {
        return t
            .value("SELECT FIELD_DISPLAY_NAME || '|' || FIELD_TYPE || '|' || FIELD_WIDTH || '|' || "
                   "FIELD_DISPLAY_WIDTH || '|' || FIELD_FIND_TYPE || '|' || FIELD_ORDER_TYPE || '|' || "
                   "FIELD_ORDER "
                   "FROM SYS_EMPLOYEE_FIELD_TABLE WHERE FIELD_NAME = ?",
                   {name})
            .toString();
    }
};

TEST_F(EmployeeDesigner, ThePreviewShowsTheSeededDictionary) {
    IsSystemUser = false;
    open();
    EXPECT_FALSE(form->Button_Other->isVisibleTo(form));
    // The handler is called directly because the hidden button cannot be clicked; this shows that
    // the handler checks the right itself and does not rely on the hiding.
    form->Button_OtherClick(form);
    EXPECT_EQ(messages().texts(), QStringList{"只有系统管理员才能设置"});
    close();
    IsSystemUser = true;
    open();
    EXPECT_EQ(form->Button_Other->text(), "设 置");
    design([&](TSetEmployeeFieldForm& d) {
        EXPECT_EQ(d.windowTitle(), "员工资料字段设置窗口");
        EXPECT_EQ(d.size(), QSize(809, 230));
        const QStringList captions{"员工编号", "员工姓名", "性别",     "出生日期", "身份证号",
                                   "文化水平", "技术职称", "工作职务", "任职日期", "联系电话",
                                   "养老保险", "医疗保险", "未定义"};
        // Slots count from 1 and the list from 0, so slot 13 is compared with captions[12], the
        // first undefined one.
        for (int n = 1; n <= 13; ++n)
            EXPECT_EQ(d.SpeedButton[n]->text(), captions[n - 1]) << n;
        EXPECT_EQ(d.SpeedButton[20]->text(), "未定义");
        EXPECT_EQ(d.SpeedButton[21]->text(), "备注");
        EXPECT_EQ(d.SpeedButton[21]->geometry(), QRect(0, 110, 65, 20));
        EXPECT_EQ(d.PreviewBox("EMPLOYEE_TEXT_FIELD1", "DT")->geometry(), QRect(466, 10, 135, 20));
        // A column can have one preview box per input kind. The kind not in use is parked at y
        // 1000, far below the 230-pixel window, while the box in use stands at the slot's place.
        EXPECT_EQ(d.PreviewBox("EMPLOYEE_TEXT_FIELD1", "T")->y(), 1000);
        EXPECT_EQ(d.PreviewBox("EMPLOYEE_DATE_FIELD1", "D")->geometry(), QRect(668, 10, 135, 20));
        EXPECT_EQ(d.PreviewBox("EMPLOYEE_TEXT_FIELD2", "T")->geometry(), QRect(63, 30, 135, 20));
        EXPECT_EQ(d.PreviewBox("EMPLOYEE_NUMBER_FIELD2", "T")->geometry(), QRect(668, 50, 135, 20));
        EXPECT_EQ(d.PreviewBox("EMPLOYEE_ID", "T")->geometry(), QRect(63, 10, 135, 20));
        EXPECT_EQ(d.NoteBox->geometry(), QRect(63, 109, 740, 20));
    });
}

TEST_F(EmployeeDesigner, TheFixedSlotsKeepTheirChoicesAndTakeNewCaptions) {
    open();
    // This layout row of user U9 gives the count after the designer something to lose; without it
    // a zero could simply mean that no layout had been saved.
    t.exec("INSERT INTO SYS_EMPLOYEE_DBGRID_TABLE (USE_ID, FORM_NAME, DBGRID_NAME, FIELD_NAME, FIELD_WIDTH, "
           "FIELD_ORDER) VALUES ('U9','EmployeeForm','DBGrid1','EMPLOYEE_ID',80,0)");
    design([&](TSetEmployeeFieldForm& d) {
        // Asks slot n for a column it may not have and expects exactly one message. Clearing the
        // messages first keeps the cases apart, and leaving through Button_close keeps the new
        // caption from being confirmed.
        const auto refused = [&](int n, const QString& choice, const QString& message) {
            messages().clear();
            slot(d, n, [&](TSelectEmployeeFieldForm& s) {
                setCaption(s, "新的");
                chooseComboItem(s.FieldChoice, choice);
                clickButton(s.Button_ok);
                // A refusal leaves the slot window open, so the script must close it or the click
                // in slot() would not return.
                EXPECT_TRUE(s.isVisible());
                clickButton(s.Button_close);
            });
            EXPECT_EQ(messages().texts(), QStringList{message}) << n;
        };
        refused(3, "编号字段", "第一个字段才能是\"编号字段\"");
        refused(4, "名称字段", "第二个字段才能是\"名称字段\"");
        refused(15, "备注字段", "最后一个字段才能是\"备注字段\"");
        // Slot 5 already holds this column, and the message names the holder by its caption, 身份证号.
        refused(9, "2字符字段", "该字段已被定义为：身份证号\r\n不能重复定义");

        // Slot 1: the number keeps its column and its place, and takes the new caption.
        slot(d, 1, [&](TSelectEmployeeFieldForm& s) {
            EXPECT_EQ(s.SlotOrder, "1");
            EXPECT_EQ(s.FieldChoice->currentText(), "编号字段");
            EXPECT_FALSE(s.FieldChoice->isEnabled());
            EXPECT_FALSE(s.KindChoice->isEnabled());
            EXPECT_TRUE(s.SortKeyBox->isChecked());
            setCaption(s, "工号");
            clickButton(s.Button_ok);
        });
        // The last part is the stored order, which is not always the slot number: slot 1 stores 0
        // and slot 21 stores 22, while slots 5 and 14 store 5 and 14.
        EXPECT_EQ(row("EMPLOYEE_ID"), "工号|String|20|13|T|是|0");
        EXPECT_EQ(d.SpeedButton[1]->text(), "工号");
        slot(d, 21, [&](TSelectEmployeeFieldForm& s) {
            setCaption(s, "说明");
            QTest::keyClick(s.CaptionEdit, Qt::Key_Escape); // Escape confirms
        });
        EXPECT_EQ(row("EMPLOYEE_TEXT_NOTE"), "说明|String|160|80|T|否|22");
        // A fixed slot cannot be undefined.
        messages().clear();
        slot(d, 2, [&](TSelectEmployeeFieldForm& s) {
            setCaption(s, "");
            // The empty caption is refused here and the window stays, hence the second click. Slot
            // 7 below accepts the same input, because its column is not a key one.
            clickButton(s.Button_ok);
            clickButton(s.Button_close);
        });
        EXPECT_EQ(messages().texts(), QStringList{"该字段是关键字段,必须输入字段名称"});

        // "3日期字段" with the sort flag in slot 14; the date's kind is locked to the picker.
        slot(d, 14, [&](TSelectEmployeeFieldForm& s) {
            setCaption(s, "转正日期");
            chooseComboItem(s.FieldChoice, "3日期字段");
            EXPECT_EQ(s.KindChoice->currentText(), "选择输入");
            EXPECT_FALSE(s.KindChoice->isEnabled());
            // One click ticks the box, which the row below shows as 是; slot 5, where the box is
            // left alone, stores 否.
            clickButton(s.SortKeyBox);
            clickButton(s.Button_ok);
        });
        EXPECT_EQ(row("EMPLOYEE_DATE_FIELD3"), "转正日期|Date|0|10|D|是|14");
        // Four boxes stand in a row and the rows are 20 pixels apart. Slot 14 has index 13, so it
        // is in row 13 / 4 = 3 and column 13 % 4 = 1: y is 10 + 3 * 20 = 70, and x is that of the
        // second column, 264.
        EXPECT_EQ(d.PreviewBox("EMPLOYEE_DATE_FIELD3", "D")->geometry(), QRect(264, 70, 135, 20));
        // Slot 5 picked from its value list.
        slot(d, 5, [&](TSelectEmployeeFieldForm& s) {
            EXPECT_EQ(s.KindChoice->currentText(), "直接输入");
            chooseComboItem(s.KindChoice, "选择输入");
            clickButton(s.Button_ok);
        });
        EXPECT_EQ(row("EMPLOYEE_TEXT_FIELD2"), "身份证号|String|50|20|DT|否|5");
        // Changing the kind from T to DT swaps the two boxes: the DT box takes the slot's place
        // and the T box goes out of sight.
        EXPECT_EQ(d.PreviewBox("EMPLOYEE_TEXT_FIELD2", "DT")->geometry(), QRect(63, 30, 135, 20));
        EXPECT_EQ(d.PreviewBox("EMPLOYEE_TEXT_FIELD2", "T")->y(), 1000);
        // Clearing slot 7 deletes its column's row.
        slot(d, 7, [&](TSelectEmployeeFieldForm& s) {
            setCaption(s, "");
            clickButton(s.Button_ok);
        });
        EXPECT_EQ(row("EMPLOYEE_TEXT_FIELD4"), "");
        EXPECT_EQ(d.SpeedButton[7]->text(), "未定义");
    });
    // The browse window follows the dictionary, and every user's saved layout is gone.
    EXPECT_EQ(count("SYS_EMPLOYEE_DBGRID_TABLE", "FORM_NAME = 'EmployeeForm'"), 0);
    EXPECT_EQ(EmployeeFieldCaption.value("EMPLOYEE_ID"), "工号");
    EXPECT_EQ(form->DBGrid1->ColumnByFieldName("EMPLOYEE_ID")->Title(), "工号");
    ASSERT_NE(form->DBGrid1->ColumnByFieldName("EMPLOYEE_DATE_FIELD3"), nullptr);
    // The sort flag ticked for slot 14 makes its caption one of the browse window's sort choices.
    EXPECT_TRUE(form->SortCaptions.contains("转正日期"));
    EXPECT_FALSE(form->PanelShow->isVisible());
}

TEST_F(EmployeeDesigner, ARunOverAnEmptyDictionaryOffersProposalsAndKeepsWhatItWrote) {
    open();
    t.exec("DELETE FROM SYS_EMPLOYEE_FIELD_TABLE");
    // The browse window was opened while the table still had rows, so its query is closed and
    // opened again to read the emptied table before the designer uses it.
    form->QyFieldName->XBQueryClose();
    form->QyFieldName->XBQueryOpen();
    design([&](TSetEmployeeFieldForm& d) {
        // These captions are proposals with no rows behind them, and they differ from the seeded
        // ones from slot 5 on.
        const QStringList captions{"员工编号", "员工姓名", "性别",     "出生日期", "工作职业",
                                   "身份证号", "联系电话", "房产类别", "房型",     "建筑面积",
                                   "套内面积", "入住日期", "未定义"};
        for (int n = 1; n <= 13; ++n)
            EXPECT_EQ(d.SpeedButton[n]->text(), captions[n - 1]) << n;
        EXPECT_EQ(d.SpeedButton[21]->text(), "备注");
        // Slot 3 takes the column that slot 5 proposes.
        slot(d, 3, [&](TSelectEmployeeFieldForm& s) {
            EXPECT_EQ(s.CaptionEdit->text(), "性别");
            EXPECT_EQ(s.FieldChoice->currentText(), "1字符字段");
            setCaption(s, "职业");
            chooseComboItem(s.FieldChoice, "2字符字段");
            clickButton(s.Button_ok);
        });
        // Slot 5 still proposes it (a pick list); its own choice takes nothing from slot 3.
        slot(d, 5, [&](TSelectEmployeeFieldForm& s) {
            // A proposal does not change when another slot takes its column, so slot 5 must choose
            // a different one here before confirming.
            EXPECT_EQ(s.FieldChoice->currentText(), "2字符字段");
            setCaption(s, "房型");
            chooseComboItem(s.FieldChoice, "5字符字段");
            clickButton(s.Button_ok);
        });
        // Slot 3 starts from what it wrote.
        slot(d, 3, [&](TSelectEmployeeFieldForm& s) {
            EXPECT_EQ(s.CaptionEdit->text(), "职业");
            EXPECT_EQ(s.FieldChoice->currentText(), "2字符字段");
            clickButton(s.Button_close);
        });
    });
    // Slot 3 keeps the kind T, while slot 5 gets DT from its proposal although neither script
    // touched the kind.
    EXPECT_EQ(row("EMPLOYEE_TEXT_FIELD2"), "职业|String|50|20|T|否|3");
    EXPECT_EQ(row("EMPLOYEE_TEXT_FIELD5"), "房型|String|50|20|DT|否|5");
    // Two confirmed slots make two rows; showing the other proposals stores nothing.
    EXPECT_EQ(count("SYS_EMPLOYEE_FIELD_TABLE"), 2);
}

} // namespace
