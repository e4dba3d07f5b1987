#pragma once
// Reading typed dates: year, month and day separated by "-" ("2026-1-5"), or month and day of
// `currentYear` ("1-5"). A year of one or two digits falls in the hundred years that begin 70
// years before `currentYear`. Gives an invalid date when the text is none.
#include <QDate>
#include <QString>

namespace sys {
QDate parseDateText(const QString& text, int currentYear);
// The year typed dates are read around: the program's current year once core has installed its
// source, the clock's year before.
int currentYear();
void setCurrentYearSource(int (*source)());
} // namespace sys
