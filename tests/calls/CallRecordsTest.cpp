// The call records: identifiers taken at the save, numerically and never past 9999 in a month,
// the telephone search copy on every save, the caller condition, the captions and the seeds.
#include "calls/CallRecords.h"
#include "calls/CallFieldDictionary.h"
#include "core/Globals.h"
#include "core/XBQuery.h"
#include "platform/db/Database.h"
#include "platform/system/Exceptions.h"
#include "tests/calls/CallTestSupport.h"

namespace {

// Checks the rules that SetupPhoneQuery puts on a call query, and beside them the caller
// condition, the captions, the client dictionary's seed and the grid's type letters. callQuery
// opens a query for a chosen month, append starts a record, and XBQuerySave settles the identifier
// and the search copy. Stored values are read through t, apart from the query under test. The
// rules are passed by reference, and each test declares them before their query, so they are
// destroyed after it.
class CallRecordsTest : public CallTest {
protected:
    // A call query set up as a window sets it, on `month`.
    std::unique_ptr<TXBQuery> callQuery(const QString& month, TPhoneQueryRules& rules,
                                        TPhoneWindow window = TPhoneWindow::Log) {
        auto q = std::make_unique<TXBQuery>();
        q->SetDatabaseName(db::ServerDatabaseName);
        q->YearMonthText = month;
        q->CurrentUser = "张三";
        // The day stays the same whatever month is asked for, so a test can tell the month of an
        // identifier from the stored dates.
        q->TodayText = "2024-05-31";
        SetupPhoneQuery(*q, rules, window);
        q->SetSQL("SELECT * FROM XB_CLIENT_PHONE_TABLE ORDER BY PHONE_ID");
        q->XBQueryOpen();
        return q;
    }
    void append(TXBQuery& q, const QString& number, const QString& phone = {}) {
        q.XBQueryAppend();
        q.FieldByName("PHONE_NUMBER")->SetAsString(number);
        if (!phone.isEmpty()) q.FieldByName("CLIENT_PHONE")->SetAsString(phone);
    }
    QString ids() {
        // The inner select does the ordering, because group_concat by itself joins rows in no
        // promised order.
        return t
            .value("SELECT group_concat(PHONE_ID, ',') FROM (SELECT PHONE_ID FROM XB_CLIENT_PHONE_TABLE "
                   "ORDER BY "
                   "PHONE_ID)")
            .toString();
    }
};

TEST_F(CallRecordsTest, IdentifiersAreTakenAtTheSaveSoTwoWindowsNeverShareOne) {
    TPhoneQueryRules logRules, incomingRules;
    const auto log = callQuery("202405", logRules);
    const auto incoming = callQuery("202405", incomingRules, TPhoneWindow::Incoming);
    append(*log, "111");
    EXPECT_EQ(log->FieldByName("PHONE_ID")->AsString(), "2024050001");
    // A log record starts without a date, while the incoming-call record below takes TodayText.
    EXPECT_EQ(log->FieldByName("PHONE_DATE")->AsString(), "");
    append(*incoming, "222");
    // The log's record is not stored yet, so this window is offered the same number. It is
    // provisional: the window that saves first keeps it.
    EXPECT_EQ(incoming->FieldByName("PHONE_ID")->AsString(), "2024050001");
    EXPECT_EQ(incoming->FieldByName("PHONE_DATE")->AsString(), "2024-05-31");
    incoming->XBQuerySave();
    // 2024050001 has just been stored by the other window, so this save moves on to 2024050002 and
    // writes it back into the field without a message.
    log->XBQuerySave();
    EXPECT_EQ(ids(), "2024050001,2024050002");
    EXPECT_EQ(log->FieldByName("PHONE_ID")->AsString(), "2024050002");
    EXPECT_TRUE(t.messages.texts().isEmpty());

    // A window set up in the next month starts that month at 0001.
    TPhoneQueryRules juneRules;
    const auto june = callQuery("202406", juneRules);
    append(*june, "333");
    june->XBQuerySave();
    EXPECT_EQ(ids(), "2024050001,2024050002,2024060001");
    // The identifier follows YearMonthText, June, while the creation date follows TodayText, still
    // in May.
    EXPECT_EQ(
        t.value("SELECT STATUS || CREATE_NAME || CREATE_DATE FROM XB_CLIENT_PHONE_TABLE WHERE PHONE_ID = "
                "'2024060001'")
            .toString(),
        "未处理张三2024-05-31");
}

TEST_F(CallRecordsTest, TheSerialIsCountedNumericallyAndAFullMonthIsRefused) {
    // The serials in May are 0998, 999 and 9998. Read as numbers the largest is 9998, so the next
    // save gets 9999.
    t.exec("INSERT INTO XB_CLIENT_PHONE_TABLE (PHONE_ID) VALUES ('2024050998'),('202405999'),('2024059998')");
    TPhoneQueryRules rules;
    const auto q = callQuery("202405", rules);
    append(*q, "1");
    q->XBQuerySave();
    EXPECT_EQ(q->FieldByName("PHONE_ID")->AsString(), "2024059999");
    append(*q, "2");
    // No four-digit serial is left, so the save aborts. The record stays in dsInsert, and the
    // table keeps four rows: the three inserted above and the one saved.
    EXPECT_THROW(q->XBQuerySave(), EAbort);
    EXPECT_EQ(t.messages.texts(), QStringList{"本月来电记录已满9999条,来电编号已用完,不能再保存来电记录"});
    EXPECT_EQ(q->State(), TDataSetState::dsInsert);
    EXPECT_EQ(t.value("SELECT COUNT(*) FROM XB_CLIENT_PHONE_TABLE").toInt(), 4);
    // The limit counts for one month: June has no rows and starts at 0001 although May is full.
    EXPECT_EQ(NextPhoneId("202406"), "2024060001");
}

TEST_F(CallRecordsTest, EverySaveKeepsTheTelephoneSearchCopy) {
    for (TPhoneWindow window : {TPhoneWindow::Log, TPhoneWindow::Incoming}) {
        // Each pass starts from an empty table, so the selects below, which name no row, read the
        // one just saved.
        t.exec("DELETE FROM XB_CLIENT_PHONE_TABLE");
        TPhoneQueryRules rules;
        const auto q = callQuery("202405", rules, window);
        append(*q, "5678", "2468 5678");
        q->XBQuerySave();
        // The leading space gives the first number a space in front too, so a search for a space
        // and the number finds 2468 as well as 5678.
        EXPECT_EQ(t.value("SELECT CLIENT_PHONE_NEW FROM XB_CLIENT_PHONE_TABLE").toString(), " 2468 5678");
        q->XBQueryEdit();
        q->FieldByName("CLIENT_PHONE")->SetAsString("1111");
        q->XBQuerySave();
        EXPECT_EQ(
            t.value("SELECT CLIENT_PHONE_NEW || '|' || EDIT_NAME FROM XB_CLIENT_PHONE_TABLE").toString(),
            " 1111|张三");
    }
}

TEST_F(CallRecordsTest, TheCallerConditionFindsTheClientOrTheNumberAsAWordLiterally) {
    // addClient stores the phones with a space at both ends, so 5678 is a word in " 2468 5678 "
    // but not in " 56789 ". The phone 1278 is there for 1%78: as a LIKE pattern that number would
    // match it and find C5 too.
    addClient("C1", "001", "北京客户", "2468 5678");
    addClient("C2", "002", "上海客户", "5678");
    addClient("C3", "003", "天津客户", "56789");
    addClient("C4", "004", "广州客户", "1%78");
    addClient("C5", "005", "深圳客户", "1278");
    const struct {
        QString rid;
        QString number;
        QString alias;
        QStringList clients;
    } cases[] = {
        {"", "5678", "", {"C1", "C2"}},   {"C3", "5678", "", {"C1", "C2", "C3"}},
        {"", "1%78", "", {"C4"}},         {"C5", "5678", "B.", {"C1", "C2", "C5"}},
        {"", "5678", "B.", {"C1", "C2"}},
    };
    TPhoneQueryRules rules;
    const auto q = callQuery("202405", rules);
    for (const auto& c : cases) {
        append(*q, c.number);
        q->FieldByName("CLIENT_RECORD_ID")->SetAsString(c.rid);
        // The condition takes the caller from the record being inserted, so it is built before the
        // cancel. The cancel frees the query for the next append.
        const TFindCondition condition = CallerClientCondition(q.get(), c.alias);
        q->XBQueryCancel();
        EXPECT_FALSE(condition.Text.contains(c.number));
        // With an alias and no record identifier the clause on CLIENT_RECORD_ID is left out;
        // without an alias it is there even for an empty identifier.
        EXPECT_EQ(condition.Text.contains("CLIENT_RECORD_ID"), c.alias.isEmpty() || !c.rid.isEmpty());
        TQuery clients;
        clients.SetDatabaseName(db::ServerDatabaseName);
        // The alias is cut out because the select below names the client table without one.
        QString where = condition.Text;
        where.replace("B.", "");
        clients.SetSQL("SELECT CLIENT_RECORD_ID FROM XB_CLIENT_TABLE WHERE " + where +
                       " ORDER BY CLIENT_RECORD_ID");
        BindFindParams(clients, condition);
        clients.Open();
        QStringList found;
        for (clients.First(); !clients.Eof(); clients.Next())
            found << clients.FieldByName("CLIENT_RECORD_ID")->AsString();
        EXPECT_EQ(found, c.clients) << c.number.toStdString() << " " << c.alias.toStdString();
    }
}

TEST_F(CallRecordsTest, CaptionsAndSeedsOfTheCallAndClientDictionaries) {
    // Registration sorts by column: TEXT_FIELD9 goes to the call captions, CLIENT_ID to the client
    // captions, and STATUS stays out of the call captions.
    PhoneCaptionRegister("TEXT_FIELD9", "客户需求");
    PhoneCaptionRegister("CLIENT_ID", "产品ID");
    PhoneCaptionRegister("STATUS", "状态");
    EXPECT_EQ(PhoneFieldCaption.value("TEXT_FIELD9"), "客户需求");
    EXPECT_EQ(ClientFieldCaption.value("CLIENT_ID"), "产品ID");
    EXPECT_FALSE(PhoneFieldCaption.contains("STATUS"));
    EXPECT_FALSE(ClientFieldCaption.contains("TEXT_FIELD9"));

    EXPECT_TRUE(SeedClientFieldTableCaptioned("客户编号"));
    // The dictionary has rows by now, so this call returns false and the caption of the first one
    // stays.
    EXPECT_FALSE(SeedClientFieldTableCaptioned("产品ID"));
    EXPECT_EQ(t.value("SELECT COUNT(*) FROM SYS_CLIENT_FIELD_TABLE").toInt(), 8);
    EXPECT_EQ(t.value("SELECT FIELD_DISPLAY_NAME FROM SYS_CLIENT_FIELD_TABLE WHERE FIELD_NAME = 'CLIENT_ID'")
                  .toString(),
              "客户编号");
}

// The call dictionary's type letters: only the exact "Date" is a date, so the default rows'
// "DATE" sale date is text in the grid, as the call's own date is.
TEST_F(CallRecordsTest, OnlyTheExactDateTypeGivesTheDateLetter) {
    t.exec(
        "INSERT INTO SYS_CLIENT_PHONE_FIELD_TABLE (FIELD_NAME, FIELD_DISPLAY_NAME, FIELD_TYPE, "
        "FIELD_FIND_TYPE, FIELD_DISPLAY_WIDTH, FIELD_ORDER) VALUES ('SELL_DATE','销售日期','DATE','D',10,1),"
        "('DATE_FIELD1','回访日期','Date','D',10,2),('NUMBER_FIELD1','金额','Float','T',10,3),"
        "('NUMBER_FIELD2','次数','Integer','T',10,4),('TEXT_FIELD1','类别','String','DT',10,5),"
        "('TEXT_FIELD2','备用','date','T',10,6)");
    TXBQuery dictionary;
    dictionary.SetDatabaseName(db::ServerDatabaseName);
    dictionary.SetSQL("SELECT * FROM SYS_CLIENT_PHONE_FIELD_TABLE ORDER BY FIELD_ORDER");
    dictionary.XBQueryOpen();
    QStringList letters;
    // The grid also has columns that are not rows of this dictionary; the filter keeps the six
    // inserted above.
    for (const TFieldsData& f : PhoneGridColumns(TPhoneWindow::Log, &dictionary))
        if (f.FieldName.contains("_FIELD") || f.FieldName == "SELL_DATE")
            letters << f.FieldName + "=" + f.DataType;
    // FIELD_TYPE decides, not FIELD_FIND_TYPE: SELL_DATE has the find type D and still gets C.
    // Float and Integer both give N.
    EXPECT_EQ(letters, (QStringList{"SELL_DATE=C", "DATE_FIELD1=D", "NUMBER_FIELD1=N", "NUMBER_FIELD2=N",
                                    "TEXT_FIELD1=C", "TEXT_FIELD2=C"}));
}

} // namespace
