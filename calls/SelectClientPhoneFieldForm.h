#pragma once
// "字段选择窗口": the slot dialog of the call designer. Its SlotOrder is "1" to "20", "21" for
// the address row and "26" for the note row.
#include "records/SelectFieldForm.h"

class TSelectClientPhoneFieldForm : public TSelectFieldForm {
    Q_OBJECT
public:
    explicit TSelectClientPhoneFieldForm(QWidget* owner = nullptr);
};
