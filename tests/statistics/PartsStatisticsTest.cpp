// The parts statistics driven offscreen: by part type (the node's own parts, then each child with
// everything below it, however deep; rows of no quantity left out) and by part name, the find,
// the cancelled opening and the cache of a computed node.
#include "clients/ShowClientForm.h"
#include "controls/XB3DLabel.h"
#include "controls/XBNDBGrid.h"
#include "controls/XBTreeView.h"
#include "core/XBQuery.h"
#include "dispatchviews/DShowClientServerForm.h"
#include "reports/SelectPrintTableForm.h"
#include "statistics/AdjunctServerSumForm.h"
#include "statistics/ShowClientAdjunctForm.h"
#include "tests/statistics/StatisticsFixture.h"
#include "tests/support/GridDriving.h"
#include "tests/support/OpenedDocuments.h"
#include "tests/support/StatementLog.h"
#include "tests/support/WidgetEvents.h"
#include "tests/support/XlsxReader.h"

#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>

namespace {

class PartsStatistics : public StatisticsTest {
protected:
    PartsStatistics() {
        grant(QStringLiteral("售后配件更换统计报表"));
        // The table as its folder declares it, when that is not there yet.
        t.exec(
            "CREATE TABLE IF NOT EXISTS XB_SERVER_ADJUNCT_TABLE (SERVER_RECORD_ID VARCHAR(16) COLLATE GBK "
            "NOT "
            "NULL, ADJUNCT_ORDER INTEGER NOT NULL, ADJUNCT_TYPE_ID VARCHAR(16) COLLATE GBK, ADJUNCT_NAME "
            "VARCHAR(50) COLLATE GBK, ADJUNCT_NUMBER FLOAT, ADJUNCT_PRICE FLOAT, ADJUNCT_SELL_MONEY FLOAT, "
            "ADJUNCT_SERIAL_ID VARCHAR(50) COLLATE GBK, ADJUNCT_REPAIR_DATE VARCHAR(10) COLLATE GBK, NOTE "
            "VARCHAR(160) COLLATE GBK, PRIMARY KEY (SERVER_RECORD_ID, ADJUNCT_ORDER)) WITHOUT ROWID");
        // Part types are time codes: a child's code is no prefix of its parent's.
        t.exec("INSERT INTO XB_ADJUNCT_TYPE_TABLE (ADJUNCT_TYPE_ID, PRIOR_ID, ADJUNCT_TYPE_NAME, ORDER_ID) "
               "VALUES "
               "('250101000001','G001','压缩机',1),('250101000002','250101000001','外机',1),"
               "('250101000003','250101000002','风扇',1),('250101000004','G001','辅料',2)");
        line("S1", 1, "250101000001", "螺丝", 2, 20);
        line("S1", 2, "250101000002", "螺丝", 1, 5);
        line("S2", 1, "250101000003", "电机", 3, 30);
        line("S3", 1, "250101000004", "垫片", 0, 0);
        line("S4", 1, "G001", "胶带", 1, 1);
    }
    ~PartsStatistics() override { delete form; }
    void line(const QString& order, int n, const QString& type, const QString& name, double number,
              double money) {
        t.exec(QStringLiteral(
                   "INSERT INTO XB_SERVER_ADJUNCT_TABLE (SERVER_RECORD_ID, ADJUNCT_ORDER, ADJUNCT_TYPE_ID, "
                   "ADJUNCT_NAME, ADJUNCT_NUMBER, ADJUNCT_SELL_MONEY) VALUES ('%1',%2,'%3','%4',%5,%6)")
                   .arg(order)
                   .arg(n)
                   .arg(type, name)
                   .arg(number)
                   .arg(money));
    }
    TAdjunctServerSumForm& open(bool cancel = false) {
        if (cancel)
            cancelFindNext();
        else
            findAllNext();
        form = new TAdjunctServerSumForm;
        showActive(form);
        EXPECT_EQ(ui::pendingModalScripts(), 0);
        return *form;
    }
    QStringList byType() {
        return rows(*form->QyTypeSum, {"ADJUNCT_TYPE_NAME", "ADJUNCT_NUMBER", "ADJUNCT_SELL_MONEY"});
    }
    QStringList byName() {
        return rows(*form->Query, {"ADJUNCT_NAME", "ADJUNCT_NUMBER", "ADJUNCT_SELL_MONEY"});
    }
    QPointer<TAdjunctServerSumForm> form;
};

TEST_F(PartsStatistics, ByTypeTheNodesOwnPartsThenEachChildWithEverythingBelowIt) {
    open();
    EXPECT_EQ(form->windowTitle(), "售后配件更换数据统计报表窗口");
    EXPECT_EQ(form->XB3DLabel1->Caption(), "查找条件：");
    // "辅料" adds up to 0 and gives no row; the grandchild's parts count under "压缩机".
    EXPECT_EQ(byType(), (QStringList{"配件类别|1|1", "压缩机|6|55"}));
    EXPECT_EQ(form->DBGrid1->FooterText("ADJUNCT_NUMBER"), "7");
    selectNode(*form->XBTreeView, "250101000001");
    EXPECT_EQ(byType(), (QStringList{"压缩机|2|20", "外机|4|35"}));

    chooseNext(0); // by quantity
    clickButton(form->RadioButton4);
    EXPECT_TRUE(form->DBGrid2->isVisibleTo(form));
    EXPECT_EQ(byName(), (QStringList{"电机|3|30", "螺丝|3|25"}));
    selectNode(*form->XBTreeView, "G001");
    EXPECT_EQ(byName(), (QStringList{"电机|3|30", "螺丝|3|25", "胶带|1|1", "垫片|0|0"}));

    // Back and forth on one node computes nothing.
    StatementLog log(t.db());
    clickButton(form->RadioButton3);
    clickButton(form->RadioButton4);
    EXPECT_EQ(log.matching("GROUP BY").size(), 1); // by type, computed for the root once
    clickButton(form->RadioButton3);
    EXPECT_EQ(log.matching("GROUP BY").size(), 1);
}

TEST_F(PartsStatistics, AFindNarrowsBothGroupingsAndACancelledOpeningShowsNoType) {
    open(true);
    EXPECT_EQ(form->XB3DLabel1->Caption(), "查找条件：不显示资料");
    EXPECT_TRUE(form->QyTypeSum->Active());
    EXPECT_TRUE(form->QyTypeSum->IsEmpty());
    chooseNext(2); // by name
    clickButton(form->RadioButton4);
    EXPECT_EQ(byName(), (QStringList{"垫片|0|0", "电机|3|30", "胶带|1|1", "螺丝|3|25"}));

    findEqualNext("配件名称", "螺丝");
    chooseNext(0);
    pressKey(form, Qt::Key_F10);
    EXPECT_EQ(messages().texts(), QStringList{});
    EXPECT_EQ(byName(), QStringList{"螺丝|3|25"});
    clickButton(form->RadioButton3);
    EXPECT_EQ(byType(), QStringList{"压缩机|3|25"});

    // A find by type keeps the by-name sort: no question on returning.
    findEqualNext("配件名称", "电机");
    pressKey(form, Qt::Key_F10);
    EXPECT_EQ(byType(), QStringList{"压缩机|3|30"});
    clickButton(form->RadioButton4);
    EXPECT_EQ(ui::pendingModalScripts(), 0);
    EXPECT_EQ(byName(), QStringList{"电机|3|30"});
    EXPECT_EQ(form->OrderByText, " ORDER BY ADJUNCT_NUMBER DESC,ADJUNCT_SELL_MONEY DESC,A.ADJUNCT_NAME ");
}

// A product name finds the lines of its clients' orders, in both groupings and the detail.
TEST_F(PartsStatistics, AProductNameFindsTheLinesOfItsClientsOrders) {
    findEqualNext("产品名称", "KF-1");
    chooseNext(0);
    form = new TAdjunctServerSumForm;
    showActive(form);
    EXPECT_EQ(byType(), QStringList{"压缩机|6|55"});
    clickButton(form->RadioButton4);
    EXPECT_EQ(byName(), (QStringList{"电机|3|30", "螺丝|3|25"}));
    ASSERT_TRUE(form->Query->Locate("ADJUNCT_NAME", QStringLiteral("螺丝")));
    onNextModal<TShowClientAdjunctForm>([&](TShowClientAdjunctForm& w) {
        EXPECT_EQ(rows(*w.Query, {"SERVER_ID", "ADJUNCT_NUMBER"}), (QStringList{"NS1|2", "NS1|1"}));
        clickButton(w.button_close);
    });
    clickButton(form->SpeedButton4);
    EXPECT_EQ(ui::pendingModalScripts(), 0);
    EXPECT_EQ(messages().texts(), QStringList{});
}

// The part lines behind a row: a type with every type below it (codes are no prefixes here), or
// exactly one name, within the statistic's find.
TEST_F(PartsStatistics, TheDetailListsTheLinesOfTheRowsTypeOrNameAndStepsThroughTheRows) {
    line("S3", 2, "250101000004", "O''Ring", 4, 8);
    open();
    ASSERT_TRUE(form->QyTypeSum->Locate("ADJUNCT_TYPE_NAME", QStringLiteral("压缩机")));
    bool shown = false;
    onNextModal<TShowClientAdjunctForm>([&](TShowClientAdjunctForm& w) {
        shown = true;
        EXPECT_EQ(w.windowTitle(), "售后配件更换明细窗口");
        EXPECT_EQ(w.XB3DLabel1->Caption(), "配件类别:压缩机");
        EXPECT_EQ(rows(*w.Query, {"SERVER_ID", "ADJUNCT_NAME", "ADJUNCT_NUMBER"}),
                  (QStringList{"NS1|螺丝|2", "NS1|螺丝|1", "NS2|电机|3"}));
        EXPECT_EQ(w.DBGrid->FooterText("SERVER_ID"), "合计");
        EXPECT_EQ(w.DBGrid->FooterText("ADJUNCT_NAME"), "3");
        EXPECT_EQ(w.DBGrid->FooterText("ADJUNCT_NUMBER"), "6");
        // A step on lists the next row; a step past the last says so and lists it again.
        clickButton(w.button1_next);
        EXPECT_EQ(w.XB3DLabel1->Caption(), "配件类别:辅料");
        EXPECT_EQ(rows(*w.Query, {"SERVER_ID", "ADJUNCT_NAME"}), (QStringList{"NS3|垫片", "NS3|O'Ring"}));
        EXPECT_TRUE(messages().texts().isEmpty());
        clickButton(w.button1_next);
        messages().expect({"已到最后一个纪录"});
        EXPECT_EQ(w.Query->RecordCount(), 2);
        // The line's order, by its record identifier.
        w.Query->Last();
        onNextModal<TDShowClientServerForm>([](TDShowClientServerForm& order) {
            EXPECT_EQ(order.QyServer->FieldByName("SERVER_ID")->AsString(), "NS3");
            clickButton(order.button_close);
        });
        clickButton(w.SpeedButton3);
        clickButton(w.button_close);
    });
    clickButton(form->SpeedButton4);
    EXPECT_TRUE(shown);

    chooseNext(2); // by name
    clickButton(form->RadioButton4);
    ASSERT_TRUE(form->Query->Locate("ADJUNCT_NAME", QStringLiteral("O'Ring")));
    onNextModal<TShowClientAdjunctForm>([&](TShowClientAdjunctForm& w) {
        EXPECT_EQ(w.XB3DLabel1->Caption(), "配件名称:O'Ring");
        EXPECT_EQ(rows(*w.Query, {"SERVER_ID", "ADJUNCT_NAME"}), QStringList{"NS3|O'Ring"});
        clickButton(w.button_close);
    });
    clickButton(form->SpeedButton4);
}

// Lines without a part name (an empty text is stored as NULL) make one row by name, and its detail
// lists exactly those lines.
TEST_F(PartsStatistics, TheRowOfLinesWithoutANameListsThoseLines) {
    t.exec("INSERT INTO XB_SERVER_ADJUNCT_TABLE (SERVER_RECORD_ID, ADJUNCT_ORDER, ADJUNCT_TYPE_ID, "
           "ADJUNCT_NAME, ADJUNCT_NUMBER, ADJUNCT_SELL_MONEY) VALUES ('S1',3,'250101000002',NULL,5,50),"
           "('S3',2,'250101000004',NULL,2,4)");
    open();
    chooseNext(2); // by name
    clickButton(form->RadioButton4);
    EXPECT_EQ(byName(), (QStringList{"|7|54", "垫片|0|0", "电机|3|30", "胶带|1|1", "螺丝|3|25"}));
    form->Query->First();
    bool shown = false;
    onNextModal<TShowClientAdjunctForm>([&](TShowClientAdjunctForm& w) {
        shown = true;
        EXPECT_EQ(w.XB3DLabel1->Caption(), "配件名称:");
        EXPECT_EQ(rows(*w.Query, {"SERVER_ID", "ADJUNCT_ORDER", "ADJUNCT_NUMBER"}),
                  (QStringList{"NS1|3|5", "NS3|2|2"}));
        EXPECT_EQ(w.DBGrid->FooterText("ADJUNCT_NUMBER"), "7");
        // A step on lists the next name's lines.
        clickButton(w.button1_next);
        EXPECT_EQ(rows(*w.Query, {"SERVER_ID", "ADJUNCT_NAME"}), QStringList{"NS3|垫片"});
        clickButton(w.button_close);
    });
    clickButton(form->SpeedButton4);
    EXPECT_TRUE(shown);
    EXPECT_EQ(messages().texts(), QStringList{});
}

// The Excel export of either grouping ends in "合计:" and the grid's quantity and money totals.
TEST_F(PartsStatistics, TheExcelExportEndsInTheTotalsLineOfTheShownGrouping) {
    open();
    const struct {
        QRadioButton* mode;
        const char* firstRow;
        int records;
    } cases[] = {{form->RadioButton3, "配件类别", 2}, {form->RadioButton4, "电机", 4}};
    for (const auto& c : cases) {
        if (c.mode == form->RadioButton4) chooseNext(0); // the by-name sort question: by quantity
        clickButton(c.mode);
        OpenedDocuments opened;
        onNextModal<TSelectPrintTableForm>([](TSelectPrintTableForm& w) { clickButton(w.Button_Excel); },
                                           ui::mrCancel);
        pressKey(form, Qt::Key_F11);
        EXPECT_EQ(ui::pendingModalScripts(), 0);
        ASSERT_EQ(opened.paths.size(), 1);
        const XlsxSheet sheet = readXlsxSheet(opened.paths.back());
        EXPECT_EQ(sheet.value("B2"), c.firstRow);
        const QString foot = QString::number(c.records + 2);
        EXPECT_EQ(sheet.value("B" + foot), "合计:") << c.firstRow;
        EXPECT_EQ(sheet.value("C" + foot), "7") << c.firstRow;
        EXPECT_EQ(sheet.value("D" + foot), "56") << c.firstRow;
    }
}

// "相关客户资料" shows the client of the line clicked, the button resting while it is open.
TEST_F(PartsStatistics, TheDetailShowsTheClickedLinesClient) {
    line("S3", 2, "250101000002", "螺丝", 1, 1); // a line of R2's order
    open();
    ASSERT_TRUE(form->QyTypeSum->Locate("ADJUNCT_TYPE_NAME", QStringLiteral("压缩机")));
    onNextModal<TShowClientAdjunctForm>([&](TShowClientAdjunctForm& w) {
        ASSERT_EQ(w.Query->RecordCount(), 4);
        clickRow(*w.DBGrid, 3); // NS3's line
        onNextModal<TShowClientForm>([&](TShowClientForm& client) {
            EXPECT_FALSE(w.SpeedButton1->isEnabled());
            EXPECT_EQ(client.QyMaster->FieldByName("CLIENT_RECORD_ID")->AsString(), "R2");
            clickButton(client.button_close);
        });
        clickButton(w.SpeedButton1);
        EXPECT_TRUE(w.SpeedButton1->isEnabled());
        clickButton(w.button_close);
    });
    clickButton(form->SpeedButton4);
    EXPECT_EQ(ui::pendingModalScripts(), 0);
    EXPECT_EQ(messages().texts(), QStringList{});
}

} // namespace
