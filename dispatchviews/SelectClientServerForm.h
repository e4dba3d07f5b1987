#pragma once
// "售后服务派工单据编辑显示窗口": the dispatch orders of one client (the current row of the
// caller's client list), or, opened from a telephone call, the orders of the call's condition.
// The operator adds, edits, deletes, audits and prints them, opens the current order's documents
// and staff, and, as administrator, changes the dispatch field set-up or the reminder field. A new
// order takes the client's columns (from a call: the caller's number, and the client of the call's
// row when it has one). The navigation buttons step through the caller's rows. The caller sets the
// fields, shows it modally and frees it.
#include "dispatchviews/ServerOrderListForm.h"

class TSelectClientForm;
class TSelectClientRegionForm;
class TSelectEmployeeForm;

class TSelectClientServerForm : public TServerOrderListForm {
    Q_OBJECT
public:
    explicit TSelectClientServerForm(QWidget* owner = nullptr);
    ~TSelectClientServerForm() override;

    // Pickers of the caller; the staff button makes an employee picker of its own when none is given.
    TSelectEmployeeForm* EmployeePicker = nullptr;
    TSelectClientForm* ClientPicker = nullptr;
    TSelectClientRegionForm* RegionPicker = nullptr;
    // From a call: the orders listed (over the orders "A" and clients "B", values bound), the
    // caller's number and the time of the call.
    TFindCondition CallerCondition;
    QString CallerPhone;
    // From a call: the caller's clients over the client table, which the client picker of an
    // order lists.
    TFindCondition CallerClientFilter;
    QString CallTime;

    QPushButton* Button_Check;
    QPushButton* button_File;
    // The related records: staff and fees, parts, complaints, return visits, reminders.
    QPushButton* SpeedButton1;
    QPushButton* SpeedButton2;
    QPushButton* SpeedButton3;
    QPushButton* SpeedButton4;
    QPushButton* SpeedButton5;

    void button_addClick(QObject* Sender) override;
    void button_editClick(QObject* Sender) override;
    // "设置" (F3): the field set-up or the reminder field.
    void button_OkClick(QObject* Sender) override;
    void Button_CheckClick(QObject* Sender);
    void button_FileClick(QObject* Sender);
    void button_printClick(QObject* Sender);
    void DBGridDblClick();
    void SpeedButton1Click();

protected:
    QString HeaderLine() override;
    TFindCondition ListCondition() override;
    void FormShow() override;

private:
    void newOrderDefaults(TDataSet* ds);
    void openEditWindow(int command);

    TSelectEmployeeForm* ownEmployeePicker = nullptr;
};
