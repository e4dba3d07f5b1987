#pragma once
// The input methods the desktop offers. Input methods are not chosen per application on Linux:
// what a program can name is the input-method framework whose Qt input context is installed
// (ibus, fcitx, compose, ...). The one the session uses comes first. Tests replace the list.
#include <QStringList>
#include <functional>

namespace sys {

QStringList installedInputMethods();

// Replaces what installedInputMethods returns (null: the desktop's); returns the one replaced.
using InputMethodLister = std::function<QStringList()>;
InputMethodLister setInputMethodLister(InputMethodLister lister);

} // namespace sys
