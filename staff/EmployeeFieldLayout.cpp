/*
 * Creates every control the employee record window may need and then shows those that the field
 * dictionary asks for. The constructor makes the controls once, with number and name already in
 * their slots; LayoutEmployeeEditFields then walks the dictionary rows and passes each one to the
 * placers. A placer accepts a row only if both its input kind and its column fit, so a row that
 * fits none leaves the generic controls alone. Tidying comes last, since it depends on which slots
 * were filled. The layout engine holds the controls, and this class adds the employee columns and
 * their rules.
 */
#include "staff/EmployeeFieldLayout.h"

#include "controls/XBDBComboEdit.h"
#include "controls/XBDBEdit.h"
#include "records/FieldDictionary.h"
#include "staff/EmployeeFieldDictionary.h"

#include <QLabel>

namespace {
// Where the unplaced controls wait, below the visible part of the 146 pixels of the field area.
constexpr int kWaitingTop = 160;
constexpr int kNoteTop = 110;
constexpr int kNoteWidth = 738;
constexpr int kNoteTab = 22;
constexpr int kNumberMaxLength = 12;
constexpr int kListButtonWidth = 19;
// The labels of rows 4 and 5 end a pixel further left in columns 1, 3 and 4.
constexpr int kLowerRowLabelRights[] = {60, 262, 462, 663};
} // namespace

// The engine is built before the body runs, and everything below adds to it. Labels come before
// the loops that move or caption them.
TEmployeeFieldLayout::TEmployeeFieldLayout(QWidget* panel, TDataSource* source)
    : engine(panel, source, {}, kWaitingTop) {
    TRecordSlotLayout& grid = engine.Slots();
    grid.MakeSlotLabels(panel);
    // Slots 13 to 20 are the two lower rows. Only the right edge moves; top and height are passed
    // back unchanged. ColumnOf has to give 0 to 3 here, as the table of edges has four entries.
    for (int slot = 13; slot <= EmployeeGridSlotCount; ++slot) {
        QLabel* label = grid.SlotLabel(slot);
        PlaceRightAlignedLabel(label, kLowerRowLabelRights[grid.ColumnOf(slot)], label->y(), label->height());
    }
    // The label sits LabelDrop pixels below the top of the note's row at 110, and so keeps that
    // offset from its control.
    noteLabel = engine.AddRowLabel(QStringLiteral("Label21"), kNoteTop + grid.Geometry().LabelDrop);
    // The number and the name stand in slots 1 and 2 from the start, bound to their columns.
    number = engine.AddEdit(EmployeeNumberField, etString, QStringLiteral("XBDBEdit41"));
    name = engine.AddEdit(EmployeeNameField, etString, QStringLiteral("XBDBEdit5"));
    for (auto [edit, slot] : {std::pair{number, 1}, std::pair{name, 2}}) {
        edit->move(grid.SlotLeft(slot), grid.SlotTop(slot));
        engine.Bind(edit, edit == number ? EmployeeNumberField : EmployeeNameField);
        // Number and name stay out of the tab order until LayoutEmployeeEditFields switches them
        // on.
        SetTabStop(edit, false);
        SetRightAlignedCaption(grid.SlotLabel(slot),
                               slot == 1 ? QStringLiteral("员工编号") : QStringLiteral("员工姓名"));
    }
    for (const QString& column : DateColumns())
        engine.AddComboEdit(column, etDate);
    // Each text column gets two controls, one to type in and one with a list button. The input
    // kind in the dictionary row later decides which of them is placed, so both must exist
    // beforehand.
    for (const QString& column : TextColumns()) {
        engine.AddEdit(column);
        engine.AddComboEdit(column)->SetButtonWidth(kListButtonWidth);
    }
    for (const QString& column : NumberColumns())
        engine.AddEdit(column, etFloat)->SetMaxLength(kNumberMaxLength);
    note = engine.AddEdit(EmployeeNoteField);
    note->resize(kNoteWidth, grid.Geometry().ControlHeight);
}

// Number 21 is the note's label, which is no grid slot; other numbers go to the grid as they are.
QLabel* TEmployeeFieldLayout::Label(int n) const {
    return n == EmployeeNoteSlot ? noteLabel : engine.Slots().SlotLabel(n);
}

const QStringList& TEmployeeFieldLayout::DateColumns() {
    static const QStringList l = NumberedColumns(QStringLiteral("EMPLOYEE_DATE_FIELD%1"), 4);
    return l;
}

const QStringList& TEmployeeFieldLayout::TextColumns() {
    static const QStringList l = NumberedColumns(QStringLiteral("EMPLOYEE_TEXT_FIELD%1"), 12);
    return l;
}

const QStringList& TEmployeeFieldLayout::NumberColumns() {
    static const QStringList l = NumberedColumns(QStringLiteral("EMPLOYEE_NUMBER_FIELD%1"), 6);
    return l;
}

QString TEmployeeFieldLayout::ValueTableOf(const QString& column) {
    return TextColumns().contains(column) ? QStringLiteral("XB_%1_TABLE").arg(column) : QString();
}

// Reads all rows first and then places them. Without rows the loop does nothing and the fixed
// layout above it stands; the tidying runs in both cases.
void TEmployeeFieldLayout::LayoutEmployeeEditFields(TDataSet* dictionary) {
    TRecordSlotLayout& grid = engine.Slots();
    const QList<TSlotDictionaryRow> rows = ReadSlotDictionaryRows(dictionary);
    // This replaces the captions 员工编号 and 员工姓名 from the constructor by more general ones. The tab
    // positions are 1, 2 and 21 here, against 0, 1 and 22 when the rows name these fields.
    if (rows.isEmpty()) {
        SetRightAlignedCaption(grid.SlotLabel(1), QStringLiteral("资料编号"));
        SetRightAlignedCaption(grid.SlotLabel(2), QStringLiteral("资料名称"));
        SetTabPosition(number, 1);
        SetTabPosition(name, 2);
        SetTabStop(number, true);
        SetTabStop(name, true);
        engine.PlaceRow(noteLabel, note, EmployeeNoteField, QStringLiteral("备注"), 21, kNoteTop);
    }
    for (const TSlotDictionaryRow& r : rows) {
        // The order of a number or name row is not used: they stay in slots 1 and 2, and the row
        // only gives the caption and switches the tab stop on.
        if (r.FieldName == EmployeeNumberField || r.FieldName == EmployeeNameField) {
            const bool isNumber = r.FieldName == EmployeeNumberField;
            SetRightAlignedCaption(grid.SlotLabel(isNumber ? 1 : 2), r.DisplayName);
            SetTabPosition(isNumber ? number : name, isNumber ? 0 : 1);
            SetTabStop(isNumber ? number : name, true);
        }
        if (r.FieldName == EmployeeNoteField)
            engine.PlaceRow(noteLabel, note, EmployeeNoteField, r.DisplayName, kNoteTab, kNoteTop);
        // Number, name and note rows come through here as well, but their columns are in none of
        // the three column lists, so no placer takes them and they are not placed twice.
        PlaceEmployeeEditField(r.FieldName, r.FindType, r.Order, r.DisplayName);
    }
    // Must follow the loop, because empty slots and neighbours are known only once all rows are
    // placed.
    WidenEmployeeEditFields();
    engine.FinishLayout();
}

// With kind Typed, EMPLOYEE_TEXT_FIELD3 passes the date and pick placers and is taken by the text
// placer. COMPANY_DEPT_NAME with an empty kind is refused by all four and gives null.
QWidget* TEmployeeFieldLayout::PlaceEmployeeEditField(const QString& column, const QString& kind,
                                                      double order, const QString& caption) {
    return PlaceByFirstPlacer(
        this, column, kind, order, caption, &TEmployeeFieldLayout::PlaceEmployeeEditDate,
        &TEmployeeFieldLayout::PlaceEmployeeEditPickText, &TEmployeeFieldLayout::PlaceEmployeeEditText,
        &TEmployeeFieldLayout::PlaceEmployeeEditNumber);
}

// The shared last step of the four placers. It keeps the generic columns to slots from 3 on and
// returns the control, so that a placer can return it directly.
QWidget* TEmployeeFieldLayout::place(QWidget* control, const QString& column, double order,
                                     const QString& caption, bool widen) {
    engine.Place(control, column, column, order, caption, widen, EmployeeFirstFreeSlot);
    return control;
}

QWidget* TEmployeeFieldLayout::PlaceEmployeeEditDate(const QString& column, const QString& kind, double order,
                                                     const QString& caption) {
    // The column test also protects the lookup: a combo edit is requested only for a column the
    // constructor made one for.
    if (kind != FieldFindCode::Date || !DateColumns().contains(column)) return nullptr;
    return place(engine.ComboEdit(column), column, order, caption, false);
}

QWidget* TEmployeeFieldLayout::PlaceEmployeeEditPickText(const QString& column, const QString& kind,
                                                         double order, const QString& caption) {
    if (kind != FieldFindCode::Picked || !TextColumns().contains(column)) return nullptr;
    return place(engine.ComboEdit(column), column, order, caption, true);
}

QWidget* TEmployeeFieldLayout::PlaceEmployeeEditText(const QString& column, const QString& kind, double order,
                                                     const QString& caption) {
    if (kind != FieldFindCode::Typed || !TextColumns().contains(column)) return nullptr;
    return place(engine.Edit(column), column, order, caption, true);
}

// Numbers share the kind Typed with plain texts, so the column list alone tells the two apart.
// Numbers are placed without widening, as dates are.
QWidget* TEmployeeFieldLayout::PlaceEmployeeEditNumber(const QString& column, const QString& kind,
                                                       double order, const QString& caption) {
    if (kind != FieldFindCode::Typed || !NumberColumns().contains(column)) return nullptr;
    return place(engine.Edit(column), column, order, caption, false);
}

void TEmployeeFieldLayout::WidenEmployeeEditFields() {
    TRecordSlotLayout& grid = engine.Slots();
    grid.HideEmptySlotLabels(EmployeeFirstFreeSlot);
    grid.WidenRecordedControls(EmployeeFirstFreeSlot);
    // A label that still has the undefined caption means that no row placed the note. It is
    // hidden, and there is nothing to pull up.
    if (noteLabel->text() == UndefinedSlotCaption) {
        noteLabel->setVisible(false);
        return;
    }
    // A row of 0 means that the note stays where it is; otherwise label and control move together
    // to the top of that row.
    if (const int row = grid.PullUpRow()) engine.MoveRow(noteLabel, note, grid.RowTop(row));
}
