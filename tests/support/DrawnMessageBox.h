#pragma once
// Draws a message box as the operator would see it, with the installed font, and says what of it
// does not show: text cut or elided, a box wider than two thirds of the screen or too narrow for
// its caption.
#include "platform/ui/MessageBox.h"

#include <QStringList>

struct DrawnMessageBox {
    int width = 0;
    QStringList problems;
};
DrawnMessageBox DrawMessageBox(const ui::MessageRecord& box);
