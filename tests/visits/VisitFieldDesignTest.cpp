// The return-visit field designer: its proposals, and a slot confirmed over them.
#include "controls/XBComboBox.h"
#include "controls/XBEdit.h"
#include "core/Globals.h"
#include "platform/db/Query.h"
#include "tests/support/FieldDesignerDriver.h"
#include "tests/support/TestDatabase.h"
#include "tests/support/WidgetEvents.h"
#include "tests/support/WindowScripts.h"
#include "visits/SelectClientDemandFieldForm.h"
#include "visits/SetClientDemandFieldForm.h"
#include "visits/VisitFieldDictionary.h"

#include <QPushButton>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {

class DemandDesignerTest : public ::testing::Test {
protected:
    ~DemandDesignerTest() override { DemandTitle.clear(); }

    TestDatabase t;
    FieldDesignerDriver<TSetClientDemandFieldForm, TSelectClientDemandFieldForm> w{
        FieldDictionarySelectSql(DemandFieldDictionary)};
};

TEST_F(DemandDesignerTest, ProposalsAndAConfirmedSlot) {
    DemandTitle = QStringLiteral("回访");
    w.open();
    EXPECT_EQ(w.designer->windowTitle(), "回访资料字段设置窗口");
    w.slot(6, [](TSelectClientDemandFieldForm& d) {
        EXPECT_EQ(d.FieldChoice->currentText(), "2时间字段");
        EXPECT_EQ(d.CaptionEdit->text(), "结束时间");
        EXPECT_FALSE(d.KindChoice->isEnabled());
        clickButton(d.Button_ok);
    });
    EXPECT_EQ(t.value("SELECT FIELD_NAME || '|' || FIELD_FIND_TYPE || '|' || FIELD_ORDER FROM "
                      "SYS_CLIENT_DEMAND_FIELD_TABLE")
                  .toString(),
              "TRANSACT_DATE_TIME|D|6");
    EXPECT_EQ(w.designer->PreviewBox("TRANSACT_DATE_TIME", "D")->geometry(), QRect(264, 30, 135, 20));
    EXPECT_TRUE(w.designer->FieldsChanged);

    w.open();
    // Over rows: slot 2 proposes the visit time, slot 3 the client's name, which is no choice.
    w.slot(2, [](TSelectClientDemandFieldForm& d) {
        EXPECT_EQ(d.FieldChoice->currentText(), "1时间字段");
        EXPECT_EQ(d.CaptionEdit->text(), "回访时间");
        clickButton(d.Button_close);
    });
    w.slot(3, [](TSelectClientDemandFieldForm& d) {
        EXPECT_EQ(d.FieldChoice->currentText(), "");
        EXPECT_EQ(d.CaptionEdit->text(), "客户名称");
        clickButton(d.Button_ok);
        EXPECT_TRUE(d.isVisible());
        clickButton(d.Button_close);
    });
    EXPECT_EQ(t.messages.texts(), QStringList{"必须选择一个字段"});
    w.slot(21, [](TSelectClientDemandFieldForm& d) {
        EXPECT_EQ(d.FieldChoice->currentText(), "备注字段");
        clickButton(d.Button_close);
    });
}

} // namespace
