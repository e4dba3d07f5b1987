#pragma once
// Small helpers many windows share: folders and files, cutting and wrapping texts,
// checking dates, menu items and tool buttons enabled by their tags.
#include <QString>
#include <QStringList>

class QComboBox;
class QMenuBar;
class QToolBar;
class QWidget;
class TDataSet;

// Folders and files.
// The folder of the alias; empty when the alias is unknown.
void GetAliasDirectory(const QString& aliasName, QString& folder);
// The temporary folder, ending with "/".
void GetTempDirectory(QString& folder);
bool IsDirectory(const QString& path);
// Copies the folder `source` with everything in it to the folder `destination` (made when
// missing; files there are replaced). Each file is written under a temporary name beside its
// place and renamed over it when complete, so a file there is never lost to a failed copy. True
// when every file was copied; a folder the copy made is removed again when one was not.
bool CopyFolder(const QString& source, const QString& destination);
// Deletes the left-over table (".DB") and memo (".MB") files of the folder, whatever the case of
// their names, except "SYS_BACK_TABLE.DB" and any SQLite database (the program's own database
// file ends in ".db"). Nothing for an empty folder name.
void DeleteTempTables(const QString& folder);

// Texts.
// n >= 1: the text after the n-th delimiter up to the next one (or the end); n = -1: the text
// after the last delimiter (the whole text without one); empty for n = 0 or too few delimiters.
void GetDelimitedToken(const QString& text, const QString& delimiter, int n, QString& token);
// Breaks the text with CR LF every n + 1 bytes of its code-page-936 form (the break counting in),
// never inside a double-byte character.
void WrapTextByBytes(const QString& text, int n, QString& result);
// The last n characters of "000000000" followed by the text.
void PadWithZeros(const QString& text, int n, QString& result);
inline int MaxOf(int a, int b) {
    return a > b ? a : b;
}
inline int MinOf(int a, int b) {
    return a < b ? a : b;
}
// The combo box's items := the field's text of every row, first to last (the dataset is left
// after its last row).
void FillComboItemsFromField(QComboBox* combo, TDataSet* dataSet, const QString& fieldName);

// Dates.
// False for an empty text; false with a message for a text that is no date or not 10 characters
// long ("错误的<caption>,正确的<caption>格式是:“2000-09-18” ").
bool CheckDateText(const QString& dateText, const QString& caption);

// Menus and tool bars: enables or disables the second-level menu items and the tool bar
// actions whose tag (the "tag" property) is in the mode's set, with a nesting counter so that
// they come back only when every disabling was undone. Mode false: tags 100 and 300, counter
// `first`; mode true: tags 200 and 300, counter `second`. Nothing without a menu.
void EnableItemsByTag100(QToolBar* toolBar, QMenuBar* mainMenu, bool enable, int& first, int& second,
                         bool mode);
// The same with the tags 10, 20 and 300.
void EnableItemsByTag10(QToolBar* toolBar, QMenuBar* mainMenu, bool enable, int& first, int& second,
                        bool mode);
// Shows or hides the window's tool bars, cool bars and its "MainPanel".
void SetToolBarsVisible(QWidget* window, bool visible);
