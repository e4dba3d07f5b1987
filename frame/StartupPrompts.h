#pragma once
// Two questions of the main window's first showing, each only with its setting and the user's
// right, each opening its list window on a preset condition (values bound) as the menu opens it.
#include <QDate>

class TMainForm;

// The user's grid layouts that a field set-up marked stale ("GDEMAND_SHOW_NAME", "GTRUCK_SHOW_NAME"
// in SYS_DBGRID_UPDATE_TABLE) go, and then the marks.
void DropStaleGridLayouts(const QString& userId);

// The clients born today ("客户生日提醒" on, its date column set, the client right).
void OfferBirthdayPrompt(TMainForm& main);
// The valid reminders of a range the operator chooses (the user's "启动事务提醒", the reminder right).
void OfferReminderPrompt(TMainForm& main);

// The reminder range the operator chooses ("到期事务", "今日事务", "本周事务", "本月事务"): the node of
// the reminder window, or -1 when the choice was closed or the range holds no valid reminder
// ("没有符合条件的事务提醒记录").
int ChooseReminderRange(const QDate& today);
