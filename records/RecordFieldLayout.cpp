/*
 * Creates a record window's controls in a waiting area and moves them into slots or full-width
 * rows as the entity's layout asks. Each control is kept in creation order and by column; the
 * column hashes let Place find the other control to hide. Controls still waiting are recognised by
 * their top alone, so FinishLayout has to follow the last placing or moving step.
 */
#include "records/RecordFieldLayout.h"

#include "controls/XBDBComboEdit.h"
#include "controls/XBDBEdit.h"
#include "core/Colors.h"
#include "core/Money.h"
#include "platform/db/DataSet.h"

#include <QLabel>

// Qt draws the text of edits with the Text role and that of labels with WindowText, so setting
// both serves either kind.
void SetTextColor(QWidget* control, const QColor& color) {
    QPalette p = control->palette();
    p.setColor(QPalette::Text, color);
    p.setColor(QPalette::WindowText, color);
    control->setPalette(p);
}

QStringList NumberedColumns(const QString& stem, int count) {
    QStringList l;
    for (int i = 1; i <= count; ++i)
        l << stem.arg(i);
    return l;
}

QList<TSlotDictionaryRow> ReadSlotDictionaryRows(TDataSet* dictionary) {
    QList<TSlotDictionaryRow> rows;
    // An open but empty dictionary passes this test, and its count of 0 then skips the loop.
    if (!dictionary || !dictionary->Active()) return rows;
    const int count = dictionary->RecordCount();
    dictionary->First();
    for (int i = 0; i < count; ++i) {
        rows.append({dictionary->FieldByName(QStringLiteral("FIELD_NAME"))->AsString(),
                     dictionary->FieldByName(QStringLiteral("FIELD_FIND_TYPE"))->AsString(),
                     dictionary->FieldByName(QStringLiteral("FIELD_DISPLAY_NAME"))->AsString(),
                     MoneyTextToFloat(dictionary->FieldByName(QStringLiteral("FIELD_ORDER"))->AsString())});
        dictionary->Next();
    }
    return rows;
}

TRecordFieldLayout::TRecordFieldLayout(QWidget* p, TDataSource* s, const TSlotGridGeometry& geometry,
                                       int waiting)
    : panel(p), source(s), grid(geometry), waitingTop(waiting) {}

QWidget* TRecordFieldLayout::add(QWidget* control, const QString& name, TEditTypes type) {
    control->setObjectName(name);
    // The cast lets one helper serve both control classes; a widget that is no TXBCustomEdit has
    // no edit type to set.
    if (auto* e = dynamic_cast<TXBCustomEdit*>(control)) e->SetEditType(type);
    const TSlotGridGeometry& g = grid.Geometry();
    control->setGeometry(g.FirstLeft, waitingTop, g.ControlWidth, g.ControlHeight);
    SetTabStop(control, false);
    controls.append(control);
    return control;
}

TXBDBEdit* TRecordFieldLayout::AddEdit(const QString& column, TEditTypes type, const QString& name) {
    auto* e = new TXBDBEdit(panel);
    add(e, name.isEmpty() ? QStringLiteral("XBDBEdit_") + column : name, type);
    // A second edit for the same column takes over this entry, while `controls` keeps both.
    edits.insert(column, e);
    return e;
}

TXBDBComboEdit* TRecordFieldLayout::AddComboEdit(const QString& column, TEditTypes type,
                                                 const QString& name) {
    auto* c = new TXBDBComboEdit(panel);
    add(c, name.isEmpty() ? QStringLiteral("XBDBComboEdit_") + column : name, type);
    combos.insert(column, c);
    return c;
}

void TRecordFieldLayout::Bind(QWidget* control, const QString& dataField) {
    // A widget of neither class stays unbound but still becomes a tab stop.
    if (auto* e = dynamic_cast<TXBDBEdit*>(control)) {
        e->SetDataField(dataField);
        e->SetDataSource(source);
    } else if (auto* c = dynamic_cast<TXBDBComboEdit*>(control)) {
        c->SetDataField(dataField);
        c->SetDataSource(source);
    }
    SetTabStop(control, true);
}

int TRecordFieldLayout::Place(QWidget* control, const QString& column, const QString& dataField, double order,
                              const QString& caption, bool widen, int firstSlot, int lastSlot) {
    QWidget* plain = edits.value(column);
    QWidget* combo = combos.value(column);
    // Pointer comparison tells which of the column's two controls is being placed. A column with
    // one control, or a control not made for this column, gives null and nothing is parked.
    if (QWidget* twin = control == plain ? combo : control == combo ? plain : nullptr)
        twin->move(twin->x(), ParkedTop);
    // Comes before the slot test, so a row without a usable slot still binds its control. If that
    // control is still waiting, FinishLayout takes the tab stop away again.
    Bind(control, dataField);
    const int slot = grid.SlotOf(order);
    // With firstSlot 3 and lastSlot 10, the orders 2, 4.5 and 11 all return 0 and the control
    // stays where it is.
    if (!slot || slot < firstSlot || slot > (lastSlot > 0 ? lastSlot : grid.SlotCount())) return 0;
    grid.PutIntoSlot(slot, control, caption, widen);
    return slot;
}

QLabel* TRecordFieldLayout::AddRowLabel(const QString& name, int top) {
    auto* l = new QLabel(panel);
    l->setObjectName(name);
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    const TSlotGridGeometry& g = grid.Geometry();
    PlaceRightAlignedLabel(l, g.FirstLeft - g.LabelGap, top, g.LabelHeight);
    SetRightAlignedCaption(l, UndefinedSlotCaption);
    return l;
}

void TRecordFieldLayout::PlaceRow(QLabel* label, QWidget* control, const QString& dataField,
                                  const QString& caption, int tabPosition, int top) {
    SetRightAlignedCaption(label, caption);
    Bind(control, dataField);
    // Depending on the grid's InsertTabPositions, this may also renumber the sibling controls.
    grid.GiveTabPosition(control, tabPosition);
    // Sets only the left, since MoveRow changes nothing but the tops.
    control->move(grid.Geometry().FirstLeft, control->y());
    MoveRow(label, control, top);
}

void TRecordFieldLayout::MoveRow(QLabel* label, QWidget* control, int top) {
    control->move(control->x(), top);
    // With a LabelDrop of 3, a control at top 200 has its label at 203.
    label->move(label->x(), top + grid.Geometry().LabelDrop);
}

void TRecordFieldLayout::FinishLayout() {
    // A top of waitingTop or more means not placed, so full-width rows must lie above it to keep
    // their tab stop. Twins parked at 1000 are caught as long as waitingTop is no greater.
    // ApplyTabOrder reads the focus policies set here and therefore runs after.
    for (QWidget* c : controls)
        if (c->y() >= waitingTop) SetTabStop(c, false);
    ApplyTabOrder(panel);
}

int TRecordFieldLayout::PlaceProductType(QWidget* control, const QString& column, double order,
                                         const QString& caption) {
    const int slot = Place(control, column, column, order, caption, false);
    // An order that names no slot gives slot 0, which has no label, so nothing is coloured.
    if (QLabel* label = Slots().SlotLabel(Slots().SlotOf(order)))
        SetTextColor(label, colorFromTColor(0xFF0000));
    return slot;
}
