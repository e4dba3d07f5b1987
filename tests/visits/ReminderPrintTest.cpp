// The reminder list print: long texts broken by bytes in the smaller size, 23 framed lines a page,
// the page foot and the Excel columns.
#include "core/Globals.h"
#include "core/XBQuery.h"
#include "platform/report/ListReport.h"
#include "tests/visits/ReminderFixture.h"
#include "visits/ReminderRecords.h"

namespace {
class ReminderPrintTest : public ReminderTest {
protected:
    const ReportPage::Text* cellOf(const ReportPage& page, const QString& start) {
        for (const ReportPage::Text& t : page.texts)
            if (t.text.startsWith(start)) return &t;
        return nullptr;
    }
};
} // namespace

TEST_F(ReminderPrintTest, LongContentsAndResultsAreBrokenByBytesInTheSmallerSize) {
    CompanyName = "总公司";
    client("C1", "0001", "甲公司");
    const QString sixty = QString(30, QChar(0x5B57)); // 30 Chinese characters: 60 bytes
    struct Case {
        const char* id;
        QString content;
        QString result;
    } cases[] = {{"2024000001", "A" + sixty.mid(1) + "B", QString()}, // 1 + 58 + 1 = 60 bytes
                 {"2024000002", "C" + sixty, QString()},
                 {"2024000003", "结果", "D" + sixty.mid(1) + "E"}};
    for (const Case& c : cases) {
        reminder(c.id, "C1", "2024-03-30");
        t.db().Execute("UPDATE XB_CLIENT_AWAKE_TABLE SET AWAKE_NAME = ?, AWAKE_RESULT = ? WHERE AWAKE_ID = ?",
                       {c.content, c.result.isEmpty() ? QVariant() : QVariant(c.result), c.id});
    }
    TXBQuery q;
    q.SetDatabaseName("XBServerDataBase");
    q.SetSQL("SELECT * FROM XB_CLIENT_AWAKE_TABLE ORDER BY AWAKE_ID");
    q.Open();
    TListReportPreview preview = ReminderListPreview(&q, "事务提醒资料", "客户编号0001");
    const std::vector<ReportPage> pages = preview.Report.Prepare();
    ASSERT_EQ(pages.size(), 1u);
    const ReportPage::Text* oneLine = cellOf(pages[0], "A");
    ASSERT_NE(oneLine, nullptr);
    EXPECT_FALSE(oneLine->text.contains('\n'));
    EXPECT_EQ(oneLine->pointSize, 9);
    const ReportPage::Text* twoLines = cellOf(pages[0], "C");
    ASSERT_NE(twoLines, nullptr);
    EXPECT_EQ(twoLines->text.count('\n'), 1);
    EXPECT_EQ(twoLines->pointSize, 8);
    EXPECT_TRUE(twoLines->flags & Qt::AlignTop);
    // In pixels of 96 to the inch: a long text from its line's top, 22 high; a short one 8 down,
    // 14 high (the running number fills its line).
    const double px = 25.4 / 96;
    const auto number = [&](const QString& n) -> const ReportPage::Text* {
        for (const ReportPage::Text& t : pages[0].texts)
            if (t.text == n) return &t;
        return nullptr;
    };
    const ReportPage::Text* first = number("1");
    const ReportPage::Text* second = number("2");
    ASSERT_TRUE(first && second);
    EXPECT_NEAR(first->rectMm.height() / px, 26, 0.01);
    EXPECT_NEAR((oneLine->rectMm.top() - first->rectMm.top()) / px, 8, 0.01);
    EXPECT_NEAR(oneLine->rectMm.height() / px, 14, 0.01);
    EXPECT_NEAR(twoLines->rectMm.top(), second->rectMm.top(), 0.01);
    EXPECT_NEAR(twoLines->rectMm.height() / px, 22, 0.01);
    // A result of 60 bytes already takes two lines.
    const ReportPage::Text* result = cellOf(pages[0], "D");
    ASSERT_NE(result, nullptr);
    EXPECT_EQ(result->text.count('\n'), 1);
    EXPECT_EQ(result->pointSize, 8);
    // The running number, the company and the client line.
    EXPECT_NE(cellOf(pages[0], "总公司"), nullptr);
    EXPECT_NE(cellOf(pages[0], "客户编号0001"), nullptr);
    EXPECT_NE(cellOf(pages[0], "3"), nullptr);
    EXPECT_EQ(preview.MarginsName, "RepAwake");
    QStringList exported;
    for (const TExcelFieldName& f : preview.ExportFields)
        exported << f.DisplayName;
    EXPECT_EQ(exported,
              (QStringList{"状态", "提醒编号", "提醒日期", "提醒内容", "处理结果", "提醒人员", "备注"}));
}

TEST_F(ReminderPrintTest, APageHoldsTwentyThreeFramedLinesAndItsFootCountsThePages) {
    client("C1", "0001", "甲公司");
    for (int i = 1; i <= 24; ++i)
        reminder(QStringLiteral("2024%1").arg(i, 6, 10, QLatin1Char('0')), "C1", "2024-03-30");
    TXBQuery q;
    q.SetDatabaseName("XBServerDataBase");
    q.SetSQL("SELECT * FROM XB_CLIENT_AWAKE_TABLE ORDER BY AWAKE_ID");
    q.Open();
    const std::vector<ReportPage> pages = ReminderListPreview(&q, "事务提醒资料", {}).Report.Prepare();
    ASSERT_EQ(pages.size(), 2u);
    EXPECT_NE(cellOf(pages[0], "23"), nullptr);
    EXPECT_EQ(cellOf(pages[0], "24"), nullptr);
    EXPECT_NE(cellOf(pages[1], "24"), nullptr);
    // Both pages are ruled for the heads and 23 lines: 25 horizontal rules and 7 vertical ones.
    // In pixels of 96 to the inch below the page's top margin: the frame from 52, the heads 29
    // high, the lines 26, 627 in all, above the foot.
    const double px = 25.4 / 96;
    for (const ReportPage& p : pages) {
        EXPECT_EQ(p.linesMm.size(), 25u + 7u);
        QList<double> rules;
        for (const QLineF& l : p.linesMm)
            if (l.y1() == l.y2()) rules << (l.y1() - 13) / px;
        ASSERT_EQ(rules.size(), 25);
        EXPECT_NEAR(rules[0], 52, 0.01);
        EXPECT_NEAR(rules[1], 52 + 29, 0.01);
        EXPECT_NEAR(rules[2] - rules[1], 26, 0.01);
        EXPECT_NEAR(rules.last(), 52 + 627, 0.01);
        const ReportPage::Text* foot = cellOf(p, "打印日期:2024-03-31");
        ASSERT_NE(foot, nullptr);
        EXPECT_GT(foot->rectMm.center().y(), 13 + rules.last() * px);
    }
    EXPECT_NE(cellOf(pages[1], "共2页"), nullptr);
    EXPECT_NE(cellOf(pages[1], "第2页"), nullptr);
    EXPECT_NE(cellOf(pages[1], "打印日期:2024-03-31"), nullptr);
}
