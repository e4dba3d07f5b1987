// The complaint field designer: its rows of its own (the number never placed in the preview, the
// proposals with and without rows, the slot's row found by its column and its slot).
#include "complaints/ComplaintFieldDictionary.h"
#include "complaints/SelectClientTruckFieldForm.h"
#include "complaints/SetClientTruckFieldForm.h"
#include "controls/XBComboBox.h"
#include "controls/XBEdit.h"
#include "core/Globals.h"
#include "platform/db/Query.h"
#include "tests/support/FieldDesignerDriver.h"
#include "tests/support/TestDatabase.h"
#include "tests/support/WidgetEvents.h"
#include "tests/support/WindowScripts.h"

#include <QMap>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {

// Drives the field designer and its slot dialog over a dictionary table that the tests fill with
// plain SQL or the seeding function. A test writes rows, opens the designer through w so that they
// are taken in, then reads captions, box positions or the table itself. Rows inserted behind an
// open designer need another w.open() to count. t is declared before w, so the database exists
// when the driver is built and outlives it at teardown.
class TruckDesignerTest : public ::testing::Test {
protected:
    // TruckTitle is a global that outlives the fixture, so a title set by one test would reach the
    // next one. The destructor runs even when an ASSERT leaves the test body early.
    ~TruckDesignerTest() override { TruckTitle.clear(); }
    // values is a ready list of SQL tuples in the order column, caption, find type, slot. It is
    // spliced in as it stands, so a quote inside a caption would have to be doubled.
    void rows(const QString& values) {
        t.exec("INSERT INTO SYS_CLIENT_TRUCK_FIELD_TABLE (FIELD_NAME, FIELD_DISPLAY_NAME, FIELD_FIND_TYPE, "
               "FIELD_ORDER) VALUES " +
               values);
    }
    // Gives "column@slot" pairs parted by blanks. The query names no order, and the expectations
    // list the columns by name. With no rows GROUP_CONCAT yields NULL, which toString turns into
    // an empty string.
    QString names() {
        return t
            .value("SELECT GROUP_CONCAT(FIELD_NAME || '@' || FIELD_ORDER, ' ') FROM "
                   "SYS_CLIENT_TRUCK_FIELD_TABLE")
            .toString();
    }

    // Every row of the dictionary, column by column.
    QString everything() {
        // QUOTE writes a null as the word NULL. Without it one null column would make the whole
        // concatenated row null and drop it from the result, and a null could not be told from an
        // empty string.
        return t
            .value(
                "SELECT GROUP_CONCAT(QUOTE(FIELD_NAME) || QUOTE(FIELD_DISPLAY_NAME) || QUOTE(FIELD_TYPE) || "
                "QUOTE(FIELD_WIDTH) || QUOTE(FIELD_DISPLAY_WIDTH) || QUOTE(FIELD_FIND_TYPE) || "
                "QUOTE(FIELD_ORDER_TYPE) || QUOTE(FIELD_ORDER), ';') FROM SYS_CLIENT_TRUCK_FIELD_TABLE")
            .toString();
    }
    using Dialog = TSelectClientTruckFieldForm;

    TestDatabase t;
    FieldDesignerDriver<TSetClientTruckFieldForm, TSelectClientTruckFieldForm> w{
        FieldDictionarySelectSql(TruckFieldDictionary)};
};

TEST_F(TruckDesignerTest, ThePreviewKeepsSlotOneAndTheNoteRow) {
    TruckTitle = QStringLiteral("投诉");
    // Two rows are out of place on purpose: TRUCK_NUMBER_FIELD1 claims slot 1 beside TRUCK_ID, and
    // the note asks for slot 5 although its button is 21.
    rows("('TRUCK_ID','往来编号','T',1),('TRUCK_DATE_TIME','往来时间','D',2),('TRUCK_NUMBER_FIELD1','数量','"
         "T',1),"
         "('TRUCK_NUMBER_FIELD2','金额','T',20),('TRUCK_TEXT_FIELD1','客户反馈','DT',7),"
         "('TRUCK_TEXT_NOTE','备注','T',5)");
    w.open();
    EXPECT_EQ(w.designer->windowTitle(), "投诉资料字段设置窗口");
    EXPECT_EQ(w.designer->SpeedButton[1]->text(), "往来编号");
    EXPECT_EQ(w.designer->SpeedButton[2]->text(), "往来时间");
    EXPECT_EQ(w.designer->SpeedButton[21]->text(), "备注");
    // The note's order of 5 captions button 21 and leaves button 5 undefined.
    EXPECT_EQ(w.designer->SpeedButton[5]->text(), "未定义");
    // Slots run four to a row, with lefts 63, 264, 466 and 668 and tops 20 apart from 10. Slot 20
    // is index 19: column 19 % 4 = 3 gives 668, row 19 / 4 = 4 gives 90.
    EXPECT_EQ(w.designer->PreviewBox("TRUCK_DATE_TIME", "D")->geometry(), QRect(264, 10, 135, 20));
    EXPECT_EQ(w.designer->PreviewBox("TRUCK_NUMBER_FIELD2", "T")->geometry(), QRect(668, 90, 135, 20));
    EXPECT_EQ(w.designer->PreviewBox("TRUCK_TEXT_FIELD1", "DT")->geometry(), QRect(466, 30, 135, 20));
    // A text column has one box per find type. The row says DT, so the T twin stays parked at
    // 1000, out of sight.
    EXPECT_EQ(w.designer->PreviewBox("TRUCK_TEXT_FIELD1", "T")->y(), 1000);
    // A number in slot 1 is never placed: the number's box keeps its cell.
    EXPECT_EQ(w.designer->PreviewBox("TRUCK_NUMBER_FIELD1", "T")->y(), 1000);
    EXPECT_EQ(w.designer->PreviewBox("TRUCK_ID", "T")->geometry(), QRect(63, 10, 135, 20));
    EXPECT_EQ(w.designer->NoteBox->geometry(), QRect(63, 109, 740, 20));
}

TEST_F(TruckDesignerTest, ProposalsWithAndWithoutRows) {
    // Closing instead of confirming keeps the dictionary and the designer unchanged, so the calls
    // can follow one another in any order.
    const auto expectChoice = [&](int n, const QString& entry, const QString& caption) {
        w.slot(n, [&](TSelectClientTruckFieldForm& d) {
            EXPECT_EQ(d.FieldChoice->currentText(), entry) << n;
            EXPECT_EQ(d.CaptionEdit->text(), caption) << n;
            clickButton(d.Button_close);
        });
    };
    w.open();
    EXPECT_EQ(w.designer->SpeedButton[1]->text(), "未定义");
    expectChoice(1, "编号字段", "往来编号");
    expectChoice(2, "", "");
    expectChoice(6, "2时间字段", "结束时间");
    expectChoice(7, "1字符字段", "客户反馈");
    expectChoice(21, "备注字段", "备注");
    // One row is enough to change the proposals: slot 2 now gets one, while slot 6, which had one
    // over the empty dictionary, gets none.
    rows("('TRUCK_ID','往来编号','T',1)");
    w.open();
    expectChoice(2, "1时间字段", "往来时间");
    expectChoice(6, "", "");
    EXPECT_FALSE(w.designer->FieldsChanged);
}

// The slot's row is its column at its slot: clearing or replacing a slot opened on a proposal
// whose column stands in another slot leaves that slot's row.
TEST_F(TruckDesignerTest, NoSlotDeletesAnotherSlotsRow) {
    rows("('TRUCK_ID','往来编号','T',1),('TRUCK_DATE_TIME','往来时间','D',10)");
    w.open();
    // The dialog is built by hand with the state of a proposal: the time column for slot 2, while
    // its real row stands at slot 10. A lookup by column alone would find that row and delete it.
    TSelectClientTruckFieldForm dialog;
    dialog.SlotFieldName = "TRUCK_DATE_TIME";
    dialog.SlotDisplayName = "往来时间";
    dialog.SlotFindType = "D";
    dialog.SlotOrder = "2";
    // The script has to be queued before showModal, which does not return until the dialog closes.
    onNextModal<TSelectClientTruckFieldForm>([](TSelectClientTruckFieldForm& d) {
        focusTo(d.CaptionEdit);
        d.CaptionEdit->selectAll();
        QTest::keyClick(d.CaptionEdit, Qt::Key_Delete);
        clickButton(d.Button_ok);
    });
    // Clearing a slot that has no row still counts as confirmed and hands back the undefined
    // caption.
    EXPECT_EQ(dialog.showModal(), ui::mrOk);
    EXPECT_EQ(dialog.SlotDisplayName, "未定义");
    EXPECT_EQ(names(), "TRUCK_DATE_TIME@10 TRUCK_ID@1");
}

TEST_F(TruckDesignerTest, TheSeededDictionaryCaptionsSlotsOneToThreeFiveAndTheNote) {
    // The first call fills the table and the second reports false without adding rows. The rest of
    // the test reads the seeded rows, hence the ASSERT.
    ASSERT_TRUE(SeedTruckFieldTable());
    EXPECT_FALSE(SeedTruckFieldTable());
    EXPECT_EQ(names(),
              "TRUCK_DATE_TIME@2 TRUCK_ID@1 TRUCK_TEXT_FIELD1@3 TRUCK_TEXT_FIELD2@5 TRUCK_TEXT_NOTE@21");
    EXPECT_EQ(t.value("SELECT COUNT(*) FROM SYS_CLIENT_TRUCK_FIELD_TABLE WHERE FIELD_ORDER_TYPE IS NOT NULL")
                  .toInt(),
              0);
    w.open();
    const QMap<int, QString> captions{
        {1, "投诉编号"}, {2, "投诉时间"}, {3, "投诉原因"}, {5, "处理结果"}, {21, "备注"}};
    // Slots missing from the map, such as 4, fall back to the undefined caption, so the loop also
    // catches a row seeded into a wrong slot.
    for (int n = 1; n <= 21; ++n)
        EXPECT_EQ(w.designer->SpeedButton[n]->text(), captions.value(n, "未定义")) << n;
    EXPECT_EQ(w.designer->BitBtn1->text(), "修改标题");
    EXPECT_EQ(w.designer->BitBtn1->geometry(), QRect(329, 22, 75, 25));
    EXPECT_EQ(w.designer->Button_Close->geometry(), QRect(404, 22, 75, 25));
}

// Every refusal leaves the dictionary as it was, byte for byte.
TEST_F(TruckDesignerTest, RefusalsLeaveTheDictionaryAsItWas) {
    SeedTruckFieldTable();
    const QString before = everything();
    w.open();
    struct Case {
        int slot;
        QString caption, choice, message;
    };
    // In turn: the number column outside slot 1, the note column outside slot 21, slot 5's caption
    // used again, slot 3's column used again, slot 2's caption given to slot 3, and the two key
    // slots emptied. An empty choice leaves the dialog's column as it opened.
    for (const Case& c :
         {Case{5, "编号二", "编号字段", "第一个字段才能是\"编号字段\""},
          Case{20, "备注二", "备注字段", "最后一个字段才能是\"备注字段\""},
          Case{8, "处理结果", "3字符字段", "字段名称重复"},
          Case{8, "原因二", "1字符字段", "该字段已被定义为：投诉原因\r\n不能重复定义"},
          Case{3, "投诉时间", "", "字段名称重复"}, Case{1, "", "", "该字段是关键字段,必须输入字段名称"},
          Case{21, "", "", "该字段是关键字段,必须输入字段名称"}}) {
        // Cleared for each case, so the comparison below proves that exactly one message was
        // shown.
        t.messages.clear();
        w.slot(c.slot, [&](Dialog& d) {
            w.setCaption(d, c.caption);
            if (!c.choice.isEmpty()) chooseComboItem(d.FieldChoice, c.choice);
            clickButton(d.Button_ok);
            // A refused confirmation keeps the dialog open, so the script must close it itself.
            EXPECT_TRUE(d.isVisible());
            clickButton(d.Button_close);
        });
        EXPECT_EQ(t.messages.texts(), QStringList{c.message}) << c.slot;
    }
    EXPECT_EQ(everything(), before);
    EXPECT_FALSE(w.designer->FieldsChanged);
}

TEST_F(TruckDesignerTest, AClearedSlotAndASlotRedefinedOverAnEmptyDictionary) {
    // Shown over an empty dictionary, a slot defined and then given another column keeps one row.
    w.open();
    // Choosing a column also sets the input kind, so the kind is picked after the column or it
    // would be overwritten.
    w.slot(8, [&](Dialog& d) {
        w.setCaption(d, "类别");
        chooseComboItem(d.FieldChoice, "3字符字段");
        chooseComboItem(d.KindChoice, "选择输入");
        clickButton(d.Button_ok);
    });
    w.slot(8, [&](Dialog& d) {
        EXPECT_EQ(d.CaptionEdit->text(), "类别");
        EXPECT_EQ(d.FieldChoice->currentText(), "3字符字段");
        chooseComboItem(d.FieldChoice, "4字符字段");
        clickButton(d.Button_ok);
    });
    // The row of the third text column is gone: redefining slot 8 replaced it instead of adding a
    // second row at 8.
    EXPECT_EQ(names(), "TRUCK_TEXT_FIELD4@8");
    EXPECT_EQ(t.value("SELECT FIELD_FIND_TYPE || FIELD_WIDTH || '/' || FIELD_DISPLAY_WIDTH FROM "
                      "SYS_CLIENT_TRUCK_FIELD_TABLE")
                  .toString(),
              "DT50/20");
    EXPECT_EQ(w.designer->PreviewBox("TRUCK_TEXT_FIELD4", "DT")->geometry(), QRect(668, 30, 135, 20));
    // Emptying the caption clears the slot; its box stays in the cell until the next opening.
    w.slot(8, [&](Dialog& d) {
        w.setCaption(d, "");
        clickButton(d.Button_ok);
    });
    EXPECT_EQ(names(), "");
    EXPECT_EQ(w.designer->SpeedButton[8]->text(), "未定义");
    EXPECT_EQ(w.designer->PreviewBox("TRUCK_TEXT_FIELD4", "DT")->y(), 30);
    // The table is empty again as at the start, yet the designer still reports a change, since
    // slots were confirmed on the way.
    EXPECT_TRUE(w.designer->FieldsChanged);
}

// The slot dialog on a number or a date column: a number leaves its input kind free until another
// entry is chosen, a date locks it as its row says.
TEST_F(TruckDesignerTest, ANumberSlotOpensWithItsInputKindFree) {
    rows("('TRUCK_NUMBER_FIELD2','金额','T',6),('TRUCK_DATE_FIELD1','日期','D',7)");
    w.open();
    w.slot(6, [&](Dialog& d) {
        EXPECT_EQ(d.FieldChoice->currentText(), "2数据字段");
        EXPECT_EQ(d.KindChoice->currentText(), "直接输入");
        EXPECT_TRUE(d.KindChoice->isEnabled());
        chooseComboItem(d.FieldChoice, "1日期字段");
        EXPECT_EQ(d.KindChoice->currentText(), "选择输入");
        EXPECT_FALSE(d.KindChoice->isEnabled());
        // Going back to a number column restores direct input but keeps the lock, unlike the free
        // kind the dialog opened with.
        chooseComboItem(d.FieldChoice, "3数据字段");
        EXPECT_EQ(d.KindChoice->currentText(), "直接输入");
        EXPECT_FALSE(d.KindChoice->isEnabled());
        clickButton(d.Button_close);
    });
    w.slot(7, [&](Dialog& d) {
        EXPECT_EQ(d.KindChoice->currentText(), "选择输入");
        EXPECT_FALSE(d.KindChoice->isEnabled());
        clickButton(d.Button_close);
    });
    EXPECT_FALSE(w.designer->FieldsChanged);
}

// The openers' protocol: others than a system user are refused and see no window; a designer closed
// without a confirmed slot gives the opener nothing to rebuild.
TEST_F(TruckDesignerTest, OnlyASystemUserOpensTheDesigner) {
    // This test calls the opener itself instead of w.open(), so it has to open the dictionary
    // query first.
    w.dictionary.Open();
    IsSystemUser = false;
    // No window script is queued here, because the refusal comes before a designer is shown.
    EXPECT_FALSE(ShowFieldDesigner<TSetClientTruckFieldForm>(&w.dictionary));
    EXPECT_EQ(t.messages.texts(), QStringList{"只有系统管理员才能设置"});
    IsSystemUser = true;
    onNextModal<TSetClientTruckFieldForm>([&](TSetClientTruckFieldForm& designer) {
        EXPECT_EQ(designer.FieldQuery, &w.dictionary);
        // Queued inside the designer's script and before the click, since the click blocks while
        // the slot dialog is up.
        onNextModal<Dialog>([](Dialog& d) { clickButton(d.Button_close); });
        clickButton(designer.SpeedButton[7]);
        clickButton(designer.Button_Close);
    });
    EXPECT_FALSE(ShowFieldDesigner<TSetClientTruckFieldForm>(&w.dictionary));
    onNextModal<TSetClientTruckFieldForm>([&](TSetClientTruckFieldForm& designer) {
        // Confirming the untouched proposal of slot 7 is enough to store it and to make the opener
        // return true.
        onNextModal<Dialog>([](Dialog& d) { clickButton(d.Button_ok); });
        clickButton(designer.SpeedButton[7]);
        clickButton(designer.Button_Close);
    });
    EXPECT_TRUE(ShowFieldDesigner<TSetClientTruckFieldForm>(&w.dictionary));
    EXPECT_EQ(names(), "TRUCK_TEXT_FIELD1@7");
    // IsSystemUser is a global, so it is put back to false for the tests that follow.
    IsSystemUser = false;
}

} // namespace
