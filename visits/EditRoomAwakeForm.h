#pragma once
// "事务提醒显示编辑窗口": one reminder of the browse window's list, on the list's own dataset: it
// adds, edits, deletes, saves and cancels, changes the status, steps through the list, picks the
// reminder's client and shows the client's number and name above the fields. Only the creator of
// a reminder, or a user with the manage right, changes or deletes it. Shown modally by the browse
// window, which frees it and gives its own descriptors back to its dataset.
#include "base/XBBasePopEditShowForm.h"
#include "visits/ReminderFieldBoxes.h"

#include "core/QueryDescriptors.h"

class QLabel;
class QPushButton;
class TDataSet;
class TSelectClientRegionForm;
class TSelectEmployeeForm;

class TEditRoomAwakeForm : public TXBBasePopEditShowForm {
    Q_OBJECT
public:
    explicit TEditRoomAwakeForm(QWidget* owner = nullptr);
    ~TEditRoomAwakeForm() override;

    // Set by the caller before showing.
    bool AddOnShow = false;
    TSelectEmployeeForm* EmployeePicker = nullptr;
    TSelectClientRegionForm* RegionPicker = nullptr;
    TDataSet* ClientFieldQuery = nullptr;
    TDataSet* ClientRegionQuery = nullptr;

    QLabel* Label2; // client number
    QLabel* Label6; // client name
    TReminderFieldBoxes Fields;
    QLabel* Panel3; // the status strip
    QPushButton* Button_Client;

    void Button_addClick(QObject* Sender) override;
    void button_editClick(QObject* Sender) override;
    void button_deleteClick(QObject* Sender) override;
    void button_cancelClick(QObject* Sender) override;
    void button_OkClick(QObject* Sender) override;
    void Button_ClientClick();
    void ShowReminderClient();
    void ShowReminderStatus();

protected:
    void FormShow() override;
    void RecordMoved() override { ShowReminderClient(); }

private:
    void stateChanged();

    TFieldsDataArray fieldsData;
};
