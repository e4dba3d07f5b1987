/*
 * Paints a caption several times at small offsets, in a light and a dark colour, to make it look
 * raised, inset or shadowed. Setters that change the measured size call adjustBounds(), which
 * resizes the widget while autoSize is on; the others only repaint. Measuring and painting share
 * textFlags(), so both break lines and treat the ampersand alike.
 */
#include "controls/XB3DLabel.h"

#include <QEvent>
#include <QKeySequence>
#include <QPainter>
#include <QShortcut>

TXB3DLabel::TXB3DLabel(QWidget* parent) : QWidget(parent), color(palette().color(QPalette::Window)) {
    resize(66, 18);
}

void TXB3DLabel::SetCaption(const QString& c) {
    caption = c;
    updateShortcut();
    adjustBounds();
    update();
}
void TXB3DLabel::SetAlignment(Qt::Alignment a) {
    // Vertical flags are dropped, because textFlags() always aligns to the top.
    alignment = a & Qt::AlignHorizontal_Mask;
    update();
}
void TXB3DLabel::SetAutoSize(bool on) {
    autoSize = on;
    adjustBounds();
}
void TXB3DLabel::SetShowAccelChar(bool on) {
    showAccelChar = on;
    updateShortcut();
    update();
}
void TXB3DLabel::SetTransparent(bool on) {
    transparent = on;
    update();
}
void TXB3DLabel::SetWordWrap(bool on) {
    wordWrap = on;
    adjustBounds();
}
void TXB3DLabel::SetLightColor(const QColor& c) {
    lightColor = c;
    update();
}
void TXB3DLabel::SetDarkColor(const QColor& c) {
    darkColor = c;
    update();
}
void TXB3DLabel::SetDrawType(TDrawType t) {
    drawType = t;
    adjustBounds();
    update();
}
void TXB3DLabel::SetShadowIndent(int i) {
    // A value out of range is ignored, not clamped: 60 leaves the old indent in place.
    if (i < -50 || i > 50) return;
    shadowIndent = i;
    if (drawType == dtShadow) {
        adjustBounds();
        update();
    }
}
void TXB3DLabel::SetColor(const QColor& c) {
    color = c;
    update();
}
void TXB3DLabel::SetFontColor(const QColor& c) {
    QPalette p = palette();
    p.setColor(QPalette::WindowText, c);
    setPalette(p);
}

int TXB3DLabel::textFlags() const {
    int f = int(alignment) | Qt::AlignTop;
    f |= wordWrap ? Qt::TextWordWrap : Qt::TextSingleLine;
    if (showAccelChar) f |= Qt::TextShowMnemonic;
    return f;
}

QString TXB3DLabel::measuredText() const {
    // An empty caption (or a lone ampersand shown as an accelerator) measures as one space.
    if (caption.isEmpty() || (showAccelChar && caption == QLatin1String("&"))) return QStringLiteral(" ");
    return caption;
}

void TXB3DLabel::adjustBounds() {
    if (!autoSize) return;
    // Wrapped text is measured within the current width; unwrapped text gets a bound large enough
    // not to limit it.
    const QRect bound(0, 0, wordWrap ? width() : 10000, 10000);
    const QRect r = fontMetrics().boundingRect(bound, textFlags(), measuredText());
    // Leaves room for the offset copies: a 60 x 16 text with shadow indent -4 needs 64 x 20.
    const int extra = drawType == dtShadow ? qAbs(shadowIndent) : 2;
    const int w = r.width() + extra, h = r.height() + extra;
    // Taken before resizing so that right-aligned text keeps its right edge: x 100 and width 66
    // end at 166, so a new width of 80 moves x to 86.
    const int right = x() + width();
    if (alignment & Qt::AlignRight)
        setGeometry(right - w, y(), w, h);
    else
        resize(w, h);
}

void TXB3DLabel::updateShortcut() {
    // The old shortcut goes first, so a label never holds two keys. "&Name" yields Alt+N, and a
    // caption without a mnemonic yields none.
    delete shortcut;
    shortcut = nullptr;
    if (!showAccelChar) return;
    const QKeySequence key = QKeySequence::mnemonic(caption);
    if (key.isEmpty()) return;
    shortcut = new QShortcut(key, this);
    shortcut->setContext(Qt::WindowShortcut);
    connect(shortcut, &QShortcut::activated, this, [this] {
        // Checked when the key is pressed, since the target may have been hidden, disabled or
        // destroyed in the meantime.
        if (focusControl && focusControl->isEnabled() && focusControl->isVisible())
            focusControl->setFocus(Qt::ShortcutFocusReason);
    });
}

void TXB3DLabel::paintEvent(QPaintEvent*) {
    QPainter p(this);
    if (!transparent) p.fillRect(rect(), color);
    const int flags = textFlags();
    // An offset moves only the left and top edges of the drawing rectangle.
    const auto draw = [&](const QColor& c, int dx, int dy) {
        p.setPen(c);
        // As the right edge stays put, the alignment decides how far a copy shifts sideways: dx =
        // 2 moves left-aligned text by 2 pixels, centred text by 1 and right-aligned text not at
        // all.
        p.drawText(QRect(QPoint(dx, dy), QPoint(width() - 1, height() - 1)), flags, caption);
    };
    // A disabled label is drawn flat, without offset copies.
    if (!isEnabled()) {
        draw(palette().color(QPalette::Disabled, QPalette::WindowText), 0, 0);
        return;
    }
    int cx = 0, cy = 0;
    switch (drawType) {
    case dtNone:
        break;
    case dtShadow:
        if (shadowIndent >= 0) {
            draw(darkColor, shadowIndent, shadowIndent);
        } else {
            draw(darkColor, 0, 0);
            // For a negative indent the shadow stays at the origin and the caption moves instead:
            // -3 draws the shadow at (0, 0) and the caption at (3, 3).
            cx = cy = -shadowIndent;
        }
        break;
    case dtLightRaised:
        draw(lightColor, -1, -1);
        break;
    case dtHeavyRaised:
        draw(lightColor, -1, -1);
        draw(darkColor, 1, 1);
        break;
    case dtLightInsert:
        draw(lightColor, 1, 1);
        break;
    case dtHeavyInsert:
        draw(lightColor, 1, 1);
        draw(darkColor, -1, -1);
        break;
    }
    // Drawn last so that the caption lies over its copies.
    draw(palette().color(QPalette::WindowText), cx, cy);
}

void TXB3DLabel::MouseEnter() {
    if (OnMouseEnter) OnMouseEnter(this);
}

void TXB3DLabel::MouseLeave() {
    if (OnMouseLeave) OnMouseLeave(this);
}

void TXB3DLabel::enterEvent(QEnterEvent* e) {
    QWidget::enterEvent(e);
    MouseEnter();
}

void TXB3DLabel::leaveEvent(QEvent* e) {
    QWidget::leaveEvent(e);
    MouseLeave();
}

void TXB3DLabel::changeEvent(QEvent* e) {
    QWidget::changeEvent(e);
    // A new font changes the measured text, so the size has to follow.
    if (e->type() == QEvent::FontChange) adjustBounds();
}
