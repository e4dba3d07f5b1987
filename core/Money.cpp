#include "core/Money.h"

#include "core/Messages.h"
#include "core/Numbers.h"

#include <cmath>

double MoneyTextToFloat(const QString& text) {
    QString s = text.trimmed();
    const int sign = s.indexOf(QChar(0xFFE5)); // ￥
    if (sign >= 0) s = s.mid(sign + 1).trimmed();
    s.remove(QLatin1Char(','));
    s = s.trimmed();
    if (s.isEmpty()) return 0;
    bool ok = false;
    const double v = s.toDouble(&ok);
    return ok && std::isfinite(v) ? v : 0;
}

QString RoundByRule(int decimals, const QString& rule, double value) {
    const int n = decimals >= 1 && decimals <= 9 ? decimals : 0;
    const double unit = std::pow(10.0, -(n + 1));
    int offsetUnits; // added to the value written with one more decimal
    if (rule == QStringLiteral("五舍六入"))
        offsetUnits = -1;
    else if (rule == QStringLiteral("三舍四入"))
        offsetUnits = 1;
    else if (rule == QStringLiteral("二舍三入"))
        offsetUnits = 2;
    else if (rule == QStringLiteral("一舍二入"))
        offsetUnits = 3;
    else
        offsetUnits = 0;
    QString text;
    if (offsetUnits == 0)
        text = formatFixed(value, n);
    else
        text = formatFixed(MoneyTextToFloat(formatFixed(value, n + 1)) + offsetUnits * unit, n);
    text = text.trimmed();
    return text.isEmpty() ? QStringLiteral("0") : text;
}

namespace {
const QString kDigits = QStringLiteral("零壹贰叁肆伍陆柒捌玖");
const QString kPlaces = QStringLiteral("仟佰拾"); // place units of the first three of four digits

// One group of one to four digits. A lower group (exactly four digits, below a group unit) that
// does not start with a thousands digit begins with "零".
QString groupInCapitals(const QString& group, bool lower) {
    QString out;
    bool zeroPending = lower && group.size() == 4 && group[0] == QLatin1Char('0');
    bool started = false;
    for (int i = 0; i < group.size(); ++i) {
        const int digit = group[i].digitValue();
        const int place = 4 - group.size() + i; // 0 thousands .. 3 ones
        if (digit == 0) {
            if (started) zeroPending = true;
            continue;
        }
        if (zeroPending) out += kDigits[0];
        zeroPending = false;
        started = true;
        out += kDigits[digit];
        if (place < 3) out += kPlaces[place];
    }
    return started ? out : QString();
}

bool allZero(const QString& digits) {
    for (const QChar c : digits)
        if (c != QLatin1Char('0')) return false;
    return true;
}

// The whole part (no leading zeros, at most twelve digits) in capitals; "0" gives nothing.
QString wholeInCapitals(const QString& whole) {
    const int n = whole.size();
    if (n <= 4) return whole == QLatin1String("0") ? QString() : groupInCapitals(whole, false);
    QString out;
    QString rest = whole;
    if (n > 8) {
        out += groupInCapitals(whole.left(n - 8), false) + QStringLiteral("亿");
        rest = whole.right(8);
        if (allZero(rest.left(4))) {
            // No "万" for an empty ten-thousands group; a following non-zero group is joined by "零".
            const QString low = groupInCapitals(rest.right(4), true);
            if (!low.isEmpty() && !low.startsWith(kDigits[0])) out += kDigits[0];
            return out + low;
        }
    }
    const int m = rest.size();
    out += groupInCapitals(rest.left(m - 4), n > 8) + QStringLiteral("万");
    return out + groupInCapitals(rest.right(4), true);
}

QString centsInCapitals(const QString& cents) { // ".jf"
    const int j = cents[1].digitValue();
    const int f = cents[2].digitValue();
    QString out;
    if (j == 0)
        out = kDigits[0];
    else
        out = kDigits[j] + QStringLiteral("角");
    if (f != 0) out += kDigits[f] + QStringLiteral("分");
    return out;
}
} // namespace

QString AmountInCapitals(const QString& amountText) {
    QString text = amountText.isEmpty() ? QStringLiteral("0") : amountText;
    bool negative = false;
    if (text.startsWith(QLatin1Char('-'))) {
        negative = true;
        text = text.mid(1);
    }
    double value = MoneyTextToFloat(text);
    if (value < 0) { // a sign after blanks or the currency sign
        negative = true;
        value = -value;
    }
    const QString fixed = formatFixed(value, 2);
    const int point = fixed.indexOf(QLatin1Char('.'));
    const QString whole = fixed.left(point);
    const QString cents = fixed.mid(point);
    if (whole.size() > 12) {
        ShowInfoMessage(QStringLiteral("所处理数据超出范围!"));
        return QString();
    }
    if (cents == QLatin1String(".00") && whole == QLatin1String("0")) return QString();

    const QString wholeText = wholeInCapitals(whole);
    QString result = negative ? QStringLiteral("负") : QString();
    result += wholeText;
    if (!wholeText.isEmpty())
        result += QStringLiteral("元"); // cents alone carry no "元", with or without the sign
    if (cents != QLatin1String(".00")) result += centsInCapitals(cents);
    if (!result.contains(QStringLiteral("分"))) result += QStringLiteral("整");
    return result;
}
