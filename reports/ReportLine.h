#pragma once
// One line of a report template's table: its cells left to right, edge to edge, and the line's
// place and height. The line owns its cells. `Control` is the template the line lays out in;
// lines without one (the run time's) keep their first cell where it was placed.
#include "reports/ReportBox.h"
#include "reports/ReportCell.h"

#include <memory>
#include <vector>

class TReportTemplate;

class TReportLine {
public:
    TReportLine() = default;
    ~TReportLine();
    TReportLine(const TReportLine&) = delete;
    TReportLine& operator=(const TReportLine&) = delete;

    TReportTemplate* Control = nullptr;
    std::vector<std::unique_ptr<TReportCell>> Cells;
    int Index = 0;
    int MinHeight = 0;
    int DraggedHeight = 0;
    int Top = 0;
    TReportBox LineBox;

    // Appends `count` (at least 1) cells of totalWidth / count each (rounded half up) from `left`.
    void CreateCells(int left, int count, int totalWidth);
    // Copies the cells of `source` with their format (see TReportCell::CopyFrom).
    void CopyFrom(const TReportLine& source, bool beside);
    // MinHeight from the cells' heights; numbers the cells and places them edge to edge.
    void ArrangeCells();
    // Numbers and places the cells' boxes; the line's box around them.
    void ComputeBox();
    // The larger of MinHeight and DraggedHeight.
    int Height() const { return std::max(MinHeight, DraggedHeight); }
    void SetTop(int y);
    void SetDraggedHeight(int h) { DraggedHeight = std::min(h, MaxReportExtent); }
};

// Lines owned, and lines only referred to (a page's lines, some of them shared by every page).
using TReportLines = std::vector<std::unique_ptr<TReportLine>>;
using TReportLineList = std::vector<TReportLine*>;

TReportLineList LineList(const TReportLines& lines);
