// Find conditions as they travel between windows: placeholders numbered and shifted outside
// string literals, conditions joined with their values, LIKE patterns escaped.
#include <gtest/gtest.h>

#include "controls/FindCondition.h"
#include "tests/controls/FindTestSupport.h"
#include "tests/support/TestDatabase.h"

TEST(FindCondition, PlaceholdersAreNumberedAndShiftedOutsideLiteralsOnly) {
    int n = 0;
    // Numbering starts at 3 and runs left to right through the bare question marks, giving 3, 4
    // and 5. The ones inside single or double quotes belong to a literal and stay.
    EXPECT_EQ(NumberPlaceholders("A = ? AND B = '?' AND C = \"x?\" AND D IN (?, ?)", 3, &n),
              "A = :FIND3 AND B = '?' AND C = \"x?\" AND D IN (:FIND4, :FIND5)");
    EXPECT_EQ(n, 3);
    // The digits are read as one whole number: 1 + 9 gives 10 and 12 + 9 gives 21. :FINDER has no
    // digits after FIND, so it is no placeholder.
    EXPECT_EQ(ShiftPlaceholders("A = :FIND1 OR B = ':FIND1' OR C = :FIND12 OR D = :FINDER", 9),
              "A = :FIND10 OR B = ':FIND1' OR C = :FIND21 OR D = :FINDER");
    EXPECT_EQ(IndexOutsideLiterals("A = '*' AND *", '*'), 12);
    // A doubled quote does not end the literal, so the star still lies inside it.
    EXPECT_EQ(IndexOutsideLiterals("A = 'it''s *'", '*'), -1);
    EXPECT_EQ(LikeContains("5%_\\"), "%5\\%\\_\\\\%");
}

TEST(FindCondition, JoinedConditionsKeepTheirValuesAndFindTheRowsOfBoth) {
    TestDatabase t;
    createFindFixture(t);
    TFindCondition preset{"(A.STATUS = :FIND1)", {"已审核"}, "已审核"};
    // The appended part numbers its own placeholders from 1. The preset already holds one value,
    // so they shift by 1 to match their places in the joined Params.
    preset.Append({" AND (A.CLIENT_NAME Like :FIND1 ESCAPE '\\' OR A.AMOUNT >= :FIND2)",
                   {LikeContains("_"), 300.0},
                   "；王"});
    EXPECT_EQ(preset.Text,
              "(A.STATUS = :FIND1) AND (A.CLIENT_NAME Like :FIND2 ESCAPE '\\' OR A.AMOUNT >= :FIND3)");
    EXPECT_EQ(preset.Params, QVariantList({"已审核", "%\\_%", 300.0}));
    EXPECT_EQ(preset.DisplayText, "已审核；王");
    EXPECT_EQ(matchingRows(preset), std::vector<int>({5}));
}
