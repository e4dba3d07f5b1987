/*
 * Creates the controls of a field panel up front, then binds and places them as the rows of a
 * field dictionary ask. The constructor fills the engine with controls, ApplyDictionary sends each
 * row through the fixed-field branches and then through PlaceField, and tidySlots adjusts the grid
 * once the last row is in. The placers find their controls by column name, so a control has to be
 * added in the constructor before a row can name it. All of them share the engine and the name
 * lists held in Private.
 */
#include "records/ContactFieldLayout.h"

#include "controls/XBDBComboEdit.h"
#include "controls/XBDBEdit.h"
#include "records/FieldDictionary.h"
#include "records/RecordFieldLayout.h"
#include "records/RecordSlotLayout.h"

#include <QLabel>

namespace {
constexpr int kSlots = 20;
constexpr int kNoteSlot = 21;
// Where the controls no row placed wait: below the field panel.
constexpr int kWaitingTop = 236;
constexpr int kNoteTop = 110;
constexpr int kNoteWidth = 738;
// Date and time stand side by side: 96 and 39 make 135 for the pair.
constexpr int kDateWidth = 96;
constexpr int kTimeWidth = 39;
constexpr int kNumberLength = 12;
constexpr int kTimeLength = 5;
} // namespace

QStringList TContactLayoutNames::DateColumns() const {
    return {StartDate, FinishDate, Prefix + QStringLiteral("_DATE_FIELD1"), Prefix + QStringLiteral("_DATE_FIELD2")};
}

QStringList TContactLayoutNames::ValueListColumns() const {
    return NumberedColumns(Prefix + QStringLiteral("_TEXT_FIELD%1"), 12);
}

// The two column lists are built once here because the placers look them up for every dictionary
// row.
struct TContactFieldLayout::Private {
    Private(QWidget* panel, TDataSource* source, const TContactLayoutNames& n)
        : engine(panel, source, TSlotGridGeometry{kSlots}, kWaitingTop), names(n),
          valueLists(n.ValueListColumns()),
          numbers(NumberedColumns(n.Prefix + QStringLiteral("_NUMBER_FIELD%1"), 4)) {}

    TRecordFieldLayout engine;
    TContactLayoutNames names;
    QStringList valueLists;
    QStringList numbers;
    QLabel* noteLabel = nullptr;

    // Hands the control back whatever slot the order names, so a placer that knows the field ends
    // the search even when the order lies outside first to kSlots.
    QWidget* place(QWidget* control, const QString& column, const QString& dataField, double order,
                   const QString& caption, bool widen, int first = 2) {
        engine.Place(control, column, dataField, order, caption, widen, first, kSlots);
        return control;
    }
};

// Works on d->names, the copy that outlives the constructor's argument. Controls are added in one
// pass, and only the number and the start pair are moved to their slots here; the others wait for
// a dictionary row.
TContactFieldLayout::TContactFieldLayout(QWidget* panel, TDataSource* source, const TContactLayoutNames& names)
    : d(std::make_unique<Private>(panel, source, names)) {
    TRecordFieldLayout& e = d->engine;
    TRecordSlotLayout& g = e.Slots();
    const TContactLayoutNames& n = d->names;
    const int height = g.Geometry().ControlHeight;
    g.MakeSlotLabels(panel);
    SetRightAlignedCaption(g.SlotLabel(1), QStringLiteral("档案编号"));
    SetRightAlignedCaption(g.SlotLabel(2), QStringLiteral("档案名称"));
    d->noteLabel = e.AddRowLabel(QStringLiteral("Label21"), kNoteTop + g.Geometry().LabelDrop);

    // The number and the start date and time stand in slots 1 and 2, bound from the start.
    TXBDBEdit* number = e.AddEdit(n.Number(), etString, QStringLiteral("XBDBEdit41"));
    number->move(g.SlotLeft(1), g.SlotTop(1));
    e.Bind(number, n.Number());
    SetTabPosition(number, 0);
    // Both pairs are built alike. The finish date alone may start unbound, when BindFinishDate is
    // false; it is then bound once a row names the finish pair.
    for (const auto& [date, time] : {std::pair{n.StartDate, n.StartTime}, std::pair{n.FinishDate, n.FinishTime}}) {
        TXBDBComboEdit* dateBox = e.AddComboEdit(date, etDate);
        dateBox->resize(kDateWidth, height);
        TXBDBEdit* timeBox = e.AddEdit(time, etTime);
        timeBox->resize(kTimeWidth, height);
        timeBox->SetMaxLength(kTimeLength);
        if (date == n.StartDate || n.BindFinishDate) e.Bind(dateBox, date);
        e.Bind(timeBox, time);
    }
    // The time starts where the date ends, 96 to the right of the slot's left edge.
    ComboEdit(n.StartDate)->move(g.SlotLeft(2), g.SlotTop(2));
    Edit(n.StartTime)->move(g.SlotLeft(2) + kDateWidth, g.SlotTop(2));
    SetTabPosition(ComboEdit(n.StartDate), 1);
    SetTabPosition(Edit(n.StartTime), 2);
    // These two get explicit object names without an underscore before the prefix, for example
    // XBDBComboEditTRUCK_DATE_FIELD1.
    for (int i = 1; i <= 2; ++i)
        e.AddComboEdit(n.Prefix + QStringLiteral("_DATE_FIELD%1").arg(i), etDate,
                       QStringLiteral("XBDBComboEdit%1_DATE_FIELD%2").arg(n.Prefix).arg(i));
    // A row's find type decides later whether the column shows as a pick list or as a plain box,
    // so both kinds are made for each column.
    for (const QString& c : d->valueLists) {
        e.AddComboEdit(c);
        e.AddEdit(c);
    }
    for (const QString& c : d->numbers)
        e.AddEdit(c, etFloat)->SetMaxLength(kNumberLength);
    e.AddEdit(n.Note())->resize(kNoteWidth, height);
}

// Defined here because unique_ptr needs the complete Private type to delete it, and the header
// only declares that type.
TContactFieldLayout::~TContactFieldLayout() = default;

// The note's label was added as a row label and is no slot label of the grid, so number 21 is
// answered separately.
QLabel* TContactFieldLayout::Label(int number) const {
    if (number == kNoteSlot) return d->noteLabel;
    return d->engine.Slots().SlotLabel(number);
}
TXBDBEdit* TContactFieldLayout::Edit(const QString& column) const {
    return d->engine.Edit(column);
}
TXBDBComboEdit* TContactFieldLayout::ComboEdit(const QString& column) const {
    return d->engine.ComboEdit(column);
}
TXBDBEdit* TContactFieldLayout::NumberEdit() const {
    return d->engine.Edit(d->names.Number());
}
// Slot 1 gives null, as does any lower number.
QWidget* TContactFieldLayout::SlotControls(int slot) const {
    return slot >= 2 ? d->engine.Slots().RecordedControl(slot) : nullptr;
}

// Rows are handled in the order the dictionary gives them. The number, the start pair and the note
// have fixed places, so their branches set captions, bindings and tab positions without using the
// row's order.
void TContactFieldLayout::ApplyDictionary(TDataSet* dictionary) {
    TRecordFieldLayout& e = d->engine;
    const TContactLayoutNames& n = d->names;
    for (const TSlotDictionaryRow& r : ReadSlotDictionaryRows(dictionary)) {
        if (r.FieldName == n.Number()) {
            SetRightAlignedCaption(Label(1), r.DisplayName);
            e.Bind(NumberEdit(), n.Number());
            SetTabPosition(NumberEdit(), 0);
        } else if (r.FieldName == n.StartPair) {
            SetRightAlignedCaption(Label(2), r.DisplayName);
            e.Bind(ComboEdit(n.StartDate), n.StartDate);
            SetTabPosition(ComboEdit(n.StartDate), 1);
            e.Bind(Edit(n.StartTime), n.StartTime);
            SetTabPosition(Edit(n.StartTime), 2);
        } else if (r.FieldName == n.Note()) {
            e.PlaceRow(d->noteLabel, Edit(n.Note()), n.Note(), r.DisplayName, kNoteSlot, kNoteTop);
        }
        // Runs for the fixed fields too. The number matches no placer and comes back as null,
        // while a typed note row reaches placeTextField.
        PlaceField(r.FieldName, r.FindType, r.Order, r.DisplayName);
    }
    // Must follow the loop: which slots are empty, and how far a control may widen, is known only
    // after the last row.
    tidySlots();
    e.FinishLayout();
}

// The find type and the field must both match. A text column with the date code, for instance, is
// refused by all four placers and gives null.
QWidget* TContactFieldLayout::PlaceField(const QString& field, const QString& findType, double order,
                                         const QString& caption) {
    return PlaceByFirstPlacer(this, field, findType, order, caption, &TContactFieldLayout::placeDateField,
                              &TContactFieldLayout::placePickField, &TContactFieldLayout::placeTextField,
                              &TContactFieldLayout::placeNumberField);
}

// Takes only rows with the date find code: the two extra date columns and the finish pair. The
// start pair is not accepted here because ApplyDictionary has already dealt with it.
QWidget* TContactFieldLayout::placeDateField(const QString& field, const QString& findType, double order,
                                             const QString& caption) {
    const TContactLayoutNames& n = d->names;
    if (findType != FieldFindCode::Date) return nullptr;
    if (field == n.Prefix + QStringLiteral("_DATE_FIELD1") || field == n.Prefix + QStringLiteral("_DATE_FIELD2"))
        return d->place(ComboEdit(field), field, field, order, caption, false);
    if (field != n.FinishPair) return nullptr;
    // The dictionary names the pair, but the controls are registered under their own columns, so
    // the date column is used for lookup and binding.
    TXBDBComboEdit* dateBox = ComboEdit(n.FinishDate);
    d->place(dateBox, n.FinishDate, n.FinishDate, order, caption, false);
    // The time stands right of the date, the pair one slot wide, and Tab goes on from the date to it.
    Edit(n.FinishTime)->move(dateBox->x() + dateBox->width(), dateBox->y());
    // A negative position means that the date box has none to pass on. Otherwise the time box
    // takes the same number as the date.
    if (TabPosition(dateBox) >= 0) SetTabPosition(Edit(n.FinishTime), TabPosition(dateBox));
    return dateBox;
}

// Handles the same twelve columns as placeTextField but uses their combo boxes; the find type
// keeps the two apart.
QWidget* TContactFieldLayout::placePickField(const QString& field, const QString& findType, double order,
                                             const QString& caption) {
    if (findType != FieldFindCode::Picked || !d->valueLists.contains(field)) return nullptr;
    return d->place(ComboEdit(field), field, field, order, caption, true);
}

QWidget* TContactFieldLayout::placeTextField(const QString& field, const QString& findType, double order,
                                             const QString& caption) {
    if (findType != FieldFindCode::Typed) return nullptr;
    // The note's own slot (21) is no grid slot: it stays on its row.
    const QString note = d->names.Note();
    if (field == note) return d->place(Edit(note), note, note, order, caption, false);
    if (!d->valueLists.contains(field)) return nullptr;
    return d->place(Edit(field), field, field, order, caption, true);
}

// Passes 1 as the first slot, so a number field may also stand in slot 1, while the other placers
// start at slot 2. Number boxes are not widened.
QWidget* TContactFieldLayout::placeNumberField(const QString& field, const QString& findType, double order,
                                               const QString& caption) {
    if (findType != FieldFindCode::Typed || !d->numbers.contains(field)) return nullptr;
    return d->place(Edit(field), field, field, order, caption, false, 1);
}

// Slots 1 and 2 are always in use, so hiding starts at 3. Widening starts at 2 and runs even
// without a note row; only the pull-up is skipped then.
void TContactFieldLayout::tidySlots() {
    TRecordSlotLayout& s = d->engine.Slots();
    s.HideEmptySlotLabels(3);
    // The label's text serves as the flag: the note row counts as present once its caption differs
    // from UndefinedSlotCaption.
    const bool noteRow = d->noteLabel->text() != UndefinedSlotCaption;
    if (!noteRow) d->noteLabel->setVisible(false);
    s.WidenRecordedControls(2);
    if (!noteRow) return;
    // A result of 0 leaves the note row where it is. Label and box move together so that they stay
    // on one line.
    if (const int row = s.PullUpRow()) d->engine.MoveRow(d->noteLabel, Edit(d->names.Note()), s.RowTop(row));
}
