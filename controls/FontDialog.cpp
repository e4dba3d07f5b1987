/*
 * Asks for a font through Qt's dialog, unless an installed hook answers first; an empty hook
 * brings the dialog back, since hook() is tested at each request.
 */
#include "controls/FontDialog.h"

#include "platform/ui/Form.h"

#include <QFontDialog>

namespace {
FontDialogHook& hook() {
    static FontDialogHook h;
    return h;
}
} // namespace

void setFontDialogHook(FontDialogHook h) {
    hook() = std::move(h);
}

std::optional<QFont> askFont(QWidget* owner, const QFont& initial) {
    if (hook()) return hook()(initial);
    QFontDialog dialog(initial, owner);
    ui::KeepModalWindowInSight(&dialog);
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    return dialog.selectedFont();
}
