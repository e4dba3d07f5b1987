#pragma once
// "斜线设置": the diagonal strokes of a cell, three from its top-left corner and three from its
// top-right corner (none ticked to start with).
#include "platform/ui/Form.h"

class QCheckBox;

class TDiagonalForm : public ui::TForm {
    Q_OBJECT
public:
    explicit TDiagonalForm(QWidget* owner = nullptr);

    QCheckBox* LeftDiagonal1;
    QCheckBox* LeftDiagonal2;
    QCheckBox* LeftDiagonal3;
    QCheckBox* RightDiagonal1;
    QCheckBox* RightDiagonal2;
    QCheckBox* RightDiagonal3;

    // The ticked strokes as the cells keep them: 0x1, 0x2, 0x4 and 0x100, 0x200, 0x400.
    quint32 Diagonals() const;
};
