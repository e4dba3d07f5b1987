#pragma once
// Shows a window offscreen, active, so that focus and key events reach its controls.
#include <QWidget>

void showActive(QWidget* window);
// Moves the keyboard focus to `w` as Tab would, and lets the focus events run.
void focusTo(QWidget* w);
// Types the text key by key as real key events (characters outside ASCII as keys with that text).
void typeText(QWidget* w, const QString& text);
