#include "clients/ClientFieldLayout.h"

#include "clients/ClientFieldDictionary.h"
#include "controls/XBDBComboEdit.h"
#include "controls/XBDBEdit.h"
#include "core/Colors.h"
#include "core/ControlTag.h"
#include "core/Money.h"
#include "platform/db/DataSet.h"

#include <QHash>
#include <QLabel>

namespace {
// Where the unplaced controls wait, below the visible part of the slot panel.
constexpr int kWaitingTop = 240;
// Where the twin of a placed text column goes.
constexpr int kParkedTop = 1000;
constexpr int kRowWidth = 738;
constexpr int kAddressTab = 21;
constexpr int kNoteTab = 22;
// The full-width rows' labels end here, 2 pixels left of their edits.
constexpr int kRowLabelRight = 61;
const QString kProductType = QStringLiteral("ENDPRODUCT_TYPE_NAME");
const QString kServerNumber = QStringLiteral("SERVER_NUMBER");
const QString kClientName = QStringLiteral("CLIENT_NAME");
const QString kDate = QStringLiteral("D");
const QString kPicked = QStringLiteral("DT");
const QString kTyped = QStringLiteral("T");

QStringList numbered(const QString& stem, int count) {
    QStringList l;
    for (int i = 1; i <= count; ++i)
        l << stem.arg(i);
    return l;
}

const QStringList& plainColumns() {
    static const QStringList l{QStringLiteral("CLIENT_ID"), kClientName,
                               QStringLiteral("CLIENT_RELATION_NAME"), QStringLiteral("CLIENT_PHONE")};
    return l;
}

const QStringList& numberColumns() {
    static const QStringList l = numbered(QStringLiteral("NUMBER_FIELD%1"), 3);
    return l;
}

void setTextColor(QWidget* w, const QColor& c) {
    QPalette p = w->palette();
    p.setColor(QPalette::Text, c);
    p.setColor(QPalette::WindowText, c);
    w->setPalette(p);
}

struct DictionaryRow {
    QString name;
    QString kind;
    QString caption;
    double order = 0;
};
} // namespace

struct TClientFieldLayout::Private {
    QWidget* panel = nullptr;
    TDataSource* source = nullptr;
    TWindowKind kind = TWindowKind::Edit;
    TRecordSlotLayout grid;
    QLabel* addressLabel = nullptr;
    QLabel* noteLabel = nullptr;
    QLabel* countLabel = nullptr;
    QHash<QString, TXBDBEdit*> edits;
    QHash<QString, TXBDBComboEdit*> combos;

    int addressTop() const { return grid.RowTop(grid.RowCount() + 1); }
    int noteTop() const { return addressTop() + grid.Geometry().RowStep; }

    template <class Control> Control* make(const QString& prefix, const QString& column, TEditTypes type) {
        auto* c = new Control(panel);
        c->setObjectName(prefix + column);
        c->SetEditType(type);
        c->setGeometry(grid.Geometry().FirstLeft, kWaitingTop, grid.Geometry().ControlWidth,
                       grid.Geometry().ControlHeight);
        SetTabStop(c, false);
        return c;
    }
    TXBDBEdit* edit(const QString& column, TEditTypes type = etString) {
        return edits[column] = make<TXBDBEdit>(QStringLiteral("XBDBEdit_"), column, type);
    }
    TXBDBComboEdit* combo(const QString& column, TEditTypes type = etString) {
        return combos[column] = make<TXBDBComboEdit>(QStringLiteral("XBDBComboEdit_"), column, type);
    }
    QLabel* rowLabel(const QString& name, int top) {
        auto* l = new QLabel(panel);
        l->setObjectName(name);
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        PlaceRightAlignedLabel(l, kRowLabelRight, top, grid.Geometry().LabelHeight);
        SetRightAlignedCaption(l, UndefinedSlotCaption);
        return l;
    }

    template <class Control> void bind(Control* c, const QString& column) {
        c->SetDataField(column);
        c->SetDataSource(source);
        SetTabStop(c, true);
    }
    // Into the slot when the number names one exactly; the control stays bound either way.
    bool put(double order, QWidget* control, const QString& caption, bool record) {
        const int slot = grid.SlotOf(order);
        if (slot) grid.PutIntoSlot(slot, control, caption, record);
        return slot != 0;
    }
    // Binds the control, parks its twin, and puts it into the slot when the number names one.
    template <class Control>
    Control* place(Control* c, const QString& column, double order, const QString& caption, bool record,
                   QWidget* twin = nullptr) {
        if (twin) twin->move(twin->x(), kParkedTop);
        bind(c, column);
        put(order, c, caption, record);
        return c;
    }

    void placeAddress(const QString& caption) {
        SetRightAlignedCaption(addressLabel, caption);
        TXBDBEdit* e = edits.value(ClientAddressField);
        bind(e, ClientAddressField);
        SetTabPosition(e, kAddressTab);
        e->move(grid.Geometry().FirstLeft, addressTop());
    }
    TXBDBEdit* placeNote(const QString& caption) {
        SetRightAlignedCaption(noteLabel, caption);
        TXBDBEdit* e = edits.value(ClientNoteField);
        bind(e, ClientNoteField);
        SetTabPosition(e, kNoteTab);
        e->move(grid.Geometry().FirstLeft, noteTop());
        return e;
    }
    void moveNote(int top) {
        edits.value(ClientNoteField)->move(grid.Geometry().FirstLeft, top);
        noteLabel->move(noteLabel->x(), top + grid.Geometry().LabelDrop);
    }
};

TClientFieldLayout::TClientFieldLayout(QWidget* panel, TDataSource* source, TWindowKind kind)
    : d(std::make_unique<Private>()) {
    d->panel = panel;
    d->source = source;
    d->kind = kind;
    d->grid.MakeSlotLabels(panel);
    d->addressLabel = d->rowLabel(QStringLiteral("Label21"), d->addressTop() + d->grid.Geometry().LabelDrop);
    d->noteLabel = d->rowLabel(QStringLiteral("Label22"), d->noteTop() + d->grid.Geometry().LabelDrop);

    for (const QString& c : plainColumns())
        d->edit(c);
    for (const QString& c : DateColumns())
        d->combo(c, etDate);
    for (const QString& c : ListColumns()) {
        d->edit(c);
        d->combo(c);
    }
    TXBDBComboEdit* type = d->combo(kProductType);
    SetControlTag(type, ControlTags::DisplayOnly);
    setTextColor(type, colorFromTColor(0xFF0000));
    for (const QString& c : numberColumns())
        d->edit(c, etFloat);
    for (const QString& c : {ClientAddressField, ClientNoteField})
        d->edit(c)->resize(kRowWidth, d->grid.Geometry().ControlHeight);

    // The dispatch count stands in view, bound from the start.
    const bool edit = kind == TWindowKind::Edit;
    d->countLabel = new QLabel(edit ? QStringLiteral("派工次数") : QStringLiteral("服务次数"), panel);
    d->countLabel->setObjectName(edit ? QStringLiteral("Label23") : QStringLiteral("Label27"));
    setTextColor(d->countLabel, colorFromTColor(0xFF0000));
    d->countLabel->adjustSize();
    d->countLabel->move(615, 166);
    TXBDBEdit* count = d->edit(kServerNumber, etFloat);
    SetControlTag(count, ControlTags::DisplayOnly);
    setTextColor(count, colorFromTColor(0xFF0000));
    count->move(666, 161);
    d->bind(count, kServerNumber);
}

TClientFieldLayout::~TClientFieldLayout() = default;

QLabel* TClientFieldLayout::Label(int number) const {
    if (number == 21) return d->addressLabel;
    if (number == 22) return d->noteLabel;
    return d->grid.SlotLabel(number);
}
TXBDBEdit* TClientFieldLayout::Edit(const QString& column) const {
    return d->edits.value(column);
}
TXBDBComboEdit* TClientFieldLayout::ComboEdit(const QString& column) const {
    return d->combos.value(column);
}
QLabel* TClientFieldLayout::CountLabel() const {
    return d->countLabel;
}
TXBDBEdit* TClientFieldLayout::CountEdit() const {
    return d->edits.value(kServerNumber);
}
TXBDBEdit* TClientFieldLayout::AddressEdit() const {
    return d->edits.value(ClientAddressField);
}
TXBDBEdit* TClientFieldLayout::NoteEdit() const {
    return d->edits.value(ClientNoteField);
}
const TRecordSlotLayout& TClientFieldLayout::Slots() const {
    return d->grid;
}

const QStringList& TClientFieldLayout::DateColumns() {
    static const QStringList l = QStringList{QStringLiteral("SELL_DATE")} + numbered("DATE_FIELD%1", 3);
    return l;
}

const QStringList& TClientFieldLayout::ListColumns() {
    static const QStringList l =
        QStringList{QStringLiteral("ENDPRODUCT_NAME"), QStringLiteral("ENDPRODUCT_STANDARD")} +
        numbered("TEXT_FIELD%1", 9);
    return l;
}

QString TClientFieldLayout::ValueTableOf(const QString& column) {
    if (!ListColumns().contains(column)) return {};
    if (column.startsWith(QLatin1String("TEXT_FIELD")))
        return QStringLiteral("XB_CLIENT_%1_TABLE").arg(column);
    return QStringLiteral("XB_%1_TABLE").arg(column);
}

void TClientFieldLayout::LayoutClientEditFields(TDataSet* dictionary) {
    QList<DictionaryRow> rows;
    const int count = dictionary && dictionary->Active() ? dictionary->RecordCount() : 0;
    if (count == 0) {
        // A dictionary emptied by hand: the default rows stand in for it.
        for (const TFieldDictionaryRow& r : ClientFieldDefaultRows())
            rows.append({r.FieldName, r.FieldFindType, r.FieldDisplayName, double(r.FieldOrder)});
    } else {
        TDataSet& q = *dictionary;
        q.First();
        for (int i = 0; i < count; ++i) {
            rows.append({q.FieldByName(QStringLiteral("FIELD_NAME"))->AsString(),
                         q.FieldByName(QStringLiteral("FIELD_FIND_TYPE"))->AsString(),
                         q.FieldByName(QStringLiteral("FIELD_DISPLAY_NAME"))->AsString(),
                         MoneyTextToFloat(q.FieldByName(QStringLiteral("FIELD_ORDER"))->AsString())});
            q.Next();
        }
    }
    for (const DictionaryRow& r : rows) {
        if (r.name == ClientAddressField) d->placeAddress(r.caption);
        if (r.name == ClientNoteField) d->placeNote(r.caption);
        PlaceClientEditField(r.name, r.kind, r.order, r.caption);
    }
    WidenClientEditFields();
    ApplyTabOrder(d->panel);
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
    if (kind != kDate || !DateColumns().contains(column)) return nullptr;
    return d->place(d->combos.value(column), column, slot, caption, false);
}

QWidget* TClientFieldLayout::PlaceClientListField(const QString& column, const QString& kind, double slot,
                                                  const QString& caption) {
    if (kind != kPicked) return nullptr;
    if (column == kProductType) {
        TXBDBComboEdit* c = d->place(d->combos.value(column), column, slot, caption, false);
        if (QLabel* label = d->grid.SlotLabel(d->grid.SlotOf(slot)))
            setTextColor(label, colorFromTColor(0xFF0000));
        return c;
    }
    if (!ListColumns().contains(column)) return nullptr;
    return d->place(d->combos.value(column), column, slot, caption, true, d->edits.value(column));
}

QWidget* TClientFieldLayout::PlaceClientTextField(const QString& column, const QString& kind, double slot,
                                                  const QString& caption) {
    if (kind != kTyped) return nullptr;
    if (column == ClientNoteField) return d->placeNote(caption);
    const bool twin = ListColumns().contains(column);
    if (!twin && !plainColumns().contains(column)) return nullptr;
    return d->place(d->edits.value(column), column, slot, caption, true,
                    twin ? d->combos.value(column) : nullptr);
}

QWidget* TClientFieldLayout::PlaceClientNumberField(const QString& column, const QString& kind, double slot,
                                                    const QString& caption) {
    if (kind != kTyped) return nullptr;
    const bool count = column == kServerNumber && d->kind == TWindowKind::Edit;
    if (!count && !numberColumns().contains(column)) return nullptr;
    return d->place(d->edits.value(column), column, slot, caption, false);
}

void TClientFieldLayout::WidenClientEditFields() {
    TRecordSlotLayout& s = d->grid;
    s.HideEmptySlotLabels(3);
    for (QLabel* l : {d->addressLabel, d->noteLabel})
        if (l->text() == UndefinedSlotCaption) l->setVisible(false);

    // The client name in slot 2 spans an empty slot 3. Elsewhere it widens by the column rules
    // like any text, so that it never covers a used slot or runs past the last column.
    TXBDBEdit* name = d->edits.value(kClientName);
    if (s.SlotEmpty(3) && s.RecordedControl(2) == name) name->resize(s.WidthOver(1), name->height());
    for (int slot = 3; slot <= s.SlotCount(); ++slot)
        if (s.ColumnOf(slot) != s.Geometry().Columns - 1) s.WidenOverEmptyNeighbours(slot);

    const int lastRow = s.RowCount();
    if (d->addressLabel->text() != UndefinedSlotCaption) {
        if (const int row = s.PullUpRow()) {
            QLabel* first = s.SlotLabel(s.FirstSlotOfRow(row));
            SetRightAlignedCaption(first, d->addressLabel->text());
            first->setVisible(true);
            d->addressLabel->setVisible(false);
            SetRightAlignedCaption(d->addressLabel, UndefinedSlotCaption);
            TXBDBEdit* address = d->edits.value(ClientAddressField);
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
        const int noteTop = d->edits.value(ClientNoteField)->y();
        TXBDBEdit* count = d->edits.value(kServerNumber);
        count->move(count->x(), noteTop + 20);
        d->countLabel->move(d->countLabel->x(), noteTop + 24);
    }
}
