#pragma once
// A rectangle of a report page as the templates keep it: left, top, right and bottom edges in
// page pixels, the right and bottom edges outside the area.
//
// The bounds of report geometry. One extent (the width or height of a cell or a line, a border's
// width, a margin, a text inset, a picture's side) is at most MaxReportExtent; a position, and
// the extent of a page (one long sheet holds all its lines), at most MaxReportPosition either
// way; a letter is at most MaxReportFontPixels high. Lines stacked and cells placed side by side
// stop at MaxReportPosition, so a position plus an extent never overflows.
#include <QRect>
#include <QtGlobal>
#include <algorithm>

inline constexpr int MaxReportExtent = 32767;
inline constexpr int MaxReportPosition = 1 << 26;
inline constexpr int MaxReportFontPixels = 2048;

// a + b, kept within ±MaxReportPosition.
inline int AddReportPosition(qint64 a, qint64 b) {
    return int(std::clamp<qint64>(a + b, -MaxReportPosition, MaxReportPosition));
}

struct TReportBox {
    int Left = 0;
    int Top = 0;
    int Right = 0;
    int Bottom = 0;

    int Width() const { return Right - Left; }
    int Height() const { return Bottom - Top; }
    QRect ToRect() const { return QRect(Left, Top, Right - Left, Bottom - Top); }
    bool operator==(const TReportBox&) const = default;
};
