#pragma once
// "部门选择窗口": picks a node of the department tree below the root the caller names; the root
// itself is a valid pick. Callers create it once, set RootCompanyId and RootCompanyName before
// each showing and read SelectedCompanyId and SelectedCompanyName after OK. A showing whose root
// differs from the selected node builds the tree again from the root; otherwise (the root was
// picked and is asked for again) the tree stays as it was left.
#include "controls/CodeTreePickForm.h"

class TSelectDeptForm : public TCodeTreePickForm {
    Q_OBJECT
public:
    explicit TSelectDeptForm(QWidget* owner = nullptr);

    QString RootCompanyId;
    QString RootCompanyName;
    // The selected node's code and name (the root's when no node is selected).
    QString& SelectedCompanyId = SelectID;
    QString& SelectedCompanyName = SelectName;

    void PrepareTreePicker() override;

protected:
    void SelectionChanged(QTreeWidgetItem* node) override;
};
