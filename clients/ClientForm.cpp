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
#include "complaints/SelectClientTruckForm.h"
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
#include "dispatch/SelectAdjunctLinesForm.h"
#include "dispatchviews/SelectClientServerForm.h"
#include "frame/base/FormWiring.h"
#include "frame/base/XBFormActions.h"
#include "platform/db/Database.h"
#include "platform/system/Exceptions.h"
#include "platform/ui/Guard.h"
#include "records/CodeTree.h"
#include "records/TreeListLayout.h"
#include "reports/SelectPrintTableForm.h"
#include "staff/SelectEndproductTypeForm.h"
#include "visits/SelectClientDemandForm.h"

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
const QString kBirthdaySetting = QStringLiteral("客户生日提醒");
const QString kBirthdayColumnSetting = QStringLiteral("客户生日提醒字段");
enum Command { AddCommand, EditCommand, DoubleClickCommand };
} // namespace

struct TClientForm::Private {
    TClientQueryRules rules;
    bool rulesInstalled = false;
    TRightsData regionRights;
    std::unique_ptr<TSelectClientRegionForm> regionPicker;
    std::unique_ptr<TSelectEndproductTypeForm> productTypePicker;
};

namespace {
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
    SetButtonAvailable(SpeedButton4, false); // the region menu is not here yet
    List().Left->addWidget(regionPanel);
    SpeedButton3 = List().AddBarButton("SpeedButton3", QStringLiteral("相关电子文档资料"));
    SpeedButton1 = List().AddBarButton("SpeedButton1", QStringLiteral("产品配件资料"));
    SpeedButton2 = List().AddBarButton("SpeedButton2", QStringLiteral("售后派工单资料"));
    SpeedButton5 = List().AddBarButton("SpeedButton5", TruckTitle + QStringLiteral("资料"));
    SpeedButton7 = List().AddBarButton("SpeedButton7", DemandTitle + QStringLiteral("资料"));
    SpeedButton6 = List().AddBarButton("SpeedButton6", QStringLiteral("事务提醒资料"));
    // Their window (reminders) is not here yet.
    for (QToolButton* b : {SpeedButton6})
        SetButtonAvailable(b, false);
    connect(SpeedButton7, &QToolButton::clicked, this,
            [this] { ui::guarded([this] { SpeedButton7Click(); }); });
    connect(SpeedButton3, &QToolButton::clicked, this,
            [this] { ui::guarded([this] { SpeedButton3Click(); }); });
    // The parts fitted to the client's product.
    connect(SpeedButton1, &QToolButton::clicked, this, [this] {
        ui::guarded(
            [this] { ShowAdjunctLines(TAdjunctOwner::Product, Query, Rights, PrintFields, SpeedButton1); });
    });
    connect(SpeedButton2, &QToolButton::clicked, this,
            [this] { ui::guarded([this] { SpeedButton2Click(); }); });
    connect(SpeedButton5, &QToolButton::clicked, this, [this] {
        ui::guarded([this] { ShowClientTrucks(Query, QyClientRegion, PrintFields, SpeedButton5, *XBChild); });
    });

    QyClientRegion = new TXBQuery(this);
    QyClientRegion->setObjectName(QStringLiteral("QyClientRegion"));
    QyClientRegion->SetTableName(QStringLiteral("XB_CLIENT_REGION_TABLE"));
    QyEndProductType = NewProductTypeLookup(this);

    Query->SetTableName(ClientTableName);
    DeclareClientQueryFields(*Query, QyClientRegion, QyEndProductType);
    InstallClientDeletion(*Query);
    SetupClientListGrid(*DBGrid1, &FieldsArray, QStringLiteral("ClientForm"),
                        QStringLiteral("SYS_CLIENT_DBGRID_TABLE"));
    DBGrid1->OnDblClick = [this](TDBGridEh*) { ui::guarded([this] { DBGrid1DblClick(); }); };

    InstallClientFindPopups(*FindFormDialog, TClientGridKind::Browse);

    QyClientRegion->XBQueryOpen();
    LoadDictionary(SeedClientFieldTable);
}

TClientForm::~TClientForm() = default;

void TClientForm::ListShowing() {
    if (!d->rulesInstalled) {
        d->rulesInstalled = true;
        SetupClientQuery(*Query, d->rules, ClientFieldCaption.value(QStringLiteral("CLIENT_ID")),
                         ClientFieldCaption.value(QStringLiteral("CLIENT_NAME")));
    }
    XBSetupQueryDefaults(QyClientRegion, true);
    button_save->setVisible(IsSystemUser);
    XBChild->XBChildLoadRights(QStringLiteral("基本数据录入编辑"), QStringLiteral("客户区域录入编辑"),
                               d->regionRights, UserId);
    SpeedButton4->parentWidget()->setVisible(d->regionRights.AddRight);
}

void TClientForm::SetTreeLevelSources(QTreeWidgetItem* node) {
    SetCodeTreeLevelSources(*XBTreeView, ClientRegionTreeKind(), node);
}

void TClientForm::ArrangeListFields() {
    OrderClientQueryFields(TClientGridKind::Browse, *Query, QyFieldName);
    ResetClientGridColumns();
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

// The region's prefix: its code is our own, so it is written into the condition.
TFindCondition TClientForm::NodeCondition() {
    TFindCondition c;
    const int level = TXBTreeView::NodeLevel(CurrentNode());
    if (level > 0 && IsPlainTreeCode(CurrentCode())) c.Text = RegionPrefixCondition(CurrentCode(), level);
    return c;
}

void TClientForm::button_printClick(QObject*) {
    ShowPrintChoice(QStringLiteral("ClientFormMaster"),
                    ListPrintChoice(Query, PrintFields, QStringLiteral("设置客户资料报表(单表报表模版)"),
                                    QStringLiteral("M,ClientForm.Query"), QStringLiteral("客户资料")),
                    this);
}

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

void TClientForm::openEditWindow(int command) {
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
    if (command == EditCommand && Query->IsEmpty()) {
        ShowInfoMessage(QStringLiteral("没有客户资料"));
        return;
    }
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

void TClientForm::SpeedButton2Click() {
    if (!XBHasRecords(Query)) {
        ShowInfoMessage(QStringLiteral("没有客户记录,不能有售后服务派工单资料"));
        return;
    }
    const QString program = QStringLiteral("售后服务派工管理");
    TRightsData rights;
    XBChild->XBChildLoadRights(QStringLiteral("售后服务管理"), program, rights, UserId);
    if (!rights.BrowseRight) {
        ShowInfoMessage(QStringLiteral("您没有在程序\"") + program + QStringLiteral("\"中的权限"));
        return;
    }
    SpeedButton2->setEnabled(false);
    const auto enable = qScopeGuard([this] { SpeedButton2->setEnabled(true); });
    TSelectClientServerForm list;
    list.Rights = rights;
    list.SourceDataSet = Query;
    list.RegionDataSet = QyClientRegion;
    list.ClientFieldQuery = QyFieldName;
    ForceFocus(&list);
    list.showModal();
}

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
    if (RunFieldDesigner(designer, QyFieldName)) ApplyFieldChanges();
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

void TClientForm::SpeedButton7Click() {
    if (!XBHasRecords(Query)) {
        ShowInfoMessage(QStringLiteral("没有客户记录,不能有") + DemandTitle + QStringLiteral("资料"));
        return;
    }
    TRightsData rights;
    XBChild->XBChildLoadRights(QStringLiteral("售后服务管理"), DemandProgramName, rights, UserId);
    if (!rights.BrowseRight) {
        ShowInfoMessage(QStringLiteral("您没有在程序\"") + DemandProgramName + QStringLiteral("\"中的权限"));
        return;
    }
    SpeedButton7->setEnabled(false);
    const auto enable = qScopeGuard([this] { SpeedButton7->setEnabled(true); });
    TSelectClientDemandForm list;
    list.Rights = rights;
    list.ClientPrintFields = PrintFields;
    list.SourceDataSet = Query;
    list.RegionDataSet = QyClientRegion;
    list.CallerButton = SpeedButton7;
    ForceFocus(&list);
    list.showModal();
}
