/*
 * Shows and edits reminders in the caller's dataset, with the linked client's number and name
 * above the fields. Edit, delete and status change first ask ReminderOwnershipRule, and a refusal
 * ends the action before anything is touched. ShowReminderClient looks the client up in the
 * database and redraws the status as well, while state changes redraw only the status and the
 * client button's caption. The client button picks a client during editing and shows the linked
 * one otherwise. The dataset and pickers must be set before the window is shown.
 */
#include "visits/EditRoomAwakeForm.h"

#include "clients/SelectClientForm.h"

#include "base/FormWiring.h"
#include "base/XBFormActions.h"
#include "base/XBFormButtons.h"
#include "controls/XBDBComboEdit.h"
#include "core/Colors.h"
#include "core/ControlTag.h"
#include "core/Dates.h"
#include "core/Globals.h"
#include "core/Messages.h"
#include "core/SqlFunctions.h"
#include "core/XBDataSource.h"
#include "core/XBQuery.h"
#include "platform/db/Database.h"
#include "platform/ui/Guard.h"
#include "records/RecordWindowStrips.h"
#include "visits/ReminderRecords.h"

#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QScopeGuard>
#include <QVBoxLayout>

#include <memory>

namespace {
constexpr int kWidth = 676;
constexpr int kHeaderHeight = 28;
constexpr int kFieldPanelHeight = 113;
constexpr int kButtonPanelHeight = 70;

QLabel* headerLabel(QWidget* parent, const char* name, const QString& text, int left, int width) {
    auto* l = new QLabel(text, parent);
    // The fixed captions pass a null name and stay unnamed; only the labels filled at run time get
    // one.
    if (name) l->setObjectName(QLatin1String(name));
    l->setGeometry(left, 6, width, 16);
    return l;
}
} // namespace

TEditRoomAwakeForm::TEditRoomAwakeForm(QWidget* owner) : TXBBasePopEditShowForm(owner) {
    setObjectName(QStringLiteral("EditRoomAwakeForm"));
    setWindowTitle(QStringLiteral("事务提醒显示编辑窗口"));

    auto* header = new QFrame(this);
    header->setObjectName(QStringLiteral("Panel4"));
    header->setFixedHeight(kHeaderHeight);
    header->setFrameShape(QFrame::Panel);
    header->setFrameShadow(QFrame::Raised);
    // Index 0 puts the client strip above the panels the base window has already laid out.
    if (auto* outer = qobject_cast<QVBoxLayout*>(layout())) outer->insertWidget(0, header);
    headerLabel(header, nullptr, QStringLiteral("客户编号:"), 12, 60);
    Label2 = headerLabel(header, "Label2", QString(), 74, 180);
    headerLabel(header, nullptr, QStringLiteral("客户名称:"), 272, 60);
    Label6 = headerLabel(header, "Label6", QString(), 334, 330);

    Panel1->setFixedHeight(kFieldPanelHeight);
    MakeReminderFieldBoxes(Fields, Panel1, DS, 6);
    // The constructor receives only an owner, so the dataset and the employee picker are fetched
    // when needed. Copying the pointers here would miss what the caller sets later.
    Fields.Reminder = [this] { return EditDataSet; };
    Fields.EmployeePicker = [this] { return EmployeePicker; };
    Fields.ResultTable = QStringLiteral("XB_ROOM_AWAKE_RESULT_TABLE");
    Panel3 = MakeRecordStatusStrip(Panel1, 22);

    Panel2->setFixedHeight(kButtonPanelHeight);
    // The record buttons above, the client in the hidden print button's place; the steps, the
    // status and close below.
    Button_Client = XBBitButton(Panel2, "Button_Client", QStringLiteral("客户资料"), 0, 5);
    // Each entry is button, row, column. Row 0 leaves column 5 to the client button created above.
    const std::tuple<QPushButton*, int, int> places[] = {
        {Button_add, 0, 0},    {button_edit, 0, 1},   {button_delete, 0, 2}, {button_save, 0, 3},
        {button_cancel, 0, 4}, {button1_first, 1, 0}, {button1_prior, 1, 1}, {button1_next, 1, 2},
        {button1_last, 1, 3},  {button_Ok, 1, 4},     {button_close, 1, 5}};
    for (const auto& [button, row, column] : places)
        XBPlaceBitButton(button, row, column);
    // The window has no print.
    SetButtonAvailable(Button_Print, false);
    Button_Print->hide();
    // The status follows the verify right while the reminders browse.
    DS->Button_Check = button_Ok;
    DS->Button_Print = nullptr;
    Buttons->SetOnClick(Button_Client, [this](QObject*) { Button_ClientClick(); });
    DS->OnStateChange = [this](TDataSource*) { stateChanged(); };

    // Kept in a member because FormShow hands its address to the dataset.
    fieldsData = ReminderFieldsData();
    resize(kWidth, kHeaderHeight + kFieldPanelHeight + kButtonPanelHeight);
}

TEditRoomAwakeForm::~TEditRoomAwakeForm() {
    // The data source belongs to the base window and outlives this class's members. It is detached
    // here, while the labels and buttons its state handler uses can still be reached.
    DS->SetDataSet(nullptr);
}

void TEditRoomAwakeForm::FormShow() {
    TXBBasePopEditShowForm::FormShow();
    MoveTopTo(50);
    // The field data goes in before an add can start, so the new reminder is created with it in
    // place.
    if (EditDataSet) EditDataSet->XBQuerySetFieldsData(&fieldsData);
    if (AddOnShow) Button_addClick(this);
    // Needed for browsing too, where no add has filled the client labels.
    ShowReminderClient();
    if (XBIsEditing(EditDataSet)) Fields.XBDBComboEdit14->setFocus(Qt::OtherFocusReason);
}

// Leaves the client labels alone, since filling them costs a database query; the actions that can
// change the row call ShowReminderClient themselves.
void TEditRoomAwakeForm::stateChanged() {
    ShowReminderStatus();
    Button_Client->setText(XBIsEditing(EditDataSet) ? QStringLiteral("客户选择")
                                                    : QStringLiteral("客户资料"));
}

void TEditRoomAwakeForm::Button_addClick(QObject* Sender) {
    TXBBasePopEditShowForm::Button_addClick(Sender);
    ShowReminderClient();
    // The base add may end without a new row in editing, so the focus moves only if one is there.
    if (XBIsEditing(EditDataSet)) Fields.XBDBComboEdit14->setFocus(Qt::OtherFocusReason);
}

void TEditRoomAwakeForm::button_editClick(QObject* Sender) {
    // Asked before the base edit, so a refused reminder never enters the editing state.
    if (!ReminderOwnershipRule(EditDataSet, Rights, TReminderAction::Change)) return;
    TXBBasePopEditShowForm::button_editClick(Sender);
    if (XBIsEditing(EditDataSet)) Fields.XBDBComboEdit14->setFocus(Qt::OtherFocusReason);
}

void TEditRoomAwakeForm::button_deleteClick(QObject* Sender) {
    if (!ReminderOwnershipRule(EditDataSet, Rights, TReminderAction::Delete)) return;
    TXBBasePopEditShowForm::button_deleteClick(Sender);
    // After a delete another reminder, or none, is current, so its client has to be looked up
    // again.
    ShowReminderClient();
}

void TEditRoomAwakeForm::button_cancelClick(QObject* Sender) {
    TXBBasePopEditShowForm::button_cancelClick(Sender);
    ShowReminderClient();
}

// Here the OK button changes the status and does not call the base handler. The rule is asked with
// the same Change action as for editing.
void TEditRoomAwakeForm::button_OkClick(QObject*) {
    if (!ReminderOwnershipRule(EditDataSet, Rights, TReminderAction::Change)) return;
    ChangeReminderStatus(EditDataSet);
    ShowReminderStatus();
}

void TEditRoomAwakeForm::ShowReminderStatus() {
    // Editing counts as well as having records, so a first reminder being added to an empty list
    // shows its status. With neither, the field is not read and the strip gets an empty text.
    const QString status = XBHasRecords(EditDataSet) || XBIsEditing(EditDataSet)
                               ? EditDataSet->FieldByName(QStringLiteral("STATUS"))->AsString()
                               : QString();
    ShowRecordStatus(Panel3, status, status == ValidReminder, colorFromTColor(0x00F4F4FF));
}

void TEditRoomAwakeForm::ShowReminderClient() {
    ShowReminderStatus();
    // NoReminderClient serves twice: as the name of the column read here and as the value in it
    // that stands for no client.
    const QString client = XBIsEditing(EditDataSet) || XBHasRecords(EditDataSet)
                               ? EditDataSet->FieldByName(NoReminderClient)->AsString()
                               : QString();
    QString number, name;
    // Number and name start empty, so both labels are cleared when there is no client or its row
    // is no longer in the table. Otherwise the previous reminder's client would stay on screen.
    if (!client.isEmpty() && client != NoReminderClient) {
        TQuery q;
        q.SetDatabaseName(db::ServerDatabaseName);
        q.SetSQL(
            QStringLiteral("SELECT CLIENT_ID,CLIENT_NAME FROM XB_CLIENT_TABLE WHERE CLIENT_RECORD_ID = :ID"));
        q.ParamByName(QStringLiteral("ID"))->SetAsString(client);
        q.Open();
        if (!q.IsEmpty()) {
            number = q.FieldByName(QStringLiteral("CLIENT_ID"))->AsString();
            name = q.FieldByName(QStringLiteral("CLIENT_NAME"))->AsString();
        }
    }
    Label2->setText(number);
    Label6->setText(name);
}

void TEditRoomAwakeForm::Button_ClientClick() {
    if (XBIsEditing(EditDataSet)) {
        Button_Client->setEnabled(false);
        // Enables the button again on each way out, also when the picker is cancelled.
        const auto enable = qScopeGuard([this] { Button_Client->setEnabled(true); });
        if (ClientFieldQuery && !ClientFieldQuery->Active()) ClientFieldQuery->Open();
        const auto picker = std::make_unique<TSelectClientForm>(this);
        picker->RegionPicker = RegionPicker;
        picker->FieldQuery = ClientFieldQuery;
        picker->RegionLookup = ClientRegionQuery;
        ForceFocus(picker.get());
        if (picker->showModal() != ui::mrOk || !XBHasRecords(picker->Query)) return;
        TDataSet* chosen = picker->Query;
        // Only the client's key is written to the reminder. Number and name go straight from the
        // picker to the labels, which saves the query ShowReminderClient would run.
        EditDataSet->FieldByName(NoReminderClient)
            ->SetAsString(chosen->FieldByName(QStringLiteral("CLIENT_RECORD_ID"))->AsString());
        Label2->setText(chosen->FieldByName(QStringLiteral("CLIENT_ID"))->AsString());
        Label6->setText(chosen->FieldByName(QStringLiteral("CLIENT_NAME"))->AsString());
        return;
    }
    // While browsing, the shared reminder code shows the client; it is given the button and this
    // window as well.
    ShowReminderClientWindow(EditDataSet, ClientFieldQuery, Button_Client, this);
}
