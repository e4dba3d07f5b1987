#pragma once
// The input methods the desktop offers. There is no per-application choice of an input method
// on Linux: the names are those of the input method frameworks the session is set up with
// (QT_IM_MODULE, GTK_IM_MODULE, XMODIFIERS "@im=..."), each once, in that order.
#include <QStringList>

namespace sys {

QStringList inputMethodNames();

} // namespace sys
