/*
 * Paints a push button by hand and makes Return and Enter click it. The setters store a value and
 * ask for a repaint with update(); those that change the bevel size, the picture or the styles
 * first refit the widget through applyAutoSize. paintEvent reads that state and draws background,
 * bevel, focus frame, picture and caption in this order, so the caption lies on top.
 */
#include "controls/XBButton.h"

#include <QKeyEvent>
#include <QPainter>
#include <QStyleOptionFocusRect>

// Each channel is capped on its own: red 100 becomes 164, red 230 becomes 255. Alpha is not
// carried over, so the shade is opaque.
QColor lighterShade(const QColor& c) {
    return QColor(qMin(c.red() + 64, 255), qMin(c.green() + 64, 255), qMin(c.blue() + 64, 255));
}

QColor darkerShade(const QColor& c) {
    return QColor(qMax(c.red() - 64, 0), qMax(c.green() - 64, 0), qMax(c.blue() - 64, 0));
}

// The face colour is read from the palette once, here; later palette changes do not reach it, only
// SetColor does.
TXBButton::TXBButton(QWidget* parent) : QAbstractButton(parent), color(palette().color(QPalette::Button)) {
    setFocusPolicy(Qt::StrongFocus);
    resize(75, 25);
}

void TXBButton::SetAlignment(TButtonAlignment a) {
    alignment = a;
    update();
}
void TXBButton::SetBevelStyle(TButtonBevel b) {
    bevelStyle = b;
    update();
}
void TXBButton::SetBevelSize(int n) {
    bevelSize = qMax(1, n);
    applyAutoSize();
    update();
}
void TXBButton::SetColor(const QColor& c) {
    color = c;
    update();
}
void TXBButton::SetPicture(const QPixmap& p) {
    picture = p;
    applyAutoSize();
    update();
}
void TXBButton::SetSpacing(int n) {
    spacing = qMax(0, n);
    update();
}
void TXBButton::SetStyle(TButtonStyles s) {
    styles = s;
    applyAutoSize();
    update();
}
void TXBButton::SetFontColor(const QColor& c) {
    // No update() is needed: setPalette makes the widget repaint. paintEvent reads ButtonText from
    // the palette for an enabled caption.
    QPalette p = palette();
    p.setColor(QPalette::ButtonText, c);
    setPalette(p);
}

// Spacing and caption are not counted: a 16 x 16 picture with bevel 2 gives 20 x 20. Without a
// picture, or with bsAutoSize off, the present size stays.
void TXBButton::applyAutoSize() {
    if ((styles & bsAutoSize) && !picture.isNull())
        resize(picture.width() + 2 * bevelSize, picture.height() + 2 * bevelSize);
}

void TXBButton::keyPressEvent(QKeyEvent* e) {
    // Accepted without acting, as the click comes on release. Passed on, the key would reach the
    // parent, where a QDialog presses its default button.
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
        e->accept();
        return;
    }
    QAbstractButton::keyPressEvent(e);
}

void TXBButton::keyReleaseEvent(QKeyEvent* e) {
    // A held key sends auto-repeat releases too; skipping them gives one click for one real
    // release.
    if ((e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) && !e->isAutoRepeat()) {
        e->accept();
        if (isEnabled()) click();
        return;
    }
    QAbstractButton::keyReleaseEvent(e);
}

void TXBButton::paintEvent(QPaintEvent*) {
    QPainter p(this);
    // The inset of B holds for bbNone as well, which leaves out just the lines. With the defaults,
    // B is 2 and M is 4.
    const int B = bevelSize, M = B + spacing;
    const QRect all = rect();
    p.fillRect(all, color);
    const QColor light = lighterShade(color), dark = darkerShade(color);
    if (bevelStyle != bbNone) {
        const bool down = isDown();
        // Pressing swaps the shades: a raised button is light at the top left while up and dark
        // while down, a lowered one the reverse.
        const bool lightFirst = (bevelStyle == bbRaised) != down;
        const QColor topLeft = lightFirst ? light : dark;
        const QColor bottomRight = lightFirst ? dark : light;
        // Each pass draws a ring one pixel further in. The bottom and right lines come second, so
        // they own the two corners shared with the left and top lines.
        for (int i = 0; i < B; ++i) {
            const QRect r = all.adjusted(i, i, -i, -i);
            p.setPen(topLeft);
            p.drawLine(r.topLeft(), r.topRight());
            p.drawLine(r.topLeft(), r.bottomLeft());
            p.setPen(bottomRight);
            p.drawLine(r.bottomLeft(), r.bottomRight());
            p.drawLine(r.topRight(), r.bottomRight());
        }
    }
    const QRect inner = all.adjusted(B, B, -B, -B);
    if (hasFocus() && isEnabled() && (styles & bsShowFocus)) {
        QStyleOptionFocusRect opt;
        opt.initFrom(this);
        opt.rect = inner.adjusted(1, 1, -1, -1);
        opt.backgroundColor = color;
        style()->drawPrimitive(QStyle::PE_FrameFocusRect, &opt, &p, this);
    }
    // Relies on the enum running row by row, three to a row: alMiddleRight is 5, giving col 2 and
    // row 1.
    const int col = alignment % 3, row = alignment / 3;
    if (!picture.isNull()) {
        // Unless stretched or centred, the picture goes to the side opposite the caption.
        // bsStretch is tested first, so it wins over bsCenter, and it fills the inner area without
        // keeping proportions.
        QRect target(QPoint(), picture.size());
        if (styles & bsStretch) {
            target = inner;
        } else if ((styles & bsCenter) || alignment == alMiddleCenter) {
            target.moveCenter(inner.center());
        } else if (row == 0) { // caption on top: picture at the bottom
            target.moveCenter(inner.center());
            target.moveBottom(all.bottom() - M);
        } else if (row == 2) {
            target.moveCenter(inner.center());
            target.moveTop(M);
        } else if (col == 0) { // caption on the left: picture on the right
            target.moveCenter(inner.center());
            target.moveRight(all.right() - M);
        } else {
            target.moveCenter(inner.center());
            target.moveLeft(M);
        }
        p.drawPixmap(target, picture);
    }
    const QString caption = text();
    if (caption.isEmpty()) return;
    int flags = (col == 0   ? Qt::AlignLeft
                 : col == 1 ? Qt::AlignHCenter
                            : Qt::AlignRight) |
                (row == 0   ? Qt::AlignTop
                 : row == 1 ? Qt::AlignVCenter
                            : Qt::AlignBottom);
    // Either flag takes the & out of the caption; only TextShowMnemonic underlines the letter
    // after it.
    flags |= (styles & bsShowKey) ? Qt::TextShowMnemonic : Qt::TextHideMnemonic;
    const QRect textRect = all.adjusted(M, M, -M, -M);
    if (isEnabled()) {
        p.setPen(palette().color(QPalette::ButtonText));
        p.drawText(textRect, flags, caption);
    } else {
        // A disabled caption looks engraved: a light copy one pixel down and right, then the dark
        // one over it. The other order would let the light copy cover the dark text.
        p.setPen(light);
        p.drawText(textRect.translated(1, 1), flags, caption);
        p.setPen(dark);
        p.drawText(textRect, flags, caption);
    }
}
