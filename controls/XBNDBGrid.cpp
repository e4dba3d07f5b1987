/*
 * Turns the field array into column captions, footers and money digit cells, and tracks the
 * operator's widths and positions for storage per user. The layout sits in parallel lists where
 * one index means one column: the Saved lists follow the operator, the Loaded lists keep what was
 * read, and SaveColumnLayout writes the differences. SetColWidthChange stops the following while
 * widths are set by program, and a set ColumnsBuilt makes the next build call skip its work.
 * Building and drawing both match array entries to columns by field name, ignoring case.
 */
#include "controls/XBNDBGrid.h"

#include "controls/MoneyCells.h"
#include "core/ColumnLayoutStore.h"
#include "core/Messages.h"
#include "core/Money.h"
#include "core/Numbers.h"
#include "platform/db/DataSet.h"
#include "platform/db/Database.h"

#include <QPainter>
#include <QTableView>
#include <algorithm>
#include <charconv>

namespace {

bool sameName(const QString& a, const QString& b) {
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

// Gives the first match, or -1. The index found in a name list also addresses the width and order
// lists beside it.
int indexOfName(const QStringList& names, const QString& name) {
    for (int i = 0; i < names.size(); ++i)
        if (sameName(names[i], name)) return i;
    return -1;
}

// A display width of -1 (no grid column: width 0) or -2 hides the column; true when it did.
bool hideByDisplayWidth(TColumnEh& c, int displayWidth) {
    if (displayWidth != -1 && displayWidth != -2) return false;
    if (displayWidth == -1) c.SetWidth(0);
    c.SetVisible(false);
    return true;
}

} // namespace

struct TXBNDBGrid::Private {
    TFieldsDataArray* fields = nullptr;
    bool listsExist = true; // the six lists, created with the grid
};

TXBNDBGrid::TXBNDBGrid(QWidget* parent) : TDBGridEh(parent), d(std::make_unique<Private>()) {
    ColorOnFocus = Qt::black;
}

TXBNDBGrid::~TXBNDBGrid() = default;

void TXBNDBGrid::SetGridFieldsData(TFieldsDataArray* fields) {
    // Only the pointer is kept, so the array must live as long as the grid builds or paints from
    // it. Footers and cells depend on its entries, hence the refresh of both.
    d->fields = fields;
    FootersChanged();
    View()->viewport()->update();
}

TFieldsDataArray* TXBNDBGrid::FieldsData() const {
    return d->fields;
}

TXBColumnLayout TXBNDBGrid::SavedColumnLayout() {
    TXBColumnLayout l;
    if (!d->listsExist) return l;
    // These are addresses of the grid's own lists, not copies: they are valid only while the grid
    // lives, and a later load or discard changes what they show.
    l.SavedOrders = &SavedOrders;
    l.SavedWidths = &SavedWidths;
    l.SavedNames = &SavedNames;
    l.LoadedOrders = &LoadedOrders;
    l.LoadedWidths = &LoadedWidths;
    l.LoadedNames = &LoadedNames;
    l.HasOrder = LayoutHasOrder;
    return l;
}

bool TXBNDBGrid::LayoutListsExist() const {
    return d->listsExist;
}

// ---- the six lists ----

void TXBNDBGrid::createLists() {
    d->listsExist = true;
    SavedOrders.clear();
    SavedWidths.clear();
    SavedNames.clear();
    LoadedOrders.clear();
    LoadedWidths.clear();
    LoadedNames.clear();
}

void TXBNDBGrid::discardLists() {
    // createLists empties the lists but also marks them as existing, so the flag must be cleared
    // after it, not before.
    createLists();
    d->listsExist = false;
}

void TXBNDBGrid::readLayoutRows(bool orderByPosition, int maxRows) {
    createLists();
    // Both sets start out equal. Later only the Saved set follows the operator, which leaves the
    // Loaded set as the baseline for finding changes. Without LayoutHasOrder the order lists stay
    // empty, and value(i) on them gives an empty text.
    for (const ColumnLayoutStore::Entry& e : layoutStore().read(orderByPosition, maxRows)) {
        SavedWidths << e.width;
        LoadedWidths << e.width;
        SavedNames << e.name;
        LoadedNames << e.name;
        if (LayoutHasOrder) {
            SavedOrders << e.position;
            LoadedOrders << e.position;
        }
    }
}

ColumnLayoutStore TXBNDBGrid::layoutStore() const {
    // The grid's object name is part of the key, so it must be set before the first load and stay
    // the same until the save, or the rows are not found again.
    return {.databaseName = LayoutDatabaseName,
            .tableName = LayoutTableName,
            .userId = LayoutUserId,
            .formName = LayoutFormName,
            .gridName = objectName(),
            .hasOrder = LayoutHasOrder};
}

// ---- loading, building and storing ----

void TXBNDBGrid::LoadSavedColumnLayout() {
    // Lists that already hold entries are left alone; reading again would overwrite widths the
    // operator has changed but not yet stored.
    if (LayoutFormName.isEmpty() || (d->listsExist && !SavedWidths.isEmpty())) return;
    readLayoutRows(false, -1);
}

void TXBNDBGrid::BuildGridColumns() {
    // The flag is used up by the skipped call: after a build the next call does nothing but clear
    // it, and the one after that builds again. A caller that needs a build at once clears the flag
    // first.
    if (ColumnsBuilt) {
        ColumnsBuilt = false;
        return;
    }
    const bool sumWasActive = SumListActive();
    SetSumListActive(false);
    // ColWidthsChanged returns early while this is false, so the widths set below are not taken
    // for the operator's.
    SetColWidthChange = false;
    // The destructor runs on each way out, including the early returns below and an exception.
    // Width following is therefore switched on and ColumnsBuilt set even when there is no field
    // array or fewer than two columns.
    struct Closing {
        TXBNDBGrid* grid;
        bool sumActive;
        ~Closing() {
            grid->SetSumListActive(sumActive);
            grid->FootersChanged();
            grid->ColumnsBuilt = true;
            grid->SetColWidthChange = true;
        }
    } closing{this, sumWasActive};
    if (!d->fields) return;
    TFieldsDataArray& fields = *d->fields;

    // Field pass: captions, visibility, footers.
    for (const TFieldsData& e : fields) {
        if (ColumnCount() < 2) return;
        TColumnEh* c = ColumnByFieldName(e.FieldName);
        if (!c) continue;
        c->Field()->SetDisplayLabel(e.DisplayName);
        // A display width of -1 or -2 overrules Visible: an entry with Visible true and width -2
        // is still hidden. For other widths Visible decides.
        if (!hideByDisplayWidth(*c, e.DisplayWidth)) c->SetVisible(e.Visible);
        TColumnFooterEh& footer = c->Footer;
        if (e.FooterValue == QLatin1String("@Sum")) {
            // Without a footer field the column sums itself; otherwise the total comes from the
            // named field while it stands under this column.
            footer.FieldName = e.FooterFieldName.isEmpty() ? c->FieldName() : e.FooterFieldName;
            footer.ValueType = TFooterValueType::fvtSum;
            footer.Alignment = Qt::AlignRight;
        } else if (e.FooterValue == QLatin1String("@Count")) {
            footer.ValueType = TFooterValueType::fvtCount;
            footer.DisplayFormat = e.FooterFormat;
            footer.Alignment = Qt::AlignRight;
        } else if (!e.FooterValue.isEmpty()) {
            footer.Alignment = e.DataType == QLatin1String("N") ? Qt::AlignRight : Qt::AlignLeft;
            footer.ValueType = TFooterValueType::fvtStaticText;
            footer.Value = e.FooterValue;
        }
    }

    if (!LayoutFormName.isEmpty()) {
        if (ColumnCount() < 2) return;
        // Reads in order of position and at most as many rows as there are columns. Lists filled
        // earlier by LoadSavedColumnLayout are used as they are.
        if (!(d->listsExist && !SavedWidths.isEmpty())) readLayoutRows(true, ColumnCount());
        // Layout pass: a saved width of ten pixels or less hides a shown column; a wider one is
        // the width the operator left, however narrow for the title.
        for (const TFieldsData& e : fields) {
            for (int i = 0; i < ColumnCount(); ++i) {
                TColumnEh* c = Columns(i);
                if (!sameName(c->FieldName(), e.FieldName)) continue;
                const int k = indexOfName(SavedNames, c->FieldName());
                // A column without a saved entry keeps the width and visibility of the field pass.
                if (k < 0) continue;
                // The saved layout can hide a visible field but cannot bring back one whose entry
                // is not visible.
                if (e.Visible) {
                    // The limit itself hides: a saved "10" gives a hidden column of width 0, while
                    // "11" is shown.
                    if (Round(MoneyTextToFloat(SavedWidths.value(k))) > 10) {
                        c->SetWidth(CharsToPixels(ColumnLayoutStore::pixelsToChars(SavedWidths.value(k))));
                        c->SetVisible(true);
                    } else {
                        c->SetVisible(false);
                        c->SetWidth(0);
                    }
                }
            }
        }
    }

    // Caption pass.
    for (const TFieldsData& e : fields) {
        if (ColumnCount() < 2) return;
        for (int i = 0; i < ColumnCount(); ++i) {
            TColumnEh* c = Columns(i);
            if (!sameName(c->FieldName(), e.FieldName)) continue;
            c->Field()->SetDisplayLabel(e.DisplayName);
            // The layout pass shows a column with a wide enough saved width even when its display
            // width is -1 or -2, so such columns have to be hidden again here, after it.
            hideByDisplayWidth(*c, e.DisplayWidth);
        }
    }
}

void TXBNDBGrid::SaveColumnLayout() {
    // After a reset nothing may be stored, or closing the window would write back the rows just
    // deleted. This return comes before the discard guard, so the lists are not discarded on this
    // path.
    if (LayoutFormName.isEmpty() || LayoutReset || !d->listsExist) return;
    // From here on the lists are dropped on each exit, also when save throws. A second call then
    // finds no lists and returns without writing.
    struct Discard {
        TXBNDBGrid* grid;
        ~Discard() { grid->discardLists(); }
    } discard{this};
    if (SavedNames.size() < 2) return;

    QList<ColumnLayoutStore::Entry> changed;
    for (int i = 0; i < SavedNames.size(); ++i) {
        const QString name = SavedNames[i];
        if (name.isEmpty()) continue;
        const QString width = SavedWidths.value(i);
        const QString position = SavedOrders.value(i);
        // With fewer than two loaded names there is no baseline to compare with, and each named
        // column counts as changed.
        if (LoadedNames.size() >= 2) {
            const int j = indexOfName(LoadedNames, name);
            // Skips a column only if its width counts as unchanged and, where positions are kept,
            // its position text is the same. A column moved from "2" to "3" is stored even at its
            // old width. One added since loading is not found by name and is stored too.
            if (j >= 0 && ColumnLayoutStore::widthUnchanged(LoadedWidths.value(j), width) &&
                (!LayoutHasOrder || position == LoadedOrders.value(j)))
                continue;
        }
        changed.push_back({name, width, position});
    }
    layoutStore().save(changed);
}

void TXBNDBGrid::DeleteFieldColumnLayout(const QString& fieldName) {
    if (LayoutFormName.isEmpty()) return;
    if (!layoutStore().removeField(fieldName)) ShowInfoMessage(QStringLiteral("隐藏字段删除过程发生错误"));
}

void TXBNDBGrid::ResetUserColumnLayout() {
    if (LayoutFormName.isEmpty() || !AskConfirm(QStringLiteral("是否恢复默认显示设置"))) return;
    if (layoutStore().removeUser()) {
        ShowInfoMessage(QStringLiteral("请关闭窗口后再重新打开"));
        // Set only after a successful delete; SaveColumnLayout then leaves the table alone when
        // the window ends.
        LayoutReset = true;
    } else {
        ShowInfoMessage(QStringLiteral("恢复默认显示设置过程发生错误"));
    }
}

void TXBNDBGrid::ResetAllUsersColumnLayout() {
    if (LayoutFormName.isEmpty()) return;
    if (layoutStore().removeAllUsers()) {
        LayoutReset = true;
        // Makes the next BuildGridColumns do a real build instead of using the call up on clearing
        // the flag.
        ColumnsBuilt = false;
    } else {
        ShowInfoMessage(QStringLiteral("恢复默认显示设置过程发生错误"));
    }
    // Runs after a failed delete as well. Widths and moves are no longer followed until a load or
    // build makes the lists again, and that one reads the table afresh because the lists no longer
    // exist.
    discardLists();
}

// ---- following the operator ----

void TXBNDBGrid::ColWidthsChanged() {
    TDataSet* ds = DataSet();
    // Without an active dataset, or while SetColWidthChange is off, the change is not the
    // operator's and must not reach the saved widths.
    if (!d->listsExist || !ds || !ds->Active() || !SetColWidthChange) return;
    for (int i = 0; i < ColumnCount(); ++i) {
        const TColumnEh* c = Columns(i);
        const QString width = QString::number(c->Width());
        const int k = indexOfName(SavedNames, c->FieldName());
        if (k >= 0) {
            // A difference of one character counts as no change.
            if (!ColumnLayoutStore::widthUnchanged(SavedWidths.value(k), width)) SavedWidths[k] = width;
        } else {
            SavedWidths << width;
            SavedNames << c->FieldName();
            // The "1" entries keep the Loaded lists as long as the Saved ones. As a name, "1" does
            // not match the column's field name, so SaveColumnLayout sees the column as new and
            // stores it.
            LoadedWidths << QStringLiteral("1");
            LoadedNames << QStringLiteral("1");
            if (LayoutHasOrder) {
                SavedOrders << QString::number(i);
                LoadedOrders << QStringLiteral("1");
            }
        }
    }
}

void TXBNDBGrid::ColumnMoved(int, int) {
    if (!LayoutHasOrder || !d->listsExist) return;
    // The two arguments are not used, because one move shifts the columns between as well. Moving
    // C to the front of A, B, C gives C 0, A 1, B 2, so each column's position is written anew.
    for (int i = 0; i < ColumnCount(); ++i) {
        const TColumnEh* c = Columns(i);
        const int k = indexOfName(SavedNames, c->FieldName());
        if (k >= 0) {
            // The order list can be shorter than the name list, for instance when entries were
            // added while LayoutHasOrder was false. With k = 2 and an empty list, three empty
            // texts are added so that index 2 exists.
            while (SavedOrders.size() <= k)
                SavedOrders << QString();
            SavedOrders[k] = QString::number(i);
        } else {
            SavedWidths << QString::number(c->Width());
            SavedNames << c->FieldName();
            SavedOrders << QString::number(i);
            LoadedWidths << QStringLiteral("1");
            LoadedNames << QStringLiteral("1");
            LoadedOrders << QStringLiteral("1");
        }
    }
}

// ---- focus colour ----

void TXBNDBGrid::DoEnter() {
    if (FocusColorChange) ShowFocusColor(ColorOnFocus);
}

void TXBNDBGrid::DoExit() {
    if (FocusColorChange) RestoreKeptColor();
}

// ---- footers ----

void TXBNDBGrid::RecalculateFooters() {
    RecalcFooters();
}

QString TXBNDBGrid::FooterText(const QString& fieldName) const {
    const TColumnEh* c = ColumnByFieldName(fieldName);
    return c ? FooterDisplayText(*c) : QString();
}

bool TXBNDBGrid::FooterSumsActive() const {
    return SumListActive();
}

double TXBNDBGrid::SumListReadValue(const QString& text) const {
    return MoneyTextToFloat(text);
}

// As RoundByRule for one to eight decimals; any other count, nine included, gives whole numbers.
QString TXBNDBGrid::SumListRound(double value, int decimals) const {
    return RoundByRule(decimals >= 1 && decimals <= 8 ? decimals : 0, QString(), value);
}

// Supplies one row's share of a footer sum. Integer types are added as they are, floating types
// are first cut to the digits their text would show, and other types are left to the base grid.
double TXBNDBGrid::SumListValue(const TDataSet& ds, const TField& field, int row) const {
    switch (field.DataType()) {
    case TFieldType::ftSmallint:
    case TFieldType::ftInteger:
    case TFieldType::ftWord:
    case TFieldType::ftLargeint:
        return double(ds.CellValue(row, &field).toLongLong());
    case TFieldType::ftFloat:
    case TFieldType::ftCurrency:
    case TFieldType::ftBCD: {
        // The field's text (15 significant digits) without building strings.
        char text[32];
        // Writing 15 significant digits and reading them back drops binary noise:
        // 0.30000000000000004 becomes "0.3" and then 0.3. The longest such text, with sign, point
        // and exponent, fits well within 32 characters.
        const auto end = std::to_chars(text, text + sizeof text, ds.CellValue(row, &field).toDouble(),
                                       std::chars_format::general, 15)
                             .ptr;
        double value = 0;
        std::from_chars(text, end, value);
        const char* point = std::find(text, end, '.');
        // More than eight characters after the point, as in 0.123456789, send the value through
        // SumListRound for eight decimals; 0.12345678 is returned as it is.
        if (point != end && end - point - 1 > 8) return MoneyTextToFloat(SumListRound(value, 8));
        return value;
    }
    default:
        return TDBGridEh::SumListValue(ds, field, row);
    }
}

QString TXBNDBGrid::FooterValueText(const TColumnEh& column, double value) const {
    const TColumnFooterEh& footer = column.Footer;
    // The order of the checks is the order of precedence: an explicit format wins even for counts
    // and currency. Next a count is written as a whole number, so 12.0 gives "12", and a currency
    // field gets the sign and thousands separators. The rest show up to 15 significant digits.
    if (!footer.DisplayFormat.isEmpty()) return FormatFloat(footer.DisplayFormat, value);
    if (footer.ValueType == TFooterValueType::fvtCount) return QString::number(qint64(value));
    const TDataSet* ds = DataSet();
    const TField* f =
        ds ? ds->FindField(footer.FieldName.isEmpty() ? column.FieldName() : footer.FieldName) : nullptr;
    if (f && f->DataType() == TFieldType::ftCurrency)
        return QStringLiteral("￥") + WithThousands(currencyText(value));
    return QString::number(value, 'g', 15);
}

// ---- drawing ----

void TXBNDBGrid::ApplyCellAttr(TField* field, QPainter& canvas, const TGridDrawState& state) {
    if (OnApplyCellAttr) OnApplyCellAttr(this, field, canvas, state);
}

void TXBNDBGrid::DrawDataCell(QPainter& canvas, const QRect& rect, TColumnEh& column,
                              const TGridDrawState& state) {
    TField* field = column.Field();
    TDataSet* ds = DataSet();
    if (!field || !ds) return;
    // Must come before the base drawing, because the handler sets the brush, pen and font that the
    // text is then drawn with.
    ApplyCellAttr(field, canvas, state);
    // The text with the brush and font the window gave; a money column covers it with its cells.
    TDBGridEh::DrawDataCell(canvas, rect, column, state);
    if (!d->fields) return;
    for (const TFieldsData& e : *d->fields) {
        if (!e.IsMoney || !sameName(e.FieldName, field->FieldName())) continue;
        // An empty text (a null, or an empty text field) shows the ruled cells alone.
        const bool blank = ds->CellText(state.Row, field).isEmpty();
        // Numeric fields are read as numbers; other fields are parsed from their text. A null also
        // reads as 0 here, which is why blank is taken from the text: a real zero must still show
        // digits.
        const double amount = isNumericType(field->DataType())
                                  ? ds->CellValue(state.Row, field).toDouble()
                                  : MoneyTextToFloat(ds->CellText(state.Row, field));
        drawMoneyCells(canvas, rect, moneyDigits(amount), blank, e.MoneyDigits, rect.width());
    }
}

void TXBNDBGrid::DrawFooterCell(QPainter& canvas, const QRect& rect, TColumnEh& column, const QString& text) {
    if (!d->fields) return;
    for (const TFieldsData& e : *d->fields) {
        if (!sameName(e.FieldName, column.FieldName())) continue;
        if (e.IsMoney) {
            QString s = text;
            // FooterValueText puts this sign before currency totals. It is one character, so
            // "￥1,234.50" becomes "1,234.50" before it is parsed.
            if (s.startsWith(QStringLiteral("￥"))) s.remove(0, 1);
            const QString fixed = s.isEmpty() ? QString() : currencyText(MoneyTextToFloat(s));
            // An empty footer text draws the ruled cells without digits. The cells are laid out by
            // the column's own width, as in DrawEmptyCell.
            drawMoneyCells(canvas, rect, moneyDigitsOfText(fixed), s.isEmpty(), e.MoneyDigits,
                           column.Width());
        } else if (!e.FooterFieldName.isEmpty()) {
            canvas.fillRect(rect, canvas.brush());
        }
    }
}

void TXBNDBGrid::DrawEmptyCell(QPainter& canvas, const QRect& rect, TColumnEh& column) {
    if (!d->fields) return;
    for (const TFieldsData& e : *d->fields)
        if (e.IsMoney && sameName(e.FieldName, column.FieldName()))
            drawMoneyCells(canvas, rect, TMoneyDigits(), true, e.MoneyDigits, column.Width());
}

// A money column's first cell line stands on the grid line at its right edge.
QColor TXBNDBGrid::CellEdgeColor(const TColumnEh& column, int cellWidth) const {
    // Without a field array, and for columns that are not money, the result is an invalid QColor.
    if (!d->fields) return {};
    for (const TFieldsData& e : *d->fields)
        if (e.IsMoney && sameName(e.FieldName, column.FieldName()))
            return moneyEdgeColor(e.MoneyDigits, cellWidth);
    return {};
}

bool TXBNDBGrid::ShowsEmptyRows() const {
    return KeepHundredRows;
}
