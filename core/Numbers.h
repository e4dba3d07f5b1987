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

// Groups the whole part of a plain number text ("-1234.5") by thousands: "-1,234.5".
QString WithThousands(const QString& plain);

// Writes the value by a display format of the old platform: literal text around one number
// picture of "0" (a digit always shown), "#" (a digit shown when significant), "." (the decimal
// point) and "," (anywhere before the point: thousands separators), rounded like formatFixed.
// FormatFloat("0,.00", 2468.5) = "2,468.50"; FormatFloat("#,##0.00", 1234.5) = "1,234.50".
// A format without a picture is returned as it is.
QString FormatFloat(const QString& format, double value);
