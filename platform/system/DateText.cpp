/*
 * Reads typed dates strictly, accepting ASCII digits and hyphens inside optional outer blanks, and
 * supplies the year they are read around from an installed function or the clock.
 */
#include "platform/system/DateText.h"

#include <QStringList>

namespace sys {
namespace {
int (*yearSource)() = nullptr;
} // namespace

int currentYear() {
    return yearSource ? yearSource() : QDate::currentDate().year();
}

void setCurrentYearSource(int (*source)()) {
    yearSource = source;
}

QDate parseDateText(const QString& text, int currentYear) {
    const QStringList parts = text.trimmed().split(QLatin1Char('-'));
    if (parts.size() < 2 || parts.size() > 3) return {};
    int numbers[3] = {};
    for (int i = 0; i < parts.size(); ++i) {
        const QString& p = parts[i];
        // Empty parts reject "1--5" and a leading hyphen; four digits at most keep toInt in range.
        if (p.isEmpty() || p.size() > 4) return {};
        for (const QChar c : p)
            if (c < QLatin1Char('0') || c > QLatin1Char('9')) return {};
        numbers[i] = p.toInt();
    }
    if (parts.size() == 2) return QDate(currentYear, numbers[0], numbers[1]);
    int year = numbers[0];
    if (parts[0].size() <= 2) {
        // For 2026 the base is 1956: 56 becomes 1956, while 55 gives 1955, below the base, and
        // becomes 2055.
        const int centuryBase = currentYear - 70;
        year += centuryBase / 100 * 100;
        if (year < centuryBase) year += 100;
    }
    if (year < 1) return {};
    return QDate(year, numbers[1], numbers[2]);
}

} // namespace sys
