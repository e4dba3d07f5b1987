#pragma once
// The character set a dialog shows its texts in, and the font that goes with it.
#include <QFont>

enum TLanguage : quint8 { GB, BIG5 };

// GB: "宋体" 9 pt; BIG5: "新細明體" 11 pt (the installed faces of ui::PrepareApplication stand in).
QFont languageFont(TLanguage language);
