#pragma once
// "边框线": which borders a cell draws and their pen widths (1 or 2). The designer fills it from
// the cell selected last and applies it to the selection on OK.
#include "platform/ui/Form.h"

class QCheckBox;
class QSpinBox;

class TBorderForm : public ui::TForm {
    Q_OBJECT
public:
    explicit TBorderForm(QWidget* owner = nullptr);

    QCheckBox* LeftLine;
    QCheckBox* TopLine;
    QCheckBox* RightLine;
    QCheckBox* BottomLine;
    QSpinBox* SpinEdit1;
    QSpinBox* SpinEdit2;
    QSpinBox* SpinEdit3;
    QSpinBox* SpinEdit4;

    // "添加全部" and "取消全部": all four boxes on or off; the widths stay.
    void SetAllLines(bool on);
};
