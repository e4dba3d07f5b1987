#include "records/CodeTreeForm.h"

#include "controls/SharedDialogs.h"
#include "controls/XBDBEdit.h"
#include "controls/XBTreeView.h"
#include "core/ControlTag.h"
#include "core/Globals.h"
#include "core/Messages.h"
#include "core/QueryDescriptors.h"
#include "core/SharedFunctions.h"
#include "core/SqlFunctions.h"
#include "core/XBDataSource.h"
#include "core/XBQuery.h"
#include "frame/base/XBFormActions.h"
#include "frame/base/XBFormButtons.h"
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
#include <QToolButton>

namespace {
const QString kDatabase = db::ServerDatabaseName;
const QString kTemp = QStringLiteral("temp");
// The printed row is 718 pixels at 96 dots per inch: the serial column takes the first 54, the
// name column ends at 392, the note fills the rest.
constexpr double kPixelMm = 25.4 / 96;

TXBDBEdit* box(QWidget* panel, TDataSource* ds, const QString& field, const QString& caption, int row,
               int width = 250) {
    const int top = 20 + row * 28;
    auto* label = new QLabel(caption, panel);
    label->setGeometry(8, top + 3, 64, 16);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    auto* e = new TXBDBEdit(panel);
    e->setObjectName(QStringLiteral("XBDBEdit_") + field);
    e->setGeometry(78, top, width, 20);
    e->SetDataSource(ds);
    e->SetDataField(field);
    return e;
}
} // namespace

TCodeTreeForm::TCodeTreeForm(const TCodeTreeKind& k, QWidget* owner) : TXBDForm(owner), kind(k) {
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
    edits->setFixedWidth(350);
    edits->setFrameShape(QFrame::StyledPanel);
    layout->addWidget(edits);
    OrderEdit = box(edits, DS, QStringLiteral("ORDER_ID"), QStringLiteral("序号"), 0, 80);
    OrderEdit->SetEditType(etInteger);
    NameEdit = box(edits, DS, kind.NameColumn, kind.NameBoxCaption, 1);
    NoteEdit = box(edits, DS, QStringLiteral("NOTE"), QStringLiteral("备注"), 2);
    const QString stamps[][2] = {{QStringLiteral("EDIT_NAME"), QStringLiteral("修改人员")},
                                 {QStringLiteral("EDIT_DATE"), QStringLiteral("修改日期")},
                                 {QStringLiteral("CREATE_NAME"), QStringLiteral("建档人员")},
                                 {QStringLiteral("CREATE_DATE"), QStringLiteral("建档日期")}};
    for (int i = 0; i < 4; ++i)
        SetControlTag(box(edits, DS, stamps[i][0], stamps[i][1], 3 + i, 120), ControlTags::DisplayOnly);

    FieldsArray = {
        FieldsDataOf(QStringLiteral("ORDER_ID"), kind.OrderCaption, QStringLiteral("C"), {}, true, true),
        FieldsDataOf(kind.CodeColumn, QStringLiteral("记录编号"), QStringLiteral("C"), {}, true, false),
        FieldsDataOf(kind.NameColumn, kind.NameCaption, QStringLiteral("C"), {}, true, true),
        FieldsDataOf(QStringLiteral("NOTE"), QStringLiteral("备注"), QStringLiteral("C"), {}, true, false),
        FieldsDataOf(QStringLiteral("CREATE_NAME"), QStringLiteral("建档人员"), QStringLiteral("C"), {}, true,
                     false),
        FieldsDataOf(QStringLiteral("CREATE_DATE"), QStringLiteral("建档日期"), QStringLiteral("D"), {}, true,
                     false),
        FieldsDataOf(QStringLiteral("EDIT_NAME"), QStringLiteral("修改人员"), QStringLiteral("C"), {}, true,
                     false),
        FieldsDataOf(QStringLiteral("EDIT_DATE"), QStringLiteral("修改日期"), QStringLiteral("D"), {}, true,
                     false)};
    const QString select = QStringLiteral("SELECT %1 FROM ") + kind.TableName + QStringLiteral(" WHERE ");
    TCheckData siblings;
    siblings.Fields[0] = {
        QStringLiteral("PRIOR_ID"), QStringLiteral("PRIOR_ID"), {}, {}, QStringLiteral("C")};
    siblings.Fields[1] = {
        QStringLiteral("ORDER_ID"), QStringLiteral("ORDER_ID"), {}, {}, QStringLiteral("N")};
    siblings.KeyField = QStringLiteral("ORDER_ID");
    siblings.SelectSql = select.arg(QStringLiteral("ORDER_ID"));
    siblings.MustBeNew = true;
    siblings.Message = QStringLiteral("序号重复");
    siblings.FocusControl = OrderEdit;
    TCheckData code;
    code.Fields[0] = {kind.CodeColumn, kind.CodeColumn, {}, {}, QStringLiteral("C")};
    code.KeyField = kind.CodeColumn;
    code.SelectSql = select.arg(kind.CodeColumn);
    code.MustBeNew = true;
    code.Message = QStringLiteral("纪录编号重复");
    CheckArray = {siblings, code};

    Query->SetTableName(kind.TableName);
    SetTableUpdateSql(*UpdateSQL1, kind.TableName, {kind.CodeColumn});
    Query->XBQuerySetFieldsData(&FieldsArray);
    Query->XBQuerySetCheckData(&CheckArray);
    Query->XBQuerySetInsertData(&InsertArray);
    Query->XBQuerySetEditData(&EditArray);
    Query->XBDS = DS;
    Query->ActiveStatus = false; // tree rows carry no status
    Query->AfterInsert = [this](TDataSet*) {
        Query->FieldByName(QStringLiteral("PRIOR_ID"))->SetAsString(currentCode);
    };
    // The tree stays where it is while a row is edited or inserted.
    DS->OnStateChange = [this](TDataSource*) { XBTreeView->setEnabled(!XBIsEditing(Query)); };

    printBuffer = new TOutlineDataSet(kind.NameColumn, this);

    XBTreeView->DataBaseName = kDatabase;
    XBTreeView->RootID = kind.RootCode;
    XBTreeView->RootName = kind.RootCaption;
    XBTreeView->OnExpanding = [this](QTreeWidgetItem* node, bool&) { treeExpanding(node); };
    XBTreeView->OnChange = [this](QTreeWidgetItem* node) { ui::guarded([&] { treeChange(node); }); };
    XBTreeView->HookTreeEvents();
    connect(XBTreeView, &QTreeWidget::itemCollapsed, this,
            [this](QTreeWidgetItem* node) { XBTreeView->SetNodeImage(node, 0); });
    // The root always offers its children.
    XBTreeView->SetTreeLevelSource(1, QString(), QString(), QStringLiteral("A"), QString(), 0);
    XBTreeView->LoadTreeRoot();
    XBTreeView->setCurrentItem(XBTreeView->Root());
}

TCodeTreeForm::~TCodeTreeForm() = default;

void TCodeTreeForm::FormShow() {
    TXBDForm::FormShow();
    setInsertDefaults();
    EditArray = {{QStringLiteral("EDIT_NAME"), UserName}, {QStringLiteral("EDIT_DATE"), Today}};
    OpenCurrentRegion();
    XBTreeView->setFocus();
}

bool TCodeTreeForm::event(QEvent* e) {
    if (e->type() == QEvent::WindowActivate) HelpContextId = kind.HelpTopic;
    return TXBDForm::event(e);
}

void TCodeTreeForm::treeExpanding(QTreeWidgetItem* node) {
    SetCodeTreeLevelSources(*XBTreeView, kind, node);
}

void TCodeTreeForm::treeChange(QTreeWidgetItem* node) {
    currentNode = node;
    if (!node) {
        Query->XBQueryClose();
        currentCode = kind.RootCode;
        return;
    }
    currentCode = node == XBTreeView->Root() ? kind.RootCode : XBTreeView->GetTreeNodeID(node);
    OpenCurrentRegion();
}

void TCodeTreeForm::OpenCurrentRegion() {
    if (XBIsEditing(Query)) return;
    if (Query->Active() && !Query->IsEmpty() &&
        Query->FieldByName(kind.CodeColumn)->AsString() == currentCode)
        return;
    Query->XBQueryClose();
    Query->SetSQL(QStringLiteral("SELECT * FROM ") + kind.TableName + QStringLiteral(" WHERE ") +
                  kind.CodeColumn + QStringLiteral(" = :CODE"));
    Query->ParamByName(QStringLiteral("CODE"))->SetAsString(currentCode);
    Query->XBQueryOpen();
}

// The code counts on from the largest among the selected node's children (prefix: its code);
// the order number likewise. The code is one of the tree's own, written into the condition.
void TCodeTreeForm::setInsertDefaults() {
    const bool root = CodeTreeLevel(kind, currentCode) == 0;
    const QString condition = QStringLiteral("  PRIOR_ID = '") +
                              (IsPlainTreeCode(currentCode) ? currentCode : QString()) + QLatin1Char('\'');
    TInsertData code, creator, created, order;
    code.FieldName = kind.CodeColumn;
    code.Kind = QStringLiteral("C");
    code.Width = 3;
    code.Prefix = root ? QString() : currentCode;
    code.Condition = condition;
    if (InsertArray.size() == 4) {
        creator = InsertArray[1];
        created = InsertArray[2];
    } else {
        creator = {QStringLiteral("CREATE_NAME"), {}, {}, 0, UserName, nullptr, QStringLiteral("A"), {}};
        created = {QStringLiteral("CREATE_DATE"), {}, {}, 0, Today, nullptr, QStringLiteral("A"), {}};
    }
    order.FieldName = QStringLiteral("ORDER_ID");
    order.Kind = QStringLiteral("C");
    order.Condition = condition;
    InsertArray = {code, creator, created, order};
}

void TCodeTreeForm::button_addClick(QObject* Sender) {
    if (!currentNode) {
        ShowInfoMessage(QStringLiteral("必须选择一个节点"));
        return;
    }
    if (CodeTreeLevel(kind, currentCode) >= CodeTreeMaxLevel) {
        ShowInfoMessage(kind.LevelLimitMessage);
        return;
    }
    setInsertDefaults();
    TXBDForm::button_addClick(Sender);
    NameEdit->setFocus();
}

void TCodeTreeForm::button_editClick(QObject* Sender) {
    if (!currentNode) {
        ShowInfoMessage(QStringLiteral("必须选择一个节点"));
        return;
    }
    if (CodeTreeLevel(kind, currentCode) == 0) return;
    TXBDForm::button_editClick(Sender);
    if (XBIsEditing(Query)) NameEdit->setFocus();
}

// An order number typed over a sibling's takes the next free one among the siblings.
void TCodeTreeForm::renumberEditedOrder() {
    TField* order = Query->FieldByName(QStringLiteral("ORDER_ID"));
    if (order->IsNull()) return;
    const QString parent = Query->FieldByName(QStringLiteral("PRIOR_ID"))->AsString();
    const QString code = Query->FieldByName(kind.CodeColumn)->AsString();
    const QString taken = QStringLiteral("SELECT COUNT(*) FROM ") + kind.TableName +
                          QStringLiteral(" WHERE PRIOR_ID = :PRIOR_ID AND ORDER_ID = :ORDER_ID AND ") +
                          kind.CodeColumn + QStringLiteral(" <> :CODE");
    if (SelectNumber(kDatabase, taken,
                     {{QStringLiteral("PRIOR_ID"), parent},
                      {QStringLiteral("ORDER_ID"), order->AsInteger()},
                      {QStringLiteral("CODE"), code}}) <= 0)
        return;
    const double largest = SelectNumber(kDatabase,
                                        QStringLiteral("SELECT MAX(ORDER_ID) FROM ") + kind.TableName +
                                            QStringLiteral(" WHERE PRIOR_ID = :PRIOR_ID"),
                                        {{QStringLiteral("PRIOR_ID"), parent}});
    order->SetAsInteger(qint64(largest) + 1);
}

void TCodeTreeForm::button_saveClick(QObject* Sender) {
    XBOpenQuery(Query);
    if (!XBIsEditing(Query)) return;
    const bool isNew = Query->State() == TDataSetState::dsInsert;
    if (!isNew) {
        emit Query->updateRecordRequested(); // the typed number reaches its field first
        renumberEditedOrder();
    }
    TXBDForm::button_saveClick(Sender);
    if (!Query->Saved) return;
    const QString name = Query->FieldByName(kind.NameColumn)->AsString();
    const QString code = Query->FieldByName(kind.CodeColumn)->AsString();
    OpenCurrentRegion();
    if (isNew) {
        // Children not loaded yet show the new node when the parent is opened.
        const bool unloaded = currentNode->childCount() == 1 && currentNode->child(0)->text(0) == kTemp &&
                              XBTreeView->GetTreeNodeID(currentNode->child(0)).isEmpty();
        if (!unloaded) XBTreeView->InsertTreeNode(currentNode, name, code);
    } else if (code == currentCode) {
        currentNode->setText(0, name);
        XBTreeView->SetTreeNodeName(currentNode, name);
    } else {
        XBTreeView->RenameTreeNodeByID(code, name);
    }
}

void TCodeTreeForm::button_deleteClick(QObject* Sender) {
    if (!currentNode) {
        ShowInfoMessage(QStringLiteral("必须选择一个节点"));
        return;
    }
    if (CodeTreeLevel(kind, currentCode) == 0) {
        ShowInfoMessage(QStringLiteral("根节点不能删除"));
        return;
    }
    if (currentNode->childCount() > 0) {
        ShowInfoMessage(kind.ChildrenMessage);
        return;
    }
    for (const TCodeTreeKind::UseGuard& guard : kind.UseGuards) {
        if (SelectNumber(kDatabase, guard.CountSql, {{QStringLiteral("CODE"), currentCode}}) > 0) {
            ShowInfoMessage(guard.Message);
            return;
        }
    }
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
    report.DataSet = printBuffer;
    report.LinesPerPage = 35;
    report.FillPages = true;
    report.PageCountFormat = QStringLiteral("共%1页");
    report.PageNumberFormat = QStringLiteral("第%1页");
    report.PageTextsTogether = true;
    report.PrintDate = Today;
    report.Layout.setMargins(QMarginsF(10, 10, 10, 10));
    const double serialWidth = serial ? 54 * kPixelMm : 0;
    if (serial)
        report.Columns.append(
            {QStringLiteral("序号"), QStringLiteral("SERIAL"), serialWidth, Qt::AlignRight});
    report.Columns.append(
        {kind.NameBoxCaption, kind.NameColumn, 392 * kPixelMm - serialWidth, Qt::AlignLeft});
    report.Columns.append(
        {QStringLiteral("备注"), QStringLiteral("NOTE"), (718 - 392) * kPixelMm, Qt::AlignLeft});
    preview.ExportFields = {{kind.NameColumn, kind.NameCaption},
                            {QStringLiteral("NOTE"), QStringLiteral("备注")}};
    preview.ExportTitle = kind.PrintTitle;
    preview.ExportRowNumbers = serial;
    ShowListReportPreview(preview, this);
}
