#pragma once
// Drives a data grid with the mouse as the operator does: dragging a column's right edge in the
// title row, dragging a title onto another position, clicking and double-clicking cells.
#include <QImage>
#include <QStringList>

class QHeaderView;
class TDBGridEh;
class TColumnEh;

// Shows the grid (offscreen) at a usable size and waits until it is exposed.
void showGrid(TDBGridEh& grid, int width = 600, int height = 300);
// Drags the right edge of the column's title to give it `width` pixels.
void dragColumnWidth(TDBGridEh& grid, const TColumnEh& column, int width);
// Drags the column's title and drops it on the title at position `to`.
void dragColumnTo(TDBGridEh& grid, const TColumnEh& column, int to);
void clickRow(TDBGridEh& grid, int row);
void doubleClickAt(TDBGridEh& grid, const QPoint& viewportPos);
// The rows area and the footer as drawn.
QImage grabRows(TDBGridEh& grid);
QImage grabFooter(TDBGridEh& grid);
// The titles of the grid's shown columns, and the texts of `row` under them, left to right as
// drawn (hidden and zero-width columns left out).
QStringList titlesAsShown(const TDBGridEh& grid);
QStringList rowAsShown(const TDBGridEh& grid, int row);
// The titles of the header's shown sections (not hidden, wider than 0) that are wider than
// the room the header's style draws them in (the section less its margins and, where the
// header shows one, the sort indicator), each with its widths.
QStringList cutTitles(const QHeaderView& header);
