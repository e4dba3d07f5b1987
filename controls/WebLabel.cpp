/*
 * Draws a link as coloured text and opens its address when the left button is released. The colour
 * lives in the palette, so pressing, releasing and hovering all work by changing the same palette
 * entry. Hovering acts only when it is switched on.
 */
#include "controls/WebLabel.h"

#include "core/Colors.h"

#include <QDesktopServices>
#include <QMouseEvent>
#include <QUrl>

TWebLabel::TWebLabel(QWidget* parent) : QLabel(parent), hoverColor(colorFromTColor(0x808000)) {
    setAttribute(Qt::WA_TranslucentBackground);
    setAutoFillBackground(false);
    setCursor(Qt::PointingHandCursor);
    SetFontColor(colorFromTColor(0xFF0000));
    setText(DefaultCaption());
}

QString TWebLabel::DefaultCaption() {
    return QStringLiteral("mailto:") + QString::fromUtf8(VIVUZODU_CONTACT_MAIL);
}

void TWebLabel::SetFontColor(const QColor& c) {
    QPalette p = palette();
    p.setColor(QPalette::WindowText, c);
    setPalette(p);
}

void TWebLabel::DoErrorLoading(const QString& message) {
    if (OnErrorLoading) OnErrorLoading(this, message);
}

void TWebLabel::DoHover() {
    if (OnHover) OnHover(this);
}

void TWebLabel::mousePressEvent(QMouseEvent* e) {
    QLabel::mousePressEvent(e);
    if (e->button() != Qt::LeftButton) return;
    // Kept before the click colour overwrites it, for the release to put back.
    keptColor = FontColor();
    SetFontColor(clickColor);
}

void TWebLabel::mouseReleaseEvent(QMouseEvent* e) {
    QLabel::mouseReleaseEvent(e);
    if (e->button() != Qt::LeftButton) return;
    // keptColor is invalid until a first left press, so a release without one leaves the colour
    // alone.
    if (keptColor.isValid()) SetFontColor(keptColor);
    if (!QDesktopServices::openUrl(QUrl::fromUserInput(url)))
        DoErrorLoading(QStringLiteral("Unable to load browser"));
}

void TWebLabel::enterEvent(QEnterEvent* e) {
    QLabel::enterEvent(e);
    if (!enableHover) return;
    SetFontColor(hoverColor);
    DoHover();
}
