// The report template model: paper sizes, margins, cell heights from text and borders, merged
// blocks growing at their last line, and how a cell draws on the canvas and on paper.
#include "platform/report/TextLayout.h"
#include "reports/ReportTemplate.h"
#include "tests/reports/ReportFixtures.h"

#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

namespace {

TEST(ReportModelTest, KnownPapersHaveTheirPixelSizesAndOthersNone) {
    const struct {
        int code, orientation, width, height;
    } cases[] = {{9, 1, 758, 1037}, {9, 2, 1072, 733},  {8, 1, 1072, 1466}, {10, 1, 758, 1037},
                 {11, 1, 534, 733}, {12, 1, 902, 1236}, {13, 2, 928, 635}};
    for (const auto& c : cases) {
        const auto size = TReportTemplate::PaperPixelSize(c.code, c.orientation);
        ASSERT_TRUE(size) << c.code;
        EXPECT_EQ(*size, QSize(c.width, c.height)) << c.code << " " << c.orientation;
    }
    EXPECT_FALSE(TReportTemplate::PaperPixelSize(14, 1));
    EXPECT_FALSE(TReportTemplate::PaperPixelSize(256, 1));
}

TEST(ReportModelTest, MarginsConvertByTheMillimetreAndUnchangedOnesLayNothingOut) {
    auto t = makeTemplate({{"甲", "乙"}});
    // A new template: the default margins at 96 pixels per inch.
    EXPECT_EQ(t->LeftMarginPx, 77);
    EXPECT_EQ(t->RightMarginPx, 38);
    EXPECT_EQ(t->BottomMarginPx, 58);
    // Those are already its millimetres: converting them takes another value first.
    EXPECT_FALSE(t->SetMargins(20, 20, 10, 15));
    ASSERT_TRUE(t->SetMargins(10, 10, 10, 10));
    ASSERT_TRUE(t->SetMargins(20, 20, 10, 15));
    EXPECT_EQ(t->LeftMarginPx, 72);
    EXPECT_EQ(t->TopMarginPx, 70);
    EXPECT_EQ(t->RightMarginPx, 36);
    EXPECT_EQ(t->BottomMarginPx, 52);
    EXPECT_EQ(t->Lines[0]->Cells[0]->Left, 72);
    EXPECT_EQ(t->Lines[0]->Top, 70);
    // The same values again change nothing, not even a line moved by hand.
    t->Lines[0]->Top = 5;
    EXPECT_FALSE(t->SetMargins(20, 20, 10, 15));
    EXPECT_EQ(t->Lines[0]->Top, 5);
}

TEST(ReportModelTest, CellHeightsFollowTextBordersAndWidth) {
    auto t = makeTemplate({{"", "汉", "ab", "ab\r\n", "一二三四五六七八九十一二三四五六七八九十"}}, -16);
    const auto& cells = t->Lines[0]->Cells;
    const int lineHeight = prn::textLineHeight(cells[0]->Font.ToQFont());
    EXPECT_EQ(cells[0]->MinHeight, cells[1]->MinHeight); // empty measures as one line
    EXPECT_EQ(cells[1]->MinHeight, lineHeight + 4);
    EXPECT_EQ(cells[3]->MinHeight, cells[2]->MinHeight + lineHeight); // the trailing CR LF
    EXPECT_GT(cells[4]->MinHeight, cells[1]->MinHeight);              // wrapped in its 110 pixels
    EXPECT_EQ(t->Lines[0]->Height(), cells[4]->MinHeight);

    TReportCell& cell = *cells[1];
    cell.SetTopBorderWidth(2);
    EXPECT_EQ(cell.MinHeight, lineHeight + 5);
    cell.SetWidth(7);
    EXPECT_EQ(cell.Width, 10);
    EXPECT_EQ(cell.MinHeight, 2 + 18 + 1); // narrower than twice the inset: borders only
    cell.SetWidth(11);
    EXPECT_EQ(cell.Width, 11);
}

TEST(ReportModelTest, AMergedBlockGrowsAtItsLastLine) {
    auto t = makeTemplate({{"一二三四五六七八九十一二三四五六七八九十一二三四五六七八九十", "x"}, {"", "y"}});
    TReportCell& master = *t->Lines[0]->Cells[0];
    master.SetWidth(40);
    t->Relayout();
    const int firstBefore = t->Lines[0]->Height();
    const int secondBefore = t->Lines[1]->Height();
    master.Absorb(t->Lines[1]->Cells[0].get());
    t->Relayout();
    EXPECT_EQ(master.MinHeight, 1 + 18 + 1); // the master's own line only holds its borders
    EXPECT_GT(t->Lines[1]->Height(), secondBefore);
    EXPECT_EQ(t->Lines[0]->Height() + t->Lines[1]->Height(), master.MergedTextHeight);
    EXPECT_LT(t->Lines[0]->Height(), firstBefore);
    EXPECT_EQ(master.CellBox.Bottom, t->Lines[1]->Top + t->Lines[1]->Height());
    EXPECT_EQ(t->Lines[1]->Cells[0]->MergeMaster, &master);
}

// The cell drawn on a white image.
QImage drawn(const TReportCell& cell, bool previewLook) {
    QImage image(cell.CellBox.Right + 10, cell.CellBox.Bottom + 10, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    cell.Draw(painter, previewLook);
    return image;
}

// The pixels that are not white, and of them those off the cell's right and bottom edges.
std::pair<int, int> inkOf(const QImage& image, const TReportBox& box) {
    int ink = 0, elsewhere = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) != qRgb(255, 255, 255)) {
                ++ink;
                if (x != box.Right && y != box.Bottom) ++elsewhere;
            }
    return {ink, elsewhere};
}

TEST(ReportModelTest, BordersOffDrawNothingInPrintAndGuidesOnTheCanvas) {
    auto t = makeTemplate({{"", ""}, {"", ""}});
    t->SetMargins(5, 5, 5, 5);
    TReportCell& cell = *t->Lines[1]->Cells[1]; // neither first column nor first line
    for (auto set : {&TReportCell::SetLeftBorder, &TReportCell::SetTopBorder, &TReportCell::SetRightBorder,
                     &TReportCell::SetBottomBorder})
        (cell.*set)(false);
    t->Relayout();
    EXPECT_EQ(inkOf(drawn(cell, true), cell.CellBox).first, 0);
    // On the canvas only its right and bottom guide lines, light grey.
    const QImage canvas = drawn(cell, false);
    const auto [guides, elsewhere] = inkOf(canvas, cell.CellBox);
    EXPECT_GT(guides, cell.CellBox.Width() + cell.CellBox.Height() - 4);
    EXPECT_EQ(elsewhere, 0);
    EXPECT_EQ(canvas.pixelColor(cell.CellBox.Right, cell.CellBox.Top + 3), QColor(192, 192, 192));
    // White is never painted; another fill colour is.
    const QPoint inside(cell.CellBox.Left + 4, cell.CellBox.Top + 4);
    cell.SetFillColor(TReportCell::White);
    EXPECT_EQ(drawn(cell, true).pixelColor(inside), QColor(Qt::white));
    cell.SetFillColor(0x0000FF);
    EXPECT_EQ(drawn(cell, true).pixelColor(inside), QColor(Qt::red));
}

} // namespace
