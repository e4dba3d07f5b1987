/*
 * Writes test rows straight into the database by SQL and reads them back from an open list. The
 * rows hang together by identifiers: an order names its client's record, and a client names its
 * region. A test therefore passes the same identifiers to each helper, and queues the answer to
 * the find dialog before it opens the window.
 */
#include "tests/dispatchviews/DispatchListFixture.h"

#include "core/Globals.h"
#include "core/XBQuery.h"
#include "dispatch/DispatchFieldDictionary.h"
#include "dispatch/ServerStatuses.h"
#include "platform/ui/Form.h"
#include "tests/support/WidgetEvents.h"

DispatchListTest::DispatchListTest() {
    grant(QStringLiteral("售后服务派工管理"));
    IsSystemUser = true;
    TruckTitle = QStringLiteral("售后投诉");
    DemandTitle = QStringLiteral("售后回访");
    LoadServerStatuses();
}

void DispatchListTest::regions() {
    // Each level adds three digits to its parent's identifier, as 001001 under 001; top regions
    // have G001 as parent.
    t.exec("INSERT INTO XB_CLIENT_REGION_TABLE (CLIENT_REGION_ID, PRIOR_ID, CLIENT_REGION_NAME, ORDER_ID) "
           "VALUES "
           "('001','G001','北京',1),('001001','001','海淀',1),('001001001','001001','中关村',1),"
           "('002','G001','上海',2)");
}

void DispatchListTest::client(const QString& id, const QString& number, const QString& name,
                              const QString& region, const QString& phone) {
    // An empty phone is stored as NULL. Name 甲 with number K1 gives address 甲路1号 and product
    // KFR-K1.
    t.db().Execute("INSERT INTO XB_CLIENT_TABLE (CLIENT_RECORD_ID, CLIENT_ID, CLIENT_NAME, CLIENT_REGION_ID, "
                   "STATUS, CLIENT_PHONE, CLIENT_ADD, ENDPRODUCT_NAME, SERVER_NUMBER) "
                   "VALUES (?, ?, ?, ?, '未审核', ?, ?, ?, 0)",
                   {id, number, name, region, phone.isEmpty() ? QVariant() : QVariant(phone),
                    QVariant(name + "路1号"), QVariant("KFR-" + number)});
}

void DispatchListTest::order(const QString& id, const QString& client, const QString& number,
                             const QString& status, const QString& date) {
    t.db().Execute(
        "INSERT INTO XB_CLIENT_SERVER_TABLE (SERVER_RECORD_ID, CLIENT_RECORD_ID, SERVER_ID, STATUS, "
        "SERVER_DATE, SERVER_TIME, SERVER_MONEY) VALUES (?, ?, ?, ?, ?, '09:30', 10)",
        {id, client, number, status, date});
}

void DispatchListTest::plainDictionary() {
    SeedServerFieldTable();
    // Runs after the seeding, since it can only clear rows that already exist.
    t.exec(
        "UPDATE SYS_CLIENT_SERVER_FIELD_TABLE SET FIELD_ORDER_TYPE = NULL WHERE FIELD_NAME <> 'CLIENT_ID'");
}

QStringList DispatchListTest::listed(TXBQuery* q, const QString& field) {
    QStringList out;
    if (!q->Active()) return out;
    const int at = q->RecNo();
    for (q->First(); !q->Eof(); q->Next())
        out << q->FieldByName(field)->AsString();
    // The walk ends past the last row, so the caller's position is put back.
    if (at > 0) q->SetRecNo(at);
    return out;
}

QVariant DispatchListTest::cell(const QString& sql, const QVariantList& values) {
    return t.value(sql, values);
}

void answerFindNext(bool allData) {
    // The flag is captured by value because the script runs after this function has returned.
    pushScript([allData](ui::TForm* f) {
        EXPECT_EQ(f->objectName(), "XBFindForm");
        if (allData)
            clickNamed(f, "AllDataButton");
        else
            clickNamed(f, "CloseButton");
        return -1;
    });
}
