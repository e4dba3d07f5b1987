/*
 * Holds the field dictionaries to exact results: how default rows are seeded, how rows are read
 * back in slot order, which captions are kept and which column names are let into SQL. The fixture
 * cases each get their own test database and freshly reset program variables; the case on type
 * codes needs neither. Rows are seeded or inserted by hand, then read back through the dictionary
 * functions or plain SQL. The last two cases pin the field choices of the client designer and the
 * insert, edit and duplicate rules built for client records.
 */
#include "clients/ClientFieldDictionary.h"
#include "clients/ClientTable.h"
#include "complaints/ComplaintFieldDictionary.h"
#include "core/Globals.h"
#include "platform/system/Exceptions.h"
#include "staff/EmployeeFieldDictionary.h"
#include "tests/support/TestDatabase.h"

#include <QSet>
#include <gtest/gtest.h>

namespace {
// Resets the program-wide variables around each case.
class FieldDictionaryTest : public ::testing::Test {
protected:
    // Cases assign globals such as UserName and Today, which outlive the fixture object; without
    // the reset a value from one case would reach the next.
    void SetUp() override { ResetProgramVariables(); }
    void TearDown() override { ResetProgramVariables(); }
    // Built before SetUp and destroyed after TearDown, so the database exists during both resets.
    TestDatabase t;
};

// Puts the whole row on one line, so that one comparison covers all eight members and a failure
// prints them. A null and an empty sort flag both end the line with a bare comma, so this text
// can't tell them apart.
QString rowText(const TFieldDictionaryRow& r) {
    return QStringList{r.FieldName,
                       r.FieldDisplayName,
                       r.FieldType,
                       r.FieldFindType,
                       QString::number(r.FieldWidth),
                       QString::number(r.FieldDisplayWidth),
                       QString::number(r.FieldOrder),
                       r.FieldOrderType}
        .join(',');
}
} // namespace

TEST(FieldDictionaryCodes, TypeCodesAndSortFlagsReadAsTheReadersDo) {
    // Code and the letter expected under DateUpperIsDate. The match is case-sensitive, as "date"
    // gives C, and an unknown or empty code also falls back to C.
    const std::vector<std::pair<QString, QString>> types{{"String", "C"}, {"Float", "N"}, {"Integer", "N"},
                                                         {"Date", "D"},   {"DATE", "D"},  {"date", "C"},
                                                         {"Memo", "C"},   {"", "C"}};
    for (const auto& [code, letter] : types) {
        EXPECT_EQ(FieldTypeLetter(code, TFieldTypeReading::DateUpperIsDate), letter) << code.toStdString();
        // Read exactly, only "Date" is a date.
        EXPECT_EQ(FieldTypeLetter(code, TFieldTypeReading::Exact), code == "DATE" ? "C" : letter)
            << code.toStdString();
    }
    // The flag has to match exactly: "是 " with a trailing space isn't trimmed and doesn't count.
    EXPECT_TRUE(IsFieldSortKey("是"));
    for (const QString& other : {"否", "", "Y", "是 "})
        EXPECT_FALSE(IsFieldSortKey(other)) << other.toStdString();
    // The first function names the table that holds the dictionary rows, the second the table
    // whose columns those rows describe.
    EXPECT_EQ(FieldDictionaryTable(TruckFieldDictionary), "SYS_CLIENT_TRUCK_FIELD_TABLE");
    EXPECT_EQ(FieldDictionaryEntityTable(EmployeeFieldDictionary), "XB_EMPLOYEE_TABLE");
}

TEST_F(FieldDictionaryTest, AnEmptyClientDictionaryGetsTheEightDefaultRowsOnce) {
    ASSERT_TRUE(SeedClientFieldTable());
    QStringList rows;
    QSet<int> usedSlots;
    // Rows are collected in reading order, so the list comparison below also checks the sorting by
    // slot.
    for (const TFieldDictionaryRow& r : ReadFieldDictionary(ClientFieldDictionary)) {
        rows << rowText(r);
        usedSlots.insert(r.FieldOrder);
    }
    // Parts follow rowText: "CLIENT_PHONE,联系电话,String,T,60,20,5," is width 60, display width 20,
    // slot 5 and no sort flag.
    EXPECT_EQ(rows, QStringList({
                        "CLIENT_ID,产品ID,String,T,20,13,1,是",
                        "SELL_DATE,销售日期,DATE,D,10,10,2,是",
                        "CLIENT_NAME,客户名称,String,T,50,30,3,是",
                        "CLIENT_PHONE,联系电话,String,T,60,20,5,",
                        "ENDPRODUCT_NAME,产品型号,String,DT,50,10,6,",
                        "TEXT_FIELD1,保修期限,String,DT,50,20,8,是",
                        "CLIENT_ADD,客户地址,String,T,120,60,21,是",
                        "TEXT_NOTE,客户备注,String,T,160,80,26,",
                    }));
    // The default rows keep fixed slots with gaps (1, 2, 3, 5, 6, 8, 21, 26) and aren't numbered
    // one after another.
    for (int slot : {4, 7, 9, 10, 15, 20})
        EXPECT_FALSE(usedSlots.contains(slot)) << slot;
    // The three rows without a flag, CLIENT_PHONE, ENDPRODUCT_NAME and TEXT_NOTE, are stored as
    // NULL, which rowText can't show.
    EXPECT_EQ(t.value("SELECT COUNT(*) FROM SYS_CLIENT_FIELD_TABLE WHERE FIELD_ORDER_TYPE IS NULL").toInt(),
              3);

    // A dictionary with rows is left alone.
    EXPECT_FALSE(SeedClientFieldTable());
    // One remaining row is enough to stop the seeding: it tests for an empty table and doesn't
    // fill in the seven missing defaults.
    t.exec("DELETE FROM SYS_CLIENT_FIELD_TABLE WHERE FIELD_NAME <> 'TEXT_NOTE'");
    EXPECT_FALSE(SeedClientFieldTable());
    EXPECT_EQ(t.value("SELECT COUNT(*) FROM SYS_CLIENT_FIELD_TABLE").toInt(), 1);
}

TEST_F(FieldDictionaryTest, DefaultRowsAreWrittenAllOrNone) {
    // Refuses the fourth default row in slot order, so that a failure can strike after other rows
    // have gone in.
    t.exec("CREATE TRIGGER NO_PHONE BEFORE INSERT ON SYS_CLIENT_FIELD_TABLE WHEN NEW.FIELD_NAME = "
           "'CLIENT_PHONE' BEGIN SELECT RAISE(ABORT, 'refused'); END;");
    EXPECT_THROW(SeedClientFieldTable(), EDatabaseError);
    // A partial set would be lasting damage, because a table with any row is never seeded again.
    // Zero rows leave the next attempt free to start over.
    EXPECT_EQ(t.value("SELECT COUNT(*) FROM SYS_CLIENT_FIELD_TABLE").toInt(), 0);
}

TEST_F(FieldDictionaryTest, CaptionsGoOnlyIntoTheVariablesOfCaptionedColumns) {
    ASSERT_TRUE(SeedClientFieldTable());
    LoadClientFieldCaptions();
    EXPECT_EQ(ClientFieldCaption.value("CLIENT_ID"), "产品ID");
    EXPECT_EQ(ClientFieldCaption.value("TEXT_FIELD1"), "保修期限");
    EXPECT_EQ(ClientFieldCaption.value("TEXT_NOTE"), "客户备注");
    // SELL_DATE has a dictionary row but no caption variable, so loading passes over it.
    EXPECT_FALSE(ClientFieldCaption.contains("SELL_DATE"));

    // Storing a caption doesn't depend on a dictionary row; neither of these two columns is among
    // the defaults.
    StoreClientFieldCaption("DATE_FIELD4", "生日");
    StoreClientFieldCaption("NUMBER_FIELD6", "数量");
    // These names have no caption variable and are dropped silently. The size check at the end
    // proves that no "x" entry was added.
    for (const char* none : {"ENDPRODUCT_TYPE_NAME", "CLIENT_REGION_NAME", "SERVER_ID", "TEXT_FIELD10"})
        StoreClientFieldCaption(none, "x");
    EXPECT_EQ(ClientFieldCaption.value("DATE_FIELD4"), "生日");
    EXPECT_EQ(ClientFieldCaption.value("NUMBER_FIELD6"), "数量");
    EXPECT_EQ(ClientFieldCaption.size(), 9); // seven default rows (not SELL_DATE) and the two above
}

TEST_F(FieldDictionaryTest, ReadingFollowsSlotOrderAndRoundsDisplayWidths) {
    // Inserted in slot order 22, 0, 1, so the expected order can't come from the order of
    // insertion.
    t.exec(
        "INSERT INTO SYS_EMPLOYEE_FIELD_TABLE VALUES "
        "('EMPLOYEE_TEXT_NOTE','备注','String',160,80,'T',NULL,22);"
        "INSERT INTO SYS_EMPLOYEE_FIELD_TABLE VALUES ('EMPLOYEE_ID','员工编号','String',13,12.6,'T','是',0);"
        "INSERT INTO SYS_EMPLOYEE_FIELD_TABLE VALUES "
        "('EMPLOYEE_NAME','员工姓名','String',20,10,'T','是',1);");
    QStringList names;
    const QList<TFieldDictionaryRow> rows = ReadFieldDictionary(EmployeeFieldDictionary);
    for (const TFieldDictionaryRow& r : rows)
        names << r.FieldName;
    EXPECT_EQ(names, QStringList({"EMPLOYEE_ID", "EMPLOYEE_NAME", "EMPLOYEE_TEXT_NOTE"}));
    // 12.6 is rounded to 13; cutting off the fraction would give 12.
    EXPECT_EQ(rows[0].FieldDisplayWidth, 13);
    // A NULL flag in the table reads as an empty string.
    EXPECT_EQ(rows[2].FieldOrderType, "");
}

TEST_F(FieldDictionaryTest, ColumnNamesAreCheckedAgainstTheTableBeforeTheyReachSql) {
    EXPECT_EQ(CheckedDictionaryColumn(ClientFieldDictionary, "CLIENT_ID"), "CLIENT_ID");
    // The lookup ignores case but hands back the table's own spelling, so later SQL uses the real
    // column name.
    EXPECT_EQ(CheckedTableColumn("XB_CLIENT_TABLE", "client_name"), "CLIENT_NAME");
    EXPECT_TRUE(t.messages.shown().empty());

    const QStringList refused{"ENDPRODUCT_TYPE_NAME", // looked up, not stored
                              "CLIENT_ID; DROP TABLE XB_CLIENT_TABLE", "CLIENT_ID DESC", "", "NO_SUCH_FIELD"};
    for (const QString& name : refused) {
        SCOPED_TRACE(name.toStdString());
        t.messages.clear();
        // The function shows the message itself and then throws EAbort, which stops the caller
        // before the name can become part of a statement.
        EXPECT_THROW(CheckedDictionaryColumn(ClientFieldDictionary, name), EAbort);
        ASSERT_EQ(t.messages.shown().size(), 1u);
        EXPECT_EQ(t.messages.shown()[0].caption, "错误信息");
        EXPECT_EQ(t.messages.last(), "数据表 XB_CLIENT_TABLE 中没有字段 \"" + name + "\"");
    }
    // The table named in the DROP text still exists, so the refused name wasn't run as SQL.
    EXPECT_TRUE(t.db().HasTable("XB_CLIENT_TABLE"));
    t.messages.clear();
    // An unknown table ends in the same message as an unknown field.
    EXPECT_THROW(CheckedTableColumn("NO_SUCH_TABLE", "CLIENT_ID"), EAbort);
    t.messages.expect({"数据表 NO_SUCH_TABLE 中没有字段 \"CLIENT_ID\""});
    // The plain lookup reports a miss by an empty string and doesn't throw.
    EXPECT_EQ(TableColumnName("XB_CLIENT_TABLE", "NO_SUCH_FIELD"), "");
}

TEST_F(FieldDictionaryTest, DesignerChoicesAndDefaultRowsNameTheClientTable) {
    // Bound by reference because the find functions return pointers into this list, which are
    // compared by address below.
    const QList<TClientFieldChoice>& choices = ClientFieldChoices();
    ASSERT_EQ(choices.size(), 25);
    EXPECT_EQ(choices.first().Caption, "1字符字段");
    EXPECT_EQ(choices.last().Caption, "备注字段");
    for (const TClientFieldChoice& c : choices) {
        SCOPED_TRACE(c.Caption.toStdString());
        if (c.FieldName == "ENDPRODUCT_TYPE_NAME")
            EXPECT_EQ(TableColumnName(ClientTableName, c.FieldName), ""); // the looked-up name
        else
            EXPECT_EQ(TableColumnName(ClientTableName, c.FieldName), c.FieldName);
        // The address check also proves that names and captions are unique: for a duplicate, one
        // of the two entries would get the other's address.
        EXPECT_EQ(FindClientFieldChoiceByField(c.FieldName), &c);
        EXPECT_EQ(FindClientFieldChoiceByCaption(c.Caption), &c);
        // Only text columns may be picked; dates always take the date picker.
        if (c.MayPick) EXPECT_EQ(c.FieldType, "String");
        // Compared as two truth values, so it holds both ways: a date column must have find type
        // D, and no other column may.
        EXPECT_EQ(c.FieldFindType == "D", MapFieldTypeCode(c.FieldType) == "D");
    }
    const TClientFieldChoice* number = FindClientFieldChoiceByCaption("2数据字段");
    ASSERT_TRUE(number);
    EXPECT_EQ(number->FieldName, "NUMBER_FIELD2");
    EXPECT_FALSE(number->MayPick);
    // Captions are matched whole; this fragment occurs in many of them and still finds nothing.
    EXPECT_EQ(FindClientFieldChoiceByCaption("字段"), nullptr);
    for (const TFieldDictionaryRow& r : ClientFieldDefaultRows())
        EXPECT_EQ(TableColumnName(ClientTableName, r.FieldName), r.FieldName);
}

TEST_F(FieldDictionaryTest, ClientQueryRulesFollowTheirOrderAndCaptions) {
    // Set before the rules are built, since their values take the current user and day.
    UserName = "张三";
    Today = "2025-03-04";
    // Writes name, kind, value and width as one text and leaves out a zero width: kind T, no value
    // and width 12 give "CLIENT_RECORD_ID:T12".
    auto kinds = [](const TInsertDataArray& a) {
        QStringList k;
        for (const TInsertData& d : a)
            k << d.FieldName + ":" + d.Kind + d.Value + (d.Width ? QString::number(d.Width) : QString());
        return k;
    };
    EXPECT_EQ(kinds(ClientInsertData(true)),
              QStringList({"CLIENT_RECORD_ID:T12", "CREATE_NAME:A张三", "CREATE_DATE:A2025-03-04",
                           "CLIENT_ID:Y10", "STATUS:A未审核"}));
    EXPECT_EQ(kinds(ClientInsertData(false)).size(), 4);
    const TEditDataArray edit = ClientEditData();
    ASSERT_EQ(edit.size(), 2u);
    EXPECT_EQ(edit[0].FieldName + edit[0].Value + edit[1].FieldName + edit[1].Value,
              "EDIT_NAME张三EDIT_DATE2025-03-04");

    // The two captions passed in become part of the messages, as in "客户编号重复".
    const TCheckDataArray checks = ClientCheckData("客户编号", "客户名称");
    ASSERT_EQ(checks.size(), 3u);
    QStringList summary;
    for (const TCheckData& c : checks)
        summary << c.KeyField + "|" + c.SelectSql + "|" + c.Message + (c.AskOnFail ? "|ask" : "");
    // Each statement stops after WHERE, so a condition has to be appended before it can run. Only
    // a repeated name asks whether to save anyway.
    EXPECT_EQ(summary, QStringList({"CLIENT_ID|SELECT CLIENT_ID FROM XB_CLIENT_TABLE WHERE |客户编号重复",
                                    "CLIENT_NAME|SELECT CLIENT_NAME FROM XB_CLIENT_TABLE WHERE "
                                    "|客户名称重复,是否保存|ask",
                                    "CLIENT_RECORD_ID|SELECT CLIENT_RECORD_ID FROM XB_CLIENT_TABLE WHERE "
                                    "|纪录编号重复"}));
    // One space is put on either side of the text, and the inner space stays.
    EXPECT_EQ(ClientPhoneSearchText("139 0571"), " 139 0571 ");
}
