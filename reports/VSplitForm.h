#pragma once
// "横向拆分单元格": the number of columns to split a cell into (2 to 50).
#include "platform/ui/Form.h"

class QSpinBox;

class TVSplitForm : public ui::TForm {
    Q_OBJECT
public:
    explicit TVSplitForm(QWidget* owner = nullptr);

    QSpinBox* VSplitCount;
};
