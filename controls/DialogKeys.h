#pragma once
// Default and cancel buttons of a window, and the function keys that press its buttons.
// A window that is not a QDialog gets them through this object, a child of the window that
// watches the keys its controls leave unhandled: Enter presses the focused push button or else
// the default button, Escape the cancel button, a bound key its button. A button acts only
// while visible and enabled.
#include <QObject>
#include <QPointer>
#include <map>

class QAbstractButton;
class QWidget;

class TDialogKeys : public QObject {
    Q_OBJECT
public:
    // The object of `window`, made on first use.
    static TDialogKeys* of(QWidget* window);

    void setDefaultButton(QAbstractButton* b) { defaultButton = b; }
    void setCancelButton(QAbstractButton* b) { cancelButton = b; }
    QAbstractButton* DefaultButton() const { return defaultButton; }
    QAbstractButton* CancelButton() const { return cancelButton; }
    // `key` (with no modifiers) clicks `button`.
    void bindKey(int key, QAbstractButton* button);

    // Hands Enter or Escape to the window of `from` as a dialog key; true when a button acted.
    static bool sendDialogKey(QWidget* from, int key);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    explicit TDialogKeys(QWidget* window);
    bool dialogKey(int key);

    QWidget* window;
    QPointer<QAbstractButton> defaultButton;
    QPointer<QAbstractButton> cancelButton;
    std::map<int, QPointer<QAbstractButton>> keys;
};

// Clicks the button when it is visible and enabled; true when it did.
bool clickIfUsable(QAbstractButton* b);
