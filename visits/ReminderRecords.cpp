/*
 * Holds the rules by which reminders are described, numbered, saved, coloured, filtered, counted
 * and printed. Windows set up their query, descriptors and grid here, then call the action
 * functions on the dataset's current row. The date ranges run in one chain: a node number becomes
 * two dates in ReminderRange, a bound condition in ReminderRangeCondition and a number in
 * CountValidReminders. User name and working day come from shared globals, while row colours and
 * the print date take the clock's day.
 */
#include "visits/ReminderRecords.h"

#include "clients/ShowClientForm.h"
#include "controls/XBNDBGrid.h"
#include "core/Colors.h"
#include "core/Dates.h"
#include "core/Globals.h"
#include "core/Messages.h"
#include "core/SharedFunctions.h"
#include "core/SqlFunctions.h"
#include "core/XBQuery.h"
#include "platform/db/Database.h"
#include "platform/db/Gbk.h"
#include "records/ListGrid.h"
#include "records/SetStatusForm.h"
#include "records/TableUpdateSql.h"

#include <QPainter>
#include <QScopeGuard>

#include <memory>

const QString ReminderTableName = QStringLiteral("XB_CLIENT_AWAKE_TABLE");
// One text serves as the column's name and as the value that marks a reminder without client, so
// comparing the field NoReminderClient with NoReminderClient is intended.
const QString NoReminderClient = QStringLiteral("CLIENT_RECORD_ID");
const QString ReminderComposeName = QStringLiteral("售后服务管理");
const QString ReminderProgramName = QStringLiteral("事务提醒资料管理");
const QString ValidReminder = QStringLiteral("有效提醒");
const QString VoidReminder = QStringLiteral("作废提醒");

namespace {
const QString kStatus = QStringLiteral("STATUS");
const QString kDate = QStringLiteral("AWAKE_DATE");
} // namespace

TFieldsDataArray ReminderFieldsData(bool required) {
    const QString C = QStringLiteral("C"), D = QStringLiteral("D"), T = QStringLiteral("T"),
                  DT = QStringLiteral("DT");
    TFieldsData status = FieldsDataOf(kStatus, QStringLiteral("状态"), C, QStringLiteral("B"));
    // The two statuses are joined by a semicolon; both come from the constants, so the search
    // choices match what is stored.
    status.FindParam = ValidReminder + QLatin1Char(';') + VoidReminder;
    TFieldsDataArray f{
        status,
        FieldsDataOf(QStringLiteral("AWAKE_ID"), QStringLiteral("提醒编号"), C, T, true, required),
        FieldsDataOf(kDate, QStringLiteral("提醒日期"), D, D, true, required),
        FieldsDataOf(QStringLiteral("AWAKE_NAME"), QStringLiteral("提醒内容"), C, DT, true, required),
        FieldsDataOf(QStringLiteral("AWAKE_RESULT"), QStringLiteral("处理结果"), C, DT),
        FieldsDataOf(QStringLiteral("AWAKE_EMPLOYEE_NAME"), QStringLiteral("提醒人员"), C, DT, true,
                     required),
        FieldsDataOf(QStringLiteral("NOTE"), QStringLiteral("备注"), C, T),
        FieldsDataOf(QStringLiteral("VERIFY_NAME"), QStringLiteral("审核人员"), C, T),
        FieldsDataOf(QStringLiteral("VERIFY_DATE"), QStringLiteral("审核日期"), D, D)};
    // The stamp descriptors go between the nine above and the client column, which stays last; a
    // change of order here changes the order of the whole list.
    AppendStampFieldsData(f);
    f.push_back(FieldsDataOf(NoReminderClient, NoReminderClient, C, {}, false));
    return f;
}

TCheckData ReminderNumberCheck() {
    return UniqueColumnCheck(ReminderTableName, QStringLiteral("AWAKE_ID"), QStringLiteral("提醒编号重复"));
}

// UserName and Today are read while the array is built, so an array kept over a change of user or
// day would stamp new reminders with the old values. ReminderEditData works the same way.
TInsertDataArray ReminderInsertData(bool noClient) {
    TInsertData number;
    number.FieldName = QStringLiteral("AWAKE_ID");
    number.Kind = QStringLiteral("Y");
    // Ten places: four for the year and six for the serial.
    number.Width = 10;
    TInsertDataArray d{number, FixedInsertData(QStringLiteral("CREATE_NAME"), UserName),
                       FixedInsertData(QStringLiteral("CREATE_DATE"), Today),
                       FixedInsertData(kStatus, ValidReminder)};
    if (noClient) d.push_back(FixedInsertData(NoReminderClient, NoReminderClient));
    return d;
}

TEditDataArray ReminderEditData() {
    return {{QStringLiteral("EDIT_NAME"), UserName}, {QStringLiteral("EDIT_DATE"), Today}};
}

void SetupReminderQuery(TXBQuery& query, TUpdateSQL& update, bool writesOrder) {
    query.SetTableName(ReminderTableName);
    // Two columns form the key, so giving a reminder another client changes part of its own key;
    // the row is therefore found by the old values.
    SetTableUpdateSql(update, ReminderTableName, {QStringLiteral("AWAKE_ID"), NoReminderClient},
                      writesOrder ? QStringList() : QStringList{QStringLiteral("SERVER_RECORD_ID")});
}

// Judges the current row only. A missing, closed or empty list passes without a message, so true
// does not mean that there is a reminder to change; the caller has to test that itself. The name
// comparison is exact, including upper and lower case.
bool ReminderOwnershipRule(const TDataSet* reminders, const TRightsData& rights, TReminderAction action) {
    if (!reminders || !reminders->Active() || reminders->IsEmpty() || rights.CurrencyRight) return true;
    if (reminders->FieldByName(QStringLiteral("CREATE_NAME"))->AsString() == UserName) return true;
    ShowInfoMessage(action == TReminderAction::Delete
                        ? QStringLiteral("您没有管理权限，不能删除其他用户录入的事务提醒资料")
                        : QStringLiteral("您没有管理权限，不能修改其他用户录入的事务提醒资料"));
    return false;
}

void ChangeReminderStatus(TXBQuery* reminders) {
    if (!reminders || !reminders->Active() || reminders->IsEmpty()) return;
    // No current status is given: nothing is proposed and the chooser insists on a choice.
    QString chosen;
    if (!ChooseAuditStatus({ValidReminder, VoidReminder}, QString(), chosen)) return;
    // Choosing the status the reminder already has writes nothing, so the earlier verifier and day
    // are kept.
    if (chosen == reminders->FieldByName(kStatus)->AsString()) return;
    reminders->XBQueryVerify(chosen);
}

void ApplyReminderCellColours(const TDataSet* reminders, QPainter& canvas, const TGridDrawState& state,
                              const QDate& today) {
    if (!reminders || state.Row < 0) return;
    const TField* status = reminders->FindField(kStatus);
    const TField* date = reminders->FindField(kDate);
    // The texts are read by the painted row's number, because the grid paints rows other than the
    // dataset's current one.
    if (!status || reminders->CellText(state.Row, status) != ValidReminder) return;
    const QDate due =
        date ? QDate::fromString(reminders->CellText(state.Row, date), QStringLiteral("yyyy-MM-dd"))
             : QDate();
    // A reminder is overdue from the day after its date: due on the 9th, it changes colour on the
    // 10th. A missing or unreadable date gives an invalid QDate and counts as not overdue.
    const QColor colour = colorFromTColor(due.isValid() && today > due ? 0x00FFFAF0 : 0x00F4F4FF);
    if (state.Selected) {
        canvas.setPen(colour);
        return;
    }
    canvas.setBrush(colour);
    canvas.setPen(Qt::black);
}

void SetupReminderGrid(TXBNDBGrid& grid, TFieldsDataArray* fields, const QString& formName,
                       const QString& layoutTable) {
    SetupListGrid(grid, fields, formName, layoutTable);
    // The reminder grids keep their users' widths, not the columns' order.
    grid.LayoutHasOrder = false;
    // Dataset and day are asked at each painting, so a window left open past midnight shows newly
    // overdue rows as soon as they are repainted.
    grid.OnApplyCellAttr = [](TXBNDBGrid* g, TField*, QPainter& canvas, const TGridDrawState& state) {
        ApplyReminderCellColours(g->DataSet(), canvas, state, ClockDate());
    };
}

const QStringList& ReminderRangeCaptions() {
    // The position of a caption is the node number that ReminderRange switches on; inserting or
    // moving one here means changing the cases there too.
    static const QStringList captions{
        QStringLiteral("到期事务"), QStringLiteral("今日事务"), QStringLiteral("明日事务"),
        QStringLiteral("前日事务"), QStringLiteral("本周事务"), QStringLiteral("下周事务"),
        QStringLiteral("上周事务"), QStringLiteral("本月事务"), QStringLiteral("下月事务"),
        QStringLiteral("上月事务"), QStringLiteral("全部事务")};
    return captions;
}

TReminderRange ReminderRange(int node, const QDate& today) {
    const auto week = [](const QDate& d) {
        // Qt counts Monday as 1 and Sunday as 7. Wednesday the 15th goes back two days to the
        // 13th, and the week ends on Sunday the 19th; a Sunday goes back six days and stays in the
        // week it closes.
        const QDate monday = d.addDays(1 - d.dayOfWeek());
        return TReminderRange{monday, monday.addDays(6)};
    };
    const auto month = [](const QDate& d) {
        const QDate first(d.year(), d.month(), 1);
        // The day before the next month's first is the last day, whatever the month's length, leap
        // years included.
        return TReminderRange{first, first.addMonths(1).addDays(-1)};
    };
    switch (node) {
    case 0:
        return {QDate(), today};
    case 1:
        return {today, today};
    case 2:
        return {today.addDays(1), today.addDays(1)};
    case 3:
        return {today.addDays(-1), today.addDays(-1)};
    case 4:
        return week(today);
    case 5:
        return week(today.addDays(7));
    case 6:
        return week(today.addDays(-7));
    case 7:
        return month(today);
    case 8:
        // Stepping from the first day avoids the clamping addMonths does for days the target month
        // lacks; from December it gives January of the next year.
        return month(QDate(today.year(), today.month(), 1).addMonths(1));
    case 9:
        return month(QDate(today.year(), today.month(), 1).addMonths(-1));
    // Node 10, "全部事务", ends here, and so does a number outside the list: both bounds stay invalid
    // and nothing is filtered.
    default:
        return {};
    }
}

TFindCondition ReminderRangeCondition(int node, const QDate& today) {
    const TReminderRange r = ReminderRange(node, today);
    TFindCondition c;
    // The validity test is needed because two invalid dates compare equal; without it "全部事务" would
    // search for a single day instead of giving no condition.
    if (r.First.isValid() && r.First == r.Last) {
        c.Text = QStringLiteral("AWAKE_DATE = :FIND1");
        c.Params = {dateToText(r.First)};
    } else if (r.First.isValid()) {
        c.Text = QStringLiteral("AWAKE_DATE >= :FIND1 AND AWAKE_DATE <= :FIND2");
        c.Params = {dateToText(r.First), dateToText(r.Last)};
    } else if (r.Last.isValid()) {
        c.Text = QStringLiteral("AWAKE_DATE <= :FIND1");
        c.Params = {dateToText(r.Last)};
    }
    return c;
}

int CountValidReminders(int node, const QDate& today) {
    const TFindCondition range = ReminderRangeCondition(node, today);
    SqlParams params{{QStringLiteral("STATUS"), ValidReminder}};
    // The parameter names count from 1 and the list from 0. For a week, FIND1 gets the Monday and
    // FIND2 the Sunday, matching the names in the condition's text.
    for (int i = 0; i < range.Params.size(); ++i)
        params.insert(FindParamName(i + 1), range.Params[i]);
    QString sql = QStringLiteral("SELECT Count(AWAKE_ID) FROM XB_CLIENT_AWAKE_TABLE WHERE STATUS = :STATUS");
    if (!range.IsEmpty()) sql += QStringLiteral(" AND ") + range.Text;
    return int(SelectNumber(db::ServerDatabaseName, sql, params));
}

namespace {
// Millimetres of the detail columns, from the left of the printable line.
const QList<ReportColumn>& reminderColumns() {
    // The widths add up to 274.1 mm, within the 277 that side margins of 10 mm leave on A4
    // landscape. OnCellText addresses the columns by position, so moving one means changing the
    // numbers there.
    static const QList<ReportColumn> columns{
        {QStringLiteral("序号"), QString(), 10.4, Qt::AlignRight},
        {QStringLiteral("提醒日期"), kDate, 19.3, Qt::AlignHCenter},
        {QStringLiteral("提醒内容"), QStringLiteral("AWAKE_NAME"), 98.1, Qt::AlignLeft},
        {QStringLiteral("提醒人员"), QStringLiteral("AWAKE_EMPLOYEE_NAME"), 35.2, Qt::AlignLeft},
        {QStringLiteral("处理结果"), QStringLiteral("AWAKE_RESULT"), 95.8, Qt::AlignLeft},
        {QStringLiteral("状态"), kStatus, 15.3, Qt::AlignHCenter}};
    return columns;
}

// The report's sizes are pixels of 96 to the inch.
constexpr double kPixelMm = 25.4 / 96;

// A content of 61 bytes or more (a result of 60 or more) prints broken by bytes from the line's
// top, 22 pixels high, in the smaller size; a shorter one 8 pixels down, 14 high.
void layoutLongText(ReportPage::Text& cell, int longFrom, int breakEvery) {
    // A Chinese character takes two bytes in GBK: with a limit of 61, 30 characters (60 bytes)
    // stay on one line and 31 (62 bytes) are broken. With the result's limit of 60, 30 characters
    // are already broken.
    if (db::gbkLength(cell.text) >= longFrom) {
        QString wrapped;
        WrapTextByBytes(cell.text, breakEvery, wrapped);
        cell.text = wrapped;
        cell.flags = int(Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap);
        cell.rectMm.setHeight(22 * kPixelMm);
        cell.pointSize = 8;
    } else {
        // Moved down 8 and 14 high, the cell ends 22 pixels below its old top, where a broken text
        // ends too.
        cell.rectMm =
            QRectF(cell.rectMm.left(), cell.rectMm.top() + 8 * kPixelMm, cell.rectMm.width(), 14 * kPixelMm);
        cell.pointSize = 9;
    }
}
} // namespace

TListReportPreview ReminderListPreview(TDataSet* reminders, const QString& title, const QString& clientLine,
                                       const QMarginsF& margins) {
    TListReportPreview preview;
    TListReport& r = preview.Report;
    r.Title = title;
    r.HeaderLeft = CompanyName;
    r.HeaderRight = clientLine;
    r.DataSet = reminders;
    r.Columns = reminderColumns();
    r.Layout =
        QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Landscape, margins, QPageLayout::Millimeter);
    r.TitleFont = QFont(QStringLiteral("宋体"), 15);
    r.BodyFont = QFont(QStringLiteral("宋体"), 9);
    // Lines 26 pixels high; the frame, 627 high, holds the heads and 23 lines on every page, the
    // last one included, its top 52 below the page's.
    r.LineHeightMm = 26 * kPixelMm;
    // The 23 lines take 598 of the 627 pixels; the remaining 29, about 7.7 mm, are the height of
    // the heads. Changing the line height or count needs the same change here and in LinesPerPage.
    r.HeadsHeightMm = (627 - 23 * 26) * kPixelMm;
    r.HeadsTopMm = 52 * kPixelMm;
    r.LinesPerPage = 23;
    r.FillPages = true;
    r.PageCountFormat = QStringLiteral("共%1页");
    r.PageNumberFormat = QStringLiteral("第%1页");
    r.PrintDate = dateToText(ClockDate());
    r.OnCellText = [](int row, int column, ReportPage::Text& cell) {
        // The first column has no field behind it; its number is the row index, which starts at 0,
        // plus one.
        if (column == 0) cell.text = QString::number(row + 1);
        if (column == 2) layoutLongText(cell, 61, 60);
        if (column == 4) layoutLongText(cell, 60, 59);
    };
    // The export has its own columns: number and note are added to the printed ones, and the row
    // number comes from ExportRowNumbers.
    preview.ExportFields = {{kStatus, QStringLiteral("状态")},
                            {QStringLiteral("AWAKE_ID"), QStringLiteral("提醒编号")},
                            {kDate, QStringLiteral("提醒日期")},
                            {QStringLiteral("AWAKE_NAME"), QStringLiteral("提醒内容")},
                            {QStringLiteral("AWAKE_RESULT"), QStringLiteral("处理结果")},
                            {QStringLiteral("AWAKE_EMPLOYEE_NAME"), QStringLiteral("提醒人员")},
                            {QStringLiteral("NOTE"), QStringLiteral("备注")}};
    preview.ExportTitle = title;
    preview.ExportRowNumbers = true;
    preview.MarginsName = QStringLiteral("RepAwake");
    return preview;
}

void PrintReminderList(TDataSet* reminders, const QString& title, const QString& clientLine, QWidget* owner,
                       const QMarginsF& margins) {
    if (!reminders || !reminders->Active() || reminders->IsEmpty()) return;
    ShowListReportPreview(ReminderListPreview(reminders, title, clientLine, margins), owner);
}

void ShowReminderClientWindow(TXBQuery* reminders, TDataSet* clientFieldQuery, QWidget* button,
                              QWidget* owner) {
    if (!reminders || !reminders->Active() || reminders->IsEmpty()) {
        ShowInfoMessage(QStringLiteral("没有事务提醒记录"));
        return;
    }
    if (reminders->FieldByName(NoReminderClient)->AsString() == NoReminderClient) {
        ShowInfoMessage(QStringLiteral("该事务提醒记录没有指定客户"));
        return;
    }
    if (button) button->setEnabled(false);
    // The guard enables the button again on each way out, an exception included. It is declared
    // before the window, so the window is destroyed first.
    const auto enable = qScopeGuard([button] {
        if (button) button->setEnabled(true);
    });
    // Opened on first need and left open, so the next showing finds the dictionary ready.
    if (clientFieldQuery && !clientFieldQuery->Active()) clientFieldQuery->Open();
    const auto display = std::make_unique<TShowClientForm>(owner);
    display->EditDataSet = reminders;
    display->FieldDictionary = clientFieldQuery;
    ForceFocus(display.get());
    display->showModal();
}
