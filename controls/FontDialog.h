#pragma once
// The operator's choice of a font through the platform's font dialog. While a hook is installed
// it answers in place of the operator (tests).
#include <QFont>
#include <functional>
#include <optional>

class QWidget;

// Returns the chosen font, or nothing for a cancelled dialog.
using FontDialogHook = std::function<std::optional<QFont>(const QFont& initial)>;
void setFontDialogHook(FontDialogHook hook);

// Asks for a font starting from `initial`; nothing when cancelled.
std::optional<QFont> askFont(QWidget* owner, const QFont& initial);
