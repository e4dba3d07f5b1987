#include "core/ColumnLayoutStore.h"
#include "platform/system/Exceptions.h"
#include "tests/support/StatementLog.h"
#include "tests/support/TestDatabase.h"

#include <gtest/gtest.h>

namespace {

using Entry = ColumnLayoutStore::Entry;

// Two layout tables of the shape of controls/tables.sql, one without positions; a width of 1000
// pixels or more cannot be written.
struct ColumnLayoutStoreTest : ::testing::Test {
    TestDatabase t;
    void SetUp() override {
        t.exec("CREATE TABLE LAYOUT (USE_ID VARCHAR(6) COLLATE GBK, FORM_NAME VARCHAR(40) COLLATE GBK, "
               "DBGRID_NAME VARCHAR(20) COLLATE GBK, FIELD_NAME VARCHAR(40) COLLATE GBK, "
               "FIELD_WIDTH FLOAT CHECK (FIELD_WIDTH < 1000), FIELD_ORDER FLOAT);"
               "CREATE TABLE WIDTHS (USE_ID VARCHAR(6) COLLATE GBK, FORM_NAME VARCHAR(40) COLLATE GBK, "
               "DBGRID_NAME VARCHAR(20) COLLATE GBK, FIELD_NAME VARCHAR(40) COLLATE GBK, FIELD_WIDTH FLOAT)");
    }
    static ColumnLayoutStore store(const QString& table = "LAYOUT", const QString& user = "U1",
                                   const QString& grid = "DBGrid1") {
        return {.databaseName = "XBServerDataBase",
                .tableName = table,
                .userId = user,
                .formName = "ClientForm",
                .gridName = grid,
                .hasOrder = table == "LAYOUT"};
    }
    // "NAME width position" of every entry.
    static QStringList texts(const QList<Entry>& entries) {
        QStringList out;
        for (const Entry& e : entries)
            out << (e.name + ' ' + e.width + ' ' + e.position).trimmed();
        return out;
    }
};

} // namespace

TEST_F(ColumnLayoutStoreTest, SaveUpdatesRowsAndAddsMissingOnesWithoutReadingThem) {
    t.exec("INSERT INTO LAYOUT VALUES ('U1', 'ClientForm', 'DBGrid1', 'ID', 100, 0);"
           "INSERT INTO LAYOUT VALUES ('U1', 'ClientForm', 'DBGrid1', 'NAME', 130, 1);"
           "INSERT INTO LAYOUT VALUES ('U2', 'ClientForm', 'DBGrid1', 'ID', 70, 0);"
           "INSERT INTO LAYOUT VALUES ('U1', 'ClientForm', 'DBGrid2', 'ID', 60, 0)");
    {
        StatementLog log(t.db());
        store().save({{"ID", "120", "2"}, {"NOTE", "80.5", "0"}, {"FEE", "5000", "1"}, {"NAME", "131", "1"}});
        EXPECT_TRUE(log.matching("SELECT").isEmpty()) << log.statements().join('\n').toStdString();
        // One update per column, an insert for the two without a row (the too wide one fails).
        EXPECT_EQ(log.matching("UPDATE").size(), 4);
        EXPECT_EQ(log.matching("INSERT").size(), 2);
    }
    EXPECT_EQ(texts(store().read(true, -1)), QStringList({"NOTE 80.5 0", "NAME 131 1", "ID 120 2"}));
    EXPECT_EQ(texts(store().read(false, -1)), QStringList({"ID 120 2", "NAME 131 1", "NOTE 80.5 0"}));
    // Other users and grids keep their rows.
    EXPECT_EQ(texts(store("LAYOUT", "U2").read(true, -1)), QStringList{"ID 70 0"});
    EXPECT_EQ(texts(store("LAYOUT", "U1", "DBGrid2").read(true, -1)), QStringList{"ID 60 0"});

    // A table name that is no plain name never reaches a statement.
    EXPECT_THROW(store("LAYOUT; DROP TABLE LAYOUT").save({{"ID", "1", "0"}}), EDatabaseError);
    EXPECT_THROW(store("LAYOUT WHERE 1").read(true, -1), EDatabaseError);
    EXPECT_FALSE(store("LAYOUT--").removeUser());
    EXPECT_EQ(t.value("SELECT COUNT(*) FROM LAYOUT").toInt(), 5);
}

TEST_F(ColumnLayoutStoreTest, ATableWithoutPositionsKeepsWidthsByName) {
    t.exec("INSERT INTO WIDTHS VALUES ('U1', 'ClientForm', 'DBGrid1', NULL, 90);"
           "INSERT INTO WIDTHS VALUES ('U1', 'ClientForm', 'DBGrid1', 'NAME', 130);"
           "INSERT INTO WIDTHS VALUES ('U1', 'ClientForm', 'DBGrid1', 'ID', 100)");
    const ColumnLayoutStore widths = store("WIDTHS");
    // By name even when asked by position; the row without a name counts towards the rows read.
    EXPECT_EQ(texts(widths.read(true, -1)), QStringList({"ID 100", "NAME 130"}));
    EXPECT_EQ(texts(widths.read(true, 2)), QStringList{"ID 100"});
    widths.save({{"NAME", "150", "3"}, {"FEE", "60", ""}});
    EXPECT_EQ(texts(widths.read(false, -1)), QStringList({"FEE 60", "ID 100", "NAME 150"}));
}
