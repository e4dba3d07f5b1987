#pragma once
// "<title>录入编辑窗口" of one order: the complaints of the current order of a dispatch list, as
// the list of one client's complaints shows them, with the order's number, dates and times beside
// each complaint and offered to the report templates (master-detail templates of
// "SelectClientServerTruck"). A new complaint belongs to the order and its client; the record
// buttons step through the caller's orders. The caller sets the fields below and Rights (the
// complaint program's), shows it modally and frees it.
#include "complaints/SelectClientTruckForm.h"

class TSelectClientServerTruckForm : public TSelectClientTruckForm {
    Q_OBJECT
public:
    explicit TSelectClientServerTruckForm(QWidget* owner = nullptr);
    ~TSelectClientServerTruckForm() override;

    // The caller's orders, positioned on the order; the record buttons move it.
    TXBQuery* OrderDataSet = nullptr;
    // Open regions, where the region names are looked up.
    TDataSet* RegionLookup = nullptr;
    // The caller's print fields: its order and client columns lead this list's.
    TPrintFieldsArray CallerPrintFields;

    void Button_PrintClick(QObject* Sender) override;

protected:
    void FormShow() override;
};
