#pragma once
// What every run of the program sets up in the application before a window opens: the language
// of Qt's own dialogs, the fonts the windows are drawn with, the windows made active.
#include <QString>

namespace ui {

// Qt's Chinese translations (its file, folder and print dialogs, its standard buttons), whatever
// the machine's locale; the fonts named by the windows ("宋体", "SimSun", "新細明體", ...) mapped to
// the installed Chinese face whose metrics are closest to them, the application font "宋体"
// at 9 points, drop-down lists whose rows have room around their text, and the note of the
// windows made active (CommandWindow.h). Safe to call again.
void PrepareApplication();

// A widget property: set true, a text box shows its caret 2 pixels wide in a bold font, else 1.
inline constexpr char CaretFollowsBold[] = "caretFollowsBold";

} // namespace ui
