/*
 * Checks how a query's result set behaves as an editable table in memory over an SQLite database.
 * The fixture creates table T with three rows and points `q` at it; a test opens `q`, moves, edits
 * and posts, then looks at the fields in memory or at the stored rows through t.value(). With
 * cached updates, posted changes wait until ApplyUpdates() sends them through the statements of a
 * TUpdateSQL. Fields added before Open() outlive Close(), while those the open makes do not, so
 * several tests repeat the cycle of opening and closing. A last test, outside the fixture, looks
 * at the connection itself.
 */
#include "platform/db/DataSource.h"
#include "platform/db/Query.h"
#include "platform/system/Exceptions.h"
#include "tests/support/TestDatabase.h"

#include <QSignalSpy>
#include <gtest/gtest.h>
#include <limits>
#include <sqlite3.h>

namespace {

// Leaves `q` closed, so that a test can still add fields, change the statement or switch on cached
// updates before it calls Open().
class DataSetTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The rows go in as 3, 1, 2, so reading them as 1, 2, 3 shows the order of the key and not
        // of insertion. A table WITHOUT ROWID is stored by its primary key. The data also supplies
        // a null date (ID 2), a null memo (ID 3) and a memo text with leading zeros.
        t.exec("CREATE TABLE T (ID VARCHAR(6) COLLATE GBK PRIMARY KEY, NAME VARCHAR(6) COLLATE GBK, "
               "AMOUNT MONEY, SOLD DATE, QTY INTEGER, NOTE MEMO TEXT) WITHOUT ROWID;"
               "INSERT INTO T VALUES ('3','丙',30.5,'2026-03-01',3,NULL);"
               "INSERT INTO T VALUES ('1','甲',10,'2026-01-01',1,'a');"
               "INSERT INTO T VALUES ('2','乙',20.25,NULL,2,'0012');");
        q.SetSQL("SELECT * FROM T");
    }
    // Records the dataset's events in order.
    void trace() {
        // Makes a handler that appends a fixed name. The inner lambda copies `this` and the
        // pointer to the literal, so it stays usable after trace() has returned and `rec` is gone.
        auto rec = [this](const char* name) { return [this, name](TDataSet*) { events << name; }; };
        q.BeforeInsert = rec("BeforeInsert");
        q.AfterInsert = rec("AfterInsert");
        q.OnNewRecord = rec("OnNewRecord");
        q.BeforeEdit = rec("BeforeEdit");
        q.AfterEdit = rec("AfterEdit");
        q.BeforePost = rec("BeforePost");
        q.AfterPost = rec("AfterPost");
        q.BeforeCancel = rec("BeforeCancel");
        q.AfterCancel = rec("AfterCancel");
        q.BeforeDelete = rec("BeforeDelete");
        q.AfterDelete = rec("AfterDelete");
        q.BeforeScroll = rec("BeforeScroll");
        q.AfterScroll = rec("AfterScroll");
        // This one is a signal, unlike the handlers above, but it writes to the same list, so its
        // place among them can be checked.
        QObject::connect(&q, &TDataSet::updateRecordRequested, [this] { events << "UpdateRecord"; });
    }
    // Hands over the events and empties the list, so each check sees what happened since the
    // previous take().
    QStringList take() {
        QStringList e = events;
        events.clear();
        return e;
    }
    // REGION_NAME: the name of the region whose RID is the row's ID (regions 1 and 3).
    TField* regionLookup() {
        // Call this at most once in a test, as creating R a second time would fail.
        t.exec("CREATE TABLE R (RID VARCHAR(3) PRIMARY KEY, RNAME VARCHAR(20)) WITHOUT ROWID;"
               "INSERT INTO R VALUES ('1','东区'),('3','西区');");
        regions.SetSQL("SELECT * FROM R");
        regions.Open();
        TField* f = q.AddField("REGION_NAME", TFieldType::ftString, 20, TFieldKind::fkLookup);
        f->LookupDataSet = &regions;
        f->LookupKeyFields = "RID";
        f->LookupResultField = "RNAME";
        // The row's ID is searched in RID: 1 gives 东区, 3 gives 西区, and 2 has no region and so
        // gives null.
        f->KeyFields = "ID";
        return f;
    }
    // Declared before the queries, so it is created before them and destroyed after them; they
    // need the open database during their whole life.
    TestDatabase t;
    TQuery regions;
    TQuery q;
    QStringList events;
};

TEST_F(DataSetTest, KeyedTableReturnsRowsInKeyOrderWithDeclaredTypes) {
    q.Open();
    QStringList ids;
    // The lower-case "id" finds the column ID: field names are matched regardless of case. The
    // loop also shows that Next() landing on the last row does not yet set Eof, or ID 3 would be
    // missing.
    for (q.First(); !q.Eof(); q.Next())
        ids << q.FieldByName("id")->AsString();
    EXPECT_EQ(ids, QStringList({"1", "2", "3"}));
    EXPECT_EQ(q.FieldByName("NAME")->DataType(), TFieldType::ftString);
    EXPECT_EQ(q.FieldByName("NAME")->Size(), 6);
    EXPECT_EQ(q.FieldByName("AMOUNT")->DataType(), TFieldType::ftCurrency);
    EXPECT_EQ(q.FieldByName("SOLD")->DataType(), TFieldType::ftDate);
    EXPECT_EQ(q.FieldByName("QTY")->DataType(), TFieldType::ftInteger);
    EXPECT_EQ(q.FieldByName("NOTE")->DataType(), TFieldType::ftMemo);
    q.First();
    // A currency value turns into text without padding: 10 gives "10", not "10.00".
    EXPECT_EQ(q.FieldByName("AMOUNT")->AsString(), "10");
    EXPECT_EQ(q.FieldByName("SOLD")->AsDate(), QDate(2026, 1, 1));
    q.Next();
    EXPECT_EQ(q.FieldByName("NOTE")->AsString(), "0012"); // memo text keeps its zeros
    EXPECT_TRUE(q.FieldByName("SOLD")->IsNull());
    EXPECT_EQ(q.FieldByName("SOLD")->AsString(), "");
    // FindField() is the lookup for a column that may be absent, as it returns null; FieldByName()
    // raises an error.
    EXPECT_EQ(q.FindField("MISSING"), nullptr);
    EXPECT_THROW(q.FieldByName("MISSING"), EDatabaseError);
}

TEST_F(DataSetTest, BofAndEofFollowTheOldRules) {
    q.Open();
    EXPECT_TRUE(q.Bof());
    EXPECT_FALSE(q.Eof());
    // Moving back from the first row is no error: the position stays at 1 and Bof stays set.
    q.Prior();
    EXPECT_TRUE(q.Bof());
    EXPECT_EQ(q.RecNo(), 1);
    q.Next();
    EXPECT_FALSE(q.Bof());
    EXPECT_FALSE(q.Eof());
    // Last() sets Eof at once, although row 3 is a real and current row. A loop that starts with
    // Last() must therefore test Bof on its way back.
    q.Last();
    EXPECT_TRUE(q.Eof());
    EXPECT_FALSE(q.Bof());
    EXPECT_EQ(q.RecNo(), 3);
    q.Next();
    EXPECT_TRUE(q.Eof());
    EXPECT_EQ(q.RecNo(), 3);
    // Moving back from the end goes to row 2, not to row 3: Eof was a mark on the last row and not
    // a position after it.
    q.Prior();
    EXPECT_FALSE(q.Eof());
    EXPECT_EQ(q.RecNo(), 2);
    q.First();
    EXPECT_TRUE(q.Bof());

    TQuery empty;
    empty.SetSQL("SELECT * FROM T WHERE ID = :ID");
    // No ID matches, so the result has no rows, and Bof and Eof are both true at the same time.
    empty.ParamByName("ID")->SetAsString("none");
    empty.Open();
    EXPECT_TRUE(empty.Bof());
    EXPECT_TRUE(empty.Eof());
    EXPECT_TRUE(empty.IsEmpty());
}

TEST_F(DataSetTest, EventOrderOfAppendEditPostCancelDelete) {
    q.Open();
    trace();
    // Appending moves to a new record, so scroll events enclose OnNewRecord and AfterInsert.
    // BeforeInsert comes first, while the old record is still current.
    q.Append();
    EXPECT_EQ(take(),
              QStringList({"BeforeInsert", "BeforeScroll", "OnNewRecord", "AfterInsert", "AfterScroll"}));
    EXPECT_EQ(q.State(), TDataSetState::dsInsert);
    q.FieldByName("ID")->SetAsString("4");
    // The request to update the record precedes BeforePost, so a listener can still write its
    // pending text into the fields before the handler checks them. Posting stays on the same
    // record and causes no scroll events.
    q.Post();
    EXPECT_EQ(take(), QStringList({"UpdateRecord", "BeforePost", "AfterPost"}));
    EXPECT_EQ(q.RecordCount(), 4);

    q.Edit();
    EXPECT_EQ(take(), QStringList({"BeforeEdit", "AfterEdit"}));
    q.Cancel();
    EXPECT_EQ(take(), QStringList({"BeforeCancel", "AfterCancel"}));

    q.Append();
    take();
    // Cancelling an insert throws the new record away and moves to another one, hence the scroll
    // events that cancelling an edit does not have.
    q.Cancel();
    EXPECT_EQ(take(), QStringList({"BeforeCancel", "BeforeScroll", "AfterCancel", "AfterScroll"}));
    EXPECT_EQ(q.RecordCount(), 4);

    q.Delete();
    EXPECT_EQ(take(), QStringList({"BeforeDelete", "BeforeScroll", "AfterDelete", "AfterScroll"}));
    EXPECT_EQ(q.RecordCount(), 3);
}

TEST_F(DataSetTest, AbortInBeforeEventsKeepsTheState) {
    q.Open();
    // Raising EAbort in a Before handler is how a program refuses an action.
    q.BeforePost = [](TDataSet*) { throw EAbort(); };
    q.Edit();
    q.FieldByName("NAME")->SetAsString("改");
    EXPECT_THROW(q.Post(), EAbort);
    // The refused post leaves the edit open with its new text, so the user could correct it;
    // Cancel() then brings back 甲.
    EXPECT_EQ(q.State(), TDataSetState::dsEdit);
    q.Cancel();
    EXPECT_EQ(q.FieldByName("NAME")->AsString(), "甲");
    q.BeforeDelete = [](TDataSet*) { throw EAbort(); };
    EXPECT_THROW(q.Delete(), EAbort);
    EXPECT_EQ(q.RecordCount(), 3);
    // Navigation and field writes outside editing are refused.
    EXPECT_THROW(q.FieldByName("NAME")->SetAsString("x"), EDatabaseError);
    q.Edit();
    // An open edit is not posted silently by moving away: the caller has to call Post() or
    // Cancel() first.
    EXPECT_THROW(q.Next(), EDatabaseError);
}

TEST_F(DataSetTest, BookmarkSurvivesEditsAndDeletesOfOtherRows) {
    q.Open();
    q.Last();
    // Taken on the row with ID 3 at position 3. After the first row is deleted that row stands at
    // position 2, so a bookmark that merely stored the position would fail.
    const TBookmark b = q.GetBookmark();
    q.First();
    q.Edit();
    q.FieldByName("NAME")->SetAsString("改");
    q.Post();
    q.Delete();
    EXPECT_TRUE(q.BookmarkValid(b));
    q.GotoBookmark(b);
    EXPECT_EQ(q.FieldByName("ID")->AsString(), "3");
    q.Delete();
    // Once its own row is deleted the bookmark is invalid, so test BookmarkValid() before going to
    // a bookmark kept across deletions.
    EXPECT_FALSE(q.BookmarkValid(b));
}

TEST_F(DataSetTest, TextsDropBlanksBecomeNullAndAreCutAtWholeCharacters) {
    q.Open();
    q.Edit();
    TField* name = q.FieldByName("NAME");
    // An empty text is stored as null, yet it reads back as an empty string. Callers that must
    // tell the two apart have to ask IsNull().
    name->SetAsString("");
    EXPECT_TRUE(name->IsNull());
    EXPECT_EQ(name->AsString(), "");
    name->SetAsString("ab  ");
    EXPECT_EQ(name->AsString(), "ab");
    // The size of 6 counts bytes, with two for each Chinese character, so three of the four
    // characters fit.
    name->SetAsString("中文中文"); // 8 bytes into 6
    EXPECT_EQ(name->AsString(), "中文中");
    // The letter and two characters take 1 + 2 + 2 = 5 bytes. The third character would end at
    // byte 7 and is dropped whole, leaving one byte unused.
    name->SetAsString("a中文中"); // 7 bytes: the last character does not fit whole
    EXPECT_EQ(name->AsString(), "a中文");
    // The old value is the one from before the edit, however many times the field has been written
    // since.
    EXPECT_EQ(name->OldValue().toString(), "甲");
    EXPECT_THROW(q.FieldByName("SOLD")->SetAsString("2026-13-40"), EConvertError);
    EXPECT_THROW(q.FieldByName("QTY")->SetAsString("x"), EConvertError);
    // A short date is accepted too: the year 26 becomes 2026, and month and day are padded to two
    // digits.
    q.FieldByName("SOLD")->SetAsString("26-2-3");
    EXPECT_EQ(q.FieldByName("SOLD")->AsString(), "2026-02-03");
    q.Cancel();
}

TEST_F(DataSetTest, NumberFieldsRefuseNanAndInfinityLikeAnyOtherNonNumber) {
    q.Open();
    q.Edit();
    TField* amount = q.FieldByName("AMOUNT");
    // 1e999 looks like a number but exceeds the range of a double, so it would become infinity and
    // is refused like the others.
    for (const char* text : {"nan", "NaN", "inf", "-inf", "+INF", "infinity", " nan ", "1e999", "abc"}) {
        EXPECT_THROW(amount->SetAsString(text), EConvertError) << text;
        // The same text through SetValue() must not slip past the check that SetAsString() makes.
        EXPECT_THROW(amount->SetValue(QVariant(QString(text))), EConvertError) << text;
    }
    EXPECT_THROW(amount->SetValue(std::numeric_limits<double>::quiet_NaN()), EConvertError);
    EXPECT_THROW(amount->SetValue(std::numeric_limits<double>::infinity()), EConvertError);
    EXPECT_DOUBLE_EQ(amount->AsFloat(), 10); // the refused texts changed nothing
    // Blanks around the number and an exponent are accepted: -1.5 times 100 gives -150.
    amount->SetAsString(" -1.5e2 ");
    EXPECT_DOUBLE_EQ(amount->AsFloat(), -150);
    q.Post();
    EXPECT_DOUBLE_EQ(amount->AsFloat(), -150);
}

TEST_F(DataSetTest, CachedUpdatesWriteThroughTheUpdateObjectWithNulls) {
    TUpdateSQL upd;
    // :OLD_ID stands for the key from before the edit, so the statement would still find its row
    // if the ID itself had been changed.
    upd.ModifySQL << "UPDATE T SET NAME = :NAME, NOTE = :NOTE WHERE ID = :OLD_ID";
    upd.InsertSQL << "INSERT INTO T (ID, NAME) VALUES (:ID, :NAME)";
    upd.DeleteSQL << "DELETE FROM T WHERE ID = :OLD_ID";
    // With cached updates, Post() and Delete() change the rows in memory, and the table stays as
    // it is until ApplyUpdates().
    q.SetCachedUpdates(true);
    q.SetUpdateObject(&upd);
    q.Open();
    q.Edit();
    // A blank text becomes null in the field and must reach the statement as NULL, not as an empty
    // string; the IS NULL query below checks this in the table.
    q.FieldByName("NAME")->SetAsString(" ");
    q.FieldByName("NOTE")->SetAsString("新");
    q.Post();
    q.Append();
    q.FieldByName("ID")->SetAsString("9");
    q.FieldByName("NAME")->SetAsString("丁");
    q.Post();
    q.Locate("ID", "2");
    q.Delete();
    EXPECT_TRUE(q.UpdatesPending());
    // ApplyUpdates() runs one statement of each kind here: the modify for ID 1, the insert for ID
    // 9 and the delete for ID 2. CommitUpdates() follows it and must not come first, while the
    // changes are still unwritten.
    q.ApplyUpdates();
    q.CommitUpdates();
    EXPECT_EQ(t.value("SELECT NAME IS NULL FROM T WHERE ID = '1'").toInt(), 1);
    EXPECT_EQ(t.value("SELECT NOTE FROM T WHERE ID = '1'").toString(), "新");
    EXPECT_EQ(t.value("SELECT NAME FROM T WHERE ID = '9'").toString(), "丁");
    EXPECT_EQ(t.value("SELECT COUNT(*) FROM T WHERE ID = '2'").toInt(), 0);
}

TEST_F(DataSetTest, UpdateErrorReachesTheHandlerWithTheRowCurrent) {
    TUpdateSQL upd;
    upd.InsertSQL << "INSERT INTO T (ID, NAME) VALUES (:ID, :NAME)";
    q.SetCachedUpdates(true);
    q.SetUpdateObject(&upd);
    q.Open();
    q.Append();
    q.FieldByName("ID")->SetAsString("1"); // key exists
    // Posting succeeds although the key 1 exists, because nothing reaches the table yet. The
    // conflict appears in ApplyUpdates().
    q.Post();
    int code = 0;
    QString current;
    // The handler reads the failing row through the dataset, which must stand on that row during
    // the call. Choosing uaAbort makes ApplyUpdates() end with EAbort.
    q.OnUpdateError = [&](TDataSet* ds, const EDatabaseError& e, TUpdateKind, TUpdateAction& action) {
        code = e.code();
        current = ds->FieldByName("ID")->AsString();
        action = TUpdateAction::uaAbort;
    };
    EXPECT_THROW(q.ApplyUpdates(), EAbort);
    EXPECT_EQ(code, DbErrorCode::DuplicateKey);
    EXPECT_EQ(current, "1");
    // The failed change is kept, so it can be corrected and applied again.
    EXPECT_TRUE(q.UpdatesPending());
}

TEST_F(DataSetTest, LocateParametersAndLookupFields) {
    TField* lk = regionLookup();
    // AND binds tighter than OR, so the condition reads (QTY >= 2 and SOLD >= 2026-02-01) or QTY =
    // 2. ID 3 passes the first part. ID 2 has no date and passes through the second part alone,
    // and ID 1 passes neither.
    q.SetSQL("SELECT * FROM T WHERE QTY >= :LOW AND SOLD >= :FROM_DATE OR QTY = :low");
    q.ParamByName("LOW")->SetAsInteger(2);
    q.ParamByName("FROM_DATE")->SetAsDate(QDate(2026, 2, 1));
    q.Open();
    ASSERT_EQ(q.RecordCount(), 2); // both spellings of :LOW take its value
    EXPECT_EQ(q.FieldByName("ID")->AsString(), "2");
    EXPECT_TRUE(q.FieldByName("REGION_NAME")->IsNull());
    q.Next();
    EXPECT_EQ(q.FieldByName("ID")->AsString(), "3");
    EXPECT_EQ(q.FieldByName("REGION_NAME")->AsString(), "西区");
    // The lookup field was the only one declared, and the columns made by the open are placed
    // before it.
    EXPECT_EQ(q.Fields(q.FieldCount() - 1), lk);
    q.Close();
    EXPECT_EQ(q.FindField("REGION_NAME"), lk); // persistent fields survive close
    // A field made by the open is gone after the close, so a pointer to it must not be kept across
    // Close().
    EXPECT_EQ(q.FindField("ID"), nullptr);
    q.SetSQL("SELECT * FROM T");
    q.Open();
    // Several key fields are separated by semicolons, and the values are listed in the same order.
    EXPECT_TRUE(q.Locate("NAME;QTY", QVariantList{"乙", 2}));
    EXPECT_EQ(q.FieldByName("ID")->AsString(), "2");
    EXPECT_TRUE(q.FieldByName("REGION_NAME")->IsNull());
    EXPECT_FALSE(q.Locate("NAME", "丁"));
    EXPECT_TRUE(q.Locate("NAME", "丙", loPartialKey));
    EXPECT_EQ(q.RecNo(), 3);
}

// A looked-up value written while a record is being edited is shown for that record, in the
// field and in its row, until its key is written or the edit ends; it is never stored.
TEST_F(DataSetTest, ALookedUpValueWrittenWhileEditingHoldsUntilItsKeyOrTheEditChanges) {
    TField* lk = regionLookup();
    // Present to show the difference: a calculated field refuses writing even during an edit,
    // while a looked-up one accepts it.
    TField* calc = q.AddField("TWICE", TFieldType::ftInteger, 0, TFieldKind::fkCalculated);
    calc->Calculate = [](const TDataSet&, int) { return QVariant(0); };
    // ID 1 already exists in T. The updates stay cached and are not applied in this test, so the
    // second record with that key does not meet the table's primary key.
    q.SetCachedUpdates(true);
    q.Open();
    EXPECT_THROW(lk->SetAsString("总部"), EDatabaseError); // not while browsing
    // Joins the row's cell text and the field's own text, so both ways of reading must agree.
    const auto shown = [this, lk] { return q.CellText(q.CurrentRow(), lk) + "/" + lk->AsString(); };

    q.Append();
    q.FieldByName("ID")->SetAsString("1");
    // Created after the ID was written, so the count of 1 belongs to the write to the lookup field
    // alone.
    QSignalSpy rowSpy(&q, &TDataSet::rowChanged);
    lk->SetAsString("东区总部");
    EXPECT_EQ(rowSpy.count(), 1);
    EXPECT_EQ(shown(), "东区总部/东区总部");
    EXPECT_THROW(calc->SetAsInteger(1), EDatabaseError);
    q.FieldByName("NAME")->SetAsString("丁");
    EXPECT_EQ(shown(), "东区总部/东区总部"); // another column leaves it
    // Posting ends the edit and with it the written text: ID 1 is looked up again and gives 东区.
    q.Post();
    EXPECT_EQ(shown(), "东区/东区");

    q.Edit();
    lk->SetAsString("别名");
    q.FieldByName("ID")->SetAsString("3"); // its key written: looked up again
    EXPECT_EQ(shown(), "西区/西区");
    // Written after the key, the text would hold again. Cancelling discards both it and the key 3,
    // so the row shows the region of ID 1.
    lk->SetAsString("别名");
    q.Cancel();
    EXPECT_EQ(shown(), "东区/东区");
    q.Edit();
    EXPECT_EQ(shown(), "东区/东区"); // a new edit starts from the looked-up value
    q.Cancel();
}

// A column the open makes follows the column before it in the result.
TEST_F(DataSetTest, DeclaredFieldsKeepTheirOrderAndTheResultsOtherColumnsFollow) {
    q.AddField("QTY", TFieldType::ftUnknown);
    TField* name = q.AddField("NAME", TFieldType::ftUnknown);
    q.AddField("ID", TFieldType::ftUnknown);
    TField* calc = q.AddField("DOUBLE_QTY", TFieldType::ftInteger, 0, TFieldKind::fkCalculated);
    // Reads the cells of the row it is given, not the current record, since a value may be asked
    // for any row.
    calc->Calculate = [](const TDataSet& ds, int row) -> QVariant {
        return ds.CellText(row, ds.FindField("QTY")).toInt() * 2;
    };
    name->SetIndex(0); // as a field dictionary reorders them, before the open
    const auto order = [this] {
        QStringList names;
        for (int i = 0; i < q.FieldCount(); ++i)
            names << q.Fields(i)->FieldName();
        return names;
    };
    for (int pass = 0; pass < 2; ++pass) { // and again after a close
        q.Open();
        // NAME, QTY, ID and DOUBLE_QTY were declared in this order. In the result AMOUNT comes
        // after NAME, SOLD after AMOUNT and NOTE after QTY, so each is put in right behind that
        // column.
        EXPECT_EQ(order(), (QStringList{"NAME", "AMOUNT", "SOLD", "QTY", "NOTE", "ID", "DOUBLE_QTY"}));
        EXPECT_EQ(q.FieldByName("DOUBLE_QTY")->AsInteger(), 2); // the first row, of ID 1
        q.Close();
    }
}

// Fields declared before the open keep their declared order through every open, looked-up and
// calculated ones included; a field the open makes follows the column before it.
TEST_F(DataSetTest, DeclaredFieldsKeepTheirOrderThroughEveryOpen) {
    TField* region = regionLookup();
    q.AddField("NOTE", TFieldType::ftUnknown);
    TField* twice = q.AddField("TWICE", TFieldType::ftInteger, 0, TFieldKind::fkCalculated);
    twice->Calculate = [](const TDataSet& ds, int row) {
        return QVariant(2 * ds.CellValue(row, ds.FieldByName("QTY")).toInt());
    };
    q.AddField("ID", TFieldType::ftUnknown);
    const QStringList declared{"REGION_NAME", "NOTE", "TWICE", "ID"};
    for (int round = 0; round < 2; ++round) {
        q.Open();
        // NAME follows ID in the result and ID is declared last, so NAME and the columns after it
        // go to the end. Only NOTE, already declared, is left out of that run.
        EXPECT_EQ(q.FieldNames(), declared + QStringList({"NAME", "AMOUNT", "SOLD", "QTY"})) << round;
        q.Last();
        EXPECT_EQ(q.Fields(0)->AsString(), "西区");
        EXPECT_EQ(q.Fields(1)->IsNull(), true);
        // The last row has QTY 3, so the calculated field gives 6.
        EXPECT_EQ(q.Fields(2)->AsInteger(), 6);
        EXPECT_EQ(q.Fields(3)->AsString(), "3");
        EXPECT_EQ(q.Fields(4)->AsString(), "丙");
        q.Close();
        EXPECT_EQ(q.FieldNames(), declared);
    }
    // Every column declared, in an order of its own: the open keeps it whole.
    const QStringList order{"REGION_NAME", "QTY", "NOTE", "TWICE", "SOLD", "ID", "AMOUNT", "NAME"};
    q.AddField("NAME", TFieldType::ftUnknown);
    q.AddField("AMOUNT", TFieldType::ftUnknown);
    q.AddField("SOLD", TFieldType::ftUnknown);
    q.AddField("QTY", TFieldType::ftUnknown);
    // Filling the positions from 0 upwards moves each field into place without disturbing those
    // already set.
    for (int i = 0; i < order.size(); ++i)
        q.FindField(order[i])->SetIndex(i);
    q.Open();
    EXPECT_EQ(q.FieldNames(), order);
    q.First();
    EXPECT_EQ(q.Fields(0)->AsString(), "东区");
    EXPECT_EQ(q.Fields(1)->AsInteger(), 1);
    EXPECT_EQ(q.Fields(3)->AsInteger(), 2);
    EXPECT_EQ(q.Fields(7)->AsString(), "甲");
    // A statement with other columns: the declared ones it has keep their order.
    q.Close();
    // The statement lists the same columns in another order, but the declared order wins. Code
    // that addresses fields by number must follow the fields and not the SELECT list.
    q.SetSQL("SELECT NAME, QTY, ID, AMOUNT, SOLD, NOTE FROM T");
    q.Open();
    EXPECT_EQ(q.FieldNames(), order);
    EXPECT_EQ(q.FieldByName("QTY")->Index(), 1);
}

// A dataset edited, closed and opened again reads its rows afresh into the blocks it kept; the
// rows read the same as on a new dataset.
TEST_F(DataSetTest, ReopenedDatasetsReadTheirRowsAfresh) {
    // Row 1 holds an empty text and an empty blob, row 2 nulls, row 3 a blob with a zero byte, and
    // row 4 a very large number. Values left over from an earlier round would show up as a wrong
    // text or a wrong null.
    t.exec("CREATE TABLE W (ID INTEGER PRIMARY KEY, TXT TEXT, BIN BLOB, NUM FLOAT);"
           "INSERT INTO W VALUES (1, '', x'', 0.5), (2, NULL, NULL, NULL), (3, '长文本', x'00ff', -7),"
           "(4, 'x', x'01', 1e300);");
    q.SetSQL("SELECT * FROM W ORDER BY ID");
    for (int round = 0; round < 3; ++round) {
        q.Open();
        ASSERT_EQ(q.RecordCount(), 4);
        q.First();
        // An empty text read from the table stays distinct from null, although writing an empty
        // text into a field makes it null.
        EXPECT_FALSE(q.FieldByName("TXT")->IsNull());
        EXPECT_EQ(q.FieldByName("TXT")->AsString(), "");
        EXPECT_EQ(q.FieldByName("NUM")->AsFloat(), 0.5);
        q.Next();
        EXPECT_TRUE(q.FieldByName("TXT")->IsNull());
        EXPECT_TRUE(q.FieldByName("BIN")->IsNull());
        EXPECT_TRUE(q.FieldByName("NUM")->IsNull());
        q.Next();
        EXPECT_EQ(q.FieldByName("TXT")->AsString(), "长文本");
        // CellValue() counts rows from 0, so 2 is the third row. The length is given explicitly
        // because the bytes begin with a zero, at which a plain C string would end.
        EXPECT_EQ(q.CellValue(2, q.FieldByName("BIN")).toByteArray(), QByteArray("\0\xff", 2));
        EXPECT_EQ(q.FieldByName("NUM")->AsFloat(), -7);
        // An edit that makes the row longer.
        q.Edit();
        q.FieldByName("TXT")->SetAsString(QString(3000, QChar(0x4e2d)));
        // The longer text stays in memory: the next round must read 长文本 from the table again.
        q.Post();
        EXPECT_EQ(q.FieldByName("TXT")->AsString(), QString(3000, QChar(0x4e2d)));
        q.Next();
        // The row after the lengthened one has to be undamaged.
        EXPECT_EQ(q.FieldByName("NUM")->AsFloat(), 1e300);
        q.Close();
    }
}

// Whatever the statement's shape (one column, a compound whose parts put their rows in other
// registers, a sort, a grouping, values made by functions), the dataset holds what the C API
// reads for each cell.
TEST_F(DataSetTest, EveryShapeOfStatementReadsWhatTheCApiReads) {
    // In the compound statement the third column takes AMOUNT, then QTY, then 2.5, so one column
    // mixes kinds of values. The last statement adds a null, an empty text and a blob made by a
    // function.
    for (const char* sql :
         {"SELECT NAME FROM T", "SELECT * FROM T ORDER BY AMOUNT DESC",
          "SELECT ID, NAME, AMOUNT FROM T UNION ALL SELECT NAME, ID, QTY FROM T "
          "UNION ALL SELECT 'x', NULL, 2.5",
          "SELECT QTY % 2 AS K, COUNT(*), SUM(AMOUNT), GROUP_CONCAT(NAME) FROM T GROUP BY K",
          "SELECT upper(NOTE), length(NAME), NULL, '', zeroblob(2) FROM T"}) {
        q.SetSQL(sql);
        q.Open();
        // Steps through the same statement on the same connection, independently of the dataset,
        // and supplies the expected values.
        TStatement st(t.db(), sql);
        int row = 0;
        while (st.Step()) {
            // Stops before a cell is read beyond the dataset's last row.
            ASSERT_LT(row, q.RecordCount()) << sql;
            for (int c = 0; c < st.ColumnCount(); ++c) {
                const QVariant want = st.Column(c);
                const QVariant have = q.CellValue(row, q.Fields(c));
                // Null is compared separately, as a null and an empty text both turn into an empty
                // string in the next check.
                EXPECT_EQ(have.isNull(), want.isNull()) << sql << " " << row << " " << c;
                EXPECT_EQ(have.toString(), want.toString()) << sql << " " << row << " " << c;
            }
            ++row;
        }
        // Catches rows that the dataset holds in excess of the statement's.
        EXPECT_EQ(row, q.RecordCount()) << sql;
        q.Close();
    }
}

TEST_F(DataSetTest, DisabledControlsGetOneRefreshAtTheEnd) {
    q.Open();
    TDataSource src;
    src.SetDataSet(&q);
    QSignalSpy changed(&src, &TDataSource::dataChanged);
    QSignalSpy state(&src, &TDataSource::stateChanged);
    QSignalSpy rows(&q, &TDataSet::rowChanged);
    q.DisableControls();
    // The calls nest: two disables need two enables, and the first EnableControls() must still
    // signal nothing.
    q.DisableControls();
    q.Edit();
    q.FieldByName("NAME")->SetAsString("改");
    q.Post();
    q.Next();
    q.EnableControls();
    EXPECT_EQ(changed.count(), 0);
    EXPECT_EQ(rows.count(), 0);
    q.EnableControls();
    // The edit, the post and the move are reported as one change of data, after the last enable.
    EXPECT_EQ(changed.count(), 1);
    EXPECT_EQ(state.count(), 2); // edit and back to browse
    q.Next();
    EXPECT_EQ(changed.count(), 2);
}

TEST_F(DataSetTest, ColumnsOfJoinsAndComputedValues) {
    // Both tables supply a column ID, and the second is renamed ID_1 so that each can be found by
    // name. SubString with FROM and FOR is not SQLite syntax, so the query has to translate it
    // before the statement is run.
    q.SetSQL("SELECT A.ID, B.ID, COUNT(*) AS N, SUM(A.AMOUNT) AS S, MAX(SubString(A.NAME FROM 1 FOR 1)) AS M "
             "FROM T A JOIN T B ON A.ID = B.ID GROUP BY A.ID");
    q.Open();
    EXPECT_EQ(q.FieldNames(), QStringList({"ID", "ID_1", "N", "S", "M"}));
    EXPECT_EQ(q.FieldByName("N")->DataType(), TFieldType::ftInteger);
    // Each ID joins with itself alone, so every group has one row.
    EXPECT_EQ(q.FieldByName("N")->AsInteger(), 1);
    q.Edit(); // a computed result is writable in memory
    q.FieldByName("S")->SetAsFloat(1.5);
    q.Post();
    EXPECT_EQ(q.FieldByName("S")->AsFloat(), 1.5);
}

TEST_F(DataSetTest, ErrorsCarryTheOldEngineCodes) {
    TQuery ins;
    ins.SetSQL("INSERT INTO T (ID) VALUES ('1')");
    try {
        ins.ExecSQL();
        // Reached when the insert raises nothing; without it the test would pass silently.
        FAIL();
    } catch (const EDatabaseError& e) {
        EXPECT_EQ(e.code(), DbErrorCode::DuplicateKey);
    }
    q.SetSQL("SELECT * FROM NO_SUCH_TABLE");
    EXPECT_THROW(q.Open(), EDatabaseError);
    // A failed open leaves the dataset closed, so the statement can be corrected and opened again.
    EXPECT_EQ(q.State(), TDataSetState::dsInactive);
    TQuery count;
    count.SetSQL("SELECT  COUNT(ID) from T WHERE  NAME ='甲'");
    count.Open();
    EXPECT_EQ(count.Fields(0)->AsInteger(), 1);
    // Lists the open datasets of the connection: `count` is there, while `q`, whose open failed,
    // is not.
    EXPECT_EQ(t.db().DataSets().size(), 1);
    count.Close();
    EXPECT_TRUE(t.db().DataSets().isEmpty());
}

// The program uses its connection from one thread: no connection mutex is taken around every call.
TEST(Connection, IsOpenedWithoutTheFullMutex) {
    TestDatabase t;
    // SQLite returns a null mutex for a connection that is not in serialized mode. Calls on it are
    // then not protected from each other, so the connection must not be used by two threads at
    // once.
    EXPECT_EQ(sqlite3_db_mutex(t.db().Handle()), nullptr);
}

} // namespace
