/*
 * Swaps an input control's palette colour on focus and puts the old one back. leave relies on the
 * KeptColor saved by the enter before it, so the two calls must come in pairs, for the same
 * widget.
 */
#include "controls/FocusColor.h"

#include <QComboBox>
#include <QWidget>

QColor controlColor(const QWidget* w) {
    return w->palette().color(QPalette::Base);
}

void setControlColor(QWidget* w, const QColor& c) {
    QPalette p = w->palette();
    p.setColor(QPalette::Base, c);
    if (qobject_cast<const QComboBox*>(w)) p.setColor(QPalette::Button, c);
    w->setPalette(p);
}

TXBFocusColor::TXBFocusColor() : ColorOnFocus(colorFromTColor(0x00FFFF00)) {}

void TXBFocusColor::enter(QWidget* w) {
    if (!FocusColorChange) return;
    KeptColor = controlColor(w);
    setControlColor(w, ColorOnFocus);
}

void TXBFocusColor::leave(QWidget* w) {
    if (FocusColorChange) setControlColor(w, KeptColor);
}
