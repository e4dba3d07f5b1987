#pragma once
// The program's message boxes: modal, topmost (the plain one excepted), texts shown unchanged. They go
// through the message-box layer (platform/ui/MessageBox.h), whose hook answers them in tests.
#include <QString>

class QWidget;

// The application's main window: owner of the boxes while no window is active. Held weakly.
void SetApplicationMainWindow(QWidget* window);
QWidget* ApplicationMainWindow();

// Caption "提示信息", exclamation icon, OK.
void ShowInfoMessage(const QString& text);
// The plain box: the application's name as caption, no icon, OK.
void ShowMessage(const QString& text);
// A warning with a caption of its own ("警告"), exclamation icon, OK.
void ShowWarningMessage(const QString& caption, const QString& text);
// Caption "错误信息", stop icon, OK.
void ShowErrorMessage(const QString& text);
// Caption "提示信息", question icon, Yes and No; shows the text followed by " ?". True on Yes.
bool AskConfirm(const QString& text);
// As ShowInfoMessage and ShowErrorMessage, owned by `window` (the main window when null).
void ShowInfoMessageFor(QWidget* window, const QString& text);
void ShowErrorMessageFor(QWidget* window, const QString& text);
// As ShowInfoMessageFor, but an ordinary window of its owner, not kept above the others.
void ShowPlainInfoMessageFor(QWidget* window, const QString& text);

// Activates and raises `window` so that it has the keyboard focus; returns the widget that had the
// focus before (null when none had it, or when `window` is null).
QWidget* ForceFocus(QWidget* window);
