#pragma once
// The return visits behind a row of the return-visit statistics, read-only: the visits of the
// row's client that meet the statistic's region and find conditions (with their values), so the
// list holds exactly the visits the row counted. The steps walk the statistic's rows; unaudited
// visits are drawn pink; the current visit's documents can be looked at. Modal; its caller frees
// it.
#include "base/XBAppPopForm.h"
#include "controls/FindCondition.h"

#include <QStringList>

class QLabel;
class TDataSet;

class TSelectShowClientDemandForm : public TXBAppPopForm {
    Q_OBJECT
public:
    explicit TSelectShowClientDemandForm(QWidget* owner = nullptr);
    ~TSelectShowClientDemandForm() override;

    // The statistic; its current row names the client, the steps move it.
    TXBQuery* ClientDataSet = nullptr;
    // Open regions, the looked-up region names' source.
    TDataSet* RegionDataSet = nullptr;
    // The statistic's region and find conditions.
    TFindCondition FilterCondition;

    TXBQuery* QyFieldName;
    QLabel* Label24;
    QPushButton* button_File;
    QPushButton* button1_first = nullptr;
    QPushButton* button1_prior = nullptr;
    QPushButton* button1_next = nullptr;
    QPushButton* button1_last = nullptr;
    QStringList SortCaptions;
    QStringList SortFields;

    // The client line and the visits of ClientDataSet's current row.
    void RequeryShownDemands();
    // "电子文档": the documents of the current visit, to be looked at only.
    void button_FileClick();

protected:
    void FormShow() override;

private:
    void buildFields();
};
