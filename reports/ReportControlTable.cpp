// The canvas's table and format operations on the selection, and cell pictures.
#include "core/Messages.h"
#include "platform/system/Exceptions.h"
#include "reports/ReportControl.h"

#include <QIcon>
#include <QImageReader>
#include <QPainter>
#include <algorithm>
#include <map>

namespace {
using CellList = std::vector<std::unique_ptr<TReportCell>>;

// The cell has to be in this list: callers erase at the result or add 1 to it without testing for
// end.
CellList::iterator positionIn(CellList& cells, const TReportCell* cell) {
    return std::find_if(cells.begin(), cells.end(), [cell](const auto& c) { return c.get() == cell; });
}

// A new cell in `line` before position `at`.
TReportCell* insertCell(TReportLine* line, CellList::iterator at) {
    auto cell = std::make_unique<TReportCell>();
    cell->SetParentLine(line);
    // The list owns the cell. The raw pointer stays good when the list grows later, because only
    // the unique_ptrs move; iterators into the list do not survive the insert.
    TReportCell* made = cell.get();
    line->Cells.insert(at, std::move(cell));
    return made;
}
} // namespace

// Builds the first line itself and lets AddLine copy it for the others. The cells share the page
// width less both side margins: a page of 800 with margins of 50 and 50 gives them 700 pixels. An
// existing table brings the warning whatever the counts are; on an empty canvas a count below 1
// does nothing.
void TReportControl::NewTable(int columnCount, int lineCount) {
    if (!model->Lines.empty()) {
        ShowWarningMessage(QStringLiteral("警告"), QStringLiteral("关闭正在编辑的报表后，才能建立新表格。"));
        return;
    }
    if (columnCount < 1 || lineCount < 1) return;
    auto line = std::make_unique<TReportLine>();
    line->Control = model.get();
    line->SetTop(model->TopMarginPx);
    line->CreateCells(model->LeftMarginPx, columnCount,
                      model->PageWidth - model->LeftMarginPx - model->RightMarginPx);
    line->Index = 0;
    line->ComputeBox();
    model->Lines.push_back(std::move(line));
    for (int i = 1; i < lineCount; ++i)
        AddLine();
    Relayout();
}

// Refused while more than one cell is selected. A single selected cell has no influence on the
// result, since the copy is made from the last line.
void TReportControl::AddLine() {
    if (model->Lines.empty() || selection.size() > 1) return;
    const TReportLine& last = *model->Lines.back();
    auto line = std::make_unique<TReportLine>();
    line->SetTop(AddReportPosition(last.Top, last.Height()));
    // A block merged down to the last line grows into the new one.
    line->CopyFrom(last, false);
    line->Index = int(model->Lines.size());
    model->Lines.push_back(std::move(line));
    Relayout();
}

// The new line goes in above the line of the cell that is first in the selection, and starts with
// that line's Top and Index until the table is laid out again.
void TReportControl::InsertLine() {
    if (selection.empty()) return;
    TReportLine* at = lineOf(selection.front());
    const size_t index = lineIndex(at);
    auto line = std::make_unique<TReportLine>();
    line->SetTop(at->Top);
    line->CopyFrom(*at, true);
    line->Index = at->Index;
    model->Lines.insert(model->Lines.begin() + std::ptrdiff_t(index), std::move(line));
    Relayout();
}

void TReportControl::DeleteLine() {
    if (selection.empty()) return;
    // Each line is noted once, however many of its cells are selected, as a second entry would
    // name a line already freed. The lines are gathered before the selection they come from is
    // cleared.
    std::vector<TReportLine*> noted;
    for (const TReportCell* cell : selection)
        if (std::find(noted.begin(), noted.end(), lineOf(cell)) == noted.end()) noted.push_back(lineOf(cell));
    ClearSelection();
    std::sort(noted.begin(), noted.end(),
              [this](const TReportLine* a, const TReportLine* b) { return lineIndex(a) < lineIndex(b); });
    for (auto it = noted.rbegin(); it != noted.rend(); ++it) {
        TReportLine* line = *it;
        invalidate(line->LineBox);
        // No merge link may outlive the line. A covered cell leaves its master's block, and a
        // master lets its whole block go, so that covered cells on lines that stay do not point at
        // a freed master.
        for (const auto& cell : line->Cells) {
            forget(cell.get());
            if (cell->MergeMaster)
                cell->MergeMaster->Release(cell.get());
            else if (!cell->MergedCells.empty())
                cell->ReleaseAll();
        }
        // The position is looked up anew for each erase, because earlier erases change the list.
        model->Lines.erase(model->Lines.begin() + std::ptrdiff_t(lineIndex(line)));
    }
    Relayout();
}

// The cell goes to the end of the selected cell's line, not beside the selected cell, and copies
// that line's last cell.
void TReportControl::AddCell() {
    if (selection.size() != 1) return;
    TReportLine* line = lineOf(selection.front());
    const TReportCell& last = *line->Cells.back();
    const int right = AddReportPosition(last.Left, last.Width);
    // The reference `last` stays valid over the insert, which moves the pointers in the list and
    // not the cells themselves.
    TReportCell* cell = insertCell(line, line->Cells.end());
    cell->CopyFrom(last, false);
    cell->Left = right;
    Relayout();
}

void TReportControl::InsertCell() {
    if (selection.size() != 1) return;
    TReportCell* selected = selection.front();
    TReportLine* line = lineOf(selected);
    TReportCell* cell = insertCell(line, positionIn(line->Cells, selected));
    cell->CopyFrom(*selected, false);
    Relayout();
}

void TReportControl::DeleteCell() {
    if (selection.empty()) return;
    // A copy, because forget takes cells out of the selection while the loop runs.
    const std::vector<TReportCell*> doomed = selection;
    for (auto it = doomed.rbegin(); it != doomed.rend(); ++it) {
        TReportCell* cell = *it;
        // Copied before ReleaseAll breaks the block up. Covered cells are deleted along with their
        // master: a master with two covered cells takes three cells out of the table.
        const std::vector<TReportCell*> covered = cell->MergedCells;
        cell->ReleaseAll();
        for (TReportCell* c : covered) {
            forget(c);
            TReportLine* line = lineOf(c);
            line->Cells.erase(positionIn(line->Cells, c));
        }
        invalidate(cell->CellBox);
        forget(cell);
        TReportLine* line = lineOf(cell);
        line->Cells.erase(positionIn(line->Cells, cell));
    }
    selection.clear();
    std::erase_if(model->Lines, [](const auto& line) { return line->Cells.empty(); });
    Relayout();
}

// The column check comes before any change, so a refused merge leaves the table and the selection
// as they were. After it, each line's chosen cells are joined into the first of them, and the top
// line's cell absorbs those of the other lines.
void TReportControl::CombineCells() {
    if (selection.size() < 2) return;
    // The covered cells of every selected master count as selected for the merge.
    std::vector<TReportCell*> cells = selection;
    for (TReportCell* cell : selection)
        for (TReportCell* covered : cell->MergedCells)
            if (std::find(cells.begin(), cells.end(), covered) == cells.end()) cells.push_back(covered);
    // Per line, the extent of its selected cells: every line must span the same columns.
    std::map<size_t, std::pair<int, int>> extents;
    // Cells at 100 to 150 and 150 to 220 on one line give the extent 100, 220. A single cell from
    // 100 to 220 on the next line matches it; one ending at 200 stops the merge.
    for (const TReportCell* cell : cells) {
        const size_t index = lineIndex(lineOf(cell));
        auto [it, added] = extents.try_emplace(index, cell->Left, cell->CellBox.Right);
        if (!added) {
            it->second.first = std::min(it->second.first, cell->Left);
            it->second.second = std::max(it->second.second, cell->CellBox.Right);
        }
    }
    const auto extent = extents.begin()->second;
    for (const auto& [index, e] : extents)
        if (e != extent) return;

    auto chosen = [&cells](const TReportCell* c) {
        return std::find(cells.begin(), cells.end(), c) != cells.end();
    };
    std::vector<TReportCell*> kept;
    // A line is in the map only because it has a chosen cell, so `first` is set after the inner
    // loop. The others are collected and erased later, as erasing from line->Cells would
    // invalidate the loop over it.
    for (const auto& [index, e] : extents) {
        TReportLine* line = model->Lines[index].get();
        TReportCell* first = nullptr;
        std::vector<TReportCell*> others;
        for (const auto& cell : line->Cells) {
            if (!chosen(cell.get())) continue;
            if (first)
                others.push_back(cell.get());
            else
                first = cell.get();
        }
        // The widths are added while the other cells still exist: cells of 50, 70 and 30 leave one
        // of 150.
        for (TReportCell* other : others)
            first->SetWidth(first->Width + other->Width);
        for (TReportCell* other : others) {
            invalidate(other->CellBox);
            forget(other);
            // Keeps `cells`, which `chosen` searches for the remaining lines, free of pointers to
            // freed cells.
            std::erase(cells, other);
            line->Cells.erase(positionIn(line->Cells, other));
        }
        kept.push_back(first);
    }
    // The map is ordered by line index, so the first kept cell is the one on the topmost line.
    TReportCell* master = kept.front();
    if (master->MergeMaster) master->MergeMaster->Release(master);
    for (size_t i = 1; i < kept.size(); ++i)
        master->Absorb(kept[i]);
    for (TReportCell* cell : kept)
        invalidate(cell->CellBox);
    // Cells that are covered now may have been selected before; only the master is selected
    // afterwards.
    ClearSelection();
    Select(master);
    Relayout();
}

void TReportControl::SplitCell() {
    if (selection.size() != 1 || selection.front()->MergedCells.empty()) return;
    TReportCell* master = selection.front();
    ClearSelection();
    Select(master);
    // The covered cells are reached through the master's list, so their repaint is asked for
    // before the block is released.
    for (const TReportCell* covered : master->MergedCells)
        invalidate(covered->CellBox);
    master->ReleaseAll();
    Relayout();
}

void TReportControl::VSplitCell(int count) {
    if (selection.size() != 1 || count < 1) return;
    TReportCell* s = selection.front();
    invalidate(s->CellBox);
    const int w = s->CellBox.Width();
    // The count is capped by the width over 12, rounded: a cell 40 pixels wide split into 5 gives
    // 3 parts of 13 with a rest of 1. With one part the loop below does not run and the cell keeps
    // its width.
    const int parts = std::max(1, std::min(count, RoundHalfUp(w / 12.0)));
    const int rest = w % parts;
    const int partWidth = w / parts;
    s->SetWidth(partWidth);
    const std::vector<TReportCell*> covered = s->MergedCells;
    for (TReportCell* k : covered)
        k->SetWidth(partWidth);
    for (int part = 1; part < parts; ++part) {
        TReportLine* line = lineOf(s);
        // Each part goes in directly after `s`, pushing earlier ones to the right. The last one
        // made, which takes the rest, therefore ends up next to `s`: a width of 40 in 3 parts
        // reads 13, 14, 13.
        TReportCell* d = insertCell(line, positionIn(line->Cells, s) + 1);
        d->CopyFrom(*s, false);
        d->SetWidth(part == parts - 1 ? partWidth + rest : partWidth);
        // Each new column of a merged block is a merged block itself.
        for (TReportCell* k : covered) {
            // The same insertion order on the covered lines, with the width copied from `d`, keeps
            // the new columns aligned down the block.
            TReportLine* below = lineOf(k);
            TReportCell* e = insertCell(below, positionIn(below->Cells, k) + 1);
            e->CopyFrom(*d, false);
            d->Absorb(e);
        }
    }
    Relayout();
}

void TReportControl::SetSelectionBorders(bool leftOn, bool topOn, bool rightOn, bool bottomOn, int leftWidth,
                                         int topWidth, int rightWidth, int bottomWidth) {
    for (TReportCell* cell : selection) {
        cell->SetLeftBorder(leftOn);
        cell->SetLeftBorderWidth(leftWidth);
        cell->SetTopBorder(topOn);
        cell->SetTopBorderWidth(topWidth);
        cell->SetRightBorder(rightOn);
        cell->SetRightBorderWidth(rightWidth);
        cell->SetBottomBorder(bottomOn);
        cell->SetBottomBorderWidth(bottomWidth);
        invalidate(cell->CellBox);
    }
    Relayout();
}

void TReportControl::SetSelectionDiagonals(quint32 bits) {
    for (TReportCell* cell : selection) {
        // Diagonals only need the cell painted again; the table is not laid out anew, unlike after
        // a change of borders, font or alignment.
        cell->Diagonals = bits;
        invalidate(cell->CellBox);
    }
}

void TReportControl::SetSelectionColors(quint32 textColor, quint32 fillColor) {
    for (TReportCell* cell : selection) {
        cell->SetFillColor(fillColor);
        invalidate(cell->CellBox);
    }
    SetSelectionTextColor(textColor);
}

void TReportControl::SetSelectionTextColor(quint32 textColor) {
    for (TReportCell* cell : selection) {
        cell->SetTextColor(textColor);
        invalidate(cell->CellBox);
    }
}

void TReportControl::SetSelectionFont(const TLogFont& font) {
    for (TReportCell* cell : selection) {
        cell->SetFont(font);
        invalidate(cell->CellBox);
    }
    Relayout();
}

void TReportControl::SetSelectionAlign(int hAlign, int vAlign) {
    for (TReportCell* cell : selection) {
        cell->HAlign = hAlign;
        cell->VAlign = vAlign;
        invalidate(cell->CellBox);
    }
    Relayout();
}

void TReportControl::SetSelectionText(const QString& text) {
    for (TReportCell* cell : selection)
        cell->SetText(text);
}

void TReportControl::SetSelectionDisplayFormat(const QString& format) {
    for (TReportCell* cell : selection)
        cell->SetDisplayFormat(format);
}

void TReportControl::LoadCellPicture(TReportCell* cell, const QString& fileName) {
    if (!cell) return;
    QImageReader reader(fileName);
    QImage image = reader.read();
    // Thrown before the cell is touched, so a failed load leaves its present picture in place.
    if (image.isNull())
        throw EFOpenError(QStringLiteral("Cannot open file \"%1\". %2").arg(fileName, reader.errorString()));
    if (reader.format() == "ico") {
        // An icon is drawn onto a bitmap of its own size.
        QImage bitmap(image.size(), QImage::Format_RGB32);
        // White shows through where the icon is transparent; the RGB32 format has no alpha to keep
        // that transparency.
        bitmap.fill(Qt::white);
        // The temporary painter ends with this statement, so the drawing is finished before the
        // bitmap is assigned.
        QPainter(&bitmap).drawImage(0, 0, image);
        image = bitmap;
    }
    cell->SetPicture(image.convertToFormat(QImage::Format_RGB32));
    invalidate(cell->CellBox);
}

QImage TReportControl::CellPicture(const TReportCell* cell) const {
    // No cell gives a null image, so callers need not test the cell first.
    return cell ? cell->Picture : QImage();
}

void TReportControl::ClearCellPicture(TReportCell* cell) {
    if (!cell) return;
    cell->ClearPicture();
    invalidate(cell->CellBox);
}
