// Printing a report without a printer: the pages go into a PDF file that the desktop opens, with
// the page count the preparation found, the filled values as text and the CJK font embedded.
#include "platform/report/PrintDialog.h"
#include "platform/system/Paths.h"
#include "reports/ReportRunTime.h"
#include "tests/reports/ReportFixtures.h"
#include "tests/support/OpenedDocuments.h"
#include "tests/support/PdfText.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <gtest/gtest.h>

namespace {

TEST(ReportPrintTest, APrintedReportIsAPdfWithItsPagesAndValues) {
    ClientRows rows(10);
    TReportRunTime runTime;
    runTime.FieldTable = clientPrintFields();
    runTime.DefaultDataSet = rows.query;
    runTime.Title = "客户名单";
    auto t =
        makeTemplate({{"客户名单"}, {"<序号>", "[客户编号]", "[客户名称]", "[金额]"}, {"<PageNum/>"}}, -16);
    t->Lines[1]->DraggedHeight = 100; // eight records a page
    t->Relayout();
    ASSERT_TRUE(runTime.LoadTemplateFromStream(streamOf(*t)));

    OpenedDocuments opened;
    runTime.Print(true);
    ASSERT_EQ(opened.paths.size(), 1);
    // Into the base directory's print folder, which no start empties, under the title and the time;
    // the operator is told where.
    const QString pdf = opened.paths[0];
    EXPECT_TRUE(QRegularExpression("^" + QRegularExpression::escape(sys::baseDirectory()) +
                                   "/Print/客户名单_\\d{8}-\\d{6}\\.pdf$")
                    .match(pdf)
                    .hasMatch())
        << pdf.toStdString();
    EXPECT_EQ(rows.data.messages.texts(), QStringList{"报表已保存为 " + QDir::toNativeSeparators(pdf)});
    sys::removeTempFiles();
    EXPECT_TRUE(QFileInfo::exists(pdf));
    ASSERT_EQ(runTime.PageNo(), 2);

    EXPECT_EQ(PdfPageCount(pdf), 2);
    EXPECT_EQ(PdfPageSize(pdf).toSize(), QSize(595, 842)); // A4 in points

    const auto text = PdfToText(pdf);
    ASSERT_TRUE(text);
    const QStringList pages = text->split('\f');
    ASSERT_GE(pages.size(), 2);
    for (const char* expected : {"客户名单", "C01", "客户1", "10.5", "C08", "第 1/2 页"})
        EXPECT_TRUE(pages[0].contains(QString::fromUtf8(expected))) << expected << "\n"
                                                                    << pages[0].toStdString();
    for (const char* expected : {"客户名单", "C09", "客户10", "105", "第 2/2 页"})
        EXPECT_TRUE(pages[1].contains(QString::fromUtf8(expected))) << expected << "\n"
                                                                    << pages[1].toStdString();
    EXPECT_FALSE(pages[1].contains("C08"));

    EXPECT_TRUE(PdfFontNames(pdf).join(' ').contains("WenQuanYi"))
        << PdfFontNames(pdf).join(' ').toStdString();
}

// Print(false) asks for the pages first: the dialog offers every page, preset to all; the pages
// chosen are printed, and a cancelled dialog prints nothing, tells nothing and frees the
// registrations.
TEST(ReportPrintTest, AskingForThePagesPrintsTheChosenOnesAndCancelPrintsNothing) {
    ClientRows rows(10);
    TReportRunTime runTime;
    runTime.FieldTable = clientPrintFields();
    runTime.SetData = {"SetDataSet(M,ClientForm.Query);"};
    runTime.Title = "客户名单";
    auto t = makeTemplate({{"[客户编号]"}, {"<PageNum/>"}}, -16);
    t->Lines[0]->DraggedHeight = 250; // three records a page: four pages
    t->Relayout();
    ASSERT_TRUE(runTime.LoadTemplateFromStream(streamOf(*t)));

    std::vector<prn::TPageRange> offered;
    std::optional<prn::TPageRange> answer = prn::TPageRange{2, 3};
    const prn::PrintDialogHook before = prn::setPrintDialogHook([&](const prn::TPageRange& pages) {
        offered.push_back(pages);
        return answer;
    });
    OpenedDocuments opened;
    runTime.Print(false);
    ASSERT_EQ(offered.size(), 1u);
    EXPECT_EQ(offered[0].from, 1);
    EXPECT_EQ(offered[0].to, 4);
    ASSERT_EQ(opened.paths.size(), 1);
    const QString pdf = opened.paths[0];
    EXPECT_EQ(rows.data.messages.texts(), QStringList{"报表已保存为 " + QDir::toNativeSeparators(pdf)});
    EXPECT_EQ(PdfPageCount(pdf), 2);
    const auto text = PdfToText(pdf);
    ASSERT_TRUE(text);
    const QStringList pages = text->split('\f');
    ASSERT_GE(pages.size(), 2);
    EXPECT_TRUE(pages[0].contains("C04") && pages[0].contains("第 2/4 页")) << pages[0].toStdString();
    EXPECT_TRUE(pages[1].contains("C09") && pages[1].contains("第 3/4 页")) << pages[1].toStdString();
    EXPECT_FALSE(text->contains("C01") || text->contains("C10"));
    EXPECT_TRUE(runTime.DataSets().empty());

    answer.reset();
    rows.data.messages.clear();
    opened.paths.clear();
    runTime.Print(false);
    EXPECT_EQ(offered.size(), 2u);
    EXPECT_TRUE(opened.paths.isEmpty());
    EXPECT_TRUE(rows.data.messages.shown().empty());
    EXPECT_TRUE(runTime.DataSets().empty());
    prn::setPrintDialogHook(before);
    sys::removeTempFiles();
}

} // namespace
