/*
 * Runs tables of inputs and expected results through the money functions: reading an amount from
 * text, rounding by a named rule and writing an amount in Chinese capitals. A text without a
 * usable amount gives 0 or an empty text. An amount too large to write in capitals also raises a
 * message, which MessageAnswers records.
 */
#include "core/Money.h"
#include "tests/support/MessageAnswers.h"

#include <QStringList>

#include <gtest/gtest.h>

TEST(Money, MoneyTextToFloatReadsSignsCommasAndBlanks) {
    // Text before the ￥ is skipped, so "合计￥12" reads as 12, but letters after the digits void the
    // whole number: "12abc" is 0, not 12. "1e400" is beyond a double and "inf" is not finite, so
    // both give 0 too.
    const std::pair<QString, double> cases[] = {
        {"￥2,345.60", 2345.6},
        {"  2,500  ", 2500},
        {"", 0},
        {"abc", 0},
        {"￥ 1,234,567.5", 1234567.5},
        {"-12.30", -12.3},
        {"12abc", 0},
        {"1e400", 0},
        {"inf", 0},
        {"￥", 0},
        {"合计￥12", 12},
        {",", 0},
    };
    for (const auto& [text, expected] : cases)
        EXPECT_DOUBLE_EQ(MoneyTextToFloat(text), expected) << text.toStdString();
    EXPECT_DOUBLE_EQ(ComponentMoneyTextToFloat("￥2,345.60"), 2345.6);
}

TEST(Money, RoundByRuleMovesTheBoundaryOfTheFirstDroppedDigit) {
    struct Case {
        int decimals;
        const char* rule;
        double value;
        const char* expected;
    };
    // The first dropped digit alone decides under a named rule: with 五舍六入, 1.2549 drops a 5 and
    // stays 1.2 despite the 49 behind it, while 1.26 becomes 1.3. An empty rule rounds halves away
    // from zero. Nine decimals are honoured, but 12 and -1 give a whole number.
    const Case cases[] = {
        {1, "五舍六入", 1.25, "1.2"},
        {1, "五舍六入", 1.27, "1.3"},
        {1, "五舍六入", 1.2549, "1.2"},
        {1, "五舍六入", 1.26, "1.3"},
        {1, "三舍四入", 1.22, "1.2"},
        {1, "三舍四入", 1.25, "1.3"},
        {1, "三舍四入", 1.24, "1.3"},
        {1, "二舍三入", 1.21, "1.2"},
        {1, "二舍三入", 1.24, "1.3"},
        {1, "一舍二入", 1.21, "1.2"},
        {1, "一舍二入", 1.23, "1.3"},
        {2, "", 3.14159, "3.14"},
        {12, "", 3.14159, "3"},
        {0, "", 2.5, "3"},
        {-1, "", 3.6, "4"},
        {2, "四舍五入", 0.125, "0.13"},
        {0, "五舍六入", 2.5, "2"},
        {0, "五舍六入", 2.6, "3"},
        {2, "", -1.005, "-1.00"},
        {9, "", 0.1234567894, "0.123456789"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(RoundByRule(c.decimals, QString::fromUtf8(c.rule), c.value),
                  QString::fromLatin1(c.expected))
            << c.rule << " " << c.decimals << " " << c.value;
}

TEST(Money, AmountInCapitals) {
    MessageAnswers answers;
    // A run of zeros inside the number is written as one 零: 10005 is 壹万零伍元整. Zero tenths before
    // cents are written as well, so 12.05 ends in 元零伍分, and 整 closes an amount without cents.
    // 0.004 rounds to nothing and gives an empty text, like 0.
    const std::pair<QString, QString> cases[] = {
        {"2345.5", "贰仟叁佰肆拾伍元伍角整"},
        {"100", "壹佰元整"},
        {"0.05", "零伍分"},
        {"0.5", "伍角整"},
        {"0.55", "伍角伍分"},
        {"12.05", "壹拾贰元零伍分"},
        {"-12.3", "负壹拾贰元叁角整"},
        {"10005", "壹万零伍元整"},
        {"10500", "壹万零伍佰元整"},
        {"10510", "壹万零伍佰壹拾元整"},
        {"1005", "壹仟零伍元整"},
        {"1010", "壹仟零壹拾元整"},
        {"2,500.00", "贰仟伍佰元整"},
        {"￥1,000,000", "壹佰万元整"},
        {"12345678", "壹仟贰佰叁拾肆万伍仟陆佰柒拾捌元整"},
        {"100050000", "壹亿零伍万元整"},
        {"123456789012", "壹仟贰佰叁拾肆亿伍仟陆佰柒拾捌万玖仟零壹拾贰元整"},
        {"0.004", ""},
        {"0", ""},
        {"", ""},
        {"-0", ""},
        {"abc", ""},
        // An empty ten-thousands group writes no "万"; nothing but the sign stands before the cents.
        {"100000000", "壹亿元整"},
        {"100001000", "壹亿零壹仟元整"},
        {"100000005", "壹亿零伍元整"},
        {"-0.5", "负伍角整"},
        {"-0.48", "负肆角捌分"},
        {" -7", "负柒元整"},
    };
    for (const auto& [text, expected] : cases)
        EXPECT_EQ(AmountInCapitals(text), expected) << text.toStdString();
    // Unreadable and empty inputs stay silent; the box is kept for amounts out of range.
    EXPECT_TRUE(answers.shown().empty());
}

// The box, and no amount at all: not "整", which would read as a whole amount of nothing.
TEST(Money, AmountInCapitalsRefusesMoreThanTwelveWholeDigits) {
    MessageAnswers answers;
    // Thirteen whole digits, one more than allowed, with and without a sign and cents.
    for (const char* text : {"1234567890123", "-1234567890123.45"}) {
        answers.clear();
        EXPECT_EQ(AmountInCapitals(QString::fromLatin1(text)), QString()) << text;
        EXPECT_EQ(answers.texts(), QStringList{"所处理数据超出范围!"}) << text;
    }
}
