/*
 * Keeps a control's tag and a button's availability as dynamic properties on the widget itself;
 * every function here accepts null.
 */
#include "core/ControlTag.h"

#include <QObject>
#include <QVariant>
#include <QWidget>

int ControlTag(const QObject* control) {
    return control ? control->property("Tag").toInt() : 0;
}

void SetControlTag(QObject* control, int tag) {
    if (control) control->setProperty("Tag", tag);
}

void SetButtonAvailable(QWidget* button, bool available) {
    if (!button) return;
    button->setProperty("Unavailable", !available);
    // Making a button available again doesn't enable it; that takes a later EnableButton call.
    if (!available) button->setEnabled(false);
}

bool ButtonAvailable(const QWidget* button) {
    return button && !button->property("Unavailable").toBool();
}

void EnableButton(QWidget* button, bool on) {
    if (button) button->setEnabled(on && ButtonAvailable(button));
}
