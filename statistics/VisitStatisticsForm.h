#pragma once
// The return-visit statistics ("ClientDemandQueryForm"): per client, its return visits and the
// sums of the visit's number columns (a sum of only empty values stays empty).
#include "statistics/ContactStatisticsForm.h"

class TClientDemandQueryForm : public TContactStatisticsForm {
    Q_OBJECT
public:
    explicit TClientDemandQueryForm(QWidget* owner = nullptr);
    ~TClientDemandQueryForm() override;

protected:
    // The visits behind the current row.
    void ShowRecordList() override;
};
