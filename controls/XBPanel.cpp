/*
 * Draws a caption panel from stored settings, entirely in its paint handler. The setters defined
 * here store a value and ask for a repaint, so nothing is drawn until Qt delivers the paint event.
 * The shadow width also sets the content margins, which keep a child layout on the face and off
 * the shadow.
 */
#include "controls/XBPanel.h"

#include "core/Colors.h"

#include <QPainter>

TXBPanel::TXBPanel(QWidget* parent)
    : QWidget(parent), colorHigh(colorFromTColor(0xE0E8E8)), colorLow(colorFromTColor(0x688DA2)),
      faceColor(palette().color(QPalette::Button)), shadowColor(colorFromTColor(0x808080)),
      color(palette().color(QPalette::Button)) {
    // Qt no longer clears the background before painting, so paintEvent must cover the whole
    // rectangle itself; its first fill does that.
    setAttribute(Qt::WA_OpaquePaintEvent);
    resize(185, 41);
    setContentsMargins(0, 0, shadowWidth, shadowWidth);
}

void TXBPanel::SetCaption(const QString& c) {
    caption = c;
    update();
}
void TXBPanel::SetAlignment(Qt::Alignment a) {
    // Vertical bits are dropped because paintEvent adds AlignVCenter itself.
    alignment = a & Qt::AlignHorizontal_Mask;
    update();
}
void TXBPanel::SetBorderLine(TBorderLine b) {
    borderLine = b;
    update();
}
void TXBPanel::SetColor_High(const QColor& c) {
    colorHigh = c;
    update();
}
void TXBPanel::SetColor_Low(const QColor& c) {
    colorLow = c;
    update();
}
void TXBPanel::SetFaceColor(const QColor& c) {
    faceColor = c;
    update();
}
void TXBPanel::SetShadowColor(const QColor& c) {
    shadowColor = c;
    update();
}
void TXBPanel::SetShadowWidth(int w) {
    shadowWidth = qBound(0, w, 10);
    setContentsMargins(0, 0, shadowWidth, shadowWidth);
    update();
}
void TXBPanel::SetTextStyle(TTextStyle s) {
    textStyle = s;
    update();
}
void TXBPanel::SetColor(const QColor& c) {
    color = c;
    update();
}

void TXBPanel::paintEvent(QPaintEvent*) {
    QPainter p(this);
    const int W = width(), H = height(), S = shadowWidth, s = S / 2;
    p.fillRect(rect(), color);
    // With S = 2 the shadow starts at (2, 2) and the face, moved back by 2, covers (0, 0) to (W -
    // 3, H - 3). The face is filled second, so only the right and bottom strips of the shadow stay
    // visible.
    const QRect shadow(QPoint(2 * s, 2 * s), QPoint(W - 1, H - 1));
    p.fillRect(shadow, shadowColor);
    const QRect face = shadow.translated(-S, -S);
    p.fillRect(face, faceColor);
    if (borderLine != blNone) {
        const QColor first = borderLine == blRaised ? colorHigh : colorLow;
        const QColor second = borderLine == blRaised ? colorLow : colorHigh;
        p.setPen(first);
        p.drawLine(0, H - 1 - S, 0, 0);
        p.drawLine(0, 0, W - 1 - S, 0);
        p.setPen(second);
        p.drawLine(W - 1 - S, 0, W - 1 - S, H - 1 - S);
        // Up to the corner pixel, which keeps the first colour.
        p.drawLine(W - 1 - S, H - 1 - S, 1, H - 1 - S);
    }
    if (caption.isEmpty()) return;
    const int flags = int(alignment) | Qt::AlignVCenter | Qt::TextSingleLine;
    const auto draw = [&](const QColor& c, int dx, int dy) {
        p.setPen(c);
        p.drawText(face.translated(dx, dy), flags, caption);
    };
    // The highlight copy is drawn first, one pixel off, so that the caption drawn last lies over
    // it.
    if (textStyle == txRaised)
        draw(colorHigh, -1, -1);
    else if (textStyle == txLowered)
        draw(colorHigh, 1, 1);
    draw(palette().color(QPalette::WindowText), 0, 0);
}
