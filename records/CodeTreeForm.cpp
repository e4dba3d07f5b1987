/*
 * Edits one code tree: the tree on the left, and on the right the boxes of the selected node,
 * bound to a query that holds that node's row. Selecting a node sets the current code and reopens
 * the query; adding, editing, saving and deleting run through the base form's buttons, with checks
 * before and an update of the tree after. A flag tells the root's own row from an ordinary node.
 * While a row is edited the tree is disabled, so the selection stays with it. Printing puts the
 * outline under the selected node into a buffer that feeds the report preview.
 */
#include "records/CodeTreeForm.h"

#include "base/XBFormActions.h"
#include "base/XBFormButtons.h"
#include "controls/SharedDialogs.h"
#include "controls/XBDBEdit.h"
#include "controls/XBTreeView.h"
#include "core/ControlTag.h"
#include "core/Globals.h"
#include "core/HelpTopics.h"
#include "core/Messages.h"
#include "core/QueryDescriptors.h"
#include "core/SharedFunctions.h"
#include "core/SqlFunctions.h"
#include "core/XBDataSource.h"
#include "core/XBQuery.h"
#include "platform/db/Database.h"
#include "platform/report/ListReport.h"
#include "platform/system/Exceptions.h"
#include "platform/ui/Guard.h"
#include "records/ListReportPreview.h"
#include "records/OutlineDataSet.h"
#include "records/TableUpdateSql.h"

#include <QEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
const QString kDatabase = db::ServerDatabaseName;
const QString kOrder = QStringLiteral("ORDER_ID");
const QString kParent = QStringLiteral("PRIOR_ID");
// The printed row is 718 pixels at 96 dots per inch: the serial column takes the first 54, the
// name column ends at 392, the value column fills the rest.
constexpr double kPixelMm = 25.4 / 96;
constexpr int kLabelWidth = 64;
constexpr int kRowHeight = 28;

// Lays the boxes out in rows of a panel below its caption line; returns the height used.
int placeBoxes(QWidget* panel, TDataSource* ds, const QList<TCodeTreeBox>& boxes, int top,
               QHash<QString, TXBDBEdit*>& made, int* width) {
    int left = 8;
    int row = -1;
    for (const TCodeTreeBox& b : boxes) {
        // A first box marked SameRow still opens a row, as there is none to its left.
        if (!b.SameRow || row < 0) {
            ++row;
            left = 8;
        }
        const int y = top + row * kRowHeight;
        auto* label = new QLabel(b.Caption, panel);
        label->setGeometry(left, y + 3, kLabelWidth, 16);
        label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        auto* e = new TXBDBEdit(panel);
        e->setObjectName(QStringLiteral("XBDBEdit_") + b.Column);
        e->setGeometry(left + kLabelWidth + 6, y, b.Width, 20);
        e->SetDataSource(ds);
        e->SetDataField(b.Column);
        if (b.MaxLength > 0) e->SetMaxLength(b.MaxLength);
        if (b.Column == kOrder) e->SetEditType(etInteger);
        made.insert(b.Column, e);
        // A box 250 wide ends at 8 + 64 + 6 + 250 + 8 = 336, where a SameRow box would start; the
        // widest row decides the panel's width.
        left += kLabelWidth + 6 + b.Width + 8;
        *width = std::max(*width, left);
    }
    return top + (row + 1) * kRowHeight;
}

} // namespace

TCodeTreeForm::TCodeTreeForm(const TCodeTreeKind& k, QWidget* owner) : TXBDForm(owner), kind(k) {
    SetWindowHelpTopic(this, kind.HelpTopic);
    setObjectName(kind.FormName);
    setWindowTitle(kind.WindowCaption);
    ComposeName = kind.ComposeName;
    ProgramName = kind.ProgramName;
    button_find->setVisible(false);
    button_print->setVisible(kind.CanPrint);
    Buttons->SetOnClick(button_print, [this](QObject* s) { button_printClick(s); });
    currentCode = kind.RootCode;

    auto* layout = new QHBoxLayout(Panel1);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    XBTreeView = new TXBTreeView(Panel1);
    XBTreeView->setObjectName(QStringLiteral("XBTreeView"));
    XBTreeView->setEditTriggers(QAbstractItemView::NoEditTriggers);
    layout->addWidget(XBTreeView, 1);
    auto* edits = new QFrame(Panel1);
    edits->setObjectName(QStringLiteral("Panel2"));
    edits->setFrameShape(QFrame::StyledPanel);
    auto* column = new QVBoxLayout(edits);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    Panels = new QStackedWidget(edits);
    column->addWidget(Panels);
    NodePanel = makePanel(kind.NodePanelCaption, kind.NodePanelBoxes(), nodeBoxes);
    NodePanel->setObjectName(QStringLiteral("PanelNode"));
    Panels->addWidget(NodePanel);
    if (kind.RealRoot) {
        RootPanel = makePanel(kind.RootPanelCaption, kind.RootBoxes, rootBoxes);
        RootPanel->setObjectName(QStringLiteral("PanelRoot"));
        Panels->addWidget(RootPanel);
        // A kind with a real root must list the name column among its root boxes: editing and
        // saving the root use this pointer untested.
        RootNameEdit = rootBoxes.value(kind.NameColumn);
    }
    OrderEdit = nodeBoxes.value(kOrder);
    // The name column is needed among the node boxes, as adding and editing focus this edit
    // without a null test.
    NameEdit = nodeBoxes.value(kind.NameColumn);
    NoteEdit = nodeBoxes.value(QStringLiteral("NOTE"));
    // The stamps sit below the stacked panels, so they show for the root and for nodes alike.
    auto* stampPanel = new QFrame(edits);
    QHash<QString, TXBDBEdit*> stamps;
    int width = 0;
    const int height = placeBoxes(stampPanel, DS,
                                  {{QStringLiteral("EDIT_NAME"), QStringLiteral("修改人员"), 0, 120},
                                   {QStringLiteral("EDIT_DATE"), QStringLiteral("修改日期"), 0, 120},
                                   {QStringLiteral("CREATE_NAME"), QStringLiteral("建档人员"), 0, 120},
                                   {QStringLiteral("CREATE_DATE"), QStringLiteral("建档日期"), 0, 120}},
                                  8, stamps, &width);
    stampPanel->setFixedHeight(height);
    for (TXBDBEdit* e : std::as_const(stamps))
        SetControlTag(e, ControlTags::DisplayOnly);
    column->addWidget(stampPanel);
    column->addStretch(1);
    edits->setFixedWidth(
        std::max({350, NodePanel->minimumWidth(), RootPanel ? RootPanel->minimumWidth() : 0}));
    layout->addWidget(edits);

    // The query gets the addresses of these member arrays, so later changes must assign to the
    // same members, as setInsertDefaults does.
    FieldsArray = CodeTreeRowFields(kind);
    CheckArray = CodeTreeRowChecks(kind);
    // Index 0 is the check for a duplicate order number among siblings; a refusal then points at
    // that box.
    CheckArray[0].FocusControl = OrderEdit;

    Query->SetTableName(kind.TableName);
    SetTableUpdateSql(*UpdateSQL1, kind.TableName, {kind.CodeColumn});
    Query->XBQuerySetFieldsData(&FieldsArray);
    Query->XBQuerySetCheckData(&CheckArray);
    Query->XBQuerySetInsertData(&InsertArray);
    Query->XBQuerySetEditData(&EditArray);
    Query->XBDS = DS;
    Query->ActiveStatus = false; // tree rows carry no status
    // A new row hangs below the selected node; the code is read when the insert happens, not now.
    Query->AfterInsert = [this](TDataSet*) { Query->FieldByName(kParent)->SetAsString(currentCode); };
    // The tree stays where it is while a row is edited or inserted; afterwards the selected node's
    // panel comes back.
    DS->OnStateChange = [this](TDataSource*) {
        const bool editing = XBIsEditing(Query);
        XBTreeView->setEnabled(!editing);
        if (!editing) showSelectedPanel();
    };

    printBuffer = new TOutlineDataSet(kind.NameColumn, kind.OutlineColumns, this);

    XBTreeView->DataBaseName = kDatabase;
    XBTreeView->RootID = kind.RootCode;
    XBTreeView->RootName = kind.RealRoot && !CompanyName.isEmpty() ? CompanyName : kind.RootCaption;
    XBTreeView->OnExpanding = [this](QTreeWidgetItem* node, bool&) {
        SetCodeTreeLevelSources(*XBTreeView, kind, node);
    };
    XBTreeView->OnChange = [this](QTreeWidgetItem* node) { ui::guarded([&] { treeChange(node); }); };
    XBTreeView->HookTreeEvents();
    connect(XBTreeView, &QTreeWidget::itemCollapsed, this,
            [this](QTreeWidgetItem* node) { XBTreeView->SetNodeImage(node, 0); });
    // A click on the node already selected changes no selection, yet it too brings the node's
    // panel back.
    connect(XBTreeView, &QTreeWidget::itemClicked, this, [this] { showSelectedPanel(); });
    // The root always offers its children.
    XBTreeView->SetTreeLevelSource(1, QString(), QString(), QStringLiteral("A"), QString(), 0);
    XBTreeView->LoadTreeRoot();
    XBTreeView->setCurrentItem(XBTreeView->Root());
}

TCodeTreeForm::~TCodeTreeForm() {
    BeforeDestruction();
}

QFrame* TCodeTreeForm::makePanel(const QString& caption, const QList<TCodeTreeBox>& boxes,
                                 QHash<QString, TXBDBEdit*>& made) {
    // Created without a parent; the stacked widget becomes its parent and owner when the panel is
    // added.
    auto* panel = new QFrame;
    int top = 20;
    if (!caption.isEmpty()) {
        auto* heading = new QLabel(caption, panel);
        heading->setObjectName(QStringLiteral("Heading"));
        heading->setGeometry(8, 4, 200, 18);
        top = 28;
    }
    int width = 0;
    const int height = placeBoxes(panel, DS, boxes, top, made, &width);
    panel->setMinimumSize(width, height);
    return panel;
}

TXBDBEdit* TCodeTreeForm::Box(const QString& column, bool root) const {
    // Gives null for a column that has no box.
    return (root ? rootBoxes : nodeBoxes).value(column);
}

void TCodeTreeForm::FormShow() {
    TXBDForm::FormShow();
    setInsertDefaults();
    // User and date are read when the window is shown, so values set after its construction still
    // count.
    EditArray = {{QStringLiteral("EDIT_NAME"), UserName}, {QStringLiteral("EDIT_DATE"), Today}};
    OpenCurrentNode();
    showSelectedPanel();
    XBTreeView->setFocus();
}

void TCodeTreeForm::showPanel(bool root) {
    Panels->setCurrentWidget(root && RootPanel ? RootPanel : NodePanel);
}

void TCodeTreeForm::showSelectedPanel() {
    // During an edit the panel chosen by the add or edit button stays: a child added under the
    // root needs the node boxes although the root is selected.
    if (XBIsEditing(Query)) return;
    showPanel(currentNode && currentNode == XBTreeView->Root());
}

void TCodeTreeForm::treeChange(QTreeWidgetItem* node) {
    currentNode = node;
    // With nothing selected the query is closed and the code falls back to the root's, while the
    // buttons refuse by testing currentNode.
    if (!node) {
        Query->XBQueryClose();
        currentCode = kind.RootCode;
        return;
    }
    currentCode = node == XBTreeView->Root() ? kind.RootCode : XBTreeView->GetTreeNodeID(node);
    OpenCurrentNode();
    showSelectedPanel();
}

void TCodeTreeForm::OpenCurrentNode() {
    // Closing the query now would lose the row being edited.
    if (XBIsEditing(Query)) return;
    // Skips the reload when the query already stands on the node. After a child was added it
    // stands on the child, so the parent is read again.
    if (Query->Active() && !Query->IsEmpty() &&
        Query->FieldByName(kind.CodeColumn)->AsString() == currentCode)
        return;
    Query->XBQueryClose();
    Query->SetSQL(QStringLiteral("SELECT * FROM ") + kind.TableName + QStringLiteral(" WHERE ") +
                  kind.CodeColumn + QStringLiteral(" = :CODE"));
    Query->ParamByName(QStringLiteral("CODE"))->SetAsString(currentCode);
    Query->XBQueryOpen();
}

void TCodeTreeForm::setInsertDefaults() {
    // Code and order number, entries 0 and 3, are renewed at each call because they depend on the
    // current node.
    TInsertDataArray defaults = CodeTreeInsertDefaults(kind, currentCode);
    // Kept from the last setting: a window may have put its own creator in place.
    if (InsertArray.size() == 4) {
        defaults[1] = InsertArray[1];
        defaults[2] = InsertArray[2];
    }
    InsertArray = std::move(defaults);
}

void TCodeTreeForm::button_addClick(QObject* Sender) {
    if (!currentNode) {
        ShowInfoMessage(QStringLiteral("必须选择一个节点"));
        return;
    }
    // The level of the parent is tested: under a level 3 node a child is still allowed, under
    // level 4 it is refused.
    if (TXBTreeView::NodeLevel(currentNode) >= CodeTreeMaxLevel) {
        ShowInfoMessage(kind.LevelLimitMessage);
        return;
    }
    // Saving must treat the row as an ordinary node even when the root is selected as its parent.
    rootMode = false;
    // Must come before the base class starts the insert, so that the defaults belong to the
    // selected parent.
    setInsertDefaults();
    TXBDForm::button_addClick(Sender);
    showPanel(false);
    NameEdit->setFocus();
}

void TCodeTreeForm::button_editClick(QObject* Sender) {
    if (!currentNode) {
        ShowInfoMessage(QStringLiteral("必须选择一个节点"));
        return;
    }
    if (currentNode != XBTreeView->Root()) {
        rootMode = false;
        TXBDForm::button_editClick(Sender);
        if (XBIsEditing(Query)) NameEdit->setFocus();
        return;
    }
    if (!kind.RealRoot) return;
    // The root's own row: edited, or appended when there is none yet.
    rootMode = true;
    if (XBOpenQuery(Query).IsEmpty()) {
        setInsertDefaults();
        TXBDForm::button_addClick(Sender);
        if (!XBIsEditing(Query)) return;
        // Overwrites what the insert put in: the parent would otherwise be the root code itself,
        // making the root its own child.
        Query->FieldByName(kind.CodeColumn)->SetAsString(kind.RootCode);
        Query->FieldByName(kParent)->SetAsString(kind.RootParent);
        Query->FieldByName(kOrder)->SetAsInteger(1);
    } else {
        TXBDForm::button_editClick(Sender);
    }
    showPanel(true);
    if (XBIsEditing(Query)) RootNameEdit->setFocus();
}

// An order number typed over a sibling's takes the next free one among the siblings.
void TCodeTreeForm::renumberEditedOrder() {
    TField* order = Query->FieldByName(kOrder);
    if (order->IsNull()) return;
    const QString parent = Query->FieldByName(kParent)->AsString();
    const QString code = Query->FieldByName(kind.CodeColumn)->AsString();
    // The row's own code is excluded, so an unchanged number does not count as taken.
    const QString taken = QStringLiteral("SELECT COUNT(*) FROM ") + kind.TableName +
                          QStringLiteral(" WHERE PRIOR_ID = :PRIOR_ID AND ORDER_ID = :ORDER_ID AND ") +
                          kind.CodeColumn + QStringLiteral(" <> :CODE");
    if (SelectNumber(kDatabase, taken,
                     {{kParent, parent}, {kOrder, order->AsInteger()}, {QStringLiteral("CODE"), code}}) <= 0)
        return;
    const double largest = SelectNumber(kDatabase,
                                        QStringLiteral("SELECT MAX(ORDER_ID) FROM ") + kind.TableName +
                                            QStringLiteral(" WHERE PRIOR_ID = :PRIOR_ID"),
                                        {{kParent, parent}});
    // With siblings 1 to 5, typing 4 over the 2 finds one clash, the maximum is 5 and the row
    // becomes 6.
    order->SetAsInteger(qint64(largest) + 1);
}

void TCodeTreeForm::button_saveClick(QObject* Sender) {
    XBOpenQuery(Query);
    if (!XBIsEditing(Query)) return;
    // Asked before the save, which ends the insert state.
    const bool isNew = Query->State() == TDataSetState::dsInsert;
    QTreeWidgetItem* root = XBTreeView->Root();
    // A child added under the root also has the root selected, so rootMode is needed to tell the
    // two apart.
    const bool rootRow = kind.RealRoot && rootMode && currentNode == root;
    emit Query->updateRecordRequested(); // the typed texts reach their fields first
    if (rootRow) {
        Query->FieldByName(kind.CodeColumn)->SetAsString(kind.RootCode);
        Query->FieldByName(kParent)->SetAsString(kind.RootParent);
        Query->FieldByName(kind.NameColumn)->SetAsString(RootNameEdit->text());
    }
    // Inserted rows skip this step; they are left to the query's own sibling check.
    if (!isNew) renumberEditedOrder();
    TXBDForm::button_saveClick(Sender);
    if (!Query->Saved) return;
    // Both are read before OpenCurrentNode, which may move the query from the saved child back to
    // its parent.
    const QString name = Query->FieldByName(kind.NameColumn)->AsString();
    const QString code = Query->FieldByName(kind.CodeColumn)->AsString();
    OpenCurrentNode();
    if (rootRow) {
        // The root's row counts as edited, new or not.
        root->setText(0, name);
        XBTreeView->SetTreeNodeName(root, name);
    } else if (isNew) {
        // Children not loaded yet show the new node when the parent is opened.
        if (!CodeTreeChildrenUnloaded(*XBTreeView, currentNode))
            XBTreeView->InsertTreeNode(currentNode, name, code);
    } else if (code == currentCode) {
        currentNode->setText(0, name);
        XBTreeView->SetTreeNodeName(currentNode, name);
    } else {
        XBTreeView->RenameTreeNodeByID(code, name);
    }
    showSelectedPanel();
    // Runs after the reload, also when a child was added under the root, so it gets the name as
    // loaded.
    if (kind.RealRoot && currentNode == root && kind.RootNameSaved) kind.RootNameSaved(RootNameEdit->text());
}

void TCodeTreeForm::button_deleteClick(QObject* Sender) {
    if (!currentNode) {
        ShowInfoMessage(QStringLiteral("必须选择一个节点"));
        return;
    }
    if (currentNode == XBTreeView->Root()) {
        ShowInfoMessage(QStringLiteral("根节点不能删除"));
        return;
    }
    // The temp mark counts as a child, so a node whose children are not loaded is refused as well.
    if (currentNode->childCount() > 0) {
        ShowInfoMessage(kind.ChildrenMessage);
        return;
    }
    for (const TCodeTreeKind::UseGuard& guard : kind.UseGuards) {
        if (!guard.Table.isEmpty() && !Query->Database().HasTable(guard.Table)) continue;
        if (SelectNumber(kDatabase, guard.CountSql, {{QStringLiteral("CODE"), currentCode}}) > 0) {
            ShowInfoMessage(guard.Message);
            return;
        }
    }
    // Kept because currentNode follows the selection, which may have moved by the time the node is
    // removed.
    QTreeWidgetItem* node = currentNode;
    TXBDForm::button_deleteClick(Sender);
    if (Query->Saved) XBTreeView->DeleteTreeNode(node, true);
}

void TCodeTreeForm::button_printClick(QObject*) {
    if (!currentNode) return;
    const int choice = ChooseOf2(1, QStringLiteral("不打印序号"), QStringLiteral("打印序号"),
                                 QStringLiteral("打印选择窗口"));
    if (choice == 0) return;
    const bool serial = choice == 2;
    // Choice 2 prints a serial column and plain names; choice 1 has no such column and numbers the
    // names among their siblings.
    const QList<TOutlineRow> rows = CodeTreeOutline(kind, currentCode, !serial);
    if (serial && rows.isEmpty()) {
        ShowInfoMessage(QStringLiteral("没有数据，不能打印"));
        return;
    }
    printBuffer->SetRows(rows);
    printBuffer->Open();
    TListReportPreview preview;
    TListReport& report = preview.Report;
    report.Title = kind.PrintTitle;
    report.HeaderLeft = CompanyName;
    // The buffer belongs to the form, so the report's pointer stays valid after this method
    // returns, as long as the form exists.
    report.DataSet = printBuffer;
    report.LinesPerPage = 35;
    report.FillPages = true;
    report.PageCountFormat = QStringLiteral("共%1页");
    report.PageNumberFormat = QStringLiteral("第%1页");
    report.PageTextsTogether = true;
    report.PrintDate = Today;
    report.Layout.setMargins(QMarginsF(10, 10, 10, 10));
    // 54 pixels are 14.3 mm. The name column gives up the same width, so with 103.7 or 89.4 mm for
    // it and 86.3 mm for the value the row is 190 mm wide either way.
    const double serialWidth = serial ? 54 * kPixelMm : 0;
    if (serial)
        report.Columns.append(
            {QStringLiteral("序号"), QStringLiteral("SERIAL"), serialWidth, Qt::AlignRight});
    const QString valueCaption =
        kind.PrintValueCaption.isEmpty() ? QStringLiteral("备注") : kind.PrintValueCaption;
    // Further outline columns are not printed; they can reach the Excel export through
    // ExportFields.
    const QString valueColumn = kind.OutlineColumns.value(0);
    report.Columns.append({kind.PrintNameCaption.isEmpty() ? kind.NameBoxCaption : kind.PrintNameCaption,
                           kind.NameColumn, 392 * kPixelMm - serialWidth, Qt::AlignLeft});
    report.Columns.append({valueCaption, valueColumn, (718 - 392) * kPixelMm, Qt::AlignLeft});
    preview.ExportFields = kind.ExportFields;
    if (preview.ExportFields.isEmpty())
        preview.ExportFields = {{kind.NameColumn, kind.NameCaption}, {valueColumn, valueCaption}};
    preview.ExportTitle = kind.PrintTitle;
    preview.ExportRowNumbers = serial;
    preview.ClosesWithOwner = kind.PreviewClosesWithWindow;
    ShowListReportPreview(preview, this);
}
