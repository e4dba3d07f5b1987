/*
 * Turns the rows of the client field dictionary into a finished form. Both the typed and the
 * picking controls a column may need are created first, waiting unbound, and each row then goes
 * through a chain of placers until one recognises its kind and column. Only after the last row are
 * the gaps known, so hiding labels, widening boxes and pulling the address and note up come at the
 * end. The control creation and the value-table naming are free functions, because they take the
 * varying columns, prefix and width as parameters.
 */
#include "clients/ClientFieldLayout.h"

#include "clients/ClientFieldDictionary.h"
#include "controls/XBDBComboEdit.h"
#include "controls/XBDBEdit.h"
#include "core/Colors.h"
#include "core/ControlTag.h"
#include "platform/db/DataSet.h"
#include "records/RecordFieldLayout.h"

#include <QLabel>

namespace {
// Where the unplaced controls wait, below the visible part of the slot panel.
constexpr int kWaitingTop = 240;
constexpr int kRowWidth = 738;
// Tab positions directly behind the 20 grid slots. The note's dictionary order is 26
// (ClientNoteSlot), yet it takes tab position 22, and its label is number 22 as well.
constexpr int kAddressTab = 21;
constexpr int kNoteTab = 22;
const QString kProductType = QStringLiteral("ENDPRODUCT_TYPE_NAME");
const QString kServerNumber = QStringLiteral("SERVER_NUMBER");
const QString kClientName = QStringLiteral("CLIENT_NAME");
// The find kinds a dictionary row can carry here. The kind, not the column alone, decides which
// control is shown: a list column with "DT" gets its combo edit, the same column with "T" its
// plain edit.
const QString kDate = QStringLiteral("D");
const QString kPicked = QStringLiteral("DT");
const QString kTyped = QStringLiteral("T");

// Columns that are only typed. They get no combo edit, so a row naming one of them with kind "DT"
// is refused by the list placer and places nothing.
const QStringList& plainColumns() {
    static const QStringList l{QStringLiteral("CLIENT_ID"), kClientName,
                               QStringLiteral("CLIENT_RELATION_NAME"), QStringLiteral("CLIENT_PHONE")};
    return l;
}

// Built at the first call and kept, so the returned reference stays valid for the life of the
// program.
const QStringList& numberColumns() {
    static const QStringList l = NumberedColumns(QStringLiteral("NUMBER_FIELD%1"), 3);
    return l;
}

} // namespace

// Everything that touches the layout engine sits here, so the header needs only a forward
// declaration of it.
struct TClientFieldLayout::Private {
    Private(QWidget* panel, TDataSource* source) : engine(panel, source, {}, kWaitingTop) {}

    TRecordFieldLayout engine;
    TWindowKind kind = TWindowKind::Edit;
    QLabel* addressLabel = nullptr;
    QLabel* noteLabel = nullptr;
    QLabel* countLabel = nullptr;

    TRecordSlotLayout& grid() { return engine.Slots(); }
    // The row right below the last grid row, whatever the row count is; the note follows one row
    // step lower. Both are the starting places, before WidenClientEditFields pulls anything up.
    int addressTop() const { return engine.Slots().RowTop(engine.Slots().RowCount() + 1); }
    int noteTop() const { return addressTop() + engine.Slots().Geometry().RowStep; }
    TXBDBEdit* edit(const QString& column) const { return engine.Edit(column); }
    TXBDBComboEdit* combo(const QString& column) const { return engine.ComboEdit(column); }

    // Binds the control, parks the column's other control, and puts it into the slot the number
    // names; the control stays bound either way.
    template <class Control>
    Control* place(Control* c, const QString& column, double order, const QString& caption, bool record) {
        // Text and list columns pass `record` as true, dates and numbers as false.
        // WidenClientEditFields works on the recorded controls, so the flag decides whether a box
        // takes part in the widening.
        engine.Place(c, column, column, order, caption, record);
        return c;
    }
    // The address has a fixed row, so the order in the dictionary row is not used.
    void placeAddress(const QString& caption) {
        engine.PlaceRow(addressLabel, edit(ClientAddressField), ClientAddressField, caption, kAddressTab,
                        addressTop());
    }
    // Returns the edit so that PlaceClientTextField can report it as the control it placed.
    TXBDBEdit* placeNote(const QString& caption) {
        TXBDBEdit* e = edit(ClientNoteField);
        engine.PlaceRow(noteLabel, e, ClientNoteField, caption, kNoteTab, noteTop());
        return e;
    }
    // Moves label and edit together. The address is pulled up differently: its edit moves alone
    // and a slot label takes over its caption.
    void moveNote(int top) { engine.MoveRow(noteLabel, edit(ClientNoteField), top); }
};

// Creates every control at once, so the later layout only binds and moves. The row tops come from
// the engine's slot geometry, which is why the engine is built before this body runs.
TClientFieldLayout::TClientFieldLayout(QWidget* panel, TDataSource* source, TWindowKind kind)
    : d(std::make_unique<Private>(panel, source)) {
    d->kind = kind;
    TRecordFieldLayout& e = d->engine;
    const TClientRowLabels rows =
        AddClientRecordControls(e, panel, {}, plainColumns(), d->addressTop(), d->noteTop(), kRowWidth);
    d->addressLabel = rows.Address;
    d->noteLabel = rows.Note;

    // The dispatch count stands in view, bound from the start.
    const bool edit = kind == TWindowKind::Edit;
    // Text and object name depend on the window kind; code that looks the label up by name must
    // use the one of its window.
    d->countLabel = new QLabel(edit ? QStringLiteral("派工次数") : QStringLiteral("服务次数"), panel);
    d->countLabel->setObjectName(edit ? QStringLiteral("Label23") : QStringLiteral("Label27"));
    SetTextColor(d->countLabel, colorFromTColor(0xFF0000));
    d->countLabel->adjustSize();
    d->countLabel->move(615, 166);
    TXBDBEdit* count = e.AddEdit(kServerNumber, etFloat);
    SetControlTag(count, ControlTags::DisplayOnly);
    SetTextColor(count, colorFromTColor(0xFF0000));
    count->move(666, 161);
    // In the show window this is the only binding of the count, since PlaceClientNumberField
    // accepts SERVER_NUMBER only in the edit window.
    e.Bind(count, kServerNumber);
}

TClientFieldLayout::~TClientFieldLayout() = default;

// Numbers 21 and 22 are the two row labels kept outside the grid; other numbers go to the slot
// labels.
QLabel* TClientFieldLayout::Label(int number) const {
    if (number == 21) return d->addressLabel;
    if (number == 22) return d->noteLabel;
    return d->grid().SlotLabel(number);
}
TXBDBEdit* TClientFieldLayout::Edit(const QString& column) const {
    return d->edit(column);
}
TXBDBComboEdit* TClientFieldLayout::ComboEdit(const QString& column) const {
    return d->combo(column);
}
QLabel* TClientFieldLayout::CountLabel() const {
    return d->countLabel;
}
TXBDBEdit* TClientFieldLayout::CountEdit() const {
    return d->edit(kServerNumber);
}
TXBDBEdit* TClientFieldLayout::AddressEdit() const {
    return d->edit(ClientAddressField);
}
TXBDBEdit* TClientFieldLayout::NoteEdit() const {
    return d->edit(ClientNoteField);
}
const TRecordSlotLayout& TClientFieldLayout::Slots() const {
    return d->grid();
}

const QStringList& TClientFieldLayout::DateColumns() {
    static const QStringList l =
        QStringList{QStringLiteral("SELL_DATE")} + NumberedColumns("DATE_FIELD%1", 3);
    return l;
}

const QStringList& TClientFieldLayout::ListColumns() {
    static const QStringList l =
        QStringList{QStringLiteral("ENDPRODUCT_NAME"), QStringLiteral("ENDPRODUCT_STANDARD")} +
        NumberedColumns("TEXT_FIELD%1", 9);
    return l;
}

QString TClientFieldLayout::ValueTableOf(const QString& column) {
    return ClientValueTableOf(QStringLiteral("XB_CLIENT"), column);
}

// The TEXT_FIELD columns have a table per prefix, the two product columns share one among all
// prefixes. With "XB_PHONE", TEXT_FIELD1 gives "XB_PHONE_TEXT_FIELD1_TABLE", but ENDPRODUCT_NAME
// gives "XB_ENDPRODUCT_NAME_TABLE", as it does with "XB_CLIENT".
QString ClientValueTableOf(const QString& prefix, const QString& column) {
    if (!TClientFieldLayout::ListColumns().contains(column)) return {};
    if (column.startsWith(QLatin1String("TEXT_FIELD"))) return QStringLiteral("%1_%2_TABLE").arg(prefix, column);
    return QStringLiteral("XB_%1_TABLE").arg(column);
}

TClientRowLabels AddClientRecordControls(TRecordFieldLayout& e, QWidget* panel, const QStringList& picked,
                                         const QStringList& plain, int addressTop, int noteTop, int rowWidth) {
    TRecordSlotLayout& g = e.Slots();
    g.MakeSlotLabels(panel);
    const int drop = g.Geometry().LabelDrop;
    TClientRowLabels rows;
    rows.Address = e.AddRowLabel(QStringLiteral("Label21"), addressTop + drop);
    rows.Note = e.AddRowLabel(QStringLiteral("Label22"), noteTop + drop);
    for (const QString& c : picked)
        e.AddComboEdit(c);
    for (const QString& c : plain)
        e.AddEdit(c);
    for (const QString& c : TClientFieldLayout::DateColumns())
        e.AddComboEdit(c, etDate);
    for (const QString& c : TClientFieldLayout::ListColumns()) {
        // Both forms are needed because the dictionary row decides between typing and picking only
        // at layout time.
        e.AddEdit(c);
        e.AddComboEdit(c);
    }
    // The product type name is a looked-up column, so its box is for display and is coloured like
    // the count.
    TXBDBComboEdit* type = e.AddComboEdit(kProductType);
    SetControlTag(type, ControlTags::DisplayOnly);
    SetTextColor(type, colorFromTColor(0xFF0000));
    for (const QString& c : numberColumns())
        e.AddEdit(c, etFloat);
    // These two span the whole row, so they take the caller's width instead of the default one.
    for (const QString& c : {ClientAddressField, ClientNoteField})
        e.AddEdit(c)->resize(rowWidth, g.Geometry().ControlHeight);
    return rows;
}

// Rows are placed one after another, then the whole is adjusted. A row that no placer accepts
// leaves the layout unchanged and does not stop the ones after it.
void TClientFieldLayout::LayoutClientEditFields(TDataSet* dictionary) {
    QList<TSlotDictionaryRow> rows = ReadSlotDictionaryRows(dictionary);
    if (rows.isEmpty()) {
        // A dictionary emptied by hand: the default rows stand in for it.
        for (const TFieldDictionaryRow& r : ClientFieldDefaultRows())
            rows.append({r.FieldName, r.FieldFindType, r.FieldDisplayName, double(r.FieldOrder)});
    }
    for (const TSlotDictionaryRow& r : rows) {
        // The address is placed here because no placer knows its column. The note is placed here
        // whatever its find kind; with kind "T" the text placer then places it a second time in
        // the same row.
        if (r.FieldName == ClientAddressField) d->placeAddress(r.DisplayName);
        if (r.FieldName == ClientNoteField) d->placeNote(r.DisplayName);
        PlaceClientEditField(r.FieldName, r.FindType, r.Order, r.DisplayName);
    }
    // Must follow the loop: a slot counts as empty only once every row has had its chance to fill
    // it.
    WidenClientEditFields();
    d->engine.FinishLayout();
}

QWidget* TClientFieldLayout::PlaceClientEditField(const QString& column, const QString& kind, double slot,
                                                  const QString& caption) {
    return PlaceByFirstPlacer(this, column, kind, slot, caption, &TClientFieldLayout::PlaceClientDateField,
                              &TClientFieldLayout::PlaceClientListField,
                              &TClientFieldLayout::PlaceClientTextField,
                              &TClientFieldLayout::PlaceClientNumberField);
}

QWidget* TClientFieldLayout::PlaceClientDateField(const QString& column, const QString& kind, double slot,
                                                  const QString& caption) {
    // Kind and column must both match. A date column marked "T" or "DT" gets no control, as the
    // other placers do not list it.
    if (kind != kDate || !DateColumns().contains(column)) return nullptr;
    return d->place(d->combo(column), column, slot, caption, false);
}

QWidget* TClientFieldLayout::PlaceClientListField(const QString& column, const QString& kind, double slot,
                                                  const QString& caption) {
    if (kind != kPicked) return nullptr;
    // The product type is tested before the list columns because it is not one of them and has its
    // own placing routine in the engine.
    if (column == kProductType) {
        d->engine.PlaceProductType(d->combo(column), column, slot, caption);
        return d->combo(column);
    }
    if (!ListColumns().contains(column)) return nullptr;
    return d->place(d->combo(column), column, slot, caption, true);
}

QWidget* TClientFieldLayout::PlaceClientTextField(const QString& column, const QString& kind, double slot,
                                                  const QString& caption) {
    if (kind != kTyped) return nullptr;
    // The note ignores `slot` and goes to its own row.
    if (column == ClientNoteField) return d->placeNote(caption);
    if (!ListColumns().contains(column) && !plainColumns().contains(column)) return nullptr;
    return d->place(d->edit(column), column, slot, caption, true);
}

QWidget* TClientFieldLayout::PlaceClientNumberField(const QString& column, const QString& kind, double slot,
                                                    const QString& caption) {
    if (kind != kTyped) return nullptr;
    // The edit window lets a dictionary row move the count into a grid slot; in the show window it
    // keeps its own place, set by WidenClientEditFields.
    const bool count = column == kServerNumber && d->kind == TWindowKind::Edit;
    if (!count && !numberColumns().contains(column)) return nullptr;
    return d->place(d->edit(column), column, slot, caption, false);
}

// The steps build on each other: empty labels go first, then boxes widen, then the address and
// after it the note move up. The note must come last, since its place depends on whether the
// address has left its row.
void TClientFieldLayout::WidenClientEditFields() {
    TRecordSlotLayout& s = d->grid();
    s.HideEmptySlotLabels(3);
    for (QLabel* l : {d->addressLabel, d->noteLabel})
        if (l->text() == UndefinedSlotCaption) l->setVisible(false);

    // The client name in slot 2 spans an empty slot 3. Elsewhere it widens by the column rules
    // like any text, so that it never covers a used slot or runs past the last column.
    TXBDBEdit* name = d->edit(kClientName);
    if (s.SlotEmpty(3) && s.RecordedControl(2) == name) name->resize(s.WidthOver(1), name->height());
    s.WidenRecordedControls(3);

    const int lastRow = s.RowCount();
    if (d->addressLabel->text() != UndefinedSlotCaption) {
        // A row of 0 means there is no row to pull up to, and the address stays below the grid.
        if (const int row = s.PullUpRow()) {
            QLabel* first = s.SlotLabel(s.FirstSlotOfRow(row));
            // The caption moves to the label of the row's first slot. The address label is hidden
            // and set back to UndefinedSlotCaption, which tells the note step below that the
            // address row is free.
            SetRightAlignedCaption(first, d->addressLabel->text());
            first->setVisible(true);
            d->addressLabel->setVisible(false);
            SetRightAlignedCaption(d->addressLabel, UndefinedSlotCaption);
            TXBDBEdit* address = d->edit(ClientAddressField);
            address->move(address->x(), s.RowTop(row));
        }
    }
    if (d->noteLabel->text() != UndefinedSlotCaption) {
        // With the address row free and the last grid row in use, the note takes the address row.
        // Otherwise it looks for a grid row to pull up to, and keeps its place when there is none.
        if (d->addressLabel->text() == UndefinedSlotCaption && !s.RowEmpty(lastRow))
            d->moveNote(d->addressTop());
        else if (const int row = s.PullUpRow())
            d->moveNote(s.RowTop(row));
    }
    // Reads the note's final position, so this must stay after the pull-up. With the note at 200
    // the count goes to 220 and its label to 224.
    if (d->kind == TWindowKind::Show) {
        const int noteTop = d->edit(ClientNoteField)->y();
        TXBDBEdit* count = d->edit(kServerNumber);
        count->move(count->x(), noteTop + 20);
        d->countLabel->move(d->countLabel->x(), noteTop + 24);
    }
}
