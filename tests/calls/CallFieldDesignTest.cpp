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

#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {

class PhoneDesignerTest : public ::testing::Test {
protected:
    TestDatabase t;
    FieldDesignerDriver<TSetClientPhoneFieldForm, TSelectClientPhoneFieldForm> w{
        FieldDictionarySelectSql(PhoneFieldDictionary)};
};

TEST_F(PhoneDesignerTest, TheClientsNumberIsPickedAndTheRowsAreCaptionsOnly) {
    t.exec("INSERT INTO SYS_CLIENT_PHONE_FIELD_TABLE (FIELD_NAME, FIELD_DISPLAY_NAME, FIELD_FIND_TYPE, "
           "FIELD_ORDER) VALUES ('CLIENT_ADD','地址','T',21),('TEXT_NOTE','备注','T',26),"
           "('NUMBER_FIELD1','数量','T',1)");
    w.open();
    EXPECT_EQ(w.designer->windowTitle(), "客户来电资料字段设置窗口");
    EXPECT_EQ(w.designer->SpeedButton[21]->text(), "地址");
    EXPECT_EQ(w.designer->SpeedButton[22]->text(), "备注");
    EXPECT_EQ(w.designer->SpeedButton[1]->text(), "数量");
    EXPECT_EQ(w.designer->PreviewBox("NUMBER_FIELD1", "T")->geometry(), QRect(63, 10, 135, 20));
    EXPECT_EQ(w.designer->NoteBox, nullptr);
    w.slot(2, [](TSelectClientPhoneFieldForm& d) {
        focusTo(d.CaptionEdit);
        typeText(d.CaptionEdit, "客户");
        chooseComboItem(d.FieldChoice, "客户编号字段");
        EXPECT_EQ(d.KindChoice->currentText(), "选择输入");
        EXPECT_FALSE(d.KindChoice->isEnabled());
        clickButton(d.Button_ok);
    });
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
        EXPECT_TRUE(d.isVisible());
        clickButton(d.Button_close);
    });
    EXPECT_EQ(t.messages.texts(), QStringList{"最后一个字段才能是\"备注字段\""});
}

} // namespace
