/*
 * Steps a caller's query from client to client and keeps one client's reminders in the form's own
 * Query. CallerRows() chooses the caller's list, callerText() reads its current row, and
 * RequeryClientReminders() turns that row into the header labels and the bound client of the SQL.
 * The constructor only wires handlers, because the caller's list, picker and Rights are assigned
 * afterwards; they must be in place before showModal(), when FormShow() reads them.
 * ShowClientReminders() keeps that order for both the client and the order variant.
 */
#include "visits/SelectClientAwakeForm.h"

#include "records/WindowOpener.h"

#include "base/FormWiring.h"
#include "base/XBFormActions.h"
#include "base/XBFormButtons.h"
#include "controls/XBDBComboEdit.h"
#include "controls/XBNDBGrid.h"
#include "core/Colors.h"
#include "core/ControlTag.h"
#include "core/Globals.h"
#include "core/Messages.h"
#include "core/XBDataSource.h"
#include "core/XBQuery.h"
#include "platform/ui/Guard.h"
#include "staff/SelectEmployeeForm.h"
#include "visits/ReminderRecords.h"

#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QScopeGuard>

#include <memory>

namespace {
QLabel* headerLabel(QWidget* parent, const char* name, int left, int width, Qt::Alignment alignment) {
    auto* l = new QLabel(parent);
    l->setObjectName(QLatin1String(name));
    l->setGeometry(left, 6, width, 16);
    l->setAlignment(alignment | Qt::AlignVCenter);
    return l;
}
} // namespace

TSelectClientAwakeForm::TSelectClientAwakeForm(QWidget* owner)
    : TSelectClientAwakeForm(Kind{"SelectClientAwakeForm", false}, owner) {}

// The base constructor has run and kind is set before the body starts, so everything below may
// branch on it. kind keeps the ObjectName pointer as given; both public constructors pass string
// literals.
TSelectClientAwakeForm::TSelectClientAwakeForm(const Kind& k, QWidget* owner)
    : TXBAppPopForm(owner), kind(k) {
    setObjectName(QLatin1String(kind.ObjectName));
    setWindowTitle(QStringLiteral("售后事务提醒信息窗口"));
    setFixedSize(680, 420);

    Label3 = headerLabel(Panel3, "Label3", 8, 80, Qt::AlignRight);
    Label2 = headerLabel(Panel3, "Label2", 92, 200, Qt::AlignLeft);
    Label7 = headerLabel(Panel3, "Label7", 300, 80, Qt::AlignRight);
    Label6 = headerLabel(Panel3, "Label6", 384, 280, Qt::AlignLeft);
    MakeReminderFieldBoxes(Fields, Panel3, DS, 26, kind.OrderRows);
    // Passed as callables because EmployeePicker is still null here; the lambda reads the member
    // when the boxes ask for it.
    Fields.Reminder = [this] { return Query; };
    Fields.EmployeePicker = [this] { return EmployeePicker; };
    Fields.ResultTable = QStringLiteral("XB_CLIENT_AWAKE_RESULT_TABLE");
    if (kind.OrderRows) Fields.DateCaption = QStringLiteral("错误的日期格式");

    button_Ok->setText(QStringLiteral("审核[F3]"));
    SetButtonAvailable(button_find, false);
    button_find->setVisible(false);
    // The status follows the verify right (beside an order the add right) while browsing.
    DS->Button_Check = button_Ok;
    WireFormButtons(Buttons, DS, {{Button_Print, nullptr, 0, [this](QObject*) { Button_PrintClick(); }}});
    MakeNavigationButtons(Buttons, {&button1_first, &button1_prior, &button1_next, &button1_last},
                          [this](TXBMove move) {
                              // Asked at each click, not at construction: the list is assigned
                              // later, and the order form's override of CallerRows() cannot be
                              // reached from this constructor. Without rows the click does
                              // nothing.
                              TXBQuery* rows = CallerRows();
                              if (!XBHasRecords(rows)) return;
                              XBMoveRecord(rows, move, false);
                              RequeryClientReminders();
                          });
    DS->OnStateChange = [this](TDataSource*) { stateChanged(); };

    FieldsArray = ReminderFieldsData(kind.OrderRows);
    CheckArray = {ReminderNumberCheck()};
    SetupReminderQuery(*Query, *UpdateSQL1, true);
    // The query gets the addresses of these member arrays. InsertArray and EditArray receive their
    // contents only in FormShow(), so they must be refilled in place and never moved elsewhere.
    Query->XBQuerySetFieldsData(&FieldsArray);
    Query->XBQuerySetCheckData(&CheckArray);
    Query->XBQuerySetInsertData(&InsertArray);
    Query->XBQuerySetEditData(&EditArray);
    Query->XBDS = DS;
    Query->ActiveControl = Fields.XBDBComboEdit14->objectName();
    // Stamps a new row with the same CLIENT_RECORD_ID by which RequeryClientReminders() filters;
    // without it the reminder would drop out of the list at the next requery. The caller's row is
    // read at insert time, so it follows the record buttons.
    Query->AfterInsert = [this](TDataSet*) {
        Query->FieldByName(NoReminderClient)->SetAsString(callerText("CLIENT_RECORD_ID"));
        if (kind.OrderRows)
            Query->FieldByName(QStringLiteral("SERVER_RECORD_ID"))
                ->SetAsString(callerText("SERVER_RECORD_ID"));
    };
    // Both kinds pass the same two names here rather than kind.ObjectName.
    SetupReminderGrid(*DBGrid, &FieldsArray, QStringLiteral("SelectClientAwakeForm"),
                      QStringLiteral("SYS_SELECT_CLIENT_AWAKE_TABLE"));
}

TSelectClientAwakeForm::~TSelectClientAwakeForm() {
    // Done first, while the grid and this class's members still exist. The state handler on DS
    // captures this, so the data source is detached before they go.
    DBGrid->SaveColumnLayout();
    DS->SetDataSet(nullptr);
}

// Gives an empty string when the list is null or empty or lacks the column, so the header and the
// query parameter can be filled without further checks.
QString TSelectClientAwakeForm::callerText(const char* field) const {
    TXBQuery* rows = CallerRows();
    if (!XBHasRecords(rows)) return {};
    const TField* f = rows->FindField(QLatin1String(field));
    return f ? f->AsString() : QString();
}

// The insert and edit data are built before the base class shows the form. RightCheck is set after
// the base call so that this value is the one that stands, and the query comes last.
void TSelectClientAwakeForm::FormShow() {
    InsertArray = ReminderInsertData(false);
    EditArray = ReminderEditData();
    DBGrid->LayoutUserId = UserId;
    TXBAppPopForm::FormShow();
    // Beside an order the status follows the add right.
    if (kind.OrderRows) DS->RightCheck = Rights.AddRight;
    RequeryClientReminders();
}

void TSelectClientAwakeForm::stateChanged() {
    // moUpDn is dropped while a reminder is being edited and returns with browsing; moEnter stays
    // in both states.
    XBChild->Options = XBIsEditing(Query) ? TMoveOptions(moEnter) : TMoveOptions(moEnter | moUpDn);
}

void TSelectClientAwakeForm::RequeryClientReminders() {
    // The same two columns, CLIENT_ID and CLIENT_NAME, are captioned from the order or the client
    // dictionary, depending on whose rows the caller passed.
    const TFieldCaptions& captions = kind.OrderRows ? ServerFieldCaption : ClientFieldCaption;
    Label3->setText(captions.value(QStringLiteral("CLIENT_ID")));
    Label7->setText(captions.value(QStringLiteral("CLIENT_NAME")));
    Label2->setText(callerText("CLIENT_ID"));
    Label6->setText(callerText("CLIENT_NAME"));
    // The old result is closed before the text changes, and the parameter is filled after SetSQL()
    // because its name comes from that text. Without a current client an empty identifier is
    // bound.
    Query->XBQueryClose();
    Query->SetSQL(
        QStringLiteral("SELECT * FROM XB_CLIENT_AWAKE_TABLE WHERE CLIENT_RECORD_ID = :CLIENT_RECORD_ID "
                       "ORDER BY AWAKE_DATE,AWAKE_ID"));
    Query->ParamByName(QStringLiteral("CLIENT_RECORD_ID"))->SetAsString(callerText("CLIENT_RECORD_ID"));
    Query->XBQueryOpen();
}

void TSelectClientAwakeForm::button_editClick(QObject* Sender) {
    // The ownership rule is asked before the base class can put the row into edit state; a refusal
    // leaves the query untouched.
    if (!ReminderOwnershipRule(Query, Rights, TReminderAction::Change)) return;
    TXBAppPopForm::button_editClick(Sender);
}

void TSelectClientAwakeForm::button_deleteClick(QObject* Sender) {
    if (!ReminderOwnershipRule(Query, Rights, TReminderAction::Delete)) return;
    TXBAppPopForm::button_deleteClick(Sender);
}

void TSelectClientAwakeForm::button_OkClick(QObject*) {
    if (!XBHasRecords(Query)) return;
    // A status change counts as a change of the reminder, so it passes the same rule as editing.
    // The base handler is not called.
    if (!ReminderOwnershipRule(Query, Rights, TReminderAction::Change)) return;
    ChangeReminderStatus(Query);
}

void TSelectClientAwakeForm::Button_PrintClick() {
    // Built from the labels, so the print names the client shown on screen. With captions A and B
    // and values 7 and Li the line reads "A7  BLi".
    const QString line =
        Label3->text() + Label2->text() + QStringLiteral("  ") + Label7->text() + Label6->text();
    PrintReminderList(Query, QStringLiteral("客户事务提醒资料"), line, this,
                      kind.OrderRows ? OrderReminderListMargins : ReminderListMargins);
}

TSelectClientServerAwakeForm::TSelectClientServerAwakeForm(QWidget* owner)
    : TSelectClientAwakeForm(Kind{"SelectClientServerAwakeForm", true}, owner) {
    // A TColor holds blue, green, red from high to low byte: 0x00F4F4FF is red FF, green F4, blue
    // F4, a very pale red.
    DBGrid->SetColor(colorFromTColor(0x00F4F4FF));
}

TSelectClientServerAwakeForm::~TSelectClientServerAwakeForm() = default;

// picker is a reference to the caller's pointer, so a picker made on the first call is found again
// on the next. The lambda captures by reference too, and therefore must run before this function
// returns.
void ShowClientReminders(TXBQuery* rows, bool orders, TSelectEmployeeForm*& picker, QWidget* button,
                         TXBChild* child, QWidget* owner) {
    OpenLinkedList({rows, {}, ReminderProgramName, child, button}, [&](const TRightsData& rights) {
        if (!picker) picker = new TSelectEmployeeForm(owner);
        std::unique_ptr<TSelectClientAwakeForm> form;
        if (orders) {
            // Kept in a variable of the derived type until OrderDataSet is set, since the base
            // type has no such member. The form has no Qt parent; the unique_ptr alone frees it
            // once the modal loop ends.
            auto w = std::make_unique<TSelectClientServerAwakeForm>();
            w->OrderDataSet = rows;
            form = std::move(w);
        } else {
            form = std::make_unique<TSelectClientAwakeForm>();
            form->ClientDataSet = rows;
        }
        form->EmployeePicker = picker;
        form->Rights = rights;
        ForceFocus(form.get());
        form->showModal();
    });
}
