#pragma once
// "员工资料录入编辑窗口": the employee file. The operator picks a department in the company's tree
// on the left and sees its employees (those of every department below it included) in the grid;
// finds employees by conditions, chooses the sort order, adds and edits employees in the employee
// record window, deletes them with their documents and pictures, moves them to another
// department, opens their documents and pictures and, as administrator, lays out the employee
// fields. A list window opened by the main window and freed when it closes.
#include "records/TreeListForm.h"
#include "reports/PrintFields.h"

#include <memory>

class QToolButton;
class TQuery;

class TEmployeeForm : public TTreeListForm {
    Q_OBJECT
public:
    explicit TEmployeeForm(QWidget* owner = nullptr);
    ~TEmployeeForm() override;

    // The selected node ("G001" for the company and when nothing is selected) and its name.
    const QString& SelectedCompanyId() const { return CurrentCode(); }
    const QString& SelectedCompanyName() const { return CurrentName(); }
    // The settings switch "员工编号", read when the window is made.
    bool AutoEmployeeId = false;

    // What the list offers its report templates.
    TPrintFieldsArray PrintFields;
    // The department names the list looks up.
    TQuery* QyCompany;
    // Under the grid: pictures (3) and documents (2) of the current employee.
    QToolButton* SpeedButton3;
    QToolButton* SpeedButton2;

    void button_addClick(QObject* Sender) override;
    void button_editClick(QObject* Sender) override;
    // "移动": the current employee to another department.
    void button_checkClick(QObject* Sender) override;
    // "设 置": the field designer, for administrators.
    void Button_OtherClick(QObject* Sender);
    // The print choice on the employee list's templates ("EmployeeFormMaster").
    void button_printClick(QObject* Sender);
    void DBGrid1DblClick();
    void SpeedButton2Click();
    void SpeedButton3Click();

    // Builds the descriptors, sort choices and caption variables from the dictionary.
    void ResetEmployeeGridColumns();
    bool QueryIsEmpty() const;

protected:
    void ListShowing() override;
    TFindCondition NodeCondition() override;
    void SetTreeLevelSources(QTreeWidgetItem* node) override;
    void ArrangeListFields() override;
    void BeforeListOpen() override;

private:
    void openRecordWindow(int command);
    void openAttachments(bool pictures);
    void findPopup(QString& value, QString& id, QString& fieldName, QVariantList& params);

    struct Private;
    std::unique_ptr<Private> d;
};
