#pragma once
// "字段选择窗口" of the employee field designer: the slot dialog over the employee dictionary. Its
// SlotOrder is "1" and "2" for the number and the name, "3" to "20", and "21" for the note row.
#include "records/SelectFieldForm.h"

class TSelectEmployeeFieldForm : public TSelectFieldForm {
    Q_OBJECT
public:
    explicit TSelectEmployeeFieldForm(QWidget* owner = nullptr);
};
