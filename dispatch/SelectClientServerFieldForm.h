#pragma once
// "字段选择窗口": the slot dialog of the dispatch designer. Its SlotOrder is "1" to
// "29".
#include "records/SelectFieldForm.h"

class TSelectClientServerFieldForm : public TSelectFieldForm {
    Q_OBJECT
public:
    explicit TSelectClientServerFieldForm(QWidget* owner = nullptr);
};
