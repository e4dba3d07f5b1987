/*
 * Watches key presses for the whole application and acts on those sent to the focus widget of one
 * window. bindKey and addInput fill the tables that eventFilter consults, bound buttons first,
 * then Enter in an input; a press it doesn't use goes on to its receiver.
 */
#include "frame/FormKeys.h"

#include "controls/DialogKeys.h"
#include "platform/ui/Form.h"

#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>

TFormKeys::TFormKeys(ui::TForm* w) : QObject(w), window(w) {
    qApp->installEventFilter(this);
}

void TFormKeys::bindKey(int key, QAbstractButton* button) {
    keys[key] = button;
}

void TFormKeys::addInput(QWidget* input) {
    inputs.insert(input);
}

bool TFormKeys::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress) return false;
    auto* w = qobject_cast<QWidget*>(watched);
    // An ignored key press is passed on to parent widgets and filtered again there, so it counts
    // only at the focus widget.
    if (!w || w != QApplication::focusWidget() || w->window() != window) return false;
    auto* k = static_cast<QKeyEvent*>(event);
    if (k->modifiers() & ~Qt::KeypadModifier) return false;
    auto it = keys.find(k->key());
    if (it != keys.end() && clickIfUsable(it->second)) return true;
    if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
        for (QWidget* p = w; p && p != window; p = p->parentWidget())
            if (inputs.contains(p)) {
                window->selectNext(true);
                return true;
            }
    }
    return false;
}
