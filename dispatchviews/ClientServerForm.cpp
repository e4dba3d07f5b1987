/*
 * Lists the dispatch orders beside a tree of client regions and opens the records that belong to
 * the current order. The constructor prepares the query, grid, find dialog and lookups on top of
 * the base list window. At showing, the find dialog settles which orders are listed, NodeCondition
 * narrows them to a region, and BeforeListOpen may rewrite the SELECT before it runs. The grid,
 * the edit window and the windows behind the strip buttons all work on the same Query, so they act
 * on its current row. The edit window's pickers are created when first needed and then kept.
 */
#include "dispatchviews/ClientServerForm.h"

#include "base/FormWiring.h"
#include "base/XBFormActions.h"
#include "clients/ClientGridColumns.h"
#include "clients/ClientRegionForm.h"
#include "clients/SelectClientForm.h"
#include "clients/SelectClientRegionForm.h"
#include "clients/ShowClientForm.h"
#include "controls/FindFormDialog.h"
#include "controls/XBNDBGrid.h"
#include "controls/XBTreeView.h"
#include "core/ConditionBuilders.h"
#include "core/ControlTag.h"
#include "core/Globals.h"
#include "core/Messages.h"
#include "core/XBDataSource.h"
#include "core/XBQuery.h"
#include "dispatch/DispatchFieldDictionary.h"
#include "dispatch/SelectAdjunctLinesForm.h"
#include "dispatch/SelectClientServerFileForm.h"
#include "dispatch/SelectEmployeeEditForm.h"
#include "dispatch/ServerAudit.h"
#include "dispatch/ServerQuery.h"
#include "dispatchviews/OrderLinkedLists.h"
#include "dispatchviews/SelectShowClientServerForm.h"
#include "dispatchviews/ServerListActions.h"
#include "dispatchviews/ServerListColumns.h"
#include "platform/db/Query.h"
#include "platform/ui/Guard.h"
#include "records/CodeTree.h"
#include "staff/SelectEmployeeForm.h"
#include "visits/SelectClientAwakeForm.h"

#include <QScopeGuard>
#include <QToolButton>

namespace {
TTreeListSpec serverList() {
    TTreeListSpec s;
    s.DictionaryTable = QStringLiteral("SYS_CLIENT_SERVER_FIELD_TABLE");
    s.Select = ServerOrderSelectSql;
    // Conditions are appended to ServerOrderSelectSql with AND, so that SELECT must already
    // contain its WHERE. BeforeListOpen searches for the same joined text; change both together.
    s.ConditionJoin = QStringLiteral(" AND ");
    s.DefaultOrder = ServerListDefaultOrder;
    for (const char* n :
         {"SERVER_ID", "CREATE_NAME", "VERIFY_DATE", "VERIFY_NAME", "CREATE_DATE", "EDIT_NAME", "EDIT_DATE"})
        s.ShownFields << QLatin1String(n);
    s.RootCaption = QStringLiteral("客户区域");
    s.FindCaption = QStringLiteral("售后服务派工单");
    s.FindTable = ServerTableName;
    return s;
}

// Runs `open` with `button` disabled, as the related-record buttons do while their window is open.
void whileDisabled(QToolButton* button, const std::function<void()>& open) {
    button->setEnabled(false);
    // The guard runs on every way out, an exception from `open` included, so a window that fails
    // to open does not leave its button disabled.
    const auto enable = qScopeGuard([button] { button->setEnabled(true); });
    open();
}
} // namespace

struct TClientServerForm::Private {
    // The edit window receives a pointer to these rules, and InitServerFindFields rewrites one of
    // their messages in place, so they have to live as long as the window.
    TServerQueryRules rules;
    // Both pickers are built with the window as owner but freed here: members are destroyed before
    // the QObject base deletes its children, so neither is deleted twice.
    std::unique_ptr<TSelectClientRegionForm> regionPicker;
    std::unique_ptr<TSelectClientForm> clientPicker;
    TSelectEmployeeForm* employeePicker = nullptr; // owned by the window
};

TClientServerForm::TClientServerForm(QWidget* owner)
    : TTreeListForm(owner, serverList()), d(std::make_unique<Private>()) {
    setObjectName(QStringLiteral("ClientServerForm"));
    setWindowTitle(QStringLiteral("售后服务派工管理窗口"));
    ComposeName = QStringLiteral("售后服务管理");
    ProgramName = QStringLiteral("售后服务派工管理");

    button_check->setText(QStringLiteral("审核"));
    button_check->setVisible(true);
    Button_Other->setText(QStringLiteral("设 置"));
    Button_Other->setVisible(true);
    WireFormButtons(Buttons, DS,
                    {{Button_Other, &TXBDataSource::ButtonOther, 0,
                      MemberHandler(this, &TClientServerForm::Button_OtherClick)},
                     {button_print, nullptr, 0, MemberHandler(this, &TClientServerForm::button_printClick)}});

    // Two strips under the grid: the order's documents, client, orders and visits over its
    // complaints, reminders, parts and staff.
    SpeedButton4 = List().AddBarButton("SpeedButton4", QStringLiteral("电子文档资料"), true);
    SpeedButton1 = List().AddBarButton("SpeedButton1", QStringLiteral("相关客户资料"), true);
    SpeedButton2 = List().AddBarButton("SpeedButton2", QStringLiteral("全部派工单据"), true);
    SpeedButton3 = List().AddBarButton("SpeedButton3", DemandTitle + QStringLiteral("资料"), true);
    SpeedButton6 = List().AddBarButton("SpeedButton6", TruckTitle + QStringLiteral("资料"));
    SpeedButton7 = List().AddBarButton("SpeedButton7", QStringLiteral("事务提醒资料"));
    SpeedButton5 = List().AddBarButton("SpeedButton5", QStringLiteral("售后配件更换资料"));
    SpeedButton8 = List().AddBarButton("SpeedButton8", QStringLiteral("服务人员费用资料"));
    for (auto [b, kind] :
         {std::pair{SpeedButton3, TOrderLinked::Visits}, std::pair{SpeedButton6, TOrderLinked::Complaints}})
        connect(b, &QToolButton::clicked, this, [this, b, kind] {
            ui::guarded(
                [&] { ShowOrderLinkedRecords(kind, Query, QyClientRegion, PrintFields, b, XBChild); });
        });
    connect(SpeedButton7, &QToolButton::clicked, this, [this] {
        ui::guarded(
            [this] { ShowClientReminders(Query, true, d->employeePicker, SpeedButton7, XBChild, this); });
    });
    // The button stays disabled until its click method returns, so it cannot be pressed again
    // while that method's window is open. Buttons 3, 5, 6 and 7 are not bound this way; they are
    // passed to the functions they call.
    const auto bind = [this](QToolButton* b, void (TClientServerForm::*click)()) {
        connect(b, &QToolButton::clicked, this,
                [this, b, click] { ui::guarded([&] { whileDisabled(b, [&] { (this->*click)(); }); }); });
    };
    bind(SpeedButton1, &TClientServerForm::SpeedButton1Click);
    bind(SpeedButton2, &TClientServerForm::SpeedButton2Click);
    bind(SpeedButton4, &TClientServerForm::SpeedButton4Click);
    connect(SpeedButton8, &QToolButton::clicked, this,
            [this] { ui::guarded([this] { SpeedButton8Click(); }); });
    connect(SpeedButton5, &QToolButton::clicked, this, [this] {
        ui::guarded(
            [this] { ShowAdjunctLines(TAdjunctOwner::Order, Query, Rights, PrintFields, SpeedButton5); });
    });

    // Merely described here: SpeedButton1Click opens it when it is first needed, whereas
    // QyClientRegion is opened at the end of this constructor.
    QyClientFieldName = new TXBQuery(this);
    QyClientFieldName->setObjectName(QStringLiteral("QyClientFieldName"));
    QyClientFieldName->SetTableName(QStringLiteral("SYS_CLIENT_FIELD_TABLE"));
    QyClientFieldName->SetSQL(QStringLiteral("SELECT  *  FROM  SYS_CLIENT_FIELD_TABLE ORDER BY FIELD_ORDER"));
    QyClientRegion = new TXBQuery(this);
    QyClientRegion->setObjectName(QStringLiteral("QyClientRegion"));
    QyClientRegion->SetTableName(QStringLiteral("XB_CLIENT_REGION_TABLE"));
    QyClientRegion->SetSQL(QStringLiteral("SELECT  *  FROM  XB_CLIENT_REGION_TABLE"));
    QyEndProductType = NewProductTypeLookup(this);

    // InitServerFindFields builds a message from these two captions, so an empty one gets a
    // default; a caption that is already set is kept.
    for (const auto& [column, caption] :
         {std::pair{"CLIENT_ID", "客户编号"}, std::pair{"CLIENT_NAME", "客户名称"}})
        if (ClientFieldCaption.value(QLatin1String(column)).isEmpty())
            ClientFieldCaption[QLatin1String(column)] = QString::fromUtf8(caption);
    DeclareServerListFields(*Query, QyClientRegion, QyEndProductType);
    SetupServerQuery(*Query, d->rules);
    // With no completion status the base window's rule stands: only "未审核" orders are open.
    Query->ActiveStatus = true;
    AutoServerId = d->rules.AutoServerId;
    InstallServerDeletion(*Query);
    // FieldsArray goes in by address because InitServerFindFields assigns its contents separately,
    // each time the fields are arranged.
    SetupServerListGrid(*DBGrid1, &FieldsArray, TServerListKind::Management,
                        QStringLiteral("ClientServerForm"), QStringLiteral("SYS_CLIENT_SERVER_TABLE"));
    DBGrid1->OnDblClick = [this](TDBGridEh*) { ui::guarded([this] { DBGrid1DblClick(); }); };
    // The popups get the address of the picker pointer, as the pointer itself is still null here.
    // They and openEditWindow thus share one picker.
    InstallServerFindPopups(*FindFormDialog, &d->employeePicker, this);

    LoadDictionary(SeedServerFieldTable);
    QyClientRegion->XBQueryOpen();
}

TClientServerForm::~TClientServerForm() = default;

// Null until a picker has been created, which openEditWindow does at the latest.
TSelectEmployeeForm* TClientServerForm::EmployeePicker() const {
    return d->employeePicker;
}

void TClientServerForm::ListShowing() {
    // Overrides the constructor's setting at showing: the setup button is for system users alone.
    Button_Other->setVisible(IsSystemUser);
    XBSetupQueryDefaults(QyClientRegion, true);
    if (!FindCondition.IsEmpty()) {
        // A preset list: its orders by number, without asking.
        OrderByText = QStringLiteral(" ORDER BY SERVER_ID");
        return;
    }
    if (FindFormDialog->ExecuteFindDialog()) {
        // An empty condition stands for no restriction, so asking for all data lists every order.
        FindCondition = FindFormDialog->GetFindAllData() ? TFindCondition() : FindFormDialog->FindCondition();
        QString display;
        FindFormDialog->GetFindDisplayText(display);
        FindText = QStringLiteral("查找条件：") + display;
    } else {
        // Cancelling the find still leaves a query that can be opened, but without rows: the
        // quotes make the right side the literal text SERVER_RECORD_ID, which is not a value an
        // order is expected to carry.
        FindCondition = {QStringLiteral("SERVER_RECORD_ID ='SERVER_RECORD_ID'"), {}, {}};
        OrderByText = QStringLiteral(" ORDER BY SERVER_ID");
        FindText = QStringLiteral("查找条件：不显示资料");
    }
}

void TClientServerForm::SetTreeLevelSources(QTreeWidgetItem* node) {
    SetCodeTreeLevelSources(*XBTreeView, ClientRegionTreeKind(), node);
}

// The clients of the region's subtree, found through the region index, the code bound.
TFindCondition TClientServerForm::NodeCondition() {
    TFindCondition c;
    const int level = TXBTreeView::NodeLevel(CurrentNode());
    // Level 0 is the root, which stands for all regions, so its condition stays empty. Each level
    // adds three characters to a region code: a node at level 2 passes 3 * 2 = 6. The clients are
    // matched under alias B of the order SELECT.
    if (level > 0)
        c.Text =
            NumberPlaceholders(ClientCodeCondition(QStringLiteral("B"), QStringLiteral("CLIENT_REGION_ID"),
                                                   CurrentCode(), 3 * level, c.Params),
                               1);
    return c;
}

void TClientServerForm::ArrangeListFields() {
    OrderServerListFields(*Query, QyFieldName);
    InitServerFindFields();
}

// Rebuilds what depends on the dictionary: the grid and find fields, the print fields, the sort
// choices and the client check's message. The lists come from a single BuildServerListColumns
// result, which keeps them in step with each other. The find dialog is handed the fields last,
// once FieldsArray holds the new ones.
void TClientServerForm::InitServerFindFields() {
    TServerListColumns built = BuildServerListColumns(TServerListKind::Management, QyFieldName, *Query);
    FieldsArray = std::move(built.Fields);
    PrintFields = std::move(built.PrintFields);
    SortCaptions = built.SortCaptions;
    SortColumns = built.SortColumns;
    // Index 1 has to remain the check for an unknown client, since its text is replaced here. With
    // the constructor's default captions it reads 没有该客户编号和客户名称客户资料.
    d->rules.Checks[1].Message =
        QStringLiteral("没有该") + ClientFieldCaption.value(QStringLiteral("CLIENT_ID")) +
        QStringLiteral("和") + ClientFieldCaption.value(QStringLiteral("CLIENT_NAME")) +
        QStringLiteral("客户资料");
    FindFormDialog->SetFindFields(FieldsArray);
}

void TClientServerForm::BeforeListOpen() {
    // The list's fields were declared with this lookup as a source, so it is opened ahead of the
    // list.
    OpenProductTypeLookup(*QyEndProductType);
    // A find whose conditions are all on the client's columns is led by the client table: the
    // clients it names are found first and their orders through the orders' client index, where
    // SQLite would walk every order by its number and test its client. The same rows, in the same
    // order (ClientSubsetCondition).
    const QString head = ServerOrderSelectSql + QStringLiteral(" AND ");
    // A statement without a condition, or with a different beginning, does not match the head and
    // runs unchanged.
    if (!SelectText.startsWith(head)) return;
    const QString where = SelectText.mid(head.size());
    // One condition on another table's column is enough to keep the statement as it is, because
    // the client table could then no longer lead the search alone. The head already ends in a
    // blank, hence the trimming.
    if (ConditionOnAliasOnly(where, QStringLiteral("B")))
        SelectText = head + ClientSubsetCondition(QStringLiteral("B"), where).trimmed();
}

// The one way into the edit window, for adding, editing and viewing alike; `command` is a
// TServerEditCommand carried as an int. The links mostly hold plain pointers to objects this
// window keeps, so they stay valid as long as this window does. Each picker is tested separately
// because the employee picker can exist before the others.
void TClientServerForm::openEditWindow(int command) {
    if (!d->regionPicker) d->regionPicker = std::make_unique<TSelectClientRegionForm>(this);
    if (!d->employeePicker) d->employeePicker = new TSelectEmployeeForm(this);
    if (!d->clientPicker) d->clientPicker = std::make_unique<TSelectClientForm>(this);
    TServerListLinks l;
    l.Orders = Query;
    l.Rights = Rights;
    l.ServerDictionary = QyFieldName;
    l.ClientDictionary = QyClientFieldName;
    l.Regions = QyClientRegion;
    l.Rules = &d->rules;
    l.PrintFields = PrintFields;
    l.RegionPicker = d->regionPicker.get();
    l.EmployeePicker = d->employeePicker;
    l.ClientPicker = d->clientPicker.get();
    OpenServerEditWindow(l, TServerEditCommand(command));
}

void TClientServerForm::button_addClick(QObject*) {
    openEditWindow(int(TServerEditCommand::Add));
}

void TClientServerForm::button_editClick(QObject*) {
    openEditWindow(int(TServerEditCommand::Edit));
}

void TClientServerForm::DBGrid1DblClick() {
    openEditWindow(int(TServerEditCommand::Show));
}

void TClientServerForm::button_checkClick(QObject* Sender) {
    TTreeListForm::button_checkClick(Sender);
    AuditServerOrder(*Query, nullptr);
}

void TClientServerForm::Button_OtherClick(QObject*) {
    // ApplyFieldChanges goes along as a callback, so the setup decides when the list takes over
    // changed fields.
    RunServerListSetup(QyFieldName, [this] { ApplyFieldChanges(); });
}

void TClientServerForm::button_printClick(QObject*) {
    PrintServerList(QStringLiteral("ClientServerForm"), Query, PrintFields, DBGrid1,
                    QStringLiteral("设置售后服务派工单报表(单报表模版)"), QString(), true, this);
}

void TClientServerForm::SpeedButton4Click() {
    ShowServerDocuments(Query, Rights, false);
}

// The client window reads from the order query itself, whose rows carry the client's columns, and
// takes the field descriptions from the client dictionary. Without a current order there is no
// client to show, so an empty list ends in a message.
void TClientServerForm::SpeedButton1Click() {
    if (!XBHasRecords(Query)) {
        ShowInfoMessage(QStringLiteral("没有售后服务派工记录"));
        return;
    }
    if (!QyClientFieldName->Active()) QyClientFieldName->XBQueryOpen();
    TShowClientForm form;
    form.EditDataSet = Query;
    form.FieldDictionary = QyClientFieldName;
    ForceFocus(&form);
    form.showModal();
}

// The window is a local object that borrows this window's queries and dictionary, which outlive it
// because showModal returns before it is destroyed. The orders shown depend on the client of the
// current row, so an empty list is refused first.
void TClientServerForm::SpeedButton2Click() {
    if (!XBHasRecords(Query)) {
        ShowInfoMessage(QStringLiteral("没有售后服务派工记录,不能显示该客户的全部派工单据"));
        return;
    }
    TSelectShowClientServerForm form;
    form.SourceDataSet = Query;
    form.DrillDownMode = 0;
    form.Rights = Rights;
    form.RegionDataSet = QyClientRegion;
    form.ClientFieldQuery = QyClientFieldName;
    form.UseDictionary(QyFieldName);
    ForceFocus(&form);
    form.showModal();
}

void TClientServerForm::SpeedButton8Click() {
    ShowServerEmployees(Query, Rights, d->employeePicker, this);
}
