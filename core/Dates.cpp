/*
 * Converts dates and times to and from text and supplies the current moment through a replaceable
 * clock. LoadServerDateTime copies the clock into the globals `Today` and `NowTime`, and
 * currentDate prefers `Today`, so typed dates without a year follow that global.
 */
#include "core/Dates.h"

#include "core/Globals.h"
#include "platform/system/DateText.h"
#include "platform/system/Exceptions.h"

#include <utility>

QString dateToText(const QDate& date) {
    return date.isValid() ? date.toString(QStringLiteral("yyyy-MM-dd")) : QString();
}

QString timeToText(const QTime& time) {
    return time.isValid() ? time.toString(QStringLiteral("HH:mm")) : QString();
}

namespace {
// Typed dates in datasets are read around the program's year too.
const bool yearSourceInstalled = (sys::setCurrentYearSource([] { return currentDate().year(); }), true);
} // namespace

namespace {
TClock& installedClock() {
    // A function-local static is built on first use, so it is ready even during other files'
    // static initialization.
    static TClock c;
    return c;
}
} // namespace

TClock SetClock(TClock c) {
    return std::exchange(installedClock(), std::move(c));
}

QDateTime ClockNow() {
    return installedClock() ? installedClock()() : QDateTime::currentDateTime();
}

QDate currentDate() {
    const QDate today = QDate::fromString(Today, QStringLiteral("yyyy-MM-dd"));
    return today.isValid() ? today : ClockDate();
}

QDate textToDate(const QString& text) {
    return sys::parseDateText(text, currentDate().year());
}

QDate strToDate(const QString& text) {
    const QDate date = textToDate(text);
    if (!date.isValid()) throw EConvertError(text, EConvertError::Kind::Date);
    return date;
}

void LoadServerDateTime() {
    // One reading serves both globals, so date and time can't straddle midnight.
    const QDateTime now = ClockNow();
    Today = dateToText(now.date());
    NowTime = timeToText(now.time());
}
