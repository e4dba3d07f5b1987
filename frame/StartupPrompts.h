#pragma once
// The questions of the main window's first showing, each only with its setting and the user's
// right, each opening its list window on a preset condition (values bound) as the menu opens it:
// the clients born today, the orders whose watched date lies the set days back, the unfinished
// orders due, and the valid reminders of a chosen range. An error in one question is reported and
// the next ones still come.
#include <QDate>

class TMainForm;

void OfferStartupPrompts(TMainForm& main);

// The reminder range the operator chooses ("到期事务", "今日事务", "本周事务", "本月事务"): the node of
// the reminder window, or -1 when the choice was closed or the range holds no valid reminder
// ("没有符合条件的事务提醒记录").
int ChooseReminderRange(const QDate& today);
