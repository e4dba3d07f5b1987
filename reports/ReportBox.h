#pragma once
// A rectangle of a report page as the templates keep it: left, top, right and bottom edges in
// page pixels, the right and bottom edges outside the area.
#include <QRect>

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
