#include "platform/report/ListReport.h"
#include "platform/db/Query.h"
#include "tests/support/TestDatabase.h"

#include <QFile>
#include <QPdfWriter>
#include <gtest/gtest.h>

namespace {

QStringList texts(const ReportPage& page) {
    QStringList out;
    for (const auto& t : page.texts)
        out << t.text;
    return out;
}

TEST(ListReport, PagesHoldTheLinesTheirHeadsAndFoot) {
    TestDatabase t;
    t.exec("CREATE TABLE U (USE_ID VARCHAR(6) PRIMARY KEY, USE_NAME VARCHAR(20)) WITHOUT ROWID");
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
    EXPECT_EQ(f.readAll().count("/Type /Page\n"), 2); // one PDF page object per report page
}

TEST(ListReport, AnEmptyDataSetStillGivesOnePage) {
    TListReport report;
    report.Title = "空";
    const auto pages = report.Prepare();
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_TRUE(texts(pages[0]).contains("共:1页"));
}

} // namespace
