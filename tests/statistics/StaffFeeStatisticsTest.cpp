// The staff fee statistics and its detail window driven offscreen: the opening find and the sort
// question, rows per employee number and name as written, the region filter, a find on the staff
// line's own money, and the detail lines that add up to their statistic row.
#include "controls/XB3DLabel.h"
#include "controls/XBNDBGrid.h"
#include "controls/XBTreeView.h"
#include "core/XBQuery.h"
#include "dispatch/DispatchFieldDictionary.h"
#include "dispatchviews/DShowClientServerForm.h"
#include "statistics/ShowClientServerEmployeeDetailForm.h"
#include "statistics/SumClientServerEmployeeForm.h"
#include "tests/statistics/StatisticsFixture.h"
#include "tests/support/GridDriving.h"
#include "tests/support/WidgetEvents.h"

#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QToolButton>

namespace {

class StaffFeeStatistics : public StatisticsTest {
protected:
    StaffFeeStatistics() {
        t.exec("INSERT INTO XB_SERVER_EMPLOYEE_TABLE (SERVER_RECORD_ID, EMPLOYEE_ID, EMPLOYEE_NAME, "
               "SERVER_EMPLOYEE_MONEY, SERVER_EVECTION_MONEY, EMPLOYEE_TOTAL_MONEY, STATUS) VALUES "
               "('S1','E1','张三',10,5,15,'未审核'),('S2','E1','张三',20,NULL,20,'已审核'),"
               "('S4','E1','张三',5,5,10,'已审核'),('S3','E2',NULL,7,1,8,'已审核'),"
               // The same number written with another name.
               "('S5','E1','张叁',1,1,2,'已审核')");
    }
    ~StaffFeeStatistics() override { delete form; }
    // Opens the window; the opening find takes all data unless `cancel`; `sort` answers the sort
    // question (not asked after a cancelled find).
    TSumClientServerEmployeeForm& open(bool cancel = false, int sort = -1) {
        if (cancel) {
            cancelFindNext();
        } else {
            findAllNext();
            chooseNext(sort);
        }
        form = new TSumClientServerEmployeeForm;
        showActive(form);
        EXPECT_EQ(ui::pendingModalScripts(), 0);
        return *form;
    }
    QStringList shown() {
        return rows(*form->Query, {"EMPLOYEE_ID", "EMPLOYEE_NAME", "SERVER_EMPLOYEE_NUMBER",
                                   "SERVER_EMPLOYEE_MONEY", "SERVER_EVECTION_MONEY", "EMPLOYEE_TOTAL_MONEY"});
    }
    // Opens the detail window on the current row and runs `drive` in it.
    void detail(const std::function<void(TShowClientServerEmployeeDetailForm&)>& drive) {
        onNextModal<TShowClientServerEmployeeDetailForm>(drive, ui::mrCancel);
        clickButton(form->SpeedButton2);
        EXPECT_EQ(ui::pendingModalScripts(), 0);
    }
    // The detail's footers are the statistic row's count and sums.
    void expectFootersOfRow(TShowClientServerEmployeeDetailForm& w) {
        TXBQuery* q = form->Query;
        EXPECT_EQ(w.DBGrid->FooterText("SERVER_ID"), q->FieldByName("SERVER_EMPLOYEE_NUMBER")->AsString());
        EXPECT_EQ(w.QyData->RecordCount(), q->FieldByName("SERVER_EMPLOYEE_NUMBER")->AsInteger());
        for (const char* money : {"SERVER_EMPLOYEE_MONEY", "SERVER_EVECTION_MONEY", "EMPLOYEE_TOTAL_MONEY"}) {
            double sum = 0;
            for (w.QyData->First(); !w.QyData->Eof(); w.QyData->Next())
                sum += w.QyData->FieldByName(money)->AsFloat();
            EXPECT_DOUBLE_EQ(sum, q->FieldByName(money)->AsFloat()) << money;
        }
    }
    QPointer<TSumClientServerEmployeeForm> form;
};

TEST_F(StaffFeeStatistics, RowsPerNumberAndNameInTheChosenOrderAndTheirLinesAddUp) {
    open(false, 3); // "按差旅费用排序": travel money, then count, then number
    EXPECT_EQ(form->windowTitle(), "员工派工费用统计报表窗口");
    EXPECT_EQ(form->XB3DLabel1->Caption(), "查找条件：");
    EXPECT_EQ(shown(), (QStringList{"E1|张叁|1|1|1|2", "E2||1|7|1|8", "E1|张三|3|35|10|45"}));
    EXPECT_EQ(form->DBGrid1->FooterText("EMPLOYEE_NAME"), "3");
    EXPECT_EQ(form->DBGrid1->FooterText("SERVER_EMPLOYEE_NUMBER"), "5");

    form->Query->First();
    detail([&](TShowClientServerEmployeeDetailForm& w) {
        EXPECT_EQ(w.Label24->text(), "员工编号:E1  员工姓名:张叁");
        expectFootersOfRow(w);
        // "前条" on the first employee loads that employee again, then tells of the end.
        w.QyData->XBQueryClose();
        bool loadedFirst = false;
        messages().whileShown = [&] { loadedFirst = w.QyData->Active(); };
        clickButton(w.button1_prior);
        messages().whileShown = {};
        EXPECT_EQ(messages().last(), "已到第一个纪录");
        EXPECT_TRUE(loadedFirst);
        clickButton(w.button1_next); // the line without a name is found
        EXPECT_EQ(w.QyData->RecordCount(), 1);
        expectFootersOfRow(w);
        clickButton(w.button1_next);
        expectFootersOfRow(w);
        EXPECT_EQ(rows(*w.QyData, {"SERVER_ID", "STATUS"}),
                  (QStringList{"NS1|未审核", "NS2|已审核", "NS4|已审核"}));
        // "相关派工单" shows the current line's order.
        w.QyData->Last();
        bool shown = false;
        onNextModal<TDShowClientServerForm>([&](TDShowClientServerForm& order) {
            shown = true;
            EXPECT_EQ(order.QyServer->FieldByName("SERVER_ID")->AsString(), "NS4");
            clickButton(order.button_close);
        });
        clickButton(w.button_Ok);
        EXPECT_TRUE(shown);
        // An unaudited line is pink, its text pink when selected.
        QImage image(10, 10, QImage::Format_RGB32);
        QPainter painter(&image);
        w.DBGrid->OnApplyCellAttr(w.DBGrid, nullptr, painter, {false, false, 0});
        EXPECT_EQ(painter.brush().color(), QColor(255, 210, 255));
        painter.setBrush(Qt::white);
        w.DBGrid->OnApplyCellAttr(w.DBGrid, nullptr, painter, {false, false, 1});
        EXPECT_EQ(painter.brush().color(), QColor(Qt::white));
        w.DBGrid->OnApplyCellAttr(w.DBGrid, nullptr, painter, {true, false, 0});
        EXPECT_EQ(painter.pen().color(), QColor(255, 210, 255));
    });
    // The detail's steps moved the statistic.
    EXPECT_EQ(form->Query->FieldByName("EMPLOYEE_NAME")->AsString(), "张三");
}

TEST_F(StaffFeeStatistics, ASecondLevelRegionCountsItsOwnClientsOnly) {
    open(false, 0);
    selectNode(*form->XBTreeView, "001001");
    EXPECT_EQ(shown(), QStringList{"E1|张三|2|30|5|35"});
    detail([&](TShowClientServerEmployeeDetailForm& w) { expectFootersOfRow(w); });
}

TEST_F(StaffFeeStatistics, ACancelledOpeningAsksNothingAndAFindOnTheLinesMoneyWorks) {
    open(true);
    EXPECT_EQ(form->XB3DLabel1->Caption(), "");
    EXPECT_TRUE(form->Query->IsEmpty());
    // "员工提成" is the staff line's: the order table's column of that name is not meant.
    findEqualNext("员工提成", "7");
    chooseNext(0);
    pressKey(form, Qt::Key_F10);
    EXPECT_EQ(messages().texts(), QStringList{});
    EXPECT_EQ(shown(), QStringList{"E2||1|7|1|8"});
    detail([&](TShowClientServerEmployeeDetailForm& w) { expectFootersOfRow(w); });

    findEqualNext("客户名称", "甲");
    chooseNext(0);
    pressKey(form, Qt::Key_F10);
    EXPECT_EQ(shown(), QStringList{"E1|张三|2|30|5|35"});
    detail([&](TShowClientServerEmployeeDetailForm& w) { expectFootersOfRow(w); });

    // The order's time is found by its date.
    t.exec("UPDATE XB_CLIENT_SERVER_TABLE SET SERVER_DATE = '2026-03-01' WHERE SERVER_RECORD_ID = 'S3'");
    findEqualNext("派工时间", "2026-03-01");
    chooseNext(0);
    pressKey(form, Qt::Key_F10);
    EXPECT_EQ(messages().texts(), QStringList{});
    EXPECT_EQ(shown(), QStringList{"E2||1|7|1|8"});
}

// The find offers the status first and, after the dictionary's fields, the staff line's money, the
// three names and then the three dates.
TEST_F(StaffFeeStatistics, TheFindEndsWithTheMoneyTheNamesAndThenTheDates) {
    SeedServerFieldTable();
    open(false, 0);
    QStringList offered;
    pushScript([&](ui::TForm* f) {
        auto* fields = f->findChild<QComboBox*>("ComboBox1");
        for (int i = 0; fields && i < fields->count(); ++i)
            offered << fields->itemText(i);
        return int(ui::mrCancel);
    });
    pressKey(form, Qt::Key_F10);
    EXPECT_EQ(ui::pendingModalScripts(), 0);
    ASSERT_GT(offered.size(), 8);
    EXPECT_EQ(offered.front(), "状态");
    EXPECT_EQ(offered.mid(offered.size() - 8), (QStringList{"员工提成", "差旅费用", "审核人员", "建档人员",
                                                            "修改人员", "审核日期", "建档日期", "修改日期"}));
}

// The detail's columns stand in the dispatch dictionary's order, the order's date in the place
// of its time; the stamps and money follow.
TEST_F(StaffFeeStatistics, TheDetailsColumnsFollowTheDispatchDictionarysOrder) {
    SeedServerFieldTable();
    t.exec("UPDATE SYS_CLIENT_SERVER_FIELD_TABLE SET FIELD_ORDER = CASE FIELD_NAME WHEN 'CLIENT_NAME' THEN "
           "-4 WHEN 'CLIENT_ID' THEN -3 WHEN 'SERVER_DATE_TIME' THEN -2 WHEN 'SERVER_ID' THEN -1 ELSE "
           "FIELD_ORDER END");
    open(false, 0);
    ASSERT_TRUE(form->Query->Locate("EMPLOYEE_NAME", QStringLiteral("张三")));
    const QStringList columns{"状态",     "客户名称", "产品ID",   "派工时间", "派工编号",
                              "员工提成", "差旅费用", "合计费用", "备注",     "审核人员",
                              "审核日期", "修改人员", "修改日期", "建档人员", "建档日期"};
    detail([&](TShowClientServerEmployeeDetailForm& w) {
        EXPECT_EQ(titlesAsShown(*w.DBGrid), columns);
        EXPECT_EQ(rowAsShown(*w.DBGrid, 0).mid(1, 2), (QStringList{"甲", "C1"}));
        // A step lists the next employee in the same columns.
        clickButton(w.button1_next);
        EXPECT_EQ(titlesAsShown(*w.DBGrid), columns);
    });
}

// The find fields compare the dictionary's type exactly: the seeded "DATE" of 销售日期 is text,
// a row typed "Date" a date.
TEST_F(StaffFeeStatistics, AFindFieldTypedDATEInCapitalsIsText) {
    open(false, 0);
    t.exec(
        "UPDATE SYS_CLIENT_SERVER_FIELD_TABLE SET FIELD_TYPE = 'Date' WHERE FIELD_NAME = 'SERVER_TEXT_NOTE'");
    TSumClientServerEmployeeForm again;
    const auto kind = [](const TFieldsDataArray& fields, const char* name) {
        for (const TFieldsData& f : fields)
            if (f.FieldName == QLatin1String(name)) return f.DataType;
        return QStringLiteral("none");
    };
    EXPECT_EQ(kind(form->FindFieldsArray, "SELL_DATE"), "C");
    EXPECT_EQ(kind(again.FindFieldsArray, "SERVER_TEXT_NOTE"), "D");
    EXPECT_EQ(kind(again.FindFieldsArray, "SERVER_MONEY"), "N");
}

} // namespace
