#include "clients/ClientFieldLayout.h"

#include "clients/ClientFieldDictionary.h"
#include "controls/XBDBComboEdit.h"
#include "controls/XBDBEdit.h"
#include "core/Colors.h"
#include "core/ControlTag.h"
#include "core/Money.h"
#include "platform/db/DataSet.h"

#include <QLabel>

namespace {
// Where the unplaced controls wait, below the visible part of the slot panel.
constexpr int kWaitingTop = 240;
constexpr int kRowWidth = 738;
constexpr int kAddressTab = 21;
constexpr int kNoteTab = 22;
// The full-width rows' labels end here, 2 pixels left of their edits.
constexpr int kRowLabelRight = 61;
const QString kProductType = QStringLiteral("ENDPRODUCT_TYPE_NAME");
const QString kServerNumber = QStringLiteral("SERVER_NUMBER");
const QString kClientName = QStringLiteral("CLIENT_NAME");

void setTextColor(QWidget* w, const QColor& c) {
    QPalette p = w->palette();
    p.setColor(QPalette::Text, c);
    p.setColor(QPalette::WindowText, c);
    w->setPalette(p);
}
} // namespace

struct TClientFieldLayout::Private {
    Private(QWidget* panel, TDataSource* source) : controls(panel, source, kWaitingTop) {}

    TWindowKind kind = TWindowKind::Edit;
    TRecordFieldControls controls;
    QLabel* addressLabel = nullptr;
    QLabel* noteLabel = nullptr;
    QLabel* countLabel = nullptr;

    TRecordSlotLayout& grid() { return controls.Grid(); }
    int addressTop() { return grid().RowTop(grid().RowCount() + 1); }
    int noteTop() { return addressTop() + grid().Geometry().RowStep; }

    void placeAddress(const QString& caption) {
        SetRightAlignedCaption(addressLabel, caption);
        TXBDBEdit* e = controls.Edit(ClientAddressField);
        controls.Bind(e, ClientAddressField);
        SetTabPosition(e, kAddressTab);
        e->move(grid().Geometry().FirstLeft, addressTop());
    }
    TXBDBEdit* placeNote(const QString& caption) {
        SetRightAlignedCaption(noteLabel, caption);
        TXBDBEdit* e = controls.Edit(ClientNoteField);
        controls.Bind(e, ClientNoteField);
        SetTabPosition(e, kNoteTab);
        e->move(grid().Geometry().FirstLeft, noteTop());
        return e;
    }
    void moveNote(int top) {
        controls.Edit(ClientNoteField)->move(grid().Geometry().FirstLeft, top);
        noteLabel->move(noteLabel->x(), top + grid().Geometry().LabelDrop);
    }
};

TClientFieldLayout::TClientFieldLayout(QWidget* panel, TDataSource* source, TWindowKind kind)
    : d(std::make_unique<Private>(panel, source)) {
    d->kind = kind;
    TRecordFieldControls& c = d->controls;
    c.Grid().MakeSlotLabels(panel);
    d->addressLabel = c.MakeRowLabel(QStringLiteral("Label21"), kRowLabelRight,
                                     d->addressTop() + c.Grid().Geometry().LabelDrop);
    d->noteLabel = c.MakeRowLabel(QStringLiteral("Label22"), kRowLabelRight,
                                  d->noteTop() + c.Grid().Geometry().LabelDrop);

    c.MakeColumnControls({{QStringLiteral("CLIENT_ID"), kClientName, QStringLiteral("CLIENT_RELATION_NAME"),
                           QStringLiteral("CLIENT_PHONE")},
                          DateColumns(),
                          ListColumns(),
                          NumberedColumns(QStringLiteral("NUMBER_FIELD%1"), 3)});
    TXBDBComboEdit* type = c.MakeCombo(kProductType);
    SetControlTag(type, ControlTags::DisplayOnly);
    setTextColor(type, colorFromTColor(0xFF0000));
    for (const QString& column : {ClientAddressField, ClientNoteField})
        c.MakeEdit(column)->resize(kRowWidth, c.Grid().Geometry().ControlHeight);

    // The dispatch count stands in view, bound from the start.
    const bool edit = kind == TWindowKind::Edit;
    d->countLabel = new QLabel(edit ? QStringLiteral("派工次数") : QStringLiteral("服务次数"), panel);
    d->countLabel->setObjectName(edit ? QStringLiteral("Label23") : QStringLiteral("Label27"));
    setTextColor(d->countLabel, colorFromTColor(0xFF0000));
    d->countLabel->adjustSize();
    d->countLabel->move(615, 166);
    TXBDBEdit* count = c.MakeEdit(kServerNumber, etFloat);
    SetControlTag(count, ControlTags::DisplayOnly);
    setTextColor(count, colorFromTColor(0xFF0000));
    count->move(666, 161);
    c.Bind(count, kServerNumber);
}

TClientFieldLayout::~TClientFieldLayout() = default;

QLabel* TClientFieldLayout::Label(int number) const {
    if (number == 21) return d->addressLabel;
    if (number == 22) return d->noteLabel;
    return d->grid().SlotLabel(number);
}
TXBDBEdit* TClientFieldLayout::Edit(const QString& column) const {
    return d->controls.Edit(column);
}
TXBDBComboEdit* TClientFieldLayout::ComboEdit(const QString& column) const {
    return d->controls.ComboEdit(column);
}
QLabel* TClientFieldLayout::CountLabel() const {
    return d->countLabel;
}
TXBDBEdit* TClientFieldLayout::CountEdit() const {
    return d->controls.Edit(kServerNumber);
}
TXBDBEdit* TClientFieldLayout::AddressEdit() const {
    return d->controls.Edit(ClientAddressField);
}
TXBDBEdit* TClientFieldLayout::NoteEdit() const {
    return d->controls.Edit(ClientNoteField);
}
const TRecordSlotLayout& TClientFieldLayout::Slots() const {
    return d->controls.Grid();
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
    if (!ListColumns().contains(column)) return {};
    if (column.startsWith(QLatin1String("TEXT_FIELD")))
        return QStringLiteral("XB_CLIENT_%1_TABLE").arg(column);
    return QStringLiteral("XB_%1_TABLE").arg(column);
}

void TClientFieldLayout::LayoutClientEditFields(TDataSet* dictionary) {
    QList<TRecordFieldRow> rows = RecordFieldRows(dictionary);
    if (rows.isEmpty()) {
        // A dictionary emptied by hand: the default rows stand in for it.
        for (const TFieldDictionaryRow& r : ClientFieldDefaultRows())
            rows.append({r.FieldName, r.FieldFindType, r.FieldDisplayName, double(r.FieldOrder)});
    }
    for (const TRecordFieldRow& r : rows) {
        if (r.Name == ClientAddressField) d->placeAddress(r.Caption);
        if (r.Name == ClientNoteField) d->placeNote(r.Caption);
        PlaceClientEditField(r.Name, r.Kind, r.Order, r.Caption);
    }
    WidenClientEditFields();
    ApplyTabOrder(d->controls.Panel());
}

QWidget* TClientFieldLayout::PlaceClientEditField(const QString& column, const QString& kind, double slot,
                                                  const QString& caption) {
    for (auto placer :
         {&TClientFieldLayout::PlaceClientDateField, &TClientFieldLayout::PlaceClientListField,
          &TClientFieldLayout::PlaceClientTextField, &TClientFieldLayout::PlaceClientNumberField})
        if (QWidget* placed = (this->*placer)(column, kind, slot, caption)) return placed;
    return nullptr;
}

QWidget* TClientFieldLayout::PlaceClientDateField(const QString& column, const QString& kind, double slot,
                                                  const QString& caption) {
    return d->controls.PlaceDateField(column, kind, slot, caption);
}

QWidget* TClientFieldLayout::PlaceClientListField(const QString& column, const QString& kind, double slot,
                                                  const QString& caption) {
    if (kind == FieldFindCode::Picked && column == kProductType) {
        TRecordFieldControls& c = d->controls;
        TXBDBComboEdit* type = c.Place(c.ComboEdit(column), column, slot, caption, false);
        if (QLabel* label = d->grid().SlotLabel(d->grid().SlotOf(slot)))
            setTextColor(label, colorFromTColor(0xFF0000));
        return type;
    }
    return d->controls.PlaceListField(column, kind, slot, caption);
}

QWidget* TClientFieldLayout::PlaceClientTextField(const QString& column, const QString& kind, double slot,
                                                  const QString& caption) {
    if (kind == FieldFindCode::Typed && column == ClientNoteField) return d->placeNote(caption);
    return d->controls.PlaceTextField(column, kind, slot, caption);
}

QWidget* TClientFieldLayout::PlaceClientNumberField(const QString& column, const QString& kind, double slot,
                                                    const QString& caption) {
    TRecordFieldControls& c = d->controls;
    if (kind == FieldFindCode::Typed && column == kServerNumber && d->kind == TWindowKind::Edit)
        return c.Place(c.Edit(column), column, slot, caption, false);
    return c.PlaceNumberField(column, kind, slot, caption);
}

void TClientFieldLayout::WidenClientEditFields() {
    TRecordSlotLayout& s = d->grid();
    s.HideEmptySlotLabels(3);
    for (QLabel* l : {d->addressLabel, d->noteLabel})
        if (l->text() == UndefinedSlotCaption) l->setVisible(false);

    // The client name in slot 2 spans an empty slot 3. Elsewhere it widens by the column rules
    // like any text, so that it never covers a used slot or runs past the last column.
    TXBDBEdit* name = d->controls.Edit(kClientName);
    if (s.SlotEmpty(3) && s.RecordedControl(2) == name) name->resize(s.WidthOver(1), name->height());
    d->controls.WidenRecordedControls(3);

    const int lastRow = s.RowCount();
    if (d->addressLabel->text() != UndefinedSlotCaption) {
        if (const int row = s.PullUpRow()) {
            QLabel* first = s.SlotLabel(s.FirstSlotOfRow(row));
            SetRightAlignedCaption(first, d->addressLabel->text());
            first->setVisible(true);
            d->addressLabel->setVisible(false);
            SetRightAlignedCaption(d->addressLabel, UndefinedSlotCaption);
            TXBDBEdit* address = d->controls.Edit(ClientAddressField);
            address->move(address->x(), s.RowTop(row));
        }
    }
    if (d->noteLabel->text() != UndefinedSlotCaption) {
        if (d->addressLabel->text() == UndefinedSlotCaption && !s.RowEmpty(lastRow))
            d->moveNote(d->addressTop());
        else if (const int row = s.PullUpRow())
            d->moveNote(s.RowTop(row));
    }
    if (d->kind == TWindowKind::Show) {
        const int noteTop = d->controls.Edit(ClientNoteField)->y();
        TXBDBEdit* count = d->controls.Edit(kServerNumber);
        count->move(count->x(), noteTop + 20);
        d->countLabel->move(d->countLabel->x(), noteTop + 24);
    }
}
