#pragma once
// "售后配件更换明细窗口": the part lines replaced on orders for the current row of the parts
// statistics: one part type with every type below it, or one part name, within the statistic's
// condition, read-only. From a line the operator opens its order or its client; the navigation
// buttons step through the statistics rows. The caller sets the fields, shows it modally and frees it.
#include "base/XBAppPopForm.h"
#include "controls/FindCondition.h"

class TXB3DLabel;
class QPushButton;
class TDataSet;

class TShowClientAdjunctForm : public TXBAppPopForm {
    Q_OBJECT
public:
    explicit TShowClientAdjunctForm(QWidget* owner = nullptr);
    ~TShowClientAdjunctForm() override;

    // True: by the row's ADJUNCT_TYPE_ID (and ADJUNCT_TYPE_NAME); false: by its ADJUNCT_NAME.
    bool ByAdjunctType = true;
    // The statistic's condition over the part lines "A" and their orders "B", values bound.
    TFindCondition FilterCondition;
    TXBQuery* SourceDataSet = nullptr;
    TDataSet* AdjunctTypeDataSet = nullptr;
    TXBQuery* ClientFieldQuery = nullptr;
    // The dispatch dictionary (opened, and given its default rows, when it is closed or empty).
    TXBQuery* ServerFieldQuery = nullptr;
    TDataSet* RegionDataSet = nullptr;

    TXB3DLabel* XB3DLabel1;
    QPushButton* SpeedButton1; // "相关客户资料"
    QPushButton* SpeedButton3; // "派工单资料"
    QPushButton* button1_first = nullptr;
    QPushButton* button1_prior = nullptr;
    QPushButton* button1_next = nullptr;
    QPushButton* button1_last = nullptr;

    // The header line and the part lines of SourceDataSet's current row.
    void RequeryAdjunctDetail();
    // The display name of `column` in the dispatch dictionary; empty when it has no row.
    QString ServerFieldDisplayName(const QString& column);
    void SpeedButton1Click();
    void SpeedButton3Click();

protected:
    void FormShow() override;
};
