#pragma once
// "派工单服务人员费用录入编辑窗口": the employees sent on the current order of the caller's order
// list, with their commission and travel money. Employees come from the caller's employee picker
// only; the record buttons step through the caller's orders. Every save and every delete of a
// staff row writes the order's two sums, the sums over its staff rows, in the same transaction,
// and the caller's order row shows them. The audit button sets a row's status.
#include "base/XBAppPopForm.h"

class QLabel;
class QPushButton;
class TSelectEmployeeForm;
class TXBDBComboEdit;
class TXBDBEdit;

class TSelectEmployeeEditForm : public TXBAppPopForm {
    Q_OBJECT
public:
    explicit TSelectEmployeeEditForm(QWidget* owner = nullptr);
    ~TSelectEmployeeEditForm() override;

    // The caller's order list; its current row is the order shown.
    TXBQuery* OrderDataSet = nullptr;
    TSelectEmployeeForm* EmployeePicker = nullptr;

    QLabel* Label24;
    TXBDBComboEdit* XBDBComboEdit29;
    TXBDBEdit* XBDBEdit10;
    TXBDBEdit* XBDBEdit2;
    TXBDBEdit* XBDBEdit1;
    QPushButton* button1_first;
    QPushButton* button1_prior;
    QPushButton* button1_next;
    QPushButton* button1_last;

    // The heading and the staff rows of the current order.
    void OpenServerEmployees();
    // The employee pick while a row is added or edited; false otherwise.
    bool SelectTransactMan();
    // The status chooser over "未审核" and "已审核" for the current row.
    void button_OkClick(QObject* Sender) override;

protected:
    void FormShow() override;

private:
    QString orderRecordId() const;
    void writeOrderSums();
    void showOrderSums();
};

// What the order lists do for their staff button: on an empty list "没有派工单记录，不能有派工服务人员费用";
// otherwise the picker is made once into `picker` (owned by `owner`) and the window shown modally
// over `orders` with `rights`.
void ShowServerEmployees(TXBQuery* orders, const TRightsData& rights, TSelectEmployeeForm*& picker,
                         QWidget* owner);
