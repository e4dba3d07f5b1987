#pragma once
// Dates and times as the program shows, types and stores them: "YYYY-MM-DD" and "HH:MM".
#include <QDate>
#include <QDateTime>
#include <QString>
#include <QTime>

#include <functional>

// "YYYY-MM-DD"; an invalid date gives the empty text.
QString dateToText(const QDate& date);
// "HH:MM", 24-hour; an invalid time gives the empty text.
QString timeToText(const QTime& time);

// Reads a typed date: year, month and day separated by "-" ("2026-1-5"), or month and day of the
// current year ("1-5"). A year of one or two digits falls in the hundred years from 70 years before
// the current year ("55" is 2055 and "56" is 1956 in 2026). Gives an invalid date when it is none.
QDate textToDate(const QString& text);
// As textToDate, but throws EConvertError "'<text>' 不是有效的日期" when it is none.
QDate strToDate(const QString& text);

// The program's clock: the system's unless a test installs another (an empty one restores the
// system's). Returns the clock it replaced.
using TClock = std::function<QDateTime()>;
TClock SetClock(TClock clock);
// The clock's date and time now.
QDateTime ClockNow();
inline QDate ClockDate() {
    return ClockNow().date();
}

// The program's current date: `Today` when it holds a date (tests set it), else the clock's.
QDate currentDate();

// Today := the clock's date as "YYYY-MM-DD", NowTime := its time as "HH:MM".
void LoadServerDateTime();
