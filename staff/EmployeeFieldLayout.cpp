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
constexpr int kNoteLabelRight = 61;
constexpr int kNoteTab = 22;
constexpr int kNumberMaxLength = 12;

} // namespace

TEmployeeFieldLayout::TEmployeeFieldLayout(QWidget* panel, TDataSource* source)
    : controls(panel, source, kWaitingTop, EmployeeFirstFreeSlot) {
    TRecordSlotLayout& grid = controls.Grid();
    grid.MakeSlotLabels(panel);
    noteLabel = controls.MakeRowLabel(QStringLiteral("Label21"), kNoteLabelRight,
                                      kNoteTop + grid.Geometry().LabelDrop);
    // The number and the name stand in slots 1 and 2 from the start, bound to their columns.
    number = controls.MakeEdit(EmployeeNumberField, etString, QStringLiteral("XBDBEdit41"));
    name = controls.MakeEdit(EmployeeNameField, etString, QStringLiteral("XBDBEdit5"));
    for (auto [edit, slot] : {std::pair{number, 1}, std::pair{name, 2}}) {
        edit->move(grid.SlotLeft(slot), grid.SlotTop(slot));
        controls.Bind(edit, edit == number ? EmployeeNumberField : EmployeeNameField);
        SetTabStop(edit, false);
        SetRightAlignedCaption(grid.SlotLabel(slot),
                               slot == 1 ? QStringLiteral("员工编号") : QStringLiteral("员工姓名"));
    }
    TRecordFieldColumns columns{
        {}, DateColumns(), TextColumns(), NumberedColumns(QStringLiteral("EMPLOYEE_NUMBER_FIELD%1"), 6)};
    columns.NumberMaxLength = kNumberMaxLength;
    controls.MakeColumnControls(columns);
    note = controls.MakeEdit(EmployeeNoteField);
    note->resize(kNoteWidth, grid.Geometry().ControlHeight);
}

QLabel* TEmployeeFieldLayout::Label(int n) const {
    return n == EmployeeNoteSlot ? noteLabel : controls.Grid().SlotLabel(n);
}

const QStringList& TEmployeeFieldLayout::DateColumns() {
    static const QStringList l = NumberedColumns(QStringLiteral("EMPLOYEE_DATE_FIELD%1"), 4);
    return l;
}

const QStringList& TEmployeeFieldLayout::TextColumns() {
    static const QStringList l = NumberedColumns(QStringLiteral("EMPLOYEE_TEXT_FIELD%1"), 12);
    return l;
}

QString TEmployeeFieldLayout::ValueTableOf(const QString& column) {
    return TextColumns().contains(column) ? QStringLiteral("XB_%1_TABLE").arg(column) : QString();
}

void TEmployeeFieldLayout::placeNote(const QString& caption, int tabPosition) {
    SetRightAlignedCaption(noteLabel, caption);
    controls.Bind(note, EmployeeNoteField);
    SetTabPosition(note, tabPosition);
    note->move(controls.Grid().Geometry().FirstLeft, kNoteTop);
}

void TEmployeeFieldLayout::LayoutEmployeeEditFields(TDataSet* dictionary) {
    TRecordSlotLayout& grid = controls.Grid();
    const QList<TRecordFieldRow> rows = RecordFieldRows(dictionary);
    if (rows.isEmpty()) {
        SetRightAlignedCaption(grid.SlotLabel(1), QStringLiteral("资料编号"));
        SetRightAlignedCaption(grid.SlotLabel(2), QStringLiteral("资料名称"));
        SetTabPosition(number, 1);
        SetTabPosition(name, 2);
        SetTabStop(number, true);
        SetTabStop(name, true);
        placeNote(QStringLiteral("备注"), 21);
    }
    for (const TRecordFieldRow& r : rows) {
        if (r.Name == EmployeeNumberField || r.Name == EmployeeNameField) {
            const bool isNumber = r.Name == EmployeeNumberField;
            TXBDBEdit* edit = isNumber ? number : name;
            SetRightAlignedCaption(grid.SlotLabel(isNumber ? 1 : 2), r.Caption);
            SetTabPosition(edit, isNumber ? 0 : 1);
            SetTabStop(edit, true);
        }
        if (r.Name == EmployeeNoteField) placeNote(r.Caption, kNoteTab);
        PlaceEmployeeEditField(r.Name, r.Kind, r.Order, r.Caption);
    }
    WidenEmployeeEditFields();
    ApplyTabOrder(controls.Panel());
}

QWidget* TEmployeeFieldLayout::PlaceEmployeeEditField(const QString& column, const QString& kind,
                                                      double order, const QString& caption) {
    for (auto placer : {&TRecordFieldControls::PlaceDateField, &TRecordFieldControls::PlaceListField,
                        &TRecordFieldControls::PlaceTextField, &TRecordFieldControls::PlaceNumberField})
        if (QWidget* placed = (controls.*placer)(column, kind, order, caption)) return placed;
    return nullptr;
}

void TEmployeeFieldLayout::WidenEmployeeEditFields() {
    TRecordSlotLayout& grid = controls.Grid();
    grid.HideEmptySlotLabels(EmployeeFirstFreeSlot);
    controls.WidenRecordedControls(EmployeeFirstFreeSlot);
    if (noteLabel->text() == UndefinedSlotCaption) {
        noteLabel->setVisible(false);
        return;
    }
    if (const int row = grid.PullUpRow()) {
        const int top = grid.RowTop(row);
        note->move(note->x(), top);
        noteLabel->move(noteLabel->x(), top + grid.Geometry().LabelDrop);
    }
}
