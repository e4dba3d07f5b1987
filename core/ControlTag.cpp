#include "core/ControlTag.h"

#include <QObject>
#include <QVariant>

int ControlTag(const QObject* control) {
    return control ? control->property("Tag").toInt() : 0;
}

void SetControlTag(QObject* control, int tag) {
    if (control) control->setProperty("Tag", tag);
}
