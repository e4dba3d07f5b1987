#include "core/Dates.h"

#include "core/Globals.h"
#include "platform/system/Exceptions.h"

#include <QDateTime>
#include <QStringList>

QString dateToText(const QDate& date) {
    return date.isValid() ? date.toString(QStringLiteral("yyyy-MM-dd")) : QString();
}

QString timeToText(const QTime& time) {
    return time.isValid() ? time.toString(QStringLiteral("HH:mm")) : QString();
}

QDate currentDate() {
    const QDate today = QDate::fromString(Today, QStringLiteral("yyyy-MM-dd"));
    return today.isValid() ? today : QDate::currentDate();
}

QDate textToDate(const QString& text) {
    const QStringList parts = text.trimmed().split(QLatin1Char('-'));
    if (parts.size() < 2 || parts.size() > 3) return QDate();
    int numbers[3] = {};
    for (int i = 0; i < parts.size(); ++i) {
        const QString& p = parts[i];
        if (p.isEmpty() || p.size() > 4) return QDate();
        for (const QChar c : p)
            if (c < QLatin1Char('0') || c > QLatin1Char('9')) return QDate();
        numbers[i] = p.toInt();
    }
    const int thisYear = currentDate().year();
    if (parts.size() == 2) return QDate(thisYear, numbers[0], numbers[1]);
    int year = numbers[0];
    if (parts[0].size() <= 2) {
        const int centuryBase = thisYear - 70;
        year += centuryBase / 100 * 100;
        if (year < centuryBase) year += 100;
    }
    if (year < 1) return QDate();
    return QDate(year, numbers[1], numbers[2]);
}

QDate strToDate(const QString& text) {
    const QDate date = textToDate(text);
    if (!date.isValid())
        throw EConvertError(QLatin1Char('\'') + text + QStringLiteral("' is not a valid date"));
    return date;
}

void LoadServerDateTime() {
    const QDateTime now = QDateTime::currentDateTime();
    Today = dateToText(now.date());
    NowTime = timeToText(now.time());
}
