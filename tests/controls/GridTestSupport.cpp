/*
 * Opens a query for a grid with the saved column layout applied. The layout is loaded, and sorted
 * if it carries an order, before the query opens. Saved positions then go to the query's fields
 * and saved widths to the caller's field array, which in turn sets label, width and visibility of
 * the fields the grid builds its columns from. The caller's array is changed on the way.
 */
#include "tests/controls/GridTestSupport.h"

#include "controls/XBNDBGrid.h"
#include "core/Money.h"
#include "core/Numbers.h"
#include "platform/db/Query.h"

namespace {
// Bubble sort by numeric value, so "10" comes after "9". The sibling lists are swapped in step,
// because one index must keep naming one column in all six; a list that is too short for a swap is
// left alone.
void sortListsByOrder(TXBNDBGrid& g) {
    const int n = int(g.SavedOrders.size());
    for (int pass = 0; pass < n; ++pass)
        for (int i = 0; i + 1 < n; ++i)
            if (MoneyTextToFloat(g.SavedOrders[i]) > MoneyTextToFloat(g.SavedOrders[i + 1]))
                for (QStringList* l : {&g.SavedOrders, &g.SavedWidths, &g.SavedNames, &g.LoadedOrders,
                                       &g.LoadedWidths, &g.LoadedNames})
                    if (i + 1 < l->size()) l->swapItemsAt(i, i + 1);
}
} // namespace

TFieldsData shownField(const QString& name, const QString& caption, int width) {
    TFieldsData e;
    e.FieldName = name;
    e.DisplayName = caption;
    e.DisplayWidth = width;
    e.DataType = QStringLiteral("C");
    e.Visible = true;
    return e;
}

void openForGrid(TQuery& q, TXBNDBGrid& grid, TFieldsDataArray& fields) {
    q.DisableControls();
    grid.LoadSavedColumnLayout();
    if (grid.LayoutHasOrder) sortListsByOrder(grid);
    grid.SetColWidthChange = false;
    q.Open();
    for (int k = 0; k < grid.SavedNames.size(); ++k)
        if (TField* f = grid.LayoutHasOrder ? q.FindField(grid.SavedNames[k]) : nullptr) f->SetIndex(k);
    for (int k = 0; k < grid.SavedNames.size(); ++k) {
        for (TFieldsData& e : fields) {
            if (e.FieldName.isEmpty() || e.FieldName != grid.SavedNames[k] || e.DisplayWidth == -1) continue;
            // A saved width of 100 becomes 16 characters. A result of 1 or less hides the column
            // and drops it from the layout: 5 gives 0.8.
            const qint64 chars = Round(MoneyTextToFloat(grid.SavedWidths[k]) * 0.16);
            if (chars > 1) {
                e.DisplayWidth = int(chars);
            } else {
                e.DisplayWidth = 0;
                e.Visible = false;
                grid.DeleteFieldColumnLayout(e.FieldName);
            }
        }
    }
    if (!grid.SavedNames.isEmpty())
        for (TFieldsData& e : fields)
            if (!grid.SavedNames.contains(e.FieldName)) e.Visible = false;
    if (q.FieldCount() >= 2) {
        for (int i = 0; i < q.FieldCount(); ++i) {
            TField* f = q.Fields(i);
            bool found = false;
            for (const TFieldsData& e : fields) {
                if (e.FieldName != f->FieldName()) continue;
                found = true;
                // These defaults come first so that a positive width from the array overrides
                // them.
                if (f->Tag() == 0 && e.DataType == QLatin1String("N")) f->SetDisplayWidth(13);
                if (f->Tag() == 0 && e.DataType == QLatin1String("D")) f->SetDisplayWidth(10);
                f->SetDisplayLabel(e.DisplayName);
                if (e.DisplayWidth > 0) f->SetDisplayWidth(e.DisplayWidth);
                f->SetVisible(e.Visible);
                // A width of -1 keeps the field visible at width 0, even when the saved layout
                // does not name it.
                if (e.DisplayWidth == -1) {
                    f->SetVisible(true);
                    f->SetDisplayWidth(0);
                }
            }
            if (!found) f->SetVisible(false);
        }
    }
    q.EnableControls();
    grid.SetColWidthChange = true;
    grid.ColumnsBuilt = false;
    grid.BuildGridColumns();
}
