#pragma once
// The window a command came from: the active window, or, while none is (a dialog just closed and
// the window manager has not activated another yet), the window last active that is still shown.
class QWidget;

namespace ui {

// Starts noting which window is active (once; PrepareApplication calls it).
void TrackActiveWindows();
// The active window when shown, else the window last active still shown (not minimised), else the
// innermost modal window; null when there is none.
QWidget* CommandWindow();

} // namespace ui
