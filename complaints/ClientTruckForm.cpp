/*
 * Runs the complaint browse list on top of TTreeListForm, which is given its list description
 * before the rest of the window is built. The constructor declares the query's fields, wires grid
 * and buttons and opens the two client look-up queries; ListShowing then installs the query rules
 * and asks for the first find. ArrangeListFields turns the field dictionary into grid, print and
 * sort columns, and NodeCondition turns the tree node into a filter. Adding, editing and
 * double-clicking meet in openEditWindow, which lends the live query, rules and look-ups to a
 * modal window. The TruckLayoutReset flags carry a change of columns from one kind of list window
 * to another.
 */
#include "complaints/ClientTruckForm.h"

#include "base/FormWiring.h"
#include "base/XBFormActions.h"
#include "clients/ClientFieldDictionary.h"
#include "clients/ClientRegionForm.h"
#include "clients/SelectClientRegionForm.h"
#include "clients/ShowClientForm.h"
#include "complaints/ComplaintFieldDictionary.h"
#include "complaints/EditClientTruckForm.h"
#include "complaints/SelectClientTruckFileForm.h"
#include "complaints/SetClientTruckFieldForm.h"
#include "complaints/TruckListColumns.h"
#include "controls/FindFormDialog.h"
#include "controls/XBNDBGrid.h"
#include "controls/XBTreeView.h"
#include "core/ConditionBuilders.h"
#include "core/ControlTag.h"
#include "core/Globals.h"
#include "core/Messages.h"
#include "core/XBDataSource.h"
#include "core/XBQuery.h"
#include "platform/ui/Guard.h"
#include "records/CodeTree.h"
#include "records/FieldDictionary.h"
#include "records/SetFieldForm.h"
#include "records/SetStatusForm.h"
#include "reports/SelectPrintTableForm.h"
#include "visits/SelectClientAwakeForm.h"

#include <QScopeGuard>
#include <QToolButton>

namespace {
// Called while the base class is being constructed, so it is a free function that touches no
// member of the form.
TTreeListSpec truckList() {
    TTreeListSpec s;
    s.DictionaryTable = TruckFieldDictionary.Table;
    s.Select = TruckBrowseSelectSql;
    s.ConditionJoin = QStringLiteral(" AND ");
    s.DefaultOrder = TruckListDefaultOrder(TTruckListKind::Browse);
    for (const char* n : {"TRUCK_ID", "CLIENT_ID", "CLIENT_NAME", "CREATE_NAME", "VERIFY_DATE", "VERIFY_NAME",
                          "CREATE_DATE", "EDIT_NAME", "EDIT_DATE"})
        s.ShownFields << QLatin1String(n);
    s.RootCaption = QStringLiteral("客户区域");
    s.FindCaption = TruckTitle + QStringLiteral("资料");
    s.FindTable = TruckTableName;
    return s;
}

// A related-data button runs its window while it is disabled.
void connectBarButton(QToolButton* button, QObject* context, std::function<void()> run) {
    // The lambda keeps its own copy of `run`, and the connection ends with `context`. The scope
    // guard enables the button again on each way out, so the button must still exist when `run`
    // returns.
    QObject::connect(button, &QToolButton::clicked, context, [button, run] {
        button->setEnabled(false);
        const auto enable = qScopeGuard([button] { button->setEnabled(true); });
        ui::guarded(run);
    });
}
} // namespace

TClientTruckForm::TClientTruckForm(QWidget* owner) : TTreeListForm(owner, truckList()) {
    setObjectName(QStringLiteral("ClientTruckForm"));
    setWindowTitle(TruckTitle + QStringLiteral("资料管理窗口"));
    ComposeName = QStringLiteral("售后服务管理");
    ProgramName = TruckTitle + QStringLiteral("资料管理");

    Button_Other->setText(QStringLiteral("设 置"));
    button_check->setText(QStringLiteral("审核"));
    for (QToolButton* b : {button_First, button_Prior, button_next, button_Last, Button_Other, button_check})
        b->setVisible(true);
    SetControlTag(button_check, ControlTags::None);
    // Each row pairs a button with its data source member, a number and a click handler. The audit
    // button has a member but an empty handler here; the print button has a handler but no member.
    WireFormButtons(Buttons, DS,
                    {{button_check, &TXBDataSource::Button_Check, 0, {}},
                     {Button_Other, &TXBDataSource::ButtonOther, 0,
                      MemberHandler(this, &TClientTruckForm::Button_OtherClick)},
                     {button_print, nullptr, 0, MemberHandler(this, &TClientTruckForm::button_printClick)}});

    SpeedButton1 = List().AddBarButton("SpeedButton1", QStringLiteral("相关客户资料"));
    SpeedButton4 = List().AddBarButton("SpeedButton4", QStringLiteral("相关电子文档资料"));
    SpeedButton6 = List().AddBarButton("SpeedButton6", QStringLiteral("事务提醒资料"));
    connectBarButton(SpeedButton6, this, [this] {
        ShowClientReminders(Query, false, employeePicker, SpeedButton6, XBChild, this);
    });
    connectBarButton(SpeedButton1, this, [this] { SpeedButton1Click(); });
    connectBarButton(SpeedButton4, this, [this] { SpeedButton4Click(); });

    // Both look-up queries are created before the field declarations below, which take
    // QyClientRegion, and are children of the form, which frees them.
    QyClientRegion = new TXBQuery(this);
    QyClientRegion->setObjectName(QStringLiteral("QyClientRegion"));
    QyClientRegion->SetSQL(
        QStringLiteral("SELECT CLIENT_REGION_NAME,CLIENT_REGION_ID   FROM  XB_CLIENT_REGION_TABLE"));
    QyClientFieldName = new TXBQuery(this);
    QyClientFieldName->setObjectName(QStringLiteral("QyClientFieldName"));
    QyClientFieldName->SetTableName(ClientFieldDictionary.Table);
    QyClientFieldName->SetSQL(QStringLiteral("SELECT  *  FROM  SYS_CLIENT_FIELD_TABLE ORDER BY FIELD_ORDER"));

    DeclareTruckListFields(*Query, TTruckListKind::Browse, QyClientRegion, QStringLiteral(" "));
    InstallTruckDeletion(*Query);
    // The grid set-up takes the address of FieldsArray. ArrangeListFields later replaces the
    // array's contents, not the member itself, so the address stays valid as long as the form.
    SetupTruckListGrid(*DBGrid1, &FieldsArray, TTruckListKind::Browse, QStringLiteral("ClientDemandForm"),
                       QStringLiteral("SYS_CLIENT_TRUCK_TABLE"));
    DBGrid1->OnDblClick = [this](TDBGridEh*) { ui::guarded([this] { DBGrid1DblClick(); }); };
    InstallTruckFindPopups(*FindFormDialog);

    QyClientFieldName->XBQueryOpen();
    // Seeding is tried only on an empty dictionary. The query was opened before the rows were
    // written, so it is closed and opened again to read them.
    if (QyClientFieldName->IsEmpty() && SeedClientFieldTable()) {
        QyClientFieldName->XBQueryClose();
        QyClientFieldName->XBQueryOpen();
    }
    QyClientRegion->XBQueryOpen();
    LoadDictionary(SeedTruckFieldTable);
}

TClientTruckForm::~TClientTruckForm() {
    // A set-up in a list of one client's complaints changed the columns: every user's layout of
    // this grid goes.
    if (TruckLayoutReset[TruckBrowseLayoutFlag]) {
        // Clearing the flag makes one set-up cost one reset: the next browse window to close keeps
        // the layouts saved since.
        DBGrid1->ResetAllUsersColumnLayout();
        TruckLayoutReset[TruckBrowseLayoutFlag] = false;
    }
}

void TClientTruckForm::ListShowing() {
    // The rules go onto Query once, however often the list is shown. openEditWindow later passes
    // rules.Checks on, so they must be in place before a record is edited.
    if (!rulesInstalled) {
        rulesInstalled = true;
        SetupTruckQuery(*Query, rules, QStringLiteral("S"));
    }
    // The constructor made this button visible, so it is taken away here again for everyone but
    // the system user.
    if (!IsSystemUser) {
        Button_Other->setVisible(false);
        SetButtonAvailable(Button_Other, false);
    }
    XBSetupQueryDefaults(QyClientRegion, true);
    if (FindFormDialog->ExecuteFindDialog()) {
        // Asking for all data gives an empty condition, which filters nothing; otherwise the
        // dialog's own condition is taken. The display text is fetched in both cases.
        FindCondition = FindFormDialog->GetFindAllData() ? TFindCondition() : FindFormDialog->FindCondition();
        QString display;
        FindFormDialog->GetFindDisplayText(display);
        FindText = QStringLiteral("查找条件：") + display;
    } else {
        // Nothing is listed until a find.
        FindText = QStringLiteral("查找条件：不显示资料");
        // An ordinary condition without parameters that compares the record id with its own column
        // name as a literal, so it matches no row unless an id is that very word.
        FindCondition = {QStringLiteral("TRUCK_RECORD_ID ='TRUCK_RECORD_ID'"), {}, {}};
        OrderByText = QStringLiteral(" ORDER BY TRUCK_ID");
    }
}

void TClientTruckForm::SetTreeLevelSources(QTreeWidgetItem* node) {
    SetCodeTreeLevelSources(*XBTreeView, ClientRegionTreeKind(), node);
}

void TClientTruckForm::ArrangeListFields() {
    // The client columns are named as the client dictionary names them now.
    LoadClientFieldCaptions();
    // The query's fields are put in dictionary order first, then the columns are built from the
    // same dictionary and query. The find dialog comes last, because it must receive the new
    // FieldsArray.
    OrderTruckListFields(*Query, QyFieldName);
    TTruckListColumns built = BuildTruckListColumns(TTruckListKind::Browse, QyFieldName, *Query);
    FieldsArray = std::move(built.Fields);
    PrintFields = std::move(built.PrintFields);
    SortCaptions = built.SortCaptions;
    SortColumns = built.SortColumns;
    FindFormDialog->SetFindFields(FieldsArray);
}

// The clients of the region's subtree, found through the region index, the code bound.
TFindCondition TClientTruckForm::NodeCondition() {
    TFindCondition c;
    // The root (level 0) and a code that is not a plain tree code leave the condition empty, so
    // the tree then filters nothing. Three is counted for each level: a node at level 2 passes 3 *
    // 2 = 6 along with its code. The placeholders are numbered from 1, to go with the values put
    // in c.Params.
    const int level = TXBTreeView::NodeLevel(CurrentNode());
    if (level > 0 && IsPlainTreeCode(CurrentCode()))
        c.Text =
            NumberPlaceholders(ClientCodeCondition(QStringLiteral("B"), QStringLiteral("CLIENT_REGION_ID"),
                                                   CurrentCode(), 3 * level, c.Params),
                               1);
    return c;
}

void TClientTruckForm::openEditWindow(bool add) {
    // The region picker is made on the first use and kept for later edits. It belongs to the
    // browse window, so it outlives the edit window that borrows it.
    if (!regionPicker) regionPicker = std::make_unique<TSelectClientRegionForm>(this);
    TEditClientTruckForm form;
    // All of this is set before showModal, because the edit window reads it in FormShow. `rules`
    // is a member, so the pointer to its checks holds until the local form is destroyed at the end
    // of this method.
    form.EditDataSet = Query;
    form.Rights = Rights;
    form.FieldQuery = QyFieldName;
    form.CheckData = &rules.Checks;
    form.RegionPicker = regionPicker.get();
    form.ClientFieldQuery = QyClientFieldName;
    form.RegionQuery = QyClientRegion;
    form.AddOnShow = add;
    ForceFocus(&form);
    form.showModal();
}

void TClientTruckForm::button_addClick(QObject*) {
    // An add needs an open dataset but no row, so the query is opened instead of being tested for
    // records as in the edit.
    XBOpenQuery(Query);
    openEditWindow(true);
}

void TClientTruckForm::button_editClick(QObject*) {
    if (!XBHasRecords(Query)) {
        ShowInfoMessage(QStringLiteral("没有") + TruckTitle + QStringLiteral("资料"));
        return;
    }
    openEditWindow(false);
}

void TClientTruckForm::DBGrid1DblClick() {
    // A double-click on an empty grid does nothing, where the edit button shows a message.
    if (XBHasRecords(Query)) openEditWindow(false);
}

void TClientTruckForm::button_checkClick(QObject* Sender) {
    TTreeListForm::button_checkClick(Sender);
    if (!XBHasRecords(Query)) return;
    QString chosen;
    // The row is verified only when the dialog returns true with a status in `chosen`; otherwise
    // it keeps its status.
    if (ChooseAuditStatus({TruckOpenStatus, TruckAuditedStatus},
                          Query->FieldByName(QStringLiteral("STATUS"))->AsString(), chosen))
        Query->XBQueryVerify(chosen);
}

void TClientTruckForm::button_printClick(QObject*) {
    ShowPrintChoice(QStringLiteral("ClientTruckForm"),
                    ListPrintChoice(Query, PrintFields,
                                    QStringLiteral("设置") + TruckTitle + QStringLiteral("报表(报表模版)"),
                                    QStringLiteral("M,ClientTruckForm.Query"),
                                    TruckTitle + QStringLiteral("报表")),
                    this);
}

void TClientTruckForm::Button_OtherClick(QObject*) {
    // When the designer returns false nothing is reset. After a change, the flags tell the other
    // two kinds of complaint window that their layouts are out of date too, and the list is
    // rebuilt last, from the changed dictionary.
    if (!ShowFieldDesigner<TSetClientTruckFieldForm>(QyFieldName)) return;
    ResetTruckLayouts();
    TruckLayoutReset[TruckListsLayoutFlag] = TruckLayoutReset[TruckStatisticsLayoutFlag] = true;
    ApplyFieldChanges();
}

void TClientTruckForm::SpeedButton1Click() {
    if (!XBHasRecords(Query)) {
        ShowInfoMessage(QStringLiteral("没有") + TruckTitle + QStringLiteral("记录"));
        return;
    }
    // The constructor opened this dictionary, but it may have been closed since, and the client
    // window reads its fields from it.
    if (!QyClientFieldName->Active()) QyClientFieldName->XBQueryOpen();
    TShowClientForm shown;
    shown.EditDataSet = Query;
    shown.FieldDictionary = QyClientFieldName;
    ForceFocus(&shown);
    shown.showModal();
}

void TClientTruckForm::SpeedButton4Click() {
    ShowTruckDocuments(Query, Rights);
}
