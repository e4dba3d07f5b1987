#pragma once
// The order dataset that the dispatch lists own and hand to the order windows: the orders joined
// with their clients, the looked-up region and product-type names and the two date-and-time
// texts, written by key through the order table's own columns, with the order rules installed on
// the list's TXBQuery: record identifier and number, creator, initial status, the three checks,
// the status lock, the dispatch date and time of a new order and the telephone search copy.
#include "core/QueryDescriptors.h"
#include "platform/db/Query.h"

#include <QList>
#include <QPair>
#include <QString>

class TXBQuery;

inline const QString ServerTableName = QStringLiteral("XB_CLIENT_SERVER_TABLE");
// The orders with their clients; a list adds its find condition and sort order.
inline const QString ServerOrderSelectSql =
    QStringLiteral("SELECT B.CLIENT_REGION_ID,B.ENDPRODUCT_TYPE_ID,B.CLIENT_ID,B.CLIENT_NAME,B.SELL_DATE,"
                   "B.ENDPRODUCT_NAME,B.ENDPRODUCT_STANDARD,B.SERVER_NUMBER,A.* FROM XB_CLIENT_SERVER_TABLE "
                   "A,XB_CLIENT_TABLE B WHERE A.CLIENT_RECORD_ID = B.CLIENT_RECORD_ID");
// The settings switch that numbers new orders by year.
inline const QString ServerNumberingSetting = QStringLiteral("售后派工编号");
// The status the recount of a client's completed orders counts, whatever the status table says.
inline const QString ServerCompletedStatus = QStringLiteral("已完工");

// What the query points at; the owner keeps it as long as the query is used.
struct TServerQueryRules {
    TCheckDataArray Checks;
    TInsertDataArray Inserts;
    TEditDataArray Edits;
    TUpdateSQL Update;
    // The numbering switch as it was read when the rules were installed.
    bool AutoServerId = false;
};

// Declares the fields beside the statement's columns on a closed query, once: CLIENT_REGION_NAME
// and ENDPRODUCT_TYPE_NAME looked up in `regions` and `productTypes`, SERVER_DATE_TIME and
// ACCOMPLISH_DATE_TIME (the date, a blank, the time).
void DeclareServerQueryFields(TXBQuery& query, TDataSet* regions, TDataSet* productTypes);

// Installs the order rules on `query`, once, and gives it ServerOrderSelectSql: the table
// XB_CLIENT_SERVER_TABLE written by SERVER_RECORD_ID and CLIENT_RECORD_ID (every column but the
// staff sums SERVER_EMPLOYEE_MONEY and SERVER_EVECTION_MONEY); append defaults (record
// identifier "Y" or "A" and the time to the second, creator, creation date, InitialServerStatus,
// with the numbering switch "售后派工编号" on the year and serial number); edit defaults; the
// checks "售后服务派工编号重复", the client by number and name (its record identifier copied) and
// "纪录编号重复"; every status of the kind "完成状态" locked (no lock at all while the status
// lists hold none); after an append the dispatch date and time of now, and before every post
// CLIENT_PHONE_NEW := " " + CLIENT_PHONE + " ". The window's own handlers are kept (its
// AfterInsert runs after the date and time are set, its BeforePost before the copy). The user,
// today and the initial status are taken at every append and edit. Reads the settings table;
// failures throw EDatabaseError.
void SetupServerQuery(TXBQuery& query, TServerQueryRules& rules);

struct TOwnedRows;
// The rows that go with a deleted order: its documents (with their stored copies). Its staff and
// parts lines stay, as the old-data deletion finds them.
QList<TOwnedRows> ServerOrderOwnedRows();
// The delete of an order takes those rows in the delete's transaction and the documents' stored
// copies after the commit; copies of document rows whose order is gone (left by older deletions)
// are removed before. Sets the query's BeforeDelete and AfterDelete.
void InstallServerOrderDeletion(TXBQuery& query);

using TFieldTexts = QList<QPair<QString, QString>>;
// The current row of the order list takes `values` in its result set only, without stamps,
// checks or lock: what the list shows of a write made elsewhere.
void WriteCachedOrderFields(TXBQuery& q, const TFieldTexts& values);
