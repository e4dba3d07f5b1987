#pragma once
// "字段选择窗口" of the client field designer: the slot dialog over the client dictionary. Its
// SlotOrder is "1" to "20", "21" for the address row and "26" for the note row.
#include "records/SelectFieldForm.h"

class TSelectClientFieldForm : public TSelectFieldForm {
    Q_OBJECT
public:
    explicit TSelectClientFieldForm(QWidget* owner = nullptr);
};
