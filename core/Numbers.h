#pragma once
// Number rounding and formatting with the old platform's rules.
#include <QString>
#include <QtGlobal>

// Rounds to the nearest whole number, halves to the even neighbour (Round(2.5) = 2, Round(3.5) = 4).
qint64 Round(double value);

// Fixed-point text with `decimals` decimals (0 to 30), rounding the exact binary value half away from
// zero: formatFixed(0.125, 2) = "0.13", formatFixed(-2.5, 0) = "-3", formatFixed(1.005, 2) = "1.00"
// (1.005 is stored just below the half). No group separators; a result of zero carries no sign.
QString formatFixed(double value, int decimals);
