#pragma once
// The record windows' layout from an entity's field dictionary: one engine for every entity. It
// holds the slot grid (TRecordSlotLayout), the controls a dictionary row can place, made once at
// creation and waiting unbound below the visible part of the panel, and the steps every layout
// takes: binding a control to the window's data source, putting it into the slot its row names
// (the other control of the same column, a value-list combo or a plain edit, goes out of sight),
// the full-width rows under the grid, and the end of the layout (tab order, waiting controls out
// of the tab chain). An entity's configuration (TClientFieldLayout, TServerFieldLayout) makes its
// controls, decides which control a row places, in which slots and with which marks, and which
// tidy steps run.
//
// Controls are named XBDBEdit_<column> and XBDBComboEdit_<column> unless a configuration names
// them otherwise. Main thread only; the controls and labels belong to the panel.
#include "controls/EditKeyFilter.h"
#include "records/RecordSlotLayout.h"

#include <QHash>
#include <QList>
#include <QString>

class QColor;
class QLabel;
class QWidget;
class TDataSet;
class TDataSource;
class TXBDBComboEdit;
class TXBDBEdit;

// Text and label colour of a control (the slot labels, the read-only and picked fields).
void SetTextColor(QWidget* control, const QColor& color);

// The names `stem` makes with 1 to `count` ("TEXT_FIELD%1" gives TEXT_FIELD1, TEXT_FIELD2, ...).
QStringList NumberedColumns(const QString& stem, int count);

// One row of a field dictionary as the layouts read it.
struct TSlotDictionaryRow {
    QString FieldName;
    QString FindType;
    QString DisplayName;
    double Order = 0; // FIELD_ORDER read as a money text: " 5 " is 5, "1,5" is 15, a non-number 0
};
// The rows of an open dictionary from its first row, as many as its record count; none for a
// missing or closed one. The dictionary is left after its last row.
QList<TSlotDictionaryRow> ReadSlotDictionaryRows(TDataSet* dictionary);

// The dispatcher of a configuration's placers (its member functions over a dictionary row's field,
// find type, order and caption), tried in the order given: the control of the first that places
// the row, or null when none knows it.
template <class Layout, class... Placers>
QWidget* PlaceByFirstPlacer(Layout* layout, const QString& field, const QString& findType, double order,
                            const QString& caption, Placers... placers) {
    for (auto placer : {placers...})
        if (QWidget* placed = (layout->*placer)(field, findType, order, caption)) return placed;
    return nullptr;
}

class TRecordFieldLayout {
public:
    // Where the other control of a placed column goes.
    static constexpr int ParkedTop = 1000;

    // `waitingTop`: the top of the controls that no row placed yet, below the panel's visible part.
    TRecordFieldLayout(QWidget* panel, TDataSource* source, const TSlotGridGeometry& geometry,
                       int waitingTop);

    QWidget* Panel() const { return panel; }
    TDataSource* Source() const { return source; }
    TRecordSlotLayout& Slots() { return grid; }
    const TRecordSlotLayout& Slots() const { return grid; }

    // A waiting control of `column`, a slot wide, unbound and out of the tab chain.
    TXBDBEdit* AddEdit(const QString& column, TEditTypes type = etString, const QString& name = {});
    TXBDBComboEdit* AddComboEdit(const QString& column, TEditTypes type = etString, const QString& name = {});
    // The column's plain or combo edit; null when there is none.
    TXBDBEdit* Edit(const QString& column) const { return edits.value(column); }
    TXBDBComboEdit* ComboEdit(const QString& column) const { return combos.value(column); }
    // Every control made, in creation order.
    const QList<QWidget*>& Controls() const { return controls; }

    // Binds an own data-aware edit or combo edit to `dataField` of the data source, as a tab stop.
    void Bind(QWidget* control, const QString& dataField);
    // Binds `control` (the column's plain or combo edit) to `dataField`, sends the column's other
    // control out of sight, and when `order` names exactly a slot from `firstSlot` to `lastSlot`
    // (0: the grid's last) puts it there (PutIntoSlot, recorded for widening with `widen`).
    // The slot, or 0 when none was named.
    int Place(QWidget* control, const QString& column, const QString& dataField, double order,
              const QString& caption, bool widen, int firstSlot = 1, int lastSlot = 0);
    // The product type's box: placed as Place does, never widened, its slot's caption red.
    int PlaceProductType(QWidget* control, const QString& column, double order, const QString& caption);

    // A full-width row's label, ending left of the grid's first column, reading the marker.
    QLabel* AddRowLabel(const QString& name, int top);
    // Captions the row's label, binds its control with the row's tab position and moves both to the
    // grid's first left at `top`.
    void PlaceRow(QLabel* label, QWidget* control, const QString& dataField, const QString& caption,
                  int tabPosition, int top);
    // Moves a row's control to `top` and its label along with it; their lefts stay.
    void MoveRow(QLabel* label, QWidget* control, int top);

    // The last step of every layout: the controls still waiting take no tab focus, and the
    // panel's tab stops are chained by their positions.
    void FinishLayout();

private:
    QWidget* add(QWidget* control, const QString& name, TEditTypes type);

    QWidget* panel;
    TDataSource* source;
    TRecordSlotLayout grid;
    int waitingTop;
    QHash<QString, TXBDBEdit*> edits;
    QHash<QString, TXBDBComboEdit*> combos;
    QList<QWidget*> controls;
};
