#pragma once
// "客户来电记录编辑窗口": the call log's record window. It adds, edits, audits, deletes and pages
// through the calls of the call log's query in place; the fields are laid out from the call
// dictionary, with the fixed row of the caller's number and the call's date and time, a status
// strip shown in red while the call is "未处理", and the pickers of the call windows. The caller
// sets the fields, shows it modally and frees it.
#include "base/XBBasePopEditShowForm.h"

#include <memory>

class QLabel;
class TDataSet;
class TPhoneFieldLayout;
class TPhonePickers;
class TSelectClientForm;
class TSelectEndproductTypeForm;
class TXBDBComboEdit;
class TXBDBEdit;

class TEditClientPhoneForm : public TXBBasePopEditShowForm {
    Q_OBJECT
public:
    explicit TEditClientPhoneForm(QWidget* owner = nullptr);
    ~TEditClientPhoneForm() override;

    // Set by the caller before showing (EditDataSet and Rights of the base as well).
    TDataSet* PhoneFieldQuery = nullptr;
    TXBQuery* ClientFieldQuery = nullptr;
    TDataSet* RegionQuery = nullptr;
    TSelectClientForm* ClientPicker = nullptr;
    TSelectEndproductTypeForm* ProductTypePicker = nullptr;
    bool AddOnShow = false;
    bool EditOnShow = false;

    TXBDBEdit* PhoneNumberEdit;
    TXBDBComboEdit* PhoneDateEdit;
    TXBDBEdit* PhoneTimeEdit;
    QLabel* StatusStrip;
    QLabel* HeaderLabel;
    QPushButton* button_Check;
    TPhoneFieldLayout& Fields() const;
    TPhonePickers& Pickers() const;

    void Button_addClick(QObject* Sender) override;
    void button_deleteClick(QObject* Sender) override;
    void button_saveClick(QObject* Sender) override;
    void button_cancelClick(QObject* Sender) override;
    void button_CheckClick(QObject* Sender);
    // The header text and the status strip from the current call.
    void ShowPhoneHeader();

protected:
    void FormShow() override;
    void RecordMoved() override { ShowPhoneHeader(); }

private:
    struct Private;
    std::unique_ptr<Private> d;
};
