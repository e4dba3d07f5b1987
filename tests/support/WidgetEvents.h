#pragma once
// Driving widgets offscreen with real events: an active window, focus moves, typed text, double
// clicks.
#include <QPoint>
#include <QString>
#include <QWidget>

class QComboBox;

// Shows a window offscreen and makes it active, so that focus and key events reach its controls.
void showActive(QWidget* window);
// Moves the keyboard focus to `w` as Tab would, and lets the focus events run.
void focusTo(QWidget* w);
// Types the text key by key as real key events (characters outside ASCII as keys with that text).
void typeText(QWidget* w, const QString& text);
// A real double click: press and release, then the double-click press and its release.
void doubleClick(QWidget* w, const QPoint& at);
// Opens the combo box's drop-down list and clicks the item with that text (a failed test when
// there is none).
void chooseComboItem(QComboBox* box, const QString& text);
