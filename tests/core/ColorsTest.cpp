/*
 * Checks the conversion between colour texts, numbers and QColor in both directions. A number
 * holds blue in its high byte, then green, then red; texts that cannot be read give an invalid
 * colour, not black.
 */
#include "core/Colors.h"
#include "core/Globals.h"

#include <gtest/gtest.h>

TEST(Colors, ColourValuesKeepBlueInTheHighByte) {
    EXPECT_EQ(colorFromText("$00FFF7FF"), QColor(0xFF, 0xF7, 0xFF));
    // FA is blue, D9 green and D6 red, the reverse of QColor's argument order.
    EXPECT_EQ(colorFromText("$00FAD9D6"), QColor(0xD6, 0xD9, 0xFA));
    // Decimal 255 is $000000FF, so just the red byte is set.
    EXPECT_EQ(colorFromText("255"), QColor(255, 0, 0));
    EXPECT_EQ(colorFromText("16777215"), QColor(255, 255, 255));
    EXPECT_FALSE(colorFromText("").isValid());
    EXPECT_FALSE(colorFromText("red").isValid());
    // Colour texts: the standard colours by name, any other colour in hexadecimal.
    EXPECT_EQ(colorFromText("clWhite"), QColor(255, 255, 255));
    EXPECT_EQ(colorFromText("clSkyBlue"), QColor(166, 202, 240));
    EXPECT_EQ(colorToText(QColor(255, 255, 255)), "clWhite");
    EXPECT_EQ(colorToText(QColor(192, 220, 192)), "clMoneyGreen");
    EXPECT_EQ(colorToText(QColor(0xD6, 0xD9, 0xFA)), "$00FAD9D6");
    EXPECT_EQ(colorFromText(colorToText(QColor(1, 2, 3))), QColor(1, 2, 3));
    EXPECT_TRUE(colorFromText("clBtnFace").isValid());
    EXPECT_FALSE(colorFromText("-5").isValid());
    EXPECT_EQ(tColorFromColor(QColor(0xD6, 0xD9, 0xFA)), 0x00FAD9D6u);
    EXPECT_EQ(colorFromTColor(tColorFromColor(QColor(1, 2, 3))), QColor(1, 2, 3));
    // The program's browse colour $00F1FAFE is a pale yellow.
    ResetProgramVariables();
    EXPECT_EQ(AppBrowseColor, QColor(0xFE, 0xFA, 0xF1));
}
