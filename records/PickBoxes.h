#pragma once
// The pick boxes of the record windows: a date box or a value-list box whose button runs its pick.
// Enter in the box runs the same pick (the child component hands Enter to the box's OnSelect):
// in a value-list box always, in a date box only while the box is empty. When the pick was
// cancelled the focus stays in the box, otherwise it moves on as after any Enter.
#include <functional>

class TXBCustomComboEdit;

// `pick` runs the picker and returns true when it was cancelled (no window counts as not
// cancelled); errors go to the application's exception handler and count as cancelled.
using TBoxPick = std::function<bool()>;
void BindListPick(TXBCustomComboEdit* box, TBoxPick pick);
void BindDatePick(TXBCustomComboEdit* box, TBoxPick pick);
