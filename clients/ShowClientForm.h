#pragma once
// "客户资料显示窗口": shows, read-only, the client of the caller's current record (a return
// visit, complaint, reminder, dispatch order, ...), laid out like the client edit window. The
// caller sets EditDataSet (its own dataset, whose current row carries CLIENT_RECORD_ID, not being
// edited) and FieldDictionary, shows the window modally and frees it. The record buttons step
// through the caller's rows and show each row's client; the window never changes a client.
#include "clients/ClientRecordForm.h"

#include <memory>

class TQuery;

class TShowClientForm : public TClientRecordForm {
    Q_OBJECT
public:
    explicit TShowClientForm(QWidget* owner = nullptr);
    ~TShowClientForm() override;

    // The shown client, read by record identifier; with the looked-up region and product type names.
    TXBQuery* QyMaster;
    TQuery* QyClientRegion;
    TQuery* QyEndProductType;

    // Reads the client of EditDataSet's current row into QyMaster and shows its status and region.
    void LoadShownClient();

protected:
    void FormShow() override;
    void RecordMoved() override { LoadShownClient(); }
};
