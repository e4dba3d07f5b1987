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

#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {

class TruckDesignerTest : public ::testing::Test {
protected:
    ~TruckDesignerTest() override { TruckTitle.clear(); }
    void rows(const QString& values) {
        t.exec("INSERT INTO SYS_CLIENT_TRUCK_FIELD_TABLE (FIELD_NAME, FIELD_DISPLAY_NAME, FIELD_FIND_TYPE, "
               "FIELD_ORDER) VALUES " +
               values);
    }
    QString names() {
        return t
            .value("SELECT GROUP_CONCAT(FIELD_NAME || '@' || FIELD_ORDER, ' ') FROM "
                   "SYS_CLIENT_TRUCK_FIELD_TABLE")
            .toString();
    }

    TestDatabase t;
    FieldDesignerDriver<TSetClientTruckFieldForm, TSelectClientTruckFieldForm> w{
        FieldDictionarySelectSql(TruckFieldDictionary)};
};

TEST_F(TruckDesignerTest, ThePreviewKeepsSlotOneAndTheNoteRow) {
    TruckTitle = QStringLiteral("投诉");
    rows("('TRUCK_ID','往来编号','T',1),('TRUCK_DATE_TIME','往来时间','D',2),('TRUCK_NUMBER_FIELD1','数量','"
         "T',1),"
         "('TRUCK_NUMBER_FIELD2','金额','T',20),('TRUCK_TEXT_FIELD1','客户反馈','DT',7),"
         "('TRUCK_TEXT_NOTE','备注','T',5)");
    w.open();
    EXPECT_EQ(w.designer->windowTitle(), "投诉资料字段设置窗口");
    EXPECT_EQ(w.designer->SpeedButton[1]->text(), "往来编号");
    EXPECT_EQ(w.designer->SpeedButton[2]->text(), "往来时间");
    EXPECT_EQ(w.designer->SpeedButton[21]->text(), "备注");
    EXPECT_EQ(w.designer->SpeedButton[5]->text(), "未定义");
    EXPECT_EQ(w.designer->PreviewBox("TRUCK_DATE_TIME", "D")->geometry(), QRect(264, 10, 135, 20));
    EXPECT_EQ(w.designer->PreviewBox("TRUCK_NUMBER_FIELD2", "T")->geometry(), QRect(668, 90, 135, 20));
    EXPECT_EQ(w.designer->PreviewBox("TRUCK_TEXT_FIELD1", "DT")->geometry(), QRect(466, 30, 135, 20));
    EXPECT_EQ(w.designer->PreviewBox("TRUCK_TEXT_FIELD1", "T")->y(), 1000);
    // A number in slot 1 is never placed: the number's box keeps its cell.
    EXPECT_EQ(w.designer->PreviewBox("TRUCK_NUMBER_FIELD1", "T")->y(), 1000);
    EXPECT_EQ(w.designer->PreviewBox("TRUCK_ID", "T")->geometry(), QRect(63, 10, 135, 20));
    EXPECT_EQ(w.designer->NoteBox->geometry(), QRect(63, 109, 740, 20));
}

TEST_F(TruckDesignerTest, ProposalsWithAndWithoutRows) {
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
    TSelectClientTruckFieldForm dialog;
    dialog.SlotFieldName = "TRUCK_DATE_TIME";
    dialog.SlotDisplayName = "往来时间";
    dialog.SlotFindType = "D";
    dialog.SlotOrder = "2";
    onNextModal<TSelectClientTruckFieldForm>([](TSelectClientTruckFieldForm& d) {
        focusTo(d.CaptionEdit);
        d.CaptionEdit->selectAll();
        QTest::keyClick(d.CaptionEdit, Qt::Key_Delete);
        clickButton(d.Button_ok);
    });
    EXPECT_EQ(dialog.showModal(), ui::mrOk);
    EXPECT_EQ(dialog.SlotDisplayName, "未定义");
    EXPECT_EQ(names(), "TRUCK_DATE_TIME@10 TRUCK_ID@1");
}

} // namespace
