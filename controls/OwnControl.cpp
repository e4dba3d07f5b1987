/*
 * Keeps its own record of whether a control was entered, apart from Qt's focus, and colours the
 * control by it at a state change.
 */
#include "controls/OwnControl.h"

#include <QFocusEvent>
#include <QWidget>

TXBOwnControl::TXBOwnControl(QWidget* w) : self(w) {
    focus.KeptColor = controlColor(w);
}

void TXBOwnControl::SetImeName(const QString& name) {
    imeName = name;
    // Stays false until a name is set, so an unset name does not count as switched off.
    imeOff = name.isEmpty();
}

bool TXBOwnControl::isEntry(const QFocusEvent* e) {
    if (entered || e->reason() == Qt::PopupFocusReason) return false;
    entered = true;
    return true;
}

bool TXBOwnControl::isExit(const QFocusEvent* e) {
    // After a popup or a window switch entered stays true, so the focus-in on return is not taken
    // as a second entry.
    if (!entered || e->reason() == Qt::PopupFocusReason || e->reason() == Qt::ActiveWindowFocusReason)
        return false;
    entered = false;
    return true;
}

void TXBOwnControl::applyStateColors(const QColor& color, const QColor& focusColor) {
    // A control that holds the focus keeps showing the focus colour of the new state.
    SetColor(entered && focus.FocusColorChange ? focusColor : color);
    focus.ColorOnFocus = focusColor;
    focus.KeptColor = color;
}
