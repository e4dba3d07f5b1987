// The order statistics window driven offscreen: the opening find, the three groupings over a
// fixture whose first product type has no order number and whose money is partly empty, the
// region filter, the cache of a computed node, the find, and printing.
#include "controls/XB3DLabel.h"
#include "controls/XBNDBGrid.h"
#include "controls/XBTreeView.h"
#include "core/Globals.h"
#include "core/XBQuery.h"
#include "dispatchviews/SelectShowClientServerForm.h"
#include "reports/PreviewForm.h"
#include "reports/PrintTemplateStore.h"
#include "reports/SelectPrintTableForm.h"
#include "reports/ShippedTemplates.h"
#include "statistics/SumClientServerForm.h"
#include "tests/statistics/StatisticsFixture.h"
#include "tests/support/MessageAnswers.h"
#include "tests/support/OpenedDocuments.h"
#include "tests/support/PdfText.h"
#include "tests/support/StatementLog.h"
#include "tests/support/WidgetEvents.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>

namespace {

class OrderStatistics : public StatisticsTest {
protected:
    ~OrderStatistics() override { delete form; }
    // Opens the window; the opening find takes all data unless `cancel`, the sort question is
    // answered with `sort` (-1 closes it).
    TSumClientServerForm& open(bool cancel = false, int sort = -1) {
        if (cancel)
            cancelFindNext();
        else
            findAllNext();
        chooseNext(sort);
        form = new TSumClientServerForm;
        showActive(form);
        EXPECT_EQ(ui::pendingModalScripts(), 0);
        return *form;
    }
    const QStringList nodeColumns{"ENDPRODUCT_TYPE_ID", "ENDPRODUCT_TYPE_NAME", "SERVER_NUMBER",
                                  "SERVER_MONEY", "SERVER_ADJUNCT_MONEY"};
    // Every row of the shown grouping counts the orders its drill-down condition selects.
    void expectRowsCountTheirOrders() {
        TXBQuery* q = form->ModeQuery();
        for (q->First(); !q->Eof(); q->Next()) {
            const TFindCondition c = form->RowCondition();
            EXPECT_EQ(countOrders(c.Text, c.Params), q->FieldByName("SERVER_NUMBER")->AsInteger())
                << c.Text.toStdString();
        }
    }
    // The order list of the first row, stepped through every row: it lists the orders the row
    // counted and its money adds up to the row's.
    void expectDrillDownMatchesEveryRow() {
        TXBQuery* q = form->ModeQuery();
        ASSERT_FALSE(q->IsEmpty());
        q->First();
        onNextModal<TSelectShowClientServerForm>(
            [&](TSelectShowClientServerForm& w) {
                for (int row = 0; row < q->RecordCount(); ++row) {
                    if (row > 0) clickButton(w.button1_next);
                    EXPECT_EQ(w.Query->RecordCount(), q->FieldByName("SERVER_NUMBER")->AsInteger()) << row;
                    double money = 0;
                    for (w.Query->First(); !w.Query->Eof(); w.Query->Next())
                        money += w.Query->FieldByName("SERVER_MONEY")->AsFloat();
                    EXPECT_DOUBLE_EQ(money, q->FieldByName("SERVER_MONEY")->AsFloat()) << row;
                }
            },
            ui::mrCancel);
        clickButton(form->SpeedButton4);
        EXPECT_EQ(ui::pendingModalScripts(), 0);
        EXPECT_TRUE(form->SpeedButton4->isEnabled());
    }
    QPointer<TSumClientServerForm> form;
};

TEST_F(OrderStatistics, AllDataCountsEveryClientsOrdersAndEmptyMoneySumsEmpty) {
    open();
    EXPECT_EQ(form->windowTitle(), "售后派工数据统计报表窗口");
    EXPECT_EQ(count("SYS_CLIENT_SERVER_FIELD_TABLE"), 15);
    EXPECT_EQ(form->XB3DLabel1->Caption(), "查找条件：");
    EXPECT_EQ(form->OrderByText,
              " ORDER BY B.CLIENT_ID,B.CLIENT_NAME,B.ENDPRODUCT_NAME,B.ENDPRODUCT_STANDARD");
    EXPECT_EQ(rows(*form->Query, {"CLIENT_ID", "SERVER_NUMBER", "SERVER_MONEY", "SERVER_ADJUNCT_MONEY"}),
              (QStringList{"C1|2|100|50", "C2|1|50|", "C3|1|10|1", "C4|1||"}));
    EXPECT_EQ(form->DBGrid1->FooterText("SERVER_NUMBER"), "5");
    EXPECT_TRUE(form->DBGrid1->isVisibleTo(form));
    expectRowsCountTheirOrders();
    expectDrillDownMatchesEveryRow();
}

TEST_F(OrderStatistics, TypeAndRegionRowsSumTheirWholeSubtreeOnceEach) {
    open();
    clickButton(form->RadioButton4);
    EXPECT_TRUE(form->XBTreeViewType->isVisibleTo(form));
    EXPECT_FALSE(form->XBTreeView->isVisibleTo(form));
    // "空调" holds its child's client although the type itself has no order number; the client
    // without a type is in no row.
    EXPECT_EQ(rows(*form->QyTypeSum, nodeColumns), (QStringList{"001|空调|3|150|50", "002|冰箱|1|10|1"}));
    EXPECT_EQ(form->DBGrid3->FooterText("SERVER_NUMBER"), "4");
    expectRowsCountTheirOrders();
    expectDrillDownMatchesEveryRow();

    selectNode(*form->XBTreeViewType, "001001");
    EXPECT_EQ(rows(*form->QyTypeSum, nodeColumns), QStringList{"001001|挂机|1|50|"});

    clickButton(form->RadioButton3);
    EXPECT_EQ(rows(*form->QyRegionSum, nodeColumns), (QStringList{"001|华东|3|150|50", "002|华北|2|10|1"}));
    EXPECT_TRUE(form->DBGrid2->isVisibleTo(form));
    expectRowsCountTheirOrders();
    expectDrillDownMatchesEveryRow();

    // Back to a node computed before: its rows are shown without a statement.
    StatementLog log(t.db());
    clickButton(form->RadioButton4);
    EXPECT_EQ(log.matching("GROUP BY").size(), 0);
    EXPECT_EQ(rows(*form->QyTypeSum, nodeColumns), QStringList{"001001|挂机|1|50|"});
}

TEST_F(OrderStatistics, ARegionLimitsTheClientsAndItsRowsCountUnderIt) {
    open();
    selectNode(*form->XBTreeView, "001");
    EXPECT_EQ(rows(*form->Query, {"CLIENT_ID", "SERVER_NUMBER"}), (QStringList{"C1|2", "C2|1"}));
    expectRowsCountTheirOrders();
    selectNode(*form->XBTreeView, "001001");
    EXPECT_EQ(rows(*form->Query, {"CLIENT_ID"}), QStringList{"C1"});
}

TEST_F(OrderStatistics, ACancelledOpeningShowsNothingUntilAFindAndTheFindIsBound) {
    open(true);
    EXPECT_EQ(form->XB3DLabel1->Caption(), "查找条件：不显示资料");
    EXPECT_TRUE(form->Query->Active());
    EXPECT_TRUE(form->Query->IsEmpty());
    selectNode(*form->XBTreeView, "001");
    EXPECT_TRUE(form->Query->IsEmpty());
    clickButton(form->RadioButton4);
    EXPECT_TRUE(form->QyTypeSum->IsEmpty());

    // A find recomputes the shown grouping and every other one follows it; the name typed is bound.
    StatementLog log(t.db());
    findEqualNext("客户名称", "甲' OR '1'='1");
    pressKey(form, Qt::Key_F10);
    EXPECT_TRUE(form->QyTypeSum->IsEmpty());
    EXPECT_FALSE(log.matching("GROUP BY").join("").contains("OR '1'"));
    findEqualNext("客户名称", "甲");
    pressKey(form, Qt::Key_F10);
    EXPECT_EQ(messages().texts(), QStringList{});
    EXPECT_TRUE(form->XB3DLabel1->Caption().startsWith("查找条件："))
        << form->XB3DLabel1->Caption().toStdString();
    EXPECT_TRUE(form->XB3DLabel1->Caption().contains("甲"));
    EXPECT_EQ(rows(*form->QyTypeSum, nodeColumns), QStringList{"001|空调|2|100|50"});
    expectRowsCountTheirOrders();
    expectDrillDownMatchesEveryRow();
    clickButton(form->RadioButton3);
    EXPECT_EQ(rows(*form->QyRegionSum, {"ENDPRODUCT_TYPE_ID", "SERVER_NUMBER"}), QStringList{"001|2"});
    // The finds in the other groupings kept the client sort; one by client asks it again.
    clickButton(form->RadioButton1);
    EXPECT_EQ(rows(*form->Query, {"CLIENT_ID", "SERVER_NUMBER"}), QStringList{"C1|2"});
    EXPECT_EQ(form->OrderByText,
              " ORDER BY B.CLIENT_ID,B.CLIENT_NAME,B.ENDPRODUCT_NAME,B.ENDPRODUCT_STANDARD");
    findEqualNext("客户名称", "甲");
    chooseNext(1); // by name
    pressKey(form, Qt::Key_F10);
    EXPECT_EQ(ui::pendingModalScripts(), 0);
    EXPECT_EQ(form->OrderByText, " ORDER BY B.CLIENT_NAME");
}

// The dictionary's date-and-time texts are found by their stored date columns.
TEST_F(OrderStatistics, AFindOnTheOrderOrCompletionTimeFindsByItsDate) {
    t.exec("UPDATE XB_CLIENT_SERVER_TABLE SET SERVER_DATE = '2026-03-01', ACCOMPLISH_DATE = '2026-03-05' "
           "WHERE SERVER_RECORD_ID IN ('S1','S4');"
           "UPDATE XB_CLIENT_SERVER_TABLE SET SERVER_DATE = '2026-03-02', ACCOMPLISH_DATE = '2026-03-01' "
           "WHERE SERVER_RECORD_ID = 'S3'");
    const struct {
        const char* caption;
        QStringList clients;
    } cases[] = {{"派工时间", {"C1|1", "C3|1"}}, {"完工时间", {"C2|1"}}};
    open();
    for (const auto& c : cases) {
        findEqualNext(c.caption, "2026-03-01");
        chooseNext(-1); // the sort question of the new find
        pressKey(form, Qt::Key_F10);
        EXPECT_EQ(ui::pendingModalScripts(), 0);
        EXPECT_EQ(messages().texts(), QStringList{}) << c.caption;
        EXPECT_EQ(rows(*form->Query, {"CLIENT_ID", "SERVER_NUMBER"}), c.clients) << c.caption;
        clickButton(form->RadioButton4);
        EXPECT_EQ(form->DBGrid3->FooterText("SERVER_NUMBER"), QString::number(c.clients.size())) << c.caption;
        clickButton(form->RadioButton1);
    }
}

TEST_F(OrderStatistics, PrintHandsTheModesRowsAndFootersToThePrintChoice) {
    open();
    clickButton(form->RadioButton4);
    QString index;
    QStringList fields, footer;
    TDataSet* printed = nullptr;
    onNextModal<TSelectPrintTableForm>(
        [&](TSelectPrintTableForm& w) {
            index = w.GPRINT_INDEX;
            printed = w.PrintDataSet;
            for (const TPrintFields& f : w.DetailFields)
                fields << f.FieldName + ":" + f.Caption;
            for (const TExcelFieldName& f : w.ExportFooter)
                footer << f.FieldName;
        },
        ui::mrCancel);
    pressKey(form, Qt::Key_F11);
    EXPECT_EQ(index, "SumClientServerForm3");
    EXPECT_EQ(printed, form->QyTypeSum);
    // The default dictionary sums the service fee only.
    EXPECT_EQ(fields, (QStringList{"ENDPRODUCT_TYPE_NAME:产品类别", "SERVER_NUMBER:派工次数",
                                   "SERVER_MONEY:服务费用"}));
    EXPECT_EQ(footer, (QStringList{"", "4", form->DBGrid3->FooterText("SERVER_MONEY")}));
}

// The shipped list templates print the three fees of every grouping with two decimals and total
// them, also those the default dictionary offers no print column for; printed to PDF.
TEST_F(OrderStatistics, TheShippedTemplatesPrintEveryFeeWithTwoDecimalsAndATotalsLine) {
    t.exec("UPDATE XB_CLIENT_SERVER_TABLE SET SERVER_MONEY = SERVER_MONEY + 0.5 WHERE SERVER_MONEY = 10;"
           "UPDATE XB_CLIENT_SERVER_TABLE SET SERVER_ADJUNCT_MONEY = SERVER_ADJUNCT_MONEY + 0.5;"
           "UPDATE XB_CLIENT_SERVER_TABLE SET SERVER_TOTAL_MONEY = COALESCE(SERVER_MONEY, 0) + "
           "COALESCE(SERVER_ADJUNCT_MONEY, 0) WHERE SERVER_MONEY IS NOT NULL OR SERVER_ADJUNCT_MONEY IS NOT "
           "NULL;"
           "INSERT INTO SYS_PRINT_NAME_TABLE (PRINT_INDEX, PRINT_ID, PRINT_NAME, PRINT_TYPE) VALUES "
           "('SumClientServerForm1', '200900000017', '售后服务派工统计报表', 'M'),"
           "('SumClientServerForm2', '200900000018', '售后服务派工分区统计报表', 'M'),"
           "('SumClientServerForm3', '200900000019', '售后服务派工分类统计报表', 'M')");
    // Written before the window seeds its dictionary, the templates lay out all three fees.
    ASSERT_EQ(WriteShippedTemplates(TemplateFolder(),
                                    {{"200900000017", "SumClientServerForm1", "售后服务派工统计报表"},
                                     {"200900000018", "SumClientServerForm2", "售后服务派工分区统计报表"},
                                     {"200900000019", "SumClientServerForm3", "售后服务派工分类统计报表"}}),
              3);
    ClientFieldCaption.insert("CLIENT_ID", "客户编号");
    ClientFieldCaption.insert("CLIENT_NAME", "客户名称");
    open();
    struct Case {
        QRadioButton* mode;
        QStringList lines; // from the head line to the totals line
    };
    const QList<Case> cases{
        {form->RadioButton1,
         {"序号|客户编号|客户名称|派工次数|服务费用|配件费用|合计费用", "1|C1|甲|2|100.00|51.00|151.00",
          "2|C2|乙|1|50.00|50.00", "3|C3|丙|1|10.50|1.50|12.00", "4|C4|丁|1", "合计|5|160.50|52.50|213.00"}},
        {form->RadioButton3,
         {"序号|客户区域|派工次数|服务费用|配件费用|合计费用", "1|华东|3|150.00|51.00|201.00",
          "2|华北|2|10.50|1.50|12.00", "合计|5|160.50|52.50|213.00"}},
        {form->RadioButton4,
         {"序号|产品类别|派工次数|服务费用|配件费用|合计费用", "1|空调|3|150.00|51.00|201.00",
          "2|冰箱|1|10.50|1.50|12.00", "合计|4|160.50|52.50|213.00"}}};
    for (const Case& c : cases) {
        clickButton(c.mode);
        OpenedDocuments opened;
        onNextModal<TSelectPrintTableForm>([](TSelectPrintTableForm& choice) {
            // The default dictionary offers the service fee only.
            QStringList offered;
            for (const TPrintFields& f : choice.DetailFields)
                offered << f.FieldName;
            EXPECT_FALSE(offered.contains("SERVER_ADJUNCT_MONEY"));
            EXPECT_FALSE(offered.contains("SERVER_TOTAL_MONEY"));
            clickButton(choice.Button_Print);
        });
        pressKey(form, Qt::Key_F11);
        ASSERT_EQ(messages().texts().size(), 1) << c.mode->text().toStdString();
        EXPECT_TRUE(IsSavedReportMessage(messages().last()));
        messages().clear();
        ASSERT_EQ(opened.paths.size(), 1);
        const QStringList lines = PdfPageLines(ReadPdfWords(opened.paths[0]), 1);
        const qsizetype head = lines.indexOf(c.lines.front());
        ASSERT_GE(head, 0) << lines.join("\n").toStdString();
        EXPECT_EQ(lines.mid(head, c.lines.size()), c.lines) << c.mode->text().toStdString();
    }
}

TEST_F(OrderStatistics, WithoutThePrintRightF11DoesNothing) {
    grant("售后派工数据统计报表", "否否否是否否否");
    open();
    EXPECT_FALSE(form->button_print->isEnabled());
    bool shown = false;
    ui::setModalScriptFallback([&](ui::TForm*) {
        shown = true;
        return int(ui::mrCancel);
    });
    pressKey(form, Qt::Key_F11);
    ui::setModalScriptFallback({});
    EXPECT_FALSE(shown);
}

// The function keys press their buttons from wherever the focus stands, and go on to the
// focused control: F10 finds, F11 prints, F5 runs nothing (the statistics button is hidden),
// F12 closes. The bar's hidden buttons are the statistics bar's.
TEST_F(OrderStatistics, TheFunctionKeysPressTheirButtonsAndStillReachTheFocusedControl) {
    open();
    const struct {
        const char* name;
        bool shown;
        const char* caption;
    } bar[] = {{"Button_New", false, "新"},       {"button_analyze", false, "统计F5"},
               {"button_find", true, "查找F10"},  {"button_print", true, "打印F11"},
               {"button_close", true, "关闭F12"}, {"Button_Other", false, "其他"}};
    for (const auto& b : bar) {
        auto* button = form->findChild<QToolButton*>(b.name);
        ASSERT_NE(button, nullptr) << b.name;
        EXPECT_EQ(button->isVisibleTo(form), b.shown) << b.name;
        EXPECT_EQ(button->text(), QString::fromUtf8(b.caption)) << b.name;
    }
    auto* tail = form->findChild<QWidget*>("Panel1000");
    ASSERT_NE(tail, nullptr);
    EXPECT_EQ(tail->parentWidget(), form->ToolBar1);
    EXPECT_FALSE(tail->isVisibleTo(form));
    EXPECT_EQ(form->button_print->property("Tag").toInt(), 1);
    struct KeysSeen : QObject {
        QList<int> keys;
        bool eventFilter(QObject*, QEvent* e) override {
            if (e->type() == QEvent::KeyPress) keys << static_cast<QKeyEvent*>(e)->key();
            return false;
        }
    };
    int otherWindows = 0;
    ui::setModalScriptFallback([&](ui::TForm*) {
        ++otherWindows;
        return int(ui::mrCancel);
    });
    const auto pressEverywhere = [&](const char* where) {
        QWidget* focus = QApplication::focusWidget();
        ASSERT_NE(focus, nullptr) << where;
        ASSERT_EQ(focus->window(), form.data()) << where;
        KeysSeen seen;
        focus->installEventFilter(&seen);
        cancelFindNext();
        pressKey(form, Qt::Key_F10);
        EXPECT_EQ(ui::pendingModalScripts(), 0) << where;
        pushScript([](ui::TForm* f) {
            EXPECT_NE(qobject_cast<TSelectPrintTableForm*>(f), nullptr);
            return int(ui::mrCancel);
        });
        pressKey(form, Qt::Key_F11);
        EXPECT_EQ(ui::pendingModalScripts(), 0) << where;
        pressKey(form, Qt::Key_F5);
        focus->removeEventFilter(&seen);
        EXPECT_EQ(seen.keys, QList<int>({Qt::Key_F10, Qt::Key_F11, Qt::Key_F5})) << where;
        EXPECT_EQ(otherWindows, 0) << where;
    };
    pressEverywhere("at opening");
    for (QWidget* w : std::initializer_list<QWidget*>{form->XBTreeView, form->DBGrid1, form->RadioButton1}) {
        focusTo(w);
        pressEverywhere(w->objectName().toLatin1());
    }
    clickButton(form->RadioButton4);
    for (QWidget* w : std::initializer_list<QWidget*>{form->XBTreeViewType, form->DBGrid3}) {
        focusTo(w);
        pressEverywhere(w->objectName().toLatin1());
    }
    clickButton(form->RadioButton3);
    focusTo(form->DBGrid2);
    pressEverywhere("DBGrid2");
    ui::setModalScriptFallback({});
    EXPECT_EQ(messages().texts(), QStringList{});
    pressKey(form, Qt::Key_F12);
    QApplication::processEvents();
    EXPECT_TRUE(form.isNull() || !form->isVisible());
}

// A grouping whose statement fails shows the database error once, keeps this window in front
// with the mode's grid shown and its rows closed, and computes again when it is next shown.
TEST_F(OrderStatistics, AFailingStatementShowsTheErrorAndTheModesGridStays) {
    open();
    const auto breakOrders = [&] { t.exec("ALTER TABLE XB_CLIENT_SERVER_TABLE RENAME TO KEEP_TABLE"); };
    const auto mendOrders = [&] { t.exec("ALTER TABLE KEEP_TABLE RENAME TO XB_CLIENT_SERVER_TABLE"); };
    const auto expectError = [&](TXBQuery* rows, TXBNDBGrid* grid, const char* where) {
        ASSERT_EQ(messages().shown().size(), 1u) << where;
        EXPECT_EQ(messages().shown()[0].caption, "提示信息") << where;
        EXPECT_EQ(messages().shown()[0].text, "数据库操作过程发生错误") << where;
        messages().clear();
        EXPECT_FALSE(rows->Active()) << where;
        for (TXBNDBGrid* g : {form->DBGrid1, form->DBGrid2, form->DBGrid3})
            EXPECT_EQ(g->isVisibleTo(form), g == grid) << where << " " << g->objectName().toStdString();
        EXPECT_EQ(QApplication::activeWindow(), form.data()) << where;
    };
    clickButton(form->RadioButton4);
    breakOrders();
    selectNode(*form->XBTreeViewType, "001001");
    expectError(form->QyTypeSum, form->DBGrid3, "by type");
    int lists = 0;
    ui::setModalScriptFallback([&](ui::TForm*) {
        ++lists;
        return int(ui::mrCancel);
    });
    clickButton(form->SpeedButton4); // nothing behind a failed grouping
    ui::setModalScriptFallback({});
    EXPECT_EQ(lists, 0);
    // Back to the node once the table is there again: computed anew, not the failed result.
    mendOrders();
    clickButton(form->RadioButton1);
    clickButton(form->RadioButton4);
    EXPECT_EQ(rows(*form->QyTypeSum, nodeColumns), QStringList{"001001|挂机|1|50|"});

    breakOrders();
    clickButton(form->RadioButton3);
    expectError(form->QyRegionSum, form->DBGrid2, "by region");
    selectNode(*form->XBTreeView, "001");
    expectError(form->QyRegionSum, form->DBGrid2, "by region, a node");
    clickButton(form->RadioButton1);
    expectError(form->Query, form->DBGrid1, "by client");
    mendOrders();
    clickButton(form->RadioButton3);
    EXPECT_EQ(rows(*form->QyRegionSum, {"ENDPRODUCT_TYPE_ID", "SERVER_NUMBER"}), QStringList{"001|3"});
    EXPECT_EQ(messages().texts(), QStringList{});
}

} // namespace
