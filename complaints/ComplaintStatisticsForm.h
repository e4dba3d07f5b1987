#pragma once
// The complaint statistics ("ClientTruckQueryForm"): per client, its complaints and the sums of
// the complaint's number columns (an empty value adds 0).
#include "reports/ContactStatisticsForm.h"

class TClientTruckQueryForm : public TContactStatisticsForm {
    Q_OBJECT
public:
    explicit TClientTruckQueryForm(QWidget* owner = nullptr);
    ~TClientTruckQueryForm() override;
};
