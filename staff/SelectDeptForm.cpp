/*
 * Picks a department below a root that the caller sets before each showing. The selected code and
 * name are references to the base class's fields, so what the base writes is what callers read.
 */
#include "staff/SelectDeptForm.h"

#include "controls/XBTreeView.h"
#include "staff/DeptForm.h"

TSelectDeptForm::TSelectDeptForm(QWidget* owner)
    : TCodeTreePickForm(
          [] {
              TCodeTreeSource s = DeptTreeKind().PickSource(QStringLiteral("部门选择窗口"),
                                                            QStringLiteral("必须选择一个部门节点"));
              s.RootSelectable = true;
              return s;
          }(),
          owner) {
    setTitleButtons(ui::CloseAndMinimise);
    LayOut(506, 466, 402, 327, 413, 422, 25);
    SelectID.clear();
    SelectName.clear();
}

void TSelectDeptForm::PrepareTreePicker() {
    // Picking a lower department makes the next showing rebuild the tree, even for the same root;
    // only a picked root keeps it.
    if (RootCompanyId == SelectedCompanyId && XBTreeView->topLevelItemCount() > 0) return;
    SelectedCompanyId = RootCompanyId;
    SelectedCompanyName = RootCompanyName;
    XBTreeView->ClearTree();
    XBTreeView->RootID = RootCompanyId;
    XBTreeView->RootName = RootCompanyName;
    XBTreeView->SetTreeLevelSource(1, {}, {}, QStringLiteral("A"), {}, 0);
    XBTreeView->LoadTreeRoot();
    if (QTreeWidgetItem* root = XBTreeView->Root()) XBTreeView->setCurrentItem(root);
}

void TSelectDeptForm::SelectionChanged(QTreeWidgetItem* node) {
    if (node) {
        TCodeTreePickForm::SelectionChanged(node);
        return;
    }
    // With no node selected the result falls back to the root, never to an earlier pick.
    SelectedCompanyId = RootCompanyId;
    SelectedCompanyName = RootCompanyName;
}
