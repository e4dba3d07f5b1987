#pragma once
// The complaint statistics ("ClientTruckQueryForm"): per client, its complaints and the sums of
// the complaint's number columns (an empty value adds 0).
#include "statistics/ContactStatisticsForm.h"

class TClientTruckQueryForm : public TContactStatisticsForm {
    Q_OBJECT
public:
    explicit TClientTruckQueryForm(QWidget* owner = nullptr);
    ~TClientTruckQueryForm() override;

protected:
    // The complaints behind the current row.
    void ShowRecordList() override;
};
