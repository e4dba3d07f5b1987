// The report run time: the cell language, named datasets and variables, pagination with its
// headers, footers, sums and page numbers, and the refusals of Print and Preview.
#include "reports/ReportRunTime.h"
#include "platform/report/PrinterState.h"
#include "platform/ui/Form.h"
#include "reports/REPmessform.h"
#include "reports/TemplateStream.h"
#include "tests/reports/ReportFixtures.h"
#include "tests/support/OpenedDocuments.h"

#include <QApplication>
#include <gtest/gtest.h>

namespace {

// Gives a test a run time that reads client rows, ten by default, through its default dataset,
// with the client captions as field table. Tests load a template with `load` and read the finished
// pages back as cell texts with `prepared`.
class ReportRunTimeTest : public ::testing::Test {
protected:
    explicit ReportRunTimeTest(int rows = 10) : rows(rows) {}
    void SetUp() override {
        runTime.FieldTable = clientPrintFields();
        runTime.DefaultDataSet = rows.query;
    }
    // Loads a template of these lines; each line its height (dragged), margins of 50 and a page
    // `pageHeight` high.
    void load(const std::vector<QStringList>& lines, const std::vector<int>& heights = {},
              int pageHeight = 1037) {
        // The small font keeps a line's own text within 20 pixels, the smallest height the tests
        // drag a line to; a taller text would push the line up and upset the page arithmetic.
        auto t = makeTemplate(lines, -10);
        for (size_t i = 0; i < heights.size(); ++i)
            t->Lines[i]->DraggedHeight = heights[i];
        t->TopMarginPx = t->BottomMarginPx = 50;
        t->PageHeight = pageHeight;
        t->Relayout();
        ASSERT_TRUE(runTime.LoadTemplateFromStream(streamOf(*t)));
    }
    // Both preparations, as Print and Preview make them; the pages' cell texts.
    std::vector<std::vector<QStringList>> prepared() {
        // The inner call runs first: it only counts the pages and returns their number, which the
        // writing pass then needs for texts such as 第 2/5 页.
        runTime.Prepare(true, runTime.Prepare(false, 0));
        std::vector<std::vector<QStringList>> pages;
        for (const QByteArray& page : runTime.Pages())
            pages.push_back(textsOf(page));
        return pages;
    }

    // Declared before `runTime` and `messages`: the reference binds to `rows.data`, and `runTime`,
    // which holds a pointer to the query, is destroyed first.
    ClientRows rows;
    TReportRunTime runTime;
    MessageAnswers& messages = rows.data.messages;
};

TEST_F(ReportRunTimeTest, CellTextsTranslateByTheFirstBracketsThatApply) {
    // The first flag puts a caption in the master list and the second in the detail list, so 地址
    // translates in square brackets and stays as written in braces.
    runTime.FieldTable.push_back({"CLIENT_ADD", "地址", "M", false, true});
    const struct {
        const char* written;
        // Braces become `@dataset.field`, square brackets `#dataset.field` and angle brackets a
        // backquote with the name. Text before or after the brackets, an unknown caption or an
        // empty name leaves the cell as written.
        const char* stored;
    } cases[] = {
        {"{客户名称}", "@M.CLIENT_NAME"},
        {"{ 客户名称 }", "@M.CLIENT_NAME"},
        {"[金额]", "#M.SERVER_MONEY"},
        {"{地址}", "{地址}"}, // not in the master list
        {"[地址]", "#M.CLIENT_ADD"},
        {"单位：{客户名称}", "单位：{客户名称}"},
        {"[金额]{客户名称}", "[金额]{客户名称}"},
        {"{没有}", "{没有}"},
        {"<pagenum>", "`pagenum"},
        {"<单位名称>", "`单位名称"},
        {"<>", "<>"},
        {"@D.X", "@D.X"},
        {"平常的字", "平常的字"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(runTime.TranslateCellText(QString::fromUtf8(c.written)), QString::fromUtf8(c.stored))
            << c.written;
    EXPECT_EQ(TReportRunTime::DataSetNameOfCell("@ m .CLIENT_NAME"), "M");
    EXPECT_EQ(TReportRunTime::FieldNameOfCell("@m. CLIENT_NAME"), "CLIENT_NAME");
}

TEST_F(ReportRunTimeTest, ATemplateWithoutDetailIsOnePageOfSingleValuesFunctionsAndVariables) {
    // Record 4 has the amount 4 × 10.5 = 42, so the values below show that a page without detail
    // reads the record the caller stands on.
    rows.query->SetRecNo(4);
    runTime.SetVarValue("abc", "甲");
    runTime.SetVarValue("ABC", "乙");
    load({{"{客户名称}", "{金额}", "<pagenum>"},
          {"<ABC>", "<abc>", "单位：{客户名称}"},
          {"<序号>", "<没有>", "<Date>"}});
    const auto pages = prepared();
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_EQ(pages[0][0], QStringList({"客户4", "42", "第 1 页"}));
    EXPECT_EQ(pages[0][1], QStringList({"乙", "乙", "单位：{客户名称}"}));
    // Without detail rows there is no serial number to print, and a function name that is neither
    // built in nor set as a variable also gives an empty cell.
    EXPECT_EQ(pages[0][2][0], "");
    EXPECT_EQ(pages[0][2][1], "");
    EXPECT_EQ(pages[0][2][2].size(), 10); // yyyy-mm-dd
}

// Header 100, detail 20, short footer 20, full footer 60 (with a grand total line of 40),
// margins 50, page 600: a page holds r records while 50 + 100 + 20 r + 20 + 50 <= 600.
class PaginationTest : public ReportRunTimeTest,
                       public ::testing::WithParamInterface<std::pair<int, std::vector<int>>> {
protected:
    PaginationTest() : ReportRunTimeTest(GetParam().first) {}
};

// With 19 records a page with the short footer is exactly full: 50 + 100 + 380 + 20 + 50 = 600.
// The full footer takes 60, which leaves room for 17, so 38 records need a third page: 19 are left
// after the first, too many for a last page, and one of them is held back for page 3.
TEST_P(PaginationTest, RecordsFillEachPageAndTheLastPageCarriesTheFullFooter) {
    load({{"{客户名称}"}, {"<序号>", "[客户编号]", "[金额]"}, {"<PageNum/>"}, {"<Sum(3)>"}},
         {100, 20, 20, 40}, 600);
    const auto pages = prepared();
    const std::vector<int>& expected = GetParam().second;
    ASSERT_EQ(pages.size(), expected.size());
    int serial = 0;
    for (size_t p = 0; p < pages.size(); ++p) {
        const auto& lines = pages[p];
        const bool last = p + 1 == pages.size();
        ASSERT_EQ(int(lines.size()), 1 + expected[p] + (last ? 2 : 1)) << "page " << p + 1;
        EXPECT_EQ(lines[0][0], "客户1"); // the header reads the caller's record on every page
        for (int r = 1; r <= expected[p]; ++r) {
            ++serial;
            EXPECT_EQ(lines[size_t(r)][0], QString::number(serial));
            EXPECT_EQ(lines[size_t(r)][1], QStringLiteral("C%1").arg(serial, 2, 10, QLatin1Char('0')));
        }
        EXPECT_EQ(lines[size_t(1 + expected[p])][0],
                  QStringLiteral("第 %1/%2 页").arg(p + 1).arg(pages.size()));
        // Amounts are 10.5 × n, so their total is 10.5 × n(n + 1)/2: 30 records give 10.5 × 465 =
        // 4882.5.
        if (last) EXPECT_EQ(lines.back()[0], QString::number(10.5 * serial * (serial + 1) / 2));
    }
    EXPECT_EQ(serial, GetParam().first);
    EXPECT_EQ(runTime.PageNo(), int(expected.size()));
    EXPECT_TRUE(messages.shown().empty());
}

INSTANTIATE_TEST_SUITE_P(ReportRunTimeTest, PaginationTest,
                         ::testing::Values(std::pair<int, std::vector<int>>{30, {19, 11}},
                                           // 19 left for page 2 fit the short footer, not the full one
                                           std::pair<int, std::vector<int>>{38, {19, 18, 1}},
                                           std::pair<int, std::vector<int>>{1, {1}}));

TEST_F(ReportRunTimeTest, PageNumbersCountThePagesTheFirstPreparationFound) {
    // A page holds two records, since 50 + 100 + 2 × 20 + 20 + 50 = 260, so ten records make five
    // pages and the footer of each stands at index 3, after the header and two records.
    load({{"头"}, {"[客户编号]"}, {"<PageNum>", "<PageNum/>", "<pagenum->"}}, {100, 20, 20}, 260);
    const auto pages = prepared();
    ASSERT_EQ(pages.size(), 5u);
    EXPECT_EQ(pages[1][3], QStringList({"第 2 页", "第 2/5 页", "第 5-2 页"}));
}

class SumsTest : public ReportRunTimeTest {
protected:
    void SetUp() override {
        ReportRunTimeTest::SetUp();
        rows.data.exec(
            "CREATE TABLE N (ID INTEGER PRIMARY KEY, A FLOAT, B FLOAT, C MONEY, D FLOAT) WITHOUT ROWID;"
            "INSERT INTO N VALUES (1, 2468.5, 2, 1, 0), (2, -2458.5, 3, 2, 0), (3, NULL, NULL, NULL, NULL)");
        numbers.SetSQL("SELECT * FROM N ORDER BY ID");
        numbers.Open();
        runTime.DefaultDataSet = &numbers;
        runTime.FieldTable.clear();
        for (const char* f : {"A", "B", "C", "D"})
            runTime.FieldTable.push_back({f, f, "D", false, true});
    }
    void loadFormatted(const std::vector<QStringList>& footers) {
        std::vector<QStringList> lines = {{"[A]", "[B]", "[C]", "[D]"}};
        lines.insert(lines.end(), footers.begin(), footers.end());
        auto t = makeTemplate(lines, -10);
        t->Lines[0]->Cells[0]->SetDisplayFormat("0,.00");
        t->Lines[0]->Cells[1]->SetDisplayFormat("0.00");
        t->Lines[0]->Cells[2]->SetDisplayFormat("大写金额");
        ASSERT_TRUE(runTime.LoadTemplateFromStream(streamOf(*t)));
    }
    TQuery numbers;
};

TEST_F(SumsTest, DetailValuesPrintByTheirFormatAndSumsByTheirExpressions) {
    loadFormatted({{"<Sum(1+2-3)>", "<SumPage(1)>", "<Sum(4)>", "<SumPage(4)>"}});
    const auto pages = prepared();
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_EQ(pages[0][0], QStringList({"2,468.50", "2.00", "壹元整", "0"}));
    EXPECT_EQ(pages[0][1][0], "-2,458.50");
    EXPECT_EQ(pages[0][2], QStringList({"", "", "", ""})); // nulls print nothing
    // Column totals are 10, 5, 3 and 0, so `1+2-3` gives 10 + 5 - 3 = 12, printed without the
    // detail cell's format. A zero total prints 0, while a zero page sum prints nothing.
    EXPECT_EQ(pages[0][3], QStringList({"12", "10", "0", ""}));
    EXPECT_TRUE(messages.shown().empty());
}

TEST_F(SumsTest, AZeroTermOrABadExpressionIsToldWhileThePageIsWritten) {
    loadFormatted({{"<Sum(0)>", "<SumPage(1+x)>", "<Sum(1>", "<Sum(2)>"}});
    const int counted = runTime.Prepare(false, 0);
    EXPECT_TRUE(messages.shown().empty()); // sum expressions are evaluated only on written pages
    runTime.Prepare(true, counted);
    EXPECT_EQ(messages.texts(), QStringList({"模板中`SumAll()括号内参数不应为零",
                                             "统计时发生错误，请检查`Sumpage()设置是否正确",
                                             "统计时发生错误，请检查`SumAll()设置是否正确"}));
    EXPECT_EQ(messages.shown()[0].caption, "提示信息");
    const auto page = textsOf(runTime.Pages().value(0));
    ASSERT_EQ(page.size(), 4u);
    // A faulty `Sum` still prints 0 and a faulty `SumPage` nothing, and the good sum beside them
    // is not disturbed: 2 + 3 = 5.
    EXPECT_EQ(page[3], QStringList({"0", "", "0", "5"}));
}

TEST_F(ReportRunTimeTest, AnEmptyDetailDatasetIsToldOncePerPreparationAndNothingPrints) {
    rows.data.exec("DELETE FROM C");
    rows.query->Close();
    rows.query->Open();
    load({{"头"}, {"[客户编号]"}});
    OpenedDocuments opened;
    runTime.Print(true);
    // One message comes from the counting pass and one from the writing pass.
    EXPECT_EQ(messages.texts(), QStringList({"没有数据记录", "没有数据记录"}));
    EXPECT_EQ(runTime.PageNo(), 0);
    EXPECT_TRUE(opened.paths.isEmpty());
}

TEST_F(ReportRunTimeTest, WithoutAPrinterNothingIsPrepared) {
    load({{"[客户编号]"}});
    const prn::TPrinterSource before = prn::setPrinterSource(prn::TPrinterSource::None);
    OpenedDocuments opened;
    runTime.Print(true);
    runTime.Preview(true);
    // Put back before the checks, because a failed `ASSERT` leaves the test at once and the
    // setting would carry over into later tests.
    prn::setPrinterSource(before);
    ASSERT_EQ(messages.shown().size(), 2u);
    EXPECT_EQ(messages.shown()[0].caption, "警告");
    EXPECT_EQ(messages.shown()[0].text, "未安装打印机");
    EXPECT_TRUE(runTime.Pages().isEmpty());
    EXPECT_TRUE(opened.paths.isEmpty());
}

TEST_F(ReportRunTimeTest, WalkingTheDetailNeverMovesTheCallersDataset) {
    rows.query->SetRecNo(4);
    int scrolls = 0;
    // Counting the signals catches a walk that moves the query and puts it back, which the record
    // number alone would not show.
    QObject::connect(rows.query, &TDataSet::scrolled, [&] { ++scrolls; });
    runTime.SetData = {"SetDataSet(M,ClientForm.Query);"};
    load({{"{客户名称}"}, {"[客户名称]"}, {"{客户名称}"}});
    OpenedDocuments opened;
    runTime.Print(true);
    ASSERT_EQ(opened.paths.size(), 1);
    EXPECT_EQ(rows.query->RecNo(), 4);
    EXPECT_EQ(scrolls, 0);
    EXPECT_TRUE(runTime.DataSets().empty()); // registrations last for one print
    ASSERT_EQ(messages.texts().size(), 1);
    EXPECT_TRUE(IsSavedReportMessage(messages.last())) << messages.last().toStdString();
    // The header reads the caller's record; the footer the detail's first.
    runTime.RegisterDataSet("m", rows.query);
    const auto pages = prepared();
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_EQ(pages[0].front()[0], "客户4");
    EXPECT_EQ(pages[0][1][0], "客户1");
    EXPECT_EQ(pages[0][10][0], "客户10");
    EXPECT_EQ(pages[0].back()[0], "客户1");
}

TEST_F(ReportRunTimeTest, CommandsFindTheirComponentsByNameAndTheLastRegistrationWins) {
    TQuery other(&rows.form);
    other.setObjectName("Other");
    other.SetSQL("SELECT 'X' AS CLIENT_NAME");
    runTime.DefaultDataSet = nullptr;
    load({{"{客户名称}"}});

    // Command and dataset names ignore case. Both registrations of M are kept, hence two entries,
    // and the search finds the later one; the unknown command is passed over.
    runTime.AssignSetData({"SetDataSet(M,ClientForm.Query);", "setdataset(m,ClientForm.Other);",
                           "SetVarValue(单位名称,公司);", "Unknown(a,b);"});
    ASSERT_EQ(runTime.DataSets().size(), 2u);
    EXPECT_TRUE(other.Active()); // opened when closed
    EXPECT_EQ(runTime.FindDataSet("M"), &other);
    EXPECT_EQ(runTime.EvaluateFunction("`单位名称"), "公司");
    EXPECT_EQ(prepared()[0][0][0], "X");
    runTime.FreeRegistrations();

    // A blank after the comma names no component: Preview skips the line, Print refuses.
    runTime.SetData = {"SetDataSet(M, ClientForm.Query);"};
    // The script must wait before `Preview` is called, as the modal window holds the call until it
    // is closed; -1 leaves the modal result to the window.
    ui::pushModalScript([](ui::TForm* w) {
        w->close();
        return -1;
    });
    runTime.Preview(true);
    EXPECT_TRUE(messages.shown().empty());
    runTime.Print(true);
    EXPECT_EQ(messages.texts(), QStringList{"形成报表时发生错误，请检查各项参数与模板设置等是否正确"});
    EXPECT_TRUE(runTime.DataSets().empty());
}

// The notice window "提示" shows while a preview's pages are written; a print writes its pages without it.
TEST_F(ReportRunTimeTest, TheNoticeWindowShowsWhileAPreviewsPagesAreWrittenNotForAPrint) {
    // Installed on the application, the filter sees the events of every widget, so it needs no
    // pointer to a window the run time makes itself. It returns false to let each event go on.
    struct NoticeShows : QObject {
        QStringList pages; // the page number it showed at each showing
        bool eventFilter(QObject* o, QEvent* e) override {
            if (e->type() == QEvent::Show)
                if (auto* notice = qobject_cast<TREPmessform*>(o)) pages << notice->PageNumberText();
            return false;
        }
    } shows;
    qApp->installEventFilter(&shows);
    // Ten records fill the page exactly, 50 + 100 + 10 × 20 + 50 = 400, so one page is written and
    // one showing is expected.
    load({{"头"}, {"[客户编号]"}}, {100, 20}, 400);
    OpenedDocuments opened;
    runTime.Print(true);
    EXPECT_TRUE(shows.pages.isEmpty());
    ASSERT_EQ(opened.paths.size(), 1);
    ASSERT_EQ(messages.texts().size(), 1);
    EXPECT_TRUE(IsSavedReportMessage(messages.last()));
    ui::pushModalScript([](ui::TForm* w) {
        w->close();
        return -1;
    });
    runTime.Preview(true);
    qApp->removeEventFilter(&shows);
    EXPECT_EQ(ui::pendingModalScripts(), 0);
    EXPECT_EQ(shows.pages.size(), 1);
}

TEST_F(ReportRunTimeTest, AFieldTheDatasetLacksEndsThePrintWithTheMessage) {
    runTime.FieldTable.push_back({"NO_SUCH", "无", "M", true, true});
    load({{"{无}"}});
    OpenedDocuments opened;
    runTime.Print(true);
    EXPECT_EQ(messages.texts(), QStringList{"形成报表时发生错误，请检查各项参数与模板设置等是否正确"});
    EXPECT_TRUE(opened.paths.isEmpty());
}

TEST_F(ReportRunTimeTest, OneLongPageHoldsEveryRecordAndSetsThePaperToItsLength) {
    load({{"头"}, {"[客户编号]"}, {"尾"}}, {100, 200, 20});
    // Without this, a page of 1037 would take four records, 50 + 100 + 4 × 200 + 20 + 50 = 1020,
    // and the ten would need three pages.
    runTime.OneLongPage = true;
    const auto pages = prepared();
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_EQ(pages[0].size(), 12u);
    const auto page = ReadTemplateStream(runTime.Pages()[0]);
    ASSERT_TRUE(page);
    EXPECT_EQ(page->PageHeight, 50 + 100 + 10 * 200 + 20 + 50);
    // The paper length is in tenths of a millimetre, so the pixels are divided by pixels per
    // millimetre and multiplied by ten.
    EXPECT_EQ(page->PaperLength, qRound(page->PageHeight / PixelsPerMmY * 10));
    EXPECT_EQ(prn::CurrentPrinter().DevMode.PaperLength, page->PaperLength);
    // The long paper was set on the shared printer state; it is reset so that later tests start
    // from the default.
    prn::CurrentPrinter().DevMode = prn::TDeviceMode();
    prn::CurrentPrinter().ResetDC();
}

} // namespace
