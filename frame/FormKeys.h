#pragma once
// Key preview of a dialog-like window without the child-window component: function keys press
// its buttons, Escape presses the cancel button, and Enter in one of its inputs moves the focus
// to the next control in tab order. A child object of the window.
#include <QObject>
#include <QPointer>
#include <QSet>
#include <map>

class QAbstractButton;
class QWidget;
namespace ui {
class TForm;
}

class TFormKeys : public QObject {
    Q_OBJECT
public:
    explicit TFormKeys(ui::TForm* window);

    // `key` (without modifiers) clicks `button`.
    void bindKey(int key, QAbstractButton* button);
    // Enter in `input` (or a control inside it) moves to the next control.
    void addInput(QWidget* input);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    ui::TForm* window;
    std::map<int, QPointer<QAbstractButton>> keys;
    QSet<QWidget*> inputs;
};
