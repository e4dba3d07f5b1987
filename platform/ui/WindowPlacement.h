#pragma once
// Placing top-level windows by their frame, the outer rectangle the window manager draws around a
// window (title bar and borders); positions are screen coordinates. A window not framed yet is
// given the frame of a framed window shown (none offscreen); a placement made on that estimate
// runs once more when the manager has framed the window, with the real frame.
#include <QMargins>
#include <QPoint>
#include <QRect>
#include <functional>

class QWidget;

namespace ui {

// The window's frame widths: its own once it is framed, else an estimate.
QMargins FrameMargins(const QWidget* window);
// The window's frame rectangle where it stands now (or will stand when shown).
QRect FrameGeometry(const QWidget* window);
// The top left of the frame, given the frame rectangle where the window stands now.
using FramePlacer = std::function<QPoint(const QRect& frame)>;
// Moves the window so that its frame's top left is where `place` says; with `onScreen` further,
// as far as it fits, so that the frame lies on the available area of its screen. Marks the window
// as placed: showing it keeps that place (ShowPlacement).
void PlaceFrame(QWidget* window, const FramePlacer& place, bool onScreen);
// Centres the window's frame over the frame of `over`, on the screen and below the bar of
// KeepFramesBelow where it fits there; when null, in the middle of the screen's available area.
void CentreFrameOver(QWidget* window, const QWidget* over);
// Centres the window's frame across the frame of `over` (the screen's available area when null)
// with the frame's top at `top`; showing the window keeps that place.
void CentreFrameAcrossAtTop(QWidget* window, const QWidget* over, int top);
// What showing a top-level window does to its place: a window placed by PlaceFrame keeps it; one
// never moved is centred over its owner's window when that is shown, else over `openedFrom` (the
// screen when null); any other is moved so that its frame lies on the screen as far as it fits. A
// maximised, full-screen or minimised window is left alone.
void ShowPlacement(QWidget* window, const QWidget* openedFrom);
// Frames centred by CentreFrameOver keep below this widget (the main window's menu bar) where they
// fit between it and the bottom of the screen's available area; null: no such limit.
void KeepFramesBelow(const QWidget* bar);

} // namespace ui
