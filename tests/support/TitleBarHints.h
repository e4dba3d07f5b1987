#pragma once
// The title-bar buttons a window asks a window manager for, as X11 carries them: the Motif hints'
// functions and decorations (_MOTIF_WM_HINTS). Read from the X server, or made from the window
// flags as Qt's X11 platform makes them, for the offscreen runs.
#include "platform/ui/TitleButtons.h"

#include <QString>
#include <QWidget>
#include <optional>

struct TMotifHints {
    quint32 flags = 0, functions = 0, decorations = 0;
};

// The hints Qt's X11 platform sets for a window of these flags.
TMotifHints MotifHintsOf(Qt::WindowFlags flags);
// The window's _MOTIF_WM_HINTS on the X server (xprop); none when it has none.
std::optional<TMotifHints> ServerMotifHints(WId id);
// The buttons a window manager that follows the hints gives the window's title bar.
ui::TitleButtons OfferedButtons(const TMotifHints& hints);
// The buttons a window of these flags gets: none for a splash or frameless window (no title bar),
// else those of its hints.
ui::TitleButtons OfferedButtonsOf(Qt::WindowFlags flags);
// "close, minimise" and the like, for messages.
QString ButtonNames(ui::TitleButtons buttons);
