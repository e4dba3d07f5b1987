#pragma once
// What the reminder windows share: the reminder table's rules (numbering, defaults, the field
// descriptors, the writes by reminder number and client), the owner rule, the status change, the
// rows' colours, the date ranges of the lists and the reminder list print. A reminder whose
// CLIENT_RECORD_ID is the text "CLIENT_RECORD_ID" names no client.
#include "base/XBChild.h"
#include "controls/FindCondition.h"
#include "core/QueryDescriptors.h"
#include "records/ListReportPreview.h"

#include <QDate>
#include <QMarginsF>
#include <QString>
#include <QStringList>

class QPainter;
class QWidget;
class TDataSet;
class TUpdateSQL;
class TXBNDBGrid;
class TXBQuery;
struct TGridDrawState;

extern const QString ReminderTableName;   // "XB_CLIENT_AWAKE_TABLE"
extern const QString NoReminderClient;    // "CLIENT_RECORD_ID"
extern const QString ReminderComposeName; // "售后服务管理"
extern const QString ReminderProgramName; // "事务提醒资料管理"
extern const QString ValidReminder;       // "有效提醒"
extern const QString VoidReminder;        // "作废提醒"

// The 14 descriptors of every reminder list, in their order; with `required` the number, date,
// content and employee must have a value on save.
TFieldsDataArray ReminderFieldsData(bool required = false);
// AWAKE_ID is new: "提醒编号重复".
TCheckData ReminderNumberCheck();
// Number (year and six-digit serial), creator, day and status "有效提醒"; with `noClient` the
// reminder names no client until one is picked.
TInsertDataArray ReminderInsertData(bool noClient);
TEditDataArray ReminderEditData();
// The query writes the reminder table, rows found by the old AWAKE_ID and CLIENT_RECORD_ID;
// without `writesOrder` SERVER_RECORD_ID is never written.
void SetupReminderQuery(TXBQuery& query, TUpdateSQL& update, bool writesOrder);

enum class TReminderAction { Change, Delete };
// Only the creator of a reminder (the whole user name) or a user with the manage right changes or
// deletes it: false, after the refusal, for another user's reminder.
bool ReminderOwnershipRule(const TDataSet* reminders, const TRightsData& rights, TReminderAction action);
// The status chooser over "有效提醒" and "作废提醒", nothing proposed; another status than the
// reminder's is written with the verifier's stamps.
void ChangeReminderStatus(TXBQuery* reminders);

// The colours of a reminder row: a valid one $00F4F4FF, an overdue valid one $00FFFAF0 (a
// selected row keeps the highlight and takes the colour as its text's); void ones keep the grid's.
void ApplyReminderCellColours(const TDataSet* reminders, QPainter& canvas, const TGridDrawState& state,
                              const QDate& today);
// A reminder list's grid: the descriptors, the user's layout and the colours.
void SetupReminderGrid(TXBNDBGrid& grid, TFieldsDataArray* fields, const QString& formName,
                       const QString& layoutTable);

// The date ranges of the reminder lists, by node: "到期事务", "今日事务", "明日事务", "前日事务",
// "本周事务", "下周事务", "上周事务", "本月事务", "下月事务", "上月事务", "全部事务". Weeks run Monday
// to Sunday.
const QStringList& ReminderRangeCaptions();
struct TReminderRange {
    QDate First; // invalid: no lower bound
    QDate Last;  // invalid: no upper bound
};
TReminderRange ReminderRange(int node, const QDate& today);
// The range's condition on AWAKE_DATE, its dates bound; empty for "全部事务".
TFindCondition ReminderRangeCondition(int node, const QDate& today);
// The valid reminders of the range.
int CountValidReminders(int node, const QDate& today);

// The reminder list print of the rows of `reminders`: `title`, the company at the left and
// `clientLine` at the right under it, 23 rows a page in a ruled frame; long contents and results
// broken by bytes in a smaller size. Shown in the preview with the kept margins of "RepAwake" and
// the Excel export of seven columns; nothing for an empty list. The page margins (millimetres,
// A4 landscape) are 13 at the top and 10 elsewhere; the order's reminders put the 13 at the right.
inline const QMarginsF ReminderListMargins{10, 13, 10, 10};
inline const QMarginsF OrderReminderListMargins{10, 10, 13, 10};
TListReportPreview ReminderListPreview(TDataSet* reminders, const QString& title, const QString& clientLine,
                                       const QMarginsF& margins = ReminderListMargins);
void PrintReminderList(TDataSet* reminders, const QString& title, const QString& clientLine, QWidget* owner,
                       const QMarginsF& margins = ReminderListMargins);

// The client display of the current reminder, `button` disabled while it shows: "没有事务提醒记录"
// for an empty list, "该事务提醒记录没有指定客户" for a reminder without client.
void ShowReminderClientWindow(TXBQuery* reminders, TDataSet* clientFieldQuery, QWidget* button,
                              QWidget* owner);
