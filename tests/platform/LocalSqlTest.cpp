/*
 * Checks the rewriting of the local SQL dialect into SQLite's, first as text and then by running
 * the result. A table pairs inputs with the exact output expected, and parameterNames is tested on
 * its own because the running tests bind their values through it. Those tests send each statement
 * through Sqlite::column, which translates, prepares, binds and collects the first column as
 * strings. The fixture builds a new in-memory database for each test, so every one starts from the
 * same five rows.
 */
#include "platform/db/LocalSql.h"
#include "platform/db/Gbk.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

using db::parameterNames;
using db::translateLocalSql;

namespace {

// One exact pair, blanks and letter case included. Where both halves are equal, the translator
// must leave the text alone.
struct Case {
    const char* local;
    const char* sqlite;
};

// Date literals are read month first and padded, so '1/5/2026' becomes '2026-01-05' and text
// comparison follows the calendar. A literal that names no real day, such as '2/30/2026', or that
// has a two-digit year, a leading blank or other separators stays as it is. SUBSTRING without FROM
// gets the start position 1.
const Case translations[] = {
    {"SELECT MAX(SubString(CLIENT_ID FROM 5 FOR 10)) From XB_CLIENT_TABLE WHERE SubString(CLIENT_ID FROM 1 "
     "FOR 4)= "
     "'2026'",
     "SELECT MAX(substr(CLIENT_ID, 5, 10)) From XB_CLIENT_TABLE WHERE substr(CLIENT_ID, 1, 4)= '2026'"},
    {" SUBSTRING(A.CLIENT_REGION_ID FROM 1 FOR 6) = '001002'",
     " substr(A.CLIENT_REGION_ID, 1, 6) = '001002'"},
    {"substring ( x  from 3 )", "substr(x, 3)"},
    {"SUBSTRING(x FOR 2)", "substr(x, 1, 2)"},
    // nested parentheses, calls and parameters in every argument
    {"SUBSTRING(TRIM((a || b)) FROM (:P + 1) * 2 FOR LENGTH(SUBSTRING(c FROM 2)))",
     "substr(TRIM((a || b)), (:P + 1) * 2, LENGTH(substr(c, 2)))"},
    {"SUBSTRING(SUBSTRING(x FROM 2 FOR 8) FROM 1 FOR 3)", "substr(substr(x, 2, 8), 1, 3)"},
    {"SUBSTRING((SELECT MAX(N) FROM T) FROM 1 FOR 2)", "substr((SELECT MAX(N) FROM T), 1, 2)"},
    // FROM / FOR inside literals, quoted names and comments stay put
    {"SUBSTRING(' FROM ' FROM 1 FOR 2)", "substr(' FROM ', 1, 2)"},
    {"SUBSTRING(\"FROM\" FROM 2)", "substr(\"FROM\", 2)"},
    {"SELECT 'SUBSTRING(x FROM 1 FOR 2)', \"EXTRACT(DAY FROM d)\" -- SUBSTRING(y FROM 1)\n FROM T",
     "SELECT 'SUBSTRING(x FROM 1 FOR 2)', \"EXTRACT(DAY FROM d)\" -- SUBSTRING(y FROM 1)\n FROM T"},
    {"SELECT * FROM T /* TRUE '12/15/2026' */ WHERE A = TRUE",
     "SELECT * FROM T /* TRUE '12/15/2026' */ WHERE A = 1"},
    // SUBSTRING in the comma form and unfinished calls are left alone
    {"SUBSTRING(x, 1, 2)", "SUBSTRING(x, 1, 2)"},
    {"SELECT SUBSTRING(x FROM 1", "SELECT SUBSTRING(x FROM 1"},
    {"SELECT T.SUBSTRING, TRUE_FLAG FROM T", "SELECT T.SUBSTRING, TRUE_FLAG FROM T"},
    // EXTRACT, in a WHERE and with the program's extra blanks
    {"SELECT COUNT(CLIENT_ID) FROM XB_CLIENT_TABLE WHERE ( EXTRACT(MONTH FROM DATE_FIELD1) =12 AND "
     "EXTRACT(DAY FROM DATE_FIELD1) = 15)",
     "SELECT COUNT(CLIENT_ID) FROM XB_CLIENT_TABLE WHERE ( CAST(substr(DATE_FIELD1, 6, 2) AS INTEGER) =12 "
     "AND "
     "CAST(substr(DATE_FIELD1, 9, 2) AS INTEGER) = 15)"},
    {" (EXTRACT(MONTH FROM  D ) =05 AND extract(day from  D ) = 07) ",
     " (CAST(substr(D, 6, 2) AS INTEGER) =05 AND CAST(substr(D, 9, 2) AS INTEGER) = 07) "},
    {"100 * EXTRACT(YEAR FROM A.D) + EXTRACT(MONTH FROM COALESCE(A.D, :X))",
     "100 * CAST(substr(A.D, 1, 4) AS INTEGER) + CAST(substr(COALESCE(A.D, :X), 6, 2) AS INTEGER)"},
    {"EXTRACT(HOUR FROM T)", "EXTRACT(HOUR FROM T)"},
    // date literals, also next to a parameter; other literals byte for byte
    {"SERVER_DATE <= '12/15/2026'", "SERVER_DATE <= '2026-12-15'"},
    {"AWAKE_DATE >= '1/5/2026' AND AWAKE_DATE <= :TO", "AWAKE_DATE >= '2026-01-05' AND AWAKE_DATE <= :TO"},
    {"D BETWEEN :FROM_DATE AND '12/20/2026'||:X", "D BETWEEN :FROM_DATE AND '2026-12-20'||:X"},
    {"SELECT '2/30/2026', '12/15/26', ' 12/15/2026', '12-15-2026', '2026/12/15'",
     "SELECT '2/30/2026', '12/15/26', ' 12/15/2026', '12-15-2026', '2026/12/15'"},
    {"WHERE STATUS = '未派工' OR NOTE = 'it''s TRUE FROM ''12/15/2026'''",
     "WHERE STATUS = '未派工' OR NOTE = 'it''s TRUE FROM ''12/15/2026'''"},
    // long digit runs are no date (and overflow nothing on the way)
    {"SELECT '12/15/99999999999999999999', '99999999999999999999/1/2026'",
     "SELECT '12/15/99999999999999999999', '99999999999999999999/1/2026'"},
    {"SET FLAG = true, OTHER = False", "SET FLAG = 1, OTHER = 0"},
    {"SELECT 'unterminated FROM", "SELECT 'unterminated FROM"},
};

// A mismatch does not end the loop, so one run reports every broken pair, each labelled with its
// input.
TEST(LocalSql, TranslatesTheOldDialect) {
    for (const Case& c : translations)
        EXPECT_EQ(translateLocalSql(QString::fromUtf8(c.local)), QString::fromUtf8(c.sqlite)) << c.local;
}

TEST(LocalSql, ListsParametersOnceOutsideLiterals) {
    // Names are compared without regard to case and the first spelling is kept: :Id and the second
    // :ID fold into ID. The order is that of first appearance, by which column() pairs names with
    // values.
    EXPECT_EQ(parameterNames("SELECT * FROM T WHERE A = :ID AND B = :name AND C = :Id OR D = :ID"),
              QStringList({"ID", "name"}));
    EXPECT_EQ(parameterNames("SELECT ':NO', \":NONE\" -- :X\n /* :Y */ FROM T WHERE T = '12:30' AND U = :P1"),
              QStringList({"P1"}));
    // A double colon, or a colon followed by a blank or a comma, starts no parameter. An
    // underscore or a Chinese character can begin a name.
    EXPECT_EQ(parameterNames("SELECT a::b, c : d, e:, :_x, :客户 FROM T"), QStringList({"_x", "客户"}));
    EXPECT_TRUE(parameterNames("").isEmpty());
}

// An in-memory database with the GBK collation, as the engine opens one.
class Sqlite {
public:
    // A collation belongs to one connection and has to be registered before the fixture's SQL,
    // whose GBK key column needs it to order the rows.
    Sqlite() {
        sqlite3_open(":memory:", &handle);
        db::registerGbkCollation(handle);
    }
    // sqlite3_close refuses while a statement is still open, so column() has to finalize each one
    // it prepares.
    ~Sqlite() { sqlite3_close(handle); }

    // A failed ASSERT returns from this function only; the caller carries on. It also requires the
    // void return type, which is why column() uses EXPECT instead.
    void exec(const char* sql) {
        char* error = nullptr;
        ASSERT_EQ(sqlite3_exec(handle, sql, nullptr, nullptr, &error), SQLITE_OK) << error;
    }

    // The translated statement's first column over all rows ("NULL" for a null), with parameters
    // bound by name in the order given.
    QStringList column(const QString& localSql, const QStringList& values = {}) {
        const QByteArray sql = translateLocalSql(localSql).toUtf8();
        sqlite3_stmt* stmt = nullptr;
        QStringList out;
        // If preparing fails, stmt stays null: the loop condition below then skips stepping, and
        // sqlite3_finalize accepts null.
        EXPECT_EQ(sqlite3_prepare_v2(handle, sql.constData(), -1, &stmt, nullptr), SQLITE_OK)
            << sqlite3_errmsg(handle) << "\n"
            << sql.constData();
        const QStringList names = parameterNames(localSql);
        EXPECT_EQ(names.size(), values.size());
        for (int i = 0; i < names.size() && i < values.size(); ++i) {
            // SQLite counts the colon as part of a parameter's name, while parameterNames leaves
            // it off.
            const int index = sqlite3_bind_parameter_index(stmt, (":" + names[i]).toUtf8().constData());
            // SQLITE_TRANSIENT makes SQLite copy the bytes, which is needed because the temporary
            // from toUtf8() is gone after this statement.
            sqlite3_bind_text(stmt, index, values[i].toUtf8().constData(), -1, SQLITE_TRANSIENT);
        }
        while (stmt && sqlite3_step(stmt) == SQLITE_ROW) {
            // Numbers arrive as text too, so a count of two compares as "2". The pointer is valid
            // only until the next step, hence the copy into out.
            auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
            out << (text ? QString::fromUtf8(text) : QStringLiteral("NULL"));
        }
        sqlite3_finalize(stmt);
        return out;
    }

    sqlite3* handle = nullptr;
};

class LocalSqlOnSqlite : public ::testing::Test {
protected:
    // Dates are stored as year-month-day text, the form that translated literals take. The rows
    // are listed in key order, digits before K, and expectations without ORDER BY follow that
    // order.
    void SetUp() override {
        base.exec("CREATE TABLE XB_CLIENT_TABLE (CLIENT_ID VARCHAR(14) COLLATE GBK PRIMARY KEY,"
                  " CLIENT_NAME VARCHAR(40) COLLATE GBK, DATE_FIELD1 DATE, SERVER_DATE DATE) WITHOUT ROWID");
        base.exec("INSERT INTO XB_CLIENT_TABLE VALUES"
                  " ('2025000417', '甲', '1980-12-15', '2026-12-14'),"
                  " ('2026000009', '乙', '1975-12-15', '2026-12-15'),"
                  " ('2026000012', '丙', '1990-05-07', '2026-12-16'),"
                  " ('K2026000003', '丁', NULL, NULL),"
                  " ('K2026000021', '戊', '2001-12-05', '2027-01-02')");
    }
    Sqlite base;
};

// '2026000012' from position 5 gives '000012', the greater of the two 2026 serials; asking for 10
// characters just stops at the end. Serials are zero-padded, so MAX over text finds the highest
// number. The K rows drop out of the first query, as they begin with 'K202'.
TEST_F(LocalSqlOnSqlite, NumberingStatementsGiveTheHighestSerial) {
    EXPECT_EQ(base.column("SELECT MAX(SubString(CLIENT_ID FROM 5 FOR 10)) From XB_CLIENT_TABLE WHERE "
                          "SubString(CLIENT_ID FROM 1 FOR 4)= '2026'"),
              QStringList{"000012"});
    // kind "Y" with a prefix: date part after the prefix, then the prefix test
    EXPECT_EQ(
        base.column("SELECT MAX(SubString(CLIENT_ID FROM 6 FOR 10)) From XB_CLIENT_TABLE WHERE "
                    "SubString(CLIENT_ID FROM 2 FOR 4)= '2026' AND  SubString(CLIENT_ID FROM 1 FOR 1) = 'K'"),
        QStringList{"000021"});
    // a year with no row yet: MAX over nothing is NULL
    EXPECT_EQ(base.column("SELECT MAX(SubString(CLIENT_ID FROM 5 FOR 10)) From XB_CLIENT_TABLE WHERE "
                          "SubString(CLIENT_ID FROM 1 FOR 4)= '2030'"),
              QStringList{"NULL"});
}

TEST_F(LocalSqlOnSqlite, BirthdayConditionMatchesMonthAndDay) {
    EXPECT_EQ(
        base.column("SELECT COUNT(CLIENT_ID) FROM XB_CLIENT_TABLE WHERE ( EXTRACT(MONTH FROM DATE_FIELD1) =12"
                    " AND EXTRACT(DAY FROM DATE_FIELD1) = 15)"),
        QStringList{"2"});
    // The cast turns '05' into the integer 5, which equals the literal 05; uncast text would not
    // match a number.
    EXPECT_EQ(
        base.column("SELECT CLIENT_ID FROM XB_CLIENT_TABLE WHERE (EXTRACT(MONTH FROM  DATE_FIELD1) =05 AND "
                    "EXTRACT(DAY FROM  DATE_FIELD1 ) = 07)"),
        QStringList{"2026000012"});
    // The row without a date yields NULL, not 0.
    EXPECT_EQ(base.column("SELECT EXTRACT(YEAR FROM DATE_FIELD1) FROM XB_CLIENT_TABLE"),
              QStringList({"1980", "1975", "1990", "NULL", "2001"}));
}

TEST_F(LocalSqlOnSqlite, DateLiteralsAndParametersCompareAsDates) {
    // The days 12-14 and 12-15 count, the bound included; the row with a NULL date satisfies no
    // comparison.
    EXPECT_EQ(base.column("SELECT COUNT(*) FROM XB_CLIENT_TABLE WHERE SERVER_DATE <= '12/15/2026'"),
              QStringList{"2"});
    // '1/2/2027' means January 2 and becomes '2027-01-02', which still admits the last row. Bound
    // values are not translated, so they are passed in stored form.
    EXPECT_EQ(base.column(
                  "SELECT CLIENT_ID FROM XB_CLIENT_TABLE WHERE SERVER_DATE >= :FROM_DATE AND SERVER_DATE <= "
                  "'1/2/2027' AND CLIENT_NAME <> :NAME",
                  {"2026-12-15", "乙"}),
              QStringList({"2026000012", "K2026000021"}));
}

} // namespace
