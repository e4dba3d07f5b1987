// The client field designer and its slot dialog, driven offscreen: the preview, the refusals in
// their order, what a confirmed slot writes, clearing, and the old row kept when a write fails.
#include "clients/SetClientFieldForm.h"
#include "clients/SelectClientFieldForm.h"
#include "controls/XBComboBox.h"
#include "controls/XBEdit.h"
#include "core/ErrorHandler.h"
#include "platform/db/Query.h"
#include "platform/ui/Guard.h"
#include "tests/support/ScriptTest.h"
#include "tests/support/WidgetEvents.h"

#include <QCheckBox>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

namespace {

// The fixture pairs one query over the field dictionary with one designer window that reads it. A
// test first inserts rows through `t`, then calls open(), and then drives single slots through
// slot(). Results are checked on both sides: the buttons and boxes of the preview, and the stored
// row by way of row().
class DesignerTest : public ClientScriptTest {
protected:
    DesignerTest() { dictionary.SetSQL("SELECT  *  FROM  SYS_CLIENT_FIELD_TABLE ORDER BY FIELD_ORDER"); }
    // The browse window's default rows.
    void defaults() {
        t.exec("INSERT INTO SYS_CLIENT_FIELD_TABLE (FIELD_NAME, FIELD_DISPLAY_NAME, FIELD_TYPE, FIELD_WIDTH, "
               "FIELD_DISPLAY_WIDTH, FIELD_FIND_TYPE, FIELD_ORDER_TYPE, FIELD_ORDER) VALUES "
               "('CLIENT_ID','产品ID','String',20,13,'T','是',1),('SELL_DATE','销售日期','DATE',10,10,'D','"
               "是',2),"
               "('CLIENT_NAME','客户名称','String',50,30,'T','是',3),('CLIENT_PHONE','联系电话','String',60,"
               "20,'T',NULL,5),"
               "('ENDPRODUCT_NAME','产品型号','String',50,10,'DT',NULL,6),('TEXT_FIELD1','保修期限','String',"
               "50,20,'DT','是',8),"
               "('CLIENT_ADD','客户地址','String',120,60,'T','是',21),('TEXT_NOTE','客户备注','String',160,"
               "80,'T',NULL,26)");
    }
    TSetClientFieldForm& open() {
        // Reopening makes the query read again, so rows a test inserted just before open() are in
        // the preview. FieldQuery has to be set before the window is shown.
        dictionary.Close();
        dictionary.Open();
        designer = std::make_unique<TSetClientFieldForm>();
        designer->FieldQuery = &dictionary;
        showActive(designer.get());
        return *designer;
    }
    // Opens slot n's dialog and runs `drive` on it; the dialog must end (OK or close) by itself.
    void slot(int n, const std::function<void(TSelectClientFieldForm&)>& drive) {
        // The script is queued before the click, because the click does not return until the modal
        // dialog has ended. Queued afterwards, it would come too late to drive the dialog.
        onNextModal<TSelectClientFieldForm>(drive);
        clickButton(designer->SpeedButton[n]);
    }
    static void setCaption(TSelectClientFieldForm& d, const QString& text) {
        focusTo(d.CaptionEdit);
        d.CaptionEdit->selectAll();
        // The explicit Delete matters when `text` is empty: typing nothing over a selection would
        // leave the old caption in place.
        QTest::keyClick(d.CaptionEdit, Qt::Key_Delete);
        typeText(d.CaptionEdit, text);
    }
    // Types into the combo's line edit instead of picking an item, so the text may be one that the
    // list does not hold.
    static void typeChoice(TSelectClientFieldForm& d, const QString& text) {
        focusTo(d.FieldChoice);
        d.FieldChoice->lineEdit()->selectAll();
        typeText(d.FieldChoice->lineEdit(), text);
    }
    // Joins the stored values of one column into a single string, so that one comparison covers
    // the whole row. In SQL a NULL operand makes the whole concatenation NULL, so "" comes back
    // for a missing row and also for a row with any NULL in it. CLIENT_PHONE in defaults() has no
    // order type and would read as "", while TEXT_FIELD1 has every value set.
    QString row(const QString& name) {
        return t
            .value("SELECT FIELD_DISPLAY_NAME || '|' || FIELD_TYPE || '|' || FIELD_WIDTH || '|' || "
                   "FIELD_DISPLAY_WIDTH || '|' || FIELD_FIND_TYPE || '|' || FIELD_ORDER_TYPE || '|' || "
                   "FIELD_ORDER "
                   "FROM SYS_CLIENT_FIELD_TABLE WHERE FIELD_NAME = ?",
                   {name})
            .toString();
    }

    // Declared before `designer` and so destroyed after it: the window holds a plain pointer to
    // this query.
    TQuery dictionary;
    std::unique_ptr<TSetClientFieldForm> designer;
};

TEST_F(DesignerTest, ThePreviewShowsTheDictionaryInTheSlotGrid) {
    defaults();
    // Order 12 is the last slot of the third row, while 23 belongs to no slot of the preview.
    t.exec("INSERT INTO SYS_CLIENT_FIELD_TABLE (FIELD_NAME, FIELD_DISPLAY_NAME, FIELD_FIND_TYPE, "
           "FIELD_ORDER) VALUES "
           "('DATE_FIELD3','回访日','D',12),('NUMBER_FIELD1','面积','T',23)");
    open();
    EXPECT_EQ(designer->windowTitle(), "客户资料字段设置窗口");
    // Entry n - 1 belongs to slot n. The orders 4, 7, 9, 10 and 11 are not in the dictionary, so
    // those slots show the undefined text.
    const QStringList captions{"产品ID", "销售日期", "客户名称", "未定义", "联系电话", "产品型号",
                               "未定义", "保修期限", "未定义",   "未定义", "未定义",   "回访日"};
    for (int n = 1; n <= 12; ++n)
        EXPECT_EQ(designer->SpeedButton[n]->text(), captions[n - 1]) << n;
    EXPECT_EQ(designer->SpeedButton[21]->text(), "客户地址");
    // The note is stored with order 26 but has button 22; its order is not its button index.
    EXPECT_EQ(designer->SpeedButton[22]->text(), "客户备注");
    EXPECT_EQ(designer->SpeedButton[7]->geometry(), QRect(398, 30, 70, 20));
    // Slots run four to a row, with boxes 202 apart across and 20 apart down, from (62, 10). Slot
    // 3 is the third of row one: 62 + 2 * 202 = 466, y 10. Slot 8 is the fourth of row two: 62 + 3
    // * 202 = 668, y 30. Slot 12 is right below it at y 50.
    EXPECT_EQ(designer->PreviewBox("CLIENT_NAME", "T")->geometry(), QRect(466, 10, 135, 20));
    EXPECT_EQ(designer->PreviewBox("TEXT_FIELD1", "DT")->geometry(), QRect(668, 30, 135, 20));
    // There is a separate box for each input kind of a column. Only the kind stored in the
    // dictionary, here "DT", is moved into the grid; the other stays parked at y 1000, out of
    // view.
    EXPECT_EQ(designer->PreviewBox("TEXT_FIELD1", "T")->y(), 1000);
    EXPECT_EQ(designer->PreviewBox("DATE_FIELD3", "D")->geometry(), QRect(668, 50, 135, 20));
    // A slot beyond the grid places nothing.
    EXPECT_EQ(designer->PreviewBox("NUMBER_FIELD1", "T")->y(), 1000);
    EXPECT_EQ(designer->NoteBox->geometry(), QRect(63, 130, 738, 20));
    // The address row has its button and no box beside it.
    EXPECT_EQ(designer->PreviewBox("CLIENT_ADD", "T"), nullptr);
    const QRect addressRow(63, 110, 738, 20);
    // Looks at the visible siblings of the note box, so a stray box left on the address row is
    // caught whichever column it belongs to. The row covers y 110 to 129, so the note box at 130
    // just misses it.
    for (QWidget* w : designer->NoteBox->parentWidget()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (w->isVisibleTo(designer.get()) && w != designer->SpeedButton[21])
            EXPECT_FALSE(w->geometry().intersects(addressRow)) << w->objectName().toStdString();
}

TEST_F(DesignerTest, AnEmptyDictionaryShowsPlaceholders) {
    // defaults() is not called, so the query is open but has no rows. Some slots then have a
    // wording of their own, others the undefined text.
    open();
    EXPECT_EQ(designer->SpeedButton[1]->text(), "客户编号");
    EXPECT_EQ(designer->SpeedButton[8]->text(), "邮编");
    EXPECT_EQ(designer->SpeedButton[4]->text(), "未定义");
    EXPECT_EQ(designer->SpeedButton[22]->text(), "备注");
    // The dialog of an undefined slot starts blank and does not take over a placeholder as its
    // caption. With no column chosen yet, nothing fixes the input kind, so that choice stays
    // enabled.
    slot(3, [](TSelectClientFieldForm& d) {
        EXPECT_EQ(d.CaptionEdit->text(), "");
        EXPECT_EQ(d.FieldChoice->currentText(), "");
        EXPECT_TRUE(d.KindChoice->isEnabled());
        clickButton(d.Button_close);
    });
    EXPECT_FALSE(designer->FieldsChanged);
}

TEST_F(DesignerTest, RefusalsComeInTheirOrderAndChangeNothing) {
    defaults();
    open();
    // Runs one refusal: fill the dialog, press OK, expect it to stay open, then close it.
    // Comparing the whole message list with a single entry proves that the first failing check
    // ends the confirmation and that no second message follows.
    const auto refused = [&](int n, const std::function<void(TSelectClientFieldForm&)>& fill,
                             const QString& message) {
        messages().clear();
        slot(n, [&](TSelectClientFieldForm& d) {
            fill(d);
            clickButton(d.Button_ok);
            EXPECT_TRUE(d.isVisible());
            clickButton(d.Button_close);
        });
        EXPECT_EQ(messages().texts(), QStringList{message}) << n;
    };
    // The caption is new, so only the column can be refused. The message names the caption under
    // which the column is already in use, here that of slot 6.
    refused(
        9,
        [](TSelectClientFieldForm& d) {
            setCaption(d, "型号");
            chooseComboItem(d.FieldChoice, "产品名称字段");
        },
        "该字段已被定义为：产品型号\r\n不能重复定义");
    refused(
        9,
        [](TSelectClientFieldForm& d) {
            setCaption(d, "地址二");
            chooseComboItem(d.FieldChoice, "客户地址字段");
        },
        "该字段已被定义为：客户地址\r\n不能重复定义");
    // The defaults already hold the note in its own slot, yet the message is about the last field
    // and not about a double definition, so this rule is checked first.
    refused(
        3, [](TSelectClientFieldForm& d) { chooseComboItem(d.FieldChoice, "备注字段"); },
        "最后一个字段才能是\"备注字段\"");
    // A caption taken by another column wins over a choice that names no column.
    refused(
        9,
        [](TSelectClientFieldForm& d) {
            setCaption(d, "联系电话");
            typeChoice(d, "没有这个");
        },
        "字段名称重复");
    refused(
        9,
        [](TSelectClientFieldForm& d) {
            setCaption(d, "新的");
            typeChoice(d, "没有这个");
        },
        "字段类别错误");
    // An empty choice gets a different message from an unknown one. The caption is filled in here,
    // since an emptied caption means clearing the slot.
    refused(
        9, [](TSelectClientFieldForm& d) { setCaption(d, "新的"); }, "必须选择一个字段");
    // Slot 21, the address, is tied to its column: only the caption can be edited, and it may not
    // be emptied.
    refused(
        21,
        [](TSelectClientFieldForm& d) {
            EXPECT_FALSE(d.FieldChoice->isEnabled());
            EXPECT_FALSE(d.KindChoice->isEnabled());
            setCaption(d, "");
        },
        "该字段是关键字段,必须输入字段名称");
    // Eight rows are what defaults() inserted. The row of slot 3 is compared in full because one
    // of the refused attempts was made on that slot.
    EXPECT_EQ(t.value("SELECT COUNT(*) FROM SYS_CLIENT_FIELD_TABLE").toInt(), 8);
    EXPECT_EQ(row("CLIENT_NAME"), "客户名称|String|50|30|T|是|3");
}

TEST_F(DesignerTest, AConfirmedSlotWritesItsColumnsValues) {
    defaults();
    open();
    // Its own column under a new caption: the row is rewritten with the column's values.
    slot(3, [](TSelectClientFieldForm& d) {
        EXPECT_EQ(d.FieldChoice->currentText(), "客户名称字段");
        EXPECT_FALSE(d.KindChoice->isEnabled());
        EXPECT_TRUE(d.SortKeyBox->isChecked());
        setCaption(d, "用户名称");
        clickButton(d.SortKeyBox);
        clickButton(d.Button_ok);
    });
    // The display width goes from the stored 30 to 50 although nobody edited it, because the
    // widths come from the column and not from the old row. The click on the checked sort box
    // turns 是 into 否.
    EXPECT_EQ(row("CLIENT_NAME"), "用户名称|String|50|50|T|否|3");
    EXPECT_EQ(designer->SpeedButton[3]->text(), "用户名称");
    slot(2, [](TSelectClientFieldForm& d) {
        EXPECT_EQ(d.KindChoice->currentText(), "选择输入");
        QTest::keyClick(d.CaptionEdit, Qt::Key_Escape); // Escape confirms
    });
    // Confirming without an edit still rewrites the row: the type DATE becomes Date and the width
    // 10 becomes 0, while caption and sort flag stay.
    EXPECT_EQ(row("SELL_DATE"), "销售日期|Date|0|10|D|是|2");

    // A text column picked from a list is written "DT", a number column always "T".
    slot(9, [](TSelectClientFieldForm& d) {
        setCaption(d, "面积");
        chooseComboItem(d.FieldChoice, "1数据字段");
        EXPECT_EQ(d.KindChoice->currentText(), "直接输入");
        EXPECT_FALSE(d.KindChoice->isEnabled());
        clickButton(d.Button_ok);
    });
    // The last value is the slot number, which is stored as FIELD_ORDER. The sort box was left
    // alone in this new slot, which gives 否.
    EXPECT_EQ(row("NUMBER_FIELD1"), "面积|Float|0|10|T|否|9");
    slot(10, [](TSelectClientFieldForm& d) {
        setCaption(d, "类别");
        chooseComboItem(d.FieldChoice, "2字符字段");
        EXPECT_TRUE(d.KindChoice->isEnabled());
        chooseComboItem(d.KindChoice, "选择输入");
        clickButton(d.Button_ok);
    });
    EXPECT_EQ(row("TEXT_FIELD2"), "类别|String|50|20|DT|否|10");
    // Slot 10 is the second of row three: 62 + 202 = 264 and 10 + 2 * 20 = 50.
    EXPECT_EQ(designer->PreviewBox("TEXT_FIELD2", "DT")->geometry(), QRect(264, 50, 135, 20));

    // Another column in the same slot takes the caption; the old row goes.
    slot(10, [](TSelectClientFieldForm& d) {
        EXPECT_EQ(d.CaptionEdit->text(), "类别");
        chooseComboItem(d.FieldChoice, "3字符字段");
        clickButton(d.Button_ok);
    });
    EXPECT_EQ(row("TEXT_FIELD2"), "");
    // The input kind was not chosen again in this dialog, so "DT" was carried over from the row
    // that has just been replaced, like the caption.
    EXPECT_EQ(row("TEXT_FIELD3"), "类别|String|50|20|DT|否|10");

    // Clearing a slot deletes its row; its preview box stays where it was.
    slot(8, [](TSelectClientFieldForm& d) {
        setCaption(d, "");
        clickButton(d.Button_ok);
    });
    EXPECT_EQ(row("TEXT_FIELD1"), "");
    EXPECT_EQ(designer->SpeedButton[8]->text(), "未定义");
    EXPECT_EQ(designer->PreviewBox("TEXT_FIELD1", "DT")->y(), 30);
    EXPECT_TRUE(messages().texts().isEmpty()) << messages().texts().join('|').toStdString();
}

// Escape presses OK with its checks: an emptied caption clears a slot, and a fixed slot refuses it.
TEST_F(DesignerTest, EscapePressesOkAlsoWithAnEmptyCaption) {
    defaults();
    open();
    // A caption made only of blanks counts as empty.
    slot(21, [this](TSelectClientFieldForm& d) {
        setCaption(d, "  ");
        QTest::keyClick(d.CaptionEdit, Qt::Key_Escape);
        EXPECT_EQ(messages().texts(), QStringList{"该字段是关键字段,必须输入字段名称"});
        EXPECT_TRUE(d.isVisible());
        // Drops the expected refusal, so that the check at the end of the test sees only what the
        // later dialogs said.
        messages().clear();
        clickButton(d.Button_close);
    });
    EXPECT_EQ(row("CLIENT_ADD"), "客户地址|String|120|60|T|是|21");
    EXPECT_FALSE(designer->FieldsChanged);
    slot(8, [](TSelectClientFieldForm& d) {
        // Emptying the caption on the way to a new one has no effect by itself; only the text
        // present at confirmation counts, so this is a rename and not a clearing.
        setCaption(d, "");
        setCaption(d, "期限");
        QTest::keyClick(d.CaptionEdit, Qt::Key_Escape);
        EXPECT_FALSE(d.isVisible());
    });
    EXPECT_EQ(row("TEXT_FIELD1"), "期限|String|50|20|DT|是|8");
    slot(8, [](TSelectClientFieldForm& d) {
        setCaption(d, "  ");
        QTest::keyClick(d.CaptionEdit, Qt::Key_Escape);
        EXPECT_FALSE(d.isVisible());
    });
    EXPECT_EQ(row("TEXT_FIELD1"), "");
    EXPECT_EQ(designer->SpeedButton[8]->text(), "未定义");
    EXPECT_TRUE(designer->FieldsChanged);
    EXPECT_TRUE(messages().texts().isEmpty()) << messages().texts().join('|').toStdString();
}

TEST_F(DesignerTest, AFailedWriteKeepsTheSlotsOldRow) {
    defaults();
    std::vector<QString> errors;
    // The handler writes into the local `errors`, so it must not stay installed beyond this test.
    ui::setExceptionHandler([&](const std::exception& e) { errors.push_back(QString::fromUtf8(e.what())); });
    t.messages.expectException("full");
    // The trigger goes in after defaults(), whose own inserts it would abort. It stops inserts
    // only: deleting the old row would still succeed, so the test notices if that deletion is not
    // undone when the new row fails.
    t.exec("CREATE TRIGGER NO_NEW_FIELD BEFORE INSERT ON SYS_CLIENT_FIELD_TABLE BEGIN SELECT RAISE(ABORT, "
           "'full'); "
           "END");
    open();
    // Choosing another column under the same caption needs a new row, which brings the trigger
    // into play.
    slot(8, [](TSelectClientFieldForm& d) {
        chooseComboItem(d.FieldChoice, "5字符字段");
        clickButton(d.Button_ok);
        EXPECT_TRUE(d.isVisible());
        clickButton(d.Button_close);
    });
    EXPECT_EQ(errors.size(), 1u);
    EXPECT_EQ(row("TEXT_FIELD1"), "保修期限|String|50|20|DT|是|8");
    EXPECT_EQ(designer->SpeedButton[8]->text(), "保修期限");
    // Puts the application's handler back before `errors` goes out of scope. The checks above are
    // EXPECT and not ASSERT, so a failed one does not skip this line.
    InstallApplicationExceptionHandler();
}

} // namespace
