#pragma once
// The return-visit field designer: the field designer configured for the return-visit dictionary
// (DemandFieldDesign), its caption led by the return-visit title.
#include "records/SetFieldForm.h"

class TSetClientDemandFieldForm : public TSetFieldForm {
    Q_OBJECT
public:
    explicit TSetClientDemandFieldForm(QWidget* owner = nullptr);

protected:
    TSelectFieldForm* CreateSlotDialog() override;
};
