/*
 * Runs a catalogue window described by a TCatalogKind: a tree of types on the left, and on the
 * right the records of the selected type with their edit boxes. Selecting a node goes through
 * treeChange, which notes the type, to FilterCatalogByType, which builds the statement and has
 * openList run it. The same step leaves FindSqlPrefix and the dialog's FindTableName behind, so a
 * later find stays within the selected type. FilteredTypeId remembers which type the list shows
 * and saves reopening it; a find clears it.
 */
#include "staff/CatalogForm.h"

#include "controls/FindCondition.h"
#include "controls/FindSimpleDialog.h"
#include "controls/XBDBComboEdit.h"
#include "controls/XBDBEdit.h"
#include "controls/XBNDBGrid.h"
#include "controls/XBTreeView.h"
#include "core/Globals.h"
#include "core/Messages.h"
#include "core/ProgressWindow.h"
#include "core/XBDataSource.h"
#include "core/XBQuery.h"
#include "base/FormWiring.h"
#include "base/XBFormActions.h"
#include "base/XBFormButtons.h"
#include "platform/db/Database.h"
#include "platform/ui/Guard.h"
#include "records/CascadeDeletion.h"
#include "records/CodeTree.h"
#include "records/TableUpdateSql.h"

#include <QBoxLayout>
#include <QEvent>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QTableView>

namespace {
const QString kRoot = QStringLiteral("G001");

// A check that a column's value is new to the table. The statement is left open after WHERE, so
// the condition on the field has to follow it.
TCheckData uniqueColumn(const TCatalogKind& kind, const QString& column, const QString& message) {
    TCheckData c;
    c.Fields[0] = {column, column, {}, {}, QStringLiteral("C")};
    c.KeyField = column;
    c.SelectSql = QStringLiteral("SELECT %1 FROM %2 WHERE ").arg(kind.RecordIdColumn, kind.Table);
    c.MustBeNew = true;
    c.Message = message;
    return c;
}
} // namespace

TCatalogForm::TCatalogForm(const TCatalogKind& k, QWidget* owner) : TXBAppPopForm(owner), kind(k) {
    setObjectName(kind.FormName);
    setWindowTitle(kind.WindowCaption);
    ComposeName = kind.ComposeName;
    ProgramName = kind.ProgramName;
    setMinimumSize(0, 0);
    setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    setFixedSize(753, 460);

    // The tree takes the left over the full height; the base window's panels the right.
    XBTreeView = new TXBTreeView(this);
    XBTreeView->setObjectName(QStringLiteral("XBTreeView"));
    XBTreeView->setFixedWidth(kind.TreeWidth);
    XBTreeView->setEditTriggers(QAbstractItemView::NoEditTriggers);
    XBTreeView->Images = TXBTreeView::FolderImages();
    // The cast relies on the base window's top layout being a box layout. Panel400 moves from it
    // into the new row, where its stretch of 1 gives it the width the tree leaves.
    auto* outer = static_cast<QBoxLayout*>(layout());
    outer->removeWidget(Panel400);
    auto* row = new QHBoxLayout;
    row->setSpacing(2);
    row->addWidget(XBTreeView);
    row->addWidget(Panel400, 1);
    outer->addLayout(row);
    Panel3->setFixedHeight(72);

    for (const TCatalogBox& b : kind.Boxes) {
        auto* label = new QLabel(b.Caption, Panel3);
        if (b.LabelLeft >= 0) {
            label->move(b.LabelLeft, b.Top + 4);
            label->adjustSize();
        } else {
            // Without a LabelLeft the caption is right-aligned to end 4 pixels before its box: for
            // a box at 100 it runs from 46 to 96.
            label->setGeometry(b.Left - 54, b.Top + 2, 50, 16);
            label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        }
        TXBCustomEdit* e;
        if (b.Button) {
            auto* combo = new TXBDBComboEdit(Panel3);
            combo->SetDataSource(DS);
            combo->SetDataField(b.Column);
            combo->SetButtonWidth(19);
            e = combo;
        } else {
            auto* edit = new TXBDBEdit(Panel3);
            edit->SetDataSource(DS);
            edit->SetDataField(b.Column);
            e = edit;
        }
        // Both kinds of box get the same name pattern, because Query->ActiveControl below finds
        // the name column's box by it.
        e->setObjectName(QStringLiteral("XBDBEdit_") + b.Column);
        e->setGeometry(b.Left, b.Top, b.Width, 20);
        e->SetEditType(b.Type);
        if (b.MaxLength > 0) e->SetMaxLength(b.MaxLength);
        boxes.insert(b.Column, e);
    }

    // Buttons: the first row 76 pixels apart, OK and close under delete and find.
    QPushButton* const firstRow[] = {button_add,  button_edit, button_delete,
                                     button_find, button_save, button_cancel};
    // With ButtonLeft 10 the six stand at 10, 86, 162, 238, 313 and 389; the last two sit one
    // pixel further left.
    for (int i = 0; i < 6; ++i)
        firstRow[i]->move(kind.ButtonLeft + 76 * i - (i >= 4 ? 1 : 0), 9);
    button_Ok->move(kind.ButtonLeft + 152, 36);
    button_close->move(kind.ButtonLeft + 228, 36);
    Button_Print->setVisible(false);
    Button_Print->setEnabled(false);
    DS->Button_Print = nullptr;
    // OK, like find, only while browsing.
    WireFormButtons(Buttons, DS,
                    {{button_find, &TXBDataSource::Button_Find, Qt::Key_F10,
                      MemberHandler(this, &TCatalogForm::button_findClick)},
                     {button_Ok, &TXBDataSource::SpeedButton1, Qt::Key_F3,
                      MemberHandler(this, &TCatalogForm::button_OkClick)}});

    QyType = new TQuery(this);
    QyType->setObjectName(QStringLiteral("QyType"));
    QyType->SetSQL(QStringLiteral("SELECT %1,%2 FROM %3")
                       .arg(kind.TypeIdColumn, kind.TypeNameColumn, kind.Types->TableName));
    Query->SetTableName(kind.Table);
    for (const QString& name : kind.FieldOrder) {
        if (name != kind.TypeNameColumn) {
            Query->AddField(name, TFieldType::ftUnknown);
            continue;
        }
        // The type's name is not a column of the catalogue table: it is looked up in QyType by the
        // type code, which has the same column name on both sides.
        TField* f = Query->AddField(name, TFieldType::ftString, 20, TFieldKind::fkLookup);
        f->LookupDataSet = QyType;
        f->KeyFields = f->LookupKeyFields = kind.TypeIdColumn;
        f->LookupResultField = kind.TypeNameColumn;
    }
    // The open puts the data fields in the statement's order: the list's order is given back.
    Query->AfterOpen = [this](TDataSet*) {
        for (int i = 0; i < kind.FieldOrder.size(); ++i)
            if (TField* f = Query->FindField(kind.FieldOrder[i])) f->SetIndex(i);
    };
    FieldsArray = kind.Fields;
    CheckArray = {uniqueColumn(kind, kind.NameColumn, kind.DuplicateNameMessage),
                  uniqueColumn(kind, kind.RecordIdColumn, QStringLiteral("纪录编号重复"))};
    SetTableUpdateSql(*UpdateSQL1, kind.Table, kind.KeyColumns);
    Query->XBQuerySetFieldsData(&FieldsArray);
    Query->XBQuerySetCheckData(&CheckArray);
    // InsertArray and EditArray are handed over by address before this class fills them;
    // ShowCatalog assigns them at each showing.
    Query->XBQuerySetInsertData(&InsertArray);
    Query->XBQuerySetEditData(&EditArray);
    Query->XBDS = DS;
    Query->ActiveControl = QStringLiteral("XBDBEdit_") + kind.NameColumn;
    // The type's name follows its code through the lookup.
    Query->AfterInsert = [this](TDataSet*) { Query->FieldByName(kind.TypeIdColumn)->SetAsString(TypeId); };
    InstallCascadeDeletion(*Query, kind.RecordIdColumn, [this] {
        return QList<TOwnedRows>{{kind.FileTable,
                                  kind.FileFailure,
                                  QStringLiteral("FILE_RECORD_ID"),
                                  QStringLiteral("FILE_TITLE_NAME"),
                                  {},
                                  TOwnCopies::Removed},
                                 {kind.PictureTable,
                                  kind.PictureFailure,
                                  QStringLiteral("PICTURE_RECORD_ID"),
                                  QStringLiteral("PICTURE_TITLE_NAME"),
                                  {},
                                  TOwnCopies::Removed}};
    });
    DBGrid->SetGridFieldsData(&FieldsArray);
    DBGrid->View()->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGrid->OnDblClick = [this](TDBGridEh*) { ui::guarded([this] { DBGridDblClick(); }); };

    FindSimpleFormDialog = new TFindSimpleFormDialog(this);
    FindSimpleFormDialog->setObjectName(QStringLiteral("FindSimpleFormDialog"));
    FindSimpleFormDialog->Caption = kind.FindCaption;
    FindSimpleFormDialog->ColorOnFocus = AppFocusColor;
    FindSimpleFormDialog->ColorNotOnFocus = AppEditColor;
    FindSimpleFormDialog->Color = AppEditColor;
    FindSimpleFormDialog->SetSimpleFindFields(FieldsArray);

    TypeId = kRoot;
    TypeName = kind.Types->RootCaption;
    XBTreeView->DataBaseName = db::ServerDatabaseName;
    XBTreeView->RootID = kRoot;
    XBTreeView->RootName = kind.Types->RootCaption;
    XBTreeView->HookTreeEvents();
    // The source of a node's children is set when the node is expanded, since it depends on the
    // node.
    XBTreeView->OnExpanding = [this](QTreeWidgetItem* node, bool&) {
        SetCodeTreeLevelSources(*XBTreeView, *kind.Types, node);
    };
    XBTreeView->OnChange = [this](QTreeWidgetItem* node) { ui::guarded([&] { treeChange(node); }); };
    connect(XBTreeView, &QTreeWidget::itemCollapsed, this,
            [this](QTreeWidgetItem* node) { XBTreeView->SetNodeImage(node, 0); });
    XBTreeView->SetTreeLevelSource(1, {}, {}, QStringLiteral("A"), {}, 0);
}

// The query is closed while the members its handlers use still exist; they are gone once this body
// has ended.
TCatalogForm::~TCatalogForm() {
    BeforeDestruction();
    Query->XBQueryClose();
}

// The child-window component lets the show event through at the first showing only; the list is
// set up at every showing.
bool TCatalogForm::event(QEvent* e) {
    const bool handled = TXBAppPopForm::event(e);
    if (e->type() == QEvent::ShowToParent) ui::guarded([this] { ShowCatalog(); });
    return handled;
}

void TCatalogForm::ShowCatalog() {
    DS->XBDataSourceColorControls();
    // Set again at each showing, so that a changed user or date reaches the next record saved.
    InsertArray = {FixedInsertData(QStringLiteral("CREATE_NAME"), UserName),
                   FixedInsertData(QStringLiteral("CREATE_DATE"), Today),
                   {kind.RecordIdColumn, {}, {}, 12, {}, nullptr, QStringLiteral("T"), {}}};
    EditArray = {{QStringLiteral("EDIT_NAME"), UserName}, {QStringLiteral("EDIT_DATE"), Today}};
    // The tree is loaded once; later showings keep the selected node.
    if (XBTreeView->topLevelItemCount() == 0) {
        XBTreeView->LoadTreeRoot();
        if (QTreeWidgetItem* root = XBTreeView->Root()) XBTreeView->setCurrentItem(root);
    }
    FilterCatalogByType();
}

void TCatalogForm::treeChange(QTreeWidgetItem* node) {
    // With no node the list is closed. FilteredTypeId may keep its old value, since
    // FilterCatalogByType trusts it only while the query is active.
    if (!node) {
        Query->XBQueryClose();
        TypeId = kRoot;
        TypeName = kind.Types->RootCaption;
        return;
    }
    TypeCondition.clear();
    TypeId = node == XBTreeView->Root() ? kRoot : XBTreeView->GetTreeNodeID(node);
    TypeName = node == XBTreeView->Root() ? kind.Types->RootCaption : XBTreeView->GetTreeNodeName(node);
    // While creating is set, a change of node only notes the type; the first FilterCatalogByType
    // clears the flag and opens the list.
    if (!creating) FilterCatalogByType();
}

void TCatalogForm::MakeCatalogTypeCondition() {
    QTreeWidgetItem* node = XBTreeView->currentItem();
    // The root and a missing selection give an empty condition, which stands for the whole table.
    TypeCondition = node && node != XBTreeView->Root() ? kind.TypeCondition(TypeId) : QString();
}

void TCatalogForm::FilterCatalogByType() {
    creating = false;
    // An edit in progress keeps its list. FilteredTypeId stays as it was, so a later call still
    // sees that the type has changed.
    if (XBIsEditing(Query)) return;
    if (Query->Active() && TypeId == FilteredTypeId) return;
    FilteredTypeId = TypeId;
    MakeCatalogTypeCondition();
    const QString all = QStringLiteral("SELECT * FROM ") + kind.Table;
    QString statement;
    // The prefix must end where a find condition can follow: " AND " after a type condition, "
    // WHERE " for the whole table. Since AND binds tighter than OR, a type condition containing OR
    // needs its own brackets. FindTableName goes without ORDER BY, which button_findClick appends.
    if (!TypeCondition.isEmpty()) {
        statement = all + QStringLiteral(" WHERE ") + TypeCondition;
        FindSqlPrefix = statement + QStringLiteral(" AND ");
        FindSimpleFormDialog->FindTableName = statement;
    } else {
        statement = all + QLatin1Char(' ');
        FindSqlPrefix = all + QStringLiteral(" WHERE ");
        FindSimpleFormDialog->FindTableName = statement;
    }
    openList(statement + QStringLiteral(" ORDER BY ") + kind.NameColumn, false);
}

void TCatalogForm::openList(const QString& statement, bool reportCount) {
    // Reopened before the list, so that the lookup shows types added or renamed since the last
    // opening.
    QyType->Close();
    QyType->Open();
    if (reportCount) {
        ShowFoundCount(*Query, statement);
        return;
    }
    Query->XBQueryClose();
    Query->SetSQL(statement);
    Query->XBQueryOpen();
}

void TCatalogForm::button_findClick(QObject*) {
    if (!XBTreeView->currentItem()) {
        ShowInfoMessage(kind.NoNodeFindMessage);
        return;
    }
    if (!FindSimpleFormDialog->ExecuteSimpleFindDialog()) return;
    const QString order = QStringLiteral(" ORDER BY ") + kind.NameColumn;
    if (FindSimpleFormDialog->GetSimpleFindAllData()) {
        openList(FindSimpleFormDialog->FindTableName + order, true);
    } else {
        const TFindCondition found = FindSimpleFormDialog->SimpleFindCondition();
        const QString statement = FindSqlPrefix + found.Text + order;
        // The statement is set before its parameters are bound, and openList with reportCount does
        // not set it again on the query, but passes it to ShowFoundCount.
        Query->XBQueryClose();
        Query->SetSQL(statement);
        BindFindParams(*Query, found);
        openList(statement, true);
    }
    // The list no longer shows a whole type, so the next FilterCatalogByType must reopen it even
    // for the same node. A cancelled dialog returns earlier and leaves both as they were.
    FilteredTypeId.clear();
}

void TCatalogForm::button_addClick(QObject* Sender) {
    // Counting stops at 2, as it only matters whether the root stands alone. An empty tree gives 0
    // and falls through to the test for a missing selection.
    int nodes = 0;
    for (QTreeWidgetItemIterator it(XBTreeView); *it && nodes < 2; ++it)
        ++nodes;
    if (nodes == 1) {
        ShowInfoMessage(kind.NoTypesMessage);
        return;
    }
    QTreeWidgetItem* node = XBTreeView->currentItem();
    if (!node || node == XBTreeView->Root()) {
        ShowInfoMessage(kind.NoNodeAddMessage);
        return;
    }
    TXBAppPopForm::button_addClick(Sender);
}

void TCatalogForm::button_OkClick(QObject* Sender) {
    // Refused here, before the base class acts on OK, so an empty list gives no choice; a double
    // click takes the same path.
    if (!XBHasRecords(Query)) {
        ShowInfoMessage(kind.EmptyOkMessage);
        return;
    }
    TXBAppPopForm::button_OkClick(Sender);
}

void TCatalogForm::DBGridDblClick() {
    button_OkClick(this);
}
