#pragma once
// The operator's choice of a colour through the platform's colour dialog. While a hook is
// installed it answers in place of the operator (tests).
#include <QColor>
#include <functional>

class QWidget;

// Returns the chosen colour, or an invalid colour for a cancelled dialog.
using ColorDialogHook = std::function<QColor(const QColor& initial)>;
void setColorDialogHook(ColorDialogHook hook);

// Asks for a colour starting from `initial`; invalid when cancelled.
QColor askColor(QWidget* owner, const QColor& initial);
