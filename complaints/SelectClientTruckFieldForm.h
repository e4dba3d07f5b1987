#pragma once
// "字段选择窗口" of the complaint designer. Its SlotOrder is "1" to "21".
#include "records/SelectFieldForm.h"

class TSelectClientTruckFieldForm : public TSelectFieldForm {
    Q_OBJECT
public:
    explicit TSelectClientTruckFieldForm(QWidget* owner = nullptr);
};
