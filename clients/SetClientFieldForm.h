#pragma once
// "客户资料字段设置窗口": the field designer configured for the client dictionary
// (ClientFieldDesign): 20 grid slots, the address and the note rows.
#include "records/SetFieldForm.h"

class TSetClientFieldForm : public TSetFieldForm {
    Q_OBJECT
public:
    explicit TSetClientFieldForm(QWidget* owner = nullptr);

protected:
    TSelectFieldForm* CreateSlotDialog() override;
};
