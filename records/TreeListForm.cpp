/*
 * Drives a list whose rows follow the selected tree node, the find condition and the sort order.
 * The constructor wires the parts, FormShow loads the tree and opens the first list, and later
 * treeChange, button_findClick and ApplyFieldChanges lead to OpenListQuery, which puts the
 * statement together and rebuilds the grid columns. listedCode remembers which node the open list
 * belongs to; clearing it forces a new query for an unchanged node.
 */
#include "records/TreeListForm.h"

#include "base/FormWiring.h"
#include "controls/FindFormDialog.h"
#include "controls/SharedDialogs.h"
#include "controls/XB3DLabel.h"
#include "controls/XBNDBGrid.h"
#include "controls/XBTreeView.h"
#include "core/Globals.h"
#include "core/XBDataSource.h"
#include "core/XBQuery.h"
#include "platform/db/Database.h"
#include "platform/ui/Guard.h"
#include "records/ListGrid.h"

#include <QEvent>
#include <QFrame>
#include <QToolButton>

namespace {
const QString kRoot = QStringLiteral("G001");
} // namespace

TTreeListForm::TTreeListForm(QWidget* owner, const TTreeListSpec& s)
    : TXBDForm(owner), listKind(s), currentCode(kRoot) {
    // The subtraction must leave a positive size; a client area of 1000 by 700 gives a window of
    // 990 by 665.
    if (MainClientWidth > 10 && MainClientHeight > 35) {
        setMinimumSize(0, 0);
        setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
        setFixedSize(MainClientWidth - 10, MainClientHeight - 35);
    }
    list = MakeTreeListLayout(Panel1, DS);
    list.ConditionWidth = listKind.ConditionWidth;
    XBTreeView = list.Tree;
    XB3DLabel1 = list.Condition;
    DBGrid1 = list.Grid;
    PanelShow = list.PanelShow;
    Panel6 = list.Panel6;

    QyFieldName = new TXBQuery(this);
    QyFieldName->setObjectName(QStringLiteral("QyFieldName"));
    QyFieldName->SetTableName(listKind.DictionaryTable);
    QyFieldName->SetSQL(
        QStringLiteral("SELECT  *  FROM  %1 ORDER BY FIELD_ORDER").arg(listKind.DictionaryTable));

    Query->setObjectName(QStringLiteral("Query"));
    Query->XBQuerySetFieldsData(&FieldsArray);
    Query->DBNGride = DBGrid1;
    Query->XBDS = DS;
    FindFormDialog = NewListFindDialog(this, listKind.FindCaption, listKind.FindTable);
    WireFormButtons(Buttons, DS,
                    {{button_find, nullptr, 0, MemberHandler(this, &TTreeListForm::button_findClick)}});

    XBTreeView->DataBaseName = db::ServerDatabaseName;
    XBTreeView->RootID = kRoot;
    XBTreeView->RootName = listKind.RootCaption;
    XBTreeView->OnExpanding = [this](QTreeWidgetItem* node, bool&) { SetTreeLevelSources(node); };
    XBTreeView->OnChange = [this](QTreeWidgetItem* node) { ui::guarded([&] { treeChange(node); }); };
    XBTreeView->HookTreeEvents();
    connect(XBTreeView, &QTreeWidget::itemCollapsed, this,
            [this](QTreeWidgetItem* node) { XBTreeView->SetNodeImage(node, 0); });
}

// The grid still exists here, since child widgets are deleted later, by the QWidget base
// destructor.
TTreeListForm::~TTreeListForm() {
    DBGrid1->SaveColumnLayout();
}

// Called from the descendant, since ArrangeListFields is pure virtual in this class. The
// dictionary is reopened after a successful seed to read the rows just written, and the fields are
// arranged even when it stays empty.
void TTreeListForm::LoadDictionary(const std::function<bool()>& seed) {
    QyFieldName->XBQueryOpen();
    if (QyFieldName->IsEmpty() && seed && seed()) {
        QyFieldName->XBQueryClose();
        QyFieldName->XBQueryOpen();
    }
    ArrangeListFields();
}

void TTreeListForm::FormShow() {
    TXBDForm::FormShow();
    DBGrid1->LayoutUserId = UserId;
    ListShowing();
    // The root always offers its children.
    XBTreeView->SetTreeLevelSource(1, QString(), QString(), QStringLiteral("A"), QString(), 0);
    XBTreeView->LoadTreeRoot();
    if (XBTreeView->Root()) {
        XBTreeView->setCurrentItem(XBTreeView->Root());
        currentNode = XBTreeView->Root();
    }
    // Until here a selection change only recorded the node, so selecting the root above did not
    // query; the first list opens once, below.
    loading = false;
    OpenListQuery();
}

void TTreeListForm::resizeEvent(QResizeEvent* e) {
    TXBDForm::resizeEvent(e);
    list.Arrange();
}

void TTreeListForm::treeChange(QTreeWidgetItem* node) {
    currentNode = node;
    if (!node) {
        // Closing the query makes the next OpenListQuery run whatever listedCode holds.
        Query->XBQueryClose();
        currentCode = kRoot;
        currentName.clear();
        return;
    }
    currentCode = node == XBTreeView->Root() ? kRoot : XBTreeView->GetTreeNodeID(node);
    currentName = XBTreeView->GetTreeNodeName(node);
    if (!loading) OpenListQuery();
}

void TTreeListForm::OpenListQuery() {
    // An open list of the same node is kept, and only the condition line is refreshed.
    if (!(Query->Active() && currentCode == listedCode)) {
        TFindCondition where = FindCondition;
        if (currentNode && currentNode != XBTreeView->Root()) {
            const TFindCondition node = NodeCondition();
            // AND goes in only between two non-empty parts: find X and node Y give X AND Y, one
            // alone stands by itself, and none leaves Select without ConditionJoin.
            if (!where.IsEmpty() && !node.IsEmpty()) where.Text += QStringLiteral(" AND ");
            where.Append(node);
        }
        listedCode = currentCode;
        SelectText = listKind.Select;
        if (!where.IsEmpty()) SelectText += listKind.ConditionJoin + where.Text;
        DBGrid1->setUpdatesEnabled(false);
        const bool opened = ui::guarded([&] {
            // An order already chosen is kept when only the node changes; the question needs two
            // or more choices, and DefaultOrder fills in when the text is still empty.
            if (OrderByText.isEmpty() && SortCaptions.size() >= 2)
                SortOrderText(SortCaptions, SortColumns, QString(), OrderByText,
                              QStringLiteral("排序方式选择"));
            if (OrderByText.isEmpty()) OrderByText = listKind.DefaultOrder;
            Query->XBQueryClose();
            BeforeListOpen();
            Query->SetSQL(SelectText + OrderByText);
            BindFindParams(*Query, where);
            Query->XBQueryOpen();
            for (const QString& name : listKind.ShownFields)
                if (TField* f = Query->FindField(name)) f->SetVisible(true);
        });
        DBGrid1->setUpdatesEnabled(true);
        if (opened && Query->Active()) {
            DBGrid1->ClearColumnsBuilt();
            DBGrid1->BuildGridColumns();
        }
    }
    XB3DLabel1->SetCaption(FindText);
    list.Arrange();
}

void TTreeListForm::button_findClick(QObject*) {
    if (!FindFormDialog->ExecuteFindDialog()) return;
    FindCondition = FindFormDialog->GetFindAllData() ? TFindCondition() : FindFormDialog->FindCondition();
    QString display;
    FindFormDialog->GetFindDisplayText(display);
    FindText = QStringLiteral("查找条件：") + display;
    listedCode.clear();
    OrderByText.clear();
    OpenListQuery();
}

void TTreeListForm::ApplyFieldChanges() {
    // OrderByText is left as it is, so a sort order already chosen survives the set-up. The fields
    // are arranged first because the reopened list builds its columns from them.
    ApplyListFieldChanges(PanelShow, *QyFieldName, *Query, *DBGrid1, [this] {
        ArrangeListFields();
        listedCode.clear();
        OpenListQuery();
    });
}
