#pragma once
// "配件类别选择窗口": picks a part type (not the root) from the part-type tree. Callers create it
// once and keep it; it keeps its tree and last selection between showings.
#include "controls/CodeTreePickForm.h"

class TSelectAdjunctTypeForm : public TCodeTreePickForm {
    Q_OBJECT
public:
    explicit TSelectAdjunctTypeForm(QWidget* owner = nullptr);
};
