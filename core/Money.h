#pragma once
// Money texts: reading them, rounding by the named rules, and amounts in Chinese capitals.
#include <QString>

// Reads a money text: trims it, keeps what follows a "￥", drops thousands commas.
// An empty or unreadable text gives 0; nothing is reported.
double MoneyTextToFloat(const QString& text);
// The component library's name for the same reader.
inline double ComponentMoneyTextToFloat(const QString& text) {
    return MoneyTextToFloat(text);
}

// Writes `value` with `decimals` decimals (1 to 9; any other count means whole numbers) after
// the rule "五舍六入", "三舍四入", "二舍三入" or "一舍二入"; any other rule rounds half away
// from zero. The result is trimmed and never empty.
QString RoundByRule(int decimals, const QString& rule, double value);

// The amount in capitals as printed forms write it ("贰仟叁佰肆拾伍元伍角整"); a zero amount
// gives the empty text. More than twelve whole digits shows "所处理数据超出范围!" and gives
// the empty text.
QString AmountInCapitals(const QString& amountText);
