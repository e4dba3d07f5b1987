/*
 * Checks that `SafeFileNamePart` turns a title into one plain file name part, replacing refused
 * characters by underscores and keeping within a limit counted in UTF-8 bytes.
 */
#include "reports/SafeFileName.h"

#include <gtest/gtest.h>

namespace {

TEST(SafeFileName, CleansSeparatorsAndRefusedCharacters) {
    const struct {
        QString in;
        QString out;
    } cases[] = {
        {"上海服务公司", "上海服务公司"},
        {"A/B\\C:D", "A_B_C_D"},
        {"a*b?c\"d<e>f|g", "a_b_c_d_e_f_g"},
        {"..\\..\\etc", "_.._etc"},
        {"..", ""},
        {" 公司. ", "公司"},
        {QString("a") + QChar(0) + "b\tc\nd", "a_b_c_d"},
        {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SafeFileNamePart(c.in), c.out) << c.in.toStdString();
}

TEST(SafeFileName, CutsWithoutSplittingCharacters) {
    const QString name = QString("公司").repeated(50); // 300 bytes in UTF-8
    EXPECT_EQ(SafeFileNamePart(name).toUtf8().size(), 120);
    const QString emoji = QString::fromUtf8("\xF0\x9F\x98\x80"); // 4 bytes, a surrogate pair
    // `ab` and the emoji take 2 + 4 = 6 bytes, so at 5 the whole character goes, not half its
    // surrogate pair.
    EXPECT_EQ(SafeFileNamePart("ab" + emoji, 5), "ab");
    EXPECT_EQ(SafeFileNamePart("ab" + emoji, 6), "ab" + emoji);
}

} // namespace
