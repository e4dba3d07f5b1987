/*
 * Breaks text into lines by the font's measured widths and draws them. Measuring and drawing both
 * go through wrapText, so they agree on the lines when given the same font and width. wrapText
 * cuts the text at its line ends and feeds each piece to one Wrapper, which splits it into runs of
 * blanks, words and single CJK characters and collects the lines in order. The metrics come from
 * the font alone, not from the painter's device.
 */
#include "platform/report/TextLayout.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QRect>

namespace prn {

namespace {

bool isBlank(QChar c) {
    return c == QLatin1Char(' ') || c == QLatin1Char('\t');
}

// Characters between which a line may always break: CJK ideographs, kana, hangul and the
// full-width forms and punctuation.
bool isCjk(QChar c) {
    const ushort u = c.unicode();
    // Works on single UTF-16 units, so surrogates count as CJK: a character outside the basic
    // plane may have a break on either side, while paragraph keeps its two halves together.
    return (u >= 0x2E80 && u <= 0x9FFF) || (u >= 0xAC00 && u <= 0xD7AF) || (u >= 0xF900 && u <= 0xFAFF) ||
           (u >= 0xFE30 && u <= 0xFE4F) || (u >= 0xFF00 && u <= 0xFFEF) || c.isSurrogate();
}

class Wrapper {
public:
    Wrapper(const QFont& font, int width) : metrics(font), width(width) {}

    void paragraph(const QString& text) {
        line.clear();
        qsizetype i = 0;
        while (i < text.size()) {
            qsizetype end = i + 1;
            if (isBlank(text[i])) {
                while (end < text.size() && isBlank(text[end]))
                    ++end;
                line += text.mid(i, end - i); // room is only taken when more follows on the line
            } else {
                // A surrogate pair or one CJK character is a word by itself; other text runs on to
                // the next blank or CJK character. Thus "ab 中文c" gives the words "ab", "中", "文"
                // and "c".
                if (text[i].isHighSurrogate() && end < text.size())
                    ++end;
                else if (!isCjk(text[i]))
                    while (end < text.size() && !isBlank(text[end]) && !isCjk(text[end]))
                        ++end;
                word(text.mid(i, end - i));
            }
            i = end;
        }
        finishLine();
    }

    QStringList lines;

private:
    // The small allowance keeps a text exactly as wide as the box on one line despite rounding in
    // the fractional widths.
    bool fits(const QString& s) const { return metrics.horizontalAdvance(s) <= width + 0.01; }

    void word(const QString& w) {
        if (fits(line + w)) {
            line += w;
            return;
        }
        // A line holding only blanks is dropped here, so blanks before a word that does not fit
        // leave no empty line.
        if (hasInk()) finishLine();
        line.clear();
        // A word wider than the box: as many characters on each line as fit, at least one.
        QString rest = w;
        // With characters 10 wide and a box of 35, a word of eight gives two lines of three; the
        // last two stay open in line, so following text can join them.
        while (!fits(rest)) {
            qsizetype n = 1;
            while (n < rest.size() && fits(rest.left(n + 1)))
                ++n;
            // The cut would separate a surrogate pair, so its second half is taken too, even if
            // the line then exceeds the box.
            if (n < rest.size() && rest[n - 1].isHighSurrogate()) ++n;
            if (n >= rest.size()) break; // one character wider than the box
            lines.push_back(rest.left(n));
            rest = rest.mid(n);
        }
        line = rest;
    }

    bool hasInk() const {
        for (QChar c : line)
            if (!isBlank(c)) return true;
        return false;
    }

    // Trailing blanks are removed so that centring and right alignment count only the visible
    // text. An empty paragraph still adds an empty line.
    void finishLine() {
        qsizetype n = line.size();
        while (n > 0 && isBlank(line[n - 1]))
            --n;
        lines.push_back(line.left(n));
        line.clear();
    }

    QFontMetricsF metrics;
    int width;
    QString line;
};

} // namespace

QStringList wrapText(const QFont& font, const QString& text, int width) {
    Wrapper wrapper(font, width);
    qsizetype start = 0;
    // The condition includes the text's end so that an empty text gives one empty line; "a\r\nb\n"
    // gives "a" and "b".
    while (start <= text.size()) {
        qsizetype end = start;
        while (end < text.size() && text[end] != QLatin1Char('\r') && text[end] != QLatin1Char('\n'))
            ++end;
        if (end == text.size() && start == end && start > 0) break; // a final line break
        wrapper.paragraph(text.mid(start, end - start));
        if (end < text.size() && text[end] == QLatin1Char('\r') && end + 1 < text.size() &&
            text[end + 1] == QLatin1Char('\n'))
            ++end;
        start = end + 1;
    }
    return wrapper.lines;
}

int textLineHeight(const QFont& font) {
    const QFontMetrics metrics(font);
    return metrics.ascent() + metrics.descent();
}

int measureText(const QFont& font, const QString& text, int width) {
    return int(wrapText(font, text, width).size()) * textLineHeight(font);
}

void drawText(QPainter& painter, const QRect& box, const QFont& font, const QString& text, int hAlign,
              int wrapWidth) {
    const QStringList lines = wrapText(font, text, wrapWidth < 0 ? box.width() : wrapWidth);
    const QFontMetricsF metrics(font);
    const int lineHeight = textLineHeight(font);
    painter.setFont(font);
    for (int i = 0; i < lines.size(); ++i) {
        qreal x = box.left();
        if (hAlign == 1 || hAlign == 2) {
            // Alignment uses the box even when wrapWidth differs; a line wider than the box gives
            // a negative value and sticks out on the left.
            const qreal free = box.width() - metrics.horizontalAdvance(lines[i]);
            x += hAlign == 1 ? free / 2 : free;
        }
        // QPainter takes the baseline for a point, hence the ascent added to the line's top.
        painter.drawText(QPointF(x, box.top() + i * lineHeight + metrics.ascent()), lines[i]);
    }
}

} // namespace prn
