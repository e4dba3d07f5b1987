/*
 * Maintains, audits and prints the complaints of one client. ShowClientTrucks builds the list,
 * hands it the caller's client query, print fields, button and rights, and shows it modally. The
 * constructor installs handlers that read those fields only when they run, which is why the fields
 * can be set after construction. Adding, editing and double-clicking all pass through
 * openEditWindow on the list's own query. The set-up raises the shared TruckLayoutReset flags,
 * which the destructor tests when a list closes.
 */
#include "complaints/SelectClientTruckForm.h"

#include "records/WindowOpener.h"

#include "base/FormWiring.h"
#include "base/XBFormActions.h"
#include "complaints/EditClientTruckForm.h"
#include "complaints/SetClientTruckFieldForm.h"
#include "controls/XBNDBGrid.h"
#include "core/ControlTag.h"
#include "core/Globals.h"
#include "core/Messages.h"
#include "core/XBDataSource.h"
#include "core/XBQuery.h"
#include "platform/ui/Guard.h"
#include "records/SetStatusForm.h"
#include "reports/SelectPrintTableForm.h"
#include "visits/OrderLinkedColumns.h"

#include <QAbstractButton>
#include <QPushButton>
#include <QScopeGuard>

namespace {
// The client columns asked of the caller's print fields in Button_PrintClick; the order here is
// the order in which they are asked for.
const QStringList& printedClientColumns() {
    static const QStringList l{QStringLiteral("CLIENT_ID"),
                               QStringLiteral("CLIENT_NAME"),
                               QStringLiteral("CLIENT_PHONE"),
                               QStringLiteral("CLIENT_ADD"),
                               QStringLiteral("CLIENT_RELATION_NAME"),
                               QStringLiteral("SELL_DATE"),
                               QStringLiteral("ENDPRODUCT_NAME"),
                               QStringLiteral("ENDPRODUCT_STANDARD")};
    return l;
}
} // namespace

TSelectClientTruckForm::TSelectClientTruckForm(QWidget* owner)
    : TTruckListForm(owner, TTruckListKind::ClientTrucks) {
    setObjectName(QStringLiteral("SelectClientTruckForm"));
    setWindowTitle(TruckTitle + QStringLiteral("录入编辑窗口"));
    button_find->setVisible(false);
    SetButtonAvailable(button_find, false);
    button_Ok->setText(QStringLiteral("设置"));
    // Created before the row is placed and the handlers are wired, since both steps below use the
    // pointer.
    Button_Check = XBBitButton(Panel2, "Button_Check", QStringLiteral("审核"), 0, 0);
    // Eleven buttons side by side on the first row, the set-up, documents and close on the second;
    // the set-up's place stays empty while it is hidden.
    PlaceLinkedButtonRow({button_add, button_edit, button_delete, button_save, button_cancel, button1_first,
                          button1_prior, button1_next, button1_last, Button_Print, Button_Check},
                         28, 4);
    PlaceLinkedButtonRow({button_Ok, button_File, button_close}, 332, 31);
    WireFormButtons(
        Buttons, DS,
        {{Button_Check, &TXBDataSource::Button_Check, 0,
          MemberHandler(this, &TSelectClientTruckForm::Button_CheckClick)},
         {Button_Print, nullptr, 0, MemberHandler(this, &TSelectClientTruckForm::Button_PrintClick)}});
    // The grid argument is dropped: DBGridDblClick works on the current row of Query.
    DBGrid->OnDblClick = [this](TDBGridEh*) { ui::guarded([this] { DBGridDblClick(); }); };

    InstallTruckDeletion(*Query);
    // The handler already on the query is kept by value and run first by its replacement, so for
    // the copied columns the client's values are written last and stand.
    const TDataSetNotifyEvent afterInsert = Query->AfterInsert;
    Query->AfterInsert = [this, afterInsert](TDataSet* ds) {
        if (afterInsert) afterInsert(ds);
        QStringList copied{QStringLiteral("CLIENT_RECORD_ID"), QStringLiteral("CLIENT_NAME"),
                           QStringLiteral("CLIENT_ID"),        QStringLiteral("CLIENT_ADD"),
                           QStringLiteral("CLIENT_PHONE"),     QStringLiteral("CLIENT_RELATION_NAME")};
        // Listed by order: a new complaint belongs to that order too.
        if (LinkColumn == QLatin1String("SERVER_RECORD_ID")) copied.prepend(LinkColumn);
        // LinkColumn and the current row of ClientQuery are read at each insert, not at
        // construction, so a new complaint takes the client the list stands on at that moment. A
        // column the complaint query does not have is passed over.
        for (const QString& column : copied)
            if (TField* f = ds->FindField(column)) f->SetAsString(TruckListText(ClientQuery, column));
    };
}

TSelectClientTruckForm::~TSelectClientTruckForm() {
    // A set-up elsewhere changed the complaint columns: every user's layout of this grid goes.
    if (TruckLayoutReset[TruckListsLayoutFlag]) {
        DBGrid->ResetAllUsersColumnLayout();
        // Cleared so that the next list to close does not wipe layouts saved in the meantime.
        // button_OkClick raises this flag as well, so a window that ran the set-up itself also
        // comes through here.
        TruckLayoutReset[TruckListsLayoutFlag] = false;
    }
}

// Only a system user keeps the set-up button. This is settled before the base class carries on
// with showing the list.
void TSelectClientTruckForm::FormShow() {
    if (!IsSystemUser) {
        button_Ok->setVisible(false);
        SetButtonAvailable(button_Ok, false);
    }
    TTruckListForm::FormShow();
}

// A column without a caption is left out together with its value. With captions "No" and "Name"
// for the first two and none for ENDPRODUCT_NAME, the line reads "No:C01  Name:Li  ", each part
// ending in two spaces.
QString TSelectClientTruckForm::HeaderLine() {
    QString line;
    for (const char* column : {"CLIENT_ID", "CLIENT_NAME", "ENDPRODUCT_NAME"}) {
        const QString caption = ClientFieldCaption.value(QLatin1String(column));
        if (!caption.isEmpty())
            line += caption + QLatin1Char(':') + TruckListText(ClientQuery, QLatin1String(column)) +
                    QStringLiteral("  ");
    }
    return line;
}

// The two flags tell the callers apart: add, edit, or neither for a double click, which opens the
// current complaint without starting an edit. The window gets the list's own Query and a pointer
// into Rules(), so both must stay in place until showModal returns.
void TSelectClientTruckForm::openEditWindow(bool add, bool edit) {
    TEditClientTruckForm form;
    form.EditDataSet = Query;
    form.Rights = Rights;
    form.FieldQuery = QyFieldName;
    form.CheckData = &Rules().Checks;
    form.Button_Client->setVisible(false);
    SetButtonAvailable(form.Button_Client, false);
    form.AddOnShow = add;
    form.EditOnShow = edit;
    ForceFocus(&form);
    form.showModal();
}

void TSelectClientTruckForm::button_addClick(QObject*) {
    openEditWindow(true, false);
}

// Needs a current complaint, unlike adding, so on an empty list nothing opens.
void TSelectClientTruckForm::button_editClick(QObject*) {
    if (XBHasRecords(Query)) openEditWindow(false, true);
}

void TSelectClientTruckForm::DBGridDblClick() {
    if (XBHasRecords(Query)) openEditWindow(false, false);
}

void TSelectClientTruckForm::Button_CheckClick(QObject*) {
    if (!XBHasRecords(Query)) return;
    QString chosen;
    // XBQueryVerify runs only when the choice was confirmed; otherwise `chosen` is ignored and the
    // complaint keeps its status.
    if (ChooseAuditStatus({TruckOpenStatus, TruckAuditedStatus},
                          TruckListText(Query, QStringLiteral("STATUS")), chosen))
        Query->XBQueryVerify(chosen);
}

void TSelectClientTruckForm::Button_PrintClick(QObject*) {
    // The client's columns first, as the caller's list prints them, then the complaint's.
    TPrintFieldsArray fields = LinkedPrintFields(ClientPrintFields, printedClientColumns(), -1);
    // Appended to a local array: ClientPrintFields and PrintFields stay as they are, and printing
    // twice does not double the columns.
    fields.insert(fields.end(), PrintFields.begin(), PrintFields.end());
    ShowPrintChoice(
        QStringLiteral("SelectClientTruckForm"),
        ListPrintChoice(Query, fields,
                        QStringLiteral("设置") + TruckTitle + QStringLiteral("报表(主从报表模版)"),
                        QStringLiteral("M,SelectClientTruckForm.Query"), TruckTitle + QStringLiteral("报表")),
        this);
}

void TSelectClientTruckForm::button_OkClick(QObject*) {
    const bool changed = ShowFieldDesigner<TSetClientTruckFieldForm>(QyFieldName);
    // Done before the early return, so a changed TruckTitle reaches the opener's button even when
    // no field changed. The button is optional.
    if (OpenerButton) OpenerButton->setText(TruckTitle + QStringLiteral("资料"));
    if (!changed) return;
    ResetTruckLayouts();
    // Every flag is raised, not just this list's, so each list that tests one drops its old layout
    // on closing. The current window takes over the changed fields last, through
    // ApplyFieldChanges.
    TruckLayoutReset.fill(true);
    ApplyFieldChanges();
}

void ShowClientTrucks(TXBQuery* clients, TDataSet* regions, const TPrintFieldsArray& clientPrintFields,
                      QAbstractButton* button, TXBChild& child) {
    // The list is built only inside the callback, which receives the rights to use. The callback
    // holds its captures by reference, so it is valid only while this function is running.
    OpenLinkedList({clients, QStringLiteral("没有客户记录,不能有") + TruckTitle + QStringLiteral("资料"),
                    TruckProgramName, &child, button},
                   [&](const TRightsData& rights) {
                       TSelectClientTruckForm list;
                       list.ClientPrintFields = clientPrintFields;
                       list.OpenerButton = button;
                       list.Rights = rights;
                       // The caller's query itself, not a copy: moving through the clients in the
                       // list also moves the caller's current row.
                       list.ClientQuery = clients;
                       list.RegionDataSet = regions;
                       ForceFocus(&list);
                       list.showModal();
                   });
}
