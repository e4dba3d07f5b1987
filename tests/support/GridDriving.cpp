/*
 * Sends mouse events to a grid's title row and cells, and reads back what the grid shows. The
 * drags turn a column into its header section, work out pixel positions in the header's viewport
 * and play press, moves and release there; the reading functions walk the header's sections and
 * take the texts from the view's model. The actions end with processEvents(), so that queued
 * layout and paint work is done before the caller looks at the result.
 */
#include "tests/support/GridDriving.h"

#include "platform/grid/DBGridEh.h"

#include <QApplication>
#include <QHeaderView>
#include <QStyle>
#include <QStyleOptionHeader>
#include <QTableView>
#include <QTest>
#include <algorithm>

namespace {
QHeaderView* titles(TDBGridEh& grid) {
    return grid.View()->horizontalHeader();
}

// The header's geometry calls take logical (model) indexes, whereas column.Index() is used here as
// the position on screen; the two differ once a column has been moved.
int modelColumnOf(TDBGridEh& grid, const TColumnEh& column) {
    QHeaderView* h = titles(grid);
    return h->logicalIndex(column.Index());
}
} // namespace

void showGrid(TDBGridEh& grid, int width, int height) {
    grid.resize(width, height);
    grid.show();
    (void)QTest::qWaitForWindowExposed(&grid);
    QApplication::processEvents();
}

void dragColumnWidth(TDBGridEh& grid, const TColumnEh& column, int width) {
    QHeaderView* h = titles(grid);
    const int logical = modelColumnOf(grid, column);
    const int y = h->height() / 2;
    // The last pixel inside the section, where the header takes a press as a resize. For a section
    // at 100 that is 80 wide the edge is 179; a width of 120 puts the target at 219, a drag of 40
    // pixels.
    const int edge = h->sectionViewportPosition(logical) + h->sectionSize(logical) - 1;
    const int target = h->sectionViewportPosition(logical) + width - 1;
    QTest::mousePress(h->viewport(), Qt::LeftButton, {}, QPoint(edge, y));
    const int step = target > edge ? 1 : -1;
    // Moves one pixel at a time and includes the target. When the width is already right, the loop
    // does not run.
    for (int x = edge + step; x != target + step; x += step)
        QTest::mouseMove(h->viewport(), QPoint(x, y));
    QTest::mouseRelease(h->viewport(), Qt::LeftButton, {}, QPoint(target, y));
    QApplication::processEvents();
}

void dragColumnTo(TDBGridEh& grid, const TColumnEh& column, int to) {
    QHeaderView* h = titles(grid);
    const int logical = modelColumnOf(grid, column);
    const int targetLogical = h->logicalIndex(to);
    const int y = h->height() / 2;
    const QPoint start(h->sectionViewportPosition(logical) + h->sectionSize(logical) / 2, y);
    const int targetX = h->sectionViewportPosition(targetLogical) + h->sectionSize(targetLogical) / 2;
    // The header changes the drop position only once the pointer has passed the middle of the
    // target section, so the drag ends 2 pixels beyond it in the direction of travel: a target at
    // 200 that is 100 wide, reached from the left, gives 252.
    const QPoint end(targetX + (to > column.Index() ? 2 : -2), y);
    QTest::mousePress(h->viewport(), Qt::LeftButton, {}, start);
    const int steps = 10;
    // Several moves are needed, because the header first has to see the start distance of a drag
    // exceeded; the last step lands exactly on `end`.
    for (int i = 1; i <= steps; ++i)
        QTest::mouseMove(h->viewport(), start + (end - start) * i / steps);
    QTest::mouseRelease(h->viewport(), Qt::LeftButton, {}, end);
    QApplication::processEvents();
}

void clickRow(TDBGridEh& grid, int row) {
    QTableView* v = grid.View();
    // Takes whichever column lies 5 pixels from the left edge, so it works with moved or scrolled
    // columns. The row itself must be in view, as the click goes to viewport coordinates.
    const QRect r = v->visualRect(v->model()->index(row, v->horizontalHeader()->logicalIndexAt(5)));
    QTest::mouseClick(v->viewport(), Qt::LeftButton, {}, r.center());
    QApplication::processEvents();
}

void doubleClickAt(TDBGridEh& grid, const QPoint& viewportPos) {
    QTableView* v = grid.View();
    QTest::mouseClick(v->viewport(), Qt::LeftButton, {}, viewportPos);
    QTest::mouseDClick(v->viewport(), Qt::LeftButton, {}, viewportPos);
    QApplication::processEvents();
}

QImage grabRows(TDBGridEh& grid) {
    return grid.View()->viewport()->grab().toImage();
}

QImage grabFooter(TDBGridEh& grid) {
    return grid.FooterWidget()->grab().toImage();
}

namespace {
// Walks the positions on screen and hands `cell` the model column: with columns 0, 1, 2 shown as
// 2, 0, 1 and 0 hidden, it is called for 2 and then 1.
template <class Cell> QStringList shownColumns(const TDBGridEh& grid, Cell cell) {
    QStringList out;
    const QHeaderView* h = grid.View()->horizontalHeader();
    for (int v = 0; v < h->count(); ++v) {
        const int logical = h->logicalIndex(v);
        if (h->isSectionHidden(logical) || h->sectionSize(logical) == 0) continue;
        out << cell(logical);
    }
    return out;
}
} // namespace

QStringList titlesAsShown(const TDBGridEh& grid) {
    return shownColumns(
        grid, [&grid](int c) { return grid.View()->model()->headerData(c, Qt::Horizontal).toString(); });
}

QStringList rowAsShown(const TDBGridEh& grid, int row) {
    const QAbstractItemModel* m = grid.View()->model();
    return shownColumns(grid, [m, row](int c) { return m->data(m->index(row, c)).toString(); });
}

QStringList cutTitles(const QHeaderView& h) {
    QStringList out;
    const QFontMetrics fm = h.fontMetrics();
    for (int logical = 0; logical < h.count(); ++logical) {
        const int size = h.sectionSize(logical);
        if (h.isSectionHidden(logical) || size <= 0) continue;
        QStyleOptionHeader opt;
        opt.initFrom(&h);
        opt.orientation = h.orientation();
        if (h.orientation() == Qt::Horizontal) opt.state |= QStyle::State_Horizontal;
        opt.section = logical;
        opt.text = h.model()->headerData(logical, h.orientation()).toString();
        // A header not yet laid out may be lower than it needs to be, so the height is at least
        // its size hint.
        opt.rect = QRect(0, 0, size, std::max(h.height(), h.sizeHint().height()));
        // Any section may come to show the indicator.
        if (h.isSortIndicatorShown()) opt.sortIndicator = QStyleOptionHeader::SortDown;
        const int room = h.style()->subElementRect(QStyle::SE_HeaderLabel, &opt, &h).width();
        int need = 0;
        // A title may have several lines; the widest one decides.
        for (const QString& line : opt.text.split(QLatin1Char('\n')))
            need = std::max(need, fm.horizontalAdvance(line));
        if (need > room) out << QStringLiteral("\"%1\": %2 > %3").arg(opt.text).arg(need).arg(room);
    }
    return out;
}
