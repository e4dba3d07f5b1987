#pragma once
// The input methods of the session's running input-method framework: IBus (its engines, through
// "ibus list-engine" and "ibus engine <name>") or Fcitx5 (its input methods, through its
// controller on the session bus, asked with "dbus-send", and "fcitx5-remote -s <name>"). Every
// command runs as an argument vector, never through a shell, so a name reaches the framework as
// it is. The framework is looked for once; forgetInputMethodFramework makes the next call look
// again.
#include <QStringList>

namespace sys {

enum class TInputMethodFramework { None, IBus, Fcitx5 };

TInputMethodFramework inputMethodFramework();
void forgetInputMethodFramework();
// The framework's input methods in its order; empty without a framework.
QStringList inputMethodNames();
// Switches the framework to the input method `name`; false without a framework, for an empty
// name, or when the framework's command fails.
bool switchInputMethod(const QString& name);
// While on, a window that becomes active switches the framework to the input method its controls
// name (the first non-empty "ImeName" property among them); none switches nothing.
void setInputMethodSwitching(bool on);

} // namespace sys
