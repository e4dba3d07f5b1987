/*
 * Drives the client list: a region tree on the left selects the clients shown in the grid, and
 * commands open the edit, attachment, print and linked-record windows. The base list form owns the
 * main query, the tree and the dictionary; the constructor adds the region query and the rules,
 * and each showing refreshes rights and edit stamps. Region changes go through one cached query
 * that is positioned by code, saved, and only then mirrored in the tree. The birthday column is a
 * setting that alters the find fields, so it is applied again whenever the columns are rebuilt.
 */
#include "clients/ClientForm.h"

#include "clients/ClientOpeners.h"

#include "base/FormWiring.h"
#include "base/XBFormActions.h"
#include "clients/ClientDeletion.h"
#include "clients/ClientFieldDictionary.h"
#include "clients/ClientGridColumns.h"
#include "clients/ClientQuery.h"
#include "clients/ClientRegionForm.h"
#include "clients/ClientTable.h"
#include "clients/EditClientForm.h"
#include "clients/SelectClientFileForm.h"
#include "clients/SelectClientPictureForm.h"
#include "clients/SelectClientRegionForm.h"
#include "clients/SetClientFieldForm.h"
#include "clients/SetClientForm.h"
#include "clients/SetClientRegionForm.h"
#include "controls/FindFormDialog.h"
#include "controls/SharedDialogs.h"
#include "controls/XB3DLabel.h"
#include "controls/XBEdit.h"
#include "controls/XBNDBGrid.h"
#include "controls/XBTreeView.h"
#include "core/ConditionBuilders.h"
#include "core/ControlTag.h"
#include "core/Globals.h"
#include "core/Messages.h"
#include "core/Settings.h"
#include "core/SharedFunctions.h"
#include "core/SqlFunctions.h"
#include "core/XBDataSource.h"
#include "core/XBQuery.h"
#include "platform/db/Database.h"
#include "platform/system/Exceptions.h"
#include "platform/ui/Guard.h"
#include "records/CodeTree.h"
#include "records/TableUpdateSql.h"
#include "records/TreeListLayout.h"
#include "reports/SelectPrintTableForm.h"
#include "staff/SelectEmployeeForm.h"
#include "staff/SelectEndproductTypeForm.h"

#include <QApplication>
#include <QEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QScopeGuard>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
// Holds "是" or "否"; the column name is kept under the second key.
const QString kBirthdaySetting = QStringLiteral("客户生日提醒");
const QString kBirthdayColumnSetting = QStringLiteral("客户生日提醒字段");
const QString kRegionCode = QStringLiteral("CLIENT_REGION_ID");
const QString kRegionName = QStringLiteral("CLIENT_REGION_NAME");
const QString kRegionOrder = QStringLiteral("ORDER_ID");
// The values index the message array in openEditWindow, so their order must match it.
enum Command { AddCommand, EditCommand, DoubleClickCommand };

// Keeps the last mouse position over the region menu's button: the menu pops up there.
class MousePlace : public QObject {
public:
    MousePlace(QWidget* watched, QPoint& place) : QObject(watched), place(place) {
        // Without tracking, Qt sends move events only while a mouse button is held, and the place
        // would miss plain hovering.
        watched->setMouseTracking(true);
        watched->installEventFilter(this);
    }
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::MouseMove) place = static_cast<QMouseEvent*>(e)->position().toPoint();
        // False lets the button handle the event as usual; the filter only listens.
        return false;
    }

private:
    // A reference to the owner's point, which must stay alive as long as the button can receive
    // mouse events.
    QPoint& place;
};
} // namespace

struct TClientForm::Private {
    // Filled once by SetupClientQuery; the edit window later gets a pointer to its checks, so both
    // work with the same rules.
    TClientQueryRules rules;
    // ListShowing can run more than once, the rules are set up only the first time.
    bool rulesInstalled = false;
    TRightsData regionRights;
    std::unique_ptr<TSelectClientRegionForm> regionPicker;
    std::unique_ptr<TSelectEndproductTypeForm> productTypePicker;
    // Made at the first need, owned by the window.
    TSelectEmployeeForm* employeePicker = nullptr;
    // How the region menu writes XB_CLIENT_REGION_TABLE.
    TFieldsDataArray regionFields = CodeTreeRowFields(ClientRegionTreeKind());
    // The query is given the addresses of these arrays and of regionUpdate, so they must live as
    // long as it uses them. The defaults are filled later: regionDefaults before an append or
    // edit, regionEditDefaults at each showing.
    TCheckDataArray regionChecks = CodeTreeRowChecks(ClientRegionTreeKind());
    TInsertDataArray regionDefaults;
    TEditDataArray regionEditDefaults;
    TUpdateSQL regionUpdate;
    QPoint regionMouse;
};

namespace {
// A free function because the base class needs the result before any member of this class exists.
TTreeListSpec clientList() {
    TTreeListSpec s;
    s.DictionaryTable = QStringLiteral("SYS_CLIENT_FIELD_TABLE");
    s.Select = QStringLiteral("SELECT * FROM XB_CLIENT_TABLE ");
    s.DefaultOrder = ClientDefaultOrder + QLatin1Char(' ');
    for (const char* n : {"STATUS", "CLIENT_NAME", "CREATE_NAME", "VERIFY_DATE", "VERIFY_NAME", "CREATE_DATE",
                          "EDIT_NAME", "EDIT_DATE"})
        s.ShownFields << QLatin1String(n);
    s.RootCaption = QStringLiteral("客户区域");
    s.FindCaption = QStringLiteral("客户资料");
    s.FindTable = ClientTableName;
    return s;
}
} // namespace

TClientForm::TClientForm(QWidget* owner)
    : TTreeListForm(owner, clientList()), d(std::make_unique<Private>()) {
    setObjectName(QStringLiteral("ClientForm"));
    setWindowTitle(QStringLiteral("客户资料录入编辑窗口"));
    ComposeName = QStringLiteral("售后服务管理");
    ProgramName = QStringLiteral("客户资料录入编辑");

    // The inherited save and cancel buttons are given other jobs: save opens the settings, cancel
    // moves a client to another region. Their handlers keep the old names, button_saveClick and
    // button_cancelClick.
    button_save->setText(QStringLiteral("设 置"));
    button_cancel->setText(QStringLiteral("移动"));
    for (QToolButton* b : {button_First, button_Prior, button_next, button_Last})
        b->setVisible(true);
    // "移动" follows the add right like the add button, "设 置" the browse state; print goes to
    // the report templates of the print choice.
    WireFormButtons(Buttons, DS,
                    {{nullptr, &TXBDataSource::ButtonSave, 0, {}},
                     {nullptr, &TXBDataSource::ButtonCancel, 0, {}},
                     {button_cancel, &TXBDataSource::ButtonNew, 0, {}},
                     {button_save, &TXBDataSource::ButtonOther, 0, {}},
                     {button_print, nullptr, 0, MemberHandler(this, &TClientForm::button_printClick)}});

    // Under the region tree: the region menu's button.
    auto* regionPanel = new QFrame(Panel1);
    regionPanel->setObjectName(QStringLiteral("Panel5"));
    regionPanel->setFixedSize(220, 28);
    SpeedButton4 = NewFlatButton(regionPanel, "SpeedButton4", QStringLiteral("客户区域录入编辑"));
    SpeedButton4->setGeometry(2, 2, 216, 24);
    List().Left->addWidget(regionPanel);
    PopupMenu = new QMenu(this);
    PopupMenu->setObjectName(QStringLiteral("PopupMenu"));
    MenuItem1 = PopupMenu->addAction(QStringLiteral("增加客户区域"));
    MenuItem20 = PopupMenu->addAction(QStringLiteral("修改客户区域"));
    MenuItem3 = PopupMenu->addAction(QStringLiteral("删除客户区域"));
    MenuItem1->setObjectName(QStringLiteral("MenuItem1"));
    MenuItem20->setObjectName(QStringLiteral("MenuItem20"));
    MenuItem3->setObjectName(QStringLiteral("MenuItem3"));
    connect(MenuItem1, &QAction::triggered, this, [this] { ui::guarded([this] { MenuItem1Click(); }); });
    connect(MenuItem20, &QAction::triggered, this, [this] { ui::guarded([this] { MenuItem20Click(); }); });
    connect(MenuItem3, &QAction::triggered, this, [this] { ui::guarded([this] { MenuItem3Click(); }); });
    // The button is the parent of the filter and deletes it.
    new MousePlace(SpeedButton4, d->regionMouse);
    connect(SpeedButton4, &QToolButton::clicked, this, [this] { SpeedButton4Click(); });
    // The tree reports the point in viewport coordinates, the menu wants screen coordinates.
    connect(XBTreeView, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
        if (XBTreeView->contextMenuPolicy() == Qt::CustomContextMenu)
            PopupMenu->popup(XBTreeView->viewport()->mapToGlobal(at));
    });
    SpeedButton3 = List().AddBarButton("SpeedButton3", QStringLiteral("相关电子文档资料"));
    SpeedButton1 = List().AddBarButton("SpeedButton1", QStringLiteral("产品配件资料"));
    SpeedButton2 = List().AddBarButton("SpeedButton2", QStringLiteral("售后派工单资料"));
    SpeedButton5 = List().AddBarButton("SpeedButton5", TruckTitle + QStringLiteral("资料"));
    SpeedButton7 = List().AddBarButton("SpeedButton7", DemandTitle + QStringLiteral("资料"));
    SpeedButton6 = List().AddBarButton("SpeedButton6", QStringLiteral("事务提醒资料"));
    // The opener is captured by reference and read at the click, so only an object that outlives
    // the window may be passed, not a temporary. The request is built at the click too and carries
    // the rights and columns of that moment.
    const auto opens = [this](QToolButton* button, const TWindowOpener<TClientLinkedRequest>& opener) {
        connect(button, &QToolButton::clicked, this,
                [this, button, &opener] { ui::guarded([&] { opener(linkedRequest(button)); }); });
    };
    opens(SpeedButton7, OpenClientVisits);
    connect(SpeedButton3, &QToolButton::clicked, this,
            [this] { ui::guarded([this] { SpeedButton3Click(); }); });
    opens(SpeedButton6, OpenClientReminders);
    opens(SpeedButton1, OpenProductParts); // the parts fitted to the client's product
    opens(SpeedButton2, OpenClientOrders);
    opens(SpeedButton5, OpenClientComplaints);

    // Must exist before DeclareClientQueryFields below, which takes it and the product type lookup
    // to declare the client fields.
    QyClientRegion = new TXBQuery(this);
    QyClientRegion->setObjectName(QStringLiteral("QyClientRegion"));
    QyClientRegion->SetTableName(QStringLiteral("XB_CLIENT_REGION_TABLE"));
    QyEndProductType = NewProductTypeLookup(this);
    SetTableUpdateSql(d->regionUpdate, ClientRegionTreeKind().TableName, {kRegionCode});
    // Changes are held in the cache and written through the update object, whose SQL is keyed by
    // the region code.
    QyClientRegion->SetCachedUpdates(true);
    QyClientRegion->SetUpdateObject(&d->regionUpdate);
    QyClientRegion->XBQuerySetFieldsData(&d->regionFields);
    QyClientRegion->XBQuerySetCheckData(&d->regionChecks);
    QyClientRegion->XBQuerySetInsertData(&d->regionDefaults);
    QyClientRegion->XBQuerySetEditData(&d->regionEditDefaults);
    QyClientRegion->ActiveStatus = false;

    Query->SetTableName(ClientTableName);
    DeclareClientQueryFields(*Query, QyClientRegion, QyEndProductType);
    InstallClientDeletion(*Query);
    // The grid gets the address of FieldsArray; ResetClientGridColumns replaces the contents of
    // that same array, never the array itself.
    SetupClientListGrid(*DBGrid1, &FieldsArray, QStringLiteral("ClientForm"),
                        QStringLiteral("SYS_CLIENT_DBGRID_TABLE"));
    DBGrid1->OnDblClick = [this](TDBGridEh*) { ui::guarded([this] { DBGrid1DblClick(); }); };

    InstallClientFindPopups(*FindFormDialog, TClientGridKind::Browse);

    QyClientRegion->XBQueryOpen();
    // The seeding function is passed along so that an empty client dictionary can receive its
    // default rows.
    LoadDictionary(SeedClientFieldTable);
}

TClientForm::~TClientForm() = default;

// Runs the setup that depends on the user: captions for the rules, the rights on regions and the
// stamps for edited region rows.
void TClientForm::ListShowing() {
    if (!d->rulesInstalled) {
        // Set before the call, so a setup that throws is not tried again at the next showing.
        d->rulesInstalled = true;
        SetupClientQuery(*Query, d->rules, ClientFieldCaption.value(QStringLiteral("CLIENT_ID")),
                         ClientFieldCaption.value(QStringLiteral("CLIENT_NAME")));
    }
    XBSetupQueryDefaults(QyClientRegion, true);
    button_save->setVisible(IsSystemUser);
    XBChild->XBChildLoadRights(QStringLiteral("基本数据录入编辑"), QStringLiteral("客户区域录入编辑"),
                               d->regionRights, UserId);
    // Hides the whole panel, so no empty strip stays under the tree. The tree's context menu
    // follows the same right, as it offers the same commands.
    SpeedButton4->parentWidget()->setVisible(d->regionRights.AddRight);
    XBTreeView->setContextMenuPolicy(d->regionRights.AddRight ? Qt::CustomContextMenu : Qt::NoContextMenu);
    // Renewed at each showing, so the stamps carry the current user and date.
    d->regionEditDefaults = {{QStringLiteral("EDIT_NAME"), UserName}, {QStringLiteral("EDIT_DATE"), Today}};
}

void TClientForm::SetTreeLevelSources(QTreeWidgetItem* node) {
    SetCodeTreeLevelSources(*XBTreeView, ClientRegionTreeKind(), node);
}

// The query fields are ordered from the dictionary before the grid columns are built from it.
void TClientForm::ArrangeListFields() {
    OrderClientQueryFields(TClientGridKind::Browse, *Query, QyFieldName);
    ResetClientGridColumns();
}

// Rebuilds everything derived from the dictionary in one go: grid columns, both print lists and
// the sort lists. Call it after a dictionary change, or these would disagree with each other.
void TClientForm::ResetClientGridColumns() {
    TClientGridColumns built = BuildClientGridColumns(TClientGridKind::Browse, QyFieldName);
    FieldsArray = std::move(built.Fields);
    PrintFields = std::move(built.PrintFields);
    LinkedPrintFields = std::move(built.LinkedPrintFields);
    SortCaptions = built.SortCaptions;
    SortColumns = built.SortColumns;
    // The new array knows nothing of the birthday column, so its find kind is set again, and
    // before the find dialog receives the fields.
    if (IsSettingOn(kBirthdaySetting)) SetBirthdayFindKind(FieldsArray, BirthdayFieldName, true);
    FindFormDialog->SetFindFields(FieldsArray);
}

// The clients of the region's subtree, found through the region index, the code bound.
TFindCondition TClientForm::NodeCondition() {
    TFindCondition c;
    const int level = TXBTreeView::NodeLevel(CurrentNode());
    // The root has level 0 and gives an empty condition, as does a code that is not a plain tree
    // code. At level 2 the length handed on is 6. The helper fills c.Params while its text is
    // stored in c.Text, so both always belong together.
    if (level > 0 && IsPlainTreeCode(CurrentCode()))
        c.Text = NumberPlaceholders(
            ClientCodeCondition({}, QStringLiteral("CLIENT_REGION_ID"), CurrentCode(), 3 * level, c.Params),
            1);
    return c;
}

void TClientForm::button_printClick(QObject*) {
    ShowPrintChoice(QStringLiteral("ClientFormMaster"),
                    ListPrintChoice(Query, PrintFields, QStringLiteral("设置客户资料报表(单表报表模版)"),
                                    QStringLiteral("M,ClientForm.Query"), QStringLiteral("客户资料")),
                    this);
}

// The product type lookup is opened once, and only where its table exists; a database without that
// table still shows the list.
void TClientForm::BeforeListOpen() {
    if (!QyEndProductType->Active() &&
        Query->Database().HasTable(QStringLiteral("BOM_ENDPRODUCT_TYPE_TABLE")))
        QyEndProductType->Open();
}

void TClientForm::button_addClick(QObject*) {
    openEditWindow(AddCommand);
}

void TClientForm::button_editClick(QObject*) {
    openEditWindow(EditCommand);
}

void TClientForm::DBGrid1DblClick() {
    openEditWindow(DoubleClickCommand);
}

// The common path of add, edit and double-click. It checks for regions first, then for a selected
// node, then opens the client query, because emptiness can be judged only on an open one.
void TClientForm::openEditWindow(int command) {
    // A root without children means no region has been entered; a missing root passes here and is
    // caught by the node check.
    if (XBTreeView->Root() && XBTreeView->Root()->childCount() == 0) {
        const QString texts[] = {
            QStringLiteral("必须先关闭这个窗口，然后打开“客户区域录入编辑”窗口输入客户区域资料"),
            QStringLiteral("必须先在“客户区域录入编辑”按钮下打开“客户区域录入编辑”窗口输入客户区域资料"),
            QStringLiteral("必须先在“基本数据录入编辑”菜单下打开“客户区域录入编辑”窗口输入客户区域资料")};
        ShowInfoMessage(texts[command]);
        return;
    }
    if (!CurrentNode()) {
        ShowInfoMessage(QStringLiteral("必须选择一个客户区域节点"));
        return;
    }
    XBOpenQuery(Query);
    // Only the edit button insists on a record. Add needs none, and a double-click on an empty
    // list still opens the window.
    if (command == EditCommand && Query->IsEmpty()) {
        ShowInfoMessage(QStringLiteral("没有客户资料"));
        return;
    }
    // The pickers are made at first use and kept for the next time. The edit window borrows plain
    // pointers, which is enough because it is gone before this function returns.
    if (!d->regionPicker) d->regionPicker = std::make_unique<TSelectClientRegionForm>(this);
    if (!d->productTypePicker) d->productTypePicker = std::make_unique<TSelectEndproductTypeForm>(this);
    TEditClientForm form(this);
    form.EditDataSet = Query;
    form.Rights = Rights;
    form.CurrentRegionId = CurrentCode();
    form.FieldDictionary = QyFieldName;
    form.ClientChecks = &d->rules.Checks;
    form.RegionPicker = d->regionPicker.get();
    form.ProductTypePicker = d->productTypePicker.get();
    // Only the add command makes the window begin a new record on showing.
    form.AddOnShow = command == AddCommand;
    ForceFocus(&form);
    form.showModal();
}

void TClientForm::SpeedButton3Click() {
    if (!XBHasRecords(Query)) {
        ShowInfoMessage(QStringLiteral("没有客户记录,不能有相关电子文档资料"));
        return;
    }
    const int choice = ChooseOf2WithCloseAt(0, QStringLiteral("显示保存文档资料"),
                                            QStringLiteral("显示保存图片资料"), QStringLiteral("操作选择"));
    // 0 means the choice was closed; it must be caught here, since the code below treats whatever
    // is not 1 as the picture list.
    if (choice == 0) return;
    SpeedButton3->setEnabled(false);
    // Enables the button again on every way out, including an exception from the modal window.
    const auto enable = qScopeGuard([this] { SpeedButton3->setEnabled(true); });
    std::unique_ptr<TSelectAttachmentForm> list;
    if (choice == 1)
        list = std::make_unique<TSelectClientFileForm>(this);
    else
        list = std::make_unique<TSelectClientPictureForm>(this);
    list->MasterQuery = Query;
    // Adding an attachment counts as changing the client, so it takes the edit right, not the add
    // right.
    list->Rights.AddRight = Rights.EditRight;
    ForceFocus(list.get());
    list->showModal();
}

void TClientForm::SpeedButton2Click() {
    OpenClientOrders(linkedRequest(SpeedButton2));
}

void TClientForm::SpeedButton7Click() {
    OpenClientVisits(linkedRequest(SpeedButton7));
}

// Gathers what a linked window needs. The queries are lent, not handed over, and stay the property
// of this window.
TClientLinkedRequest TClientForm::linkedRequest(QToolButton* button) {
    TClientLinkedRequest r;
    r.Clients = Query;
    r.Regions = QyClientRegion;
    r.ClientFields = QyFieldName;
    r.PrintFields = LinkedPrintFields;
    r.Rights = Rights;
    r.Button = button;
    r.Child = XBChild;
    // The address of the pointer is passed, so the window that first makes the picker can store it
    // here for the others.
    r.EmployeePicker = &d->employeePicker;
    r.Owner = this;
    return r;
}

// Any answer but 1 or 2, such as closing the choice, changes nothing.
void TClientForm::button_saveClick(QObject*) {
    if (!FieldDesignAllowed()) return;
    const int choice =
        ChooseOf2WithCloseAt(0, QStringLiteral("设置客户资料字段"), QStringLiteral("设置客户生日提醒字段"),
                             QStringLiteral("操作选择"));
    if (choice == 1) openFieldDesigner();
    if (choice == 2) chooseBirthdayColumn();
}

void TClientForm::openFieldDesigner() {
    TSetClientFieldForm designer;
    // The list is rebuilt only when the designer reports that it changed something.
    if (RunFieldDesigner(designer, QyFieldName)) ApplyFieldChanges();
}

void TClientForm::chooseBirthdayColumn() {
    // The name is saved before it is cleared, because the old column must lose its birthday find
    // kind on both paths below.
    const QString previous = BirthdayFieldName;
    BirthdayFieldName.clear();
    QStringList captions, columns;
    for (QyFieldName->First(); !QyFieldName->Eof(); QyFieldName->Next()) {
        // Only date columns qualify. Captions and columns grow together, so the same index names
        // the same field in both lists.
        if (MapFieldTypeCode(QyFieldName->FieldByName(QStringLiteral("FIELD_TYPE"))->AsString()) !=
            QLatin1String("D"))
            continue;
        captions << QyFieldName->FieldByName(QStringLiteral("FIELD_DISPLAY_NAME"))->AsString();
        columns << QyFieldName->FieldByName(QStringLiteral("FIELD_NAME"))->AsString();
    }
    // Without a date column there is nothing to remind of, so the setting is turned off instead of
    // keeping a column that is gone.
    if (captions.isEmpty()) {
        ShowInfoMessage(QStringLiteral("客户资料没有日期字段,不能设置客户生日提醒"));
        WriteSetting(kBirthdaySetting, QStringLiteral("否"));
        SetBirthdayFindKind(FieldsArray, previous, false);
        FindFormDialog->SetFindFields(FieldsArray);
        return;
    }
    TSetClientForm chooser;
    // The blank entries let the user pick nothing. An empty choice leaves BirthdayFieldName empty
    // and turns the reminder off, and so does leaving the chooser without a text.
    chooser.SetChoices(captions + QStringList{QString(), QString()});
    ForceFocus(&chooser);
    chooser.showModal();
    const QString chosen = chooser.ChosenText();
    if (!chosen.isEmpty())
        for (int i = 0; i < captions.size(); ++i)
            if (captions[i] == chosen) BirthdayFieldName = CheckedTableColumn(ClientTableName, columns[i]);
    // The column chosen before gives up its birthday picker whatever is chosen now.
    SetBirthdayFindKind(FieldsArray, previous, false);
    if (!BirthdayFieldName.isEmpty()) {
        WriteSetting(kBirthdaySetting, QStringLiteral("是"));
        WriteSetting(kBirthdayColumnSetting, BirthdayFieldName);
        SetBirthdayFindKind(FieldsArray, BirthdayFieldName, true);
    } else {
        // The column setting is left as it was; only the switch is turned off.
        WriteSetting(kBirthdaySetting, QStringLiteral("否"));
    }
    // Comes last, so the dialog gets both the removed and the new birthday kind.
    FindFormDialog->SetFindFields(FieldsArray);
}

// Moves the current client to another region. A client without a region code gets the same message
// as an empty list.
void TClientForm::button_cancelClick(QObject*) {
    const QString region =
        XBHasRecords(Query) ? Query->FieldByName(QStringLiteral("CLIENT_REGION_ID"))->AsString() : QString();
    if (region.isEmpty()) {
        ShowInfoMessage(QStringLiteral("没有客户记录"));
        return;
    }
    if (!d->regionPicker) d->regionPicker = std::make_unique<TSelectClientRegionForm>(this);
    TSelectClientRegionForm& picker = *d->regionPicker;
    // The picker is shared with the edit window and may still hold an earlier selection, so it is
    // prepared before each showing.
    picker.PrepareRegionPicker();
    ForceFocus(&picker);
    // Picking the region the client already has writes nothing.
    if (picker.showModal() != ui::mrOk || picker.SelectID == region) return;
    // A change the program makes itself: no edit stamps, no status lock, no checks.
    Query->SkipCheck = true;
    Query->XBQueryEdit();
    Query->FieldByName(QStringLiteral("CLIENT_REGION_ID"))->SetAsString(picker.SelectID);
    Query->SkipCheck = true;
    Query->XBQuerySave();
}

void TClientForm::SpeedButton4Click() {
    // The stored place is relative to the button; before the first mouse move it is (0, 0), the
    // button's top left corner.
    PopupMenu->popup(SpeedButton4->mapToGlobal(d->regionMouse));
}

// Shows the given refusal itself, so the menu handlers simply return on false.
bool TClientForm::regionCommandAllowed(const QString& refusal) {
    if (Rights.AddRight) return true;
    ShowInfoMessage(refusal);
    return false;
}

// The region the rename and the delete work on: a node, not the root.
QTreeWidgetItem* TClientForm::selectedRegion() {
    QTreeWidgetItem* node = CurrentNode();
    if (!node) {
        ShowInfoMessage(QStringLiteral("必须选择一个客户区域(节点)"));
        return nullptr;
    }
    if (node == XBTreeView->Root()) {
        ShowInfoMessage(QStringLiteral("当前节点不是客户区域(节点)"));
        return nullptr;
    }
    return node;
}

// Writes the dialog's order number and name into the region row being edited or appended and
// saves it; a refused or failed save cancels the row.
bool TClientForm::saveRegion(const QString& order, const QString& name) {
    bool saved = false;
    try {
        // toInt gives 0 for text that is not a whole number, so "12a" is handed over as 0.
        QyClientRegion->FieldByName(kRegionOrder)->SetAsInteger(order.toInt());
        QyClientRegion->FieldByName(kRegionName)->SetAsString(name);
        QyClientRegion->XBQuerySave();
        // A save can be refused without an exception, so success needs both the Saved flag and a
        // row that has left edit state.
        saved = QyClientRegion->Saved && !XBIsEditing(QyClientRegion);
    } catch (const EAbort&) {
    } catch (const EDatabaseError&) {
    }
    if (saved) return true;
    // Leaves the shared region query out of edit state, ready for the next command.
    QyClientRegion->XBQueryCancel();
    ShowInfoMessage(QStringLiteral("客户区域数据保存过程发生错误"));
    return false;
}

// The kept region picker reloads at its next showing.
void TClientForm::regionsChanged() {
    if (d->regionPicker && d->regionPicker->XBTreeView->topLevelItemCount() > 0)
        d->regionPicker->XBTreeView->ClearTree();
}

void TClientForm::MenuItem1Click() {
    if (!regionCommandAllowed(QStringLiteral("您没有编辑权限，不能增加新的客户区域"))) return;
    // Without a selected node the region is added under the root ("G001").
    QTreeWidgetItem* node = CurrentNode();
    // Checked before anything is appended; a node at CodeTreeMaxLevel cannot take children.
    if (node && TXBTreeView::NodeLevel(node) >= CodeTreeMaxLevel) {
        ShowInfoMessage(ClientRegionTreeKind().LevelLimitMessage);
        return;
    }
    const QString parent = CurrentCode();
    // Must be filled before the append, which takes the new row's defaults from this array for the
    // chosen parent.
    d->regionDefaults = CodeTreeInsertDefaults(ClientRegionTreeKind(), parent);
    // The row is appended before the dialog opens, so it can show the proposed order number.
    // Cancelling the dialog would leave that row pending; the guard drops it on every return and
    // does nothing after a good save.
    const auto cancel = qScopeGuard([this] {
        if (XBIsEditing(QyClientRegion)) QyClientRegion->XBQueryCancel();
    });
    XBOpenQuery(QyClientRegion).XBQueryAppend();
    if (!XBIsEditing(QyClientRegion)) return;
    TSetClientRegionForm dialog;
    dialog.XBEdit1->setText(QyClientRegion->FieldByName(kRegionOrder)->AsString());
    ForceFocus(&dialog);
    if (dialog.showModal() != ui::mrOk) return;
    QyClientRegion->FieldByName(QStringLiteral("PRIOR_ID"))->SetAsString(parent);
    if (!saveRegion(dialog.XBEdit1->text(), dialog.XBEdit2->text())) return;
    regionsChanged();
    // Children still behind the "temp" mark load the new region with the others; an empty tree
    // takes it as its top node.
    QTreeWidgetItem* under = node ? node : XBTreeView->Root();
    // Inserting by hand into a node whose children are not loaded would show the new region twice
    // once they are.
    if (!under || !CodeTreeChildrenUnloaded(*XBTreeView, under))
        XBTreeView->InsertTreeNode(under, QyClientRegion->FieldByName(kRegionName)->AsString(),
                                   QyClientRegion->FieldByName(kRegionCode)->AsString());
}

void TClientForm::MenuItem20Click() {
    if (!regionCommandAllowed(QStringLiteral("您没有编辑权限，不能修改客户区域"))) return;
    QTreeWidgetItem* node = selectedRegion();
    if (!node) return;
    const QString code = CurrentCode();
    // The order number is not kept in the tree, so it is read from the table; the dialog opens
    // without moving the region query.
    const double order = SelectNumber(
        db::ServerDatabaseName,
        QStringLiteral("SELECT ORDER_ID FROM XB_CLIENT_REGION_TABLE WHERE CLIENT_REGION_ID = :CODE"),
        {{QStringLiteral("CODE"), code}});
    TSetClientRegionForm dialog;
    // The cast to an integer keeps long numbers whole: QString::number on the double 1234567 would
    // give "1.23457e+06", which toInt could not read back.
    dialog.XBEdit1->setText(QString::number(qint64(order)));
    dialog.XBEdit2->setText(XBTreeView->GetTreeNodeName(node));
    ForceFocus(&dialog);
    if (dialog.showModal() != ui::mrOk) return;
    // The region query has its own current row, independent of the selected node, so it is moved
    // to the region's code before it is edited. A region that cannot be found ends the command.
    if (!XBOpenQuery(QyClientRegion).Locate(kRegionCode, code)) {
        ShowInfoMessage(QStringLiteral("客户区域数据查找过程发生错误"));
        return;
    }
    // A check that renumbers the order counts among the region's siblings.
    d->regionDefaults = CodeTreeInsertDefaults(
        ClientRegionTreeKind(), QyClientRegion->FieldByName(QStringLiteral("PRIOR_ID"))->AsString());
    QyClientRegion->XBQueryEdit();
    // The edit can be refused; going on would write into a row that is not open for changes.
    if (!XBIsEditing(QyClientRegion)) return;
    if (!saveRegion(dialog.XBEdit1->text(), dialog.XBEdit2->text())) return;
    // Read back from the row, so the tree shows what was stored even if saving altered the typed
    // text. The visible text and the name kept by the tree are separate and both must be set.
    const QString name = QyClientRegion->FieldByName(kRegionName)->AsString();
    node->setText(0, name);
    XBTreeView->SetTreeNodeName(node, name);
    regionsChanged();
}

// The checks run from cheap to costly and the question comes last, so the user is asked only about
// a region that can be deleted.
void TClientForm::MenuItem3Click() {
    if (!regionCommandAllowed(QStringLiteral("您没有编辑权限，不能删除客户区域"))) return;
    QTreeWidgetItem* node = selectedRegion();
    if (!node) return;
    // The mark of children not loaded yet counts as a child.
    if (node->childCount() > 0) {
        ShowInfoMessage(QStringLiteral("请先删除该客户区域(节点)的下级客户区域(节点)"));
        return;
    }
    const QString code = CurrentCode();
    // Counting this one code is enough, because a region with regions below it was already turned
    // away.
    if (SelectNumber(
            db::ServerDatabaseName,
            QStringLiteral(
                "SELECT COUNT(CLIENT_REGION_ID) FROM XB_CLIENT_TABLE WHERE CLIENT_REGION_ID = :CODE"),
            {{QStringLiteral("CODE"), code}}) > 0) {
        ShowInfoMessage(QStringLiteral("有该客户区域下的客户资料,该客户区域不能删除"));
        return;
    }
    if (!AskConfirm(QStringLiteral("是否删除客户区域：") + node->text(0))) return;
    if (!XBOpenQuery(QyClientRegion).Locate(kRegionCode, code)) {
        ShowInfoMessage(QStringLiteral("客户区域数据查找过程发生错误"));
        return;
    }
    // The user has just confirmed, so the query's own question is switched off.
    QyClientRegion->NoAskDelete = true;
    QyClientRegion->XBQueryDelete();
    // The node is removed only after the row is gone; on a refused delete the tree keeps showing
    // the region.
    if (!QyClientRegion->Saved) return;
    XBTreeView->DeleteTreeNode(node, true);
    regionsChanged();
}
