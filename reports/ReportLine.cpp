/*
 * Fills a table line with cells and works out where they stand. CreateCells or CopyFrom adds the
 * cells, ArrangeCells takes the line's least height from them and chains their left edges, and
 * ComputeBox then derives the boxes from those positions, so it has to come after. CopyFrom resets
 * both heights, so a copied line needs arranging before its height means anything.
 */
#include "reports/ReportLine.h"

#include "reports/ReportTemplate.h"

TReportLine::~TReportLine() {
    while (!Cells.empty())
        Cells.pop_back();
}

void TReportLine::CreateCells(int left, int count, int totalWidth) {
    // The rounding remainder is not shared out: 100 over 3 cells gives 33 each, 99 in all. The max
    // keeps a count of 0 from dividing by zero.
    const int w = RoundHalfUp(double(totalWidth) / std::max(1, count));
    for (int i = 0; i < count; ++i) {
        auto cell = std::make_unique<TReportCell>();
        cell->ParentLine = this;
        cell->ColumnIndex = int(Cells.size());
        cell->Left = left + i * w;
        cell->SetWidth(w);
        Cells.push_back(std::move(cell));
    }
}

void TReportLine::CopyFrom(const TReportLine& source, bool beside) {
    DraggedHeight = 0;
    MinHeight = 20;
    Control = source.Control;
    for (const auto& from : source.Cells) {
        auto cell = std::make_unique<TReportCell>();
        cell->SetParentLine(this);
        TReportCell* copy = cell.get();
        Cells.push_back(std::move(cell));
        copy->CopyFrom(*from, beside);
    }
}

void TReportLine::ArrangeCells() {
    MinHeight = 0;
    for (size_t i = 0; i < Cells.size(); ++i) {
        TReportCell& cell = *Cells[i];
        MinHeight = std::max(MinHeight, cell.Height());
        cell.ColumnIndex = int(i);
        // Each cell starts where the one before it ends, so the loop must run left to right:
        // widths 30 and 50 from a margin of 10 start at 10 and 40.
        if (i > 0)
            cell.SetLeft(AddReportPosition(Cells[i - 1]->Left, Cells[i - 1]->Width));
        else if (Control)
            cell.SetLeft(Control->LeftMarginPx);
    }
}

void TReportLine::ComputeBox() {
    // Summed in 64 bits, so that many wide cells cannot overflow before AddReportPosition makes a
    // coordinate of it.
    qint64 width = 0;
    for (size_t i = 0; i < Cells.size(); ++i) {
        Cells[i]->ColumnIndex = int(i);
        Cells[i]->PlaceBoxes();
        width += Cells[i]->Width;
    }
    const int left = Cells.empty() ? 0 : Cells.front()->Left;
    LineBox = {left, Top, AddReportPosition(left, width), AddReportPosition(Top, Height())};
}

void TReportLine::SetTop(int y) {
    if (y == Top) return;
    Top = y;
    for (const auto& cell : Cells)
        cell->PlaceBoxes();
}

TReportLineList LineList(const TReportLines& lines) {
    TReportLineList list;
    list.reserve(lines.size());
    for (const auto& line : lines)
        list.push_back(line.get());
    return list;
}
