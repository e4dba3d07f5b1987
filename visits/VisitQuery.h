#pragma once
// The return-visit dataset that the visit lists own and hand to the edit window: the visits joined
// with their clients, the looked-up region name and the two date-and-time texts, written by key
// through the visit table's columns, with the visit rules installed on the list's TXBQuery: record
// identifier and number, creator, status, the three checks, the status lock, the visit's date and
// time of a new row, and what goes with a deleted visit. Also the lists' columns built from the
// return-visit dictionary, the audit, and the reset of the saved grid layouts after the dictionary
// changed.
#include "core/QueryDescriptors.h"
#include "platform/db/Query.h"
#include "reports/PrintFields.h"

#include <QStringList>

class TXBNDBGrid;
class TXBQuery;

inline const QString DemandTableName = QStringLiteral("XB_CLIENT_DEMAND_TABLE");
inline const QString DemandNumberingSetting = QStringLiteral("客户回访编号");
inline const QString DemandOpenStatus = QStringLiteral("未审核");
inline const QString DemandVerifiedStatus = QStringLiteral("已审核");
inline const QString DemandGroupName = QStringLiteral("售后服务管理");

// The browse window lists every visit; the list of one client lists that client's, the list of
// one order that order's.
enum class TDemandList { Browse, OneClient, OneOrder };

// The browse window's statement before its conditions (they follow " WHERE ").
inline const QString DemandBrowseSelectSql = QStringLiteral(
    "SELECT B.CLIENT_REGION_ID,B.CLIENT_ID,B.CLIENT_NAME,B.ENDPRODUCT_NAME,B.CLIENT_RELATION_NAME,"
    "B.CLIENT_PHONE,B.CLIENT_ADD,A.* FROM XB_CLIENT_DEMAND_TABLE A JOIN XB_CLIENT_TABLE B ON "
    "A.CLIENT_RECORD_ID = B.CLIENT_RECORD_ID ");
// The list of one client's visits, the client bound as :CLIENT_RECORD_ID.
// The visits joined with their clients whose `linkColumn` (CLIENT_RECORD_ID or SERVER_RECORD_ID)
// equals :LINK_ID.
inline QString DemandLinkedSelectSql(const QString& linkColumn) {
    return QStringLiteral(
               "SELECT "
               "A.*,B.CLIENT_REGION_ID,B.CLIENT_ID,B.CLIENT_NAME,B.CLIENT_RELATION_NAME,B.CLIENT_PHONE,"
               "B.CLIENT_ADD,B.SELL_DATE,B.ENDPRODUCT_NAME,B.ENDPRODUCT_STANDARD FROM XB_CLIENT_DEMAND_TABLE "
               "A,"
               "XB_CLIENT_TABLE B WHERE A.CLIENT_RECORD_ID = B.CLIENT_RECORD_ID AND A.") +
           linkColumn + QStringLiteral(" = :LINK_ID");
}
inline const QString DemandDefaultOrder = QStringLiteral(" ORDER BY A.DEMAND_ID,A.DEMAND_DATE");

// What the query points at; the owner keeps it as long as the query is used.
struct TDemandQueryRules {
    TCheckDataArray Checks;
    TInsertDataArray Inserts;
    TEditDataArray Edits;
    TUpdateSQL Update;
    // The numbering switch "客户回访编号" as it was read when the rules were installed.
    bool AutoDemandId = false;
};

// Declares, on a closed query, once: the columns both lists select (so the dictionary can order
// them; the client's ENDPRODUCT_NAME unless `withProduct` is false), CLIENT_REGION_NAME looked up
// in `regions`, and DEMAND_DATE_TIME and TRANSACT_DATE_TIME (the date, `separator`, the time).
void DeclareDemandQueryFields(TXBQuery& query, TDataSet* regions, const QString& separator,
                              bool withProduct = true);

// Installs the visit rules on `query`, once: XB_CLIENT_DEMAND_TABLE written by DEMAND_RECORD_ID
// (the browse window leaves SERVER_RECORD_ID alone); append defaults (the record identifier, "S"
// before it in the browse window, the time to the second and the next free second when taken;
// creator; with the numbering switch on the year and serial number; "未审核"); edit defaults; the
// checks of the number (`numberMessage`), the client by number and name (its record identifier
// copied) and "纪录编号重复"; only "未审核" visits may be edited or deleted; after an append the
// visit's date and time of now. Deleting a visit takes its document rows in the delete's
// transaction ("该<title>的电子文档记录删除过程发生错误" when they cannot go) and, after the commit,
// their copies and those of document rows whose visit was gone before. The user and
// today are taken at every append and edit. Reads the settings table.
void SetupDemandQuery(TXBQuery& query, TDemandQueryRules& rules, TDemandList list,
                      const QString& numberMessage);

// The lists' columns from the return-visit dictionary (open, in FIELD_ORDER order; its rows read
// first to last), writing the caption variables on the way.
struct TDemandListColumns {
    TFieldsDataArray Fields;
    TPrintFieldsArray PrintFields;
    // Parallel: the captions offered as sort choices ("A." and the stored column they order by:
    // a date-and-time text orders by its date).
    QStringList SortCaptions;
    QStringList SortColumns;
};
TDemandListColumns BuildDemandListColumns(TDemandList list, TDataSet* dictionary);
// The stored column a list orders by for a dictionary field: a date-and-time text by its date.
QString DemandSortColumn(const QString& field);
// Closes the query and puts the dictionary's columns after STATUS in slot order.
void OrderDemandListFields(TXBQuery& query, TDataSet* dictionary);

// The audit of the current visit: the status chooser with "未审核" and "已审核"; another status is
// written with the verifier's stamps. True when it was written.
bool AuditDemand(TXBQuery& visits);

// The settings button of a visit list: "只有系统管理员才能设置" for a user who is not a system user;
// else the field set-up over `dictionary`. True when it changed the dictionary: then every saved
// layout has gone (ResetDemandLayouts with `grid`) and the flags of the visit lists and the
// statistics window are set.
bool RunDemandFieldSetUp(TDataSet* dictionary, TXBNDBGrid& grid);
// After the dictionary changed: every user's saved layouts of the visit lists, statistics and
// browse window go (and those of `grid`), and every active user's next start drops them too
// (rows "GDEMAND_SHOW_NAME" of SYS_DBGRID_UPDATE_TABLE).
void ResetDemandLayouts(TXBNDBGrid& grid);
// The flags of DemandLayoutReset, one per reader: the browse window's, the visit lists' (they
// share their layout rows) and the statistics window's.
constexpr int DemandBrowseLayoutFlag = 0;
constexpr int DemandListsLayoutFlag = 1;
constexpr int DemandStatisticsLayoutFlag = 2;
// When `flag` is set: clears it and deletes every user's saved layout of `grid`.
void DropDemandLayoutWhenReset(int flag, TXBNDBGrid& grid);
