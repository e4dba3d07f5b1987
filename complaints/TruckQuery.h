#pragma once
// The complaint dataset that the complaint lists own and hand to the complaint windows: the
// complaints joined with their clients, the looked-up region name and the two date-and-time texts,
// written by key through the complaint table's own columns, with the complaint rules installed on
// the list's TXBQuery: record identifier and number, creator, status "未审核" and its lock, the
// three checks, the date and time of a new complaint. Also the complaint dictionary's default
// rows, the deletion of a complaint with its documents and the reset of the complaint windows'
// saved grid layouts after a field set-up.
#include "core/QueryDescriptors.h"
#include "platform/db/Query.h"

#include <QString>

class TXBQuery;

inline const QString TruckTableName = QStringLiteral("XB_CLIENT_TRUCK_TABLE");
inline const QString TruckDocumentTable = QStringLiteral("XB_TRUCK_MASTER_FILE_TABLE");
// The settings switch that numbers new complaints by year.
inline const QString TruckNumberingSetting = QStringLiteral("客户投诉编号");
inline const QString TruckOpenStatus = QStringLiteral("未审核");
inline const QString TruckAuditedStatus = QStringLiteral("已审核");
// The complaints with their clients, as the browse window lists them; it adds its conditions and
// sort order.
inline const QString TruckBrowseSelectSql = QStringLiteral(
    "SELECT B.CLIENT_REGION_ID,B.CLIENT_ID,B.CLIENT_NAME,B.ENDPRODUCT_NAME,B.CLIENT_RELATION_NAME,"
    "B.CLIENT_PHONE,B.CLIENT_ADD,A.* FROM XB_CLIENT_TRUCK_TABLE A,XB_CLIENT_TABLE B WHERE "
    "A.CLIENT_RECORD_ID = B.CLIENT_RECORD_ID");

// What the query points at; the owner keeps it as long as the query is used.
struct TTruckQueryRules {
    TCheckDataArray Checks;
    TInsertDataArray Inserts;
    TEditDataArray Edits;
    TUpdateSQL Update;
    // The numbering switch as it was read when the rules were installed.
    bool AutoTruckId = false;
};

// Declares the fields beside the statement's columns on a closed query, once: CLIENT_REGION_NAME
// looked up in `regions`, TRUCK_DATE_TIME and FINISH_DATE_TIME (the date, `separator`, the time).
void DeclareTruckQueryFields(TXBQuery& query, TDataSet* regions, const QString& separator);

// Installs the complaint rules on `query`, once: the table XB_CLIENT_TRUCK_TABLE written by
// TRUCK_RECORD_ID; append defaults (record identifier `keyPrefix` and the time to the second, the
// next free second when taken; creator, creation date, "未审核"; with "客户投诉编号" on the year
// and a six-digit serial); edit defaults; the checks "客户投诉编号重复", the client by number and
// name (its record identifier copied) and "纪录编号重复"; the lock of every status but "未审核";
// after an append the date and time of now. The user and today are taken at every append and
// edit. The window's own AfterInsert runs after the date and time are set. Reads the settings
// table; failures throw EDatabaseError.
void SetupTruckQuery(TXBQuery& query, TTruckQueryRules& rules, const QString& keyPrefix);

// A complaint's delete takes its documents in the delete's transaction ("该<title>的电子文档记录删除
// 过程发生错误" when they cannot go, and then nothing goes) and their stored copies after the
// commit; the copies of document rows whose complaint had gone before are swept too.
void InstallTruckDeletion(TXBQuery& query);

// After a change of the complaint fields: every user's saved layouts of the complaint grids go,
// and every active user is marked ("GTRUCK_SHOW_NAME") so the layouts go again at that user's
// next start. A table that cannot be emptied is passed over.
void ResetTruckLayouts();
// The marks of TruckLayoutReset, one per window that reads it: a window that finds its own raised
// when it goes drops every user's layout of its grid and lowers it.
constexpr int TruckBrowseLayoutFlag = 0, TruckListsLayoutFlag = 1, TruckStatisticsLayoutFlag = 2;
