#include "complaints/TruckFieldLayout.h"

#include "controls/XBDBComboEdit.h"
#include "controls/XBDBEdit.h"
#include "records/FieldDictionary.h"
#include "records/RecordFieldLayout.h"

#include <QLabel>

namespace {
constexpr int kSlots = 20;
constexpr int kNoteSlot = 21;
// Where the controls no row placed wait: below the 163 pixels of the field panel.
constexpr int kWaitingTop = 236;
constexpr int kNoteTop = 110;
constexpr int kNoteWidth = 738;
constexpr int kDateWidth = 96;
constexpr int kTimeWidth = 39;
constexpr int kNumberLength = 12;
constexpr int kTimeLength = 5;
const QString kNumber = QStringLiteral("TRUCK_ID");
const QString kNote = QStringLiteral("TRUCK_TEXT_NOTE");
const QString kDate = QStringLiteral("TRUCK_DATE");
const QString kTime = QStringLiteral("TRUCK_TIME");
const QString kFinishDate = QStringLiteral("FINISH_DATE");
const QString kFinishTime = QStringLiteral("FINISH_TIME");

const QStringList& numberColumns() {
    static const QStringList l = NumberedColumns(QStringLiteral("TRUCK_NUMBER_FIELD%1"), 4);
    return l;
}
} // namespace

struct TTruckFieldLayout::Private {
    Private(QWidget* panel, TDataSource* source)
        : engine(panel, source, TSlotGridGeometry{kSlots}, kWaitingTop) {}

    TRecordFieldLayout engine;
    QLabel* noteLabel = nullptr;

    TRecordSlotLayout& grid() { return engine.Slots(); }
    QWidget* place(QWidget* control, const QString& column, const QString& dataField, double order,
                   const QString& caption, bool widen, int first = 2) {
        engine.Place(control, column, dataField, order, caption, widen, first, kSlots);
        return control;
    }
};

TTruckFieldLayout::TTruckFieldLayout(QWidget* panel, TDataSource* source)
    : d(std::make_unique<Private>(panel, source)) {
    TRecordFieldLayout& e = d->engine;
    TRecordSlotLayout& g = d->grid();
    const int height = g.Geometry().ControlHeight;
    g.MakeSlotLabels(panel);
    SetRightAlignedCaption(g.SlotLabel(1), QStringLiteral("档案编号"));
    SetRightAlignedCaption(g.SlotLabel(2), QStringLiteral("档案名称"));
    d->noteLabel = e.AddRowLabel(QStringLiteral("Label21"), kNoteTop + g.Geometry().LabelDrop);

    // The number and the complaint date and time stand in slots 1 and 2, bound from the start.
    TXBDBEdit* number = e.AddEdit(kNumber, etString, QStringLiteral("XBDBEdit41"));
    number->move(g.SlotLeft(1), g.SlotTop(1));
    e.Bind(number, kNumber);
    SetTabPosition(number, 0);
    for (const auto& [date, time] : {std::pair{kDate, kTime}, std::pair{kFinishDate, kFinishTime}}) {
        TXBDBComboEdit* dateBox = e.AddComboEdit(date, etDate);
        dateBox->resize(kDateWidth, height);
        TXBDBEdit* timeBox = e.AddEdit(time, etTime);
        timeBox->resize(kTimeWidth, height);
        timeBox->SetMaxLength(kTimeLength);
        e.Bind(dateBox, date);
        e.Bind(timeBox, time);
    }
    ComboEdit(kDate)->move(g.SlotLeft(2), g.SlotTop(2));
    Edit(kTime)->move(g.SlotLeft(2) + kDateWidth, g.SlotTop(2));
    SetTabPosition(ComboEdit(kDate), 1);
    SetTabPosition(Edit(kTime), 2);
    for (int i = 1; i <= 2; ++i)
        e.AddComboEdit(QStringLiteral("TRUCK_DATE_FIELD%1").arg(i), etDate,
                       QStringLiteral("XBDBComboEditTRUCK_DATE_FIELD%1").arg(i));
    for (const QString& c : ValueListColumns()) {
        e.AddComboEdit(c);
        e.AddEdit(c);
    }
    for (const QString& c : numberColumns())
        e.AddEdit(c, etFloat)->SetMaxLength(kNumberLength);
    e.AddEdit(kNote)->resize(kNoteWidth, height);
}

TTruckFieldLayout::~TTruckFieldLayout() = default;

QLabel* TTruckFieldLayout::Label(int number) const {
    if (number == kNoteSlot) return d->noteLabel;
    return d->engine.Slots().SlotLabel(number);
}
TXBDBEdit* TTruckFieldLayout::Edit(const QString& column) const {
    return d->engine.Edit(column);
}
TXBDBComboEdit* TTruckFieldLayout::ComboEdit(const QString& column) const {
    return d->engine.ComboEdit(column);
}
TXBDBEdit* TTruckFieldLayout::NumberEdit() const {
    return d->engine.Edit(kNumber);
}
QWidget* TTruckFieldLayout::SlotControls(int slot) const {
    return slot >= 2 ? d->engine.Slots().RecordedControl(slot) : nullptr;
}

const QStringList& TTruckFieldLayout::DateColumns() {
    static const QStringList l{kDate, kFinishDate, QStringLiteral("TRUCK_DATE_FIELD1"),
                               QStringLiteral("TRUCK_DATE_FIELD2")};
    return l;
}

const QStringList& TTruckFieldLayout::ValueListColumns() {
    static const QStringList l = NumberedColumns(QStringLiteral("TRUCK_TEXT_FIELD%1"), 12);
    return l;
}

void TTruckFieldLayout::LayoutTruckEditFields(TDataSet* dictionary) {
    TRecordFieldLayout& e = d->engine;
    for (const TSlotDictionaryRow& r : ReadSlotDictionaryRows(dictionary)) {
        if (r.FieldName == kNumber) {
            SetRightAlignedCaption(Label(1), r.DisplayName);
            e.Bind(NumberEdit(), kNumber);
            SetTabPosition(NumberEdit(), 0);
        } else if (r.FieldName == QLatin1String("TRUCK_DATE_TIME")) {
            SetRightAlignedCaption(Label(2), r.DisplayName);
            e.Bind(ComboEdit(kDate), kDate);
            SetTabPosition(ComboEdit(kDate), 1);
            e.Bind(Edit(kTime), kTime);
            SetTabPosition(Edit(kTime), 2);
        } else if (r.FieldName == kNote) {
            e.PlaceRow(d->noteLabel, Edit(kNote), kNote, r.DisplayName, kNoteSlot, kNoteTop);
        }
        PlaceTruckEditField(r.FieldName, r.FindType, r.Order, r.DisplayName);
    }
    WidenTruckEditFields();
    e.FinishLayout();
}

QWidget* TTruckFieldLayout::PlaceTruckEditField(const QString& field, const QString& findType, double order,
                                                const QString& caption) {
    return PlaceByFirstPlacer(this, field, findType, order, caption, &TTruckFieldLayout::PlaceTruckDateField,
                              &TTruckFieldLayout::PlaceTruckPickField,
                              &TTruckFieldLayout::PlaceTruckTextField,
                              &TTruckFieldLayout::PlaceTruckNumberField);
}

QWidget* TTruckFieldLayout::PlaceTruckDateField(const QString& field, const QString& findType, double order,
                                                const QString& caption) {
    if (findType != FieldFindCode::Date) return nullptr;
    if (field == QLatin1String("TRUCK_DATE_FIELD1") || field == QLatin1String("TRUCK_DATE_FIELD2"))
        return d->place(ComboEdit(field), field, field, order, caption, false);
    if (field != QLatin1String("FINISH_DATE_TIME")) return nullptr;
    TXBDBComboEdit* dateBox = ComboEdit(kFinishDate);
    d->place(dateBox, kFinishDate, kFinishDate, order, caption, false);
    // The time stands right of the date, the pair one slot wide.
    Edit(kFinishTime)->move(dateBox->x() + dateBox->width(), dateBox->y());
    return dateBox;
}

QWidget* TTruckFieldLayout::PlaceTruckPickField(const QString& field, const QString& findType, double order,
                                                const QString& caption) {
    if (findType != FieldFindCode::Picked || !ValueListColumns().contains(field)) return nullptr;
    return d->place(ComboEdit(field), field, field, order, caption, true);
}

QWidget* TTruckFieldLayout::PlaceTruckTextField(const QString& field, const QString& findType, double order,
                                                const QString& caption) {
    if (findType != FieldFindCode::Typed) return nullptr;
    // The note's own slot (21) is no grid slot: it stays on its row.
    if (field == kNote) return d->place(Edit(kNote), kNote, kNote, order, caption, false);
    if (!ValueListColumns().contains(field)) return nullptr;
    return d->place(Edit(field), field, field, order, caption, true);
}

QWidget* TTruckFieldLayout::PlaceTruckNumberField(const QString& field, const QString& findType, double order,
                                                  const QString& caption) {
    if (findType != FieldFindCode::Typed || !numberColumns().contains(field)) return nullptr;
    return d->place(Edit(field), field, field, order, caption, false, 1);
}

void TTruckFieldLayout::WidenTruckEditFields() {
    TRecordSlotLayout& s = d->grid();
    s.HideEmptySlotLabels(3);
    const bool noteRow = d->noteLabel->text() != UndefinedSlotCaption;
    if (!noteRow) d->noteLabel->setVisible(false);
    s.WidenRecordedControls(2);
    if (!noteRow) return;
    if (const int row = s.PullUpRow()) d->engine.MoveRow(d->noteLabel, Edit(kNote), s.RowTop(row));
}
