/*
 * Creates the edit controls of an order window once and arranges them by the rows of a field
 * dictionary. LayoutServerFields walks the rows, and PlaceServerField offers each one to the date,
 * pick, text and number placers; the placer that knows the field binds its control and puts it
 * into the slot given by the row's order. Tidying comes after the placing, because it judges which
 * slots and rows stayed empty. HasClientPicker is read while placing, so it has to be set before
 * the layout runs.
 */
#include "dispatch/ServerFieldLayout.h"

#include "controls/XB3DLabel.h"
#include "controls/XBDBComboEdit.h"
#include "controls/XBDBEdit.h"
#include "controls/XBPanel.h"
#include "core/Colors.h"
#include "core/ControlTag.h"
#include "records/RecordFieldLayout.h"

#include <QFont>

#include <QLabel>

namespace {
// Grid slots run from 1 to 28; number 29 is no grid slot but the note's own full-width row.
constexpr int kSlots = 28;
constexpr int kNoteSlot = 29;
// Where the controls no row placed wait: below the 220 pixels of the field panel.
constexpr int kWaitingTop = 375;
constexpr int kNoteTop = 150;
constexpr int kNoteWidth = 738;
constexpr int kDateWidth = 96;
constexpr int kTimeWidth = 39;
constexpr int kMoneyLength = 12;
constexpr int kTimeLength = 5;
// A row's find type decides which placers accept it, and so which control a field gets:
// SERVER_TEXT_FIELD1 with DT is placed as a combo box, with T as a plain edit.
const QString kDate = QStringLiteral("D");
const QString kPicked = QStringLiteral("DT");
const QString kTyped = QStringLiteral("T");
const QString kNote = QStringLiteral("SERVER_TEXT_NOTE");
const QString kClientId = QStringLiteral("CLIENT_ID");
const QString kClientName = QStringLiteral("CLIENT_NAME");

// TColor values keep blue in the high byte and red in the low one, so 0x00FF0000 is blue here and
// 0x000000FF is red.
QColor blue() {
    return colorFromTColor(0x00FF0000);
}
QColor red() {
    return colorFromTColor(0x000000FF);
}

// The stem must contain %1: "SERVER_TEXT_FIELD%1" with a count of 12 gives SERVER_TEXT_FIELD1 to
// SERVER_TEXT_FIELD12.
QStringList numbered(const char* stem, int count) {
    QStringList l;
    for (int i = 1; i <= count; ++i)
        l << QString::fromLatin1(stem).arg(i);
    return l;
}

// The date-and-time fields: the dictionary name, the date column, the time column.
struct DateTimeField {
    const char* field;
    const char* date;
    const char* time;
};
// One dictionary row stands for two controls here: the name in the first column is matched with
// the row, the other two are the columns that get bound.
constexpr DateTimeField kDateTimes[] = {{"SERVER_DATE_TIME", "SERVER_DATE", "SERVER_TIME"},
                                        {"ACCOMPLISH_DATE_TIME", "ACCOMPLISH_DATE", "ACCOMPLISH_TIME"}};

// The fields shown from the client and computed ones: read-only, their labels blue.
const QStringList& blueTexts() {
    static const QStringList l{QStringLiteral("ENDPRODUCT_TYPE_NAME"), QStringLiteral("ENDPRODUCT_NAME"),
                               QStringLiteral("ENDPRODUCT_STANDARD")};
    return l;
}
// Also the filter of PlaceServerTextField: apart from the note and ENDPRODUCT_TYPE_NAME, a text
// field missing from this list is not placed.
const QStringList& widenedTexts() {
    static const QStringList l =
        QStringList{QStringLiteral("ENDPRODUCT_NAME"), QStringLiteral("ENDPRODUCT_STANDARD"),
                    QStringLiteral("CLIENT_RELATION_NAME"), QStringLiteral("CLIENT_PHONE"),
                    QStringLiteral("CLIENT_ADD")} +
        TServerFieldLayout::ValueListColumns();
    return l;
}
const QStringList& blueNumbers() {
    static const QStringList l{QStringLiteral("SERVER_NUMBER"), QStringLiteral("SERVER_TOTAL_MONEY")};
    return l;
}
// Together with blueNumbers() this decides what PlaceServerNumberField accepts. The fields listed
// here stay editable, while the blue ones are set to display only.
const QStringList& typedNumbers() {
    static const QStringList l{QStringLiteral("SERVER_MONEY"), QStringLiteral("SERVER_ADJUNCT_MONEY"),
                               QStringLiteral("SERVER_NUMBER_FIELD1"),
                               QStringLiteral("SERVER_NUMBER_FIELD2")};
    return l;
}
} // namespace

struct TServerFieldLayout::Private {
    Private(QWidget* panel, TDataSource* source) : engine(panel, source, insertingGrid(), kWaitingTop) {}
    // The positions are inserted: the date and time of slot 2 go time, date.
    static TSlotGridGeometry insertingGrid() {
        TSlotGridGeometry g{kSlots};
        g.InsertTabPositions = true;
        return g;
    }

    TRecordFieldLayout engine;
    // Kept apart from the slot labels because the note row lies outside the grid; Label() returns
    // it for number 29.
    QLabel* noteLabel = nullptr;

    TRecordSlotLayout& grid() { return engine.Slots(); }

    // Places a known field's control: bound, its twin parked, into its slot when the order names
    // one from `first` to the last grid slot; the label blue or red when given.
    QWidget* place(QWidget* control, const QString& column, const QString& dataField, double order,
                   const QString& caption, bool widen, int first = 2, const QColor& labelColor = {}) {
        // A zero slot means that the order named no slot in the range, so there is no label to
        // colour. The control is returned all the same, which marks the field as handled.
        const int slot = engine.Place(control, column, dataField, order, caption, widen, first, kSlots);
        if (slot && labelColor.isValid()) SetTextColor(grid().SlotLabel(slot), labelColor);
        return control;
    }
    // The row is put at kNoteTop each time; TidyServerLayout may move it up afterwards.
    void placeNoteRow(const QString& caption) {
        engine.PlaceRow(noteLabel, engine.Edit(kNote), kNote, caption, kNoteSlot, kNoteTop);
    }
    // Without a client picker the client number and name are the order's fixed client.
    void lockClient(TXBDBComboEdit* c, const QString& field, bool picker) {
        // Locking works one way: with a picker the method returns without restoring a box locked
        // earlier, so HasClientPicker has to be settled before the first layout.
        if (picker) return;
        // The fixed number keeps its selection marked when the focus leaves it.
        c->HideSelection = field != kClientId;
        SetControlTag(c, ControlTags::DisplayOnly);
        c->SetButtonWidth(0);
        c->SetButtonVisible(false);
        c->SetButtonEnabled(false);
        SetTextColor(c, blue());
    }
};

// Makes a control for each column that the placers can ask for, since they only look controls up
// and do not create them. A column added to one of the lists above needs its control made here as
// well.
TServerFieldLayout::TServerFieldLayout(QWidget* panel, TDataSource* source)
    : d(std::make_unique<Private>(panel, source)) {
    TRecordFieldLayout& e = d->engine;
    TRecordSlotLayout& g = d->grid();
    g.MakeSlotLabels(panel);
    // Starting captions for the first two slots; the SERVER_ID and SERVER_DATE_TIME rows of the
    // dictionary replace them.
    SetRightAlignedCaption(g.SlotLabel(1), QStringLiteral("档案编号"));
    SetRightAlignedCaption(g.SlotLabel(2), QStringLiteral("档案名称"));
    d->noteLabel = e.AddRowLabel(QStringLiteral("Label29"), kNoteTop + g.Geometry().LabelDrop);

    // The order number stands in slot 1, bound from the start.
    TXBDBEdit* number = e.AddEdit(QStringLiteral("SERVER_ID"), etString, QStringLiteral("XBDBEdit41"));
    number->move(g.SlotLeft(1), g.SlotTop(1));
    e.Bind(number, QStringLiteral("SERVER_ID"));
    SetTabPosition(number, 0);

    // The date takes 96 pixels and the time 39, so a pair is 135 wide. Five characters are enough
    // for a time such as 08:30.
    for (const DateTimeField& f : kDateTimes) {
        e.AddComboEdit(QLatin1String(f.date), etDate)->resize(kDateWidth, g.Geometry().ControlHeight);
        TXBDBEdit* time = e.AddEdit(QLatin1String(f.time), etTime);
        time->resize(kTimeWidth, g.Geometry().ControlHeight);
        time->SetMaxLength(kTimeLength);
    }
    // Bound here because the layout does not do it: the placer binds only the date of a pair and
    // moves the time beside it.
    e.Bind(e.Edit(QStringLiteral("ACCOMPLISH_TIME")), QStringLiteral("ACCOMPLISH_TIME"));
    for (int i = 1; i <= 2; ++i)
        e.AddComboEdit(QStringLiteral("SERVER_DATE_FIELD%1").arg(i), etDate,
                       QStringLiteral("XBDBComboEditSERVER_DATE_FIELD%1").arg(i));
    SetControlTag(e.AddEdit(QStringLiteral("SELL_DATE")), ControlTags::DisplayOnly);

    e.AddComboEdit(QStringLiteral("SERVER_EMPLOYEE_NAME"));
    // Red is the starting colour for a client that can be picked; lockClient turns the text blue
    // when there is no picker.
    for (const QString& c : {kClientId, kClientName})
        SetTextColor(e.AddComboEdit(c), red());
    // Each value-list column gets both kinds of control, since its find type is known only when
    // the dictionary is read.
    for (const QString& c : ValueListColumns()) {
        e.AddComboEdit(c);
        e.AddEdit(c);
    }
    for (const QString& c : {QStringLiteral("ENDPRODUCT_TYPE_NAME"), QStringLiteral("ENDPRODUCT_NAME"),
                             QStringLiteral("ENDPRODUCT_STANDARD"), QStringLiteral("CLIENT_RELATION_NAME"),
                             QStringLiteral("CLIENT_PHONE"), QStringLiteral("CLIENT_ADD")})
        e.AddEdit(c);
    for (const QString& c : blueTexts())
        SetControlTag(e.Edit(c), ControlTags::DisplayOnly);
    e.AddEdit(kNote)->resize(kNoteWidth, g.Geometry().ControlHeight);
    for (const QString& c : blueNumbers() + typedNumbers())
        e.AddEdit(c, etFloat)->SetMaxLength(kMoneyLength);
    for (const QString& c : blueNumbers())
        SetControlTag(e.Edit(c), ControlTags::DisplayOnly);
    // The money edits show their amounts wherever they stand: the total is made from their texts.
    for (const QString& c : {QStringLiteral("SERVER_MONEY"), QStringLiteral("SERVER_ADJUNCT_MONEY"),
                             QStringLiteral("SERVER_TOTAL_MONEY")})
        e.Bind(e.Edit(c), c);
}

// Defined here, where Private is a complete type, because the unique_ptr needs that to delete it.
TServerFieldLayout::~TServerFieldLayout() = default;

QLabel* TServerFieldLayout::Label(int number) const {
    if (number == kNoteSlot) return d->noteLabel;
    return d->engine.Slots().SlotLabel(number);
}
TXBDBEdit* TServerFieldLayout::Edit(const QString& column) const {
    return d->engine.Edit(column);
}
TXBDBComboEdit* TServerFieldLayout::ComboEdit(const QString& column) const {
    return d->engine.ComboEdit(column);
}
TXBDBEdit* TServerFieldLayout::NumberEdit() const {
    return d->engine.Edit(QStringLiteral("SERVER_ID"));
}
// Slot 1 gives null, as do lower numbers: it belongs to the order number, which callers reach
// through NumberEdit().
QWidget* TServerFieldLayout::SlotControls(int slot) const {
    return slot >= 2 ? d->engine.Slots().RecordedControl(slot) : nullptr;
}
const TRecordSlotLayout& TServerFieldLayout::Slots() const {
    return d->engine.Slots();
}

// SELL_DATE is left out because its control is a plain display-only edit, whereas each column here
// has a combo box. PlaceServerDateField also uses the list as a filter.
const QStringList& TServerFieldLayout::DateColumns() {
    static const QStringList l{QStringLiteral("SERVER_DATE"), QStringLiteral("ACCOMPLISH_DATE"),
                               QStringLiteral("SERVER_DATE_FIELD1"), QStringLiteral("SERVER_DATE_FIELD2")};
    return l;
}

const QStringList& TServerFieldLayout::ValueListColumns() {
    static const QStringList l = numbered("SERVER_TEXT_FIELD%1", 12);
    return l;
}

// The order number, the order's date and time and the note get their fixed treatment first, and
// then pass through PlaceServerField like the other rows. A name that no placer knows changes
// nothing there, so a dictionary may hold fields this window does not show.
void TServerFieldLayout::LayoutServerFields(TDataSet* dictionary) {
    TRecordFieldLayout& e = d->engine;
    for (const TSlotDictionaryRow& r : ReadSlotDictionaryRows(dictionary)) {
        if (r.FieldName == QLatin1String("SERVER_ID")) {
            SetRightAlignedCaption(Label(1), r.DisplayName);
            e.Bind(NumberEdit(), r.FieldName);
            InsertTabPosition(NumberEdit(), 0);
        } else if (r.FieldName == QLatin1String("SERVER_DATE_TIME")) {
            SetRightAlignedCaption(Label(2), r.DisplayName);
            e.Bind(ComboEdit(QStringLiteral("SERVER_DATE")), QStringLiteral("SERVER_DATE"));
            InsertTabPosition(ComboEdit(QStringLiteral("SERVER_DATE")), 1);
            e.Bind(Edit(QStringLiteral("SERVER_TIME")), QStringLiteral("SERVER_TIME"));
            InsertTabPosition(Edit(QStringLiteral("SERVER_TIME")), 2);
        } else if (r.FieldName == kNote) {
            d->placeNoteRow(r.DisplayName);
        }
        PlaceServerField(r.FieldName, r.FindType, r.Order, r.DisplayName);
    }
    // The completion time, which no row positions, follows its date in the tab order.
    const int finished = TabPosition(ComboEdit(QStringLiteral("ACCOMPLISH_DATE")));
    // A negative position means that the date is not in the tab order, and the time is then left
    // alone. With the date at 7 the time goes to 8.
    if (finished >= 0) InsertTabPosition(Edit(QStringLiteral("ACCOMPLISH_TIME")), finished + 1);
    // Needs the rows placed first, as an empty slot can be told only then.
    TidyServerLayout();
    e.FinishLayout();
}

// The placers are tried in the order given. Text and number fields share the find type T, so the
// text placer has to return null for a number column to let the next one see it.
QWidget* TServerFieldLayout::PlaceServerField(const QString& field, const QString& findType, double order,
                                              const QString& caption) {
    return PlaceByFirstPlacer(
        this, field, findType, order, caption, &TServerFieldLayout::PlaceServerDateField,
        &TServerFieldLayout::PlaceServerPickField, &TServerFieldLayout::PlaceServerTextField,
        &TServerFieldLayout::PlaceServerNumberField);
}

QWidget* TServerFieldLayout::PlaceServerDateField(const QString& field, const QString& findType, double order,
                                                  const QString& caption) {
    if (findType != kDate) return nullptr;
    if (field == QLatin1String("SELL_DATE"))
        return d->place(Edit(field), field, field, order, caption, false, 2, blue());
    // Both tests are needed. The prefix keeps out SERVER_DATE and ACCOMPLISH_DATE, which are
    // placed through their date-and-time names, and the list keeps out a name such as
    // SERVER_DATE_FIELD3, for which no control was made.
    if (field.startsWith(QLatin1String("SERVER_DATE_FIELD")) && DateColumns().contains(field))
        return d->place(ComboEdit(field), field, field, order, caption, false);
    for (const DateTimeField& f : kDateTimes) {
        if (field != QLatin1String(f.field)) continue;
        const QString date = QLatin1String(f.date);
        TXBDBComboEdit* dateBox = ComboEdit(date);
        d->place(dateBox, date, date, order, caption, false);
        // The time stands right of the date, the pair one slot wide.
        TXBDBEdit* time = Edit(QLatin1String(f.time));
        // Has to follow the placing, since it reads the date box's new position: a box at x 64 and
        // 96 wide puts the time at 160. The time has no slot of its own.
        time->move(dateBox->x() + dateBox->width(), dateBox->y());
        return dateBox;
    }
    return nullptr;
}

QWidget* TServerFieldLayout::PlaceServerPickField(const QString& field, const QString& findType, double order,
                                                  const QString& caption) {
    if (findType != kPicked) return nullptr;
    if (field == kClientId || field == kClientName) {
        TXBDBComboEdit* c = ComboEdit(field);
        d->lockClient(c, field, HasClientPicker);
        // The label takes the same colour as the box: red where the client can be picked, blue
        // where it is fixed.
        return d->place(c, field, field, order, caption, true, 2, HasClientPicker ? red() : blue());
    }
    // Lets through only names for which the constructor made a combo box.
    if (field != QLatin1String("SERVER_EMPLOYEE_NAME") && !ValueListColumns().contains(field)) return nullptr;
    return d->place(ComboEdit(field), field, field, order, caption, true);
}

QWidget* TServerFieldLayout::PlaceServerTextField(const QString& field, const QString& findType, double order,
                                                  const QString& caption) {
    if (findType != kTyped) return nullptr;
    if (field == kNote) {
        // Only an order of exactly 29 selects the full-width row; with 12, for example, the note's
        // edit goes to grid slot 12.
        if (order == kNoteSlot) {
            d->placeNoteRow(caption);
            return Edit(kNote);
        }
        return d->place(Edit(kNote), kNote, kNote, order, caption, false);
    }
    // Kept apart from widenedTexts() because this field has a blue label like its neighbours but
    // is not widened.
    if (field == QLatin1String("ENDPRODUCT_TYPE_NAME"))
        return d->place(Edit(field), field, field, order, caption, false, 2, blue());
    if (!widenedTexts().contains(field)) return nullptr;
    return d->place(Edit(field), field, field, order, caption, true, 2,
                    blueTexts().contains(field) ? blue() : QColor());
}

QWidget* TServerFieldLayout::PlaceServerNumberField(const QString& field, const QString& findType,
                                                    double order, const QString& caption) {
    if (findType != kTyped) return nullptr;
    if (blueNumbers().contains(field))
        return d->place(Edit(field), field, field, order, caption, false, 2, blue());
    if (!typedNumbers().contains(field)) return nullptr;
    // Editable numbers accept orders from 1 on, where the other placings start at 2.
    return d->place(Edit(field), field, field, order, caption, false, 1);
}

void TServerFieldLayout::TidyServerLayout() {
    TRecordSlotLayout& s = d->grid();
    // Begins at 3 because the first two labels carry captions from the constructor on.
    s.HideEmptySlotLabels(3);
    // The label's text serves as the flag: as long as placeNoteRow has not given it a caption,
    // there is no note row to show or move.
    const bool noteRow = d->noteLabel->text() != UndefinedSlotCaption;
    if (!noteRow) d->noteLabel->setVisible(false);
    s.WidenRecordedControls(2);
    if (!noteRow) return;
    // The note row moves up into the highest wholly empty row from the third on, or into the
    // second when the second and third are both empty; never into the first.
    const int row = s.RowEmpty(2) && s.RowEmpty(3) ? 2 : s.HighestEmptyRow(3, s.RowCount());
    // Zero means that no row was free and the note stays at kNoteTop. With rows 2 and 3 empty it
    // moves to 2; with 2 filled and 3 empty it moves to 3; with 2 empty and 3 filled, the search
    // from 3 down the grid decides.
    if (row) d->engine.MoveRow(d->noteLabel, Edit(kNote), s.RowTop(row));
}

TRecordHeaderStrip MakeServerHeaderStrip(QWidget* window) {
    TRecordHeaderStrip header = MakeRecordHeaderStrip(window, QStringLiteral("Label240"), 807);
    // Again in TColor order: blue FF, green C2, red 46, which makes a light blue.
    header.Face->SetFaceColor(colorFromTColor(0x00FFC246));
    QFont font(QStringLiteral("楷体_GB2312"));
    // A size in pixels keeps the text's height independent of the screen's resolution setting,
    // unlike a size in points.
    font.setPixelSize(16);
    header.Label->setFont(font);
    return header;
}
