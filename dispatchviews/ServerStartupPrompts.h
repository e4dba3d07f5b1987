#pragma once
// The start-up dispatch prompts of the main window: the orders whose watched date reached the
// reminder's day count, and the unfinished orders dated today or earlier. Each counts the orders,
// asks whether to see them and gives the management window's preset list: a condition over the
// order's columns (alias "A": the client table has a STATUS of its own) with its values bound,
// and the text of its condition line.
#include "controls/FindCondition.h"

#include <optional>

struct TServerListPreset {
    TFindCondition Condition;
    QString Text;
};

// The reminder of ServerAwakeField, ServerAwakeStatus and ServerAwakeDays; none when it is off, no
// order is due or the operator declines.
std::optional<TServerListPreset> AskServerAwakePreset();
// The orders "未派工" or "已派工" dated today or earlier; none when there are none or the operator
// declines.
std::optional<TServerListPreset> AskUnfinishedServerPreset();
