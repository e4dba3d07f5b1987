/*
 * Attaches one key-handling object to a top-level window and turns its unhandled key presses into
 * button clicks. The event filter tries the bound keys first, then passes Enter and Escape to
 * dialogKey, which sendDialogKey also reaches directly for controls that consume keys themselves.
 */
#include "controls/DialogKeys.h"

#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>
#include <QPushButton>
#include <QWidget>

bool clickIfUsable(QAbstractButton* b) {
    if (!b || !b->isVisible() || !b->isEnabled()) return false;
    b->click();
    return true;
}

TDialogKeys::TDialogKeys(QWidget* w) : QObject(w), window(w) {
    setObjectName(QStringLiteral("TDialogKeys"));
    w->installEventFilter(this);
}

TDialogKeys* TDialogKeys::of(QWidget* w) {
    // Going to the top-level window first makes every widget of one window share the same object.
    w = w->window();
    if (auto* k = w->findChild<TDialogKeys*>(QStringLiteral("TDialogKeys"), Qt::FindDirectChildrenOnly))
        return k;
    return new TDialogKeys(w);
}

void TDialogKeys::bindKey(int key, QAbstractButton* button) {
    keys[key] = button;
}

bool TDialogKeys::dialogKey(int key) {
    if (key == Qt::Key_Escape) return clickIfUsable(cancelButton);
    auto* focused = qobject_cast<QPushButton*>(QApplication::focusWidget());
    // A focused push button that is disabled makes this return false; the default button isn't
    // tried in its place.
    if (focused && focused->window() == window) return clickIfUsable(focused);
    return clickIfUsable(defaultButton);
}

bool TDialogKeys::sendDialogKey(QWidget* from, int key) {
    if (!from) return false;
    QWidget* w = from->window();
    auto* k = w->findChild<TDialogKeys*>(QStringLiteral("TDialogKeys"), Qt::FindDirectChildrenOnly);
    return k && k->dialogKey(key == Qt::Key_Enter ? Qt::Key_Return : key);
}

bool TDialogKeys::eventFilter(QObject* watched, QEvent* event) {
    if (watched != window || event->type() != QEvent::KeyPress) return false;
    auto* e = static_cast<QKeyEvent*>(event);
    const int key = e->key();
    // Keys on the numeric pad carry KeypadModifier, which would otherwise make its Enter look like
    // a shortcut.
    const auto mods = e->modifiers() & ~Qt::KeypadModifier;
    if (mods == Qt::NoModifier) {
        auto it = keys.find(key);
        if (it != keys.end()) {
            clickIfUsable(it->second);
            // A bound key is consumed even when its button is hidden or disabled.
            return true;
        }
    }
    if ((key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Escape) && mods == Qt::NoModifier)
        return dialogKey(key == Qt::Key_Enter ? Qt::Key_Return : key);
    return false;
}
