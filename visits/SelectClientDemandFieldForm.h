#pragma once
// "字段选择窗口" of the return-visit designer. Its SlotOrder is "1" to "21".
#include "records/SelectFieldForm.h"

class TSelectClientDemandFieldForm : public TSelectFieldForm {
    Q_OBJECT
public:
    explicit TSelectClientDemandFieldForm(QWidget* owner = nullptr);
};
