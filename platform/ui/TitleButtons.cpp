#include "platform/ui/TitleButtons.h"

namespace ui {

Qt::WindowFlags TitleButtonFlags(Qt::WindowFlags flags, TitleButtons buttons, bool fixedSize) {
    constexpr Qt::WindowFlags titleHints = Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                                           Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                                           Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint |
                                           Qt::WindowContextHelpButtonHint | Qt::WindowFullscreenButtonHint;
    if (fixedSize) buttons &= ~TitleButtons(TitleButton::Maximise);
    // A customised title bar: the hints say which buttons it has, and no others.
    Qt::WindowFlags out = (flags & ~titleHints) | Qt::CustomizeWindowHint | Qt::WindowTitleHint;
    // Qt's X11 platform gives a window its close function by the close button hint alone.
    if (buttons & TitleButton::Close) out |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
    if (buttons & TitleButton::Minimise) out |= Qt::WindowMinimizeButtonHint;
    if (buttons & TitleButton::Maximise) out |= Qt::WindowMaximizeButtonHint;
    return out;
}

} // namespace ui
