/*
 * Builds both start-up reminders on one pattern: compose a condition, count the orders that meet
 * it, ask the operator, and hand back that condition for a list. The count and the preset share
 * the condition text, so the number in the question and the list rest on one rule. The count binds
 * its values by name, the preset carries them as a plain list. Either function gives nullopt as
 * soon as a step has nothing to offer.
 */
#include "dispatchviews/ServerStartupPrompts.h"

#include "core/Globals.h"
#include "core/Messages.h"
#include "core/SqlFunctions.h"
#include "dispatch/SetClientServerForm.h"
#include "platform/db/Database.h"

#include <QDate>
#include <cmath>

namespace {
// The input must be in ISO form: "2024-03-05" gives "2024年03月05日". A text that is no valid date
// gives an empty string.
QString chineseDate(const QString& isoDate) {
    return QDate::fromString(isoDate, Qt::ISODate).toString(QStringLiteral("yyyy年MM月dd日"));
}
} // namespace

std::optional<TServerListPreset> AskServerAwakePreset() {
    // The column goes into the statement: only the order's own date columns.
    const QString column = ServerAwakeDateColumn(ServerAwakeField);
    if (column.isEmpty()) return std::nullopt;
    const QString caption = SelectString(
        db::ServerDatabaseName,
        QStringLiteral("SELECT FIELD_DISPLAY_NAME FROM SYS_CLIENT_SERVER_FIELD_TABLE WHERE FIELD_NAME = "
                       ":FIELD_NAME"),
        {{QStringLiteral("FIELD_NAME"), ServerAwakeField}});
    // A field without a caption ends the reminder, since the question is worded with it.
    if (caption.isEmpty()) return std::nullopt;
    // Today less a fraction of days lies within the day before: the date of that moment.
    const QString limit = QDate::fromString(Today, Qt::ISODate)
                              .addDays(qint64(std::floor(-ServerAwakeDays)))
                              .toString(Qt::ISODate);
    // With Today 2024-05-10 and 2.5 days, floor(-2.5) is -3 and the limit 2024-05-07; an order
    // dated on the limit still counts.
    const QString where =
        FormatSql(QStringLiteral("(A.STATUS = :FIND1 AND A.%1 IS NOT NULL AND A.%1 <= :FIND2)"), {column});
    const double n = SelectNumber(
        db::ServerDatabaseName,
        QStringLiteral("SELECT COUNT(A.SERVER_RECORD_ID) FROM XB_CLIENT_SERVER_TABLE A WHERE ") + where,
        {{QStringLiteral("FIND1"), ServerAwakeStatus}, {QStringLiteral("FIND2"), limit}});
    if (n <= 0) return std::nullopt;
    if (!AskConfirm(QStringLiteral("有 ") + QString::number(n) + QStringLiteral(" 个售后服务派工单的") +
                    caption + QStringLiteral("到了设定的提醒日\r\n是否去看看这些未完工的售后派工单")))
        return std::nullopt;
    return TServerListPreset{{where, {ServerAwakeStatus, limit}, {}},
                             QStringLiteral("查找条件：状态 等于 ") + ServerAwakeStatus +
                                 QStringLiteral(" 并且 (") + caption + QStringLiteral(" - ") +
                                 chineseDate(Today) + QStringLiteral(") 大于等于 ") +
                                 QString::number(ServerAwakeDays)};
}

std::optional<TServerListPreset> AskUnfinishedServerPreset() {
    // The OR needs its own parentheses: AND binds tighter, so without them orders of FIND1 would
    // pass whatever their date.
    const QString where =
        QStringLiteral("((A.STATUS = :FIND1 OR A.STATUS = :FIND2) AND A.SERVER_DATE <= :FIND3)");
    // The order must follow FIND1 to FIND3: the count picks the values by index and the preset
    // takes the same list.
    const QVariantList values{QStringLiteral("未派工"), QStringLiteral("已派工"), Today};
    const double n =
        SelectNumber(db::ServerDatabaseName,
                     QStringLiteral("SELECT Count(A.SERVER_ID) FROM XB_CLIENT_SERVER_TABLE A WHERE ") + where,
                     {{QStringLiteral("FIND1"), values[0]},
                      {QStringLiteral("FIND2"), values[1]},
                      {QStringLiteral("FIND3"), values[2]}});
    if (n <= 0) return std::nullopt;
    if (!AskConfirm(QStringLiteral("今天日期是:") + chineseDate(Today) + QStringLiteral("\r\n有 ") +
                    QString::number(n) +
                    QStringLiteral(" 个未完工的售后派工单\r\n是否去看看这些未完工的售后派工单")))
        return std::nullopt;
    return TServerListPreset{
        {where, values, {}},
        QStringLiteral("查找条件：状态 等于 未派工 或着 状态 等于 已派工 并且 派工日期 小于等于 ") +
            chineseDate(Today)};
}
