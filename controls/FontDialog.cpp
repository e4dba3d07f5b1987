#include "controls/FontDialog.h"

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
    bool ok = false;
    const QFont chosen = QFontDialog::getFont(&ok, initial, owner);
    if (!ok) return std::nullopt;
    return chosen;
}
