#include "clients/ClientForm.h"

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
#include "controls/FindFormDialog.h"
#include "controls/SharedDialogs.h"
#include "controls/XB3DLabel.h"
#include "controls/XBNDBGrid.h"
#include "controls/XBTreeView.h"
#include "core/ConditionBuilders.h"
#include "core/ControlTag.h"
#include "core/Globals.h"
#include "core/Messages.h"
#include "core/Settings.h"
#include "core/SharedFunctions.h"
#include "core/XBDataSource.h"
#include "core/XBQuery.h"
#include "frame/base/FormWiring.h"
#include "frame/base/XBFormActions.h"
#include "platform/db/Database.h"
#include "platform/system/Exceptions.h"
#include "platform/ui/Guard.h"
#include "records/CodeTree.h"
#include "reports/SelectPrintTableForm.h"
#include "staff/SelectEndproductTypeForm.h"

#include <QApplication>
#include <QEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QScopeGuard>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
const QString kRoot = QStringLiteral("G001");
const QString kBirthdaySetting = QStringLiteral("客户生日提醒");
const QString kBirthdayColumnSetting = QStringLiteral("客户生日提醒字段");
enum Command { AddCommand, EditCommand, DoubleClickCommand };

QToolButton* flatButton(QWidget* parent, const char* name, const QString& caption) {
    auto* b = new QToolButton(parent);
    b->setObjectName(QLatin1String(name));
    b->setText(caption);
    b->setAutoRaise(true);
    b->setToolButtonStyle(Qt::ToolButtonTextOnly);
    return b;
}
} // namespace

struct TClientForm::Private {
    TClientQueryRules rules;
    QString currentCode = kRoot;
    QString currentName;
    QTreeWidgetItem* currentNode = nullptr;
    QString lastQueryCode;
    bool loading = true;
    bool rulesInstalled = false;
    TRightsData regionRights;
    std::unique_ptr<TSelectClientRegionForm> regionPicker;
    std::unique_ptr<TSelectEndproductTypeForm> productTypePicker;
    QWidget* buttonBar = nullptr;
    QLabel* showLabel = nullptr;
};

TClientForm::TClientForm(QWidget* owner) : TXBDForm(owner), d(std::make_unique<Private>()) {
    setObjectName(QStringLiteral("ClientForm"));
    setWindowTitle(QStringLiteral("客户资料录入编辑窗口"));
    if (MainClientWidth > 10 && MainClientHeight > 35) {
        setMinimumSize(0, 0);
        setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
        setFixedSize(MainClientWidth - 10, MainClientHeight - 35);
    }
    ComposeName = QStringLiteral("售后服务管理");
    ProgramName = QStringLiteral("客户资料录入编辑");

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
                     {button_find, nullptr, 0, MemberHandler(this, &TClientForm::button_findClick)},
                     {button_print, nullptr, 0, MemberHandler(this, &TClientForm::button_printClick)}});

    // Left: the region tree over the region menu's button; right: condition line, grid, buttons.
    auto* layout = new QHBoxLayout(Panel1);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    auto* left = new QVBoxLayout;
    left->setSpacing(0);
    XBTreeView = new TXBTreeView(Panel1);
    XBTreeView->setObjectName(QStringLiteral("XBTreeView"));
    XBTreeView->setFixedWidth(220);
    XBTreeView->setEditTriggers(QAbstractItemView::NoEditTriggers);
    left->addWidget(XBTreeView, 1);
    auto* regionPanel = new QFrame(Panel1);
    regionPanel->setObjectName(QStringLiteral("Panel5"));
    regionPanel->setFixedSize(220, 28);
    SpeedButton4 = flatButton(regionPanel, "SpeedButton4", QStringLiteral("客户区域录入编辑"));
    SpeedButton4->setGeometry(2, 2, 216, 24);
    SetButtonAvailable(SpeedButton4, false); // the region menu is not here yet
    left->addWidget(regionPanel);
    layout->addLayout(left);

    auto* right = new QVBoxLayout;
    right->setSpacing(0);
    auto* labelPanel = new QFrame(Panel1);
    labelPanel->setObjectName(QStringLiteral("Panel3"));
    labelPanel->setFixedHeight(24);
    XB3DLabel1 = new TXB3DLabel(labelPanel);
    XB3DLabel1->setObjectName(QStringLiteral("XB3DLabel1"));
    XB3DLabel1->SetAutoSize(false);
    XB3DLabel1->SetAlignment(Qt::AlignCenter);
    right->addWidget(labelPanel);
    DBGrid1 = new TXBNDBGrid(Panel1);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->SetDataSource(DS);
    DBGrid1->SetFooterColor(Qt::yellow);
    right->addWidget(DBGrid1, 1);
    PanelShow = new QFrame(DBGrid1);
    PanelShow->setObjectName(QStringLiteral("PanelShow"));
    PanelShow->setFrameShape(QFrame::Panel);
    PanelShow->setAutoFillBackground(true);
    d->showLabel = new QLabel(QStringLiteral("正在处理数据......"), PanelShow);
    d->showLabel->setAlignment(Qt::AlignCenter);
    (new QVBoxLayout(PanelShow))->addWidget(d->showLabel);
    PanelShow->hide();
    Panel6 = new QFrame(Panel1);
    Panel6->setObjectName(QStringLiteral("Panel6"));
    Panel6->setFixedHeight(30);
    d->buttonBar = new QWidget(Panel6);
    auto* bar = new QHBoxLayout(d->buttonBar);
    bar->setContentsMargins(0, 2, 0, 2);
    SpeedButton3 = flatButton(d->buttonBar, "SpeedButton3", QStringLiteral("相关电子文档资料"));
    SpeedButton1 = flatButton(d->buttonBar, "SpeedButton1", QStringLiteral("产品配件资料"));
    SpeedButton2 = flatButton(d->buttonBar, "SpeedButton2", QStringLiteral("售后派工单资料"));
    SpeedButton5 = flatButton(d->buttonBar, "SpeedButton5", TruckTitle + QStringLiteral("资料"));
    SpeedButton7 = flatButton(d->buttonBar, "SpeedButton7", DemandTitle + QStringLiteral("资料"));
    SpeedButton6 = flatButton(d->buttonBar, "SpeedButton6", QStringLiteral("事务提醒资料"));
    for (QToolButton* b :
         {SpeedButton3, SpeedButton1, SpeedButton2, SpeedButton5, SpeedButton7, SpeedButton6})
        bar->addWidget(b);
    // Their windows (parts, dispatch orders, complaints, return visits, reminders) are not here yet.
    for (QToolButton* b : {SpeedButton1, SpeedButton2, SpeedButton5, SpeedButton7, SpeedButton6})
        SetButtonAvailable(b, false);
    connect(SpeedButton3, &QToolButton::clicked, this,
            [this] { ui::guarded([this] { SpeedButton3Click(); }); });
    d->buttonBar->adjustSize();
    right->addWidget(Panel6);
    layout->addLayout(right, 1);

    QyFieldName = new TXBQuery(this);
    QyFieldName->setObjectName(QStringLiteral("QyFieldName"));
    QyFieldName->SetTableName(QStringLiteral("SYS_CLIENT_FIELD_TABLE"));
    QyFieldName->SetSQL(QStringLiteral("SELECT  *  FROM  SYS_CLIENT_FIELD_TABLE ORDER BY FIELD_ORDER"));
    QyClientRegion = new TXBQuery(this);
    QyClientRegion->setObjectName(QStringLiteral("QyClientRegion"));
    QyClientRegion->SetTableName(QStringLiteral("XB_CLIENT_REGION_TABLE"));
    QyEndProductType = NewProductTypeLookup(this);

    Query->setObjectName(QStringLiteral("Query"));
    Query->SetTableName(ClientTableName);
    DeclareClientQueryFields(*Query, QyClientRegion, QyEndProductType);
    Query->XBQuerySetFieldsData(&FieldsArray);
    Query->DBNGride = DBGrid1;
    Query->XBDS = DS;
    InstallClientDeletion(*Query);
    SetupClientListGrid(*DBGrid1, &FieldsArray, QStringLiteral("ClientForm"),
                        QStringLiteral("SYS_CLIENT_DBGRID_TABLE"));
    DBGrid1->OnDblClick = [this](TDBGridEh*) { ui::guarded([this] { DBGrid1DblClick(); }); };

    FindFormDialog = NewClientFindDialog(this, TClientGridKind::Browse);

    QyFieldName->XBQueryOpen();
    if (QyFieldName->IsEmpty() && SeedClientFieldTable()) {
        QyFieldName->XBQueryClose();
        QyFieldName->XBQueryOpen();
    }
    QyClientRegion->XBQueryOpen();
    OrderClientQueryFields(TClientGridKind::Browse, *Query, QyFieldName);
    ResetClientGridColumns();

    XBTreeView->DataBaseName = db::ServerDatabaseName;
    XBTreeView->RootID = kRoot;
    XBTreeView->RootName = QStringLiteral("客户区域");
    XBTreeView->OnExpanding = [this](QTreeWidgetItem* node, bool&) {
        SetCodeTreeLevelSources(*XBTreeView, ClientRegionTreeKind(), node);
    };
    XBTreeView->OnChange = [this](QTreeWidgetItem* node) { ui::guarded([&] { treeChange(node); }); };
    XBTreeView->HookTreeEvents();
    connect(XBTreeView, &QTreeWidget::itemCollapsed, this,
            [this](QTreeWidgetItem* node) { XBTreeView->SetNodeImage(node, 0); });
}

TClientForm::~TClientForm() {
    DBGrid1->SaveColumnLayout();
}

const QString& TClientForm::CurrentRegionCode() const {
    return d->currentCode;
}

void TClientForm::FormShow() {
    TXBDForm::FormShow();
    if (!d->rulesInstalled) {
        d->rulesInstalled = true;
        SetupClientQuery(*Query, d->rules, ClientFieldCaption.value(QStringLiteral("CLIENT_ID")),
                         ClientFieldCaption.value(QStringLiteral("CLIENT_NAME")));
    }
    XBSetupQueryDefaults(QyClientRegion, true);
    DBGrid1->LayoutUserId = UserId;
    button_save->setVisible(IsSystemUser);
    XBChild->XBChildLoadRights(QStringLiteral("基本数据录入编辑"), QStringLiteral("客户区域录入编辑"),
                               d->regionRights, UserId);
    SpeedButton4->parentWidget()->setVisible(d->regionRights.AddRight);

    // The root always offers its children.
    XBTreeView->SetTreeLevelSource(1, QString(), QString(), QStringLiteral("A"), QString(), 0);
    XBTreeView->LoadTreeRoot();
    if (XBTreeView->Root()) {
        XBTreeView->setCurrentItem(XBTreeView->Root());
        d->currentNode = XBTreeView->Root();
    }
    OpenClientQuery();
    centreButtonBar();
}

bool TClientForm::event(QEvent* e) {
    if (e->type() == QEvent::WindowActivate) HelpContextId = 19;
    return TXBDForm::event(e);
}

void TClientForm::resizeEvent(QResizeEvent* e) {
    TXBDForm::resizeEvent(e);
    centreButtonBar();
}

void TClientForm::centreButtonBar() {
    d->buttonBar->adjustSize();
    d->buttonBar->move(qRound((Panel6->width() - d->buttonBar->width()) / 2.0), 0);
    XB3DLabel1->setGeometry(5, 3, std::max(0, XB3DLabel1->parentWidget()->width() - 10), 18);
    PanelShow->setGeometry(DBGrid1->rect().adjusted(40, 40, -40, -40));
}

void TClientForm::ResetClientGridColumns() {
    TClientGridColumns built = BuildClientGridColumns(TClientGridKind::Browse, QyFieldName);
    FieldsArray = std::move(built.Fields);
    PrintFields = std::move(built.PrintFields);
    SortCaptions = built.SortCaptions;
    SortColumns = built.SortColumns;
    if (IsSettingOn(kBirthdaySetting)) SetBirthdayFindKind(FieldsArray, BirthdayFieldName, true);
    FindFormDialog->SetFindFields(FieldsArray);
}

void TClientForm::button_printClick(QObject*) {
    TPrintChoice choice;
    choice.ReportKind = 1;
    choice.TemplateCaption = QStringLiteral("设置客户资料报表(单表报表模版)");
    choice.MasterFields = PrintFields;
    choice.MasterDataSetName = QStringLiteral("M,ClientForm.Query");
    choice.PrintDataSet = Query;
    choice.ExcelDataSet = Query;
    choice.ExcelReportName = QStringLiteral("客户资料");
    choice.ExportRowNumbers = true;
    for (const TPrintFields& f : PrintFields)
        choice.ExportFields.append({f.FieldName, f.Caption});
    ShowPrintChoice(QStringLiteral("ClientFormMaster"), choice, this);
}

void TClientForm::treeChange(QTreeWidgetItem* node) {
    d->currentNode = node;
    if (!node) {
        Query->XBQueryClose();
        d->currentCode = kRoot;
        d->currentName.clear();
        return;
    }
    d->currentCode = node == XBTreeView->Root() ? kRoot : XBTreeView->GetTreeNodeID(node);
    d->currentName = XBTreeView->GetTreeNodeName(node);
    if (!d->loading) OpenClientQuery();
}

void TClientForm::OpenClientQuery() {
    if (!(Query->Active() && d->currentCode == d->lastQueryCode)) {
        QString region;
        const int level = d->currentNode && d->currentNode != XBTreeView->Root()
                              ? TXBTreeView::NodeLevel(d->currentNode)
                              : 0;
        if (level > 0 && IsPlainTreeCode(d->currentCode))
            region = RegionPrefixCondition(d->currentCode, level);
        d->lastQueryCode = d->currentCode;
        QStringList parts;
        if (!FindCondition.IsEmpty()) parts << FindCondition.Text;
        if (!region.isEmpty()) parts << region;
        SelectText = QStringLiteral("SELECT * FROM XB_CLIENT_TABLE ");
        if (!parts.isEmpty()) SelectText += QStringLiteral(" WHERE ") + parts.join(QStringLiteral(" AND "));
        DBGrid1->setUpdatesEnabled(false);
        const bool opened = ui::guarded([&] {
            if (OrderByText.isEmpty() && SortCaptions.size() >= 2)
                SortOrderText(SortCaptions, SortColumns, QString(), OrderByText,
                              QStringLiteral("排序方式选择"));
            if (OrderByText.isEmpty()) OrderByText = ClientDefaultOrder + QLatin1Char(' ');
            Query->XBQueryClose();
            if (!QyEndProductType->Active() &&
                Query->Database().HasTable(QStringLiteral("BOM_ENDPRODUCT_TYPE_TABLE")))
                QyEndProductType->Open();
            Query->SetSQL(SelectText + OrderByText);
            BindFindParams(*Query, FindCondition);
            Query->XBQueryOpen();
            for (const char* n : {"STATUS", "CLIENT_NAME", "CREATE_NAME", "VERIFY_DATE", "VERIFY_NAME",
                                  "CREATE_DATE", "EDIT_NAME", "EDIT_DATE"})
                if (TField* f = Query->FindField(QLatin1String(n))) f->SetVisible(true);
        });
        DBGrid1->setUpdatesEnabled(true);
        if (opened && Query->Active()) {
            DBGrid1->ClearColumnsBuilt();
            DBGrid1->BuildGridColumns();
        }
    }
    d->loading = false;
    XB3DLabel1->SetCaption(FindText);
    centreButtonBar();
}

void TClientForm::button_findClick(QObject*) {
    if (!FindFormDialog->ExecuteFindDialog()) return;
    FindCondition = FindFormDialog->GetFindAllData() ? TFindCondition() : FindFormDialog->FindCondition();
    QString display;
    FindFormDialog->GetFindDisplayText(display);
    FindText = QStringLiteral("查找条件：") + display;
    d->lastQueryCode.clear();
    OrderByText.clear();
    OpenClientQuery();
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

void TClientForm::openEditWindow(int command) {
    if (XBTreeView->Root() && XBTreeView->Root()->childCount() == 0) {
        const QString texts[] = {
            QStringLiteral("必须先关闭这个窗口，然后打开“客户区域录入编辑”窗口输入客户区域资料"),
            QStringLiteral("必须先在“客户区域录入编辑”按钮下打开“客户区域录入编辑”窗口输入客户区域资料"),
            QStringLiteral("必须先在“基本数据录入编辑”菜单下打开“客户区域录入编辑”窗口输入客户区域资料")};
        ShowInfoMessage(texts[command]);
        return;
    }
    if (!d->currentNode) {
        ShowInfoMessage(QStringLiteral("必须选择一个客户区域节点"));
        return;
    }
    XBOpenQuery(Query);
    if (command == EditCommand && Query->IsEmpty()) {
        ShowInfoMessage(QStringLiteral("没有客户资料"));
        return;
    }
    if (!d->regionPicker) d->regionPicker = std::make_unique<TSelectClientRegionForm>(this);
    if (!d->productTypePicker) d->productTypePicker = std::make_unique<TSelectEndproductTypeForm>(this);
    TEditClientForm form(this);
    form.EditDataSet = Query;
    form.Rights = Rights;
    form.CurrentRegionId = d->currentCode;
    form.FieldDictionary = QyFieldName;
    form.ClientChecks = &d->rules.Checks;
    form.RegionPicker = d->regionPicker.get();
    form.ProductTypePicker = d->productTypePicker.get();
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
    if (choice == 0) return;
    SpeedButton3->setEnabled(false);
    const auto enable = qScopeGuard([this] { SpeedButton3->setEnabled(true); });
    std::unique_ptr<TSelectAttachmentForm> list;
    if (choice == 1)
        list = std::make_unique<TSelectClientFileForm>(this);
    else
        list = std::make_unique<TSelectClientPictureForm>(this);
    list->MasterQuery = Query;
    list->Rights.AddRight = Rights.EditRight;
    ForceFocus(list.get());
    list->showModal();
}

void TClientForm::button_saveClick(QObject*) {
    if (!IsSystemUser) {
        ShowInfoMessage(QStringLiteral("只有系统管理员才能设置"));
        return;
    }
    const int choice =
        ChooseOf2WithCloseAt(0, QStringLiteral("设置客户资料字段"), QStringLiteral("设置客户生日提醒字段"),
                             QStringLiteral("操作选择"));
    if (choice == 1) openFieldDesigner();
    if (choice == 2) chooseBirthdayColumn();
}

void TClientForm::openFieldDesigner() {
    bool changed = false;
    {
        TSetClientFieldForm designer;
        designer.FieldQuery = QyFieldName;
        ForceFocus(&designer);
        designer.showModal();
        changed = designer.FieldsChanged;
    }
    if (!changed) return;
    PanelShow->show();
    PanelShow->raise();
    const auto hide = qScopeGuard([this] { PanelShow->hide(); });
    QyFieldName->XBQueryClose();
    QyFieldName->XBQueryOpen();
    Query->XBQueryClose();
    DBGrid1->ResetAllUsersColumnLayout();
    DBGrid1->ClearColumnsBuilt();
    OrderClientQueryFields(TClientGridKind::Browse, *Query, QyFieldName);
    ResetClientGridColumns();
    d->lastQueryCode.clear();
    OpenClientQuery();
}

void TClientForm::chooseBirthdayColumn() {
    const QString previous = BirthdayFieldName;
    BirthdayFieldName.clear();
    QStringList captions, columns;
    for (QyFieldName->First(); !QyFieldName->Eof(); QyFieldName->Next()) {
        if (MapFieldTypeCode(QyFieldName->FieldByName(QStringLiteral("FIELD_TYPE"))->AsString()) !=
            QLatin1String("D"))
            continue;
        captions << QyFieldName->FieldByName(QStringLiteral("FIELD_DISPLAY_NAME"))->AsString();
        columns << QyFieldName->FieldByName(QStringLiteral("FIELD_NAME"))->AsString();
    }
    if (captions.isEmpty()) {
        ShowInfoMessage(QStringLiteral("客户资料没有日期字段,不能设置客户生日提醒"));
        WriteSetting(kBirthdaySetting, QStringLiteral("否"));
        SetBirthdayFindKind(FieldsArray, previous, false);
        FindFormDialog->SetFindFields(FieldsArray);
        return;
    }
    TSetClientForm chooser;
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
        WriteSetting(kBirthdaySetting, QStringLiteral("否"));
    }
    FindFormDialog->SetFindFields(FieldsArray);
}

void TClientForm::button_cancelClick(QObject*) {
    const QString region =
        XBHasRecords(Query) ? Query->FieldByName(QStringLiteral("CLIENT_REGION_ID"))->AsString() : QString();
    if (region.isEmpty()) {
        ShowInfoMessage(QStringLiteral("没有客户记录"));
        return;
    }
    if (!d->regionPicker) d->regionPicker = std::make_unique<TSelectClientRegionForm>(this);
    TSelectClientRegionForm& picker = *d->regionPicker;
    picker.PrepareRegionPicker();
    ForceFocus(&picker);
    if (picker.showModal() != ui::mrOk || picker.SelectID == region) return;
    // A change the program makes itself: no edit stamps, no status lock, no checks.
    Query->SkipCheck = true;
    Query->XBQueryEdit();
    Query->FieldByName(QStringLiteral("CLIENT_REGION_ID"))->SetAsString(picker.SelectID);
    Query->SkipCheck = true;
    Query->XBQuerySave();
}
