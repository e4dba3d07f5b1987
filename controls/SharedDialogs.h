#pragma once
// Helpers over the program's own controls and small windows: picking a date, the input method of
// a window's controls, the choice dialogs, the picture viewer and a grid's footer.
#include <QString>
#include <QStringList>

class QWidget;
class TXBNDBGrid;

// Shows the date window on the date of `dateText` (a time after the date is ignored; a text
// that is no date leaves today), or else of `defaultText`. On OK result := the chosen date as
// "YYYY-MM-DD"; empty otherwise.
void PickDate(const QString& dateText, const QString& defaultText, QString& result);
// Input method: the name goes to the window's own input controls (and its grids and find
// dialogs) through their ImeName property; an empty name switches the input method off.
void SetFormImeName(QWidget* form, const QString& imeName);
// As SetFormImeName for the base and pick windows: controls tagged 100 are skipped, and edits
// whose EditType is not etString get the empty name (numbers, dates and times are typed without
// an input method).
void SetFormImeNameByEditType(QWidget* form, const QString& imeName);

// Choice dialogs: the chosen option counted from 1, 0 when closed without OK.
int ChooseOf2(int defaultIndex, const QString& item1, const QString& item2, const QString& caption);
int ChooseOf3(int defaultIndex, const QString& item1, const QString& item2, const QString& item3,
              const QString& caption);
int ChooseOf5(int defaultIndex, const QString& item1, const QString& item2, const QString& item3,
              const QString& item4, const QString& item5, const QString& caption);
int ChooseOf2WithClose(const QString& item1, const QString& item2, const QString& caption);
// `itemIndex` counts from 0.
int ChooseOf2WithCloseAt(int itemIndex, const QString& item1, const QString& item2, const QString& caption);
int ChooseOf4WithClose(const QString& item1, const QString& item2, const QString& item3, const QString& item4,
                       const QString& caption);
// Offers "按<caption>排序" for the first eight captions; on OK orderClause := " ORDER BY " +
// alias + "." (when an alias is given) + the field name of the chosen caption; empty otherwise.
void SortOrderText(const QStringList& captions, const QStringList& fieldNames, const QString& alias,
                   QString& orderClause, const QString& caption);

// Shows the picture file (its type from the extension of `fileName`) in the picture viewer;
// "图片文件打开错误" when it does not load.
void ShowPictureFile(const QString& caption, const QString& filePath, const QString& fileName);

// The footer value under the first column of the grid bound to `fieldName`, as text; empty when
// the grid has fewer than two columns or no such column.
void GetFooterSumText(const TXBNDBGrid* grid, const QString& fieldName, QString& text);
