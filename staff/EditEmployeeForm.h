#pragma once
// "员工资料录入编辑窗口": adds, edits, deletes and leafs through the employees of the caller's
// employee query (the browse window's TXBQuery over XB_EMPLOYEE_TABLE with the employee rules),
// laid out from the employee field dictionary. Dates are picked in the date window and list
// values from the columns' value lists; the header shows the employee's department path.
//
// The caller creates it, sets the fields below and the base window's EditDataSet and Rights,
// shows it modally and frees it. While it lives, the caller's EMPLOYEE_ID check focuses this
// window's number edit after an add; freeing the window gives the check its previous control back.
#include "base/XBBasePopEditShowForm.h"
#include "records/RecordWindowStrips.h"

#include <memory>

class QFrame;
class TDataSet;
class TEmployeeFieldLayout;
class TXB3DLabel;
class TXBDBEdit;
class TXBPanel;

class TEditEmployeeForm : public TXBBasePopEditShowForm {
    Q_OBJECT
public:
    explicit TEditEmployeeForm(QWidget* owner = nullptr);
    ~TEditEmployeeForm() override;

    // The caller's open dictionary query, walked at every showing.
    TDataSet* FieldQuery = nullptr;
    bool AddOnShow = false;
    bool EditOnShow = false;
    // The department of a new employee and its path (the header of a new employee, and the header
    // on showing when the current employee has no department path).
    QString CompanyID;
    QString CompanyPath;
    // The caller's uniqueness checks of the employee query; the first is the EMPLOYEE_ID check.
    TCheckDataArray* CheckData = nullptr;

    // The header strip with the department path.
    QFrame* Panel4;
    TXBPanel* XBPanel1;
    TXB3DLabel* Label24;
    // "排列序号".
    TXBDBEdit* XBDBEdit1;
    TEmployeeFieldLayout& Fields() const { return *fields; }

    void Button_addClick(QObject* Sender) override;
    void button_editClick(QObject* Sender) override;
    void button_saveClick(QObject* Sender) override;

    // Only while adding or editing: the date window for a date column, from its text or today.
    void PickEmployeeDate(const QString& column);
    // Only while adding or editing: the value list of text column n (1 to 12); true when the list
    // was cancelled, false otherwise (also when the record is not being edited).
    bool PickEmployeeTextFieldValue(int n);

protected:
    void FormShow() override;
    void RecordMoved() override;

private:
    struct Private;
    std::unique_ptr<Private> d;
    std::unique_ptr<TEmployeeFieldLayout> fields;
    TRecordHeaderStrip header;
};
