/*
 * Works out a template's geometry in page pixels: the page size, the margins and the place of each
 * line. The constructor sets default margins and then a page size, SetMargins converts new margins
 * and lays the lines out again, and RelayoutLines is the pass shared with the run time's pages.
 * PutPaperIntoPrinter carries a page's paper settings over to the current printer.
 */
#include "reports/ReportTemplate.h"

#include "core/Numbers.h"
#include "platform/report/PrinterState.h"

#include <QPageLayout>

TReportTemplate::TReportTemplate() {
    // 20 mm gives 20 × 96 / 25 = 76.8, so 77 pixels. SetMargins uses the factors per millimetre
    // instead, where 20 mm across is 72.
    const auto px = [](int mm) { return RoundHalfUp(mm * double(PagePixelsPerInch) / 25); };
    LeftMarginPx = px(LeftMarginMm);
    TopMarginPx = px(TopMarginMm);
    RightMarginPx = px(RightMarginMm);
    BottomMarginPx = px(BottomMarginMm);
    SetPageSize(0, 0);
}

TReportTemplate::~TReportTemplate() = default;

// A zero in either argument asks for the default size. The size saved by the last call is used
// when there is no printer; with a printer and a saved size no branch applies, and PageWidth and
// PageHeight stay as they are.
void TReportTemplate::SetPageSize(int width, int height) {
    if (width != 0 && height != 0) {
        PageWidth = width;
        PageHeight = height;
        CustomPageSize = true;
        Orientation = 1;
    } else {
        CustomPageSize = false;
        const bool printer = prn::IsPrinterInstalled();
        if (!printer && SavedPageWidth != 0) {
            PageWidth = SavedPageWidth;
            PageHeight = SavedPageHeight;
        } else if (SavedPageWidth == 0 && printer) {
            prn::TPrinterState& state = prn::CurrentPrinter();
            state.DevMode.Fields |= prn::DM_ORIENTATION | prn::DM_PAPERSIZE;
            if (const auto size = PaperPixelSize(state.DevMode.PaperSize, state.DevMode.Orientation)) {
                PageWidth = size->width();
                PageHeight = size->height();
            } else {
                const QSizeF inches = state.PageLayout().paintRect(QPageLayout::Inch).size();
                PageWidth = RoundHalfUp(PagePixelsPerInch * inches.width());
                PageHeight = RoundHalfUp(PagePixelsPerInch * inches.height());
            }
        } else if (SavedPageWidth == 0) {
            PageWidth = 758;
            PageHeight = 1037;
        }
    }
    SavedPageWidth = PageWidth;
    SavedPageHeight = PageHeight;
}

bool TReportTemplate::SetMargins(int left, int top, int right, int bottom) {
    if (left == LeftMarginMm && top == TopMarginMm && right == RightMarginMm && bottom == BottomMarginMm)
        return false;
    LeftMarginMm = left;
    TopMarginMm = top;
    RightMarginMm = right;
    BottomMarginMm = bottom;
    LeftMarginPx = int(Round(left * PixelsPerMmX));
    RightMarginPx = int(Round(right * PixelsPerMmX));
    TopMarginPx = int(Round(top * PixelsPerMmY));
    BottomMarginPx = int(Round(bottom * PixelsPerMmY));
    Relayout();
    return true;
}

// The order of the passes matters: merged masters are measured before the lines are arranged, and
// all heights are settled before the tops are added up. With a top margin of 77 and a first line
// of 30, the second line starts at 107.
void TReportTemplate::RelayoutLines(const TReportLineList& lines, int topMarginPx) {
    for (const auto& line : lines)
        for (const auto& cell : line->Cells)
            if (!cell->MergedCells.empty()) cell->MeasureHeight();
    for (const auto& line : lines)
        line->ArrangeCells();
    for (size_t i = 0; i < lines.size(); ++i) {
        TReportLine& line = *lines[i];
        line.Index = int(i);
        line.SetTop(i == 0 ? topMarginPx : AddReportPosition(lines[i - 1]->Top, lines[i - 1]->Height()));
        line.ComputeBox();
    }
}

// A4 is 210 × 297 mm: 758 × 1037 pixels in portrait and 1072 × 733 in landscape. The sides are
// swapped before scaling because the two directions have different factors. Unknown and
// user-defined codes give no size.
std::optional<QSize> TReportTemplate::PaperPixelSize(int paperCode, int orientation) {
    const QSizeF mm = prn::knownPaperSizeMm(paperCode);
    if (mm.isEmpty() || paperCode == prn::DMPAPER_USER) return std::nullopt;
    const double w = orientation == 1 ? mm.width() : mm.height();
    const double h = orientation == 1 ? mm.height() : mm.width();
    return QSize(int(Round(w * PixelsPerMmX)), int(Round(h * PixelsPerMmY)));
}

void PutPaperIntoPrinter(const TReportPageSettings& page) {
    prn::TPrinterState& printer = prn::CurrentPrinter();
    prn::TDeviceMode& dm = printer.DevMode;
    dm.PaperSize = qint16(page.PaperSize);
    dm.Orientation = qint16(page.Orientation);
    dm.PaperLength = qint16(page.PaperLength);
    dm.PaperWidth = qint16(page.PaperWidth);
    dm.Fields |= prn::DM_PAPERSIZE | prn::DM_ORIENTATION | prn::DM_PAPERLENGTH | prn::DM_PAPERWIDTH;
    // Called last, once the device mode holds all four values and their field flags.
    printer.ResetDC();
}
