/*
 * Lists reminders by a date range chosen in a tree, joined with a condition from the find dialog.
 * The constructor builds the controls and queries, FormShow selects a node, and that change of
 * selection runs ReminderRangeQuery, where the SQL is put together and the list reopened. A find
 * stores its condition and calls the same method for the selected node. The edit window works
 * directly on the list's Query, and the edit, delete and status buttons ask ReminderOwnershipRule
 * before they go on.
 */
#include "visits/ClientAwakeForm.h"

#include "base/FormWiring.h"
#include "base/XBFormButtons.h"
#include "clients/SelectClientRegionForm.h"
#include "controls/FindFormDialog.h"
#include "controls/ValueListPickers.h"
#include "controls/XB3DLabel.h"
#include "controls/XBNDBGrid.h"
#include "controls/XBTreeView.h"
#include "core/Dates.h"
#include "core/Globals.h"
#include "core/Messages.h"
#include "core/XBDataSource.h"
#include "core/XBQuery.h"
#include "platform/db/Database.h"
#include "platform/ui/Guard.h"
#include "records/ListGrid.h"
#include "records/TreeListLayout.h"
#include "staff/NamePickers.h"
#include "staff/SelectEmployeeForm.h"
#include "visits/EditRoomAwakeForm.h"
#include "visits/ReminderRecords.h"
#include "visits/SetAwakeAutoIDForm.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QToolButton>
#include <QVBoxLayout>

#include <memory>

namespace {
// The pieces are joined without separators, so the blank at the end here and the one at the start
// of kOrder are needed.
const QString kSelect = QStringLiteral("SELECT * FROM XB_CLIENT_AWAKE_TABLE ");
const QString kOrder = QStringLiteral(" ORDER BY AWAKE_DATE,AWAKE_ID");
} // namespace

// Owns the two pickers, which are destroyed with this struct; the public EmployeePicker and
// RegionPicker merely point at them.
struct TClientAwakeForm::Private {
    TTreeListLayout list;
    std::unique_ptr<TSelectEmployeeForm> employeePicker;
    std::unique_ptr<TSelectClientRegionForm> regionPicker;
    QList<QFrame*> thinPanels;
};

TClientAwakeForm::TClientAwakeForm(QWidget* owner) : TXBDForm(owner), d(std::make_unique<Private>()) {
    setObjectName(QStringLiteral("ClientAwakeForm"));
    setWindowTitle(QStringLiteral("事务提醒资料管理窗口"));
    // Equal minimum and maximum fix the size: a main area of 1024 by 768 gives 1014 by 733. The
    // test keeps both results above zero; when it fails, the window keeps its own size.
    if (MainClientHeight > 35 && MainClientWidth > 10) {
        setMinimumSize(MainClientWidth - 10, MainClientHeight - 35);
        setMaximumSize(MainClientWidth - 10, MainClientHeight - 35);
        resize(MainClientWidth - 10, MainClientHeight - 35);
    }
    ComposeName = ReminderComposeName;
    ProgramName = ReminderProgramName;

    d->list = MakeTreeListLayout(Panel1, DS, 128);
    TreeView1 = d->list.Tree;
    TreeView1->setObjectName(QStringLiteral("TreeView1"));
    TreeView1->setRootIsDecorated(false);
    // The tree stands on a 137-wide panel between two thin panels.
    d->list.LeftPanel->setFixedWidth(137);
    // removeWidget takes the tree out of the layout without deleting it, so it can go into the new
    // row between the thin panels.
    d->list.Left->removeWidget(TreeView1);
    auto* treeRow = new QHBoxLayout;
    treeRow->setContentsMargins(0, 0, 0, 0);
    treeRow->setSpacing(0);
    // The widths 4 and 5 leave 128 of the panel's 137 for the tree, the width given to
    // MakeTreeListLayout.
    for (const auto& [name, width] : {std::pair{"Panel7", 4}, std::pair{"Panel8", 5}}) {
        auto* thin = new QFrame(d->list.LeftPanel);
        thin->setObjectName(QLatin1String(name));
        thin->setFixedWidth(width);
        thin->setAutoFillBackground(true);
        d->thinPanels.append(thin);
    }
    treeRow->addWidget(d->thinPanels[0]);
    treeRow->addWidget(TreeView1);
    treeRow->addWidget(d->thinPanels[1]);
    d->list.Left->addLayout(treeRow, 1);
    // The position of a caption is the node number handed to ReminderRangeCondition, so the
    // captions must stay in the order of the ranges.
    for (const QString& caption : ReminderRangeCaptions())
        TreeView1->addTopLevelItem(new QTreeWidgetItem(TreeView1, {caption}));
    XB3DLabel1 = d->list.Condition;
    XB3DLabel1->SetCaption(QStringLiteral("查找条件："));
    DBGrid1 = d->list.Grid;
    SpeedButton1 = d->list.AddBarButton("SpeedButton1", QStringLiteral("相关客户资料"));

    button_First->setVisible(true);
    button_Prior->setVisible(true);
    button_next->setVisible(true);
    button_Last->setVisible(true);
    Button_Other->setText(QStringLiteral("设置"));
    Button_Other->setVisible(true);
    button_check->setText(QStringLiteral("审核"));
    button_check->setVisible(true);
    // The status follows the verify right while the reminders browse.
    DS->ButtonCheck = button_check;
    DS->SpeedButton1 = SpeedButton1;
    WireFormButtons(Buttons, DS,
                    {{button_find, nullptr, 0, MemberHandler(this, &TClientAwakeForm::button_findClick)},
                     {button_print, nullptr, 0, MemberHandler(this, &TClientAwakeForm::button_printClick)},
                     {Button_Other, nullptr, 0, MemberHandler(this, &TClientAwakeForm::Button_OtherClick)}});
    Buttons->SetOnClick(SpeedButton1, [this](QObject*) { SpeedButton1Click(); });

    FieldsArray = ReminderFieldsData();
    CheckArray = {ReminderNumberCheck()};
    SetupReminderQuery(*Query, *UpdateSQL1, false);
    // The query is given the addresses of these members. FormShow and ReminderRangeQuery later
    // assign new contents to InsertArray and EditArray in place, so the members must live as long
    // as the query uses them.
    Query->XBQuerySetFieldsData(&FieldsArray);
    Query->XBQuerySetCheckData(&CheckArray);
    Query->XBQuerySetInsertData(&InsertArray);
    Query->XBQuerySetEditData(&EditArray);
    // The server's date and time are loaded again as an insert or edit begins, because the list
    // may have been open for a long time.
    Query->BeforeInsert = [](TDataSet*) { LoadServerDateTime(); };
    Query->BeforeEdit = [](TDataSet*) { LoadServerDateTime(); };
    SetupReminderGrid(*DBGrid1, &FieldsArray, QStringLiteral("SelectCarAwakeForm"),
                      QStringLiteral("SYS_CLIENT_AWAKE_TABLE"));
    DBGrid1->OnDblClick = [this](TDBGridEh*) { ui::guarded([this] { DBGrid1DblClick(); }); };

    FindFormDialog = NewListFindDialog(this, QStringLiteral("事务提醒资料"), ReminderTableName);
    // FieldsArray must be filled by now, as the dialog offers the fields it is given here.
    FindFormDialog->SetFindFields(FieldsArray);
    FindFormDialog->PopupWindow = [this](QString& value, QString& id, QString& fieldName, QVariantList&) {
        ui::guarded([&] { findPopup(value, id, fieldName); });
    };

    QyClientFieldName = new TQuery(this);
    QyClientFieldName->SetDatabaseName(db::ServerDatabaseName);
    QyClientFieldName->SetSQL(QStringLiteral("SELECT  *  FROM  SYS_CLIENT_FIELD_TABLE ORDER BY FIELD_ORDER"));
    QyClientRegion = new TQuery(this);
    QyClientRegion->SetDatabaseName(db::ServerDatabaseName);
    QyClientRegion->SetSQL(
        QStringLiteral("SELECT CLIENT_REGION_NAME,CLIENT_REGION_ID   FROM  XB_CLIENT_REGION_TABLE"));

    // Connected after the tree is filled, so that adding the nodes runs no query; the first list
    // comes from the selection in FormShow. The node is null when the tree loses its current item.
    connect(TreeView1, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* node) {
        if (node) ui::guarded([this, node] { ReminderRangeQuery(TreeView1->indexOfTopLevelItem(node)); });
    });
}

TClientAwakeForm::~TClientAwakeForm() {
    // The grid still exists here, since child widgets are deleted later, by the base class
    // destructor.
    DBGrid1->SaveColumnLayout();
}

void TClientAwakeForm::resizeEvent(QResizeEvent* e) {
    TXBDForm::resizeEvent(e);
    d->list.Arrange();
}

void TClientAwakeForm::FormShow() {
    TXBDForm::FormShow();
    DBGrid1->LayoutUserId = UserId;
    InsertArray = ReminderInsertData(true);
    EditArray = ReminderEditData();
    // The strips take the tree's background colour and so look like its margins. It shows because
    // the constructor turned on autoFillBackground for them.
    for (QFrame* thin : d->thinPanels) {
        QPalette p = thin->palette();
        p.setColor(QPalette::Window, TreeView1->palette().color(QPalette::Base));
        thin->setPalette(p);
    }
    // StartNodeIndex counts only together with a find condition; otherwise node 0 is taken. The
    // clamp keeps the index within the eleven nodes, so 12 would become 10. The selection itself
    // starts the query, through currentItemChanged.
    const int node = FindCondition.IsEmpty() ? 0 : StartNodeIndex;
    TreeView1->setCurrentItem(TreeView1->topLevelItem(std::clamp(node, 0, 10)));
}

int TClientAwakeForm::selectedNode() const {
    QTreeWidgetItem* node = TreeView1->currentItem();
    return node ? TreeView1->indexOfTopLevelItem(node) : -1;
}

void TClientAwakeForm::ReminderRangeQuery(int node) {
    // The flag is cleared at its first use, so the prompt's caption is written once and the
    // caption of a later find stays.
    if (StartFromPrompt) {
        StartFromPrompt = false;
        XB3DLabel1->SetCaption(QStringLiteral("查找条件：状态 等于 有效提醒"));
        d->list.Arrange();
    }
    // The defaults take today and the user as they stand at every append and edit.
    InsertArray = ReminderInsertData(true);
    EditArray = ReminderEditData();
    // Works on a copy: joined into FindCondition itself, the ranges would pile up with each node
    // chosen.
    TFindCondition where = FindCondition;
    const TFindCondition range = ReminderRangeCondition(node, ClockDate());
    // The AND is added only between two non-empty parts. A find alone, or a range alone, stands by
    // itself after WHERE, and with both empty there is no WHERE at all.
    if (!where.IsEmpty() && !range.IsEmpty()) where.Text += QStringLiteral(" AND ");
    where.Append(range);
    SelectText = kSelect;
    if (!where.IsEmpty()) SelectText += QStringLiteral("WHERE ") + where.Text;
    OrderByText = kOrder;
    // The order matters: the query is closed before its text changes, the values are bound to the
    // new text, and then it opens.
    Query->XBQueryClose();
    Query->SetSQL(SelectText + OrderByText);
    BindFindParams(*Query, where);
    Query->XBQueryOpen();
    // The columns are built from an open query, so a list that did not open keeps its old ones.
    if (Query->Active()) {
        DBGrid1->ClearColumnsBuilt();
        DBGrid1->BuildGridColumns();
    }
}

void TClientAwakeForm::button_findClick(QObject*) {
    const int node = selectedNode();
    // A find is always combined with a date range, so it needs a selected node to run for.
    if (node < 0) {
        ShowInfoMessage(QStringLiteral("必须选择一个事务提醒日期范围(节点)"));
        return;
    }
    if (!FindFormDialog->ExecuteFindDialog()) return;
    // Choosing all data empties the find condition, but the range of the selected node still
    // applies.
    FindCondition = FindFormDialog->GetFindAllData() ? TFindCondition() : FindFormDialog->FindCondition();
    QString display;
    FindFormDialog->GetFindDisplayText(display);
    XB3DLabel1->SetCaption(QStringLiteral("查找条件：") + display);
    d->list.Arrange();
    ReminderRangeQuery(node);
}

// The column name is compared in upper case. For a column not named here, value and id stay as the
// dialog passed them.
void TClientAwakeForm::findPopup(QString& value, QString& id, QString& fieldName) {
    const QString column = fieldName.toUpper();
    if (column == QLatin1String("AWAKE_NAME")) {
        FindPickAwakeName(value, id);
    } else if (column == QLatin1String("AWAKE_RESULT")) {
        FindPickAwakeResult(value, id);
    } else if (column == QLatin1String("AWAKE_EMPLOYEE_NAME")) {
        // Made at the first need and then shared with openEditWindow, whichever of the two comes
        // first.
        if (!d->employeePicker) d->employeePicker = std::make_unique<TSelectEmployeeForm>(this);
        EmployeePicker = d->employeePicker.get();
        PickEmployeeName(EmployeePicker, value, id);
    }
}

void TClientAwakeForm::openEditWindow(bool add) {
    if (!d->employeePicker) d->employeePicker = std::make_unique<TSelectEmployeeForm>(this);
    if (!d->regionPicker) d->regionPicker = std::make_unique<TSelectClientRegionForm>(this);
    EmployeePicker = d->employeePicker.get();
    RegionPicker = d->regionPicker.get();
    // Opened at the first edit window and left open for the later ones.
    if (!QyClientRegion->Active()) QyClientRegion->Open();
    {
        // The inner block destroys the edit window before the list's field descriptors are set
        // again below, so nothing of the window is in use by then.
        const auto w = std::make_unique<TEditRoomAwakeForm>();
        w->EmployeePicker = EmployeePicker;
        w->Rights = Rights;
        w->EditDataSet = Query;
        w->RegionPicker = RegionPicker;
        w->ClientFieldQuery = QyClientFieldName;
        w->ClientRegionQuery = QyClientRegion;
        w->AddOnShow = add;
        ForceFocus(w.get());
        w->showModal();
    }
    // The edit window gave the dataset its own descriptors.
    Query->XBQuerySetFieldsData(&FieldsArray);
}

void TClientAwakeForm::button_addClick(QObject*) {
    Adding = true;
    openEditWindow(true);
}

void TClientAwakeForm::button_editClick(QObject*) {
    Adding = false;
    if (!ReminderOwnershipRule(Query, Rights, TReminderAction::Change)) return;
    openEditWindow(false);
}

void TClientAwakeForm::DBGrid1DblClick() {
    openEditWindow(false);
}

void TClientAwakeForm::button_deleteClick(QObject* Sender) {
    // The rule is asked before the base class handler, which carries out the delete; a refusal
    // ends the click here.
    if (!ReminderOwnershipRule(Query, Rights, TReminderAction::Delete)) return;
    TXBDForm::button_deleteClick(Sender);
}

void TClientAwakeForm::button_checkClick(QObject*) {
    Adding = false;
    // A status change is put under the same rule as an edit.
    if (!ReminderOwnershipRule(Query, Rights, TReminderAction::Change)) return;
    ChangeReminderStatus(Query);
}

void TClientAwakeForm::Button_OtherClick(QObject*) {
    TSetAwakeAutoIDForm settings;
    settings.showModal();
}

void TClientAwakeForm::button_printClick(QObject*) {
    PrintReminderList(Query, QStringLiteral("事务提醒资料"), QString(), this);
}

void TClientAwakeForm::SpeedButton1Click() {
    ShowReminderClientWindow(Query, QyClientFieldName, SpeedButton1, this);
}
