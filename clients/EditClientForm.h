#pragma once
// "客户资料录入编辑窗口": adds, edits, deletes, audits and leafs through the client records of the
// caller's client query (a TXBQuery over XB_CLIENT_TABLE with the client rules, SetupClientQuery),
// laid out from the client field dictionary. Beside typing, the operator picks the region, the
// product type, dates and values from the columns' value lists.
//
// The caller creates it, sets the fields below and the base window's EditDataSet and Rights,
// shows it modally and frees it. While it lives, the caller's CLIENT_ID check focuses this
// window's number edit; freeing the window gives the check its previous control back.
#include "clients/ClientRecordForm.h"

#include <memory>

class QPushButton;
class TCodeTreePickForm;
class TSelectClientRegionForm;

class TEditClientForm : public TClientRecordForm {
    Q_OBJECT
public:
    explicit TEditClientForm(QWidget* owner = nullptr);
    ~TEditClientForm() override;

    bool AddOnShow = false;
    bool EditOnShow = false;
    // The region a new client takes when the current record has none.
    QString CurrentRegionId;
    // The caller's uniqueness checks of the client query; the first is the CLIENT_ID check.
    TCheckDataArray* ClientChecks = nullptr;
    // Kept by the caller.
    TSelectClientRegionForm* RegionPicker = nullptr;
    // Kept by the caller; when none is given the window makes its own at the first use.
    TCodeTreePickForm* ProductTypePicker = nullptr;

    // "审核".
    QPushButton* button_Check;

    void Button_addClick(QObject* Sender) override;
    void button_editClick(QObject* Sender) override;
    void button_deleteClick(QObject* Sender) override;
    void button_saveClick(QObject* Sender) override;
    void button_cancelClick(QObject* Sender) override;

    // The region chooser; on OK with another region the record takes it.
    void PickClientRegion();
    // Only while editing: the product-type chooser; on OK the record takes the type.
    void PickClientProductType();
    // Only while editing: the value-list editor of the column; true when it was cancelled.
    bool PickClientListValue(const QString& column);
    // Only while editing: the date window for a date column; true when it was cancelled.
    bool PickClientDate(const QString& column);
    void Audit();
    void ShowClientStatusBadge();

protected:
    void FormShow() override;
    void RecordMoved() override;

private:
    QString regionCode() const;

    struct Private;
    std::unique_ptr<Private> d;
};
