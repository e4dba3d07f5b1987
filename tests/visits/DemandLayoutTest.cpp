// The visit edit window's field panel laid out from the return-visit dictionary.
#include "controls/XBDBComboEdit.h"
#include "controls/XBDBEdit.h"
#include "records/RecordSlotLayout.h"
#include "tests/visits/VisitWindowFixture.h"
#include "visits/DemandFieldLayout.h"
#include "visits/EditClientDemandForm.h"

#include <QLabel>

namespace {
class DemandLayoutTest : public VisitWindowTest {
protected:
    DemandLayoutTest() {
        addClient("C1", "1001", "甲公司");
        addVisit("V1", "C1", "2025000001");
    }
    // Laid out over `rows`; the window stays open for the checks.
    TDemandFieldLayout& layOut(const QList<DemandRow>& rows) {
        setDictionary(rows);
        window = editWindow();
        return window->Fields();
    }
    std::unique_ptr<TEditClientDemandForm> window;
};

QRect at(const QWidget* w) {
    return w->geometry();
}
} // namespace

TEST_F(DemandLayoutTest, TheDefaultDictionary) {
    window = editWindow();
    TDemandFieldLayout& f = window->Fields();
    EXPECT_EQ(at(f.NumberEdit()), QRect(63, 10, 135, 20));
    EXPECT_EQ(at(f.ComboEdit("DEMAND_DATE")), QRect(264, 10, 96, 20));
    EXPECT_EQ(at(f.Edit("DEMAND_TIME")), QRect(360, 10, 39, 20));
    EXPECT_EQ(at(f.ComboEdit("TRANSACT_DATE")), QRect(465, 10, 96, 20));
    EXPECT_EQ(at(f.Edit("TRANSACT_TIME")), QRect(561, 10, 39, 20));
    EXPECT_EQ(at(f.Edit("DEMAND_TEXT_FIELD1")), QRect(666, 10, 135, 20));
    EXPECT_EQ(at(f.Edit("DEMAND_TEXT_FIELD2")), QRect(63, 30, 738, 20));
    EXPECT_EQ(f.ComboEdit("DEMAND_TEXT_FIELD2")->y(), 1000);
    // Rows 3 to 5 are empty: the note row comes up to the third.
    EXPECT_EQ(at(f.Edit("DEMAND_TEXT_NOTE")), QRect(63, 50, 738, 20));
    EXPECT_EQ(f.Label(21)->y(), 54);
    EXPECT_EQ(f.Label(21)->text(), "备注");
    const QStringList captions{f.Label(1)->text(), f.Label(2)->text(), f.Label(3)->text(), f.Label(4)->text(),
                               f.Label(5)->text()};
    EXPECT_EQ(captions, (QStringList{"回访编号", "回访时间", "结束时间", "客户反馈", "处理结果"}));
    for (int slot = 6; slot <= 20; ++slot)
        EXPECT_FALSE(f.Label(slot)->isVisibleTo(window.get())) << slot;
    EXPECT_EQ(f.Label(5)->geometry().right() + 1, 61);
    // Bound to the visit shown.
    EXPECT_EQ(f.NumberEdit()->text(), "2025000001");
    EXPECT_EQ(f.Edit("DEMAND_TEXT_FIELD1")->text(), "满意");
}

TEST_F(DemandLayoutTest, WideningAndTheNoteRowByTheRowsUsed) {
    struct Case {
        const char* what;
        QList<DemandRow> rows;
        int noteTop;
    };
    const DemandRow note{"DEMAND_TEXT_NOTE", "T", 21, "备注"};
    const Case cases[] = {
        {"rows 1 and 5: under the first", {{"DEMAND_TEXT_FIELD3", "T", 17, "甲"}, note}, 30},
        {"rows 1, 3 and 5: into the fourth",
         {{"DEMAND_TEXT_FIELD3", "T", 9, "甲"}, {"DEMAND_TEXT_FIELD4", "T", 17, "乙"}, note},
         70},
        {"rows 1 to 4: into the fifth", {{"DEMAND_TEXT_FIELD3", "T", 13, "甲"}, note}, 90},
        {"every row used: it stays",
         {{"DEMAND_TEXT_FIELD3", "T", 20, "甲"},
          {"DEMAND_TEXT_FIELD4", "T", 14, "乙"},
          {"DEMAND_TEXT_FIELD5", "T", 9, "丙"},
          {"DEMAND_TEXT_FIELD6", "T", 5, "丁"},
          note},
         110},
    };
    for (const Case& c : cases) {
        TDemandFieldLayout& f = layOut(c.rows);
        EXPECT_EQ(f.Edit("DEMAND_TEXT_NOTE")->y(), c.noteTop) << c.what;
        EXPECT_EQ(f.Label(21)->y(), c.noteTop + 4) << c.what;
    }

    // A pick-list field widens over its empty neighbour; in the last column it cannot; a date never.
    TDemandFieldLayout& f = layOut({{"DEMAND_TEXT_FIELD1", "DT", 7, "反馈"},
                                    {"DEMAND_TEXT_FIELD2", "DT", 12, "结果"},
                                    {"DEMAND_DATE_FIELD1", "D", 5, "日期"}});
    EXPECT_EQ(at(f.ComboEdit("DEMAND_TEXT_FIELD1")), QRect(465, 30, 336, 20));
    EXPECT_EQ(f.Edit("DEMAND_TEXT_FIELD1")->y(), 1000);
    EXPECT_EQ(at(f.ComboEdit("DEMAND_TEXT_FIELD2")), QRect(666, 50, 135, 20));
    EXPECT_EQ(at(f.ComboEdit("DEMAND_DATE_FIELD1")), QRect(63, 30, 135, 20));
    EXPECT_EQ(f.SlotControls(7), f.ComboEdit("DEMAND_TEXT_FIELD1"));
    EXPECT_EQ(f.SlotControls(5), nullptr);
    // Without a note row nothing moves and its label stays hidden.
    EXPECT_EQ(f.Edit("DEMAND_TEXT_NOTE")->y(), 236);
    EXPECT_FALSE(f.Label(21)->isVisibleTo(window.get()));
}

TEST_F(DemandLayoutTest, FixedSlotsOddOrdersAndAnEmptyDictionary) {
    TDemandFieldLayout& f = layOut({{"DEMAND_NUMBER_FIELD1", "T", 1, "金额"},
                                    {"DEMAND_DATE_TIME", "D", 6, "回访时间"},
                                    {"DEMAND_TEXT_FIELD2", "T", 0, "结果"},
                                    {"NO_SUCH_FIELD", "T", 9, "无"}});
    // A number field in slot 1 stands over the visit number and names the slot.
    EXPECT_EQ(at(f.Edit("DEMAND_NUMBER_FIELD1")), QRect(63, 10, 135, 20));
    EXPECT_EQ(f.Label(1)->text(), "金额");
    // The visit's date and time keep slot 2 whatever the dictionary says; slot 6 stays empty.
    EXPECT_EQ(at(f.ComboEdit("DEMAND_DATE")), QRect(264, 10, 96, 20));
    EXPECT_EQ(f.Label(2)->text(), "回访时间");
    EXPECT_FALSE(f.Label(6)->isVisibleTo(window.get()));
    // An order that names no slot binds the field and shows it nowhere; an unknown name places nothing.
    EXPECT_EQ(f.DemandFieldPlace("DEMAND_TEXT_FIELD1", "T", 7.5, "反馈"), f.Edit("DEMAND_TEXT_FIELD1"));
    EXPECT_EQ(f.Edit("DEMAND_TEXT_FIELD1")->DataField(), "DEMAND_TEXT_FIELD1");
    EXPECT_EQ(f.Edit("DEMAND_TEXT_FIELD1")->y(), 236);
    EXPECT_EQ(f.DemandFieldPlace("DEMAND_TEXT_FIELD1", "X", 7, "反馈"), nullptr);
    EXPECT_EQ(f.Edit("DEMAND_TEXT_FIELD2")->y(), 236);
    EXPECT_FALSE(f.Label(9)->isVisibleTo(window.get()));

    TDemandFieldLayout& empty = layOut({});
    EXPECT_EQ(empty.Label(1)->text(), "档案编号");
    EXPECT_EQ(empty.Label(2)->text(), "档案名称");
    EXPECT_EQ(empty.NumberEdit()->text(), "2025000001");
    EXPECT_EQ(empty.ComboEdit("DEMAND_DATE")->text(), "2025-02-01");
    EXPECT_FALSE(empty.Label(3)->isVisibleTo(window.get()));
    EXPECT_FALSE(empty.Label(21)->isVisibleTo(window.get()));
    EXPECT_TRUE(empty.Edit("DEMAND_TEXT_NOTE")->DataField().isEmpty());
}
