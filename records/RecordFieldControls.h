#pragma once
// The data-aware controls of an entity's record windows, one or two per column, and their placing
// into the slot grid (records/RecordSlotLayout.h) from the rows of the entity's field dictionary.
// Every control is made at creation, unbound and out of sight below the slot panel; placing a
// dictionary row binds the control its input kind names to the window's data source, parks the
// column's other control, and moves it into the row's slot with the caption on the slot's label.
// An entity's layout adds its own rows (notes, addresses, counters) and tidying around it.
//
// Controls are named XBDBEdit_<column> and XBDBComboEdit_<column> unless named otherwise. Main
// thread only; the controls belong to the panel.
#include "controls/EditKeyFilter.h"
#include "records/RecordSlotLayout.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

class QLabel;
class QWidget;
class TDataSet;
class TDataSource;
class TXBDBComboEdit;
class TXBDBEdit;

// One row of a field dictionary as the layouts read it.
struct TRecordFieldRow {
    QString Name;
    QString Kind; // FIELD_FIND_TYPE
    QString Caption;
    double Order = 0; // FIELD_ORDER; empty reads as 0
};
// The rows of an open dictionary from its first to its last (the dataset is left after the last);
// none for a null, closed or empty dictionary.
QList<TRecordFieldRow> RecordFieldRows(TDataSet* dictionary);

// The names `stem` makes with 1 to `count` ("TEXT_FIELD%1" gives TEXT_FIELD1, TEXT_FIELD2, ...).
QStringList NumberedColumns(const QString& stem, int count);

// An entity's columns by how the record windows enter them.
struct TRecordFieldColumns {
    QStringList Plain;   // typed text: an edit ("T")
    QStringList Dates;   // a date combo ("D")
    QStringList Lists;   // typed ("T", an edit) or picked from the column's value list ("DT", a combo)
    QStringList Numbers; // a decimal edit ("T")
    int NumberMaxLength = 0;
};

class TRecordFieldControls {
public:
    // `waitingTop`: where unplaced controls wait; a row puts its control into a slot only from
    // `firstSlot` on (the slots before it are the entity's fixed ones).
    TRecordFieldControls(QWidget* panel, TDataSource* source, int waitingTop, int firstSlot = 1,
                         const TSlotGridGeometry& geometry = {});

    QWidget* Panel() const { return panel; }
    TRecordSlotLayout& Grid() { return grid; }
    const TRecordSlotLayout& Grid() const { return grid; }
    const TRecordFieldColumns& Columns() const { return columns; }

    // Makes the controls of the columns, in the order plain, dates, lists, numbers.
    void MakeColumnControls(const TRecordFieldColumns& columns);
    TXBDBEdit* MakeEdit(const QString& column, TEditTypes type = etString, const QString& name = {});
    TXBDBComboEdit* MakeCombo(const QString& column, TEditTypes type = etString, const QString& name = {});
    // A right-aligned label of a full-width row, captioned with the empty-slot marker.
    QLabel* MakeRowLabel(const QString& name, int right, int top);
    TXBDBEdit* Edit(const QString& column) const { return edits.value(column); }
    TXBDBComboEdit* ComboEdit(const QString& column) const { return combos.value(column); }

    // Binds the control to the column through the data source and makes it a tab stop.
    void Bind(TXBDBEdit* control, const QString& column);
    void Bind(TXBDBComboEdit* control, const QString& column);
    // Binds the control, parks `twin` out of sight, and puts it into the slot `order` names when
    // that is a slot from the first one on (with `record` as the slot's candidate for widening).
    template <class Control>
    Control* Place(Control* control, const QString& column, double order, const QString& caption, bool record,
                   QWidget* twin = nullptr) {
        if (twin) Park(twin);
        Bind(control, column);
        PutIntoSlot(order, control, caption, record);
        return control;
    }
    void Park(QWidget* control);
    bool PutIntoSlot(double order, QWidget* control, const QString& caption, bool record);

    // The four placers of the columns' controls; each returns the control placed, or null when
    // the row is not its (input kinds compared exactly).
    QWidget* PlaceDateField(const QString& column, const QString& kind, double order, const QString& caption);
    QWidget* PlaceListField(const QString& column, const QString& kind, double order, const QString& caption);
    QWidget* PlaceTextField(const QString& column, const QString& kind, double order, const QString& caption);
    QWidget* PlaceNumberField(const QString& column, const QString& kind, double order,
                              const QString& caption);

    // Widens each recorded control over the empty slots to its right, the last grid column aside.
    void WidenRecordedControls(int firstSlot);

private:
    QWidget* panel;
    TDataSource* source;
    int waitingTop;
    int firstSlot;
    TRecordSlotLayout grid;
    TRecordFieldColumns columns;
    QHash<QString, TXBDBEdit*> edits;
    QHash<QString, TXBDBComboEdit*> combos;
};
