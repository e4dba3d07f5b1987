#pragma once
// The buttons a window's title bar offers. Each window class declares them once
// (ui::TForm::setTitleButtons); the form base turns the declaration into the window flags a window
// manager reads (on X11, the _MOTIF_WM_HINTS functions and decorations) when the window is shown.
#include <QFlags>
#include <Qt>

namespace ui {

enum class TitleButton { Close = 0x1, Minimise = 0x2, Maximise = 0x4 };
Q_DECLARE_FLAGS(TitleButtons, TitleButton)

} // namespace ui

Q_DECLARE_OPERATORS_FOR_FLAGS(ui::TitleButtons)

namespace ui {

// A title bar without buttons (a dialog border without border icons).
inline constexpr TitleButtons NoTitleButtons{};
// The system menu only: a close button.
inline constexpr TitleButtons CloseOnly{TitleButton::Close};
inline constexpr TitleButtons CloseAndMinimise = TitleButton::Close | TitleButton::Minimise;
inline constexpr TitleButtons AllTitleButtons =
    TitleButton::Close | TitleButton::Minimise | TitleButton::Maximise;

// `flags` with its title-bar hints replaced by those asking for `buttons`; the window's type and its
// other hints are kept. A window of a fixed size gets no maximise button.
Qt::WindowFlags TitleButtonFlags(Qt::WindowFlags flags, TitleButtons buttons, bool fixedSize);

} // namespace ui
