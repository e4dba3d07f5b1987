/*
 * Lists the dispatch orders of one client, or those matching a telephone call's condition, and
 * lets the operator work on them. The constructor wires the buttons to handlers that read the
 * caller's fields at click time, so the caller can set those fields after construction but before
 * showing the window. CallerCondition decides both what is listed and where a new order takes its
 * client data from, while CallerPhone decides the header line. Adding, editing and displaying go
 * through openEditWindow, which works on the same Query as the grid.
 */
#include "dispatchviews/SelectClientServerForm.h"

#include "base/FormWiring.h"
#include "base/XBFormButtons.h"
#include "controls/XBNDBGrid.h"
#include "core/ControlTag.h"
#include "core/Globals.h"
#include "core/Messages.h"
#include "core/SqlFunctions.h"
#include "core/XBDataSource.h"
#include "core/XBQuery.h"
#include "dispatch/SelectAdjunctLinesForm.h"
#include "dispatch/SelectClientServerFileForm.h"
#include "dispatch/SelectEmployeeEditForm.h"
#include "dispatch/ServerAudit.h"
#include "dispatchviews/OrderLinkedLists.h"
#include "dispatchviews/ServerListActions.h"
#include "platform/db/Database.h"
#include "platform/ui/Guard.h"
#include "staff/SelectEmployeeForm.h"
#include "visits/SelectClientAwakeForm.h"

#include <QLabel>
#include <QPushButton>
#include <QScopeGuard>

namespace {
// The client's columns a new order takes, in their order.
const QStringList& clientColumns() {
    // Built once, at the first call. The same names are read from the client row and written to
    // the order, so a column has to be called alike on both sides to be carried over.
    static const QStringList l = [] {
        QStringList c;
        for (const char* n :
             {"CLIENT_RECORD_ID", "CLIENT_ID", "CLIENT_NAME", "CLIENT_RELATION_NAME", "CLIENT_PHONE",
              "CLIENT_ADD", "CLIENT_REGION_ID", "SELL_DATE", "ENDPRODUCT_NAME", "ENDPRODUCT_STANDARD",
              "ENDPRODUCT_TYPE_ID", "SERVER_NUMBER"})
            c << QLatin1String(n);
        return c;
    }();
    return l;
}

// A field the dataset lacks, or one that is not a stored data field such as a lookup, is skipped
// silently, so the column list may be wider than the order's fields.
void writeText(TDataSet* ds, const QString& field, const QString& value) {
    if (TField* f = ds->FindField(field); f && f->FieldKind() == TFieldKind::fkData) f->SetAsString(value);
}

QPushButton* barButton(QWidget* parent, const char* name, const QString& caption, int left, int top,
                       int width) {
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(QLatin1String(name));
    b->setGeometry(left, top, width, 27);
    return b;
}
} // namespace

TSelectClientServerForm::TSelectClientServerForm(QWidget* owner)
    : TServerOrderListForm(owner, TServerListKind::ClientOrders, true) {
    setObjectName(QStringLiteral("SelectClientServerForm"));
    setWindowTitle(QStringLiteral("售后服务派工单据编辑显示窗口"));
    button_find->setText(QStringLiteral("派工资料"));
    button_find->setVisible(false);
    SetButtonAvailable(button_find, false);
    button_Ok->setText(QStringLiteral("设置"));

    Panel3->setFixedHeight(62);
    Button_Check = barButton(Panel3, "Button_Check", QStringLiteral("审核"), 10, 30, 90);
    // In the bottom row between "设置" and the close button.
    button_File = XBBitButton(Panel2, "button_File", QStringLiteral("电子文档"), 1, 4);
    SpeedButton1 = barButton(Panel3, "SpeedButton1", QStringLiteral("服务人员费用"), 230, 30, 110);
    SpeedButton2 = barButton(Panel3, "SpeedButton2", QStringLiteral("售后配件更换"), 340, 30, 110);
    SpeedButton3 = barButton(Panel3, "SpeedButton3", QStringLiteral("售后投诉资料"), 450, 30, 110);
    SpeedButton4 = barButton(Panel3, "SpeedButton4", QStringLiteral("售后回访资料"), 560, 30, 110);
    SpeedButton5 = barButton(Panel3, "SpeedButton5", QStringLiteral("事务提醒资料"), 670, 30, 110);
    // Both buttons share one handler body. b and kind are captured by copy because they are loop
    // variables and no longer exist when a click arrives, whereas Query, RegionDataSet and
    // PrintFields are read through this at the time of the click.
    for (auto [b, kind] :
         {std::pair{SpeedButton3, TOrderLinked::Complaints}, std::pair{SpeedButton4, TOrderLinked::Visits}})
        connect(b, &QPushButton::clicked, this, [this, b, kind] {
            ui::guarded([&] { ShowOrderLinkedRecords(kind, Query, RegionDataSet, PrintFields, b, XBChild); });
        });
    connect(SpeedButton5, &QPushButton::clicked, this, [this] {
        ui::guarded([this] {
            // A reference to the pointer itself, either the caller's or this window's own, so a
            // picker stored through it stays in that field and is found again by the next click
            // here or on SpeedButton1.
            TSelectEmployeeForm*& picker = EmployeePicker ? EmployeePicker : ownEmployeePicker;
            ShowClientReminders(Query, true, picker, SpeedButton5, XBChild, this);
        });
    });
    WireFormButtons(
        Buttons, DS,
        {{Button_Check, &TXBDataSource::Button_Check, 0,
          MemberHandler(this, &TSelectClientServerForm::Button_CheckClick)},
         {button_File, &TXBDataSource::SpeedButton2, 0,
          MemberHandler(this, &TSelectClientServerForm::button_FileClick)},
         {Button_Print, nullptr, 0, MemberHandler(this, &TSelectClientServerForm::button_printClick)}});
    connect(SpeedButton2, &QPushButton::clicked, this, [this] {
        ui::guarded(
            [this] { ShowAdjunctLines(TAdjunctOwner::Order, Query, Rights, PrintFields, SpeedButton2); });
    });
    connect(SpeedButton1, &QPushButton::clicked, this, [this] {
        SpeedButton1->setEnabled(false);
        // Runs on every way out of the handler, so the button cannot stay disabled after a
        // failure.
        const auto enable = qScopeGuard([this] { SpeedButton1->setEnabled(true); });
        ui::guarded([this] { SpeedButton1Click(); });
    });
    DBGrid->OnDblClick = [this](TDBGridEh*) { ui::guarded([this] { DBGridDblClick(); }); };

    InstallServerDeletion(*Query);
    // The handler already installed is kept and called first, so the defaults below are written on
    // top of what it has filled in. Assigning without this copy would drop it.
    const TDataSetNotifyEvent afterInsert = Query->AfterInsert;
    Query->AfterInsert = [this, afterInsert](TDataSet* ds) {
        if (afterInsert) afterInsert(ds);
        newOrderDefaults(ds);
    };
}

TSelectClientServerForm::~TSelectClientServerForm() = default;

void TSelectClientServerForm::FormShow() {
    // Only an administrator keeps 设置. The three buttons are then set 76 apart (347, 423, 499),
    // with 电子文档 between 设置 and the close button. For anyone else 设置 is both hidden and marked
    // unavailable, since F3 is tied to it as well.
    if (IsSystemUser && button_Ok->isVisibleTo(this)) {
        button_Ok->move(347, button_Ok->y());
        button_File->move(423, button_File->y());
        button_close->move(499, button_close->y());
    } else {
        button_Ok->setVisible(false);
        SetButtonAvailable(button_Ok, false);
    }
    TServerOrderListForm::FormShow();
}

// A caller's number takes precedence and gives the call line. Otherwise the line is made of
// caption:value pairs from the client's row, each followed by two spaces; a column without a
// caption in the client dictionary is left out.
QString TSelectClientServerForm::HeaderLine() {
    if (!CallerPhone.isEmpty())
        return QStringLiteral("来电号码:") + CallerPhone + QStringLiteral("  来电时间:") + CallTime;
    QString line;
    for (const char* column : {"CLIENT_ID", "CLIENT_NAME", "ENDPRODUCT_NAME"}) {
        const QString caption = ClientFieldCaption.value(QLatin1String(column));
        if (!caption.isEmpty())
            line += caption + QLatin1Char(':') + ServerListText(SourceDataSet, QLatin1String(column)) +
                    QStringLiteral("  ");
    }
    return line;
}

TFindCondition TSelectClientServerForm::ListCondition() {
    // A call's condition replaces the client condition entirely, it is not combined with it.
    if (!CallerCondition.IsEmpty()) return CallerCondition;
    return {QStringLiteral("A.CLIENT_RECORD_ID = :FIND1"),
            {ServerListText(SourceDataSet, QStringLiteral("CLIENT_RECORD_ID"))},
            {}};
}

// After the dispatch date and time: the caller's number, then the client's columns.
void TSelectClientServerForm::newOrderDefaults(TDataSet* ds) {
    // Written before the client's columns, which include CLIENT_PHONE: when a client is found, its
    // own number replaces this one. The caller's number therefore remains on orders from calls
    // without a known client.
    writeText(ds, QStringLiteral("CLIENT_PHONE"), CallerPhone);
    if (CallerCondition.IsEmpty()) {
        // With no client row there is nothing to copy, and the order keeps only the values set so
        // far.
        if (!XBHasRecords(SourceDataSet)) return;
        for (const QString& column : clientColumns())
            writeText(ds, column, ServerListText(SourceDataSet, column));
        return;
    }
    // For a call, the source row is relied on only for the client's identifier; the columns
    // themselves are read from the client table. An empty identifier, or one with no row in that
    // table, leaves the order without client data.
    const QString client = ServerListText(SourceDataSet, QStringLiteral("CLIENT_RECORD_ID"));
    if (client.isEmpty()) return;
    const std::unique_ptr<TQuery> row =
        OpenSql(db::ServerDatabaseName,
                QStringLiteral("SELECT * FROM XB_CLIENT_TABLE WHERE CLIENT_RECORD_ID = :CLIENT_RECORD_ID"),
                {{QStringLiteral("CLIENT_RECORD_ID"), client}});
    if (row->IsEmpty()) return;
    for (const QString& column : clientColumns())
        writeText(ds, column, ServerListText(row.get(), column));
}

// command is a TServerEditCommand carried as an int and cast back at the call. The links hold
// pointers to this window's query and rules, which stay valid because the edit window is modal and
// closes before this returns.
void TSelectClientServerForm::openEditWindow(int command) {
    TServerListLinks l;
    l.Orders = Query;
    l.Rights = Rights;
    l.ServerDictionary = QyFieldName;
    l.ClientDictionary = ClientFieldQuery;
    l.Regions = RegionDataSet;
    l.Rules = &Rules();
    l.PrintFields = PrintFields;
    l.RegionPicker = RegionPicker;
    l.EmployeePicker = EmployeePicker;
    l.ClientPicker = ClientPicker;
    l.ClientRow = SourceDataSet;
    // The two preset values come from a call: the condition limiting the client picker and the
    // number that goes with it.
    l.PresetClientFilter = CallerClientFilter;
    l.PresetClientFilterText = CallerPhone;
    OpenServerEditWindow(l, TServerEditCommand(command));
}

void TSelectClientServerForm::button_addClick(QObject*) {
    openEditWindow(int(TServerEditCommand::Add));
}

void TSelectClientServerForm::button_editClick(QObject*) {
    openEditWindow(int(TServerEditCommand::Edit));
}

void TSelectClientServerForm::DBGridDblClick() {
    // Show sets neither the add nor the edit flag of the edit window, so a double click opens the
    // order without starting a change.
    openEditWindow(int(TServerEditCommand::Show));
}

void TSelectClientServerForm::button_OkClick(QObject*) {
    // ApplyFieldChanges is handed over as a callback and runs only if the field set-up reports a
    // change; choosing the reminder field does not call it.
    RunServerListSetup(QyFieldName, [this] { ApplyFieldChanges(); });
}

void TSelectClientServerForm::Button_CheckClick(QObject*) {
    AuditServerOrder(*Query, SourceDataSet);
}

void TSelectClientServerForm::button_FileClick(QObject*) {
    button_File->setEnabled(false);
    // The state is read on leaving, not on entering: the button comes back only if the orders are
    // not being edited at that moment.
    const auto enable = qScopeGuard([this] { button_File->setEnabled(!XBIsEditing(Query)); });
    // The last argument is false here, while the drill-down list passes true to show the documents
    // read-only.
    ShowServerDocuments(Query, Rights, false);
}

void TSelectClientServerForm::button_printClick(QObject*) {
    // The true near the end asks for footer sums in the export, which the drill-down list leaves
    // out.
    PrintServerList(QStringLiteral("SelectClientServerForm"), Query, PrintFields, DBGrid,
                    QStringLiteral("设置售后服务派工单报表(单报表模版)"), QString(), true, this);
}

void TSelectClientServerForm::SpeedButton1Click() {
    TSelectEmployeeForm*& picker = EmployeePicker ? EmployeePicker : ownEmployeePicker;
    ShowServerEmployees(Query, Rights, picker, this);
}
