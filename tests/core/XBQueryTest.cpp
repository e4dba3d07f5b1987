/*
 * Runs TXBQuery against a SQLite test database, from opening and appending through validation,
 * checks and saving to auditing and deleting. One fixture creates the tables and connects a query
 * to an update object and to four arrays, which the tests fill before the operation that reads
 * them; a derived fixture adds a master query for the status guards. Refusals are judged by the
 * message texts recorded in the test database object, the exception thrown, the query state and
 * the rows left in the table. Reading the table directly as well as through the query is what
 * separates a change in the result set from a change in the database.
 */
#include "core/XBQuery.h"
#include "core/XBDataSource.h"
#include "core/XBNumbering.h"
#include "platform/db/Gbk.h"
#include "platform/system/Exceptions.h"
#include "tests/core/XBQueryFakes.h"
#include "tests/support/TestDatabase.h"

#include <QApplication>
#include <QRegularExpression>
#include <gtest/gtest.h>
#include <sqlite3.h>

namespace {

// These names generate the UPDATE and INSERT texts and drive the comparison of a saved row with
// the result set, so a name added here must also exist in the CREATE TABLE below. SOLD_FLAG, which
// one test adds to the table, is not listed and is therefore not written by the update object.
const QStringList kColumns{"ITEM_RECORD_ID", "ITEM_ID",   "ITEM_NAME", "STATUS",
                           "AMOUNT",         "SOLD_DATE", "SOLD_TEXT", "VERIFY_NAME",
                           "VERIFY_DATE",    "EDIT_NAME", "EDIT_DATE"};

// A window with one query over XB_ITEM_TABLE, written through an update object keyed by
// ITEM_RECORD_ID, and the window's four arrays.
class XBQueryTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The part table refers to the item key, which lets the delete tests provoke a foreign-key
        // refusal. GBK is not a collation built into SQLite, so a connection that compares these
        // columns needs it registered first.
        t.exec("CREATE TABLE XB_ITEM_TABLE (ITEM_RECORD_ID VARCHAR(16) COLLATE GBK PRIMARY KEY NOT NULL, "
               "ITEM_ID VARCHAR(16) COLLATE GBK, ITEM_NAME VARCHAR(20) COLLATE GBK, STATUS VARCHAR(10) "
               "COLLATE GBK, "
               "AMOUNT FLOAT, SOLD_DATE DATE, SOLD_TEXT VARCHAR(10) COLLATE GBK, VERIFY_NAME VARCHAR(20) "
               "COLLATE "
               "GBK, VERIFY_DATE DATE, EDIT_NAME VARCHAR(20) COLLATE GBK, EDIT_DATE DATE);"
               "CREATE TABLE XB_ITEM_PART_TABLE (PART_ID VARCHAR(16) PRIMARY KEY, ITEM_RECORD_ID VARCHAR(16) "
               "REFERENCES XB_ITEM_TABLE(ITEM_RECORD_ID));");
        resetUpdateObject();
        q.setObjectName("Query");
        q.SetTableName("XB_ITEM_TABLE");
        q.SetCachedUpdates(true);
        q.SetUpdateObject(&upd);
        // Numbers are built from these fixed date texts and not from the clock, so expected values
        // such as 2026000042 and 202605120005 hold on whatever day the tests run.
        q.YearMonthText = "202605";
        q.DayText = "20260512";
        q.CurrentUser = "张三";
        q.TodayText = "2026-05-12";
        // The query gets the addresses of the arrays. Tests assign new contents later, in places
        // even after opening, and expect the next operation to work with them.
        q.XBQuerySetFieldsData(&fields);
        q.XBQuerySetCheckData(&checks);
        q.XBQuerySetInsertData(&inserts);
        q.XBQuerySetEditData(&edits);
    }

    // Builds one assignment and one parameter for each listed column. OLD_ITEM_RECORD_ID carries
    // the key as it was before the edit, so an edit that changes the key still addresses its own
    // row. The test that swaps in faulty statements calls this again to undo the previous case.
    void resetUpdateObject() {
        QStringList sets, params;
        for (const QString& c : kColumns) {
            sets << c + " = :" + c;
            params << ":" + c;
        }
        upd.ModifySQL = QStringList{"UPDATE XB_ITEM_TABLE SET " + sets.join(", "),
                                    "WHERE ITEM_RECORD_ID = :OLD_ITEM_RECORD_ID"};
        upd.InsertSQL = QStringList{"INSERT INTO XB_ITEM_TABLE (" + kColumns.join(", ") + ")",
                                    "VALUES (" + params.join(", ") + ")"};
        upd.DeleteSQL = QStringList{"DELETE FROM XB_ITEM_TABLE WHERE ITEM_RECORD_ID = :OLD_ITEM_RECORD_ID"};
    }
    // Writes past the query under test, so a result set that is already open does not gain the
    // row. Columns not named here stay NULL, which the audit test relies on when it expects
    // EDIT_NAME to be null.
    void addRow(const QString& id, const QString& no, const QString& name, const QString& status = "未审核") {
        t.db().Execute(
            "INSERT INTO XB_ITEM_TABLE (ITEM_RECORD_ID, ITEM_ID, ITEM_NAME, STATUS) VALUES (?,?,?,?)",
            {id, no, name, status});
    }
    // Reads what the table holds, whatever the query has in its result set. The column name is
    // joined into the text because SQL cannot bind an identifier; the id is bound.
    QVariant cell(const QString& column, const QString& id) {
        return t.value("SELECT " + column + " FROM XB_ITEM_TABLE WHERE ITEM_RECORD_ID = ?", {id});
    }
    int count(const QString& table = "XB_ITEM_TABLE") {
        return t.value("SELECT COUNT(*) FROM " + table).toInt();
    }
    QString field(const QString& name) { return q.FieldByName(name)->AsString(); }
    // `op` must end silently: EAbort, and the caller's code after it does not run.
    static void expectSilentAbort(const std::function<void()>& op) {
        // The flag is set inside the guarded block, directly after op, so an operation that shows
        // its message but returns normally fails both expectations.
        bool after = false;
        EXPECT_THROW(
            {
                op();
                after = true;
            },
            EAbort);
        EXPECT_FALSE(after);
    }
    void set(const QString& name, const QString& value) { q.FieldByName(name)->SetAsString(value); }

    static TFieldsData descriptor(const QString& name, const QString& caption, const QString& type = "C",
                                  bool required = false) {
        TFieldsData d;
        d.FieldName = name;
        d.DisplayName = caption;
        d.DataType = type;
        d.Required = required;
        d.Visible = true;
        return d;
    }
    // The SELECT stops after WHERE because the query completes it from the Fields entries.
    // MustBeNew makes a found row the failure; without it a missing row is the failure. With ask
    // set, the user is questioned and may save all the same.
    static TCheckData uniqueCheck(const QString& field, const QString& message, bool ask = false) {
        TCheckData c;
        c.Fields[0] = {field, field, {}, {}, "C"};
        c.SelectSql = "SELECT " + field + " FROM XB_ITEM_TABLE WHERE ";
        c.KeyField = field;
        c.Message = message;
        c.MustBeNew = true;
        c.AskOnFail = ask;
        return c;
    }
    // Width counts the date part and the serial but not the prefix: kind M with width 10 and
    // prefix S gives S, then 202605, then a four-digit serial. Kind C with width 3 and prefix K
    // gives K008, and with width 0 the serial is not padded.
    static TInsertData numbering(const QString& field, const QString& kind, int width,
                                 const QString& prefix = {}, const QString& condition = {}) {
        TInsertData e;
        e.FieldName = field;
        e.DisplayName = "编号";
        e.Kind = kind;
        e.Width = width;
        e.Prefix = prefix;
        e.Condition = condition;
        return e;
    }

    // Members are built in this order and destroyed in reverse, so the query comes after the
    // database and the window it is given and is gone before either of them.
    TestDatabase t;
    QWidget window;
    TXBQuery q{&window};
    TUpdateSQL upd;
    TFieldsDataArray fields;
    TCheckDataArray checks;
    TInsertDataArray inserts;
    TEditDataArray edits;
};

// ---- automatic numbers ----

TEST_F(XBQueryTest, AppendNumbersFromTheLargestSerialOfTheYearMonthDayOrPrefix) {
    // Second case traced: of 2026000041 and 2025000099 just the first starts with the year 2026,
    // its serial 000041 becomes 000042, and the result is 2026000042. In the case with the short
    // serial, 12 is filled up on the right to 120000 at width 6, so the next number is 120001.
    const struct {
        const char* kind;
        int width;
        const char* prefix;
        const char* condition;
        QStringList existing;
        const char* expected;
    } cases[] = {
        {"Y", 10, "", "", {"2025000007"}, "2026000001"}, // no row of this year
        {"Y", 10, "", "", {"2026000041", "2025000099"}, "2026000042"},
        {"y", 10, "", "", {"2026000041"}, "2026000042"}, // kind without regard to case
        {"C", 5, "", "", {}, "00001"},
        {"C", 5, "", "", {"00007", "00003"}, "00008"},
        {"C", 6, "", "", {"12"}, "120001"}, // a short serial reads as padded on the right
        {"C", 0, "", "", {}, "1"},
        {"C", 0, "", "", {"41"}, "42"},
        {"C", 3, "K", "", {"K007", "X100"}, "K008"},
        {"M", 10, "S", "", {"S2026050003", "S2026040009", "T2026050008"}, "S2026050004"},
        {"D", 12, "", "", {"202605120004", "202605110009"}, "202605120005"},
        {"Y", 10, "", "ITEM_NAME = '甲'", {"2026000005", "2026000002"}, "2026000003"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.kind) + " " + c.expected);
        t.exec("DELETE FROM XB_ITEM_TABLE");
        // The second number of a case belongs to 甲 and the others to 乙. The case with the
        // condition ITEM_NAME = '甲' therefore sees 2026000002 alone and yields 2026000003,
        // although 2026000005 is in the table.
        for (int n = 0; n < c.existing.size(); ++n)
            addRow(QString::number(n), c.existing[n], n == 1 ? "甲" : "乙");
        inserts = {numbering("ITEM_ID", c.kind, c.width, c.prefix, c.condition)};
        q.XBQueryOpen();
        q.XBQueryAppend();
        EXPECT_EQ(field("ITEM_ID"), c.expected);
        // Cancelling keeps the numbered row out of the table, and closing lets the next case open
        // on its own rows.
        q.XBQueryCancel();
        q.XBQueryClose();
    }
    EXPECT_TRUE(t.messages.shown().empty());
}

TEST_F(XBQueryTest, NumberingConditionJoinsWithWhereOrAnd) {
    // The texts are compared whole, uneven blanks included. Positions count from 1: with prefix SV
    // and kind M the prefix fills 1 to 2, the six characters of year and month start at 3 and the
    // serial starts at 9. The final FOR length is the full width, which may reach past the end of
    // the stored text.
    const struct {
        const char* kind;
        int width;
        const char* prefix;
        const char* sql;
    } cases[] = {
        {"C", 5, "", "SELECT MAX(SubString(F FROM 1 FOR 5)) From T WHERE X = 1"},
        {"C", 0, "", "SELECT MAX(F) From T WHERE X = 1"},
        {"C", 5, "S",
         "SELECT MAX(SubString(F FROM 2 FOR 5)) From T WHERE SubString(F FROM 1 FOR 1) = :NUMBER_PREFIX AND "
         "X = 1"},
        {"Y", 10, "",
         "SELECT MAX(SubString(F FROM 5 FOR 10)) From T WHERE SubString(F FROM 1 FOR 4)= :NUMBER_DATE AND X "
         "= 1"},
        {"M", 10, "SV",
         "SELECT MAX(SubString(F FROM 9 FOR 10)) From T WHERE SubString(F FROM 3 FOR 6)= :NUMBER_DATE AND  "
         "SubString(F FROM 1 FOR 2) = :NUMBER_PREFIX AND X = 1"},
    };
    for (const auto& c : cases) {
        // The date argument is 2026 even for kind M. That is enough here, because the date goes
        // into the parameter NUMBER_DATE and the comparison covers the text and the prefix
        // parameter.
        const TXBBoundSql st = XBNumberingStatement(c.kind, "F", "T", c.prefix, c.width, "2026", "X = 1");
        EXPECT_EQ(st.sql, c.sql);
        if (QString(c.prefix).size()) EXPECT_EQ(st.params.value("NUMBER_PREFIX").toString(), c.prefix);
    }
}

TEST_F(XBQueryTest, TimestampFixedLogicalAndCopiedDefaults) {
    // The column has to exist before the query opens, because its fields come from the SELECT. The
    // test ends without saving, so it does not matter that the update object leaves this column
    // out.
    t.exec("ALTER TABLE XB_ITEM_TABLE ADD COLUMN SOLD_FLAG BOOLEAN");
    addRow("M1", "2026000001", "主档");
    TXBQuery master;
    master.SetSQL("SELECT * FROM XB_ITEM_TABLE");
    master.Open();
    // Four kinds side by side: T makes an identifier from the time, A takes Value as it stands, L
    // reads 是 as true, and B treats Value as the name of a field to copy from the current row of
    // SourceDataSet. That is why the master is opened before the append.
    TInsertData stamp = numbering("ITEM_RECORD_ID", "T", 0, "S");
    TInsertData fixed;
    fixed.FieldName = "STATUS";
    fixed.Kind = "A";
    fixed.Value = "未审核";
    TInsertData logical;
    logical.FieldName = "SOLD_FLAG";
    logical.Kind = "L";
    logical.Value = "是";
    TInsertData copied;
    copied.FieldName = "ITEM_NAME";
    copied.Kind = "B";
    copied.Value = "ITEM_NAME";
    copied.SourceDataSet = &master;
    inserts = {stamp, fixed, logical, copied};
    q.XBQueryOpen();
    q.XBQueryAppend();
    // The value depends on the clock, so its form is tested: the prefix S followed by exactly
    // twelve digits.
    EXPECT_TRUE(QRegularExpression("^S\\d{12}$").match(field("ITEM_RECORD_ID")).hasMatch())
        << field("ITEM_RECORD_ID").toStdString();
    EXPECT_EQ(field("STATUS"), "未审核");
    EXPECT_TRUE(q.FieldByName("SOLD_FLAG")->AsBoolean());
    EXPECT_EQ(field("ITEM_NAME"), "主档");
}

TEST_F(XBQueryTest, RecordsAddedInOneSecondGetTheirOwnTimestampIdentifiers) {
    TXBQuery other;
    // The second query gets nothing from the fixture, so it needs its own table name, update
    // object and arrays. Both open on the empty table and before the arrays are filled, so neither
    // result set shows the other's row.
    for (TXBQuery* query : {&q, &other}) {
        query->SetTableName("XB_ITEM_TABLE");
        query->SetCachedUpdates(true);
        query->SetUpdateObject(&upd);
        query->XBQuerySetCheckData(&checks);
        query->XBQuerySetInsertData(&inserts);
        query->XBQueryOpen();
    }
    inserts = {numbering("ITEM_RECORD_ID", "T", 0, "S")};
    checks = {uniqueCheck("ITEM_RECORD_ID", "纪录编号重复")};
    // Two windows append at once: both take the same free second (unless the clock moves on just
    // then); the second save moves on to the next free one.
    q.XBQueryAppend();
    other.XBQueryAppend();
    const QString first = field("ITEM_RECORD_ID");
    set("ITEM_NAME", "甲");
    other.FieldByName("ITEM_NAME")->SetAsString("乙");
    // The first save keeps its identifier. At the second save the uniqueness check finds that
    // identifier taken, and since the field is numbered automatically, the row gets a new one
    // instead of the message 纪录编号重复.
    q.XBQuerySave();
    other.XBQuerySave();
    EXPECT_TRUE(t.messages.shown().empty()) << t.messages.texts().join("|").toStdString();
    const QString second = other.FieldByName("ITEM_RECORD_ID")->AsString();
    // Comparing the texts gives the order in time, because the identifiers share their prefix and
    // have the same number of digits.
    EXPECT_GT(second, first);
    EXPECT_EQ(cell("ITEM_NAME", first).toString(), "甲");
    EXPECT_EQ(cell("ITEM_NAME", second).toString(), "乙");
    // A third record of the same moment takes a second after both.
    q.XBQueryAppend();
    EXPECT_GT(field("ITEM_RECORD_ID"), second);
    set("ITEM_NAME", "丙");
    q.XBQuerySave();
    EXPECT_EQ(count(), 3);
}

TEST_F(XBQueryTest, FailingDefaultShowsItsMessageThenTheInsertErrorAndTheCallerGoesOn) {
    const auto empty = [](const char* kind) {
        TInsertData e;
        e.FieldName = "ITEM_NAME";
        e.DisplayName = "名称";
        e.Kind = kind;
        return e;
    };
    // The failures leave different states behind. An empty value, or a width without room for a
    // serial, ends in dsBrowse, while a missing day or table name leaves the new row in dsInsert.
    // Kind Y with width 4 has no room because the year 2026 takes four characters and 4 - 4 leaves
    // 0 digits.
    const struct {
        std::function<void()> setUp;
        TInsertData entry;
        QString message;
        TDataSetState state; // the state the entry left the row in
    } cases[] = {
        {[] {}, empty("A"), "名称字段需插入的值是空的", TDataSetState::dsBrowse},
        {[] {}, empty("L"), "名称字段需插入的值是空的", TDataSetState::dsBrowse},
        {[this] { q.DayText.clear(); }, numbering("ITEM_ID", "D", 12), "没有Day值", TDataSetState::dsInsert},
        {[] {}, numbering("ITEM_ID", "Y", 4), "编号字段需插入的值是空的",
         TDataSetState::dsBrowse}, // no room for a serial
        {[this] {
             q.SetTableName("");
             q.SetSQL("SELECT * FROM XB_ITEM_TABLE");
         },
         numbering("ITEM_ID", "C", 5), "Query必须有一个表名", TDataSetState::dsInsert},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message.toStdString());
        // A second entry with an empty Value follows the failing one. The exact list of two
        // messages below shows that it adds none of its own.
        inserts = {c.entry, empty("Z")};
        c.setUp();
        q.XBQueryOpen();
        t.messages.clear();
        // Unlike the guards, a failing default does not throw: both messages are shown and the
        // append returns to its caller, so the caller has to look at the state to know whether a
        // new row is there.
        EXPECT_NO_THROW(q.XBQueryAppend());
        EXPECT_EQ(t.messages.texts(), QStringList({c.message, "数据插入错误"}));
        EXPECT_EQ(t.messages.shown().back().caption, "错误信息");
        EXPECT_EQ(q.State(), c.state);
        q.XBQueryCancel();
        q.XBQueryClose();
        q.SetTableName("XB_ITEM_TABLE");
        q.DayText = "20260512";
    }
}

// ---- guards ----

class XBQueryGuardTest : public XBQueryTest {
protected:
    // The base SetUp must run first, because it creates the table that the row and the master's
    // SELECT need. Master and detail read the same table, so the audited row R1 serves as the
    // locked row on either side. ActiveStatus switches a query's status lock on.
    void SetUp() override {
        XBQueryTest::SetUp();
        addRow("R1", "2026000001", "甲", "已审核");
        master.SetSQL("SELECT * FROM XB_ITEM_TABLE WHERE ITEM_RECORD_ID = :ID");
        master.ActiveStatus = true;
        q.QyMaster = &master;
    }
    // The parameter takes effect at the next open, so the query is closed, given the value and
    // opened again. An id without a row, such as none, gives an open but empty master.
    void openMaster(const QString& id) {
        master.XBQueryClose();
        master.ParamByName("ID")->SetValue(id);
        master.XBQueryOpen();
    }
    // Runs `op`; it must refuse with `message`, leave the state unchanged and skip the code after it.
    void expectRefused(const std::function<void()>& op, const QString& message) {
        const TDataSetState before = q.State();
        // Clearing first lets several refusals follow one another in a test while the message list
        // is still compared exactly.
        t.messages.clear();
        expectSilentAbort(op);
        EXPECT_EQ(t.messages.texts(), QStringList{message});
        EXPECT_EQ(q.State(), before);
    }
    TXBQuery master;
};

TEST_F(XBQueryGuardTest, AppendRefusedWithoutMasterRowOrUnderALockedMaster) {
    q.XBQueryOpen();
    openMaster("none");
    expectRefused([this] { q.XBQueryAppend(); }, "主数据库页面没有数据纪录，从数据页面不能有新的纪录");
    openMaster("R1");
    // With 未审核 as the editable status, R1's 已审核 counts as locked. Once the closed statuses are
    // set, they decide instead. The two messages differ just in their spacing, and that spacing
    // shows which rule refused.
    master.SetStatusEditValue("未审核");
    expectRefused([this] { q.XBQueryAppend(); }, "主档纪录状态为： “ 已审核 ”的从档不能增加新记录");
    master.SetStatusEditEndValue("已审核");
    expectRefused([this] { q.XBQueryAppend(); }, "主档纪录状态为：  “已审核 ”  的从档不能增加新记录");
    EXPECT_EQ(q.RecordCount(), 1);
}

TEST_F(XBQueryGuardTest, EditRefusedForALockedRowOrMaster) {
    // R2 sorts after R1, so the query stands on the locked row when it opens and reaches this one
    // with Next.
    addRow("R2", "2026000002", "乙", "已派工");
    openMaster("R1");
    q.ActiveStatus = true;
    q.SetStatusEditValue("未审核");
    q.SetSQL("SELECT * FROM XB_ITEM_TABLE ORDER BY ITEM_RECORD_ID");
    q.XBQueryOpen();
    expectRefused([this] { q.XBQueryEdit(); }, "状态为： “ 已审核 ”  的记录不能编辑");
    // Once closed statuses are set they alone decide: "已派工" is not closed.
    q.SetStatusEditEndValue("已完工");
    // With the query's own lock off, the refusals that follow can come from the master's lock, and
    // their texts begin with 主档.
    q.ActiveStatus = false;
    master.SetStatusEditValue("未审核");
    expectRefused([this] { q.XBQueryEdit(); }, "主档纪录状态为： “ 已审核 ”的记录不能编辑");
    master.SetStatusEditEndValue("已审核");
    expectRefused([this] { q.XBQueryEdit(); }, "主档纪录状态为：  “已审核 ”  的记录不能编辑");
    // The locks now change places. R2's 已派工 is not the editable status 未审核, but it is not the
    // closed status 已完工 either, and the closed status decides, so the edit goes through.
    master.ActiveStatus = false;
    q.ActiveStatus = true;
    q.Next();
    q.XBQueryEdit();
    EXPECT_EQ(q.State(), TDataSetState::dsEdit);
}

TEST_F(XBQueryGuardTest, DeleteRefusedForALockedRowOrMaster) {
    openMaster("R1");
    q.ActiveStatus = true;
    q.XBQueryOpen();
    q.SetStatusEditValue("未审核");
    // The guard acts before the confirmation question: the refusal is the one message recorded,
    // and 请确认是否删除 ? is not among them.
    expectRefused([this] { q.XBQueryDelete(); }, "状态为： “ 已审核 ”   的记录不能删除");
    q.SetStatusEditEndValue("已审核");
    expectRefused([this] { q.XBQueryDelete(); }, "状态为：  “ 已审核 ”   的记录不能删除");
    q.ActiveStatus = false;
    master.SetStatusEditValue("未审核");
    expectRefused([this] { q.XBQueryDelete(); }, "主档纪录状态为： “ 已审核 ”   的记录不能删除");
    EXPECT_EQ(count(), 1);
}

// ---- opening ----

TEST_F(XBQueryTest, OpenLoadsTheSavedLayoutAndBuildsTheGridInOrder) {
    addRow("R1", "2026000001", "甲");
    RecordingGrid grid(&window);
    q.DBNGride = &grid;
    q.SetSQL("SELECT ITEM_RECORD_ID, ITEM_ID, ITEM_NAME, STATUS, AMOUNT FROM XB_ITEM_TABLE");
    grid.HasOrder = true;
    // The three lists belong together by index and must be sorted as one. Positions 2, 0, 1, 3 put
    // ITEM_ID first, then AMOUNT, ITEM_NAME and ITEM_RECORD_ID, so the widths 100, 10, 9, 300 have
    // to become 10, 9, 100, 300.
    grid.SavedNames = grid.LoadedNames = {"ITEM_NAME", "ITEM_ID", "AMOUNT", "ITEM_RECORD_ID"};
    grid.SavedOrders = grid.LoadedOrders = {"2", "0", "1", "3"};
    grid.SavedWidths = grid.LoadedWidths = {"100", "10", "9", "300"};
    fields = {descriptor("ITEM_ID", "编号"), descriptor("ITEM_NAME", "名称"),
              descriptor("AMOUNT", "金额", "N"), descriptor("STATUS", "状态"),
              descriptor("ITEM_RECORD_ID", "记录")};
    fields[4].DisplayWidth = -1; // keeps its default width, whatever was saved
    int scrolls = 0;
    q.AfterScroll = [&](TDataSet*) {
        ++scrolls;
        grid.calls << "AfterScroll";
    };
    q.XBQueryOpen();
    // The log fixes the order of an open: the layout is loaded first, the entry of AMOUNT with its
    // 9 pixels is deleted, the width-change switch goes off and on again, then the columns are
    // built. AfterScroll comes last, when the grid is complete.
    EXPECT_EQ(grid.calls, QStringList({"LoadSavedColumnLayout", "DeleteFieldColumnLayout AMOUNT",
                                       "SetColWidthChange false", "SetColWidthChange true",
                                       "ClearColumnsBuilt", "BuildGridColumns", "AfterScroll"}));
    EXPECT_EQ(scrolls, 1);
    // Sorted together by position; the fields follow the saved order.
    EXPECT_EQ(grid.SavedNames, QStringList({"ITEM_ID", "AMOUNT", "ITEM_NAME", "ITEM_RECORD_ID"}));
    EXPECT_EQ(grid.LoadedWidths, QStringList({"10", "9", "100", "300"}));
    // STATUS has no saved position and so goes behind the four fields that have one.
    EXPECT_EQ(q.FieldNames(), QStringList({"ITEM_ID", "AMOUNT", "ITEM_NAME", "ITEM_RECORD_ID", "STATUS"}));
    // 10 pixels give 2 characters, 9 pixels hide the field; a field without a saved row is hidden.
    EXPECT_EQ(fields[0].DisplayWidth, 2);
    // The descriptors keep their own order, not that of the grid: index 1 is ITEM_NAME, whose
    // saved 100 pixels give 16 characters.
    EXPECT_EQ(fields[1].DisplayWidth, 16);
    EXPECT_EQ(fields[2].DisplayWidth, 0);
    EXPECT_FALSE(fields[2].Visible);
    EXPECT_FALSE(fields[3].Visible);
    EXPECT_EQ(fields[4].DisplayWidth, -1);
    EXPECT_TRUE(q.FieldByName("ITEM_RECORD_ID")->Visible());
    EXPECT_EQ(q.FieldByName("ITEM_ID")->DisplayWidth(), 2);
    EXPECT_EQ(q.FieldByName("ITEM_NAME")->DisplayLabel(), "名称");
    EXPECT_FALSE(q.FieldByName("AMOUNT")->Visible());

    // An open query is left alone, but the window's AfterScroll still runs once.
    grid.calls.clear();
    q.XBQueryOpen();
    EXPECT_EQ(grid.calls, QStringList{"AfterScroll"});
    q.XBQueryClose();
    EXPECT_EQ(grid.calls, QStringList({"AfterScroll", "ClearColumnsBuilt"}));
}

TEST_F(XBQueryTest, DescriptorsSetLabelsWidthsAndVisibilityOfMatchingFields) {
    // The lower-case item_id shows that names are matched without regard to case. MISSING belongs
    // to no field of the query and must be passed over without an error.
    fields = {descriptor("item_id", "编号"), descriptor("AMOUNT", "金额", "N"),
              descriptor("SOLD_DATE", "日期", "D"), descriptor("ITEM_NAME", "名称"),
              descriptor("MISSING", "无")};
    fields[0].DisplayWidth = 12;
    fields[3].DisplayWidth = -1;
    fields[3].Visible = false;
    q.SetSQL("SELECT ITEM_ID, AMOUNT, SOLD_DATE, ITEM_NAME, STATUS FROM XB_ITEM_TABLE");
    q.XBQueryOpen();
    EXPECT_EQ(q.FieldByName("ITEM_ID")->DisplayLabel(), "编号");
    EXPECT_EQ(q.FieldByName("ITEM_ID")->DisplayWidth(), 12);
    EXPECT_EQ(q.FieldByName("AMOUNT")->DisplayWidth(), 13);
    EXPECT_EQ(q.FieldByName("SOLD_DATE")->DisplayWidth(), 10);
    EXPECT_TRUE(q.FieldByName("ITEM_NAME")->Visible()); // -1: visible with its default width
    // The default width equals the declared length, VARCHAR(20). The width -1 also outweighs the
    // Visible = false set above.
    EXPECT_EQ(q.FieldByName("ITEM_NAME")->DisplayWidth(), 20);
    EXPECT_FALSE(q.FieldByName("STATUS")->Visible()); // named by no descriptor
    // A one-column query keeps its field as it is.
    q.XBQueryClose();
    q.SetSQL("SELECT STATUS FROM XB_ITEM_TABLE");
    q.XBQueryOpen();
    EXPECT_TRUE(q.FieldByName("STATUS")->Visible());
    EXPECT_EQ(q.FieldByName("STATUS")->DisplayLabel(), "STATUS");
}

TEST_F(XBQueryTest, PlainGridAppliesTheDescriptorsAfterEachOpen) {
    RecordingPlainGrid grid(&window);
    q.DBGride = &grid;
    fields = {descriptor("ITEM_ID", "编号")};
    q.XBQueryOpen();
    q.XBQueryClose();
    // The applied mark is cleared before the descriptors go to the columns and again by the time
    // the query is closed, so a later open does not take the old columns for finished ones.
    EXPECT_EQ(grid.calls,
              QStringList({"ClearFieldsApplied", "ApplyFieldsDataToColumns", "ClearFieldsApplied"}));
}

TEST_F(XBQueryTest, FailedOpenShowsOneMessageAndLeavesTheGridUnbuilt) {
    RecordingGrid grid(&window);
    q.DBNGride = &grid;
    fields = {descriptor("ITEM_ID", "编号")};
    q.SetSQL("SELECT * FROM NO_SUCH_TABLE");
    int scrolls = 0;
    q.AfterScroll = [&](TDataSet*) { ++scrolls; };
    EXPECT_THROW(q.XBQueryOpen(), EAbort);
    EXPECT_EQ(t.messages.texts(), QStringList{"数据库操作过程发生错误"});
    // The failure falls between the two SetColWidthChange calls, and the second must still come or
    // the switch would stay off. No build call follows, AfterScroll does not run, and the controls
    // are enabled again.
    EXPECT_EQ(grid.calls,
              QStringList({"LoadSavedColumnLayout", "SetColWidthChange false", "SetColWidthChange true"}));
    EXPECT_EQ(scrolls, 0);
    EXPECT_FALSE(q.ControlsDisabled());
}

// ---- validation and checks ----

TEST_F(XBQueryTest, SaveRefusesAMissingOrWrongValueAndFocusesItsControl) {
    TXBDataSource ds(&window);
    ds.SetDataSet(&q);
    auto* nameEdit = new FakeControl(&window, "NameEdit", TXBStateControl::Kind::DBEdit, &ds, "ITEM_NAME");
    auto* textEdit = new FakeControl(&window, "TextEdit", TXBStateControl::Kind::DBEdit, &ds, "SOLD_TEXT");
    // QApplication::focusWidget reports a widget of the active window, so without showing and
    // activating the window the focus expectations below could not hold.
    window.show();
    QApplication::setActiveWindow(&window);
    fields = {descriptor("ITEM_RECORD_ID", "记录", "C", true), descriptor("ITEM_NAME", "名称", "C", true),
              descriptor("SOLD_TEXT", "售出", "N")};
    q.XBQueryOpen();
    q.XBQueryAppend();
    set("ITEM_RECORD_ID", "R1");
    EXPECT_THROW(q.XBQuerySave(), EAbort);
    // ITEM_RECORD_ID is required too but already has a value, so the first gap found is ITEM_NAME.
    // The message is built from its DisplayName.
    EXPECT_EQ(t.messages.last(), "名称必须有一个值");
    EXPECT_EQ(QApplication::focusWidget(), nameEdit);
    EXPECT_EQ(q.State(), TDataSetState::dsInsert);

    set("ITEM_NAME", "甲");
    // Common number parsers accept nan, inf and -Infinity, so parsing alone is not enough to
    // validate type N. These words must be refused just like 12a.
    for (const char* wrong : {"12a", "nan", "inf", "-Infinity"}) {
        set("SOLD_TEXT", wrong);
        EXPECT_THROW(q.XBQuerySave(), EAbort) << wrong;
        EXPECT_EQ(t.messages.last(), "售出是错误的数据") << wrong;
        EXPECT_EQ(QApplication::focusWidget(), textEdit);
    }

    // A date typed without leading zeros is stored with them.
    fields[2].DataType = "D";
    set("SOLD_TEXT", "2005-1-5");
    q.XBQuerySave();
    EXPECT_EQ(cell("SOLD_TEXT", "R1").toString(), "2005-01-05");
    EXPECT_EQ(q.State(), TDataSetState::dsBrowse);
    // One message for the missing name and four for the wrong values make 1 + 4 = 5, so the save
    // with the date added none.
    EXPECT_EQ(t.messages.shown().size(), 5u);
}

TEST_F(XBQueryTest, UniquenessChecksRefuseAskOrRenumber) {
    addRow("R1", "2026000001", "甲");
    addRow("R2", "2026000002", "乙");
    q.SetSQL("SELECT * FROM XB_ITEM_TABLE ORDER BY ITEM_RECORD_ID");
    checks = {uniqueCheck("ITEM_ID", "编号重复"), uniqueCheck("ITEM_NAME", "名称重复,是否保存", true), {}};
    checks[2].SelectSql = "SELECT X FROM NO_SUCH_TABLE WHERE "; // no entries: never run
    checks[2].KeyField = "ITEM_ID";
    checks[2].MustBeNew = true;
    q.XBQueryOpen();

    // An edited row whose compared values did not change is not checked.
    q.XBQueryEdit();
    set("AMOUNT", "5");
    // AMOUNT takes part in no check. If the checks ran all the same, they would find R1 itself
    // under its own number and refuse the save.
    q.XBQuerySave();
    EXPECT_TRUE(t.messages.shown().empty());

    q.XBQueryEdit();
    set("ITEM_ID", "2026000002");
    // No numbering entry exists for ITEM_ID in this test, so the duplicate is refused and not
    // replaced by a new number.
    EXPECT_THROW(q.XBQuerySave(), EAbort);
    EXPECT_EQ(t.messages.texts(), QStringList{"编号重复"});
    EXPECT_EQ(q.State(), TDataSetState::dsEdit);

    set("ITEM_ID", "2026000009");
    set("ITEM_NAME", "乙");
    t.messages.clear();
    // The answer No ends like a refusal, with EAbort and the row still in dsEdit, so the same edit
    // can be saved again and answered with Yes. The query adds the closing question mark to the
    // message itself.
    t.messages.answer(ui::MsgResult::No);
    EXPECT_THROW(q.XBQuerySave(), EAbort);
    EXPECT_EQ(t.messages.texts(), QStringList{"名称重复,是否保存 ?"});
    EXPECT_EQ(q.State(), TDataSetState::dsEdit);
    t.messages.answer(ui::MsgResult::Yes);
    q.XBQuerySave();
    t.messages.expect({"名称重复,是否保存 ?"});
    EXPECT_EQ(cell("ITEM_NAME", "R1").toString(), "乙");
    EXPECT_EQ(cell("ITEM_ID", "R1").toString(), "2026000009");
}

TEST_F(XBQueryTest, TwoWindowsAppendingAtOnceGetDifferentNumbers) {
    addRow("R1", "2026000041", "甲");
    TXBQuery other;
    for (TXBQuery* query : {&q, &other}) {
        query->SetTableName("XB_ITEM_TABLE");
        query->SetCachedUpdates(true);
        query->SetUpdateObject(&upd);
        query->YearMonthText = "202605";
        query->XBQuerySetCheckData(&checks);
        query->XBQuerySetInsertData(&inserts);
        query->XBQueryOpen();
    }
    inserts = {numbering("ITEM_ID", "Y", 10)};
    checks = {uniqueCheck("ITEM_ID", "编号重复")};
    q.XBQueryAppend();
    other.XBQueryAppend();
    // Appending does not reserve a number. Neither new row has been written yet, so both queries
    // find 2026000041 as the largest and propose 42; the conflict is settled at the second save.
    EXPECT_EQ(field("ITEM_ID"), "2026000042");
    EXPECT_EQ(other.FieldByName("ITEM_ID")->AsString(), "2026000042");
    set("ITEM_RECORD_ID", "A");
    other.FieldByName("ITEM_RECORD_ID")->SetAsString("B");
    q.XBQuerySave();
    other.XBQuerySave(); // the check finds 42 taken and numbers the row once more
    EXPECT_EQ(cell("ITEM_ID", "A").toString(), "2026000042");
    EXPECT_EQ(cell("ITEM_ID", "B").toString(), "2026000043");
    EXPECT_EQ(other.FieldByName("ITEM_ID")->AsString(), "2026000043");
    EXPECT_TRUE(t.messages.shown().empty());
}

TEST_F(XBQueryTest, ExistenceCheckCopiesTheFoundValueOrRefuses) {
    addRow("R1", "2026000001", "甲");
    // Here the check demands that a row is found. It looks for the new row's ITEM_NAME, and the
    // fourth part of the second entry demands STATUS 未审核 in the found row, whatever status the new
    // row has.
    TCheckData exists;
    exists.Fields[0] = {"ITEM_NAME", "ITEM_NAME", {}, {}, "C"};
    exists.Fields[1] = {"STATUS", "STATUS", {}, "未审核", "C"}; // a fixed value
    exists.SelectSql = "SELECT ITEM_ID FROM XB_ITEM_TABLE WHERE ";
    exists.KeyField = "ITEM_NAME";
    // The selected column is ITEM_ID, so a new row named 甲 receives R1's number 2026000001 in
    // SOLD_TEXT.
    exists.CopyToField = "SOLD_TEXT";
    exists.Message = "名称不存在";
    exists.SkipWhenEmpty = true;
    checks = {exists};
    q.XBQueryOpen();
    q.XBQueryAppend();
    set("ITEM_RECORD_ID", "R2");
    q.XBQuerySave(); // the name is empty: the check is skipped
    q.XBQueryAppend();
    set("ITEM_RECORD_ID", "R3");
    set("ITEM_NAME", "丙");
    EXPECT_THROW(q.XBQuerySave(), EAbort);
    EXPECT_EQ(t.messages.texts(), QStringList{"名称不存在"});
    set("ITEM_NAME", "甲");
    q.XBQuerySave();
    EXPECT_EQ(cell("SOLD_TEXT", "R3").toString(), "2026000001");
    // R1, the row R2 saved without a name, and R3 after its name was corrected; the refused
    // attempt left nothing behind.
    EXPECT_EQ(count(), 3);
}

// ---- writing by key ----

TEST_F(XBQueryTest, SaveWritesByKeyThenPostsAndKeepsTheCurrentRow) {
    addRow("R1", "2026000001", "甲");
    addRow("R2", "2026000002", "乙");
    addRow("R3", "2026000003", "丙");
    RecordingGrid grid(&window);
    grid.FooterSums = true;
    q.DBNGride = &grid;
    q.SetSQL("SELECT * FROM XB_ITEM_TABLE ORDER BY ITEM_RECORD_ID");
    edits = {{"EDIT_NAME", "张三"}, {"EDIT_DATE", "2026-05-12"}};
    int beforePost = 0, scrolls = 0;
    q.BeforePost = [&](TDataSet*) { ++beforePost; };
    q.AfterScroll = [&](TDataSet*) { ++scrolls; };
    // Stands in for a footer calculation that walks through the whole result set. The walk moves
    // the current row and would run AfterScroll on the way, so the save has to hold the event back
    // and return to R2 afterwards.
    grid.onRecalculate = [this] {
        for (q.First(); !q.Eof(); q.Next()) {
        }
    };
    q.XBQueryOpen();
    q.Next();
    q.XBQueryEdit();
    EXPECT_FALSE(grid.isEnabled());
    set("ITEM_NAME", "乙改");
    set("AMOUNT", "12.5");
    // Opening the query and moving to R2 have already raised the count, so it starts again at zero
    // for the save.
    scrolls = 0;
    q.XBQuerySave();
    EXPECT_TRUE(q.Saved);
    EXPECT_TRUE(grid.isEnabled());
    EXPECT_EQ(beforePost, 1);
    EXPECT_EQ(scrolls, 0); // the footer walk runs with AfterScroll held back
    EXPECT_EQ(grid.calls.count("RecalculateFooters"), 1);
    EXPECT_EQ(field("ITEM_RECORD_ID"), "R2");
    EXPECT_FALSE(q.UpdatesPending());
    // The database and the result set agree.
    for (const QString& c : kColumns)
        EXPECT_EQ(cell(c, "R2").toString(), field(c)) << c.toStdString();
    EXPECT_EQ(cell("EDIT_NAME", "R2").toString(), "张三");
    EXPECT_EQ(cell("AMOUNT", "R2").toDouble(), 12.5);
}

TEST_F(XBQueryTest, EditedRowDeletedMeanwhileByAnotherConnectionIsReported) {
    addRow("R1", "2026000001", "甲");
    q.XBQueryOpen();
    q.XBQueryEdit();
    set("ITEM_NAME", "改");
    // A separate connection plays the part of another program. It opens the same database by its
    // file name, so this test needs a database that lives in a file.
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(t.db().FileName().toUtf8().constData(), &other), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, "DELETE FROM XB_ITEM_TABLE", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(other);
    EXPECT_THROW(q.XBQuerySave(), EAbort);
    EXPECT_EQ(t.messages.texts(), QStringList{"该记录已被其它用户删除或在其它窗口被删除"});
    EXPECT_EQ(q.State(), TDataSetState::dsEdit);
    EXPECT_FALSE(q.Saved);
    EXPECT_EQ(count(), 0);
    // Saved silently, the edit is cancelled.
    q.SkipCheck = true;
    EXPECT_THROW(q.XBQuerySave(), EAbort);
    t.messages.expect({"该记录已被其它用户删除或在其它窗口被删除"});
    EXPECT_EQ(q.State(), TDataSetState::dsBrowse);
    // The cancelled edit falls back to the row as it was read, so the result set still shows 甲
    // although the table has no row left.
    EXPECT_EQ(field("ITEM_NAME"), "甲");
}

TEST_F(XBQueryTest, AnEditOfARowChangedMeanwhileIsRefusedAndOverwritesNothing) {
    addRow("R1", "2026000001", "甲");
    q.XBQueryOpen();
    // Another copy of the program changes the column this edit changes, after the edit began.
    auto otherCopy = [this](const char* sql) {
        sqlite3* other = nullptr;
        ASSERT_EQ(sqlite3_open(t.db().FileName().toUtf8().constData(), &other), SQLITE_OK);
        // The WHERE of the statements below compares ITEM_RECORD_ID under the GBK collation.
        // SQLite would refuse them on a connection that does not know it.
        db::registerGbkCollation(other);
        ASSERT_EQ(sqlite3_exec(other, sql, nullptr, nullptr, nullptr), SQLITE_OK);
        sqlite3_close(other);
    };
    q.XBQueryEdit();
    set("ITEM_NAME", "本窗口");
    otherCopy("UPDATE XB_ITEM_TABLE SET ITEM_NAME = '别的程序' WHERE ITEM_RECORD_ID = 'R1'");
    EXPECT_THROW(q.XBQuerySave(), EAbort);
    EXPECT_EQ(t.messages.texts(), QStringList{"该记录已被其它用户修改，请重新读取后再保存"});
    EXPECT_EQ(q.State(), TDataSetState::dsEdit);
    EXPECT_EQ(field("ITEM_NAME"), "本窗口");
    EXPECT_FALSE(q.Saved);
    EXPECT_EQ(cell("ITEM_NAME", "R1").toString(), "别的程序");
    // Closing and opening again reads the other program's values, so the second half starts its
    // edit from the row as the table now holds it.
    q.XBQueryCancel();
    q.XBQueryClose();

    // A column the edit leaves alone may have changed meanwhile: the edit writes the columns it
    // changes and keeps that one as the table holds it, in the result set too.
    q.XBQueryOpen();
    q.XBQueryEdit();
    set("ITEM_NAME", "本窗口");
    // The fixture's UPDATE assigns the whole column list. Run with the values read at opening, it
    // would put ITEM_ID back from 2026000099 to 2026000001, which the last two expectations rule
    // out.
    otherCopy("UPDATE XB_ITEM_TABLE SET ITEM_ID = '2026000099' WHERE ITEM_RECORD_ID = 'R1'");
    t.messages.clear();
    q.XBQuerySave();
    EXPECT_TRUE(q.Saved) << t.messages.texts().join("|").toStdString();
    EXPECT_EQ(cell("ITEM_NAME", "R1").toString(), "本窗口");
    EXPECT_EQ(cell("ITEM_ID", "R1").toString(), "2026000099");
    EXPECT_EQ(field("ITEM_ID"), "2026000099");
}

TEST_F(XBQueryTest, AppendingAnExistingKeyNeverOverwritesIt) {
    addRow("00001", "2026000001", "甲");
    q.XBQueryOpen();
    // A typed key: refused with the engine's duplicate-key sentence, the row stays in insert.
    q.XBQueryAppend();
    set("ITEM_RECORD_ID", "00001");
    set("ITEM_NAME", "新");
    // No uniqueness check is set up in this test, so the conflict is noticed through the table's
    // primary key.
    EXPECT_THROW(q.XBQuerySave(), EAbort);
    EXPECT_EQ(t.messages.texts(), QStringList{"数据库主键重复"});
    EXPECT_EQ(q.State(), TDataSetState::dsInsert);
    EXPECT_EQ(cell("ITEM_NAME", "00001").toString(), "甲");
    q.XBQueryCancel();
    // An automatically numbered key taken meanwhile: numbered once more.
    inserts = {numbering("ITEM_RECORD_ID", "C", 5)};
    q.XBQueryAppend();
    EXPECT_EQ(field("ITEM_RECORD_ID"), "00002");
    // The append took 00002 while it was still free. With this row in the table the key is
    // occupied, the largest serial is 2, and numbering once more gives 00003.
    addRow("00002", "2026000002", "别的窗口");
    set("ITEM_NAME", "新");
    q.XBQuerySave();
    EXPECT_EQ(field("ITEM_RECORD_ID"), "00003");
    EXPECT_EQ(cell("ITEM_NAME", "00003").toString(), "新");
    EXPECT_EQ(cell("ITEM_NAME", "00002").toString(), "别的窗口");
}

TEST_F(XBQueryTest, FailedWritesKeepTheRowAndTheDatabaseUnchanged) {
    const struct {
        const char* name;
        bool append;
        std::function<void()> setUp;
        QString message;
    } cases[] = {
        {"no row updated", false,
         [this] {
             // The added condition 1 = 0 matches no row, so the statement succeeds without
             // changing anything. The save must count that as a failure.
             upd.ModifySQL = QStringList{"UPDATE XB_ITEM_TABLE SET ITEM_NAME = :ITEM_NAME",
                                         "WHERE ITEM_RECORD_ID = :OLD_ITEM_RECORD_ID AND 1 = 0"};
         },
         "数据保存过程发生错误"},
        {"engine error", false,
         [this] {
             // The trigger makes SQLite itself refuse the UPDATE, which covers the path of an
             // engine error in contrast to an update that hits no row.
             t.exec("CREATE TRIGGER NO_UPDATE BEFORE UPDATE ON XB_ITEM_TABLE BEGIN SELECT RAISE(ABORT, "
                    "'no'); END");
         },
         "数据保存过程发生错误"},
        {"new row not found after writing", true,
         [this] {
             // The row goes into the part table, so the INSERT succeeds but R2 is missing from
             // XB_ITEM_TABLE when the save looks for it. The write must then be undone, which the
             // later count of 0 parts confirms.
             upd.InsertSQL = QStringList{"INSERT INTO XB_ITEM_PART_TABLE (PART_ID) VALUES (:ITEM_RECORD_ID)"};
         },
         "数据保存过程发生错误,可能数据库索引已损坏，请先修复损坏的数据库索引"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Dropping the trigger matters as much as emptying the tables, because it would make later
        // updates fail for the wrong reason.
        t.exec("DELETE FROM XB_ITEM_TABLE; DELETE FROM XB_ITEM_PART_TABLE; DROP TRIGGER IF EXISTS NO_UPDATE");
        resetUpdateObject();
        addRow("R1", "2026000001", "甲");
        q.XBQueryOpen();
        if (c.append) {
            q.XBQueryAppend();
            set("ITEM_RECORD_ID", "R2");
        } else {
            q.XBQueryEdit();
        }
        set("ITEM_NAME", "改");
        // The fault is put in place after the row has entered edit or insert, so opening and
        // editing work as usual and the failure falls on the save.
        c.setUp();
        t.messages.clear();
        EXPECT_THROW(q.XBQuerySave(), EAbort);
        EXPECT_EQ(t.messages.texts(), QStringList{c.message});
        EXPECT_EQ(q.State(), c.append ? TDataSetState::dsInsert : TDataSetState::dsEdit);
        EXPECT_FALSE(q.Saved);
        EXPECT_EQ(cell("ITEM_NAME", "R1").toString(), "甲");
        EXPECT_EQ(count(), 1);
        EXPECT_EQ(count("XB_ITEM_PART_TABLE"), 0); // rolled back
        q.XBQueryCancel();
        q.XBQueryClose();
    }
}

// ---- deleting, auditing, result-set-only rows, update errors ----

TEST_F(XBQueryTest, DeleteAsksThenDeletesTheRowAndItsDependentsTogether) {
    addRow("R1", "2026000001", "甲");
    addRow("R2", "2026000002", "乙");
    addRow("R3", "2026000003", "丙");
    // R1 has two parts and R2 has one, so the first delete must leave 1 part and the second 0. The
    // foreign key demands that the parts go as well.
    t.exec("INSERT INTO XB_ITEM_PART_TABLE VALUES ('P1','R1'),('P2','R1'),('P3','R2')");
    QStringList events;
    // The handler runs inside the transaction that deletes the row, which the depth of 1 shows.
    // Its own deletes are therefore committed or rolled back together with the row.
    q.BeforeDelete = [&](TDataSet* ds) {
        events << QStringLiteral("BeforeDelete in transaction %1").arg(t.db().TransactionDepth());
        t.db().Execute("DELETE FROM XB_ITEM_PART_TABLE WHERE ITEM_RECORD_ID = ?",
                       {ds->FieldByName("ITEM_RECORD_ID")->AsString()});
    };
    q.AfterDelete = [&](TDataSet*) { events << QStringLiteral("AfterDelete %1").arg(count()); };
    q.SetSQL("SELECT * FROM XB_ITEM_TABLE ORDER BY ITEM_RECORD_ID");
    q.XBQueryOpen();

    t.messages.answer(ui::MsgResult::No);
    EXPECT_THROW(q.XBQueryDelete(), EAbort);
    EXPECT_EQ(t.messages.texts(), QStringList{"请确认是否删除 ?"});
    EXPECT_EQ(q.RecordCount(), 3);
    EXPECT_TRUE(events.isEmpty());

    t.messages.answer(ui::MsgResult::Yes);
    q.XBQueryDelete();
    t.messages.expect({"请确认是否删除 ?"});
    EXPECT_TRUE(q.Saved);
    // AfterDelete already counts 2 rows, so a handler there works with a table from which the row
    // is gone.
    EXPECT_EQ(events, QStringList({"BeforeDelete in transaction 1", "AfterDelete 2"}));
    EXPECT_EQ(q.RecordCount(), 2);
    EXPECT_EQ(field("ITEM_RECORD_ID"), "R2");
    EXPECT_EQ(count(), 2);
    EXPECT_EQ(count("XB_ITEM_PART_TABLE"), 1);
    EXPECT_FALSE(q.UpdatesPending());

    t.messages.clear();
    // The flag holds for one delete and is cleared by it, so the question comes back next time
    // unless it is set again.
    q.NoAskDelete = true;
    q.XBQueryDelete();
    EXPECT_TRUE(t.messages.shown().empty());
    EXPECT_FALSE(q.NoAskDelete);
    EXPECT_EQ(count(), 1);
    EXPECT_EQ(count("XB_ITEM_PART_TABLE"), 0);
}

TEST_F(XBQueryTest, FailedDeleteKeepsTheRowInTheResultSetAndTheDatabase) {
    // rowsLeft is what the table holds after the failed delete. In the second case the row is
    // removed beforehand, with foreign keys off for that moment because its parts still refer to
    // it, so 0 rows remain and the query's own delete finds nothing.
    const struct {
        const char* name;
        std::function<void()> setUp;
        int rowsLeft;
    } cases[] = {
        // The window deletes one dependent only: the foreign key refuses at the commit.
        {"dependent left behind", [] {}, 1},
        {"row deleted meanwhile",
         [this] { t.exec("PRAGMA foreign_keys = OFF; DELETE FROM XB_ITEM_TABLE; PRAGMA foreign_keys = ON"); },
         0},
        {"engine error",
         [this] {
             t.exec("CREATE TRIGGER NO_DELETE BEFORE DELETE ON XB_ITEM_TABLE BEGIN SELECT RAISE(ABORT, "
                    "'no'); END");
         },
         1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The order matters: the trigger would refuse the DELETE on the item table, and parts that
        // still refer to an item would do the same, so both go first.
        t.exec("DROP TRIGGER IF EXISTS NO_DELETE; DELETE FROM XB_ITEM_PART_TABLE; DELETE FROM XB_ITEM_TABLE");
        addRow("R1", "2026000001", "甲");
        t.exec("INSERT INTO XB_ITEM_PART_TABLE VALUES ('P1','R1'),('P2','R1')");
        int afterDelete = 0;
        q.BeforeDelete = [this](TDataSet*) {
            t.db().Execute("DELETE FROM XB_ITEM_PART_TABLE WHERE PART_ID = 'P1'");
        };
        q.AfterDelete = [&](TDataSet*) { ++afterDelete; };
        q.XBQueryOpen();
        c.setUp();
        t.messages.clear();
        q.NoAskDelete = true;
        expectSilentAbort([this] { q.XBQueryDelete(); });
        EXPECT_EQ(t.messages.texts(), QStringList{"数据删除过程发生错误"});
        EXPECT_EQ(q.RecordCount(), 1);
        EXPECT_EQ(field("ITEM_RECORD_ID"), "R1");
        EXPECT_EQ(afterDelete, 0);
        EXPECT_FALSE(q.Saved);
        EXPECT_EQ(count(), c.rowsLeft);
        // BeforeDelete had removed P1. Finding both parts again shows that the rollback covers the
        // handler's work too.
        if (c.rowsLeft) EXPECT_EQ(count("XB_ITEM_PART_TABLE"), 2); // rolled back with the row
        q.XBQueryClose();
    }
}

TEST_F(XBQueryTest, VerifyAuditsALockedRowWithoutGuardsChecksOrEditStamps) {
    addRow("R1", "2026000001", "甲", "待审");
    q.ActiveStatus = true;
    q.SetStatusEditValue("未审核");
    edits = {{"EDIT_NAME", "李四"}, {"EDIT_DATE", "2026-05-01"}};
    fields = {descriptor("SOLD_TEXT", "售出", "C", true)}; // empty, but audits are not validated
    checks = {uniqueCheck("ITEM_NAME", "名称重复")};
    q.XBQueryOpen();
    EXPECT_THROW(q.XBQueryEdit(), EAbort);
    t.messages.expect({"状态为： “ 待审 ”  的记录不能编辑"});
    t.messages.clear();
    // The argument becomes STATUS, while VERIFY_NAME and VERIFY_DATE come from CurrentUser and
    // TodayText of the fixture. The audit passes the lock that has just refused the edit, the
    // empty required SOLD_TEXT and the edit defaults. SkipCheck must be off again afterwards, or
    // later saves would go unchecked.
    q.XBQueryVerify("已审核");
    EXPECT_TRUE(t.messages.shown().empty());
    EXPECT_TRUE(q.Saved);
    EXPECT_EQ(q.State(), TDataSetState::dsBrowse);
    EXPECT_FALSE(q.SkipCheck);
    EXPECT_FALSE(q.ControlsDisabled());
    EXPECT_EQ(cell("STATUS", "R1").toString(), "已审核");
    EXPECT_EQ(cell("VERIFY_NAME", "R1").toString(), "张三");
    EXPECT_EQ(cell("VERIFY_DATE", "R1").toString(), "2026-05-12");
    EXPECT_TRUE(cell("EDIT_NAME", "R1").isNull());
    EXPECT_EQ(field("STATUS"), "已审核");
}

TEST_F(XBQueryTest, CacheOnlyRowsChangeTheResultSetAlone) {
    addRow("R1", "2026000001", "甲", "已审核");
    q.ActiveStatus = true;
    q.SetStatusEditValue("未审核");
    q.XBQueryOpen();
    q.XBQueryAppend();
    set("ITEM_RECORD_ID", "SUM");
    // The flag covers one operation and is cleared by it, which is why it is set again before the
    // delete. The row SUM appears in the result set while the table keeps its one row.
    q.CacheOnly = true;
    q.XBQuerySave();
    EXPECT_TRUE(q.Saved);
    EXPECT_FALSE(q.CacheOnly);
    EXPECT_EQ(q.RecordCount(), 2);
    // R1 is 已审核 and would normally be locked. After the delete both counts are 1 but mean
    // different rows: SUM is left in the result set and R1 in the table.
    q.First();
    q.CacheOnly = true; // skips the status lock as well
    q.NoAskDelete = true;
    q.XBQueryDelete();
    EXPECT_EQ(q.RecordCount(), 1);
    EXPECT_EQ(count(), 1);
    EXPECT_FALSE(q.UpdatesPending());
    EXPECT_TRUE(t.messages.shown().empty());
}

TEST_F(XBQueryTest, UpdateErrorRunsTheWindowsHandlerThenEditsTheRowAgain) {
    addRow("R1", "2026000001", "甲");
    addRow("R2", "2026000002", "乙");
    q.SetTableName(""); // no table: the window's update object writes the row
    q.SetSQL("SELECT * FROM XB_ITEM_TABLE ORDER BY ITEM_RECORD_ID");
    int windowHandler = 0;
    q.OnUpdateError = [&](TDataSet*, const EDatabaseError&, TUpdateKind, TUpdateAction&) { ++windowHandler; };
    edits = {{"EDIT_NAME", "李四"}};
    q.XBQueryOpen();
    q.XBQueryEdit();
    set("ITEM_RECORD_ID", "R2"); // taken
    // The default changes after the edit has begun. If the failed save started the edit afresh
    // with its defaults, EDIT_NAME would turn into 王五; that it stays 李四 shows the row is merely
    // put back into editing.
    edits[0].Value = "王五";
    // On this path the database error itself reaches the caller, not the silent EAbort that failed
    // saves with a table name end in.
    EXPECT_THROW(q.XBQuerySave(), EDatabaseError);
    EXPECT_EQ(windowHandler, 1);
    EXPECT_EQ(q.State(), TDataSetState::dsEdit);
    EXPECT_EQ(field("EDIT_NAME"), "李四"); // edit defaults not applied again
    EXPECT_FALSE(q.Saved);
    EXPECT_EQ(cell("ITEM_NAME", "R1").toString(), "甲");

    // Mended, the row saves: the failed change is not applied again.
    set("ITEM_RECORD_ID", "R1");
    set("ITEM_NAME", "丙");
    q.XBQuerySave();
    EXPECT_TRUE(q.Saved);
    EXPECT_EQ(q.State(), TDataSetState::dsBrowse);
    EXPECT_FALSE(q.UpdatesPending());
    EXPECT_EQ(cell("ITEM_NAME", "R1").toString(), "丙");
    EXPECT_EQ(count(), 2);
}

} // namespace
