#pragma once
// The complaint field designer: the field designer configured for the complaint dictionary
// (TruckFieldDesign), its caption led by the complaint title.
#include "records/SetFieldForm.h"

class TSetClientTruckFieldForm : public TSetFieldForm {
    Q_OBJECT
public:
    explicit TSetClientTruckFieldForm(QWidget* owner = nullptr);

protected:
    TSelectFieldForm* CreateSlotDialog() override;
};
