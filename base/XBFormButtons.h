#pragma once
// The click handlers of a window's buttons and the function keys that press them. A button's
// click runs its handler with the button as sender; a function key runs the handler of its button
// with the window as sender, only while the button is visible and enabled and has a handler. The
// window sees the keys before its controls (key preview) and never consumes them. Handlers run
// through ui::guarded. A child object of the window; main thread only.
#include <QObject>
#include <QPointer>
#include <QWidget>
#include <functional>
#include <map>
#include <set>

class QAbstractButton;
class QPushButton;

using TNotifyEvent = std::function<void(QObject* Sender)>;

class TXBFormButtons : public QObject {
    Q_OBJECT
public:
    explicit TXBFormButtons(QWidget* window);
    ~TXBFormButtons() override;

    // Binds (or, with an empty handler, unbinds) the click handler of a button of the window.
    void SetOnClick(QAbstractButton* button, TNotifyEvent handler);
    bool HasOnClick(QAbstractButton* button) const;
    // `key` (a Qt::Key) presses `button`.
    void BindKey(int key, QAbstractButton* button);
    // The button's handler is the window's member function, and `key` (when not 0) presses it.
    template <class Window, class Base>
    void Bind(QAbstractButton* button, Window* w, void (Base::*handler)(QObject*), int key = 0) {
        SetOnClick(button, [w, handler](QObject* sender) { (w->*handler)(sender); });
        if (key) BindKey(key, button);
    }
    // The button stays hidden and only its key reaches it.
    void KeepKeyWhenHidden(QAbstractButton* button);
    // What a press of `key` does: runs the handler of its button with the window as sender when
    // the button is visible (or kept for its key), enabled and has a handler. True when a handler ran.
    bool PressKey(int key);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void run(QAbstractButton* button, QObject* sender);

    QWidget* window;
    std::map<QAbstractButton*, TNotifyEvent> handlers;
    std::map<int, QPointer<QAbstractButton>> keys;
    std::set<const QAbstractButton*> keyOnly;
    // The key press being delivered and its first receiver.
    const QEvent* pressedEvent = nullptr;
    QPointer<QWidget> pressedTarget;
};

// A 76 × 27 button of the bottom panel of the record and pick windows, in one of its two rows.
QPushButton* XBBitButton(QWidget* panel, const char* name, const QString& caption, int row, int column);
// Puts such a button at another place of its panel.
void XBPlaceBitButton(QWidget* button, int row, int column);
