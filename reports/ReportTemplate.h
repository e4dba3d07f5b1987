#pragma once
// A report template: the page (size and margins in page pixels, margins also in millimetres,
// paper) and its table of lines. The canvas shows and edits one; the run time fills one with
// data and cuts it into pages; the template stream (TemplateStream.h) stores one.
//
// Page pixels: an A4 portrait page is 758 × 1037; a millimetre is 3.6095238 pixels across and
// 3.49158249158 down. Where the old platform used the screen's resolution (the default font and
// margins) these use a fixed 96 pixels per inch, so templates lay out alike on every machine.
#include "reports/ReportLine.h"

#include <QSize>
#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <optional>

inline constexpr int PagePixelsPerInch = 96;
inline constexpr double PixelsPerMmX = 3.6095238;
inline constexpr double PixelsPerMmY = 3.49158249158;

// The page fields that go into a template stream with the lines.
struct TReportPageSettings {
    int Zoom = 100;
    int PageWidth = 0;
    int PageHeight = 0;
    int LeftMarginPx = 0;
    int TopMarginPx = 0;
    int RightMarginPx = 0;
    int BottomMarginPx = 0;
    int LeftMarginMm = 20;
    int TopMarginMm = 20;
    int RightMarginMm = 10;
    int BottomMarginMm = 15;
    // Kept with the template and written back unchanged.
    bool ReservedFlag = true;
    int Reserved1 = 2000;
    int Reserved2 = 1;
    int PaperSize = 0;
    int Orientation = 0;
    int PaperLength = 0;
    int PaperWidth = 0;
    int BodyLineCount = 0;
};

class TReportTemplate : public TReportPageSettings {
public:
    // Default margins, and the page size from the current printer's paper.
    TReportTemplate();
    ~TReportTemplate();

    TReportLines Lines;
    bool CustomPageSize = false;
    int SavedPageWidth = 0;
    int SavedPageHeight = 0;

    // Measures the merged blocks, arranges every line and stacks the lines from the top margin.
    void Relayout() { RelayoutLines(LineList(Lines), TopMarginPx); }
    // Both 0: the page size of the current printer's paper (see the class comment).
    void SetPageSize(int width, int height);
    // Millimetres; false when all four were already these (then nothing is laid out again).
    bool SetMargins(int left, int top, int right, int bottom);
    std::array<int, 4> GetMargins() const {
        return {LeftMarginMm, TopMarginMm, RightMarginMm, BottomMarginMm};
    }

    // The geometry pass: masters measured, cells arranged, line i at the bottom of line i − 1.
    static void RelayoutLines(const TReportLineList& lines, int topMarginPx);
    // The page size in pixels of a known paper code (8, 9, 10, 11, 12, 13) and orientation
    // (1 portrait, any other landscape).
    static std::optional<QSize> PaperPixelSize(int paperCode, int orientation);
};

// Makes the page's paper (size code, orientation, length and width) the current printer's, for
// the next print job.
void PutPaperIntoPrinter(const TReportPageSettings& page);

// Rounds half up: floor(x + 0.5), kept within the range of int.
inline int RoundHalfUp(double x) {
    return int(std::clamp(std::floor(x + 0.5), double(std::numeric_limits<int>::min()),
                          double(std::numeric_limits<int>::max())));
}
