#include "controls/EditButton.h"

#include <QPainter>

TEditButton::TEditButton(QWidget* parent) : QToolButton(parent) {
    setFocusPolicy(Qt::NoFocus);
    setAutoRaise(false);
}

void TEditButton::paintEvent(QPaintEvent* e) {
    QToolButton::paintEvent(e);
    // A face-coloured line and a highlight line on the left edge separate it from the text.
    QPainter p(this);
    p.setPen(palette().color(QPalette::Button));
    p.drawLine(0, 0, 0, height() - 1);
    p.setPen(palette().color(QPalette::Light));
    p.drawLine(1, 1, 1, height() - 2);
}
