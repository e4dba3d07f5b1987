// Record identifiers made from the time: a taken second gives way to the next free one.
#include "core/XBNumbering.h"
#include "platform/db/Database.h"
#include "tests/support/TestDatabase.h"

#include <gtest/gtest.h>

namespace {

TEST(TimestampId, ATakenSecondGivesWayToTheNextFreeOne) {
    TestDatabase t;
    t.exec("CREATE TABLE T (ID VARCHAR(16) PRIMARY KEY, OTHER VARCHAR(16)) WITHOUT ROWID;"
           "INSERT INTO T VALUES ('F250301101010', NULL), ('F250301101011', NULL), ('250301101010', NULL)");
    const QDateTime at(QDate(2025, 3, 1), QTime(10, 10, 10));
    const QString db = db::ServerDatabaseName;
    EXPECT_EQ(XBFreeTimestampId(db, "T", "ID", "F", at), "F250301101012");
    EXPECT_EQ(XBFreeTimestampId(db, "T", "ID", "", at), "250301101011");
    EXPECT_EQ(XBFreeTimestampId(db, "T", "ID", "G", at), "G250301101010");
    // A column the table does not have, or no table: the time itself.
    EXPECT_EQ(XBFreeTimestampId(db, "T", "NOPE", "F", at), "F250301101010");
    EXPECT_EQ(XBFreeTimestampId(db, "NO_TABLE", "ID", "F", at), "F250301101010");
}

} // namespace
