#include "controls/MoneyCells.h"
#include "core/Colors.h"

#include <gtest/gtest.h>

namespace {
constexpr int kDigit = 7; // width of "0"
constexpr int kCell = kDigit + 4;

// The glyphs of cells 1..n, cell 1 first; "." for a cell without glyph.
QString glyphs(const TMoneyCellsLayout& l) {
    QString s;
    for (const TMoneyCell& c : l.Cells)
        s += c.Glyph.isNull() ? QChar('.') : c.Glyph;
    return s;
}

TMoneyCellsLayout layoutOf(double amount, int minCells, int width = 400,
                           TMoneyCellCount count = TMoneyCellCount::FitToWidth) {
    const TMoneyDigits d = moneyDigits(amount);
    return layoutMoneyCells(QRect(0, 0, width, 18), d.Digits, false, minCells, width, count, kDigit, 14);
}
} // namespace

TEST(MoneyCells, DigitsFillTheCellsFromTheRight) {
    struct Case {
        double amount;
        int cells;
        QString glyphs; // cell 1 first
        bool negative;
    } cases[] = {
        {5678.5, 9, "058765...", false},
        {-45.6, 0, "0654", true},
        {0, 0, "000", false},
        {1234567.891, 12, "987654321...", false},
    };
    for (const Case& c : cases) {
        const TMoneyDigits d = moneyDigits(c.amount);
        EXPECT_EQ(d.Negative, c.negative) << c.amount;
        const TMoneyCellsLayout l = layoutOf(c.amount, c.cells);
        EXPECT_EQ(glyphs(l), c.glyphs) << c.amount;
        EXPECT_FALSE(l.Overflow);
    }
}

TEST(MoneyCells, LinesAreRedBeforeTheTenthsAndGreenAfterEachGroupOfThree) {
    const TMoneyCellsLayout l = layoutOf(5678.5, 20, 400);
    ASSERT_EQ(l.Cells.size(), 20u);
    const QColor red = colorFromTColor(0x0000FF), green = colorFromTColor(0x008000);
    EXPECT_EQ(red, QColor(255, 0, 0));
    for (int k = 1; k <= 20; ++k) {
        const QColor want = k == 3                                                          ? red
                            : (k == 1 || k == 6 || k == 9 || k == 12 || k == 15 || k == 18) ? green
                                                                                            : QColor();
        if (want.isValid())
            EXPECT_EQ(l.Cells[k - 1].LineColor, want) << k;
        else
            EXPECT_TRUE(l.Cells[k - 1].LineColor != red && l.Cells[k - 1].LineColor != green) << k;
    }
    // The red line closes cell 3 (the units, "8") and stands before the tenths ("5").
    EXPECT_EQ(l.Cells[2].Glyph, QChar('8'));
    EXPECT_EQ(l.Cells[1].Glyph, QChar('5'));
    // The first line on the rectangle's right edge (the grid line beside the cell).
    EXPECT_EQ(l.Cells[0].LineX, 400);
    EXPECT_EQ(l.Cells[2].LineX, 400 - 2 * kCell);
    EXPECT_EQ(l.Cells[2].TextX, l.Cells[2].LineX - kCell + 2);
}

TEST(MoneyCells, CellsFitTheColumnWidthAndAnOverflowShowsHashes) {
    // A 13-cell column 99 pixels wide shows 9 cells.
    TMoneyCellsLayout l = layoutOf(5678.5, 13, 99);
    EXPECT_EQ(l.Cells.size(), 9u);
    EXPECT_FALSE(l.Overflow);
    // 12,345,678.90 needs ten cells: never shown as 2,345,678.90.
    l = layoutOf(12345678.9, 13, 99);
    EXPECT_EQ(l.Cells.size(), 9u);
    EXPECT_TRUE(l.Overflow);
    EXPECT_EQ(glyphs(l), "#########");
    // Without fitting, exactly the least number of cells.
    l = layoutOf(12345678.9, 9, 40, TMoneyCellCount::Exact);
    EXPECT_EQ(l.Cells.size(), 9u);
    EXPECT_TRUE(l.Overflow);
    EXPECT_TRUE(layoutOf(5, 3, 400, TMoneyCellCount::Exact).Cells.size() == 3u);
    EXPECT_TRUE(layoutOf(5, 0, 400, TMoneyCellCount::Exact).Cells.empty());
    EXPECT_TRUE(layoutOf(5, 0, 5).Cells.empty()); // no room for a single cell
}

TEST(MoneyCells, BlankCellsForNullValuesAndEmptyFooters) {
    TMoneyCellsLayout l = layoutMoneyCells(QRect(0, 0, 200, 18), QString(), true, 9, 200,
                                           TMoneyCellCount::FitToWidth, kDigit, 14);
    EXPECT_EQ(glyphs(l), "         ");
    // A footer text "￥5,678.50" gives the cells of 5678.5.
    const TMoneyDigits footer = moneyDigitsOfText(currencyText(5678.5));
    EXPECT_EQ(footer.Digits, "567850");
}

TEST(MoneyCells, AmountsAreWrittenAsCurrencyValues) {
    EXPECT_EQ(currencyText(1.005), "1.01");
    EXPECT_EQ(currencyText(-45.6), "-45.60");
    EXPECT_EQ(currencyText(0.004), "0.00");
    EXPECT_EQ(currencyText(-0.004), "0.00");
    EXPECT_EQ(currencyText(2.675), "2.68");
    EXPECT_EQ(currencyText(123456789.125), "123456789.13");
}
