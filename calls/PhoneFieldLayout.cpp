/*
 * Turns the rows of the call dictionary into a filled panel. The constructor has the shared engine
 * create the controls, then LayoutPhoneEditFields offers each dictionary row to the date, pick,
 * text and number placers until one accepts it. Once the rows are placed, WidenPhoneEditFields
 * hides unused labels, widens controls and closes vertical gaps by the rule of the window's kind.
 * Address and note have rows of their own below the grid, and a label's caption, compared with
 * UndefinedSlotCaption, tells whether such a row is in use. The tidy steps therefore have to keep
 * captions, controls and the placed table in step.
 */
#include "calls/PhoneFieldLayout.h"

#include "clients/ClientFieldLayout.h"

#include "controls/XBDBComboEdit.h"
#include "controls/XBDBEdit.h"
#include "core/Colors.h"
#include "core/ControlTag.h"
#include "records/RecordFieldLayout.h"

#include <QLabel>

namespace {
// Lies below the editor's field panel, which is 204 high, so controls waiting there are out of
// sight.
constexpr int kWaitingTop = 242;
constexpr int kRowWidth = 738;
// The editor's fixed row continues this numbering from 23, so a change here has to be matched
// there.
constexpr int kAddressTab = 21;
constexpr int kNoteTab = 22;
const QString kAddress = QStringLiteral("CLIENT_ADD");
const QString kNote = QStringLiteral("TEXT_NOTE");
const QString kProductType = QStringLiteral("ENDPRODUCT_TYPE_NAME");
// The find types the placers compare with: D puts a column on a date box, DT on a pick box and T
// on a plain edit.
const QString kDate = QStringLiteral("D");
const QString kPicked = QStringLiteral("DT");
const QString kTyped = QStringLiteral("T");

const QStringList& clientPickColumns() {
    static const QStringList l{QStringLiteral("CLIENT_ID"), QStringLiteral("CLIENT_NAME")};
    return l;
}
const QStringList& plainColumns() {
    static const QStringList l{QStringLiteral("CLIENT_RELATION_NAME"), QStringLiteral("CLIENT_PHONE")};
    return l;
}
const QStringList& numberColumns() {
    static const QStringList l = NumberedColumns(QStringLiteral("NUMBER_FIELD%1"), 3);
    return l;
}
} // namespace

struct TPhoneFieldLayout::Private {
    Private(QWidget* panel, TDataSource* source) : engine(panel, source, {}, kWaitingTop) {}

    TRecordFieldLayout engine;
    TWindowKind kind = TWindowKind::Editor;
    QLabel* addressLabel = nullptr;
    QLabel* noteLabel = nullptr;
    // The control a row put into each slot, widenable or not: a pulled-up slot takes it along.
    std::vector<QWidget*> placed = std::vector<QWidget*>(21, nullptr);

    TRecordSlotLayout& grid() { return engine.Slots(); }
    // The address row is the one after the last grid row: with 20 slots in rows of four it is row
    // 6, at 110, and the note follows one row step lower, at 130.
    int addressTop() const { return engine.Slots().RowTop(engine.Slots().RowCount() + 1); }
    int noteTop() const { return addressTop() + engine.Slots().Geometry().RowStep; }
    TXBDBEdit* edit(const QString& column) const { return engine.Edit(column); }
    TXBDBComboEdit* combo(const QString& column) const { return engine.ComboEdit(column); }
    // The caption doubles as the in-use mark of a row, so code that empties a label must set
    // UndefinedSlotCaption and not just hide it.
    bool undefined(const QLabel* l) const { return l->text() == UndefinedSlotCaption; }

    // Slot 0 means that the engine gave no slot, and then nothing is noted in the placed table,
    // whose 21 entries let slots 1 to 20 index it directly. The control is returned all the same,
    // which tells the caller that the row was recognised. With record false the control is not
    // entered for widening.
    QWidget* place(QWidget* c, const QString& column, double order, const QString& caption, bool record) {
        if (const int slot = engine.Place(c, column, column, order, caption, record))
            placed[size_t(slot)] = c;
        return c;
    }
    void placeRow(QLabel* label, const QString& column, const QString& caption, int tab, int top) {
        engine.PlaceRow(label, edit(column), column, caption, tab, top);
    }
    // Takes the top of the label, while the engine wants the top of the row. The label sits
    // LabelDrop lower, so that is taken off again.
    void moveNote(int labelTop) {
        engine.MoveRow(noteLabel, edit(kNote), labelTop - grid().Geometry().LabelDrop);
    }

    void tidyEditor();
    void tidyIncoming();
    void pull(int slot, int row);
};

TPhoneFieldLayout::TPhoneFieldLayout(QWidget* panel, TDataSource* source, TWindowKind kind)
    : d(std::make_unique<Private>(panel, source)) {
    d->kind = kind;
    TRecordFieldLayout& e = d->engine;
    const TClientRowLabels rows = AddClientRecordControls(e, panel, clientPickColumns(), plainColumns(),
                                                          d->addressTop(), d->noteTop(), kRowWidth);
    d->addressLabel = rows.Address;
    d->noteLabel = rows.Note;
    // The captions of rows 4 and 5 end a pixel further left, but in the second column.
    TRecordSlotLayout& grid = d->grid();
    // Runs over slots 13 to 20. ColumnOf counts from 0, so the test skips slots 14 and 18.
    for (int slot = grid.FirstSlotOfRow(4); slot <= grid.SlotCount(); ++slot) {
        if (grid.ColumnOf(slot) == 1) continue;
        QLabel* l = grid.SlotLabel(slot);
        PlaceRightAlignedLabel(l, l->x() + l->width() - 1, l->y(), l->height());
    }
}

TPhoneFieldLayout::~TPhoneFieldLayout() = default;

// Numbers 21 and 22 are the address and note labels, which are not part of the grid; other numbers
// go to the grid as slot numbers.
QLabel* TPhoneFieldLayout::Label(int number) const {
    if (number == 21) return d->addressLabel;
    if (number == 22) return d->noteLabel;
    return d->grid().SlotLabel(number);
}
TXBDBEdit* TPhoneFieldLayout::Edit(const QString& column) const {
    return d->edit(column);
}
TXBDBComboEdit* TPhoneFieldLayout::ComboEdit(const QString& column) const {
    return d->combo(column);
}
QWidget* TPhoneFieldLayout::SlotControls(int slot) const {
    return d->grid().RecordedControl(slot);
}
const TRecordSlotLayout& TPhoneFieldLayout::Slots() const {
    return d->grid();
}

const QStringList& TPhoneFieldLayout::DateColumns() {
    return TClientFieldLayout::DateColumns();
}

const QStringList& TPhoneFieldLayout::ListColumns() {
    return TClientFieldLayout::ListColumns();
}

QString TPhoneFieldLayout::ValueTableOf(const QString& column) {
    return ClientValueTableOf(QStringLiteral("XB_PHONE"), column);
}

void TPhoneFieldLayout::LayoutPhoneEditFields(TDataSet* dictionary) {
    for (const TSlotDictionaryRow& r : ReadSlotDictionaryRows(dictionary)) {
        // The editor shows the address and the note at their rows whatever their kind and order.
        if (d->kind == TWindowKind::Editor && r.FieldName == kAddress)
            d->placeRow(d->addressLabel, kAddress, r.DisplayName, kAddressTab, d->addressTop());
        if (d->kind == TWindowKind::Editor && r.FieldName == kNote)
            d->placeRow(d->noteLabel, kNote, r.DisplayName, kNoteTab, d->noteTop());
        PlacePhoneEditField(r.FieldName, r.FindType, r.Order, r.DisplayName);
    }
    // Which slots and rows are empty is known only after the last dictionary row, so the tidy pass
    // cannot run inside the loop.
    WidenPhoneEditFields();
    d->engine.FinishLayout();
}

QWidget* TPhoneFieldLayout::PlacePhoneEditField(const QString& column, const QString& findType, double order,
                                                const QString& caption) {
    // A null result means "not mine" and passes the row on to the next placer; the first control
    // returned ends the search. Text and number placers both take type T and differ by their
    // columns.
    return PlaceByFirstPlacer(this, column, findType, order, caption, &TPhoneFieldLayout::PlacePhoneDateField,
                              &TPhoneFieldLayout::PlacePhonePickField,
                              &TPhoneFieldLayout::PlacePhoneTextField,
                              &TPhoneFieldLayout::PlacePhoneNumberField);
}

QWidget* TPhoneFieldLayout::PlacePhoneDateField(const QString& column, const QString& findType, double order,
                                                const QString& caption) {
    if (findType != kDate || !DateColumns().contains(column)) return nullptr;
    return d->place(d->combo(column), column, order, caption, false);
}

QWidget* TPhoneFieldLayout::PlacePhonePickField(const QString& column, const QString& findType, double order,
                                                const QString& caption) {
    if (findType != kPicked) return nullptr;
    // The product type has its own engine call and does not go through place(), so its slot is
    // noted in the placed table here. Without that entry, pull would move the caption and leave
    // the box behind.
    if (column == kProductType) {
        if (const int slot = d->engine.PlaceProductType(d->combo(column), column, order, caption))
            d->placed[size_t(slot)] = d->combo(column);
        return d->combo(column);
    }
    if (!clientPickColumns().contains(column) && !ListColumns().contains(column)) return nullptr;
    return d->place(d->combo(column), column, order, caption, true);
}

QWidget* TPhoneFieldLayout::PlacePhoneTextField(const QString& column, const QString& findType, double order,
                                                const QString& caption) {
    if (findType != kTyped) return nullptr;
    // The note goes to its own row and uses up no slot, whatever its order says.
    if (column == kNote) {
        d->placeRow(d->noteLabel, kNote, caption, kNoteTab, d->noteTop());
        return d->edit(kNote);
    }
    // A list column of type T gets a plain edit here, while the same column with type DT gets its
    // combo box from PlacePhonePickField.
    if (!ListColumns().contains(column) && !plainColumns().contains(column)) return nullptr;
    return d->place(d->edit(column), column, order, caption, true);
}

QWidget* TPhoneFieldLayout::PlacePhoneNumberField(const QString& column, const QString& findType,
                                                  double order, const QString& caption) {
    if (findType != kTyped || !numberColumns().contains(column)) return nullptr;
    return d->place(d->edit(column), column, order, caption, false);
}

void TPhoneFieldLayout::WidenPhoneEditFields() {
    TRecordSlotLayout& s = d->grid();
    s.HideEmptySlotLabels(3);
    for (QLabel* l : {d->addressLabel, d->noteLabel})
        if (d->undefined(l)) l->setVisible(false);
    // Widening comes before the tidying, which changes only the height at which a control stands.
    // A control widened over empty neighbours still fits, because it moves into a row that is
    // wholly empty.
    s.WidenRecordedControls(1);
    if (d->kind == TWindowKind::Editor)
        d->tidyEditor();
    else
        d->tidyIncoming();
}

// The address moves into the first empty row under the last used one (or a hole of rows 2 and
// 3), and the note behind whatever row is then last used; with row 5 used and no address left at
// its row, the note takes the address row.
void TPhoneFieldLayout::Private::tidyEditor() {
    TRecordSlotLayout& s = grid();
    const int drop = s.Geometry().LabelDrop;
    if (!undefined(addressLabel)) {
        // PullUpRow gives 0 when no row is free, and the address then stays where it is. Otherwise
        // its caption goes to the first label of the row found and its own label is marked unused,
        // which is what the note's checks below rely on.
        if (const int row = s.PullUpRow()) {
            QLabel* first = s.SlotLabel(s.FirstSlotOfRow(row));
            SetRightAlignedCaption(first, addressLabel->text());
            first->setVisible(true);
            addressLabel->setVisible(false);
            SetRightAlignedCaption(addressLabel, UndefinedSlotCaption);
            TXBDBEdit* address = edit(kAddress);
            address->move(address->x(), s.RowTop(row));
        }
    }
    if (undefined(noteLabel)) return;
    // Example: with row 3 empty and the other rows used, the address has gone into row 3, so the
    // note moves from 130 to the free address row at 110.
    if (undefined(addressLabel) && !s.RowEmpty(s.RowCount())) {
        if (noteLabel->y() > s.RowTop(s.RowCount()) + drop) moveNote(addressTop() + drop);
        return;
    }
    // Asked again because the address may just have taken the first answer: with rows 1 and 2
    // used, the address goes to row 3 and the note to row 4. A result of 0 leaves the note in
    // place.
    const int row = s.PullUpRow();
    if (row && noteLabel->y() > s.RowTop(row) + drop) moveNote(s.RowTop(row) + drop);
}

// Moves a first-column slot to the first slot of an empty row, for example 13 to slot 5 of row 2.
// The x position is kept, so a slot of another column would end up beside the wrong label. The
// target must be empty, since its caption and its placed entry are overwritten.
void TPhoneFieldLayout::Private::pull(int slot, int row) {
    TRecordSlotLayout& s = grid();
    QLabel* from = s.SlotLabel(slot);
    QLabel* to = s.SlotLabel(s.FirstSlotOfRow(row));
    SetRightAlignedCaption(to, from->text());
    to->setVisible(true);
    SetRightAlignedCaption(from, UndefinedSlotCaption);
    from->setVisible(false);
    if (QWidget* c = placed[size_t(slot)]) c->move(c->x(), s.RowTop(row));
    placed[size_t(s.FirstSlotOfRow(row))] = placed[size_t(slot)];
    placed[size_t(slot)] = nullptr;
}

// Slots 13 and 17 are pulled up into empty rows 2 to 4, then the note moves up (never down) under
// the last used row.
void TPhoneFieldLayout::Private::tidyIncoming() {
    TRecordSlotLayout& s = grid();
    const auto holds = [&](int slot) { return !s.SlotEmpty(slot); };
    // Emptiness is read afresh after every pull. With slots 13 and 17 used and rows 2 and 3 empty,
    // 13 goes to row 2; the next test finds 13 empty and row 3 still free, and takes 17 there. An
    // empty row 2 above a used row 3 is left as it is.
    if (s.RowEmpty(2) && s.RowEmpty(3)) {
        if (holds(13))
            pull(13, 2);
        else if (holds(17))
            pull(17, 2);
    }
    if (s.RowEmpty(3)) {
        if (holds(13))
            pull(13, 3);
        else if (holds(17))
            pull(17, 3);
    }
    if (s.RowEmpty(4) && holds(17)) pull(17, 4);

    if (undefined(noteLabel)) return;
    const int drop = s.Geometry().LabelDrop;
    // The conditions are worked out once, after the pulls. The topmost matching row wins: with
    // rows 3 to 5 empty the note moves to row 3, and the tests for 4 and 5 then find it higher up
    // already. This holds while LabelDrop is smaller than a row step.
    const struct {
        bool applies;
        int row;
    } rules[] = {
        {s.RowEmpty(2) && s.RowEmpty(3), 2}, {s.RowEmpty(3), 3}, {s.RowEmpty(4), 4}, {s.RowEmpty(5), 5}};
    for (const auto& r : rules)
        if (r.applies && noteLabel->y() > s.RowTop(r.row)) moveNote(s.RowTop(r.row) + drop);
    // Covers the case that no grid row is free: the note then moves from 130 to the unused address
    // row at 110.
    if (undefined(addressLabel) && noteLabel->y() > addressTop() + drop) moveNote(addressTop() + drop);
}
