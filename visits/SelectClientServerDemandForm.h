#pragma once
// "<title>录入编辑窗口" of one order: the return visits of the current order of a dispatch list,
// as the list of one client's visits shows them, with the order's number, dates and times beside
// each visit and offered to the report templates (master-detail templates of
// "SelectClientServerDemand"). A new visit belongs to the order and its client; the record buttons
// step through the caller's orders. The caller sets the fields below and Rights (the return-visit
// program's), shows it modally and frees it.
#include "visits/SelectClientDemandForm.h"

class TSelectClientServerDemandForm : public TSelectClientDemandForm {
    Q_OBJECT
public:
    explicit TSelectClientServerDemandForm(QWidget* owner = nullptr);
    ~TSelectClientServerDemandForm() override;

    // The caller's orders, positioned on the order; the record buttons move it.
    TXBQuery* OrderDataSet = nullptr;
    // Open regions, where the region names are looked up.
    TDataSet* RegionLookup = nullptr;
    // The caller's print fields: its order and client columns lead this list's.
    TPrintFieldsArray CallerPrintFields;
    // Its caption is written again after a field set-up.
    QAbstractButton* OpenerButton = nullptr;

    void Button_PrintClick(QObject* Sender) override;

protected:
    void FormShow() override;
};
