/*
 * Checks the builders that turn tree codes into SQL conditions, both as exact text and by running
 * them. A prefix test on a code column cannot use an index, so CodePrefixCondition adds a range
 * from the code up to its successor in GBK order; the tests prove that the range selects the same
 * rows in the same order and that SQLite searches the index for it. Values go into a caller's list
 * in the order of the "?" marks, and that order has to hold when conditions are combined. Company
 * and region trees are also walked down for subtrees and up for path names.
 */
#include "core/ConditionBuilders.h"
#include "platform/db/Gbk.h"
#include "platform/db/GbkCollation.h"
#include "platform/db/Query.h"
#include "tests/support/TestDatabase.h"

#include <gtest/gtest.h>

namespace {

// The character of the highest GBK code, from the collation's own tables.
QString highestGbkCharacter() {
    // Walks the sort keys downwards and takes the first one whose character maps back to the same
    // key. The second test skips keys whose character sorts under another key. An empty result
    // means that no such key exists, which the successor test asserts against.
    const db::gbk::Tables& t = db::gbk::tables();
    for (uint32_t k = 0xFFFE; k > 0; --k)
        if (t.chr[k] != db::gbk::NoCode && db::gbk::keyOf(t, t.chr[k]) == k) return QString(QChar(t.chr[k]));
    return {};
}

// The successor raises the last character to the next one in GBK order, not to the next digit:
// "009" gives "00:". A last character that is already the highest is dropped and the one before it
// is raised, so "0" plus one or two highest characters gives "1".
TEST(ConditionBuilders, PrefixSuccessorsByGbkCode) {
    const QString top = highestGbkCharacter();
    ASSERT_FALSE(top.isEmpty());
    const struct {
        QString prefix, successor;
    } cases[] = {
        {"001", "002"},          {"009", "00:"},         {"00z", "00{"},
        {"0A9Z", "0A9["},        {"北京", "北惊"}, // GBK B1B1 BEA9 -> BEAA
        {"0" + top, "1"},        {"0" + top + top, "1"}, {"京" + top, "惊"},
        {"00\U0001F600", "00@"}, // outside GBK: sorts as "?"
    };
    for (const auto& c : cases) {
        EXPECT_EQ(CodePrefixSuccessor(c.prefix), c.successor) << c.prefix.toStdString();
        // The successor serves as an exclusive upper bound, so it has to sort after the prefix
        // under the same collation as the column.
        EXPECT_GT(db::gbkCompare(c.successor, c.prefix), 0);
    }
    // Null means that there is no upper bound: an empty prefix has no character to raise, and a
    // run of highest characters has none left after dropping them.
    EXPECT_TRUE(CodePrefixSuccessor("").isNull());
    EXPECT_TRUE(CodePrefixSuccessor(top).isNull());
    EXPECT_TRUE(CodePrefixSuccessor(top + top).isNull());
}

// Each level is three characters wide, so level 2 compares the first 6. Level 0 gives an empty
// string, that is, no condition. The subtree forms take the length from the code itself: 3 for
// "001", 9 for "001002003".
TEST(ConditionBuilders, PrefixConditionsByLevel) {
    EXPECT_EQ(RegionPrefixCondition("001002", 2, "A"),
              " SUBSTRING(A.CLIENT_REGION_ID FROM 1 FOR 6) = '001002'");
    EXPECT_EQ(RegionPrefixCondition("001002", 0, "A"), "");
    EXPECT_EQ(RegionSubtreeCondition("001"), " SUBSTRING(CLIENT_REGION_ID FROM 1 FOR 3) = '001'");
    EXPECT_EQ(RegionSubtreeCondition("001002003"), " SUBSTRING(CLIENT_REGION_ID FROM 1 FOR 9) = '001002003'");
    EXPECT_EQ(AdjunctTypeSubtreeCondition("002"), " SUBSTRING(ADJUNCT_TYPE_ID FROM 1 FOR 3) = '002'");
    EXPECT_EQ(EndproductTypePrefixCondition("004001", 2, "B"),
              " SUBSTRING(B.ENDPRODUCT_TYPE_ID FROM 1 FOR 6) = '004001'");
}

// Codes of every level of a tree and beside it, in a client table keyed and indexed as the
// clients' folder declares it, each case's rows and their order selected by the prefix test alone,
// by CodePrefixCondition and by ClientCodeCondition.
class PrefixRanges : public ::testing::Test {
protected:
    void SetUp() override {
        // The table is WITHOUT ROWID, so its rows are stored in CLIENT_RECORD_ID order and a full
        // scan returns them that way. Reading through the region index would return them by region
        // code instead, which is what the tied order in the range test can detect.
        t.exec("CREATE TABLE XB_CLIENT_TABLE (CLIENT_RECORD_ID VARCHAR(16) COLLATE GBK PRIMARY KEY, "
               "CLIENT_REGION_ID VARCHAR(16) COLLATE GBK, CLIENT_NAME VARCHAR(50) COLLATE GBK) WITHOUT ROWID;"
               "CREATE INDEX XB_CLIENT_TABLE_CLIENT_REGION_ID ON XB_CLIENT_TABLE (CLIENT_REGION_ID)");
        TStatement add(t.db(),
                       "INSERT INTO XB_CLIENT_TABLE (CLIENT_RECORD_ID, CLIENT_REGION_ID, CLIENT_NAME) "
                       "VALUES (?1, ?2, ?3)");
        const QString top = highestGbkCharacter();
        const QStringList codes{"001",
                                "001001",
                                "001001001",
                                "001001009",
                                "001009",
                                "001009999",
                                "00100",
                                "0010",
                                "001z",
                                "001{",
                                "001:",
                                "002",
                                "009",
                                "009z",
                                "00:",
                                "01",
                                "0",
                                "",
                                "00" + top,
                                "00" + top + "1",
                                "00" + top + top,
                                top,
                                top + top,
                                top + "001",
                                "北京",
                                "北京001",
                                "北京z",
                                "北惊",
                                "北京" + top,
                                "00\U0001F600",
                                "00?",
                                "00@",
                                "A01",
                                "a01",
                                "Z",
                                "z"};
        int n = 0;
        for (const QString& code : codes) {
            // Two rows a code, the second named before the first; the names tie across codes.
            for (int k = 0; k < 2; ++k) {
                // A statement that has been stepped must be reset before SQLite accepts new
                // bindings for it.
                add.Reset();
                add.Bind(1, QStringLiteral("R%1").arg(n++, 3, 10, QLatin1Char('0')));
                add.Bind(2, code);
                // The key above has already raised n, so R000 gets (36 - 1) % 7 = 0 and R007, a
                // row of another code, gets (36 - 8) % 7 = 0 as well. Such shared names leave
                // ORDER BY CLIENT_NAME undecided between codes. Beyond n = 36 the remainder is
                // zero or negative, which merely gives more names.
                add.Bind(3, QStringLiteral("名%1").arg((codes.size() - n) % 7));
                add.Step();
            }
        }
        // A row without a region code. Comparisons with NULL are not true, so neither the prefix
        // test nor the range may return it.
        add.Reset();
        add.Bind(1, QStringLiteral("R999"));
        add.Bind(2, QVariant());
        add.Bind(3, QStringLiteral("空"));
        add.Step();
    }
    // The keys of the rows of `where` with its "?" values bound in order, in the order `order` gives.
    QStringList rows(QString where, const QVariantList& values, const QString& order) {
        // Replaces the leftmost remaining "?" on each pass, which keeps the numbering in step with
        // the order of the values. The prefix form is passed without values, so the loop leaves
        // the "?" inside its literal '00?' alone.
        for (int i = 1; i <= values.size(); ++i) // no "?" in the literals of the bound forms
            where.replace(where.indexOf('?'), 1, QStringLiteral(":P%1").arg(i));
        TQuery q;
        q.SetSQL("SELECT CLIENT_RECORD_ID FROM XB_CLIENT_TABLE WHERE " + where + order);
        // Parameters are filled after SetSQL, since their names come from the statement text; P1
        // takes the first value.
        for (int i = 0; i < values.size(); ++i)
            q.ParamByName(QStringLiteral("P%1").arg(i + 1))->SetValue(values[i]);
        q.Open();
        QStringList out;
        for (q.First(); !q.Eof(); q.Next())
            out << q.Fields(0)->AsString();
        return out;
    }
    // This statement goes to SQLite directly, so SUBSTRING(... FROM 1 FOR 3) is rewritten as
    // substr(..., 1, 3). The replacement matches the column without an alias. Unbound "?" marks do
    // no harm because EXPLAIN QUERY PLAN does not run the query.
    QString plan(const QString& where) {
        TStatement st(t.db(),
                      "EXPLAIN QUERY PLAN SELECT CLIENT_RECORD_ID, CLIENT_NAME FROM XB_CLIENT_TABLE WHERE " +
                          QString(where).replace("SUBSTRING(CLIENT_REGION_ID FROM 1 FOR ",
                                                 "substr(CLIENT_REGION_ID, 1, "));
        QString out;
        // Column 3 of a query plan row holds its description, such as the index used and its
        // bounds.
        while (st.Step())
            out += st.Column(3).toString() + '\n';
        return out;
    }
    TestDatabase t;
};

// Code and length vary independently. With "001" and 6, the first six characters must equal "001",
// which finds the code itself and not its children. With "001001" and 3, three characters can
// never equal six, so both forms must find nothing.
TEST_F(PrefixRanges, TheRangeSelectsTheRowsOfThePrefixTestThroughTheIndexAndTheClientsKeepTheirOrder) {
    const QString top = highestGbkCharacter();
    const struct {
        QString code;
        int length;
    } cases[] = {
        {"001", 3},     {"001001", 6}, {"001001001", 9}, {"001009", 6},       {"009", 3},      {"00:", 3},
        {"0", 1},       {"01", 2},     {"001", 6},       {"001001", 3},       {"00" + top, 3}, {top, 1},
        {top + top, 2}, {"北京", 2},   {"北京001", 5},   {"00\U0001F600", 3}, {"00?", 3},      {"a01", 3},
        {"Z", 1},       {"", 0},       {"", 2},
    };
    const QString column = "CLIENT_REGION_ID";
    // Orders the keys make total, and one under which rows of different codes tie.
    const QStringList total{" ORDER BY CLIENT_RECORD_ID", " ORDER BY CLIENT_NAME DESC, CLIENT_RECORD_ID",
                            " ORDER BY +CLIENT_REGION_ID, CLIENT_NAME, CLIENT_RECORD_ID"};
    const QString tied = " ORDER BY CLIENT_NAME";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code.toStdString() + " " + std::to_string(c.length));
        QVariantList values, clientValues;
        const QString range = CodePrefixCondition(column, c.code, c.length, values);
        const QString clients = ClientCodeCondition({}, column, c.code, c.length, clientValues);
        // A length of zero gives no condition, and an empty text after WHERE could not run, so the
        // case ends here.
        if (c.length <= 0) {
            EXPECT_TRUE(range.isEmpty());
            EXPECT_TRUE(clients.isEmpty());
            continue;
        }
        // Works on a copy because replace changes the string in place. Quotes are doubled since
        // this comparison form holds the code as a literal instead of a bound value.
        QString literal = c.code;
        const QString prefix = QStringLiteral("SUBSTRING(CLIENT_REGION_ID FROM 1 FOR %1) = '%2'")
                                   .arg(c.length)
                                   .arg(literal.replace("'", "''"));
        for (const QString& order : total) {
            EXPECT_EQ(rows(range, values, order), rows(prefix, {}, order)) << order.toStdString();
            EXPECT_EQ(rows(clients, clientValues, order), rows(prefix, {}, order)) << order.toStdString();
        }
        // The clients are visited in their key order, as the table's walk visits them.
        EXPECT_EQ(rows(clients, clientValues, tied), rows(prefix, {}, tied));
        // Guards against two empty results agreeing with each other. size() counts UTF-16 units,
        // so the code with the character outside GBK has 4 against a length of 3 and is left out
        // of this check.
        if (c.length == int(c.code.size()) && !c.code.isEmpty())
            EXPECT_FALSE(rows(prefix, {}, total[0]).isEmpty()) << "a code of the fixture";
        // The plan must show both ends of the range, or just the lower one when the code has no
        // successor. SQLite writes ">?" here even though the condition uses ">=".
        const QString bounds = CodePrefixSuccessor(c.code).isNull()
                                   ? "(CLIENT_REGION_ID>?)"
                                   : "(CLIENT_REGION_ID>? AND CLIENT_REGION_ID<?)";
        for (const QString& where : {range, clients}) {
            const QString used = plan(where);
            EXPECT_TRUE(used.contains("INDEX XB_CLIENT_TABLE_CLIENT_REGION_ID " + bounds))
                << used.toStdString();
        }
        // The opening parenthesis after the index name is part of the text looked for: it marks a
        // search within bounds, as opposed to a mere mention of the index.
        EXPECT_FALSE(plan(prefix).contains("XB_CLIENT_TABLE_CLIENT_REGION_ID ("))
            << "the prefix test alone scans";
    }
}

TEST_F(PrefixRanges, TheConditionsBindTheirCodes) {
    // The list already holds a value, which shows that the builder appends and does not clear.
    // Three values follow: lower bound, successor, and the code once more for the exact test.
    QVariantList values{"before"};
    EXPECT_EQ(CodePrefixCondition("B.CLIENT_REGION_ID", "001002", 6, values),
              " (B.CLIENT_REGION_ID >= ? AND B.CLIENT_REGION_ID < ? AND SUBSTRING(B.CLIENT_REGION_ID FROM 1 "
              "FOR 6) = ?)");
    EXPECT_EQ(values, (QVariantList{"before", "001002", "001003", "001002"}));
    // The highest character has no successor, so the upper bound is left out together with its
    // value. Marks and values must stay equal in number.
    const QString top = highestGbkCharacter();
    QVariantList highest;
    EXPECT_EQ(CodePrefixCondition("CODE", top, 1, highest),
              " (CODE >= ? AND SUBSTRING(CODE FROM 1 FOR 1) = ?)");
    EXPECT_EQ(highest, (QVariantList{top, top}));
    // A length of zero must also leave the list untouched, or later values would bind to the wrong
    // marks.
    QVariantList none;
    EXPECT_EQ(CodePrefixCondition("CODE", "001", 0, none), "");
    EXPECT_EQ(ClientCodeCondition("B", "CLIENT_REGION_ID", "001", 0, none), "");
    EXPECT_TRUE(none.isEmpty());
    // The alias is used again inside the sub-select, so the inner condition reads the inner table.
    // The range chooses record keys, and the outer query then visits clients by key.
    QVariantList clients;
    EXPECT_EQ(
        ClientCodeCondition("B", "CLIENT_REGION_ID", "009", 3, clients),
        " B.CLIENT_RECORD_ID IN (SELECT B.CLIENT_RECORD_ID FROM XB_CLIENT_TABLE B WHERE (B.CLIENT_REGION_ID "
        ">= ? AND B.CLIENT_REGION_ID < ? AND SUBSTRING(B.CLIENT_REGION_ID FROM 1 FOR 3) = ?))");
    EXPECT_EQ(clients, (QVariantList{"009", "00:", "009"}));
    // The seven characters of this code give a compared length of 6, whole groups of three, while
    // the bound values keep the full code.
    QVariantList level;
    EXPECT_EQ(
        ClientCodeSubtreeCondition({}, "ENDPRODUCT_TYPE_ID", "0040010", level),
        " CLIENT_RECORD_ID IN (SELECT CLIENT_RECORD_ID FROM XB_CLIENT_TABLE WHERE (ENDPRODUCT_TYPE_ID >= ? "
        "AND ENDPRODUCT_TYPE_ID < ? AND SUBSTRING(ENDPRODUCT_TYPE_ID FROM 1 FOR 6) = ?))");
    EXPECT_EQ(level, (QVariantList{"0040010", "0040011", "0040010"}));
    // The given condition is wrapped unchanged, including its named parameter.
    EXPECT_EQ(ClientSubsetCondition("B", "B.CLIENT_NAME = :FIND1"),
              " B.CLIENT_RECORD_ID IN (SELECT B.CLIENT_RECORD_ID FROM XB_CLIENT_TABLE B WHERE B.CLIENT_NAME "
              "= :FIND1)");
}

// A condition qualifies when its columns are all written with the alias B, so that it can stand in
// a sub-select that has B alone. Text inside closed quotes is ignored, even 'A.SERVER_ID' or
// '(SELECT)'. Refused are names without an alias, a lowercase b, sub-selects, quoted names,
// comments, semicolons, an unclosed quote, and a condition that names no column at all.
TEST(ConditionBuilders, AConditionOnOneAliasOnly) {
    const struct {
        const char* condition;
        bool onB;
    } cases[] = {
        {"(B.CLIENT_NAME Like :FIND1 ESCAPE '\\')", true},
        {" (B.CLIENT_REGION_ID >= :FIND1 AND B.CLIENT_REGION_ID < :FIND2 AND SUBSTRING(B.CLIENT_REGION_ID "
         "FROM "
         "1 FOR 3) = :FIND3)",
         true},
        {"(10000 * EXTRACT(YEAR FROM B.SELL_DATE) + 100 * EXTRACT(MONTH FROM B.SELL_DATE)) + EXTRACT(DAY "
         "FROM "
         "B.SELL_DATE) >= :FIND1",
         true},
        {"(B.CLIENT_NAME Like :FIND1 ESCAPE '\\') OR NOT (B.CLIENT_ID = :FIND2) AND B.X IS NULL", true},
        {"B.CLIENT_NAME = 'A.SERVER_ID' AND B.CLIENT_ADD = 'it''s (SELECT)'", true},
        {"B.SERVER_NUMBER >= 1.5 AND B.SERVER_NUMBER IN (1, 2)", true},
        {"(B.CLIENT_NAME Like :FIND1 ESCAPE '\\') AND (A.SERVER_ID = :FIND2)", false},
        {"SERVER_RECORD_ID ='SERVER_RECORD_ID'", false},
        {"CLIENT_NAME = :FIND1", false},
        {"b.CLIENT_NAME = :FIND1", false},
        {"C.B = :FIND1", false},
        {"B.X IN (SELECT Y FROM T)", false},
        {"\"B\".CLIENT_NAME = :FIND1", false},
        {"B.CLIENT_NAME = :FIND1 -- A.X", false},
        {"B.CLIENT_NAME = :FIND1; DELETE FROM T", false},
        {"B.CLIENT_NAME = 'unfinished", false},
        {"B. = 1", false},
        {"1 = 1", false},
        {"", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ConditionOnAliasOnly(c.condition, "B"), c.onB) << c.condition;
}

class TreeConditions : public ::testing::Test {
protected:
    void SetUp() override {
        // Tables are created if absent and then emptied, so the rows are the same whether or not
        // the database already had them.
        t.exec("CREATE TABLE IF NOT EXISTS SYS_COMPANY_TABLE (ORDER_ID INTEGER, PRIOR_ID VARCHAR(16), "
               "COMPANY_ID VARCHAR(16) PRIMARY KEY, COMPANY_NAME VARCHAR(40)) WITHOUT ROWID;"
               "DELETE FROM SYS_COMPANY_TABLE;"
               "INSERT INTO SYS_COMPANY_TABLE (ORDER_ID, PRIOR_ID, COMPANY_ID, COMPANY_NAME) VALUES "
               "(1,'G002','G001','公司'),(1,'G001','101','销售部'),"
               "(1,'101','101001','一组'),(2,'G001','102','服务部');"
               "CREATE TABLE IF NOT EXISTS XB_CLIENT_REGION_TABLE (CLIENT_REGION_ID VARCHAR(16) PRIMARY KEY, "
               "PRIOR_ID VARCHAR(16), CLIENT_REGION_NAME VARCHAR(20)) WITHOUT ROWID;"
               "DELETE FROM XB_CLIENT_REGION_TABLE;"
               "INSERT INTO XB_CLIENT_REGION_TABLE (CLIENT_REGION_ID, PRIOR_ID, CLIENT_REGION_NAME) VALUES "
               "('001','G001','北京'),('001002','001','海淀'),"
               "('009','009001','坏'),('009001','009','环');");
    }
    TestDatabase t;
};

TEST_F(TreeConditions, CompanySubtreeDepthFirstAndRunnable) {
    QVariantList params;
    // Children come in ORDER_ID order, each followed by its own branch: 101, 101001, 102. The
    // starting company G001 is not among them.
    const QString cond = CompanySubtreeCondition("G001", params);
    EXPECT_EQ(cond, " COMPANY_ID = ? OR COMPANY_ID = ? OR COMPANY_ID = ?");
    EXPECT_EQ(params, (QVariantList{"101", "101001", "102"}));
    QVariantList aliased{"x"};
    // Codes are appended behind those already in the list, so a caller can build on earlier
    // conditions.
    EXPECT_EQ(CompanySubtreeCondition("101", aliased, "", "A"), "A.COMPANY_ID = ?");
    EXPECT_EQ(aliased, (QVariantList{"x", "101001"}));
    QVariantList none;
    // 102 has no children, so the condition passed in comes back as it was and nothing is bound.
    EXPECT_EQ(CompanySubtreeCondition("102", none, "B.X = ?"), "B.X = ?");
    EXPECT_TRUE(none.isEmpty());
    // Runnable with the codes bound to the placeholders in order.
    QString sql = "SELECT COUNT(*) FROM SYS_COMPANY_TABLE WHERE " + cond;
    for (int i = 1; sql.contains('?'); ++i)
        sql.replace(sql.indexOf('?'), 1, QStringLiteral(":P%1").arg(i));
    TQuery q;
    q.SetSQL(sql);
    for (int i = 0; i < params.size(); ++i)
        q.ParamByName(QStringLiteral("P%1").arg(i + 1))->SetAsString(params[i].toString());
    q.Open();
    EXPECT_EQ(q.Fields(0)->AsInteger(), 3);
}

// The path replaces the old text, but an unknown code leaves that text as it was. The company path
// begins at 101 and omits G001, although G001 has a row. On a cycle the walk up stops before
// repeating a code, so each name appears once.
TEST_F(TreeConditions, PathNamesTopDownAndSafeOnCycles) {
    QString path = "unchanged";
    RegionPathName("001002", path);
    EXPECT_EQ(path, "北京海淀");
    CompanyPathName("101001", path);
    EXPECT_EQ(path, "销售部一组");
    path = "unchanged";
    RegionPathName("nope", path);
    EXPECT_EQ(path, "unchanged");
    RegionPathName("009001", path); // 009 and 009001 are each other's parents
    EXPECT_EQ(path, "坏环");
}

} // namespace
