/*
 * Sends the clicks and the function keys of one window to the same stored handlers. SetOnClick
 * keeps a handler for a button and BindKey a button for a key; a click and PressKey both end in
 * run, which differs for them only in the sender. The filter on the application passes a key press
 * to PressKey on its first delivery and returns false, so that the control still receives it.
 */
#include "base/XBFormButtons.h"

#include "platform/ui/Guard.h"

#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>
#include <QPushButton>

TXBFormButtons::TXBFormButtons(QWidget* w) : QObject(w), window(w) {
    setObjectName(QStringLiteral("XBFormButtons"));
    // Keys reach the focused control first; the window previews them here.
    qApp->installEventFilter(this);
}

TXBFormButtons::~TXBFormButtons() {
    if (qApp) qApp->removeEventFilter(this);
}

void TXBFormButtons::SetOnClick(QAbstractButton* button, TNotifyEvent handler) {
    if (!button) return;
    // Unbinding stores an empty handler and leaves the entry, so the entry shows that clicked is
    // already connected; a second connection would run the handler twice for one click.
    const bool connected = handlers.count(button) != 0;
    handlers[button] = std::move(handler);
    if (!connected) connect(button, &QAbstractButton::clicked, this, [this, button] { run(button, button); });
}

bool TXBFormButtons::HasOnClick(QAbstractButton* button) const {
    const auto it = handlers.find(button);
    return it != handlers.end() && it->second;
}

void TXBFormButtons::BindKey(int key, QAbstractButton* button) {
    keys[key] = button;
}

void TXBFormButtons::KeepKeyWhenHidden(QAbstractButton* button) {
    button->hide();
    keyOnly.insert(button);
}

bool TXBFormButtons::PressKey(int key) {
    const auto it = keys.find(key);
    if (it == keys.end() || !it->second) return false;
    QAbstractButton* button = it->second;
    // isVisibleTo leaves the window's own visibility out, but a button inside a hidden panel is
    // refused.
    if (!(button->isVisibleTo(window) || keyOnly.count(button)) || !button->isEnabled() ||
        !HasOnClick(button))
        return false;
    run(button, window);
    return true;
}

void TXBFormButtons::run(QAbstractButton* button, QObject* sender) {
    const auto it = handlers.find(button);
    if (it == handlers.end() || !it->second) return;
    const TNotifyEvent handler = it->second; // the handler may rebind itself
    ui::guarded([&] { handler(sender); });
}

bool TXBFormButtons::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    if ((type != QEvent::KeyPress && type != QEvent::KeyRelease) || !watched->isWidgetType()) return false;
    auto* w = static_cast<QWidget*>(watched);
    if (w->window() != window) return false;
    if (type == QEvent::KeyRelease) {
        pressedEvent = nullptr;
        return false;
    }
    // A key the control leaves is delivered again to its parents: only the first delivery counts,
    // also when the handler moved the focus meanwhile.
    if (event == pressedEvent && (!pressedTarget || w->isAncestorOf(pressedTarget))) return false;
    QWidget* focus = QApplication::focusWidget();
    const bool focusHere = focus && focus->window() == window;
    if (w != (focusHere ? focus : window)) return false;
    PressKey(static_cast<QKeyEvent*>(event)->key());
    // Stored after the handler has run: a key release that arrives meanwhile clears pressedEvent,
    // and the delivery of this press to the parents could then count again.
    pressedEvent = event;
    pressedTarget = w;
    return false;
}

QPushButton* XBBitButton(QWidget* panel, const char* name, const QString& caption, int row, int column) {
    auto* b = new QPushButton(caption, panel);
    b->setObjectName(QLatin1String(name));
    XBPlaceBitButton(b, row, column);
    return b;
}

void XBPlaceBitButton(QWidget* button, int row, int column) {
    // The steps are the size plus a gap, 76 + 8 and 27 + 6: row 1, column 3 lies at x = 260, y =
    // 39.
    button->setGeometry(8 + column * 84, 6 + row * 33, 76, 27);
}
