#pragma once
// The pick boxes of the record windows: a date box or a value-list box whose button runs its pick.
// Enter in the box runs the same pick (the child component hands Enter to the box's OnSelect):
// in a value-list box always, in a date box only while the box is empty. When the pick was
// cancelled the focus stays in the box, otherwise it moves on as after any Enter.
#include <QString>
#include <QStringList>
#include <functional>

class TDataSet;
class TXBCustomComboEdit;

// `pick` runs the picker and returns true when it was cancelled (no window counts as not
// cancelled); errors go to the application's exception handler and count as cancelled.
using TBoxPick = std::function<bool()>;
void BindListPick(TXBCustomComboEdit* box, TBoxPick pick);
void BindDatePick(TXBCustomComboEdit* box, TBoxPick pick);

// The picks themselves, over the record being edited (nothing while it is not: not cancelled).
// The date window starts at the box's date, else today; the chosen date is written into `column`.
bool PickRecordDate(TDataSet* record, TXBCustomComboEdit* box, const QString& column);
// The value list of `column` kept in `table`, titled `caption`; the chosen value is written.
bool PickRecordListValue(TDataSet* record, const QString& column, const QString& caption,
                         const QString& table);

// Copies `columns` by name, as text, from the current row of `from` into the record. Only the
// record's data fields are written: a looked-up or calculated value follows its key by itself.
void CopyRecordColumns(const TDataSet* from, TDataSet* record, const QStringList& columns);
