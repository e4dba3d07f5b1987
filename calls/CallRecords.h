#pragma once
// The call records XB_CLIENT_PHONE_TABLE: the call identifier, the defaults of a new call, the
// statuses, the copy of the caller's client, the default rows of the call and client dictionaries,
// the caption variables of the call columns and the condition that finds a caller's clients and
// their orders. Both call windows set up their query through SetupPhoneQuery, so every save of a
// call keeps CLIENT_PHONE_NEW and takes its identifier when it is written.
#include "controls/FindCondition.h"
#include "core/QueryDescriptors.h"
#include "platform/db/Query.h"
#include "records/FieldDictionary.h"

#include <QList>
#include <QString>

class TDataSet;
class TXBQuery;

inline const QString PhoneTableName = QStringLiteral("XB_CLIENT_PHONE_TABLE");
inline const QString PhoneSelectNoneSql =
    QStringLiteral("SELECT * FROM XB_CLIENT_PHONE_TABLE WHERE PHONE_ID= '0'");

namespace PhoneStatus {
inline const QString Open = QStringLiteral("未处理");
inline const QString Handled = QStringLiteral("已处理");
inline const QString Cancelled = QStringLiteral("已取消");
} // namespace PhoneStatus

// The largest serial of a month; a call past it is refused.
constexpr int PhoneSerialLimit = 9999;
// The identifier the next call of `yearMonth` ("YYYYMM") gets: the month followed by one more than
// its largest serial, read as a number, four digits; empty once the month has used PhoneSerialLimit.
QString NextPhoneId(const QString& yearMonth);

// What the query points at; the window keeps it as long as the query is used.
struct TPhoneQueryRules {
    TCheckDataArray Checks;
    TInsertDataArray Inserts;
    TEditDataArray Edits;
    TUpdateSQL Update;
};
// The incoming-call window's calls start dated today; the call log's are dated by the operator.
enum class TPhoneWindow { Incoming, Log };
// Installs the call rules on `query`, whose user, today and year-month the window has set:
// statements over every column by PHONE_ID, the uniqueness check "纪录编号重复", the append defaults
// (PHONE_ID numbered "M" 10, CREATE_NAME, CREATE_DATE, STATUS "未处理", for the incoming window
// PHONE_DATE), the edit defaults, and before every post (after the window's own handler, which it
// keeps) CLIENT_PHONE_NEW := " " + CLIENT_PHONE + " " and, for a new call, the identifier taken
// afresh (NextPhoneId), so two windows never write the same one; past 9999 calls in the month
// the save is refused with its message.
void SetupPhoneQuery(TXBQuery& query, TPhoneQueryRules& rules, TPhoneWindow window);

// The eight default rows of the client dictionary with the client number's caption the window
// gives ("客户编号" from the incoming window, "产品ID" from the call log), when it has no row.
bool SeedClientFieldTableCaptioned(const QString& clientIdCaption);

// Stores the caption in the column's PhoneFieldCaption variable (other names are ignored); the
// client number and name also go into ClientFieldCaption.
void PhoneCaptionRegister(const QString& column, const QString& caption);

// The clients of the current call: its client, or those whose telephone text holds its number as
// a word. With a client alias (the dispatch lists name the client table "B.") the columns carry
// it, and a call without client has no client term. The values are bound ("?" placeholders
// numbered :FIND1...), the number matched literally.
TFindCondition CallerClientCondition(const TDataSet* call, const QString& clientAlias = {});

// The twelve client columns copied into a call when its client is chosen.
const QStringList& PhoneClientColumns();
// Copies them from the current row of `client` into the call being edited; a column one side
// lacks is passed over.
void CopyClientIntoCall(const TDataSet* client, TDataSet* call);

// Declares, once, on a closed call query its fields: STATUS, PHONE_ID, PHONE_NUMBER, PHONE_DATE,
// PHONE_TIME and PHONE_DATE_TIME (the date, a blank, the time) first, then the table's other
// columns in its order, ENDPRODUCT_TYPE_NAME looked up in `productTypes` behind its key.
void DeclarePhoneQueryFields(TXBQuery& query, TDataSet* productTypes);
// Closes the query and puts its fields in the window's column order: the k-th row of the open
// call dictionary (k from 1) at position k + 1 in the incoming-call window, then the client name
// and number in front; at k + 5 in the call log, which without dictionary rows puts the client
// number, name, first date, first two texts, note and stamps at positions 1 to 10. What the grid
// shows of them is the field list's.
void ArrangePhoneFields(TPhoneWindow window, TXBQuery& query, TDataSet* dictionary);

// The field list of the call grids: the five fixed columns, one per row of the open call
// dictionary (captions registered with PhoneCaptionRegister on the way), the verifier's and the
// four stamps. The incoming-call window offers the statuses "未处理;已处理" to its find dialog, the
// call log all three.
TFieldsDataArray PhoneGridColumns(TPhoneWindow window, TDataSet* dictionary);
