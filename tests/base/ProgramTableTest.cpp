// The programs table offers, for each system program, the right its command and window check.
#include "tests/support/TestDatabase.h"

#include <gtest/gtest.h>

namespace {

QString offered(TestDatabase& t, int program) {
    return t
        .value(
            "SELECT ADD_RIGHT || BROWSE_RIGHT FROM SYS_PROGRAM_TABLE WHERE COMPOSE_ID = 4 AND PROGRAM_ID = ?",
            {program})
        .toString();
}

TEST(ProgramTable, TheDeletionOfOldDataOffersTheAddRightAlsoInADatabaseMadeWithoutIt) {
    TestDatabase t;
    // Backup and restore check the browse right (restore also the system user); the deletion
    // window enables its items by the add right.
    EXPECT_EQ(offered(t, 1), "否是");
    EXPECT_EQ(offered(t, 2), "是是");
    EXPECT_EQ(offered(t, 3), "否是");
    t.exec("UPDATE SYS_PROGRAM_TABLE SET ADD_RIGHT = '否' WHERE COMPOSE_ID = 4 AND PROGRAM_ID = 2;"
           "UPDATE SYS_PROGRAM_TABLE SET PROGRAM_NAME = '旧名称' WHERE COMPOSE_ID = 4 AND PROGRAM_ID = 1");
    t.db().Close();
    t.db().Open();
    EXPECT_EQ(offered(t, 2), "是是");
    // Nothing else of an existing table changes.
    EXPECT_EQ(t.value("SELECT PROGRAM_NAME FROM SYS_PROGRAM_TABLE WHERE COMPOSE_ID = 4 AND PROGRAM_ID = 1"),
              "旧名称");
}

} // namespace
