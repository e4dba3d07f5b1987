/*
 * Asks for a colour through the installed hook or, without one, through Qt's modal dialog;
 * cancelling the dialog gives an invalid QColor, which callers must test for.
 */
#include "controls/ColorDialog.h"

#include "platform/ui/Form.h"

#include <QColorDialog>

namespace {
// Created on first use, so a hook can be installed even during static initialisation.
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
    QColorDialog dialog(initial, owner);
    ui::KeepModalWindowInSight(&dialog);
    if (dialog.exec() != QDialog::Accepted) return {};
    return dialog.selectedColor();
}
