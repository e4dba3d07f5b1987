/*
 * Shows a dataset as a table with a row indicator, a row of totals and its own horizontal scroll
 * bar. A data source leads to a dataset, the model presents that dataset to the view, and the grid
 * rebuilds its column list when the model reports a reset. The current row travels both ways
 * between view and dataset, with flags that stop one side from echoing the other. Header drags
 * change the column list, while changes made by code are applied to the header under a counter
 * that mutes those handlers. Totals are only marked stale on a change and computed when the footer
 * is painted or a value is asked for.
 */
#include "platform/grid/DBGridEh.h"

#include "platform/db/DataSet.h"
#include "platform/db/DataSource.h"
#include "platform/grid/DataSetModel.h"
#include "platform/ui/Guard.h"

#include <QFocusEvent>
#include <QHeaderView>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QProxyStyle>
#include <QScrollBar>
#include <QStyleOptionHeader>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QVBoxLayout>

namespace {
constexpr int kIndicatorWidth = 12;

// Losing focus to another window or to a popup menu does not count as leaving the grid;
// focusOutEvent then keeps it entered, so no DoExit runs.
bool isFocusChange(Qt::FocusReason r) {
    return r != Qt::ActiveWindowFocusReason && r != Qt::PopupFocusReason;
}
} // namespace

// ---- the view and its parts ----

class TGridView : public QTableView {
public:
    explicit TGridView(TDBGridEh* g) : QTableView(g), grid(g) {}
    // Opens the protected key handling to the grid, which holds the keyboard focus in place of the
    // view.
    void handleKey(QKeyEvent* e) { QTableView::keyPressEvent(e); }

protected:
    void paintEvent(QPaintEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override {
        // The handler runs before the view handles the press, so it still finds the row that was
        // current before the click.
        if (grid->OnMouseDown) {
            const Qt::MouseButton b = e->button();
            const Qt::KeyboardModifiers m = e->modifiers();
            const QPoint p = e->position().toPoint();
            ui::guarded([&] { grid->OnMouseDown(grid, b, m, p); });
        }
        QTableView::mousePressEvent(e);
    }
    void mouseDoubleClickEvent(QMouseEvent* e) override {
        // Here the view goes first, and the handler runs once the view has dealt with the double
        // click.
        QTableView::mouseDoubleClickEvent(e);
        if (grid->OnDblClick) ui::guarded([this] { grid->OnDblClick(grid); });
    }
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;

private:
    TDBGridEh* grid;
};

// The indicator column: a triangle at the current row.
class TIndicatorHeader : public QHeaderView {
public:
    explicit TIndicatorHeader(QWidget* parent) : QHeaderView(Qt::Vertical, parent) {}
    // Row that carries the triangle; -1 matches no section, so none is drawn.
    int currentRow = -1;

protected:
    void paintSection(QPainter* p, const QRect& rect, int logical) const override {
        QHeaderView::paintSection(p, rect, logical);
        if (logical != currentRow) return;
        p->save();
        p->setRenderHint(QPainter::Antialiasing);
        p->setPen(Qt::NoPen);
        p->setBrush(palette().windowText());
        // The shape is placed around the centre: with the centre at (6, 8) the corners are (4, 4),
        // (9, 8) and (4, 12), which fits the narrow indicator column.
        const QPointF c = QRectF(rect).center();
        p->drawPolygon(QPolygonF{{c.x() - 2, c.y() - 4}, {c.x() + 3, c.y()}, {c.x() - 2, c.y() + 4}});
        p->restore();
    }
};

// Header sections of one flat colour, the palette's button colour, ruled as the cells are: the
// style's own sections shade the colour.
class TFlatHeaderStyle : public QProxyStyle {
public:
    void drawControl(ControlElement element, const QStyleOption* option, QPainter* p,
                     const QWidget* widget) const override {
        // Only the section background is replaced; labels, sort arrows and other elements still
        // come from the base style.
        if (element != CE_HeaderSection) return QProxyStyle::drawControl(element, option, p, widget);
        const QRect r = option->rect;
        p->fillRect(r, option->palette.button());
        p->setPen(option->palette.color(QPalette::Dark));
        p->drawLine(r.topRight(), r.bottomRight());
        p->drawLine(r.bottomLeft(), r.bottomRight());
    }
};

// Has no drawing of its own: paintFooter does the work, since it needs the header's section
// positions and the column list.
class TGridFooter : public QWidget {
public:
    explicit TGridFooter(TDBGridEh* g) : QWidget(g), grid(g) {}

protected:
    void paintEvent(QPaintEvent*) override;

private:
    TDBGridEh* grid;
};

// Hands the painting of each record cell to TDBGridEh::DrawDataCell, after setting up the clip,
// colours and font it relies on.
class TGridDelegate : public QStyledItemDelegate {
public:
    TGridDelegate(TDBGridEh* g, QObject* parent) : QStyledItemDelegate(parent), grid(g) {}
    void paint(QPainter* p, const QStyleOptionViewItem& opt, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& opt, const QModelIndex& index) const override {
        // The width is the text plus 6 pixels of margin; the height is the grid's row height
        // whatever the text.
        return {opt.fontMetrics.horizontalAdvance(index.data().toString()) + 6, grid->RowHeight()};
    }

private:
    TDBGridEh* grid;
};

// ---- private state ----

struct TDBGridEh::Private {
    TDBGridEh* q;
    TGridView* view = nullptr;
    TIndicatorHeader* indicator = nullptr;
    // Also the one holder of the bound dataset: dataSet() asks the model, so grid and model cannot
    // disagree about it.
    TDataSetModel* model = nullptr;
    TGridFooter* footer = nullptr;
    QScrollBar* hscroll = nullptr;
    // Not owned; the pointer turns null by itself when the data source is destroyed.
    QPointer<TDataSource> source;
    // Kept apart from dataSetLinks because a source can switch datasets while its own links stay.
    QList<QMetaObject::Connection> sourceLinks;
    QList<QMetaObject::Connection> dataSetLinks;
    // In the order shown on screen. A column's modelColumn stays the field's position in the
    // dataset, so after a move the index here and modelColumn differ.
    std::vector<std::unique_ptr<TColumnEh>> columns;
    std::vector<double> footerValues; // parallel to columns
    QColor color = Qt::white;
    // The colour that ShowFocusColor replaced, for RestoreKeptColor to bring back.
    QColor keptColor = Qt::white;
    QColor evenRowColor;           // invalid: the even rows take `color`
    QColor fixedColor;             // invalid: the style's header colour
    QStyle* flatHeaders = nullptr; // the headers' style while they show fixedColor
    QColor footerColor;
    int footerRows = 1;
    bool sumActive = true;
    // The totals no longer match the data; computeFooters clears it.
    bool footersDirty = true;
    // A counter and not a flag, because applyColumns calls applyColumn and both raise it, possibly
    // during a model reset that has raised it too.
    int applying = 0;      // our own header changes: not the operator's
    bool dragging = false; // a mouse button is down on the header
    // A column was resized during the drag; ColWidthsChanged is held back until the button is
    // released.
    bool resizePending = false;
    // Set while the grid moves the view's current index to the dataset's row, so that
    // viewCurrentChanged does not send that move back.
    bool syncingCurrent = false;
    // True between DoEnter and DoExit, which keeps the two strictly alternating.
    bool entered = false;

    TDataSet* dataSet() const { return model->DataSet(); }
    QHeaderView* header() const { return view->horizontalHeader(); }
    // Searches by modelColumn because moved columns no longer sit at the index of their field.
    // Gives null for a section that has no column.
    TColumnEh* columnOfModel(int modelColumn) const {
        for (const auto& c : columns)
            if (c->modelColumn == modelColumn) return c.get();
        return nullptr;
    }
    // Finds the column by identity; -1 when it is not one of this grid's columns.
    int positionOf(const TColumnEh* c) const {
        for (size_t i = 0; i < columns.size(); ++i)
            if (columns[i].get() == c) return int(i);
        return -1;
    }

    void bindDataSet(TDataSet* ds);
    void rebuildColumns();
    void refreshDefaults(TColumnEh& c) const;
    void applyColumns();
    void applyColumn(TColumnEh& c);
    void syncCurrentFromDataSet();
    void viewCurrentChanged(const QModelIndex& current);
    void dataChanged();
    void computeFooters();
    void paintEmptyRows(QTableView& v);
    void paintCellEdges(QTableView& v);
    void paintFooter(QPainter& p);
    QColor gridLineColor() const;
    // The background of a record's row: the even rows (the second, fourth, ...) take evenRowColor.
    QColor rowColor(int row) const { return row % 2 == 1 && evenRowColor.isValid() ? evenRowColor : color; }
};

// ---- columns ----

TColumnEh::TColumnEh(TDBGridEh* g, TField* f, int column) : grid(g), field(f), modelColumn(column) {}

QString TColumnEh::FieldName() const {
    return field ? field->FieldName() : QString();
}

QString TColumnEh::Title() const {
    return field ? field->DisplayLabel() : QString();
}

int TColumnEh::Index() const {
    return grid->d->positionOf(this);
}

void TColumnEh::SetWidth(int w) {
    // A negative width counts as 0.
    width = std::max(0, w);
    // From here on refreshDefaults leaves the width alone, even when the field's DisplayWidth
    // changes.
    widthAssigned = true;
    // Setting the width of a hidden column only stores it; applyColumn hands it to the header once
    // the column is shown.
    grid->d->applyColumn(*this);
}

void TColumnEh::SetVisible(bool v) {
    visible = v;
    // From here on the field's Visible no longer decides.
    visibleAssigned = true;
    grid->d->applyColumn(*this);
}

// Takes over the field's width and visibility unless they were set on the column. A width the
// operator dragged counts as set too.
void TDBGridEh::Private::refreshDefaults(TColumnEh& c) const {
    if (!c.field) return;
    if (!c.widthAssigned) c.width = q->DisplayWidthToPixels(c, c.field->DisplayWidth());
    if (!c.visibleAssigned) c.visible = c.field->Visible();
}

// Runs after a model reset. When the dataset still has the same fields the column objects are
// kept, and with them their order, widths and footers; otherwise all are made anew, and TColumnEh
// pointers held elsewhere become invalid.
void TDBGridEh::Private::rebuildColumns() {
    TDataSet* ds = dataSet();
    std::vector<TField*> fields;
    // With no active dataset the field list stays empty, so existing columns are dropped.
    if (ds && ds->Active())
        for (int i = 0; i < ds->FieldCount(); ++i)
            fields.push_back(ds->Fields(i));
    bool same = fields.size() == columns.size();
    // Compares through modelColumn because the columns may have been moved. The stored name is
    // checked beside the pointer, since a new field can come to lie at the address of a deleted
    // one; the column's old field pointer is compared but not followed.
    for (size_t i = 0; same && i < columns.size(); ++i) {
        const TColumnEh& c = *columns[i];
        same = c.modelColumn >= 0 && size_t(c.modelColumn) < fields.size() &&
               fields[c.modelColumn] == c.field && c.name == c.field->FieldName();
    }
    if (!same) {
        columns.clear();
        for (size_t i = 0; i < fields.size(); ++i) {
            auto c = std::make_unique<TColumnEh>(q, fields[i], int(i));
            c->name = fields[i]->FieldName();
            columns.push_back(std::move(c));
        }
        // Sized together with the columns, because the move handler and FooterValue use the same
        // index for both.
        footerValues.assign(columns.size(), 0.0);
    }
    for (auto& c : columns)
        refreshDefaults(*c);
    applyColumns();
}

// Passes one column's visibility and width to the header, with the resize handler muted so that
// the change is not taken for an operator's drag.
void TDBGridEh::Private::applyColumn(TColumnEh& c) {
    ++applying;
    QHeaderView* h = header();
    // The header may not have this section yet; rebuildColumns applies every column again after a
    // reset.
    if (c.modelColumn < h->count()) {
        h->setSectionHidden(c.modelColumn, !c.visible);
        // Comes after the section is shown, because showing it brings back the size the header
        // remembered, which may not be the column's width.
        if (c.visible) h->resizeSection(c.modelColumn, c.width);
    }
    --applying;
    footer->update();
}

void TDBGridEh::Private::applyColumns() {
    ++applying;
    QHeaderView* h = header();
    // Sections can be placed only when header and column list have the same number; otherwise the
    // header is left as it is.
    if (h->count() == int(columns.size())) {
        for (size_t i = 0; i < columns.size(); ++i) {
            // Settles the positions from left to right, so a move does not disturb those already
            // done. For columns with modelColumn 2, 0, 1 and a header at 0, 1, 2, the first step
            // moves section 2 to the front and the other two are then in place.
            const int from = h->visualIndex(columns[i]->modelColumn);
            if (from != int(i)) h->moveSection(from, int(i));
        }
        for (auto& c : columns)
            applyColumn(*c);
    }
    --applying;
    footer->update();
}

// ---- dataset binding and the current row ----

void TDBGridEh::Private::bindDataSet(TDataSet* ds) {
    // The data source's signals lead here on each state or data change, so the usual case is an
    // unchanged dataset and must cost nothing.
    if (ds == dataSet()) return;
    for (const auto& c : dataSetLinks)
        QObject::disconnect(c);
    dataSetLinks.clear();
    // The model follows the dataset first, so the links below see the model up to date.
    model->SetDataSet(ds);
    if (!ds) return;
    auto sync = [this] { syncCurrentFromDataSet(); };
    dataSetLinks << QObject::connect(ds, &TDataSet::scrolled, q, sync);
    dataSetLinks << QObject::connect(ds, &TDataSet::rowsInserted, q, [this, sync] {
        dataChanged();
        sync();
    });
    dataSetLinks << QObject::connect(ds, &TDataSet::rowsRemoved, q, [this, sync] {
        dataChanged();
        sync();
    });
    dataSetLinks << QObject::connect(ds, &TDataSet::rowChanged, q, [this] {
        // The dataset is asked for again through the model, and a missing one counts as inactive.
        const TDataSetState s = dataSet() ? dataSet()->State() : TDataSetState::dsInactive;
        // Values typed into the edit buffer count once the record is posted.
        if (s != TDataSetState::dsEdit && s != TDataSetState::dsInsert) dataChanged();
    });
}

// Makes the view's current cell and the indicator follow the dataset's cursor, keeping the current
// column where it can.
void TDBGridEh::Private::syncCurrentFromDataSet() {
    TDataSet* ds = dataSet();
    // Without rows there is nothing to select; the triangle is removed.
    if (!ds || !ds->Active() || model->rowCount() == 0) {
        indicator->currentRow = -1;
        indicator->viewport()->update();
        return;
    }
    // The cursor is forced into the model's rows: with 5 rows, -1 becomes 0 and 7 becomes 4.
    const int row = std::clamp(ds->CurrentRow(), 0, model->rowCount() - 1);
    int column = view->currentIndex().isValid() ? view->currentIndex().column() : -1;
    // A hidden column cannot be the current one; the first visible column in screen order takes
    // its place, or column 0 when none is visible.
    if (column < 0 || header()->isSectionHidden(column)) {
        column = 0;
        for (const auto& c : columns)
            if (c->visible) {
                column = c->modelColumn;
                break;
            }
    }
    syncingCurrent = true;
    view->selectionModel()->setCurrentIndex(model->index(row, column),
                                            QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    syncingCurrent = false;
    indicator->currentRow = row;
    indicator->viewport()->update();
}

// The other direction: the operator moved to a row in the view, and the dataset is asked to
// follow.
void TDBGridEh::Private::viewCurrentChanged(const QModelIndex& current) {
    // While rows come and go the view moves its current index by itself; the dataset's cursor
    // stays where the dataset put it and the grid follows it afterwards.
    if (syncingCurrent || !current.isValid() || model->ChangingRows()) return;
    TDataSet* ds = dataSet();
    if (!ds || !ds->Active()) return;
    const int row = current.row();
    const TDataSetState s = ds->State();
    // A record being edited keeps the cursor; the grid goes back to it.
    if (row != ds->CurrentRow() && s != TDataSetState::dsEdit && s != TDataSetState::dsInsert)
        ui::guarded([&] { ds->SetRecNo(row + 1); });
    // The dataset stayed elsewhere, because it is being edited or did not make the move. The view
    // is set back by a queued call, since it is still in the middle of changing its current index
    // here.
    if (ds->CurrentRow() != row)
        QMetaObject::invokeMethod(
            q, [this] { syncCurrentFromDataSet(); }, Qt::QueuedConnection);
    // The triangle shows where the dataset really stands, not where the click went.
    indicator->currentRow = ds->CurrentRow();
    indicator->viewport()->update();
}

void TGridView::currentChanged(const QModelIndex& current, const QModelIndex& previous) {
    QTableView::currentChanged(current, previous);
    grid->d->viewCurrentChanged(current);
}

// ---- footers ----

void TDBGridEh::Private::dataChanged() {
    // Nothing is computed here, so many changes in a row cost one calculation at the next paint or
    // FooterValue call.
    footersDirty = true;
    footer->update();
}

// Fills footerValues by reading all records once per summed or averaged column, and per column
// that counts a field.
void TDBGridEh::Private::computeFooters() {
    // While sums are switched off the old values stay and the stale mark is kept, so switching on
    // again brings them up to date.
    if (!footersDirty || !sumActive) return;
    // Cleared before the loops, so a change reported while they run marks the totals stale again.
    footersDirty = false;
    TDataSet* ds = dataSet();
    footerValues.assign(columns.size(), 0.0);
    if (!ds || !ds->Active()) return;
    const int rows = ds->RecordCount();
    for (size_t i = 0; i < columns.size(); ++i) {
        const TColumnEh& c = *columns[i];
        const TFooterValueType type = c.Footer.ValueType;
        if (type != TFooterValueType::fvtSum && type != TFooterValueType::fvtAvg &&
            type != TFooterValueType::fvtCount)
            continue;
        // An empty footer field name means the column's own field for a sum or an average, but no
        // field at all for a count. A name the dataset does not know gives null as well.
        const TField* f = c.Footer.FieldName.isEmpty()
                              ? (type == TFooterValueType::fvtCount ? nullptr : c.field)
                              : ds->FindField(c.Footer.FieldName);
        double total = 0;
        if (type == TFooterValueType::fvtCount) {
            // Without a field the count is the number of records; with one, only records where
            // that field is not null count.
            if (!f) {
                total = rows;
            } else {
                for (int r = 0; r < rows; ++r)
                    if (!ds->CellIsNull(r, f)) total += 1;
            }
        } else if (f) {
            // Nulls are left out of the average altogether: 2, null and 4 give 6 / 2 = 3, not 2.
            // The texts are read directly here, while a sum goes through SumListValue and its
            // rounding.
            int counted = 0;
            for (int r = 0; r < rows; ++r) {
                if (ds->CellIsNull(r, f)) continue;
                if (type == TFooterValueType::fvtAvg) {
                    ++counted;
                    total += q->SumListReadValue(ds->CellText(r, f));
                    continue;
                }
                total += q->SumListValue(*ds, *f, r);
            }
            // With nothing but nulls the average is 0, which avoids a division by zero.
            if (type == TFooterValueType::fvtAvg) total = counted > 0 ? total / counted : 0;
        }
        footerValues[i] = total;
    }
}

// ---- drawing ----

QColor TDBGridEh::Private::gridLineColor() const {
    // The style's hint is a colour packed into an integer. QTableView takes its own grid lines
    // from the same hint, so lines drawn here match those between the records.
    QStyleOptionViewItem opt;
    opt.initFrom(view);
    return QColor::fromRgba(quint32(view->style()->styleHint(QStyle::SH_Table_GridLineColor, &opt, view)));
}

void TGridDelegate::paint(QPainter* p, const QStyleOptionViewItem& opt, const QModelIndex& index) const {
    TDBGridEh::Private& d = *grid->d;
    TColumnEh* column = d.columnOfModel(index.column());
    // A section without a column is left unpainted.
    if (!column) return;
    TGridDrawState state;
    state.Selected = opt.state & QStyle::State_Selected;
    // Focus is asked of the grid, because the view itself does not take it.
    state.Focused = grid->hasFocus() && index == d.view->currentIndex();
    state.Row = index.row();
    const QPalette& pal = d.view->palette();
    p->save();
    p->setClipRect(opt.rect);
    // The brush and pen are the cell's starting colours: WriteCellText fills with the brush and
    // writes with the pen. The palette's active group is named outright because the view lacks the
    // focus, and the selection would otherwise take the inactive colours.
    p->setBrush(state.Selected ? pal.brush(QPalette::Active, QPalette::Highlight)
                               : QBrush(d.rowColor(state.Row)));
    p->setPen(state.Selected ? pal.color(QPalette::Active, QPalette::HighlightedText)
                             : pal.color(QPalette::Text));
    p->setFont(d.view->font());
    grid->DrawDataCell(*p, opt.rect, *column, state);
    p->restore();
}

void TDBGridEh::Private::paintEmptyRows(QTableView& v) {
    // Needs visible space below the last record and at least one column; the rows drawn are paint
    // only and have no index in the model.
    if (!q->ShowsEmptyRows() || columns.empty()) return;
    const int rows = model->rowCount();
    const int rowHeight = q->RowHeight();
    int top = 0;
    // Starts under the last record. With 2 records of 16 pixels, unscrolled, that is 32, and in a
    // viewport 100 high rows are drawn at 32, 48, 64, 80 and 96, the last one cut off.
    if (rows > 0) top = v.rowViewportPosition(rows - 1) + v.rowHeight(rows - 1);
    const int bottom = v.viewport()->height();
    if (top >= bottom) return;
    // One pixel at the right and bottom of each cell is kept for the grid line when the view shows
    // lines.
    const int grid = v.showGrid() ? 1 : 0;
    QPainter p(v.viewport());
    const QPen linePen(gridLineColor());
    for (int y = top; y < bottom; y += rowHeight) {
        for (auto& c : columns) {
            if (!c->visible) continue;
            const int x = header()->sectionViewportPosition(c->modelColumn);
            const int w = header()->sectionSize(c->modelColumn);
            if (w <= 0) continue;
            const QRect cell(x, y, w - grid, rowHeight - grid);
            p.save();
            p.setClipRect(cell);
            p.setBrush(color);
            p.setPen(v.palette().color(QPalette::Text));
            p.setFont(v.font());
            // The background is filled before DrawEmptyCell, which therefore needs to add only its
            // own drawing.
            p.fillRect(cell, p.brush());
            q->DrawEmptyCell(p, cell, *c);
            p.restore();
            if (grid) {
                const QColor edge = q->CellEdgeColor(*c, cell.width());
                p.setPen(linePen);
                // The bottom line and the corner pixel keep the grid colour; the edge colour
                // covers only the stretch above the corner, so the horizontal lines run through
                // unbroken.
                p.drawLine(x, y + rowHeight - 1, x + w - 1, y + rowHeight - 1);
                p.drawLine(x + w - 1, y + rowHeight - 1, x + w - 1, y + rowHeight - 1);
                p.setPen(edge.isValid() ? QPen(edge) : linePen);
                p.drawLine(x + w - 1, y, x + w - 1, y + rowHeight - 2);
            }
        }
    }
}

void TGridView::paintEvent(QPaintEvent* e) {
    // The view draws records and grid lines first; the coloured edges go over those lines, and the
    // empty rows fill the space left below.
    QTableView::paintEvent(e);
    grid->d->paintCellEdges(*this);
    grid->d->paintEmptyRows(*this);
}

// Over the grid line at the right edge of each record's cell, the column's edge colour.
void TDBGridEh::Private::paintCellEdges(QTableView& v) {
    if (!v.showGrid() || columns.empty()) return;
    const int rows = model->rowCount();
    if (rows == 0) return;
    QPainter p(v.viewport());
    for (auto& c : columns) {
        if (!c->visible) continue;
        const int w = header()->sectionSize(c->modelColumn);
        // The width passed is that of the cell without its grid line. An invalid colour means the
        // column keeps the ordinary line.
        const QColor edge = w > 0 ? q->CellEdgeColor(*c, w - 1) : QColor();
        if (!edge.isValid()) continue;
        const int x = header()->sectionViewportPosition(c->modelColumn) + w - 1;
        p.setPen(edge);
        // rowAt gives -1 where no row lies. The top then falls back to row 0 and the bottom to the
        // last record: 3 rows of 16 pixels in a viewport 100 high give rows 0 to 2.
        const int first = qMax(0, v.rowAt(0)), last = v.rowAt(v.viewport()->height() - 1);
        for (int r = first; r <= (last < 0 ? rows - 1 : last); ++r) {
            const int top = v.rowViewportPosition(r), h = v.rowHeight(r);
            // Stops one pixel short of the row's bottom line, so that line is not broken.
            if (h > 1) p.drawLine(x, top, x, top + h - 2);
        }
    }
}

void TDBGridEh::Private::paintFooter(QPainter& p) {
    // Brings stale totals up to date before any cell asks for its text.
    computeFooters();
    const QRect area = footer->rect();
    p.fillRect(area, footer->palette().window());
    // The footer starts at the grid's left edge but the cells start beside the indicator column,
    // so section positions are shifted by that distance, normally its 12 pixels.
    const int offset = view->viewport()->mapTo(q, QPoint(0, 0)).x() - footer->x();
    // The strip the cells may use. Clipping to it keeps a column scrolled halfway out from
    // painting over the part under the indicator.
    const QRect cells(offset, 0, view->viewport()->width(), area.height());
    const QPen linePen(gridLineColor());
    for (auto& c : columns) {
        if (!c->visible) continue;
        const int w = header()->sectionSize(c->modelColumn);
        if (w <= 0) continue;
        const int x = offset + header()->sectionViewportPosition(c->modelColumn);
        // Leaves one pixel at the top, bottom and right for the lines drawn afterwards.
        const QRect cell(x, 1, w - 1, area.height() - 2);
        if (!cell.intersects(cells)) continue;
        const QString text = q->FooterDisplayText(*c);
        p.save();
        p.setClipRect(cell.intersected(cells));
        p.setBrush(footerColor.isValid() ? footerColor : footer->palette().color(QPalette::Button));
        p.setPen(footer->palette().color(QPalette::ButtonText));
        p.setFont(view->font());
        TDBGridEh::WriteCellText(p, cell, text, c->Footer.Alignment);
        // Called after the text is written, with painter settings still in place, so what it draws
        // lies on top.
        q->DrawFooterCell(p, cell, *c, text);
        p.restore();
        // A fresh state with a wider clip, because the dividing line lies just outside the cell's
        // own clip.
        p.save();
        p.setClipRect(cells);
        p.setPen(linePen);
        p.drawLine(x + w - 1, 0, x + w - 1, area.height() - 1);
        const QColor edge = q->CellEdgeColor(*c, w);
        if (edge.isValid()) {
            p.setPen(edge);
            p.drawLine(x + w - 1, cell.top(), x + w - 1, cell.bottom());
        }
        p.restore();
    }
    p.setPen(linePen);
    p.drawLine(0, 0, area.width() - 1, 0);
    p.drawLine(0, area.height() - 1, area.width() - 1, area.height() - 1);
}

void TGridFooter::paintEvent(QPaintEvent*) {
    QPainter p(this);
    grid->d->paintFooter(p);
}

// ---- the grid ----

TDBGridEh::TDBGridEh(QWidget* parent) : QFrame(parent), d(std::make_unique<Private>()) {
    d->q = this;
    setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
    // Set before the parts are made: RowHeight() and the parts' fonts are taken from it below.
    setFont(DefaultFont());
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(frameWidth(), frameWidth(), frameWidth(), frameWidth());
    layout->setSpacing(0);

    d->view = new TGridView(this);
    d->view->setFrameStyle(QFrame::NoFrame);
    d->view->setFont(font());
    d->indicator = new TIndicatorHeader(d->view);
    d->view->setVerticalHeader(d->indicator);
    d->model = new TDataSetModel(this);
    d->view->setModel(d->model);
    d->view->setItemDelegate(new TGridDelegate(this, d->view));
    d->view->setSelectionBehavior(QAbstractItemView::SelectRows);
    d->view->setSelectionMode(QAbstractItemView::SingleSelection);
    d->view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    d->view->setTabKeyNavigation(true);
    d->view->setWordWrap(false);
    d->view->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    d->view->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    d->view->setCornerButtonEnabled(false);

    QHeaderView* h = d->view->horizontalHeader();
    h->setSectionsMovable(true);
    h->setSectionResizeMode(QHeaderView::Interactive);
    h->setHighlightSections(false);
    h->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    h->setMinimumSectionSize(2);
    h->setStretchLastSection(false);
    // Lets eventFilter see the mouse button go down and up on the header, which sectionResized
    // does not tell.
    h->viewport()->installEventFilter(this);

    d->indicator->setSectionResizeMode(QHeaderView::Fixed);
    d->indicator->setMinimumSectionSize(1);
    d->indicator->setDefaultSectionSize(RowHeight());
    d->indicator->setFixedWidth(kIndicatorWidth);
    d->indicator->setHighlightSections(false);

    d->footer = new TGridFooter(this);
    d->footer->setFixedHeight(RowHeight());
    d->footer->setFont(font());
    d->hscroll = new QScrollBar(Qt::Horizontal, this);
    d->hscroll->hide();
    layout->addWidget(d->view, 1);
    layout->addWidget(d->footer);
    layout->addWidget(d->hscroll);
    // The grid takes the focus in place of the view and passes the keys on, so focus events arrive
    // at one widget.
    d->view->setFocusPolicy(Qt::NoFocus);
    setFocusPolicy(Qt::StrongFocus);

    // The view's own horizontal bar is hidden so that the footer sits between the rows and
    // the bar; ours mirrors it.
    QScrollBar* inner = d->view->horizontalScrollBar();
    connect(inner, &QScrollBar::rangeChanged, this, [this, inner](int min, int max) {
        d->hscroll->setRange(min, max);
        d->hscroll->setPageStep(inner->pageStep());
        d->hscroll->setSingleStep(inner->singleStep());
        // The bar takes up room only when there is something to scroll.
        d->hscroll->setVisible(max > min);
    });
    // The two bars drive each other. This does not loop, because a scroll bar set to the value it
    // already has emits nothing.
    connect(inner, &QScrollBar::valueChanged, d->hscroll, &QScrollBar::setValue);
    connect(d->hscroll, &QScrollBar::valueChanged, inner, &QScrollBar::setValue);
    // The footer draws its cells at the scrolled positions, so it has to be repainted along with
    // the view.
    connect(inner, &QScrollBar::valueChanged, d->footer, qOverload<>(&QWidget::update));

    // Mutes the header handlers for the whole reset, in which sections come and go without the
    // operator. The dataSetReset handler takes the count down again, so the two signals must come
    // in pairs.
    connect(d->model, &QAbstractItemModel::modelAboutToBeReset, this, [this] { ++d->applying; });
    connect(d->model, &TDataSetModel::dataSetReset, this, [this] {
        // The columns are rebuilt first, since the totals are sized by them and the current row
        // looks for a visible one.
        d->rebuildColumns();
        --d->applying;
        d->dataChanged();
        d->syncCurrentFromDataSet();
    });
    connect(h, &QHeaderView::sectionResized, this, [this](int logical, int, int size) {
        if (d->applying) return;
        TColumnEh* c = d->columnOfModel(logical);
        if (!c) return;
        c->width = size;
        // A drag counts as setting the width, so the field's DisplayWidth no longer replaces it.
        c->widthAssigned = true;
        d->footer->update();
        // A drag sends many resizes; the hook is called once at the end. A resize without a
        // pressed button, from code, is reported at once.
        if (d->dragging)
            d->resizePending = true;
        else
            ui::guarded([this] { ColWidthsChanged(); });
    });
    connect(h, &QHeaderView::sectionMoved, this, [this](int, int from, int to) {
        if (d->applying) return;
        if (from < 0 || to < 0 || from >= int(d->columns.size()) || to >= int(d->columns.size())) return;
        // The list is in screen order, so the header's visual positions index it directly. Moving
        // 0 to 2 in A, B, C, D first leaves B, C, D and then gives B, C, A, D. The totals move
        // along and need no new calculation.
        auto moved = std::move(d->columns[from]);
        auto values = d->footerValues[from];
        d->columns.erase(d->columns.begin() + from);
        d->footerValues.erase(d->footerValues.begin() + from);
        d->columns.insert(d->columns.begin() + to, std::move(moved));
        d->footerValues.insert(d->footerValues.begin() + to, values);
        d->footer->update();
        ui::guarded([this, from, to] { ColumnMoved(from, to); });
    });
    connect(h, &QHeaderView::geometriesChanged, d->footer, qOverload<>(&QWidget::update));
}

TDBGridEh::~TDBGridEh() {
    // All links are cut before the parts go, because their signals would otherwise reach handlers
    // that use parts already deleted.
    for (const auto& c : d->dataSetLinks)
        disconnect(c);
    for (const auto& c : d->sourceLinks)
        disconnect(c);
    disconnect(d->model, nullptr, this, nullptr);
    disconnect(d->header(), nullptr, this, nullptr);
    // The header's viewport reports its own destruction to no one.
    d->header()->viewport()->removeEventFilter(this);
    // The parts go while the grid is whole: their paint events call into it.
    delete d->view;
    // eventFilter tests this pointer before it asks for the header, so events arriving from now on
    // are passed over.
    d->view = nullptr;
    delete d->footer;
}

void TDBGridEh::keyPressEvent(QKeyEvent* e) {
    d->view->handleKey(e);
}

bool TDBGridEh::focusNextPrevChild(bool next) {
    // Tab moves between the columns.
    if (d->view->tabKeyNavigation() && isEnabled()) {
        // A Tab key press is made up for the view, which moves its current cell. If the view does
        // not accept the key, the focus goes on to the next control as usual.
        QKeyEvent key(QEvent::KeyPress, next ? Qt::Key_Tab : Qt::Key_Backtab, Qt::NoModifier);
        d->view->handleKey(&key);
        if (key.isAccepted()) return true;
    }
    return QFrame::focusNextPrevChild(next);
}

// The grid is entered when it gets the focus and left when another control of the window takes
// it; a window losing its activation leaves it entered.
void TDBGridEh::focusInEvent(QFocusEvent* e) {
    QFrame::focusInEvent(e);
    // The current cell is drawn differently with and without focus, so it has to be repainted even
    // when the grid already counts as entered.
    d->view->viewport()->update();
    // Coming back from a popup or another window does not call DoEnter again.
    if (d->entered) return;
    d->entered = true;
    DoEnter();
}

void TDBGridEh::focusOutEvent(QFocusEvent* e) {
    QFrame::focusOutEvent(e);
    d->view->viewport()->update();
    if (!d->entered || !isFocusChange(e->reason())) return;
    d->entered = false;
    DoExit();
}

bool TDBGridEh::eventFilter(QObject* watched, QEvent* event) {
    // Only watches: the event goes on to the header in every case.
    if (d->view && watched == d->header()->viewport()) {
        if (event->type() == QEvent::MouseButtonPress) {
            d->dragging = true;
        } else if (event->type() == QEvent::MouseButtonRelease) {
            d->dragging = false;
            if (d->resizePending) {
                d->resizePending = false;
                // After the header has finished its own handling of the release.
                QMetaObject::invokeMethod(
                    this, [this] { ui::guarded([this] { ColWidthsChanged(); }); }, Qt::QueuedConnection);
            }
        }
    }
    return QFrame::eventFilter(watched, event);
}

TDataSource* TDBGridEh::DataSource() const {
    return d->source;
}

void TDBGridEh::SetDataSource(TDataSource* source) {
    // Setting the same source again changes nothing, and the links are not doubled.
    if (source == d->source) return;
    for (const auto& c : d->sourceLinks)
        disconnect(c);
    d->sourceLinks.clear();
    d->source = source;
    if (source) {
        // Asks the source for its dataset at the time of the signal, so a dataset exchanged on the
        // source is noticed; bindDataSet returns at once when it is the same.
        auto follow = [this] { d->bindDataSet(d->source ? d->source->DataSet() : nullptr); };
        d->sourceLinks << connect(source, &TDataSource::stateChanged, this, follow);
        d->sourceLinks << connect(source, &TDataSource::dataChanged, this, follow);
        // A destroyed source leaves the grid without a dataset, just as setting a null source
        // does.
        d->sourceLinks << connect(source, &QObject::destroyed, this, [this] { d->bindDataSet(nullptr); });
    }
    d->bindDataSet(source ? source->DataSet() : nullptr);
}

TDataSet* TDBGridEh::DataSet() const {
    return d->dataSet();
}

int TDBGridEh::ColumnCount() const {
    return int(d->columns.size());
}

// The index counts in screen order, hidden columns included; outside the range the result is null.
TColumnEh* TDBGridEh::Columns(int index) const {
    return index >= 0 && index < int(d->columns.size()) ? d->columns[index].get() : nullptr;
}

TColumnEh* TDBGridEh::ColumnByFieldName(const QString& fieldName) const {
    for (const auto& c : d->columns)
        if (c->FieldName().compare(fieldName, Qt::CaseInsensitive) == 0) return c.get();
    return nullptr;
}

QColor TDBGridEh::Color() const {
    return d->color;
}

void TDBGridEh::SetColor(const QColor& color) {
    d->color = color;
    QPalette pal = d->view->palette();
    // Record cells are filled from the stored colour; the palette's base colours the rest of the
    // viewport.
    pal.setColor(QPalette::Base, color);
    d->view->setPalette(pal);
    d->view->viewport()->update();
}

// Remembers the colour in force at each call, so calls should pair with RestoreKeptColor.
void TDBGridEh::ShowFocusColor(const QColor& onFocus) {
    d->keptColor = d->color;
    SetColor(onFocus);
}

void TDBGridEh::RestoreKeptColor() {
    SetColor(d->keptColor);
}

QColor TDBGridEh::EvenRowColor() const {
    return d->evenRowColor;
}

// An invalid colour gives the even rows the common colour again.
void TDBGridEh::SetEvenRowColor(const QColor& color) {
    d->evenRowColor = color;
    d->view->viewport()->update();
}

QColor TDBGridEh::FixedColor() const {
    return d->fixedColor;
}

void TDBGridEh::SetFixedColor(const QColor& color) {
    d->fixedColor = color;
    if (color.isValid() && !d->flatHeaders) {
        // Made on first need and then reused. Setting a style on a widget does not hand over
        // ownership, so the grid becomes its parent.
        d->flatHeaders = new TFlatHeaderStyle;
        d->flatHeaders->setParent(this);
    }
    for (QHeaderView* h : {d->view->horizontalHeader(), d->view->verticalHeader()}) {
        QPalette pal; // no role of its own: the view's
        if (color.isValid()) {
            pal = h->palette();
            pal.setColor(QPalette::Button, color);
            pal.setColor(QPalette::Window, color);
        }
        // A null style returns the header to the inherited one, and the empty palette set next
        // drops the colours as well.
        h->setStyle(color.isValid() ? d->flatHeaders : nullptr);
        h->setPalette(pal);
        h->viewport()->update();
    }
}

QColor TDBGridEh::FooterColor() const {
    return d->footerColor;
}

void TDBGridEh::SetFooterColor(const QColor& color) {
    d->footerColor = color;
    d->footer->update();
}

int TDBGridEh::FooterRowCount() const {
    return d->footerRows;
}

void TDBGridEh::SetFooterRowCount(int count) {
    // There is one footer row at most: a count of 3 is stored as 1, and zero or less hides the
    // footer.
    d->footerRows = count > 0 ? 1 : 0;
    d->footer->setVisible(d->footerRows > 0);
}

int TDBGridEh::RowHeight() const {
    // The font's line height plus 4 pixels: a line height of 12 gives 16. WriteCellText puts the
    // text 2 pixels below the top.
    return QFontMetrics(font()).height() + 4;
}

bool TDBGridEh::SumListActive() const {
    return d->sumActive;
}

void TDBGridEh::SetSumListActive(bool active) {
    if (active == d->sumActive) return;
    d->sumActive = active;
    // Switching on marks the totals stale; switching off needs nothing, as the last values simply
    // stay.
    if (active) d->dataChanged();
}

// Computes at once instead of waiting for a paint. With sums switched off only the mark is set.
void TDBGridEh::RecalcFooters() {
    d->footersDirty = true;
    d->computeFooters();
    d->footer->update();
}

void TDBGridEh::FootersChanged() {
    d->dataChanged();
}

double TDBGridEh::FooterValue(const TColumnEh& column) const {
    d->computeFooters();
    const int i = d->positionOf(&column);
    // Gives 0 for a column that is not in this grid.
    return i >= 0 && size_t(i) < d->footerValues.size() ? d->footerValues[i] : 0.0;
}

QString TDBGridEh::FooterDisplayText(const TColumnEh& column) const {
    switch (column.Footer.ValueType) {
    case TFooterValueType::fvtNon:
        return {};
    case TFooterValueType::fvtStaticText:
        return column.Footer.Value;
    default:
        return FooterValueText(column, FooterValue(column));
    }
}

int TDBGridEh::CharsToPixels(int chars) {
    // 6.25 pixels per character, rounded to the nearest whole pixel in integer arithmetic: 10
    // characters give 252 / 4 = 63, and 1 gives 27 / 4 = 6.
    return chars <= 0 ? 0 : (25 * chars + 2) / 4;
}

// Asks the header's style how wide a section must be for this title, margins included, and with
// room for the sort arrow when the header shows one.
int TDBGridEh::TitleWidth(const TColumnEh& column) const {
    const QHeaderView* h = d->header();
    QStyleOptionHeader opt;
    opt.initFrom(h);
    opt.orientation = Qt::Horizontal;
    opt.text = column.Title();
    opt.textAlignment = h->defaultAlignment();
    if (h->isSortIndicatorShown()) opt.sortIndicator = QStyleOptionHeader::SortDown;
    return h->style()->sizeFromContents(QStyle::CT_HeaderSection, &opt, QSize(), h).width();
}

int TDBGridEh::DisplayWidthToPixels(const TColumnEh& column, int chars) const {
    const int pixels = CharsToPixels(chars);
    // A field width of 0 stays 0; any other is at least as wide as the title. For 10 characters
    // that is 63 pixels, or 80 under a title that needs 80.
    return pixels > 0 ? std::max(pixels, TitleWidth(column)) : 0;
}

QFont TDBGridEh::DefaultFont() {
    QFont f(QStringLiteral("宋体"));
    f.setPixelSize(12);
    return f;
}

QTableView* TDBGridEh::View() const {
    return d->view;
}

TDataSetModel* TDBGridEh::Model() const {
    return d->model;
}

QWidget* TDBGridEh::FooterWidget() const {
    return d->footer;
}

QScrollBar* TDBGridEh::HorizontalScrollBar() const {
    return d->hscroll;
}

QRect TDBGridEh::CellRect(const TColumnEh& column, int row) const {
    const int grid = d->view->showGrid() ? 1 : 0;
    const int x = d->header()->sectionViewportPosition(column.modelColumn);
    const int w = d->header()->sectionSize(column.modelColumn);
    // A row past the last record lies where an empty row would be drawn. With 3 records of 16
    // pixels, row 4 is at 32 + 16 * (4 - 3 + 1) = 64.
    const int y =
        row < d->model->rowCount()
            ? d->view->rowViewportPosition(row)
            : (d->model->rowCount() == 0 ? 0
                                         : d->view->rowViewportPosition(d->model->rowCount() - 1) +
                                               d->view->rowHeight(0) * (row - d->model->rowCount() + 1));
    return {x, y, w - grid, RowHeight() - grid};
}

QRect TDBGridEh::FooterCellRect(const TColumnEh& column) const {
    // The same shift and margins as in paintFooter; the two must change together.
    const int offset = d->view->viewport()->mapTo(this, QPoint(0, 0)).x() - d->footer->x();
    const int x = offset + d->header()->sectionViewportPosition(column.modelColumn);
    return {x, 1, d->header()->sectionSize(column.modelColumn) - 1, d->footer->height() - 2};
}

void TDBGridEh::DrawDataCell(QPainter& canvas, const QRect& rect, TColumnEh& column,
                             const TGridDrawState& state) {
    const TDataSet* ds = DataSet();
    if (ds && column.Field())
        WriteCellText(canvas, rect, ds->CellText(state.Row, column.Field()),
                      isNumericType(column.Field()->DataType()) ? Qt::AlignRight : Qt::AlignLeft);
    // The handler comes after the text, so it can paint over the standard cell. Numbers stand at
    // the right, other values at the left.
    if (OnDrawColumnCell) OnDrawColumnCell(this, canvas, rect, column, state);
}

// Adds nothing to the text that paintFooter has already written.
void TDBGridEh::DrawFooterCell(QPainter&, const QRect&, TColumnEh&, const QString&) {}

void TDBGridEh::DrawEmptyCell(QPainter&, const QRect&, TColumnEh&) {}

double TDBGridEh::SumListReadValue(const QString& text) const {
    // A text that is no plain number reads as 0, without an error. A point is the only decimal
    // sign taken, so "1,5" gives 0 too.
    return text.trimmed().toDouble();
}

QString TDBGridEh::SumListRound(double value, int decimals) const {
    return QString::number(value, 'f', decimals);
}

double TDBGridEh::SumListValue(const TDataSet& ds, const TField& field, int row) const {
    const QString t = ds.CellText(row, &field);
    // A text without a point counts its whole length; rounding a whole number changes nothing.
    const int point = int(t.indexOf(QLatin1Char('.'))) + 1;
    // More than 8 digits after the point are rounded to 8 before summing: "0.123456789" has 9 and
    // becomes 0.12345679, while "1.25" and texts without a point are read as they are.
    if (point > 0 && t.size() - point > 8) return SumListReadValue(SumListRound(SumListReadValue(t), 8));
    return SumListReadValue(t);
}

QString TDBGridEh::FooterValueText(const TColumnEh& column, double value) const {
    if (column.Footer.ValueType == TFooterValueType::fvtCount) return QString::number(qint64(value));
    // Fifteen significant digits hide the small errors of binary addition: 0.1 + 0.2 shows as 0.3.
    return QString::number(value, 'g', 15);
}

void TDBGridEh::WriteCellText(QPainter& canvas, const QRect& rect, const QString& text, Qt::Alignment align) {
    // Filled even for an empty text, since this is also what paints the cell's background.
    canvas.fillRect(rect, canvas.brush());
    if (text.isEmpty()) return;
    // One line from a base point (no text layout): the painter clips it to the cell.
    const QFontMetrics fm = canvas.fontMetrics();
    int x = rect.x() + 2;
    if (align & (Qt::AlignRight | Qt::AlignHCenter)) {
        const int w = fm.horizontalAdvance(text);
        // Right-aligned text ends 3 pixels before the cell's right edge: in a cell at 0 of width
        // 63, a text of 20 starts at 40. Centred it starts at 21.
        x = (align & Qt::AlignRight) ? rect.x() + rect.width() - 3 - w : rect.x() + (rect.width() - w) / 2;
    }
    // drawText takes the baseline, so the ascent is added to the 2 pixels of top margin.
    canvas.drawText(QPoint(x, rect.y() + 2 + fm.ascent()), text);
}
