#pragma once
// "客户来电资料字段设置窗口": the field designer configured for the call dictionary
// (PhoneFieldDesign): 20 grid slots, the address and the note rows.
#include "records/SetFieldForm.h"

class TSetClientPhoneFieldForm : public TSetFieldForm {
    Q_OBJECT
public:
    explicit TSetClientPhoneFieldForm(QWidget* owner = nullptr);

protected:
    TSelectFieldForm* CreateSlotDialog() override;
};
