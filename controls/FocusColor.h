#pragma once
// The focus colour every own input control carries: the background changes to ColorOnFocus
// while the control has the focus, and the kept colour returns when the focus leaves.
#include "core/Colors.h"

#include <QColor>

class QWidget;

// The background colour of an input control (its palette's base, and button for combo boxes).
QColor controlColor(const QWidget* w);
void setControlColor(QWidget* w, const QColor& c);

class TXBFocusColor {
public:
    TXBFocusColor();
    // Kept colour := the control's colour, then the control takes ColorOnFocus.
    void enter(QWidget* w);
    // The control takes the kept colour back.
    void leave(QWidget* w);

    QColor ColorOnFocus;
    bool FocusColorChange = true;
    QColor KeptColor;
};
