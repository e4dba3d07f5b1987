#pragma once
// "人员选择窗口": the department tree of the company on the left, the employees of the selected
// department (with those of its sub-departments unless "不显示下级部门人员记录" is ticked) on the
// right. A window creates it once and keeps it; the tree, the selection, the box and the list stay
// as they were between showings, and the list is queried again only when the department or the
// box changed. After OK the current row of Query_Select is the pick; SelectedCompanyId is the node
// that was selected then.
#include "controls/FindCondition.h"
#include "core/QueryDescriptors.h"
#include "platform/ui/Form.h"

class QCheckBox;
class QPushButton;
class QTreeWidgetItem;
class TQuery;
class TXBDataSource;
class TXBNDBGrid;
class TXBQuery;
class TXBTreeView;

class TSelectEmployeeForm : public ui::TForm {
    Q_OBJECT
public:
    explicit TSelectEmployeeForm(QWidget* owner = nullptr);
    ~TSelectEmployeeForm() override;

    // OK needs a department node, not an employee.
    bool SelectDeptOnly = false;
    // The node selected now ("G001" after the selection was lost; empty until one is selected).
    QString SelectedCompanyId;
    QString SelectedCompanyName;

    TXBTreeView* XBTreeView;
    TXBNDBGrid* DBGrid;
    QCheckBox* CheckBox1;
    QPushButton* Button_OK;
    QPushButton* Button_Cancel;
    // The employee list: COMPANY_ID, EMPLOYEE_ID, EMPLOYEE_NAME and the looked-up COMPANY_NAME.
    TXBQuery* Query_Select;

    // Lists the employees of the selected department, unless the open list is already its.
    void RequeryEmployees();
    // The condition of the last query, its codes bound (empty: every employee).
    const TFindCondition& EmployeeCondition() const { return condition; }

protected:
    void showEvent(QShowEvent* e) override;

private:
    void treeChange(QTreeWidgetItem* node);
    void okClick();

    QString queriedCompanyId;
    QTreeWidgetItem* selectedNode = nullptr;
    TFindCondition condition;
    TFieldsDataArray fields;
    TQuery* departments;
    TXBDataSource* source;
};
