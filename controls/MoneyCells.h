#pragma once
// Money amounts drawn the way an account book writes them: each digit in a ruled cell of its own,
// numbered from the right (cell 1 the hundredths, cell 3 the units); the line closing cell 3 is
// red, the lines of cells 1, 6, 9, 12, 15 and 18 green, the others grey; a negative amount shows
// its digits in red without a sign. An amount with more digits than cells shows "#" in every
// cell instead of a shortened number.
#include <QChar>
#include <QColor>
#include <QRect>
#include <QString>
#include <vector>

class QPainter;

// The digits of an amount as the cells show them: written with two decimals, the point removed
// and the sign taken off.
struct TMoneyDigits {
    QString Digits;
    bool Negative = false;
};
TMoneyDigits moneyDigits(double amount);
// Digits of a "0.00" text (a leading "-" is the sign); the empty text gives no digits.
TMoneyDigits moneyDigitsOfText(const QString& fixedText);

// An amount written with "0.00" as a currency value is: held to four decimals (halves to even),
// then written with two (halves away from zero), so 1.005 gives "1.01".
QString currencyText(double amount);

struct TMoneyCell {
    int LineX = 0; // x of the cell's line, along its right edge (the first: just past the rect)
    int TextX = 0; // left of its glyph
    QChar Glyph;   // the digit, a blank, "#" for an overflow, or none
    QColor LineColor;
};

struct TMoneyCellsLayout {
    std::vector<TMoneyCell> Cells; // cell 1 first
    int TextY = 0;
    bool Overflow = false;
};

// Room each cell needs when the cells are fitted to a column's width.
constexpr int kMoneyCellRoom = 11;

// How many cells: at least `minCells` and as many as the digits need, fitted to a width of
// `fitWidth` / 11 cells (halves to even); or exactly `minCells`.
enum class TMoneyCellCount { FitToWidth, Exact };

// Lays out the cells in `rect`. `digitWidth` and `digitHeight` are the canvas's width and height
// of "0". `blank` writes blanks instead of digits.
TMoneyCellsLayout layoutMoneyCells(const QRect& rect, const QString& digits, bool blank, int minCells,
                                   int fitWidth, TMoneyCellCount count, int digitWidth, int digitHeight);

// The colour of the first cell's line, which stands on the grid line at the right edge of a column
// of at least `minCells` cells fitted to `fitWidth`; invalid when such a column draws no cells.
QColor moneyEdgeColor(int minCells, int fitWidth);

// Fills `rect` with the painter's brush and draws the cells with its font; digits in the pen's
// colour, or red for a negative amount. Cells that do not fit reach past the left edge: the
// caller clips the painter to the cell. Main thread only (glyphs are kept laid out).
void drawMoneyCells(QPainter& canvas, const QRect& rect, const TMoneyDigits& digits, bool blank, int minCells,
                    int fitWidth, TMoneyCellCount count = TMoneyCellCount::FitToWidth);
