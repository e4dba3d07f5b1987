/*
 * Turns an amount into bare digits and draws them in ruled cells from the right. The amount passes
 * through currencyText and moneyDigitsOfText; layoutMoneyCells then works out positions, glyphs
 * and line colours without a painter, and drawMoneyCells paints the result. moneyEdgeColor repeats
 * the width rounding of the layout, so the two must change together.
 */
#include "controls/MoneyCells.h"

#include "core/Colors.h"
#include "core/Numbers.h"

#include <QFontMetrics>
#include <QHash>
#include <QPainter>
#include <QPalette>
#include <QStaticText>
#include <cmath>

namespace {
const QColor kRed = colorFromTColor(0x0000FF);
const QColor kGreen = colorFromTColor(0x008000);

QColor lineColor(int k) {
    if (k == 3) return kRed;
    if (k == 1 || (k >= 6 && k <= 18 && k % 3 == 0)) return kGreen;
    // Read from the palette on the first call that needs it and then kept, so a later palette
    // change does not reach these lines.
    static const QColor grayText = QPalette().color(QPalette::Disabled, QPalette::Text);
    return grayText;
}
} // namespace

TMoneyDigits moneyDigitsOfText(const QString& fixedText) {
    TMoneyDigits out;
    QString t = fixedText;
    const qsizetype point = t.indexOf(QLatin1Char('.'));
    if (point >= 0) t.remove(point, 1);
    if (t.startsWith(QLatin1Char('-'))) {
        out.Negative = true;
        t = t.mid(1).trimmed();
    }
    out.Digits = t;
    return out;
}

QString currencyText(double amount) {
    // Below 9e14 the product with 10000 stays under 9e18 and fits a qint64; larger amounts,
    // infinities and NaN go to formatFixed.
    if (!std::isfinite(amount) || std::fabs(amount) >= 9e14) return formatFixed(amount, 2);
    const qint64 units = qint64(std::nearbyint(amount * 10000)); // four decimals, halves to even
    const qint64 magnitude = units < 0 ? -units : units;
    const qint64 cents = (magnitude + 50) / 100; // two decimals, halves away from zero
    QString text = QString::number(cents / 100) + QLatin1Char('.') +
                   QStringLiteral("%1").arg(cents % 100, 2, 10, QLatin1Char('0'));
    // An amount that rounds to nothing loses its sign: -0.004 gives units -40 and cents 0, so
    // "0.00".
    if (units < 0 && cents != 0) text.prepend(QLatin1Char('-'));
    return text;
}

TMoneyDigits moneyDigits(double amount) {
    return moneyDigitsOfText(currencyText(amount));
}

QColor moneyEdgeColor(int minCells, int fitWidth) {
    // A fitWidth of 5 rounds 5 / 11 to 0 cells and gives the invalid colour; 6 rounds to 1 cell.
    if (minCells < 1 || Round(fitWidth / double(kMoneyCellRoom)) < 1) return {};
    return lineColor(1);
}

TMoneyCellsLayout layoutMoneyCells(const QRect& rect, const QString& digits, bool blank, int minCells,
                                   int fitWidth, TMoneyCellCount count, int digitWidth, int digitHeight) {
    TMoneyCellsLayout out;
    int n = minCells;
    if (count == TMoneyCellCount::FitToWidth) {
        n = std::max(int(digits.size()), minCells);
        // With minCells 10 and fitWidth 60, 10 exceeds 60 / 11 = 5.45, so 5 cells remain: 4 digits
        // fit, 6 overflow.
        if (n > fitWidth / double(kMoneyCellRoom)) n = int(Round(fitWidth / double(kMoneyCellRoom)));
    }
    if (n <= 0) return out;
    out.Overflow = !blank && digits.size() > n;
    // Two pixels on either side of the digit. With digits 7 wide and the right edge at 100, cell 1
    // has its line at 100 and its text at 91, cell 2 at 89 and 80.
    const int w = digitWidth + 4;
    out.TextY = rect.top() + (rect.height() - digitHeight) / 2;
    // Each cell's line along its right edge: the first on the grid line beside the cell.
    const int right = rect.x() + rect.width();
    for (int k = 1; k <= n; ++k) {
        TMoneyCell c;
        c.LineColor = lineColor(k);
        c.LineX = right - (k - 1) * w;
        c.TextX = c.LineX - w + 2;
        if (blank)
            c.Glyph = QLatin1Char(' ');
        else if (out.Overflow)
            c.Glyph = QLatin1Char('#');
        else if (k <= digits.size())
            c.Glyph = digits.at(digits.size() - k);
        out.Cells.push_back(c);
    }
    return out;
}

namespace {
// The glyphs of the cells, laid out once per font.
const QStaticText& glyphText(const QFont& font, QChar glyph) {
    // Holds the glyphs of one font at a time. The returned reference points into the hash, so use
    // it before the next call, which may clear or grow it.
    static QFont preparedFor;
    static QHash<QChar, QStaticText> texts;
    if (!(font == preparedFor)) {
        texts.clear();
        preparedFor = font;
    }
    auto it = texts.find(glyph);
    if (it == texts.end()) {
        QStaticText t{QString(glyph)};
        t.setTextFormat(Qt::PlainText);
        t.prepare(QTransform(), font);
        it = texts.insert(glyph, t);
    }
    return *it;
}
} // namespace

void drawMoneyCells(QPainter& canvas, const QRect& rect, const TMoneyDigits& digits, bool blank, int minCells,
                    int fitWidth, TMoneyCellCount count) {
    canvas.fillRect(rect, canvas.brush());
    const QFontMetrics fm = canvas.fontMetrics();
    const TMoneyCellsLayout layout = layoutMoneyCells(rect, digits.Digits, blank, minCells, fitWidth, count,
                                                      fm.horizontalAdvance(QLatin1Char('0')), fm.height());
    const QPen pen = canvas.pen();
    const QColor textColor = digits.Negative ? kRed : pen.color();
    for (const TMoneyCell& c : layout.Cells) {
        if (!c.Glyph.isNull() && c.Glyph != QLatin1Char(' ')) {
            canvas.setPen(textColor);
            canvas.drawStaticText(QPoint(c.TextX, layout.TextY), glyphText(canvas.font(), c.Glyph));
        }
        canvas.setPen(c.LineColor);
        canvas.drawLine(c.LineX, rect.top(), c.LineX, rect.bottom());
    }
    canvas.setPen(pen);
}
