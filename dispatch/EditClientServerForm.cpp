/*
 * Drives one order record through the base window's buttons and adds what an order needs to them.
 * The constructor builds the strips and the boxes and wires the pickers; FormShow then lays the
 * boxes out from the dictionary, which the caller has set by that time, and starts an add or an
 * edit when asked. The client picker, the employee picker and the money total write into the
 * current row of EditDataSet, and only while it is being edited. State changes and record moves
 * end in ShowServerStatusPanel, which reads the header and the status back from the dataset.
 */
#include "dispatch/EditClientServerForm.h"

#include "base/XBChild.h"
#include "base/XBFormActions.h"
#include "base/XBFormButtons.h"
#include "clients/ClientGridColumns.h"
#include "clients/SelectClientForm.h"
#include "controls/SharedDialogs.h"
#include "controls/XB3DLabel.h"
#include "controls/XBDBComboEdit.h"
#include "controls/XBDBEdit.h"
#include "controls/XBEdit.h"
#include "controls/XBPanel.h"
#include "core/Colors.h"
#include "core/Globals.h"
#include "core/Messages.h"
#include "core/Money.h"
#include "core/SqlFunctions.h"
#include "core/XBDataSource.h"
#include "core/XBQuery.h"
#include "dispatch/DispatchFieldDictionary.h"
#include "dispatch/ServerAudit.h"
#include "dispatch/ServerFieldLayout.h"
#include "dispatch/ServerOrderPrint.h"
#include "dispatch/ServerQuery.h"
#include "dispatch/ServerStatuses.h"
#include "dispatch/SetBillIDForm.h"
#include "records/PickBoxes.h"
#include "records/SetStatusForm.h"
#include "platform/db/Database.h"
#include "platform/system/Exceptions.h"
#include "platform/ui/Guard.h"
#include "records/RecordWindowStrips.h"
#include "records/SelectEditForm.h"
#include "staff/SelectEmployeeForm.h"

#include <QApplication>
#include <QLabel>
#include <QPointer>
#include <QPushButton>

namespace {
constexpr int kWidth = 807;
constexpr int kHeaderHeight = 32;
constexpr int kFieldPanelHeight = 220;
constexpr int kStatusHeight = 30;
constexpr int kButtonPanelHeight = 70;
const QString kStatus = QStringLiteral("STATUS");
const QString kClientId = QStringLiteral("CLIENT_ID");
const QString kClientName = QStringLiteral("CLIENT_NAME");
const QString kProduct = QStringLiteral("ENDPRODUCT_NAME");

// The client columns an order takes from the client it names.
const QStringList& clientColumns() {
    // Built on the first call and handed out by reference. PickServerClient copies these columns,
    // so one missing here would keep the previous client's value when an order gets another
    // client.
    static const QStringList l{QStringLiteral("CLIENT_RECORD_ID"),
                               kClientId,
                               kClientName,
                               QStringLiteral("CLIENT_RELATION_NAME"),
                               QStringLiteral("CLIENT_PHONE"),
                               QStringLiteral("CLIENT_ADD"),
                               QStringLiteral("CLIENT_REGION_ID"),
                               QStringLiteral("CLIENT_REGION_NAME"),
                               QStringLiteral("SELL_DATE"),
                               kProduct,
                               QStringLiteral("ENDPRODUCT_STANDARD"),
                               QStringLiteral("ENDPRODUCT_TYPE_ID"),
                               QStringLiteral("SERVER_NUMBER")};
    return l;
}

// What a copied order does not take from its original: its own identity, dates, status and
// stamps, and the staff sums (its staff are not copied).
const QStringList& uncopiedColumns() {
    // Button_CopyClick copies each data column that is not named here. A new column that belongs
    // to one order alone, such as a stamp or a sum, has to be added or the copy inherits it.
    static const QStringList l{kStatus,
                               QStringLiteral("SERVER_DATE"),
                               QStringLiteral("SERVER_TIME"),
                               QStringLiteral("SERVER_RECORD_ID"),
                               QStringLiteral("SERVER_ID"),
                               QStringLiteral("ACCOMPLISH_DATE"),
                               QStringLiteral("ACCOMPLISH_TIME"),
                               QStringLiteral("CREATE_NAME"),
                               QStringLiteral("CREATE_DATE"),
                               QStringLiteral("EDIT_NAME"),
                               QStringLiteral("EDIT_DATE"),
                               QStringLiteral("VERIFY_NAME"),
                               QStringLiteral("VERIFY_DATE"),
                               QStringLiteral("SERVER_EMPLOYEE_MONEY"),
                               QStringLiteral("SERVER_EVECTION_MONEY")};
    return l;
}

QString text(const TDataSet* ds, const QString& field) {
    // No dataset, a closed one and an unknown column all give an empty text, so the panels can be
    // drawn before the order dataset is ready.
    if (!ds || !ds->Active()) return {};
    const TField* f = ds->FindField(field);
    return f ? f->AsString() : QString();
}

// Writes a column of the record; a looked-up or calculated value follows the others by itself.
void writeField(TDataSet* ds, const QString& field, const QString& value) {
    // A column the dataset lacks is passed over without an error.
    if (TField* f = ds->FindField(field); f && f->FieldKind() == TFieldKind::fkData) f->SetAsString(value);
}

QString captionOr(const QString& caption, const QString& fallback) {
    return caption.isEmpty() ? fallback : caption;
}

} // namespace

struct TEditClientServerForm::Private {
    TRecordHeaderStrip header;
    // The number check's control before this window lent its own.
    QPointer<QWidget> previousFocusControl;
    // A null previousFocusControl cannot tell "nothing lent yet" from "the check had no control
    // before", so the lending has its own flag.
    bool lent = false;
};

TEditClientServerForm::TEditClientServerForm(QWidget* owner)
    : TXBBasePopEditShowForm(owner), d(std::make_unique<Private>()) {
    setObjectName(QStringLiteral("EditClientServerForm"));
    setWindowTitle(QStringLiteral("售后服务派工单据录入编辑窗口"));
    XBChild->RestoreTop = 160;

    d->header = MakeServerHeaderStrip(this);
    Panel4 = d->header.Panel;
    XBPanel1 = d->header.Face;
    Label240 = d->header.Label;

    Panel1->setFixedHeight(kFieldPanelHeight);
    // From here on the boxes can be looked up by column name, though their layout follows only in
    // FormShow. The wiring below relies on that.
    fields = std::make_unique<TServerFieldLayout>(Panel1, DS);
    Panel3 = MakeRecordStatusStrip(Panel1, kStatusHeight);

    // Two rows of buttons: the record buttons and the navigation, then copy, print, audit, close.
    Panel2->setFixedHeight(kButtonPanelHeight);
    Button_Copy = XBBitButton(Panel2, "Button_Copy", QStringLiteral("单据复制"), 1, 5);
    // Each entry is a button with its row and column, counted from 0. Button_Copy already stands
    // in row 1, column 5, so the second row fills columns 5 to 8, under the four navigation
    // buttons.
    const std::tuple<QPushButton*, int, int> places[] = {
        {Button_add, 0, 0},    {button_edit, 0, 1},   {button_delete, 0, 2}, {button_save, 0, 3},
        {button_cancel, 0, 4}, {button1_first, 0, 5}, {button1_prior, 0, 6}, {button1_next, 0, 7},
        {button1_last, 0, 8},  {Button_Print, 1, 6},  {button_Ok, 1, 7},     {button_close, 1, 8}};
    for (const auto& [button, row, column] : places)
        XBPlaceBitButton(button, row, column);
    Buttons->SetOnClick(Button_Copy, [this](QObject* s) { Button_CopyClick(s); });
    Buttons->SetOnClick(Button_Print, [this](QObject* s) { Button_PrintClick(s); });
    DS->Button_Check = button_Ok;
    DS->Button_New = Button_Copy;
    DS->OnStateChange = [this](TDataSource*) { ShowServerStatusPanel(); };

    TServerFieldLayout& f = *fields;
    // The lambda keeps its own copy of the column name, because the loop variable is gone by the
    // time the box is used.
    for (const QString& column : TServerFieldLayout::DateColumns())
        BindDatePick(f.ComboEdit(column), [this, column] { return PickServerDate(column); });
    // n = 3 binds the box of SERVER_TEXT_FIELD3 to the value list of that same column.
    for (int n = 1; n <= 12; ++n)
        BindListPick(f.ComboEdit(QStringLiteral("SERVER_TEXT_FIELD%1").arg(n)),
                     [this, n] { return PickServerTextFieldValue(n); });
    for (const QString& column : {kClientId, kClientName}) {
        TXBDBComboEdit* box = f.ComboEdit(column);
        // The button forces the picker window open; OnSelect below tries the typed text first and
        // can take a client without showing it.
        box->OnButtonClick = [this, box](QObject*) {
            ui::guarded([&] { PickServerClient(box->text().trimmed(), true); });
        };
        box->OnSelect = [this, box](bool& stay) {
            // Set before the guarded call, so that an exception inside PickServerClient leaves the
            // focus in the box.
            stay = true;
            ui::guarded([&] { stay = PickServerClient(box->text().trimmed(), false); });
        };
    }
    f.ComboEdit(QStringLiteral("SERVER_EMPLOYEE_NAME"))->OnButtonClick = [this](QObject*) {
        ui::guarded([this] { PickServerEmployee(); });
    };
    for (const QString& column : {QStringLiteral("SERVER_MONEY"), QStringLiteral("SERVER_ADJUNCT_MONEY")})
        connect(f.Edit(column), &QLineEdit::textChanged, this,
                [this] { ui::guarded([this] { moneyTotal(); }); });
    // The height is 32 + 220 + 70 = 322. The 30 of the status strip is not added, because the
    // strip is made inside Panel1 and shares its 220.
    resize(kWidth, kHeaderHeight + kFieldPanelHeight + kButtonPanelHeight);
}

TEditClientServerForm::~TEditClientServerForm() {
    // The order dataset's check gets its own control back before this window's edit goes.
    if (d->lent && CheckData && !CheckData->empty()) {
        TCheckData& check = CheckData->front();
        // Only a check that still points at this window's edit is changed back; one redirected
        // elsewhere in the meantime stays as it is. A previous control that was destroyed reads as
        // null through the QPointer.
        if (check.FocusControl == fields->NumberEdit()) check.FocusControl = d->previousFocusControl;
    }
    // The state handler of the data source uses the field panel, which goes first.
    DS->SetDataSet(nullptr);
}

void TEditClientServerForm::FormShow() {
    TXBBasePopEditShowForm::FormShow();
    MoveTopTo(50);
    // A caption already in the map wins; the fallback fills only an empty entry. The header line
    // drops a value that has no caption, so without this the client could be missing there.
    for (const auto& [column, caption] : {std::pair{kClientId, QStringLiteral("客户编号")},
                                          std::pair{kClientName, QStringLiteral("客户名称")}})
        if (ServerFieldCaption.value(column).isEmpty()) ServerFieldCaption[column] = caption;
    // Has to be set before the layout runs, since the layout locks the client boxes by it.
    fields->HasClientPicker = ClientPicker != nullptr;
    ui::guarded([this] { fields->LayoutServerFields(ServerFieldQuery); });
    // The layout marked the locked client boxes.
    DS->XBDataSourceColorControls();
    if (AddOnShow) ui::guarded([this] { Button_addClick(this); });
    if (EditOnShow) ui::guarded([this] { button_editClick(this); });
    // Tests the state rather than the two flags, so it also covers a dataset the caller had
    // already put into editing.
    if (XBIsEditing(EditDataSet)) fields->NumberEdit()->setFocus(Qt::OtherFocusReason);
    ShowServerStatusPanel();
}

void TEditClientServerForm::ShowServerStatusPanel() {
    QString header;
    // With the caption 客户编号 and the value 1005 this appends "客户编号:1005" and two spaces. An empty
    // caption or value appends nothing, so without a current order the header is empty.
    const auto add = [&](const QString& caption, const QString& field) {
        const QString value = text(EditDataSet, field);
        if (!caption.isEmpty() && !value.isEmpty())
            header += caption + QLatin1Char(':') + value + QStringLiteral("  ");
    };
    add(ServerFieldCaption.value(kClientId), kClientId);
    add(ServerFieldCaption.value(kClientName), kClientName);
    // The product's caption comes from the client captions when the dispatch captions have none.
    add(captionOr(ServerFieldCaption.value(kProduct), ClientFieldCaption.value(kProduct)), kProduct);
    ShowRecordHeader(d->header, header);
    const QString status = text(EditDataSet, kStatus);
    ShowServerStatusStrip(Panel3, status);
}

// ---- the record buttons ----

void TEditClientServerForm::lendNumberEdit() {
    if (!CheckData || CheckData->empty()) return;
    TCheckData& check = CheckData->front();
    // A second add finds this window's own edit in the check. Saving that as the previous control
    // would make the destructor hand back a control that is about to be destroyed.
    if (!d->lent) {
        d->previousFocusControl = check.FocusControl;
        d->lent = true;
    }
    check.FocusControl = fields->NumberEdit();
}

void TEditClientServerForm::Button_addClick(QObject* Sender) {
    // The base handler makes the new row first, so the panel below already shows that row and not
    // the one left behind.
    TXBBasePopEditShowForm::Button_addClick(Sender);
    ShowServerStatusPanel();
    lendNumberEdit();
    fields->NumberEdit()->setFocus(Qt::OtherFocusReason);
}

void TEditClientServerForm::button_editClick(QObject* Sender) {
    TXBBasePopEditShowForm::button_editClick(Sender);
    fields->NumberEdit()->setFocus(Qt::OtherFocusReason);
}

void TEditClientServerForm::button_deleteClick(QObject* Sender) {
    // The order's documents, staff and parts lines go with it in the delete's transaction, the
    // copies of its documents after it; a list that takes them along itself keeps its handlers.
    TXBQuery* q = EditDataSet;
    const bool ownRows = q && !q->BeforeDelete;
    const TDataSetNotifyEvent before = q ? q->BeforeDelete : nullptr;
    const TDataSetNotifyEvent after = q ? q->AfterDelete : nullptr;
    if (ownRows) InstallServerOrderDeletion(*q);
    // Runs when the method is left, also by an exception. If the installed handlers stayed, the
    // next delete would take them for the list's own, and the caller's dataset would keep them
    // after this window is gone.
    const auto restore = qScopeGuard([q, ownRows, before, after] {
        if (!ownRows) return;
        q->BeforeDelete = before;
        q->AfterDelete = after;
    });
    TXBBasePopEditShowForm::button_deleteClick(Sender);
    ShowServerStatusPanel();
}

void TEditClientServerForm::button_saveClick(QObject* Sender) {
    // Both checks stand before the base save, so a refusal leaves the row unsaved with the typed
    // values still in place. A text of blanks counts as empty.
    if (fields->NumberEdit()->text().trimmed().isEmpty()) {
        ShowInfoMessage(QStringLiteral("必须输入") + fields->Label(1)->text());
        fields->NumberEdit()->setFocus(Qt::OtherFocusReason);
        return;
    }
    // The dispatch date as its box shows it; a box the dictionary left out shows nothing, and then
    // the date the new order was given counts.
    TXBDBComboEdit* date = fields->ComboEdit(QStringLiteral("SERVER_DATE"));
    // An empty DataField is how a box that the layout did not bind is recognised.
    const QString dateText =
        date->DataField().isEmpty() ? text(EditDataSet, QStringLiteral("SERVER_DATE")) : date->text();
    if (dateText.trimmed().isEmpty()) {
        ShowInfoMessage(QStringLiteral("必须输入") + fields->Label(2)->text());
        date->setFocus(Qt::OtherFocusReason);
        return;
    }
    TXBBasePopEditShowForm::button_saveClick(Sender);
}

void TEditClientServerForm::button_cancelClick(QObject* Sender) {
    TXBBasePopEditShowForm::button_cancelClick(Sender);
    ShowServerStatusPanel();
}

void TEditClientServerForm::RecordMoved() {
    ShowServerStatusPanel();
}

// ---- the pickers ----

bool TEditClientServerForm::PickServerDate(const QString& column) {
    return PickRecordDate(EditDataSet, fields->ComboEdit(column), column);
}

bool TEditClientServerForm::PickServerTextFieldValue(int box) {
    // Box 4 gives SERVER_TEXT_FIELD4. The name selects the order column, its caption and, through
    // ServerValueTableOf, the table XB_SERVER_TEXT_FIELD4_TABLE.
    const QString column = QStringLiteral("SERVER_TEXT_FIELD%1").arg(box);
    return PickRecordListValue(EditDataSet, column, ServerFieldCaption.value(column), ServerValueTableOf(column));
}

void TEditClientServerForm::PickServerEmployee() {
    // While the order is only being viewed, or when the caller gave no picker, the button does
    // nothing.
    if (!XBIsEditing(EditDataSet) || !EmployeePicker) return;
    // The picker belongs to the caller and may carry a setting from an earlier use, so this is set
    // on each call.
    EmployeePicker->SelectDeptOnly = false;
    ForceFocus(EmployeePicker);
    if (EmployeePicker->showModal() != ui::mrOk) return;
    writeField(EditDataSet, QStringLiteral("SERVER_EMPLOYEE_NAME"),
               text(EmployeePicker->Query_Select, QStringLiteral("EMPLOYEE_NAME")));
}

bool TEditClientServerForm::PickServerClient(const QString& typed, bool forced) {
    // The result goes to OnSelect as `stay`: true holds the focus in the client box, false lets it
    // move on.
    if (!XBIsEditing(EditDataSet)) return true;
    // Without a picker the order's client is fixed.
    TSelectClientForm* picker = ClientPicker;
    // A fixed client counts as settled, so the focus may leave the box although nothing was
    // copied.
    if (!picker) return false;
    if (ClientFieldQuery && !ClientFieldQuery->Active()) ClientFieldQuery->Open();
    // The picker is the caller's too, so its sources and the call's client filter are handed over
    // again each time, before PresetTypedClient searches with them.
    picker->FieldQuery = ClientFieldQuery;
    picker->RegionLookup = RegionQuery;
    picker->RegionPicker = RegionPicker;
    picker->PhoneCondition = PresetClientFilter;
    picker->PhoneNumber = PresetClientFilterText;
    TXBQuery* clients = picker->Query;
    // The region name's lookup dataset is attached only while the client query is still closed; an
    // open query keeps the one it has.
    if (!clients->Active())
        clients->FieldByName(QStringLiteral("CLIENT_REGION_NAME"))->LookupDataSet = RegionQuery;
    const bool single = picker->PresetTypedClient(typed);
    // Enter on a number that fits exactly one client skips the window and copies at once. From the
    // button, the same text still opens it.
    if (forced || !single) {
        ForceFocus(picker);
        // A cancelled picker leaves the client columns of the order untouched.
        if (picker->showModal() != ui::mrOk) return true;
    }
    CopyRecordColumns(clients, EditDataSet, clientColumns());
    ShowServerStatusPanel();
    return false;
}

void TEditClientServerForm::moneyTotal() {
    // The boxes' text also changes when another row is shown. This test keeps leafing through
    // orders from writing a total.
    if (!XBIsEditing(EditDataSet)) return;
    TField* total = EditDataSet->FindField(QStringLiteral("SERVER_TOTAL_MONEY"));
    if (!total) return;
    // The sum is taken from the text of the two boxes, whose change led here: amounts read as
    // 120.5 and 30 store 150.5. A change in either box recomputes the whole sum.
    total->SetAsFloat(MoneyTextToFloat(fields->Edit(QStringLiteral("SERVER_MONEY"))->text()) +
                      MoneyTextToFloat(fields->Edit(QStringLiteral("SERVER_ADJUNCT_MONEY"))->text()));
}

// ---- audit, copy and print ----

void TEditClientServerForm::button_OkClick(QObject*) {
    if (EditDataSet) AuditServerOrder(*EditDataSet, ClientRecordDataSet);
    ShowServerStatusPanel();
}

bool TEditClientServerForm::RecountClientServerNumber() {
    // The leading :: is needed, because inside the class the plain name finds this method and
    // hides the free function that does the count.
    return ::RecountClientServerNumber(*EditDataSet, ClientRecordDataSet);
}

void TEditClientServerForm::Button_CopyClick(QObject*) {
    if (!XBHasRecords(EditDataSet)) {
        ShowInfoMessage(QStringLiteral("没有当前派工单据，不能进行复制"));
        return;
    }
    QString number;
    // The number is asked for before a row is added, so cancelling the dialog leaves the dataset
    // on the original order.
    if (!AutoServerId) {
        TSetBillIDForm dialog;
        if (dialog.showModal() != ui::mrOk) return;
        number = dialog.XBEdit1->text().trimmed();
    }
    // The table's columns and the client's joined to them; looked-up and calculated values follow.
    TFieldTexts copied;
    // The values are gathered before XBRecordAdd, because the add makes the new row current and
    // the same fields would then no longer give the original's values.
    for (int i = 0; i < EditDataSet->FieldCount(); ++i) {
        const TField* f = EditDataSet->Fields(i);
        if (f->FieldKind() == TFieldKind::fkData &&
            !uncopiedColumns().contains(f->FieldName(), Qt::CaseInsensitive))
            copied.append({f->FieldName(), f->AsString()});
    }
    XBRecordAdd(EditDataSet);
    // Written after the add, so a copied value replaces a preset in the same column. The columns
    // of uncopiedColumns keep what the add gave them.
    for (const auto& [field, value] : copied)
        writeField(EditDataSet, field, value);
    if (!AutoServerId) {
        try {
            EditDataSet->FieldByName(QStringLiteral("SERVER_ID"))->SetAsString(number);
        } catch (const std::exception&) {
            ShowErrorMessage(QStringLiteral("数据复制过程发生错误"));
            return;
        }
    }
    // The new row is not stored yet: button_saveClick still has to check its number and date and
    // save it.
    ShowInfoMessage(QStringLiteral("单据数据复制完成"));
}

void TEditClientServerForm::Button_PrintClick(QObject*) {
    if (!XBHasRecords(EditDataSet)) return;
    PrintServerOrder(ServerOrderPrintOf(PrintFields, EditDataSet), this);
}
