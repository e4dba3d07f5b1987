#pragma once
// "售后服务派工单显示窗口" by record identifier: the order named by SERVER_RECORD_ID in the current
// row of a caller's dataset (a part line, a statistics row), read into the window's own query and
// shown read-only as the order display shows it, without the header line and without printing.
// Its status strip is always shown: "未完工" in red, any other status plain. The caller sets
// OrderDataSet, Rights, ServerFieldQuery and RegionDataSet, shows it modally and frees it.
#include "dispatch/ShowClientServerForm.h"

class TQuery;
class TXBQuery;

class TDShowClientServerForm : public TShowClientServerForm {
    Q_OBJECT
public:
    explicit TDShowClientServerForm(QWidget* owner = nullptr);
    ~TDShowClientServerForm() override;

    TDataSet* OrderDataSet = nullptr;
    TDataSet* RegionDataSet = nullptr;
    // The one order; the window's EditDataSet.
    TXBQuery* QyServer;
    // The product types; a caller may put an open dataset of its own in its place.
    TDataSet* QyEndProductType;

    // Reads the order of OrderDataSet's current row into QyServer.
    void LoadServerBySourceRecord();
    void ShowServerStatusPanel() override;

protected:
    void FormShow() override;
    void RecordMoved() override;

private:
    TQuery* ownProductTypes;
};
