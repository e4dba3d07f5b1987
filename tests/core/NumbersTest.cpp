/*
 * Pins two rounding rules that must not be confused: Round gives an integer and takes halves to
 * the even neighbour, formatFixed gives text and takes exact halves away from zero.
 */
#include "core/Numbers.h"

#include <gtest/gtest.h>

TEST(Numbers, RoundTakesHalvesToTheEvenNeighbour) {
    // 2.5 gives 2 but 3.5 gives 4, which rounding halves up would not. The last case needs more
    // than 32 bits.
    const std::pair<double, qint64> cases[] = {
        {2.5, 2},    {3.5, 4}, {-2.5, -2}, {-3.5, -4},
        {2.4999, 2}, {2.6, 3}, {-0.4, 0},  {1e12 + 0.5, 1000000000000}};
    for (const auto& [value, expected] : cases)
        EXPECT_EQ(Round(value), expected) << value;
}

TEST(Numbers, FormatFixedRoundsTheExactValueHalfAwayFromZero) {
    struct Case {
        double value;
        int decimals;
        const char* expected;
    };
    // The binary value decides, not the decimal typed: 2.675 is stored just below the half and
    // gives 2.67.
    const Case cases[] = {
        {0.125, 2, "0.13"}, // exact half: away from zero, where printf gives 0.12
        {-0.125, 2, "-0.13"},
        {2.5, 0, "3"},
        {-2.5, 0, "-3"},
        {1.005, 2, "1.00"}, // stored as 1.00499999999999989...
        {2.675, 2, "2.67"},
        {9.995, 2, "9.99"},
        {99.995, 2, "100.00"}, // stored as 99.9950000000000045...: carries into a new digit
        {999.5, 0, "1000"},
        {-0.001, 2, "0.00"}, // no negative zero
        {0, 3, "0.000"},
        {1234567.891, 2, "1234567.89"},
        {1e20, 2, "100000000000000000000.00"},
        {3.14159, 12, "3.141590000000"},
        {1e-300, 2, "0.00"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(formatFixed(c.value, c.decimals), QString::fromLatin1(c.expected))
            << c.value << " " << c.decimals;
}
