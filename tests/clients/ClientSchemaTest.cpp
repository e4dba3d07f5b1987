/*
 * Checks the client tables of a fresh TestDatabase: that they exist, their columns and keys, the
 * order rows come back in, and how text is cut and phone numbers are found once written. Small
 * helpers build the expected columns as lists of Column, which are compared with what a TQuery
 * reports for the same table; keys come from the database's own column list. The last two tests
 * write through ClientWriter, which gathers rows in a cached query and stores them in apply(),
 * then read them back with plain SQL. Each test creates its TestDatabase first, because the
 * queries here name no database themselves.
 */
#include "clients/ClientTable.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "tests/support/TestDatabase.h"

#include <gtest/gtest.h>

namespace {

// One column as a query sees it. Size stays 0 for the types that carry no length, so expected and
// reported columns can be compared member by member.
struct Column {
    QString name;
    TFieldType type;
    int size = 0;
};

// The columns of a table in declared order, with the field type and size a query gives them.
std::vector<Column> queryColumns(const QString& table) {
    // The fields come from the opened query and not from a row, so an empty table gives its full
    // column list too.
    TQuery q;
    q.SetSQL("SELECT * FROM " + table);
    q.Open();
    std::vector<Column> out;
    for (int i = 0; i < q.FieldCount(); ++i)
        out.push_back({q.Fields(i)->FieldName(), q.Fields(i)->DataType(), q.Fields(i)->Size()});
    return out;
}

// Key columns come in the order Columns() lists them, which is what the two-column keys of the
// attachment tables are compared against.
QStringList keyColumns(TDatabase& db, const QString& table) {
    QStringList keys;
    for (const db::ColumnInfo& c : db.Columns(table))
        if (c.primaryKey) keys << c.name;
    return keys;
}

// EXPECT_EQ on two vectors of Column needs this; it is found by argument lookup because it sits in
// the same namespace as the type.
bool operator==(const Column& a, const Column& b) {
    return a.name == b.name && a.type == b.type && a.size == b.size;
}

// GoogleTest calls this for each element when a comparison fails; the type appears as its enum
// number.
void PrintTo(const Column& c, std::ostream* os) {
    *os << c.name.toStdString() << " " << int(c.type) << " " << c.size;
}

// The size is a width in GBK bytes, so 50 holds 25 Chinese characters.
Column text(const char* name, int size) {
    return {name, TFieldType::ftString, size};
}
Column of(const char* name, TFieldType type) {
    return {name, type, 0};
}

// The expected columns of XB_CLIENT_TABLE, in declared order. The numbered runs are generated, and
// their place between the fixed columns matters because the comparison is by position.
std::vector<Column> clientColumns() {
    std::vector<Column> c{text("CLIENT_RECORD_ID", 16),
                          text("CLIENT_REGION_ID", 16),
                          text("ENDPRODUCT_TYPE_ID", 16),
                          text("CLIENT_ID", 50),
                          text("ENDPRODUCT_NAME", 50),
                          text("ENDPRODUCT_STANDARD", 50),
                          of("SELL_DATE", TFieldType::ftDate),
                          text("CLIENT_NAME", 50),
                          text("CLIENT_RELATION_NAME", 20),
                          text("CLIENT_PHONE", 60),
                          text("CLIENT_PHONE_NEW", 80),
                          text("CLIENT_ADD", 120),
                          of("SERVER_NUMBER", TFieldType::ftInteger)};
    for (int i = 1; i <= 3; ++i)
        c.push_back({QStringLiteral("DATE_FIELD%1").arg(i), TFieldType::ftDate, 0});
    // TEXT_FIELD9 is the wide one of the run: 160 against 50 for the first eight, the same width
    // its value table has.
    for (int i = 1; i <= 9; ++i)
        c.push_back({QStringLiteral("TEXT_FIELD%1").arg(i), TFieldType::ftString, i == 9 ? 160 : 50});
    c.push_back(text("TEXT_NOTE", 160));
    for (int i = 1; i <= 3; ++i)
        c.push_back({QStringLiteral("NUMBER_FIELD%1").arg(i), TFieldType::ftFloat, 0});
    // VERIFY_DATE is text of 20 here, unlike EDIT_DATE and CREATE_DATE, which are date columns.
    for (const Column& s : {text("STATUS", 10), text("EDIT_NAME", 20), of("EDIT_DATE", TFieldType::ftDate),
                            text("CREATE_NAME", 20), of("CREATE_DATE", TFieldType::ftDate),
                            text("VERIFY_NAME", 20), text("VERIFY_DATE", 20)})
        c.push_back(s);
    return c;
}

// Works on its own copy of the list and appends the four stamp columns, edit pair before create
// pair.
std::vector<Column> withStamps(std::vector<Column> c) {
    for (const Column& s : {text("EDIT_NAME", 20), of("EDIT_DATE", TFieldType::ftDate),
                            text("CREATE_NAME", 20), of("CREATE_DATE", TFieldType::ftDate)})
        c.push_back(s);
    return c;
}

// File and picture tables share one shape and differ in three column names. Their create pair
// stands before the edit pair, so withStamps would give the wrong order.
std::vector<Column> attachmentColumns(const char* id, const char* title, const char* order) {
    return {text(id, 16),
            text("CLIENT_RECORD_ID", 16),
            text(title, 255),
            of(order, TFieldType::ftInteger),
            text("NOTE", 255),
            text("CREATE_NAME", 20),
            of("CREATE_DATE", TFieldType::ftDate),
            text("EDIT_NAME", 20),
            of("EDIT_DATE", TFieldType::ftDate)};
}

// These six tables share one column layout and the key FIELD_NAME, so the tests treat them as a
// group.
const QStringList kDictionaries{"SYS_CLIENT_FIELD_TABLE",        "SYS_CLIENT_SERVER_FIELD_TABLE",
                                "SYS_CLIENT_DEMAND_FIELD_TABLE", "SYS_CLIENT_TRUCK_FIELD_TABLE",
                                "SYS_CLIENT_PHONE_FIELD_TABLE",  "SYS_EMPLOYEE_FIELD_TABLE"};

// Inserts client rows through a query, as the windows write them.
class ClientWriter {
public:
    ClientWriter() {
        update.InsertSQL << "INSERT INTO XB_CLIENT_TABLE (CLIENT_RECORD_ID, CLIENT_NAME, CLIENT_PHONE, "
                            "CLIENT_PHONE_NEW, TEXT_FIELD9) VALUES (:CLIENT_RECORD_ID, :CLIENT_NAME, "
                            ":CLIENT_PHONE, :CLIENT_PHONE_NEW, :TEXT_FIELD9)";
        // Caching and the update object are set before the query opens, so the rows added later
        // are held back and written with the INSERT above.
        q.SetSQL("SELECT * FROM XB_CLIENT_TABLE");
        q.SetCachedUpdates(true);
        q.SetUpdateObject(&update);
        q.Open();
    }
    // Posts one row to the cache; the table has it only after apply(). The search copy is derived
    // from the phone here, and a client added without a phone ends up with NULL in it.
    void add(const QString& id, const QString& name, const QString& phone = {}, const QString& note = {}) {
        q.Append();
        q.FieldByName("CLIENT_RECORD_ID")->SetAsString(id);
        q.FieldByName("CLIENT_NAME")->SetAsString(name);
        q.FieldByName("CLIENT_PHONE")->SetAsString(phone);
        q.FieldByName("CLIENT_PHONE_NEW")->SetAsString(ClientPhoneSearchText(phone));
        q.FieldByName("TEXT_FIELD9")->SetAsString(note);
        q.Post();
    }
    void apply() {
        q.ApplyUpdates();
        q.CommitUpdates();
    }

private:
    // Declared before the query that points to it, so it is destroyed after that query.
    TUpdateSQL update;
    TQuery q;
};

} // namespace

TEST(ClientSchema, EveryTableExistsEmptyAndKeyedAndReopeningKeepsRows) {
    TestDatabase t;
    QStringList tables{"XB_CLIENT_TABLE",
                       "XB_CLIENT_REGION_TABLE",
                       "XB_CLIENT_MASTER_FILE_TABLE",
                       "XB_CLIENT_MASTER_PICTURE_TABLE",
                       "XB_ENDPRODUCT_NAME_TABLE",
                       "XB_ENDPRODUCT_STANDARD_TABLE"};
    // Nine value tables, which with the six above and the six dictionaries make 21.
    for (int i = 1; i <= 9; ++i)
        tables << QStringLiteral("XB_CLIENT_TEXT_FIELD%1_TABLE").arg(i);
    tables << kDictionaries;
    for (const QString& table : tables) {
        SCOPED_TRACE(table.toStdString());
        // Stops the whole test when a table is missing, since the queries below would fail on it
        // anyway.
        ASSERT_TRUE(t.db().HasTable(table));
        EXPECT_EQ(t.value("SELECT COUNT(*) FROM " + table).toInt(), 0);
        EXPECT_FALSE(keyColumns(t.db(), table).isEmpty());
        // SQLite stores such a table in the order of its primary key, which is why a plain SELECT
        // gives rows in key order.
        EXPECT_TRUE(t.value("SELECT sql FROM sqlite_schema WHERE name = ?1", {table})
                        .toString()
                        .contains("WITHOUT ROWID"));
    }
    // One row in a data table and one in a dictionary: after reopening, the name must still be
    // there and the dictionary count must be exactly 1, so nothing was dropped, doubled or added.
    t.exec("INSERT INTO XB_CLIENT_TABLE (CLIENT_RECORD_ID, CLIENT_NAME) VALUES ('250101080000', '甲');"
           "INSERT INTO SYS_EMPLOYEE_FIELD_TABLE (FIELD_NAME, FIELD_ORDER) VALUES ('EMPLOYEE_ID', 0);");
    t.db().Close();
    t.db().Open(); // applies every schema again
    EXPECT_EQ(t.value("SELECT CLIENT_NAME FROM XB_CLIENT_TABLE").toString(), "甲");
    EXPECT_EQ(t.value("SELECT COUNT(*) FROM SYS_EMPLOYEE_FIELD_TABLE").toInt(), 1);
}

TEST(ClientSchema, TablesHaveTheirColumnsTypesAndKeys) {
    TestDatabase t;
    std::vector<Column> dictionary{text("FIELD_NAME", 30),
                                   text("FIELD_DISPLAY_NAME", 20),
                                   text("FIELD_TYPE", 10),
                                   of("FIELD_WIDTH", TFieldType::ftInteger),
                                   of("FIELD_DISPLAY_WIDTH", TFieldType::ftInteger),
                                   text("FIELD_FIND_TYPE", 10),
                                   text("FIELD_ORDER_TYPE", 10),
                                   of("FIELD_ORDER", TFieldType::ftInteger)};
    // What one table must look like: columns in declared order and the names of its key columns.
    struct Case {
        QString table;
        std::vector<Column> columns;
        QStringList key;
    };
    std::vector<Case> cases{
        {"XB_CLIENT_TABLE", clientColumns(), {"CLIENT_RECORD_ID"}},
        {"XB_CLIENT_REGION_TABLE",
         withStamps({text("CLIENT_REGION_ID", 16), text("PRIOR_ID", 16), text("CLIENT_REGION_NAME", 20),
                     of("ORDER_ID", TFieldType::ftInteger), text("NOTE", 120)}),
         {"CLIENT_REGION_ID"}},
        {"XB_CLIENT_MASTER_FILE_TABLE",
         attachmentColumns("FILE_RECORD_ID", "FILE_TITLE_NAME", "FILE_ORDER"),
         {"FILE_RECORD_ID", "CLIENT_RECORD_ID"}},
        {"XB_CLIENT_MASTER_PICTURE_TABLE",
         attachmentColumns("PICTURE_RECORD_ID", "PICTURE_TITLE_NAME", "PICTURE_ORDER"),
         {"PICTURE_RECORD_ID", "CLIENT_RECORD_ID"}},
        {"XB_CLIENT_TEXT_FIELD1_TABLE", withStamps({text("TEXT_FIELD1", 50)}), {"TEXT_FIELD1"}},
        {"XB_CLIENT_TEXT_FIELD8_TABLE", withStamps({text("TEXT_FIELD8", 50)}), {"TEXT_FIELD8"}},
        {"XB_CLIENT_TEXT_FIELD9_TABLE", withStamps({text("TEXT_FIELD9", 160)}), {"TEXT_FIELD9"}},
        {"XB_ENDPRODUCT_NAME_TABLE", withStamps({text("ENDPRODUCT_NAME", 50)}), {"ENDPRODUCT_NAME"}},
        {"XB_ENDPRODUCT_STANDARD_TABLE",
         withStamps({text("ENDPRODUCT_STANDARD", 50)}),
         {"ENDPRODUCT_STANDARD"}},
    };
    for (const QString& d : kDictionaries)
        cases.push_back({d, dictionary, {"FIELD_NAME"}});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.table.toStdString());
        // The vectors must agree in length and position, so an added, missing or moved column
        // fails as well as a changed type or width.
        EXPECT_EQ(queryColumns(c.table), c.columns);
        EXPECT_EQ(keyColumns(t.db(), c.table), c.key);
    }
    // Guards the expected list itself, without touching the database: 13 + 3 + 9 + 1 + 3 + 7 = 36.
    EXPECT_EQ(clientColumns().size(), 36u);
}

TEST(ClientSchema, KeyedTablesReturnRowsInKeyOrder) {
    TestDatabase t;
    // Rows go in out of key order, so insertion order cannot pass for the order expected below.
    t.exec("INSERT INTO XB_CLIENT_TABLE (CLIENT_RECORD_ID) VALUES ('250301000000');"
           "INSERT INTO XB_CLIENT_TABLE (CLIENT_RECORD_ID) VALUES ('250101000000');"
           "INSERT INTO XB_CLIENT_TABLE (CLIENT_RECORD_ID) VALUES ('250201000000');"
           // GBK orders 两 (C1BD) before 三 (C8FD) before 一 (D2BB); code points order 一 first.
           "INSERT INTO XB_CLIENT_TEXT_FIELD1_TABLE (TEXT_FIELD1) VALUES ('一年');"
           "INSERT INTO XB_CLIENT_TEXT_FIELD1_TABLE (TEXT_FIELD1) VALUES ('三年');"
           "INSERT INTO XB_CLIENT_TEXT_FIELD1_TABLE (TEXT_FIELD1) VALUES ('两年');"
           "INSERT INTO SYS_CLIENT_FIELD_TABLE (FIELD_NAME, FIELD_ORDER) VALUES ('TEXT_NOTE', 26);"
           "INSERT INTO SYS_CLIENT_FIELD_TABLE (FIELD_NAME, FIELD_ORDER) VALUES ('CLIENT_ID', 1);"
           "INSERT INTO SYS_CLIENT_FIELD_TABLE (FIELD_NAME, FIELD_ORDER) VALUES ('SELL_DATE', 2);");
    // Reads the first field of every row without an ORDER BY, so the result shows the order the
    // table itself gives.
    auto firstColumn = [](const QString& table) {
        TQuery q;
        q.SetSQL("SELECT * FROM " + table);
        q.Open();
        QStringList values;
        for (q.First(); !q.Eof(); q.Next())
            values << q.Fields(0)->AsString();
        return values;
    };
    EXPECT_EQ(firstColumn("XB_CLIENT_TABLE"), QStringList({"250101000000", "250201000000", "250301000000"}));
    // Only a key compared by GBK bytes gives this order; comparing code points would put 一年 first.
    EXPECT_EQ(firstColumn("XB_CLIENT_TEXT_FIELD1_TABLE"), QStringList({"两年", "三年", "一年"}));
    EXPECT_EQ(firstColumn("SYS_CLIENT_FIELD_TABLE"), QStringList({"CLIENT_ID", "SELL_DATE", "TEXT_NOTE"}));
    // The key refuses a second row of the same value.
    EXPECT_THROW(t.exec("INSERT INTO XB_CLIENT_TEXT_FIELD1_TABLE (TEXT_FIELD1) VALUES ('一年')"),
                 std::runtime_error);
}

TEST(ClientSchema, ChineseTextIsKeptToItsWidthInBytes) {
    TestDatabase t;
    const QString name25 = QString(25, QChar(u'客')); // 50 bytes
    // Needs the database above to exist already, as its constructor opens a query; declared later,
    // it also goes first.
    ClientWriter w;
    w.add("1", name25);
    // 52 bytes into a column of 50: the last character is dropped, leaving the 25 of name25.
    w.add("2", name25 + "户");
    // 51 bytes: a cut at byte 50 would split the last character, so it goes entirely and 1 + 24 *
    // 2 = 49 bytes remain.
    w.add("3", "A" + name25);
    // The 80 characters fill the 160 bytes exactly, and the x after them is lost.
    w.add("4", "名", {}, QString(80, QChar(u'备')) + "x");
    w.apply();
    auto name = [&](const char* id) {
        return t.value("SELECT CLIENT_NAME FROM XB_CLIENT_TABLE WHERE CLIENT_RECORD_ID = ?1", {id})
            .toString();
    };
    EXPECT_EQ(name("1"), name25);
    EXPECT_EQ(name("2"), name25);
    EXPECT_EQ(name("3"), "A" + QString(24, QChar(u'客')));
    EXPECT_EQ(t.value("SELECT TEXT_FIELD9 FROM XB_CLIENT_TABLE WHERE CLIENT_RECORD_ID = '4'").toString(),
              QString(80, QChar(u'备')));
}

TEST(ClientSchema, PhoneCopyFindsEachNumberAsAWholeWord) {
    TestDatabase t;
    ClientWriter w;
    w.add("1", "甲", "13900001111 0571888");
    w.add("2", "乙");
    w.apply();
    EXPECT_EQ(t.value("SELECT CLIENT_PHONE_NEW FROM XB_CLIENT_TABLE WHERE CLIENT_RECORD_ID = '1'").toString(),
              " 13900001111 0571888");
    EXPECT_TRUE(t.value("SELECT CLIENT_PHONE_NEW IS NULL FROM XB_CLIENT_TABLE WHERE CLIENT_RECORD_ID = '2'")
                    .toBool());
    // Two patterns cover a number followed by another one and a number at the end. The leading
    // space of the copy lets the first number match like the rest. With no match GROUP_CONCAT
    // gives NULL, which reads as an empty string.
    auto found = [&](const QString& number) {
        return t
            .value("SELECT GROUP_CONCAT(CLIENT_RECORD_ID) FROM XB_CLIENT_TABLE WHERE CLIENT_PHONE_NEW "
                   "LIKE '% ' || ?1 || ' %' OR CLIENT_PHONE_NEW LIKE '% ' || ?1",
                   {number})
            .toString();
    };
    EXPECT_EQ(found("13900001111"), "1");
    EXPECT_EQ(found("0571888"), "1");
    // The digits end the first number but have no space before them, so a partial number finds
    // nothing.
    EXPECT_EQ(found("1111"), "");
    // An empty number makes the patterns ask for two spaces in a row or a space at the end, and
    // the copy has neither.
    EXPECT_EQ(found(""), "");
}
