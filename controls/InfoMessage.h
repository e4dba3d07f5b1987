#pragma once
// The information box and the focus call the controls and dialogs use, in one place.
#include <QString>

class QWidget;

// An information box ("提示信息", exclamation, OK).
void infoMessage(const QString& text);
// Brings a window forward and gives it the keyboard focus.
void forceFocus(QWidget* w);
