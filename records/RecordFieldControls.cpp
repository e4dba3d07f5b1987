/*
 * Makes the controls of an entity's columns ahead of time and later places them by dictionary row.
 * MakeColumnControls has to run first: it fills `columns` and the two hashes, from which the
 * placers tell whether a row is theirs and which control it gets. Widening comes after the last
 * row is placed, because it depends on which slots are still empty.
 */
#include "records/RecordFieldControls.h"

#include "controls/XBDBComboEdit.h"
#include "controls/XBDBEdit.h"
#include "core/Money.h"
#include "platform/db/DataSet.h"
#include "records/FieldDictionary.h"

#include <QLabel>

namespace {
// Where the twin of a placed text column goes.
constexpr int kParkedTop = 1000;
} // namespace

QStringList NumberedColumns(const QString& stem, int count) {
    QStringList l;
    for (int i = 1; i <= count; ++i)
        l << stem.arg(i);
    return l;
}

QList<TRecordFieldRow> RecordFieldRows(TDataSet* dictionary) {
    QList<TRecordFieldRow> rows;
    // The count is taken once; null, closed and empty dictionaries all end up as 0 and leave the
    // cursor alone.
    const int count = dictionary && dictionary->Active() ? dictionary->RecordCount() : 0;
    if (count == 0) return rows;
    TDataSet& q = *dictionary;
    q.First();
    for (int i = 0; i < count; ++i) {
        rows.append({q.FieldByName(QStringLiteral("FIELD_NAME"))->AsString(),
                     q.FieldByName(QStringLiteral("FIELD_FIND_TYPE"))->AsString(),
                     q.FieldByName(QStringLiteral("FIELD_DISPLAY_NAME"))->AsString(),
                     MoneyTextToFloat(q.FieldByName(QStringLiteral("FIELD_ORDER"))->AsString())});
        q.Next();
    }
    return rows;
}

TRecordFieldControls::TRecordFieldControls(QWidget* p, TDataSource* s, int waiting, int first,
                                           const TSlotGridGeometry& geometry)
    : panel(p), source(s), waitingTop(waiting), firstSlot(first), grid(geometry) {}

void TRecordFieldControls::MakeColumnControls(const TRecordFieldColumns& c) {
    // Kept because the placers decide by these lists which rows they accept.
    columns = c;
    for (const QString& column : c.Plain)
        MakeEdit(column);
    for (const QString& column : c.Dates)
        MakeCombo(column, etDate);
    // A list column gets both controls, since its dictionary row may ask for either. Place later
    // parks the one not asked for.
    for (const QString& column : c.Lists) {
        MakeEdit(column);
        MakeCombo(column);
    }
    // The edit is made in the if's initialiser, so each number column gets one whatever the
    // condition says. Only the length limit depends on NumberMaxLength; with 0 the control's own
    // limit stays.
    for (const QString& column : c.Numbers)
        if (TXBDBEdit* e = MakeEdit(column, etFloat); c.NumberMaxLength > 0)
            e->SetMaxLength(c.NumberMaxLength);
}

namespace {
template <class Control>
Control* makeControl(QWidget* panel, const QString& name, TEditTypes type, const TSlotGridGeometry& g,
                     int top) {
    // The panel is the Qt parent and so deletes the control.
    auto* c = new Control(panel);
    c->setObjectName(name);
    c->SetEditType(type);
    c->setGeometry(g.FirstLeft, top, g.ControlWidth, g.ControlHeight);
    // Keeps Tab from landing on a control that is out of sight; Bind switches the stop on.
    SetTabStop(c, false);
    return c;
}
} // namespace

// The hash holds one edit per column. Making a second one for the same column replaces the entry,
// while the first stays on the panel.
TXBDBEdit* TRecordFieldControls::MakeEdit(const QString& column, TEditTypes type, const QString& name) {
    return edits[column] =
               makeControl<TXBDBEdit>(panel, name.isEmpty() ? QStringLiteral("XBDBEdit_") + column : name,
                                      type, grid.Geometry(), waitingTop);
}

TXBDBComboEdit* TRecordFieldControls::MakeCombo(const QString& column, TEditTypes type, const QString& name) {
    return combos[column] = makeControl<TXBDBComboEdit>(
               panel, name.isEmpty() ? QStringLiteral("XBDBComboEdit_") + column : name, type,
               grid.Geometry(), waitingTop);
}

QLabel* TRecordFieldControls::MakeRowLabel(const QString& name, int right, int top) {
    auto* l = new QLabel(panel);
    l->setObjectName(name);
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // The right edge goes in before the caption, because the caption's width is measured back from
    // it.
    PlaceRightAlignedLabel(l, right, top, grid.Geometry().LabelHeight);
    SetRightAlignedCaption(l, UndefinedSlotCaption);
    return l;
}

void TRecordFieldControls::Bind(TXBDBEdit* control, const QString& column) {
    control->SetDataField(column);
    control->SetDataSource(source);
    SetTabStop(control, true);
}

void TRecordFieldControls::Bind(TXBDBComboEdit* control, const QString& column) {
    control->SetDataField(column);
    control->SetDataSource(source);
    SetTabStop(control, true);
}

void TRecordFieldControls::Park(QWidget* control) {
    // Only the top changes; the binding and the tab stop stay as they are.
    control->move(control->x(), kParkedTop);
}

bool TRecordFieldControls::PutIntoSlot(double order, QWidget* control, const QString& caption, bool record) {
    // SlotOf gives 0 for an order that names no slot, so one test refuses those and the reserved
    // slots alike. With firstSlot 3, the orders 0, 2 and 3.5 are all refused.
    const int slot = grid.SlotOf(order);
    if (slot < firstSlot) return false;
    grid.PutIntoSlot(slot, control, caption, record);
    return true;
}

QWidget* TRecordFieldControls::PlaceDateField(const QString& column, const QString& kind, double order,
                                              const QString& caption) {
    // Null means the row belongs to another placer. A matching row returns its control even when
    // its order names no slot.
    if (kind != FieldFindCode::Date || !columns.Dates.contains(column)) return nullptr;
    // Passing false keeps the date combo out of the recorded controls, so it stays one slot wide.
    return Place(combos.value(column), column, order, caption, false);
}

QWidget* TRecordFieldControls::PlaceListField(const QString& column, const QString& kind, double order,
                                              const QString& caption) {
    if (kind != FieldFindCode::Picked || !columns.Lists.contains(column)) return nullptr;
    // The column's edit is the twin here and gets parked; in PlaceTextField the roles are swapped.
    return Place(combos.value(column), column, order, caption, true, edits.value(column));
}

QWidget* TRecordFieldControls::PlaceTextField(const QString& column, const QString& kind, double order,
                                              const QString& caption) {
    if (kind != FieldFindCode::Typed) return nullptr;
    // A list column can be typed into as well, and then its combo has to go out of sight. A plain
    // column has no combo, so nothing is parked.
    const bool twin = columns.Lists.contains(column);
    if (!twin && !columns.Plain.contains(column)) return nullptr;
    return Place(edits.value(column), column, order, caption, true, twin ? combos.value(column) : nullptr);
}

QWidget* TRecordFieldControls::PlaceNumberField(const QString& column, const QString& kind, double order,
                                                const QString& caption) {
    // Number rows share the typed kind with text rows; only the column lists tell them apart.
    if (kind != FieldFindCode::Typed || !columns.Numbers.contains(column)) return nullptr;
    return Place(edits.value(column), column, order, caption, false);
}

void TRecordFieldControls::WidenRecordedControls(int first) {
    // Columns count from 0, so Columns - 1 is the last one, which has no neighbour to its right.
    for (int slot = first; slot <= grid.SlotCount(); ++slot)
        if (grid.ColumnOf(slot) != grid.Geometry().Columns - 1) grid.WidenOverEmptyNeighbours(slot);
}
