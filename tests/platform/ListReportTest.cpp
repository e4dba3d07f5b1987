/*
 * Tests a report fed by an open query on two levels: the pages that Prepare returns, as texts and
 * lines in millimetres, and the PDF that Render draws from the same settings. Tests with rows fill
 * a table in a TestDatabase, open a TQuery on it and give the report the query's address, so the
 * query has to stay alive through Prepare and Render. The PDFs are written to the test database's
 * home directory and read back, by counting page objects or by taking out words with their sizes
 * and boxes.
 */
#include "platform/report/ListReport.h"
#include "platform/db/Query.h"
#include "tests/support/PdfText.h"
#include "tests/support/TestDatabase.h"

#include <QFile>
#include <QPdfWriter>
#include <algorithm>
#include <gtest/gtest.h>

namespace {

// Keeps the order of page.texts, which the check that the title comes first relies on.
QStringList texts(const ReportPage& page) {
    QStringList out;
    for (const auto& t : page.texts)
        out << t.text;
    return out;
}

TEST(ListReport, PagesHoldTheLinesTheirHeadsAndFoot) {
    TestDatabase t;
    t.exec("CREATE TABLE U (USE_ID VARCHAR(6) PRIMARY KEY, USE_NAME VARCHAR(20)) WITHOUT ROWID");
    // Padding makes the keys 001 to 039, so their text order is the numeric order in which the
    // table is stored and read. 39 rows at 38 a page leave exactly one row for page two.
    for (int i = 1; i <= 39; ++i)
        t.exec(
            QStringLiteral("INSERT INTO U VALUES ('%1', '用户%2')").arg(i, 3, 10, QLatin1Char('0')).arg(i));
    TQuery q;
    q.SetSQL("SELECT * FROM U");
    q.Open();
    TListReport report;
    report.Title = "用户列表";
    report.DataSet = &q;
    report.Columns = {{"用户编号", "USE_ID", 30}, {"用户姓名", "USE_NAME", 40}};
    report.PrintDate = "2026-12-21";
    int started = 0;
    // The page length is set only here, so the split after row 38 also shows that the callback
    // takes effect before the page is filled.
    report.OnStartPage = [&](int) {
        ++started;
        report.LinesPerPage = 38;
    };
    const auto pages = report.Prepare();
    ASSERT_EQ(pages.size(), 2u);
    EXPECT_EQ(started, 2);
    const QStringList first = texts(pages[0]);
    EXPECT_EQ(first.first(), "用户列表");
    EXPECT_TRUE(first.contains("用户编号"));
    EXPECT_TRUE(first.contains("用户38"));
    EXPECT_FALSE(first.contains("用户39"));
    EXPECT_TRUE(first.contains("共:2页"));
    EXPECT_TRUE(first.contains("第:1页"));
    EXPECT_TRUE(first.contains("打印日期:2026-12-21"));
    const QStringList second = texts(pages[1]);
    EXPECT_TRUE(second.contains("用户39"));
    EXPECT_TRUE(second.contains("第:2页"));
    EXPECT_EQ(q.RecNo(), 1); // the cursor did not move

    const QString pdf = t.home.path() + "/users.pdf";
    QPdfWriter writer(pdf);
    report.Render(writer);
    QFile f(pdf);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // The newline in the pattern keeps the page tree's "/Type /Pages" out of the count.
    EXPECT_EQ(f.readAll().count("/Type /Page\n"), 2); // one PDF page object per report page
}

// Printed on paper, the texts have the sizes the report gives, whatever the device's resolution,
// and every row reads in its own ruled line.
TEST(ListReport, APrintedPageShowsItsTextsAtTheReportsFontSizes) {
    TestDatabase t;
    t.exec("CREATE TABLE R (ID VARCHAR(6) PRIMARY KEY, NAME VARCHAR(40)) WITHOUT ROWID");
    for (int i = 1; i <= 12; ++i)
        t.exec(
            QStringLiteral("INSERT INTO R VALUES ('%1', '区域%2号')").arg(i, 3, 10, QLatin1Char('0')).arg(i));
    TQuery q;
    q.SetSQL("SELECT * FROM R");
    q.Open();
    TListReport report;
    report.Title = "客户区域列表";
    report.HeaderLeft = "某公司";
    report.DataSet = &q;
    report.Columns = {{"编号", "ID", 30}, {"区域名称", "NAME", 80}};
    report.LinesPerPage = 35;
    report.FillPages = true;
    report.PageCountFormat = "共%1页";
    report.PageNumberFormat = "第%1页";
    report.PageTextsTogether = true;
    report.PrintDate = "2026-12-21";
    for (int resolution : {72, 300, 1200}) {
        SCOPED_TRACE(resolution);
        const QString pdf = t.home.path() + QStringLiteral("/regions%1.pdf").arg(resolution);
        {
            // The inner scope destroys the writer before ReadPdfWords opens the file.
            QPdfWriter writer(pdf);
            writer.setResolution(resolution);
            report.Render(writer);
        }
        const std::vector<PdfWord> words = ReadPdfWords(pdf);
        ASSERT_FALSE(words.empty());
        const QString text = PdfPageText(words, 1);
        for (int i = 1; i <= 12; ++i)
            EXPECT_TRUE(text.contains(QStringLiteral("区域%1号").arg(i))) << text.toStdString();
        EXPECT_TRUE(text.contains("某公司"));
        EXPECT_TRUE(text.contains("共1页 第1页"));
        EXPECT_TRUE(text.contains("打印日期:2026-12-21"));
        // Converted to points: 6 / 25.4 * 72 is about 17.01.
        const double lineHeight = 6 / 25.4 * 72; // a ruled line is 6 mm
        for (const PdfWord& w : words) {
            const double expected = w.text == "客户区域列表" ? 16 : 10;
            EXPECT_NEAR(w.pointSize, expected, 0.3) << w.text.toStdString();
            if (expected == 10) EXPECT_LT(w.box.height(), lineHeight) << w.text.toStdString();
        }
        // Rows follow each other one line apart, never on top of each other.
        double previous = 0;
        for (int i = 1; i <= 12; ++i) {
            const auto row = std::find_if(words.begin(), words.end(), [i](const PdfWord& w) {
                return w.text == QStringLiteral("区域%1号").arg(i);
            });
            // Stops the test before row is dereferenced below if the word is missing.
            ASSERT_NE(row, words.end());
            if (i > 1) EXPECT_NEAR(row->box.top() - previous, lineHeight, 0.5);
            previous = row->box.top();
        }
    }
    // All 35 lines are ruled on the one page: the heads line and 35 detail lines make 37 rules.
    const auto pages = report.Prepare();
    // Twelve rows would need only 1 + 12 + 1 = 14 rules; FillPages brings the blank lines up to
    // 35, hence 1 + 35 + 1 = 37.
    ASSERT_EQ(pages.size(), 1u);
    int rules = 0;
    for (const QLineF& l : pages[0].linesMm)
        if (qFuzzyCompare(l.y1(), l.y2())) ++rules;
    EXPECT_EQ(rules, 37);
}

// DataSet and Columns keep their defaults, so Prepare runs here with no query assigned, and the
// total still reads one page.
TEST(ListReport, AnEmptyDataSetStillGivesOnePage) {
    TListReport report;
    report.Title = "空";
    const auto pages = report.Prepare();
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_TRUE(texts(pages[0]).contains("共:1页"));
}

} // namespace
