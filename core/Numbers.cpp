/*
 * Turns numbers into text by way of decimal digits, so that rounding does not depend on binary
 * arithmetic. FormatFloat finds the number picture in a format, has formatFixed round and write
 * the digits, drops optional zeros and lets WithThousands group the rest.
 */
#include "core/Numbers.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>

qint64 Round(double value) {
    // nearbyint follows the current floating-point rounding mode, which is to even unless the
    // program changes it.
    return static_cast<qint64>(std::nearbyint(value));
}

QString formatFixed(double value, int decimals) {
    if (!std::isfinite(value)) return QString::number(value);
    decimals = std::clamp(decimals, 0, 30);

    // Every double has a finite decimal expansion with as many decimals as it has fraction bits,
    // so printing that many digits gives the exact value; only the first dropped digit then counts.
    int exponent = 0;
    std::frexp(value, &exponent);
    const int fractionBits = std::clamp(53 - exponent, 0, 1100);
    // At least one digit past the kept ones, so that a point is printed and the digit tested below
    // exists.
    const int precision = std::max(decimals + 1, fractionBits);
    // Room for both extremes: about 309 whole digits with few decimals, or one whole digit with
    // 1100 decimals.
    char buffer[1500];
    const auto [end, ec] =
        std::to_chars(buffer, buffer + sizeof buffer, std::fabs(value), std::chars_format::fixed, precision);
    if (ec != std::errc()) return QString::number(value, 'f', decimals);

    const char* point = std::find(buffer, end, '.');
    std::string digits(static_cast<const char*>(buffer), point); // whole part
    digits.append(point + 1, point + 1 + decimals);              // kept decimals
    // The digits hold no point, so a carry runs from the decimals into the whole part: 9.96875
    // with one decimal gives "99" and a dropped 6, becomes "00", then "100", and is written
    // "10.0".
    if (point[1 + decimals] >= '5') {
        int i = int(digits.size()) - 1;
        for (; i >= 0 && digits[i] == '9'; --i)
            digits[i] = '0';
        if (i < 0)
            digits.insert(digits.begin(), '1');
        else
            ++digits[i];
    }
    // Tested after rounding: -0.004 with two decimals gives "0.00", while -0.006 gives "-0.01".
    const bool zero = digits.find_first_not_of('0') == std::string::npos;
    QString text = QString::fromLatin1(digits.data(), qsizetype(digits.size() - decimals));
    if (decimals > 0)
        text += QLatin1Char('.') + QString::fromLatin1(digits.data() + digits.size() - decimals, decimals);
    if (value < 0 && !zero) text.prepend(QLatin1Char('-'));
    return text;
}

QString WithThousands(const QString& plain) {
    const qsizetype point = plain.indexOf(QLatin1Char('.'));
    QString whole = point < 0 ? plain : plain.left(point);
    const QString rest = point < 0 ? QString() : plain.mid(point);
    const bool negative = whole.startsWith(QLatin1Char('-'));
    // With the sign left on, "-123" would become "-,123".
    if (negative) whole.remove(0, 1);
    for (qsizetype i = whole.size() - 3; i > 0; i -= 3)
        whole.insert(i, QLatin1Char(','));
    return (negative ? QStringLiteral("-") : QString()) + whole + rest;
}

// The first run of pattern characters is taken as the picture, so literal text before it must hold
// none of them.
QString FormatFloat(const QString& format, double value) {
    static const QString patternChars = QStringLiteral("#0,.");
    qsizetype begin = 0;
    while (begin < format.size() && !patternChars.contains(format[begin]))
        ++begin;
    qsizetype end = begin;
    while (end < format.size() && patternChars.contains(format[end]))
        ++end;
    const QString pattern = format.mid(begin, end - begin);
    if (pattern.isEmpty()) return format;
    const qsizetype point = pattern.indexOf(QLatin1Char('.'));
    const QString decimalsPart = point < 0 ? QString() : pattern.mid(point + 1);
    const int decimals = int(decimalsPart.count(QLatin1Char('0')) + decimalsPart.count(QLatin1Char('#')));
    const int required = int(decimalsPart.count(QLatin1Char('0')));
    QString number = formatFixed(value, decimals);
    // Zeros in optional places go: "0.0#" writes 2.5 as "2.50", then "2.5". With "0.##", 3 goes
    // from "3.00" to "3." and then loses the point too.
    if (decimals > required) {
        int drop = 0;
        while (drop < decimals - required && number.at(number.size() - 1 - drop) == QLatin1Char('0'))
            ++drop;
        number.chop(drop);
        if (number.endsWith(QLatin1Char('.'))) number.chop(1);
    }
    const QString whole = point < 0 ? pattern : pattern.left(point);
    if (whole.contains(QLatin1Char(','))) number = WithThousands(number);
    return format.left(begin) + number + format.mid(end);
}
