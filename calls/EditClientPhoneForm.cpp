/*
 * Builds and runs the modal editor that pages through the caller's calls in place. The constructor
 * makes everything that needs no data: the field layout, the fixed row bound to DS, the status
 * strip and the buttons. FormShow does the rest, because the pickers and the dictionary layout
 * need the queries the caller sets between construction and showing. From then on the button
 * handlers wrap those of the base window, with required-field checks before a save, and
 * ShowPhoneHeader redraws the header and the status strip from the current record after state
 * changes, audits and client picks.
 */
#include "calls/EditClientPhoneForm.h"

#include "calls/CallRecords.h"
#include "calls/PhoneFieldLayout.h"
#include "calls/PhonePickers.h"
#include "controls/XBDBComboEdit.h"
#include "controls/XBDBEdit.h"
#include "core/ControlTag.h"
#include "core/Messages.h"
#include "core/XBDataSource.h"
#include "core/XBQuery.h"
#include "records/SetStatusForm.h"
#include "base/XBChild.h"
#include "base/XBFormButtons.h"
#include "platform/ui/Guard.h"
#include "records/PickBoxes.h"
#include "records/RecordSlotLayout.h"
#include "records/RecordWindowStrips.h"

#include <QFrame>
#include <QLabel>
#include <QPushButton>

namespace {
constexpr int kWidth = 807;
constexpr int kFieldPanelHeight = 204;
constexpr int kButtonPanelHeight = 72;
constexpr int kStatusHeight = 24;
constexpr int kFixedRowTop = 154;

// A null or closed data set and a missing column all give an empty string, so ShowPhoneHeader can
// run while nothing is open yet.
QString text(const TDataSet* ds, const char* field) {
    if (!ds || !ds->Active()) return {};
    const TField* f = ds->FindField(QLatin1String(field));
    return f ? f->AsString() : QString();
}

// The label ends 3 pixels short of its box: at 462 before the box at 465, at 663 before the one at
// 666. Starting 4 below the row top centres the 12-pixel label on a 20-pixel box, 158 to 170
// within 154 to 174.
QLabel* fixedLabel(QWidget* panel, const char* name, const QString& caption, int right) {
    auto* l = new QLabel(panel);
    l->setObjectName(QLatin1String(name));
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    PlaceRightAlignedLabel(l, right, kFixedRowTop + 4, 12);
    SetRightAlignedCaption(l, caption);
    return l;
}
} // namespace

struct TEditClientPhoneForm::Private {
    std::unique_ptr<TPhoneFieldLayout> fields;
    std::unique_ptr<TPhonePickers> pickers;
    TDataSet* pickersDictionary = nullptr;
};

TEditClientPhoneForm::TEditClientPhoneForm(QWidget* owner)
    : TXBBasePopEditShowForm(owner), d(std::make_unique<Private>()) {
    setObjectName(QStringLiteral("EditClientPhoneForm"));
    setWindowTitle(QStringLiteral("客户来电记录编辑窗口"));
    XBChild->RestoreTop = 160;

    // The header strip is kept at no height: its label takes the header but is not seen.
    const TRecordHeaderStrip header = MakeRecordHeaderStrip(this, QStringLiteral("Label240"), kWidth);
    header.Panel->setFixedHeight(0);
    HeaderLabel = new QLabel(header.Panel);
    HeaderLabel->setObjectName(QStringLiteral("HeaderText"));
    HeaderLabel->setVisible(false);

    Panel1->setFixedHeight(kFieldPanelHeight);
    d->fields = std::make_unique<TPhoneFieldLayout>(Panel1, DS, TPhoneFieldLayout::TWindowKind::Editor);
    StatusStrip = MakeRecordStatusStrip(Panel1, kStatusHeight);

    fixedLabel(Panel1, "Label23", QStringLiteral("来电号码"), 462);
    fixedLabel(Panel1, "Label24", QStringLiteral("来电时间"), 663);
    PhoneNumberEdit = new TXBDBEdit(Panel1);
    PhoneNumberEdit->setObjectName(QStringLiteral("XBDBEdit_PHONE_NUMBER"));
    PhoneNumberEdit->setGeometry(465, kFixedRowTop, 135, 20);
    PhoneDateEdit = new TXBDBComboEdit(Panel1);
    PhoneDateEdit->setObjectName(QStringLiteral("XBDBComboEdit_PHONE_DATE"));
    PhoneDateEdit->SetEditType(etDate);
    PhoneDateEdit->setGeometry(666, kFixedRowTop, 96, 20);
    // The time box joins the date box without a gap (666 + 96 = 762) and ends at 801, inside the
    // window's 807. Five characters hold a time such as 09:30.
    PhoneTimeEdit = new TXBDBEdit(Panel1);
    PhoneTimeEdit->setObjectName(QStringLiteral("XBDBEdit_PHONE_TIME"));
    PhoneTimeEdit->SetEditType(etTime);
    PhoneTimeEdit->SetMaxLength(5);
    PhoneTimeEdit->setGeometry(762, kFixedRowTop, 39, 20);
    const std::pair<QWidget*, const char*> fixed[] = {
        {PhoneNumberEdit, "PHONE_NUMBER"}, {PhoneDateEdit, "PHONE_DATE"}, {PhoneTimeEdit, "PHONE_TIME"}};
    // The three boxes take positions 23, 24 and 25, following the 21 and 22 that the field layout
    // gives the address and the note.
    int tab = 23;
    for (const auto& [control, column] : fixed) {
        // The date box is the one entry that is no TXBDBEdit, so the else branch can name
        // PhoneDateEdit directly. Another combo box added to the table would need a branch of its
        // own.
        if (auto* e = dynamic_cast<TXBDBEdit*>(control)) {
            e->SetDataField(QLatin1String(column));
            e->SetDataSource(DS);
        } else {
            PhoneDateEdit->SetDataField(QLatin1String(column));
            PhoneDateEdit->SetDataSource(DS);
        }
        SetTabStop(control, true);
        SetTabPosition(control, tab++);
    }

    Panel2->setFixedHeight(kButtonPanelHeight);
    // The audit button takes the sixth place of the first row, after the five buttons that the
    // table below puts at columns 0 to 4.
    button_Check = XBBitButton(Panel2, "button_Check", QStringLiteral("审核"), 0, 5);
    const std::tuple<QPushButton*, int, int> places[] = {
        {Button_add, 0, 0},    {button_edit, 0, 1},   {button_delete, 0, 2}, {button_save, 0, 3},
        {button_cancel, 0, 4}, {button1_first, 1, 0}, {button1_prior, 1, 1}, {button1_next, 1, 2},
        {button1_last, 1, 3},  {button_close, 1, 4}};
    for (const auto& [button, row, column] : places)
        XBPlaceBitButton(button, row, column);
    for (QPushButton* b : {Button_Print, button_Ok})
        b->setVisible(false);
    Buttons->SetOnClick(button_Check, [this](QObject* s) { button_CheckClick(s); });
    // A state change of the data source redraws the header, whichever handler caused it. The
    // destructor has to detach the data set for this reason.
    DS->OnStateChange = [this](TDataSource*) { ShowPhoneHeader(); };
    resize(kWidth, kFieldPanelHeight + kButtonPanelHeight);
}

TEditClientPhoneForm::~TEditClientPhoneForm() {
    // The state handler uses the field panel, which goes first.
    DS->SetDataSet(nullptr);
}

TPhoneFieldLayout& TEditClientPhoneForm::Fields() const {
    return *d->fields;
}

// The pickers are made in FormShow, so this must not be called before the window has been shown.
TPhonePickers& TEditClientPhoneForm::Pickers() const {
    return *d->pickers;
}

void TEditClientPhoneForm::FormShow() {
    // Made here and not in the constructor, since the three data sets are handed over by value of
    // their pointers and are still null at construction.
    d->pickers = std::make_unique<TPhonePickers>(EditDataSet, ClientFieldQuery, RegionQuery);
    d->pickers->LentClientPicker = ClientPicker;
    d->pickers->LentProductTypePicker = ProductTypePicker;
    d->pickers->AfterClientPick = [this] { ShowPhoneHeader(); };
    // The boxes exist from the creation of the layout, so they can be bound before the dictionary
    // has placed them.
    d->pickers->BindBoxes(*d->fields);
    BindDatePick(PhoneDateEdit, [this] {
        // With false the date dialog opens even when the box already holds a date.
        return d->pickers->PickPhoneDate(PhoneDateEdit, QStringLiteral("PHONE_DATE"), false);
    });

    TXBBasePopEditShowForm::FormShow();
    EnableButton(button_Check, Rights.VerifyRight);
    MoveTopTo(50);
    // The layout binds the placed controls and sets the tab positions of the address and note
    // rows, so the tab order and the colouring have to come after it.
    d->fields->LayoutPhoneEditFields(PhoneFieldQuery);
    ApplyTabOrder(Panel1);
    DS->XBDataSourceColorControls();
    ShowPhoneHeader();
    // Adding or editing starts last, when the fields are bound and laid out and the base window
    // has finished its own showing.
    if (AddOnShow) ui::guarded([this] { Button_addClick(this); });
    if (EditOnShow) ui::guarded([this] { button_editClick(this); });
}

void TEditClientPhoneForm::ShowPhoneHeader() {
    HeaderLabel->setText(QStringLiteral("来电号码:") + text(EditDataSet, "PHONE_NUMBER") +
                         QStringLiteral("  来电时间:") + text(EditDataSet, "PHONE_DATE_TIME"));
    const QString status = text(EditDataSet, "STATUS");
    // The flag is true while the call's status is PhoneStatus::Open. With no call to read, the
    // status is empty and the flag false.
    ShowRecordStatus(StatusStrip, status, status == PhoneStatus::Open, QColor(0xFF, 0xF7, 0xFF));
}

void TEditClientPhoneForm::Button_addClick(QObject* Sender) {
    TXBBasePopEditShowForm::Button_addClick(Sender);
    ShowPhoneHeader();
    PhoneNumberEdit->setFocus(Qt::OtherFocusReason);
}

void TEditClientPhoneForm::button_deleteClick(QObject* Sender) {
    TXBBasePopEditShowForm::button_deleteClick(Sender);
    ShowPhoneHeader();
}

void TEditClientPhoneForm::button_cancelClick(QObject* Sender) {
    TXBBasePopEditShowForm::button_cancelClick(Sender);
    ShowPhoneHeader();
}

void TEditClientPhoneForm::button_saveClick(QObject* Sender) {
    // The checks read the boxes, not the data set, and count blanks as empty. A failed check
    // returns before the base save and puts the focus on the box to fill. The time box is not
    // checked, so a call can be saved with a date alone.
    if (PhoneNumberEdit->text().trimmed().isEmpty()) {
        ShowInfoMessage(QStringLiteral("必须输入来电号码"));
        PhoneNumberEdit->setFocus(Qt::OtherFocusReason);
        return;
    }
    if (PhoneDateEdit->text().trimmed().isEmpty()) {
        ShowInfoMessage(QStringLiteral("必须输入来电时间"));
        PhoneDateEdit->setFocus(Qt::OtherFocusReason);
        return;
    }
    TXBBasePopEditShowForm::button_saveClick(Sender);
}

void TEditClientPhoneForm::button_CheckClick(QObject*) {
    if (!XBHasRecords(EditDataSet)) return;
    QString chosen;
    // Nothing is written when the choice is not confirmed. The present status is passed in with
    // the three that can be chosen.
    if (ChooseAuditStatus({PhoneStatus::Open, PhoneStatus::Handled, PhoneStatus::Cancelled},
                          text(EditDataSet, "STATUS"), chosen))
        EditDataSet->XBQueryVerify(chosen);
    ShowPhoneHeader();
}
