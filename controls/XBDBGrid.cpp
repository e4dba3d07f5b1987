/*
 * Draws the cells of a data grid and opens a pop-up for clicked memo and picture cells. The first
 * painted cell applies the window's field array to the columns; each cell then passes through the
 * attribute event before it is drawn as memo, picture, ordinary text or money digits.
 * FieldsApplied keeps the array from being applied on every paint until it is cleared again. The
 * pop-up follows the current data source, whose signals are reconnected when the model resets.
 */
#include "controls/XBDBGrid.h"

#include "controls/FormMemo.h"
#include "controls/MoneyCells.h"
#include "core/ControlTag.h"
#include "core/Money.h"
#include "platform/db/DataSet.h"
#include "platform/db/DataSource.h"
#include "platform/grid/DataSetModel.h"

#include <QPainter>
#include <QPixmap>
#include <QPointer>
#include <QTableView>

struct TXBDBGrid::Private {
    QPointer<TFormMemo> popup; // null: the pop-up state is still 0
    QList<QMetaObject::Connection> sourceLinks;
    // The source that sourceLinks belong to; the QPointer turns null by itself if that source is
    // destroyed.
    QPointer<TDataSource> linkedSource;
};

namespace {
bool isMemo(const TField* f) {
    return f && f->DataType() == TFieldType::ftMemo;
}
// Any ftBlob field counts as a picture; bytes that QPixmap cannot load leave the cell with its
// background only.
bool isPicture(const TField* f) {
    return f && f->DataType() == TFieldType::ftBlob;
}
} // namespace

TXBDBGrid::TXBDBGrid(QWidget* parent) : TDBGridEh(parent), d(std::make_unique<Private>()) {
    SetFooterRowCount(0);
    connect(View(), &QTableView::clicked, this, [this](const QModelIndex& index) {
        TDataSet* ds = DataSet();
        TColumnEh* column = nullptr;
        // The clicked model column is matched to a grid column through its field, not by using the
        // model index as a column index. If several columns show the same field, the last one
        // wins.
        for (int i = 0; i < ColumnCount(); ++i)
            if (Columns(i)->Field() == Model()->FieldAt(index.column())) column = Columns(i);
        if (!column) return;
        TField* f = column->Field();
        // Only an open dataset's memo or picture opens the window; any other click is the grid's.
        if (ds && ds->Active() && (isMemo(f) || isPicture(f))) {
            // The application's window, not the grid's: made once, freed with the grid.
            if (!d->popup) d->popup = new TFormMemo(nullptr);
            d->popup->setWindowTitle(column->Title());
            if (isMemo(f))
                d->popup->ShowMemo(DataSource(), f->FieldName(), View()->font(), MemoEditable);
            else
                d->popup->ShowPicture(DataSource(), f->FieldName());
            d->popup->show();
        } else if (OnCellClick) {
            OnCellClick(this, *column);
        }
    });
    // The field link: the pop-up closes with the dataset.
    auto follow = [this] {
        // Model resets also happen with an unchanged source; returning here keeps the existing
        // connections instead of adding a second set.
        if (d->linkedSource == DataSource()) return;
        for (const auto& c : d->sourceLinks)
            disconnect(c);
        d->sourceLinks.clear();
        d->linkedSource = DataSource();
        if (!d->linkedSource) return;
        auto closeWithDataSet = [this] {
            TDataSet* ds = DataSet();
            // Both signals also fire while the dataset stays open, so the pop-up is closed only
            // once there is no active dataset. It is unbound first, and the window object is kept
            // for the next click.
            if (d->popup && (!ds || !ds->Active())) {
                d->popup->Unbind();
                d->popup->close();
            }
        };
        d->sourceLinks << connect(d->linkedSource, &TDataSource::stateChanged, this, closeWithDataSet);
        d->sourceLinks << connect(d->linkedSource, &TDataSource::dataChanged, this, closeWithDataSet);
    };
    connect(Model(), &QAbstractItemModel::modelReset, this, follow);
}

TXBDBGrid::~TXBDBGrid() {
    // The connected lambdas use d, which is destroyed before QObject's own destructor would drop
    // these connections.
    for (const auto& c : d->sourceLinks)
        disconnect(c);
    delete d->popup;
}

TFormMemo* TXBDBGrid::PopupWindow() const {
    return d->popup;
}

void TXBDBGrid::ApplyFieldsDataToColumns() {
    // Only reads FieldsApplied; DrawDataCell sets it, so a direct call does not stop the next
    // paint from applying the array again.
    if (FieldsApplied || !FieldsData) return;
    for (const TFieldsData& e : *FieldsData) {
        if (ColumnCount() < 2) return;
        TColumnEh* c = ColumnByFieldName(e.FieldName);
        if (!c) continue;
        c->Field()->SetDisplayLabel(e.DisplayName);
        if (e.Visible) {
            // Display widths count characters.
            if (e.DisplayWidth > 0) c->SetWidth(DisplayWidthToPixels(*c, e.DisplayWidth));
            // -1 gives a fixed 200 pixels, but only in a grid tagged LeftAlone; 0 leaves the width
            // as it is. Hidden columns keep their width too.
            if (e.DisplayWidth == -1 && ControlTag(this) == ControlTags::LeftAlone) c->SetWidth(200);
        }
        c->SetVisible(e.Visible);
    }
}

void TXBDBGrid::ApplyCellAttr(TField* field, QPainter& canvas, const TGridDrawState& state) {
    if (OnApplyCellAttr) OnApplyCellAttr(this, field, canvas, state);
}

void TXBDBGrid::DoEnter() {
    if (FocusColorChange) ShowFocusColor(ColorOnFocus);
}

void TXBDBGrid::DoExit() {
    if (FocusColorChange) RestoreKeptColor();
}

QString TXBDBGrid::ShortenedMemoText(const QString& text, const QFontMetrics& fm, int cellWidth) {
    // Room left for text after a 2 pixel margin and the dots: a 100 pixel cell with dots 9 wide
    // leaves 89, and characters are dropped until the rest is narrower than that. In very narrow
    // cells room is 2, and the loop ends at the latest when the text is empty.
    const int room = std::max(2, cellWidth - 2 - fm.horizontalAdvance(QStringLiteral("...")));
    QString rest = text;
    do {
        rest.chop(1);
    } while (!rest.isEmpty() && fm.horizontalAdvance(rest) >= room);
    return rest + QStringLiteral("...");
}

// A money column's first cell line stands on the grid line at its right edge (exactly its cells).
QColor TXBDBGrid::CellEdgeColor(const TColumnEh& column, int) const {
    if (!FieldsData) return {};
    // The first money entry for the column decides; the invalid colour returned otherwise means
    // there is no money edge to match.
    for (const TFieldsData& e : *FieldsData)
        if (e.IsMoney && e.FieldName.compare(column.FieldName(), Qt::CaseInsensitive) == 0)
            return e.MoneyDigits > 0 ? moneyEdgeColor(1, kMoneyCellRoom) : QColor();
    return {};
}

void TXBDBGrid::DrawDataCell(QPainter& canvas, const QRect& rect, TColumnEh& column,
                             const TGridDrawState& state) {
    TField* field = column.Field();
    TDataSet* ds = DataSet();
    if (!field || !ds) return;
    ApplyFieldsDataToColumns();
    FieldsApplied = true;
    // Runs before any drawing, so that a brush, pen or font set by the handler already applies to
    // the memo and picture branches below.
    ApplyCellAttr(field, canvas, state);
    if (isMemo(field)) {
        canvas.fillRect(rect, canvas.brush());
        // Values are read by state.Row, the row being painted, which need not be the dataset's
        // current record.
        const QString shown =
            ShortenedMemoText(ds->CellText(state.Row, field), canvas.fontMetrics(), rect.width());
        canvas.drawText(QPoint(rect.x() + 2, rect.y() + canvas.fontMetrics().ascent()), shown);
        return;
    }
    if (isPicture(field)) {
        canvas.fillRect(rect, canvas.brush());
        QPixmap picture;
        if (picture.loadFromData(ds->CellValue(state.Row, field).toByteArray()))
            canvas.drawPixmap(rect, picture);
        return;
    }
    TDBGridEh::DrawDataCell(canvas, rect, column, state);
    if (!FieldsData) return;
    for (const TFieldsData& e : *FieldsData) {
        if (!e.IsMoney || e.FieldName.compare(field->FieldName(), Qt::CaseInsensitive) != 0) continue;
        // Covers the text the base class has just drawn. With MoneyDigits at 0 or less the cell
        // then stays blank.
        canvas.fillRect(rect, canvas.brush());
        canvas.setPen(Qt::black);
        if (e.MoneyDigits <= 0) continue;
        // Numeric fields give their value directly; a text field's amount is parsed from its cell
        // text.
        const double amount = isNumericType(field->DataType())
                                  ? ds->CellValue(state.Row, field).toDouble()
                                  : MoneyTextToFloat(ds->CellText(state.Row, field));
        drawMoneyCells(canvas, rect, moneyDigits(amount), false, e.MoneyDigits, rect.width(),
                       TMoneyCellCount::Exact);
    }
}
