/*
 * Runs the SQL helper functions against a test database whose table T the fixture fills with two
 * rows, and compares their answers with values read directly through the fixture. Two ways of
 * failing are set against each other: the Exec helpers answer false, while the Select and Open
 * helpers throw EDatabaseError. Values reach a statement as bound :NAME parameters; the Format
 * variants also paste %1 and %2 pieces into its text.
 */
#include "core/SqlFunctions.h"
#include "platform/db/Query.h"
#include "platform/system/Exceptions.h"
#include "tests/support/TestDatabase.h"

#include <QStringList>
#include <QWidget>
#include <gtest/gtest.h>

namespace {
const QString kDb = QStringLiteral("XBServerDataBase");

class SqlFunctionsTest : public ::testing::Test {
protected:
    // The rows go in with '0012' before '0003', so a test that orders by ID and gets '0003' first
    // shows that the ordering took effect. TXT holds one grouped number and one plain word for the
    // number conversions.
    void SetUp() override {
        t.exec("CREATE TABLE T (ID VARCHAR(6) COLLATE GBK PRIMARY KEY, NAME VARCHAR(20) COLLATE GBK, "
               "AMOUNT MONEY, TXT VARCHAR(20)) WITHOUT ROWID;"
               "INSERT INTO T VALUES ('0012', '甲', 10.5, '2,500.00');"
               "INSERT INTO T VALUES ('0003', '乙', 2, 'abc');");
    }
    TestDatabase t;
};
} // namespace

TEST_F(SqlFunctionsTest, ExecSqlRunsBoundStatementsAndSwallowsFailures) {
    // The second parameter is given as "name" for :NAME, so names must match regardless of case.
    // The apostrophe in O'Brien survives because the value is bound, not pasted.
    EXPECT_TRUE(
        ExecSql(kDb, "INSERT INTO T (ID, NAME) VALUES (:ID, :NAME)", {{"ID", "0020"}, {"name", "O'Brien"}}));
    EXPECT_EQ(t.value("SELECT NAME FROM T WHERE ID = '0020'").toString(), "O'Brien");
    // A duplicate key, a syntax error, an unknown parameter and an unknown database are all just false.
    EXPECT_FALSE(ExecSql(kDb, "INSERT INTO T (ID) VALUES (:ID)", {{"ID", "0012"}}));
    EXPECT_FALSE(ExecSql(kDb, "INSERT INTO"));
    EXPECT_FALSE(ExecSql(kDb, "DELETE FROM T WHERE ID = :ID", {{"OTHER", "1"}}));
    EXPECT_FALSE(ExecSql("NoSuchDataBase", "DELETE FROM T"));
    EXPECT_TRUE(t.messages.shown().empty());
    // Two fixture rows plus '0020' make three: none of the failed statements, the DELETE with the
    // wrong parameter included, touched the table.
    EXPECT_EQ(t.value("SELECT COUNT(*) FROM T").toInt(), 3);
}

TEST_F(SqlFunctionsTest, SelectFunctionsReadTheFirstRow) {
    EXPECT_EQ(SelectString(kDb, "SELECT NAME FROM T WHERE ID = :ID", {{"ID", "0003"}}), "乙");
    EXPECT_EQ(SelectString(kDb, "SELECT NAME FROM T WHERE ID = 'none'"), "");
    EXPECT_EQ(SelectString(kDb, "SELECT MAX(ID) FROM T WHERE ID > 'x'"), ""); // MAX of no rows is NULL
    EXPECT_EQ(SelectString(kDb, "SELECT AMOUNT FROM T WHERE ID = '0012'"), "10.5");

    // The group separator is dropped, so '2,500.00' gives 2500; text that is no number and a
    // missing row both give 0.
    EXPECT_DOUBLE_EQ(SelectNumber(kDb, "SELECT TXT FROM T WHERE ID = '0012'"), 2500);
    EXPECT_DOUBLE_EQ(SelectNumber(kDb, "SELECT TXT FROM T WHERE ID = '0003'"), 0);
    EXPECT_DOUBLE_EQ(SelectNumber(kDb, "SELECT TXT FROM T WHERE ID = 'none'"), 0);
    // The substrings are the texts '12' and '03'; the greater one, '12', is then converted to 12.
    EXPECT_DOUBLE_EQ(SelectNumber(kDb, "SELECT MAX(SUBSTRING(ID FROM 3 FOR 2)) FROM T"), 12);
    EXPECT_DOUBLE_EQ(SelectNumber(kDb, "SELECT COUNT(ID) FROM T WHERE NAME = :N", {{"N", "甲"}}), 1);

    // The result's shape follows the row: null without a row, the bare value for one column, a
    // list in column order for several.
    EXPECT_TRUE(SelectRowValues(kDb, "SELECT ID FROM T WHERE ID = 'none'").isNull());
    EXPECT_EQ(SelectRowValues(kDb, "SELECT NAME FROM T WHERE ID = '0003'").toString(), "乙");
    const QVariantList row = SelectRowValues(kDb, "SELECT ID, NAME, AMOUNT FROM T ORDER BY ID").toList();
    ASSERT_EQ(row.size(), 3);
    EXPECT_EQ(row[0].toString(), "0003");
    EXPECT_EQ(row[1].toString(), "乙");
    EXPECT_DOUBLE_EQ(row[2].toDouble(), 2);
}

TEST_F(SqlFunctionsTest, OpenSqlHandsOverTheOpenQueryAndFailuresPassOn) {
    {
        // Both amounts, 10.5 and 2, exceed 1. The query counts among the database's datasets until
        // the block ends and the pointer frees it, which the emptiness check at the end relies on.
        const std::unique_ptr<TQuery> q =
            OpenSql(kDb, "SELECT ID, NAME FROM T WHERE AMOUNT > :A ORDER BY ID", {{"A", 1}});
        ASSERT_TRUE(q->Active());
        EXPECT_EQ(q->RecordCount(), 2);
        EXPECT_EQ(q->FieldByName("NAME")->AsString(), "乙");
        EXPECT_EQ(t.db().DataSets().size(), 1);
    }
    // A colon inside a literal is no parameter.
    EXPECT_EQ(SelectString(kDb, "SELECT 'a:b' FROM T"), "a:b");

    EXPECT_THROW(OpenSql(kDb, "SELECT * FROM NO_SUCH_TABLE"), EDatabaseError);
    EXPECT_THROW(SelectString(kDb, "SELECT * FROM NO_SUCH_TABLE"), EDatabaseError);
    EXPECT_THROW(SelectNumber(kDb, "SELEC 1"), EDatabaseError);
    EXPECT_THROW(SelectRowValues(kDb, "SELECT NOPE FROM T"), EDatabaseError);
    // The window outlives the last check, so its destruction cannot hide a query left behind by
    // the failed open.
    QWidget window;
    EXPECT_THROW(OpenSqlFor(kDb, "SELECT * FROM NO_SUCH_TABLE", &window), EDatabaseError);
    EXPECT_TRUE(t.db().DataSets().isEmpty()); // nothing stays open
}

TEST_F(SqlFunctionsTest, FormatVariantsTakeOnlyNamesAndNumbers) {
    EXPECT_EQ(SelectStringFormat(kDb, "SELECT %1 FROM %2 WHERE ID = :ID", {"NAME", "T"}, {{"ID", "0012"}}),
              "甲");
    EXPECT_EQ(SelectRowValuesFormat(kDb, "SELECT COUNT(*) FROM T WHERE AMOUNT > %1", {"2.5"}).toInt(), 1);
    EXPECT_TRUE(ExecSqlFormat(kDb, "UPDATE T SET AMOUNT = %1 WHERE ID = :ID", {"7"}, {{"ID", "0003"}}));
    EXPECT_EQ(t.value("SELECT AMOUNT FROM T WHERE ID = '0003'").toDouble(), 7);

    // A value pasted in as a piece would change the statement: refused.
    EXPECT_FALSE(ExecSqlFormat(kDb, "DELETE FROM T WHERE NAME = '%1'", {"x' OR '1'='1"}));
    EXPECT_THROW(SelectStringFormat(kDb, "SELECT NAME FROM T WHERE ID = '%1'", {"0012' --"}), EDatabaseError);
    // Pasted in, the first piece would give NAME = 'x' OR '1'='1', which matches each row; both
    // rows still being there shows the DELETE never ran.
    EXPECT_EQ(t.value("SELECT COUNT(*) FROM T").toInt(), 2);
}
