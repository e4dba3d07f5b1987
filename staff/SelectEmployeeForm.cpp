/*
 * Lets the operator pick a department from a tree or an employee from the list beside it. A change
 * of node goes through treeChange, which records the node and calls RequeryEmployees; that builds
 * a condition from the node and the box and reopens Query_Select, which feeds the grid.
 * queriedCompanyId remembers the code last asked for, so an open list is not queried twice for one
 * department, and clearing it forces a fresh query. OK and a double click in the grid both end in
 * okClick, which refuses to close while the needed selection is missing.
 */
#include "staff/SelectEmployeeForm.h"

#include "base/XBFormActions.h"
#include "controls/CodeTreePickForm.h"
#include "controls/DialogKeys.h"
#include "controls/XBNDBGrid.h"
#include "controls/XBTreeView.h"
#include "core/ConditionBuilders.h"
#include "core/Globals.h"
#include "core/Messages.h"
#include "core/XBDataSource.h"
#include "core/XBQuery.h"
#include "platform/db/Database.h"
#include "platform/ui/Guard.h"
#include "platform/ui/WindowPlacement.h"
#include "staff/DeptForm.h"
#include "staff/EmployeeTable.h"

#include <QCheckBox>
#include <QFrame>
#include <QPushButton>
#include <QTableView>

namespace {
const QString kRoot = QStringLiteral("G001");
const QString kSelect = QStringLiteral("SELECT COMPANY_ID,EMPLOYEE_ID,EMPLOYEE_NAME FROM XB_EMPLOYEE_TABLE ");
const QString kOrder = QStringLiteral(" ORDER BY EMPLOYEE_ID");
} // namespace

// The client area is fixed at 700 by 450: the bottom 41 pixels are the button bar, and the tree
// and the grid share the 409 above it.
TSelectEmployeeForm::TSelectEmployeeForm(QWidget* owner) : ui::TForm(owner, Qt::Dialog) {
    setTitleButtons(ui::CloseAndMinimise);
    setObjectName(QStringLiteral("SelectEmployeeForm"));
    setWindowTitle(QStringLiteral("人员选择窗口"));
    setFixedSize(700, 450);

    XBTreeView = new TXBTreeView(this);
    XBTreeView->setObjectName(QStringLiteral("XBTreeView"));
    XBTreeView->setGeometry(0, 0, 272, 450 - 41);
    XBTreeView->setEditTriggers(QAbstractItemView::NoEditTriggers);
    XBTreeView->Images = TXBTreeView::FolderImages();
    DBGrid = new TXBNDBGrid(this);
    DBGrid->setObjectName(QStringLiteral("DBGrid"));
    DBGrid->KeepHundredRows = true;
    DBGrid->setGeometry(276, 0, 420, 450 - 41);
    auto* bar = new QFrame(this);
    bar->setObjectName(QStringLiteral("Panel2"));
    bar->setGeometry(0, 450 - 41, 700, 41);
    CheckBox1 = new QCheckBox(QStringLiteral("不显示下级部门人员记录"), bar);
    CheckBox1->setObjectName(QStringLiteral("CheckBox1"));
    CheckBox1->setGeometry(10, 10, 220, 20);
    Button_OK = new QPushButton(QStringLiteral("确认[F3]"), bar);
    Button_OK->setObjectName(QStringLiteral("Button_OK"));
    Button_OK->setGeometry(530, 8, 75, 25);
    Button_Cancel = new QPushButton(QStringLiteral("关闭[F12]"), bar);
    Button_Cancel->setObjectName(QStringLiteral("Button_Cancel"));
    Button_Cancel->setGeometry(612, 8, 75, 25);
    TDialogKeys* keys = TDialogKeys::of(this);
    keys->setDefaultButton(Button_OK);
    keys->setCancelButton(Button_Cancel);
    keys->bindKey(Qt::Key_F3, Button_OK);
    keys->bindKey(Qt::Key_F12, Button_Cancel);
    connect(Button_OK, &QPushButton::clicked, this, [this] { ui::guarded([this] { okClick(); }); });
    connect(Button_Cancel, &QPushButton::clicked, this, [this] { setModalResult(ui::mrCancel); });
    // A click on the box leaves the department as it was, so its remembered code is cleared;
    // otherwise RequeryEmployees would take the open list as current and return.
    connect(CheckBox1, &QCheckBox::clicked, this, [this] {
        ui::guarded([this] {
            queriedCompanyId.clear();
            RequeryEmployees();
        });
    });

    departments = new TQuery(this);
    departments->setObjectName(QStringLiteral("QyCompany"));
    departments->SetSQL(QStringLiteral("SELECT COMPANY_ID,COMPANY_NAME FROM SYS_COMPANY_TABLE"));
    Query_Select = new TXBQuery(this);
    Query_Select->setObjectName(QStringLiteral("Query_Select"));
    Query_Select->SetDatabaseName(db::ServerDatabaseName);
    // COMPANY_NAME is not in the SELECT: a row finds it in departments through COMPANY_ID, which
    // is why that code is queried although its column is hidden.
    TField* name = Query_Select->AddField(QStringLiteral("COMPANY_NAME"), TFieldType::ftString, 40,
                                          TFieldKind::fkLookup);
    name->LookupDataSet = departments;
    name->KeyFields = name->LookupKeyFields = QStringLiteral("COMPANY_ID");
    name->LookupResultField = QStringLiteral("COMPANY_NAME");
    // RequeryEmployees rewrites the captions of entries 1 and 2 by index, so EMPLOYEE_ID and
    // EMPLOYEE_NAME must stay second and third.
    fields = {FieldsDataOf(QStringLiteral("COMPANY_ID"), QStringLiteral("COMPANY_ID"), QStringLiteral("C"),
                           {}, false),
              FieldsDataOf(QStringLiteral("EMPLOYEE_ID"),
                           EmployeeFieldCaption.value(QStringLiteral("EMPLOYEE_ID")), QStringLiteral("C")),
              FieldsDataOf(QStringLiteral("EMPLOYEE_NAME"),
                           EmployeeFieldCaption.value(QStringLiteral("EMPLOYEE_NAME")), QStringLiteral("C")),
              FieldsDataOf(QStringLiteral("COMPANY_NAME"), QStringLiteral("任职部门"), QStringLiteral("C"),
                           {}, true, false, 32)};
    Query_Select->XBQuerySetFieldsData(&fields);
    source = new TXBDataSource(this);
    source->SetDataSet(Query_Select);
    Query_Select->XBDS = source;
    Query_Select->DBNGride = DBGrid;
    DBGrid->SetDataSource(source);
    DBGrid->SetGridFieldsData(&fields);
    DBGrid->SetColor(AppBrowseColor);
    DBGrid->View()->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGrid->OnDblClick = [this](TDBGridEh*) { ui::guarded([this] { okClick(); }); };

    XBTreeView->DataBaseName = db::ServerDatabaseName;
    XBTreeView->RootID = kRoot;
    XBTreeView->RootName = CompanyName;
    QPalette palette = XBTreeView->palette();
    palette.setColor(QPalette::Base, AppBrowseColor);
    XBTreeView->setPalette(palette);
    XBTreeView->HookTreeEvents();
    XBTreeView->OnExpanding = [this](QTreeWidgetItem* node, bool&) {
        SetCodeTreeLevelSources(*XBTreeView, DeptTreeKind(), node);
    };
    XBTreeView->OnChange = [this](QTreeWidgetItem* node) { ui::guarded([&] { treeChange(node); }); };
    connect(XBTreeView, &QTreeWidget::itemCollapsed, this,
            [this](QTreeWidgetItem* node) { XBTreeView->SetNodeImage(node, 0); });
    XBTreeView->SetTreeLevelSource(1, {}, {}, QStringLiteral("A"), {}, 0);
}

// DBNGride is cleared before Close, so the query no longer points at the grid when it closes. Both
// steps run while the fields array, whose address the query was given, still exists.
TSelectEmployeeForm::~TSelectEmployeeForm() {
    Query_Select->DBNGride = nullptr;
    Query_Select->Close();
}

// Loads the tree when it has fewer than two nodes, that is none or just a root; a fuller tree is
// kept with its selection. The count stops at 2 because a higher number would decide nothing more.
void TSelectEmployeeForm::showEvent(QShowEvent* e) {
    ui::TForm::showEvent(e);
    ui::CentreFrameOver(this, nullptr);
    ui::guarded([this] {
        int nodes = 0;
        for (QTreeWidgetItemIterator it(XBTreeView); *it && nodes < 2; ++it)
            ++nodes;
        if (nodes < 2) {
            XBTreeView->SetTreeLevelSource(1, {}, {}, QStringLiteral("A"), {}, 0);
            XBTreeView->LoadTreeRoot();
            if (QTreeWidgetItem* root = XBTreeView->Root()) {
                XBTreeView->setCurrentItem(root);
                // Called directly so that the root is recorded even if setting the current item
                // raises no change. A second call costs no query, as the list is then open for the
                // same code.
                treeChange(root);
            }
        }
        RequeryEmployees();
    });
    DBGrid->update();
    ForceFocus(this);
    DBGrid->setFocus(Qt::OtherFocusReason);
}

// Without a node the list is closed and the code falls back to the root's, while
// SelectedCompanyName keeps its last value. With a node, the code is stored before
// RequeryEmployees, which reads it.
void TSelectEmployeeForm::treeChange(QTreeWidgetItem* node) {
    if (!node) {
        Query_Select->XBQueryClose();
        SelectedCompanyId = kRoot;
        selectedNode = nullptr;
        return;
    }
    selectedNode = node;
    SelectedCompanyId = XBTreeView->GetTreeNodeID(node);
    SelectedCompanyName = XBTreeView->GetTreeNodeName(node);
    RequeryEmployees();
}

// An edit in progress blocks the query, since reopening would pull the dataset from under it. The
// ticked box asks for the selected code alone. Unticked, a lower node uses
// EmployeeDepartmentCondition, and the root leaves the condition empty, so no WHERE is added and
// every employee is listed.
void TSelectEmployeeForm::RequeryEmployees() {
    if (XBIsEditing(Query_Select)) return;
    if (Query_Select->Active() && SelectedCompanyId == queriedCompanyId) return;
    queriedCompanyId = SelectedCompanyId;
    const bool own = CheckBox1->isChecked();
    if (!own && !selectedNode) return;
    condition = {};
    if (own) {
        condition.Text = QStringLiteral("COMPANY_ID = ?");
        condition.Params = {SelectedCompanyId};
        condition.Text = NumberPlaceholders(condition.Text, 1);
    } else if (selectedNode != XBTreeView->Root()) {
        condition = EmployeeDepartmentCondition(SelectedCompanyId);
    }
    // The columns take the employee captions as they are now.
    fields[1].DisplayName = EmployeeFieldCaption.value(QStringLiteral("EMPLOYEE_ID"));
    fields[2].DisplayName = EmployeeFieldCaption.value(QStringLiteral("EMPLOYEE_NAME"));
    Query_Select->XBQueryClose();
    // The lookup source has to be open before the list reads COMPANY_NAME from it.
    if (!departments->Active()) departments->Open();
    Query_Select->SetSQL(
        kSelect + (condition.IsEmpty() ? QString() : QStringLiteral(" WHERE ") + condition.Text) + kOrder);
    BindFindParams(*Query_Select, condition);
    Query_Select->XBQueryOpen();
}

// With SelectDeptOnly a node is enough, the root included, and the employee list may be empty;
// otherwise the list must have a record. On failure the message is shown and the window stays
// open.
void TSelectEmployeeForm::okClick() {
    if (SelectDeptOnly) {
        if (!selectedNode) {
            ShowInfoMessage(QStringLiteral("必须选择一个部门[节点]"));
            return;
        }
    } else if (!XBHasRecords(Query_Select)) {
        ShowInfoMessage(QStringLiteral("必须选择一个人员记录"));
        return;
    }
    setModalResult(ui::mrOk);
}
