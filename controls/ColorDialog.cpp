#include "controls/ColorDialog.h"

#include <QColorDialog>

namespace {
ColorDialogHook& hook() {
    static ColorDialogHook h;
    return h;
}
} // namespace

void setColorDialogHook(ColorDialogHook h) {
    hook() = std::move(h);
}

QColor askColor(QWidget* owner, const QColor& initial) {
    if (hook()) return hook()(initial);
    return QColorDialog::getColor(initial, owner);
}
