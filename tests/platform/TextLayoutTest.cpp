// Wrapping text as the report cells show it: line breaks, breaks at blanks and between CJK
// characters, words wider than the box, and the measured height.
#include "platform/report/TextLayout.h"

#include <QFontMetricsF>
#include <gtest/gtest.h>

namespace {

QFont cellFont() {
    QFont f;
    f.setFamilies({QStringLiteral("WenQuanYi Micro Hei")});
    f.setPixelSize(16);
    return f;
}

int widthOf(const QString& s) {
    return int(std::ceil(QFontMetricsF(cellFont()).horizontalAdvance(s)));
}

TEST(TextLayoutTest, LinesBreakWhereTheEditControlBreaksThem) {
    const struct {
        QString text;
        int width;
        QStringList lines;
    } cases[] = {
        {"", 100, {""}},
        {"ab\r\ncd", 100, {"ab", "cd"}},
        {"ab\ncd\r", 100, {"ab", "cd"}}, // a final line break adds no line
        {"a\r\n\r\nb", 100, {"a", "", "b"}},
        {"hello world foo", widthOf("hello world"), {"hello world", "foo"}},
        {"hello   hello", widthOf("hello"), {"hello", "hello"}}, // the blanks at the break go
        {"一二三四五", widthOf("一二三"), {"一二三", "四五"}},
        {"客户ABCD", widthOf("客户AB"), {"客户", "ABCD"}}, // the word moves whole
        {"客户ABC名称", widthOf("客户ABC"), {"客户ABC", "名称"}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(prn::wrapText(cellFont(), c.text, c.width), c.lines) << c.text.toStdString();
}

TEST(TextLayoutTest, AWordWiderThanTheBoxBreaksBetweenCharactersAndTheHeightCountsLines) {
    const QString word = "abcdefghijklmnopqrstuvwxyz";
    const int width = widthOf("abcdefg");
    const QStringList lines = prn::wrapText(cellFont(), word, width);
    ASSERT_GT(lines.size(), 2);
    EXPECT_EQ(lines.join(QString()), word);
    for (const QString& l : lines)
        EXPECT_LE(widthOf(l), width + 1) << l.toStdString();
    EXPECT_EQ(prn::measureText(cellFont(), word, width), lines.size() * prn::textLineHeight(cellFont()));
    EXPECT_EQ(prn::wrapText(cellFont(), "x", 1), QStringList{"x"}); // at least one character a line
}

} // namespace
