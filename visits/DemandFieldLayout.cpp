#include "visits/DemandFieldLayout.h"

#include "controls/XBDBComboEdit.h"
#include "controls/XBDBEdit.h"
#include "records/RecordFieldLayout.h"

#include <QLabel>

namespace {
constexpr int kSlots = 20;
constexpr int kNoteSlot = 21;
// Where the controls no row placed wait: below the 162 pixels of the field panel.
constexpr int kWaitingTop = 236;
constexpr int kNoteTop = 110;
constexpr int kNoteWidth = 738;
constexpr int kDateWidth = 96;
constexpr int kTimeWidth = 39;
constexpr int kNumberLength = 12;
constexpr int kTimeLength = 5;
const QString kDate = QStringLiteral("D");
const QString kPicked = QStringLiteral("DT");
const QString kTyped = QStringLiteral("T");
const QString kNumber = QStringLiteral("DEMAND_ID");
const QString kNote = QStringLiteral("DEMAND_TEXT_NOTE");
const QString kVisitDate = QStringLiteral("DEMAND_DATE");
const QString kVisitTime = QStringLiteral("DEMAND_TIME");
const QString kTransactDate = QStringLiteral("TRANSACT_DATE");
const QString kTransactTime = QStringLiteral("TRANSACT_TIME");

const QStringList& numberColumns() {
    static const QStringList l = NumberedColumns(QStringLiteral("DEMAND_NUMBER_FIELD%1"), 4);
    return l;
}
} // namespace

struct TDemandFieldLayout::Private {
    Private(QWidget* panel, TDataSource* source)
        : engine(panel, source, TSlotGridGeometry{kSlots}, kWaitingTop) {}

    TRecordFieldLayout engine;
    QLabel* noteLabel = nullptr;

    QWidget* place(QWidget* control, const QString& column, const QString& dataField, double order,
                   const QString& caption, bool widen, int first = 2) {
        engine.Place(control, column, dataField, order, caption, widen, first, kSlots);
        return control;
    }
};

TDemandFieldLayout::TDemandFieldLayout(QWidget* panel, TDataSource* source)
    : d(std::make_unique<Private>(panel, source)) {
    TRecordFieldLayout& e = d->engine;
    TRecordSlotLayout& g = e.Slots();
    const int height = g.Geometry().ControlHeight;
    g.MakeSlotLabels(panel);
    SetRightAlignedCaption(g.SlotLabel(1), QStringLiteral("档案编号"));
    SetRightAlignedCaption(g.SlotLabel(2), QStringLiteral("档案名称"));
    d->noteLabel = e.AddRowLabel(QStringLiteral("Label21"), kNoteTop + g.Geometry().LabelDrop);

    // The number and the visit's date and time stand in slots 1 and 2, bound from the start.
    TXBDBEdit* number = e.AddEdit(kNumber, etString, QStringLiteral("XBDBEdit41"));
    number->move(g.SlotLeft(1), g.SlotTop(1));
    e.Bind(number, kNumber);
    SetTabPosition(number, 0);
    TXBDBComboEdit* date = e.AddComboEdit(kVisitDate, etDate);
    date->setGeometry(g.SlotLeft(2), g.SlotTop(2), kDateWidth, height);
    e.Bind(date, kVisitDate);
    SetTabPosition(date, 1);
    TXBDBEdit* time = e.AddEdit(kVisitTime, etTime);
    time->setGeometry(g.SlotLeft(2) + kDateWidth, g.SlotTop(2), kTimeWidth, height);
    time->SetMaxLength(kTimeLength);
    e.Bind(time, kVisitTime);
    SetTabPosition(time, 2);

    e.AddComboEdit(kTransactDate, etDate)->resize(kDateWidth, height);
    TXBDBEdit* transactTime = e.AddEdit(kTransactTime, etTime);
    transactTime->resize(kTimeWidth, height);
    transactTime->SetMaxLength(kTimeLength);
    e.Bind(transactTime, kTransactTime);
    for (int i = 1; i <= 2; ++i)
        e.AddComboEdit(QStringLiteral("DEMAND_DATE_FIELD%1").arg(i), etDate,
                       QStringLiteral("XBDBComboEditDEMAND_DATE_FIELD%1").arg(i));
    for (const QString& c : ValueListColumns()) {
        e.AddComboEdit(c);
        e.AddEdit(c);
    }
    for (const QString& c : numberColumns())
        e.AddEdit(c, etFloat)->SetMaxLength(kNumberLength);
    e.AddEdit(kNote)->resize(kNoteWidth, height);
}

TDemandFieldLayout::~TDemandFieldLayout() = default;

QLabel* TDemandFieldLayout::Label(int number) const {
    if (number == kNoteSlot) return d->noteLabel;
    return d->engine.Slots().SlotLabel(number);
}
TXBDBEdit* TDemandFieldLayout::Edit(const QString& column) const {
    return d->engine.Edit(column);
}
TXBDBComboEdit* TDemandFieldLayout::ComboEdit(const QString& column) const {
    return d->engine.ComboEdit(column);
}
TXBDBEdit* TDemandFieldLayout::NumberEdit() const {
    return d->engine.Edit(kNumber);
}
QWidget* TDemandFieldLayout::SlotControls(int slot) const {
    return slot >= 2 ? d->engine.Slots().RecordedControl(slot) : nullptr;
}

const QStringList& TDemandFieldLayout::DateColumns() {
    static const QStringList l{kVisitDate, kTransactDate, QStringLiteral("DEMAND_DATE_FIELD1"),
                               QStringLiteral("DEMAND_DATE_FIELD2")};
    return l;
}

const QStringList& TDemandFieldLayout::ValueListColumns() {
    static const QStringList l = NumberedColumns(QStringLiteral("DEMAND_TEXT_FIELD%1"), 12);
    return l;
}

void TDemandFieldLayout::DemandLayoutApply(TDataSet* dictionary) {
    TRecordFieldLayout& e = d->engine;
    for (const TSlotDictionaryRow& r : ReadSlotDictionaryRows(dictionary)) {
        if (r.FieldName == kNumber) {
            SetRightAlignedCaption(Label(1), r.DisplayName);
            e.Bind(NumberEdit(), kNumber);
            SetTabPosition(NumberEdit(), 0);
        } else if (r.FieldName == QLatin1String("DEMAND_DATE_TIME")) {
            SetRightAlignedCaption(Label(2), r.DisplayName);
            e.Bind(ComboEdit(kVisitDate), kVisitDate);
            SetTabPosition(ComboEdit(kVisitDate), 1);
            e.Bind(Edit(kVisitTime), kVisitTime);
            SetTabPosition(Edit(kVisitTime), 2);
        } else if (r.FieldName == kNote) {
            e.PlaceRow(d->noteLabel, Edit(kNote), kNote, r.DisplayName, kNoteSlot, kNoteTop);
        }
        DemandFieldPlace(r.FieldName, r.FindType, r.Order, r.DisplayName);
    }
    AdjustDemandSlots();
    e.FinishLayout();
}

QWidget* TDemandFieldLayout::DemandFieldPlace(const QString& field, const QString& findType, double order,
                                              const QString& caption) {
    return PlaceByFirstPlacer(
        this, field, findType, order, caption, &TDemandFieldLayout::PlaceDemandDateField,
        &TDemandFieldLayout::PlaceDemandPickTextField, &TDemandFieldLayout::PlaceDemandTextField,
        &TDemandFieldLayout::PlaceDemandNumberField);
}

QWidget* TDemandFieldLayout::PlaceDemandDateField(const QString& field, const QString& findType, double order,
                                                  const QString& caption) {
    if (findType != kDate) return nullptr;
    if (field == QLatin1String("DEMAND_DATE_FIELD1") || field == QLatin1String("DEMAND_DATE_FIELD2"))
        return d->place(ComboEdit(field), field, field, order, caption, false);
    if (field != QLatin1String("TRANSACT_DATE_TIME")) return nullptr;
    TXBDBComboEdit* dateBox = ComboEdit(kTransactDate);
    d->place(dateBox, kTransactDate, kTransactDate, order, caption, false);
    // The time stands right beside the date, placed or not; it keeps its place in the tab order.
    Edit(kTransactTime)->move(dateBox->x() + dateBox->width(), dateBox->y());
    return dateBox;
}

QWidget* TDemandFieldLayout::PlaceDemandPickTextField(const QString& field, const QString& findType,
                                                      double order, const QString& caption) {
    if (findType != kPicked || !ValueListColumns().contains(field)) return nullptr;
    return d->place(ComboEdit(field), field, field, order, caption, true);
}

QWidget* TDemandFieldLayout::PlaceDemandTextField(const QString& field, const QString& findType, double order,
                                                  const QString& caption) {
    if (findType != kTyped) return nullptr;
    if (field == kNote) return d->place(Edit(kNote), kNote, kNote, order, caption, false);
    if (!ValueListColumns().contains(field)) return nullptr;
    return d->place(Edit(field), field, field, order, caption, true);
}

QWidget* TDemandFieldLayout::PlaceDemandNumberField(const QString& field, const QString& findType,
                                                    double order, const QString& caption) {
    if (findType != kTyped || !numberColumns().contains(field)) return nullptr;
    return d->place(Edit(field), field, field, order, caption, false, 1);
}

void TDemandFieldLayout::AdjustDemandSlots() {
    TRecordSlotLayout& s = d->engine.Slots();
    s.HideEmptySlotLabels(3);
    const bool noteRow = d->noteLabel->text() != UndefinedSlotCaption;
    if (!noteRow) d->noteLabel->setVisible(false);
    s.WidenRecordedControls(2);
    if (!noteRow) return;
    if (const int row = s.PullUpRow()) d->engine.MoveRow(d->noteLabel, Edit(kNote), s.RowTop(row));
}
