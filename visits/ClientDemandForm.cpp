/*
 * Shows the visits as a list narrowed by a client region tree and the find dialog, on top of
 * TTreeListForm, which receives the table, select and shown fields from demandList. The
 * constructor seeds and opens the dictionaries, ListShowing installs the query rules and asks for
 * the first find, and NodeCondition and ArrangeListFields supply the region condition and the
 * columns. The edit, audit, client and document actions all work on the one Query, at the visit
 * current in the list.
 */
#include "visits/ClientDemandForm.h"

#include "base/FormWiring.h"
#include "base/XBChild.h"
#include "base/XBFormActions.h"
#include "clients/ClientFieldDictionary.h"
#include "clients/ClientGridColumns.h"
#include "clients/ClientRegionForm.h"
#include "clients/SelectClientRegionForm.h"
#include "clients/ShowClientForm.h"
#include "controls/FindFormDialog.h"
#include "controls/ValueListPickers.h"
#include "controls/XB3DLabel.h"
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
#include "records/TreeListLayout.h"
#include "reports/SelectPrintTableForm.h"
#include "visits/DemandDocumentKind.h"
#include "visits/EditClientDemandForm.h"
#include "visits/SelectClientAwakeForm.h"
#include "visits/VisitFieldDictionary.h"
#include "visits/VisitQuery.h"

#include <QScopeGuard>
#include <QToolButton>

struct TClientDemandForm::Private {
    // SetupDemandQuery takes the rules by reference and the edit windows get a pointer to their
    // Checks, so they are kept here, for the life of the window.
    TDemandQueryRules rules;
    bool rulesInstalled = false;
    std::unique_ptr<TSelectClientRegionForm> regionPicker;
    TSelectEmployeeForm* employeePicker = nullptr; // owned by the window
};

namespace {
// Called for the base class argument, before any member of the window exists, so it may use only
// program-wide values.
TTreeListSpec demandList() {
    TTreeListSpec s;
    s.DictionaryTable = DemandFieldDictionary.Table;
    s.Select = DemandBrowseSelectSql;
    s.DefaultOrder = DemandDefaultOrder;
    for (const char* n : {"DEMAND_ID", "CLIENT_ID", "CLIENT_NAME", "CREATE_NAME", "VERIFY_DATE",
                          "VERIFY_NAME", "CREATE_DATE", "EDIT_NAME", "EDIT_DATE"})
        s.ShownFields << QLatin1String(n);
    s.RootCaption = QStringLiteral("客户区域");
    s.FindCaption = DemandTitle + QStringLiteral("资料");
    s.FindTable = DemandTableName;
    return s;
}

// The find dialog's pickers: the value lists of the visit's text columns, the telephone entry.
void demandFindPopup(QString& value, QString& id, const QString& fieldName, QVariantList& params) {
    const QString column = fieldName.toUpper();
    static const QString stem = QStringLiteral("DEMAND_TEXT_FIELD");
    if (column == QLatin1String("CLIENT_PHONE")) {
        FindInputPhoneCondition(value, id, params, QStringLiteral("B"));
    } else if (column.startsWith(stem)) {
        bool number = false;
        // DEMAND_TEXT_FIELD3 gives 3 and opens the list of that field. When no number follows the
        // stem, toInt reports failure and nothing is picked.
        const int n = column.mid(stem.size()).toInt(&number);
        if (number) FindPickDemandTextField(n, value, id, DemandFieldCaption.value(column));
    }
}
} // namespace

TClientDemandForm::TClientDemandForm(QWidget* owner)
    : TTreeListForm(owner, demandList()), d(std::make_unique<Private>()) {
    setObjectName(QStringLiteral("ClientDemandForm"));
    setWindowTitle(DemandTitle + QStringLiteral("资料管理窗口"));
    ComposeName = DemandGroupName;
    ProgramName = DemandProgramName;

    Button_Other->setText(QStringLiteral("设 置"));
    button_check->setText(QStringLiteral("审核"));
    button_save->setVisible(false);
    button_cancel->setVisible(false);
    for (QToolButton* b : {button_First, button_Prior, button_next, button_Last, Button_Other, button_check})
        b->setVisible(true);
    // The first two entries name the data source's save and cancel buttons without giving one;
    // both buttons are hidden above, and editing takes place in a window of its own.
    WireFormButtons(Buttons, DS,
                    {{nullptr, &TXBDataSource::ButtonSave, 0, {}},
                     {nullptr, &TXBDataSource::ButtonCancel, 0, {}},
                     {Button_Other, &TXBDataSource::ButtonOther, 0,
                      MemberHandler(this, &TClientDemandForm::Button_OtherClick)},
                     {button_print, nullptr, 0, MemberHandler(this, &TClientDemandForm::button_printClick)}});

    SpeedButton1 = List().AddBarButton("SpeedButton1", QStringLiteral("相关客户资料"));
    SpeedButton4 = List().AddBarButton("SpeedButton4", QStringLiteral("相关电子文档资料"));
    SpeedButton6 = List().AddBarButton("SpeedButton6", QStringLiteral("事务提醒资料"));
    connect(SpeedButton6, &QToolButton::clicked, this, [this] {
        ui::guarded(
            [this] { ShowClientReminders(Query, false, d->employeePicker, SpeedButton6, XBChild, this); });
    });
    connect(SpeedButton1, &QToolButton::clicked, this,
            [this] { ui::guarded([this] { SpeedButton1Click(); }); });
    connect(SpeedButton4, &QToolButton::clicked, this,
            [this] { ui::guarded([this] { SpeedButton4Click(); }); });

    QyClientFieldName = new TXBQuery(this);
    QyClientFieldName->setObjectName(QStringLiteral("QyClientFieldName"));
    QyClientFieldName->SetTableName(ClientFieldDictionary.Table);
    QyClientFieldName->SetSQL(FieldDictionarySelectSql(ClientFieldDictionary));
    QyClientRegion = new TXBQuery(this);
    QyClientRegion->setObjectName(QStringLiteral("QyClientRegion"));
    QyClientRegion->SetTableName(QStringLiteral("XB_CLIENT_REGION_TABLE"));
    QyClientRegion->SetSQL(
        QStringLiteral("SELECT CLIENT_REGION_NAME,CLIENT_REGION_ID   FROM  XB_CLIENT_REGION_TABLE"));

    Query->SetTableName(DemandTableName);
    // Takes the region query, which therefore has to be made first.
    DeclareDemandQueryFields(*Query, QyClientRegion, QStringLiteral(" "));
    SetupClientListGrid(*DBGrid1, &FieldsArray, QStringLiteral("ClientDemandForm"),
                        QStringLiteral("SYS_CLIENT_DEMAND_TABLE"));
    DBGrid1->OnDblClick = [this](TDBGridEh*) { ui::guarded([this] { DBGrid1DblClick(); }); };
    FindFormDialog->PopupWindow = [](QString& value, QString& id, QString& fieldName, QVariantList& params) {
        ui::guarded([&] { demandFindPopup(value, id, fieldName, params); });
    };

    // The client field table is seeded before its query opens, so that the query reads the seeded
    // rows. The visit dictionary follows last, with its own seeding function handed to
    // LoadDictionary.
    SeedClientFieldTable();
    QyClientFieldName->XBQueryOpen();
    LoadClientFieldCaptions();
    QyClientRegion->XBQueryOpen();
    LoadDictionary(SeedDemandFieldTable);
}

TClientDemandForm::~TClientDemandForm() {
    // Done in the destructor body, while the grid still exists.
    DropDemandLayoutWhenReset(DemandBrowseLayoutFlag, *DBGrid1);
}

void TClientDemandForm::ListShowing() {
    // The flag keeps a further showing from installing the rules on the same query twice.
    if (!d->rulesInstalled) {
        d->rulesInstalled = true;
        SetupDemandQuery(*Query, d->rules, TDemandList::Browse, QStringLiteral("客户回访编号重复"));
    }
    // Overrides the constructor, which made the button visible; IsSystemUser is read at each
    // showing.
    Button_Other->setVisible(IsSystemUser);
    XBSetupQueryDefaults(QyClientRegion, true);
    // The first find: cancelled, the list shows nothing.
    if (FindFormDialog->ExecuteFindDialog()) {
        // Choosing all data leaves an empty condition, so the region node alone narrows the list.
        FindCondition = FindFormDialog->GetFindAllData() ? TFindCondition() : FindFormDialog->FindCondition();
        QString display;
        FindFormDialog->GetFindDisplayText(display);
        FindText = QStringLiteral("查找条件：") + display;
    } else {
        FindText = QStringLiteral("查找条件：不显示资料");
        // The condition compares the record id with the column's own name as text, which a numeric
        // id never equals. The query can thus still open, with its columns but without rows.
        FindCondition = {QStringLiteral("DEMAND_RECORD_ID ='DEMAND_RECORD_ID'"), {}, {}};
        OrderByText = QStringLiteral(" ORDER BY DEMAND_ID");
    }
}

void TClientDemandForm::SetTreeLevelSources(QTreeWidgetItem* node) {
    SetCodeTreeLevelSources(*XBTreeView, ClientRegionTreeKind(), node);
}

// The clients of the region's subtree, found through the region index, the code bound.
TFindCondition TClientDemandForm::NodeCondition() {
    TFindCondition c;
    // The root has level 0 and gives an empty condition, so all regions are listed. Below it a
    // code has three characters a level: at level 2 the length is 6, as in 001001, and clients of
    // deeper regions whose codes begin that way belong to the subtree.
    const int level = TXBTreeView::NodeLevel(CurrentNode());
    if (level > 0 && IsPlainTreeCode(CurrentCode()))
        c.Text =
            NumberPlaceholders(ClientCodeCondition(QStringLiteral("B"), QStringLiteral("CLIENT_REGION_ID"),
                                                   CurrentCode(), 3 * level, c.Params),
                               1);
    return c;
}

void TClientDemandForm::ArrangeListFields() {
    // The query's fields are put in dictionary order before the columns are built from the same
    // dictionary.
    OrderDemandListFields(*Query, QyFieldName);
    TDemandListColumns built = BuildDemandListColumns(TDemandList::Browse, QyFieldName);
    // The new contents go into the same member, because the grid was given its address in the
    // constructor. The find dialog is handed the fields again at the end, so that its choice
    // matches the new columns.
    FieldsArray = std::move(built.Fields);
    PrintFields = std::move(built.PrintFields);
    SortCaptions = built.SortCaptions;
    SortColumns = built.SortColumns;
    FindFormDialog->SetFindFields(FieldsArray);
}

void TClientDemandForm::button_addClick(QObject*) {
    openEditWindow(true);
}

void TClientDemandForm::button_editClick(QObject*) {
    // An edit needs a current visit, and an empty list gets a message. Adding has no such test,
    // since it must work in an empty list too.
    if (!XBHasRecords(Query)) {
        ShowInfoMessage(QStringLiteral("没有") + DemandTitle + QStringLiteral("资料"));
        return;
    }
    openEditWindow(false);
}

void TClientDemandForm::DBGrid1DblClick() {
    // On an empty list a double click does nothing, without the message of the edit button.
    if (XBHasRecords(Query)) openEditWindow(false);
}

void TClientDemandForm::openEditWindow(bool add) {
    // Opens the query if need be, as the edit window adds or shows visits directly in it.
    XBOpenQuery(Query);
    if (!d->regionPicker) d->regionPicker = std::make_unique<TSelectClientRegionForm>(this);
    // The window lives on the stack and is gone when this method returns; the region picker is
    // kept in d and used again by the next one.
    TEditClientDemandForm form(this);
    form.EditDataSet = Query;
    form.Rights = Rights;
    form.FieldDataSet = QyFieldName;
    // The same checks that SetupDemandQuery was given with the query, so window and list apply one
    // set of uniqueness rules.
    form.UniqueChecks = &d->rules.Checks;
    form.RegionPicker = d->regionPicker.get();
    form.ClientFieldQuery = QyClientFieldName;
    form.ClientRegionQuery = QyClientRegion;
    // The edit key and a double click show the current visit; the window's own edit button edits.
    form.AddOnShow = add;
    ForceFocus(&form);
    form.showModal();
}

void TClientDemandForm::button_checkClick(QObject* Sender) {
    // The base class handler runs first, then the audit acts on the list's query.
    TTreeListForm::button_checkClick(Sender);
    AuditDemand(*Query);
}

void TClientDemandForm::Button_OtherClick(QObject*) {
    // The fields are applied again only when the set-up reports true; otherwise columns and list
    // stay as they are.
    if (RunDemandFieldSetUp(QyFieldName, *DBGrid1)) ApplyFieldChanges();
}

void TClientDemandForm::button_printClick(QObject*) {
    // PrintFields comes from the last ArrangeListFields, so the report follows the present field
    // set-up.
    ShowPrintChoice(QStringLiteral("ClientDemandForm"),
                    ListPrintChoice(Query, PrintFields,
                                    QStringLiteral("设置") + DemandTitle + QStringLiteral("报表(报表模版)"),
                                    QString(), DemandTitle + QStringLiteral("报表")),
                    this);
}

void TClientDemandForm::SpeedButton1Click() {
    if (!XBHasRecords(Query)) {
        ShowInfoMessage(QStringLiteral("没有") + DemandTitle + QStringLiteral("记录"));
        return;
    }
    SpeedButton1->setEnabled(false);
    // The guard enables the button again on every way out, an exception included. As display is
    // declared later it is destroyed first, so the button comes back once the client window is
    // gone.
    const auto enable = qScopeGuard([this] { SpeedButton1->setEnabled(true); });
    XBOpenQuery(QyClientFieldName);
    TShowClientForm display;
    // The client window reads from the visit query itself, so it shows the client of the current
    // visit without a query of its own being passed.
    display.EditDataSet = Query;
    display.FieldDictionary = QyClientFieldName;
    ForceFocus(&display);
    display.showModal();
}

void TClientDemandForm::SpeedButton4Click() {
    SpeedButton4->setEnabled(false);
    const auto enable = qScopeGuard([this] { SpeedButton4->setEnabled(true); });
    // No test for records is made here, because ShowDemandDocuments answers an empty list with its
    // own message.
    ShowDemandDocuments(Query, Rights);
}
