// The call field designer: the client's number written picked, the address and the note rows
// captioned only, and every grid slot placing its box.
#include "calls/CallFieldDictionary.h"
#include "calls/SelectClientPhoneFieldForm.h"
#include "calls/SetClientPhoneFieldForm.h"
#include "controls/XBComboBox.h"
#include "controls/XBEdit.h"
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

// Drives the call field designer from outside: it opens the window, runs a script in the dialog of
// one slot, and then reads captions, box positions, messages and stored dictionary rows. Each test
// has its own database. Rows go into SYS_CLIENT_PHONE_FIELD_TABLE before w.open(), which is called
// again when rows are added later. Every script ends on a button that closes its dialog, either an
// accepted Button_ok or Button_close.
class PhoneDesignerTest : public ::testing::Test {
protected:
    TestDatabase t;
    FieldDesignerDriver<TSetClientPhoneFieldForm, TSelectClientPhoneFieldForm> w{
        FieldDictionarySelectSql(PhoneFieldDictionary)};
};

TEST_F(PhoneDesignerTest, TheClientsNumberIsPickedAndTheRowsAreCaptionsOnly) {
    t.exec("INSERT INTO SYS_CLIENT_PHONE_FIELD_TABLE (FIELD_NAME, FIELD_DISPLAY_NAME, FIELD_FIND_TYPE, "
           "FIELD_ORDER) VALUES ('CLIENT_ADD','地址','T',21),('TEXT_NOTE','备注','T',26),"
           "('NUMBER_FIELD1','数量','T',1),('ENDPRODUCT_NAME','型号','T',7)");
    w.open();
    EXPECT_EQ(w.designer->windowTitle(), "客户来电资料字段设置窗口");
    EXPECT_EQ(w.designer->SpeedButton[21]->text(), "地址");
    EXPECT_EQ(w.designer->SpeedButton[22]->text(), "备注");
    EXPECT_EQ(w.designer->SpeedButton[1]->text(), "数量");
    // Slots 1, 2 and 7 stand at x 63, 264 and 466, and slot 7 is one row of 20 lower. That fits
    // four slots to a row, with 7 in the third place of the second row.
    EXPECT_EQ(w.designer->PreviewBox("NUMBER_FIELD1", "T")->geometry(), QRect(63, 10, 135, 20));
    // The product's name typed stands in its plain edit.
    EXPECT_EQ(w.designer->PreviewBox("ENDPRODUCT_NAME", "T")->geometry(), QRect(466, 30, 135, 20));
    EXPECT_EQ(w.designer->SpeedButton[7]->text(), "型号");
    EXPECT_EQ(w.designer->NoteBox, nullptr);
    // A number slot opens with its input kind free; choosing a number entry locks it.
    w.slot(1, [](TSelectClientPhoneFieldForm& d) {
        EXPECT_EQ(d.FieldChoice->currentText(), "1数据字段");
        EXPECT_EQ(d.KindChoice->currentText(), "直接输入");
        EXPECT_TRUE(d.KindChoice->isEnabled());
        chooseComboItem(d.FieldChoice, "2数据字段");
        EXPECT_FALSE(d.KindChoice->isEnabled());
        clickButton(d.Button_close);
    });
    w.slot(2, [](TSelectClientPhoneFieldForm& d) {
        focusTo(d.CaptionEdit);
        typeText(d.CaptionEdit, "客户");
        chooseComboItem(d.FieldChoice, "客户编号字段");
        EXPECT_EQ(d.KindChoice->currentText(), "选择输入");
        EXPECT_FALSE(d.KindChoice->isEnabled());
        clickButton(d.Button_ok);
    });
    // The slot's number becomes FIELD_ORDER, here 2, and the picked input is stored as DT.
    EXPECT_EQ(t.value("SELECT FIELD_FIND_TYPE || '|' || FIELD_ORDER FROM SYS_CLIENT_PHONE_FIELD_TABLE WHERE "
                      "FIELD_NAME = 'CLIENT_ID'")
                  .toString(),
              "DT|2");
    EXPECT_EQ(w.designer->PreviewBox("CLIENT_ID", "DT")->geometry(), QRect(264, 10, 135, 20));
    w.slot(3, [](TSelectClientPhoneFieldForm& d) {
        focusTo(d.CaptionEdit);
        typeText(d.CaptionEdit, "备注二");
        chooseComboItem(d.FieldChoice, "备注字段");
        clickButton(d.Button_ok);
        // The note field is accepted in the last slot only, so slot 3 refuses the confirmation and
        // the dialog stays open. The click on Button_close is what ends the script.
        EXPECT_TRUE(d.isVisible());
        clickButton(d.Button_close);
    });
    EXPECT_EQ(t.messages.texts(), QStringList{"最后一个字段才能是\"备注字段\""});
}

// The sale date opens on its date picker whatever its row says; a generic date keeps the row's.
TEST_F(PhoneDesignerTest, ADateSlotOpensLockedOnItsInputKind) {
    t.exec("INSERT INTO SYS_CLIENT_PHONE_FIELD_TABLE (FIELD_NAME, FIELD_DISPLAY_NAME, FIELD_FIND_TYPE, "
           "FIELD_ORDER) VALUES ('SELL_DATE','售出','T',2),('DATE_FIELD1','日一','T',3)");
    w.open();
    // Both rows are inserted with T, so the two different texts come from the column and not from
    // the row. The captures copy n and kind by initializer because a structured binding cannot be
    // captured directly before C++20.
    for (const auto& [n, kind] : {std::pair{2, "选择输入"}, std::pair{3, "直接输入"}})
        w.slot(n, [kind = QString(kind), n = n](TSelectClientPhoneFieldForm& d) {
            EXPECT_EQ(d.KindChoice->currentText(), kind) << n;
            EXPECT_FALSE(d.KindChoice->isEnabled()) << n;
            clickButton(d.Button_close);
        });
}

TEST_F(PhoneDesignerTest, PlaceholdersOfAnEmptyDictionaryAndTheSeededRows) {
    w.open();
    const QMap<int, QString> placeholders{{1, "客户编号"}, {2, "客户名称"}, {5, "往来日期"},  {6, "联系人员"},
                                          {7, "联系电话"}, {8, "邮编"},     {21, "客户地址"}, {22, "备注"}};
    // Slots missing from the map, such as 3 or 9, must read "未定义", so the loop also proves that no
    // other slot has a placeholder.
    for (int n = 1; n <= 22; ++n)
        EXPECT_EQ(w.designer->SpeedButton[n]->text(), placeholders.value(n, "未定义")) << n;
    EXPECT_EQ(w.designer->BitBtn1, nullptr);

    ASSERT_TRUE(SeedPhoneFieldTable());
    // The first call filled the empty table; this one finds rows and reports that it seeded
    // nothing.
    EXPECT_FALSE(SeedPhoneFieldTable());
    // Input kinds spelt otherwise place nothing.
    t.exec("INSERT INTO SYS_CLIENT_PHONE_FIELD_TABLE (FIELD_NAME, FIELD_DISPLAY_NAME, FIELD_FIND_TYPE, "
           "FIELD_ORDER) VALUES ('TEXT_FIELD5','空格',' DT',10),('TEXT_FIELD6','小写','dt',11)");
    // Opened again so that the designer shows the stored rows instead of the placeholders.
    w.open();
    EXPECT_EQ(w.designer->SpeedButton[1]->text(), "客户名称");
    EXPECT_EQ(w.designer->PreviewBox("CLIENT_NAME", "DT")->geometry(), QRect(63, 10, 135, 20));
    EXPECT_EQ(w.designer->SpeedButton[21]->text(), "客户地址");
    EXPECT_EQ(w.designer->SpeedButton[22]->text(), "客户备注");
    for (int n : {10, 11})
        EXPECT_EQ(w.designer->SpeedButton[n]->text(), "未定义") << n;
    // A box at y 1000 is parked out of view. Both kinds are looked at for each column, since a
    // loose match of ' DT' or 'dt' could have placed either box.
    for (const char* c : {"TEXT_FIELD5", "TEXT_FIELD6"})
        for (const char* kind : {"T", "DT"})
            EXPECT_EQ(w.designer->PreviewBox(c, kind)->y(), 1000) << c << kind;
}

TEST_F(PhoneDesignerTest, TheKeyRowsAndTheWidthsOfTheColumn) {
    SeedPhoneFieldTable();
    w.open();
    for (int n : {21, 22}) {
        // Cleared on each pass, so the list compared below holds the refusal of this slot alone.
        t.messages.clear();
        w.slot(n, [](TSelectClientPhoneFieldForm& d) {
            focusTo(d.CaptionEdit);
            d.CaptionEdit->selectAll();
            QTest::keyClick(d.CaptionEdit, Qt::Key_Delete);
            // The captions of the address and note rows may not be emptied, so this confirmation
            // is refused and the dialog still has to be closed.
            clickButton(d.Button_ok);
            clickButton(d.Button_close);
        });
        EXPECT_EQ(t.messages.texts(), QStringList{"该字段是关键字段,必须输入字段名称"}) << n;
    }
    // The client's name stays picked, and a confirmed slot writes its column's widths: the seeded
    // 160 of TEXT_FIELD9 becomes 50.
    w.slot(1, [](TSelectClientPhoneFieldForm& d) {
        EXPECT_FALSE(d.KindChoice->isEnabled());
        clickButton(d.Button_ok);
    });
    w.slot(9, [](TSelectClientPhoneFieldForm& d) {
        EXPECT_EQ(d.FieldChoice->currentText(), "9字符字段");
        clickButton(d.Button_ok);
    });
    // Joins width, display width and input kind: "50/20/DT" is width 50, display width 20 and
    // picked input. A null in one of them would make the whole text empty.
    const auto row = [&](const char* name) {
        return t
            .value("SELECT FIELD_WIDTH || '/' || FIELD_DISPLAY_WIDTH || '/' || FIELD_FIND_TYPE FROM "
                   "SYS_CLIENT_PHONE_FIELD_TABLE WHERE FIELD_NAME = ?",
                   {QString::fromLatin1(name)})
            .toString();
    };
    EXPECT_EQ(row("CLIENT_NAME"), "50/50/DT");
    EXPECT_EQ(row("TEXT_FIELD9"), "50/20/DT");
}

} // namespace
