/*
 * Asks the user the start-up questions, opens the matching list window with the answer already
 * applied, and clears grid layouts that were marked stale. Both prompts leave quietly when the
 * setting or the right is missing, check that matching rows exist, and hand OpenCommandWindow a
 * callback that sets the find condition on the window. Conditions travel as SQL text with FIND1,
 * FIND2 placeholders plus a separate list of values.
 */
#include "frame/StartupPrompts.h"

#include "clients/ClientTable.h"
#include "controls/SharedDialogs.h"
#include "core/Dates.h"
#include "core/Globals.h"
#include "core/Messages.h"
#include "core/Settings.h"
#include "core/SqlFunctions.h"
#include "frame/MainForm.h"
#include "frame/XBMain.h"
#include "platform/db/Database.h"
#include "records/FieldDictionary.h"
#include "records/TreeListForm.h"
#include "visits/ClientAwakeForm.h"
#include "visits/ReminderRecords.h"

namespace {
const QString kServer = QStringLiteral("售后服务管理");

QString chineseDate(const QDate& d) {
    return d.toString(QStringLiteral("yyyy年MM月dd日"));
}

bool hasRight(TMainForm& main, const QString& program) {
    return main.XBMain()->XBMainHasRight(kServer, program, UserId);
}

// A list window filed under a tree takes the condition as its find condition.
void presetList(ui::TForm* window, const TFindCondition& condition, const QString& text) {
    // A window of another type, or a null pointer, fails the cast and is left without a condition.
    if (auto* list = dynamic_cast<TTreeListForm*>(window)) {
        list->FindCondition = condition;
        list->FindText = text;
    }
}
} // namespace

void OfferBirthdayPrompt(TMainForm& main) {
    if (!hasRight(main, QStringLiteral("客户资料录入编辑")) || !IsSettingOn(QStringLiteral("客户生日提醒")) ||
        BirthdayFieldName.isEmpty())
        return;
    // The field name is turned into its table column first. A column cannot be a bound parameter,
    // so it goes into the SQL text, and without one there is nothing to ask.
    const QString column = TableColumnName(ClientTableName, BirthdayFieldName);
    if (column.isEmpty()) return;
    const QDate today = currentDate();
    // The year is left out: on 5 March, FIND1 = 3 and FIND2 = 5 match a birth date of 1980-03-05.
    // A birth date of 29 February matches in leap years only.
    const QString condition =
        QStringLiteral("(EXTRACT(MONTH FROM %1) = :FIND1 AND EXTRACT(DAY FROM %1) = :FIND2)").arg(column);
    const int n =
        int(SelectNumber(db::ServerDatabaseName,
                         QStringLiteral("SELECT COUNT(CLIENT_ID) FROM XB_CLIENT_TABLE WHERE ") + condition,
                         {{QStringLiteral("FIND1"), today.month()}, {QStringLiteral("FIND2"), today.day()}}));
    if (n <= 0) return;
    if (!AskConfirm(QStringLiteral("今天日期：") + chineseDate(today) + QStringLiteral("\r\n有 ") +
                    QString::number(n) + QStringLiteral(" 个客户今天过生日,是否显示今天过生日的客户资料")))
        return;
    const QString text = QStringLiteral("生日 等于 ") + chineseDate(today);
    // The callback captures locals by reference, so it must run before this function returns.
    main.OpenCommandWindow(QStringLiteral("N13"), [&](ui::TForm* w) {
        presetList(w, {condition, {today.month(), today.day()}, text}, QStringLiteral("查找条件：") + text);
    });
}

void OfferReminderPrompt(TMainForm& main) {
    if (!IsUserSettingOn(UserId, QStringLiteral("启动事务提醒")) || !hasRight(main, ReminderProgramName))
        return;
    const int node = ChooseReminderRange(ClockDate());
    if (node < 0) return;
    main.OpenCommandWindow(QStringLiteral("N45"), [node](ui::TForm* w) {
        if (auto* reminders = dynamic_cast<TClientAwakeForm*>(w)) {
            // The condition limits the status alone; the chosen date range goes along as the node
            // index.
            reminders->FindCondition = {
                QStringLiteral("STATUS = :FIND1"), {ValidReminder}, QStringLiteral("状态 等于 有效提醒")};
            reminders->StartNodeIndex = node;
            reminders->StartFromPrompt = true;
        }
    });
}

int ChooseReminderRange(const QDate& today) {
    const int choice =
        ChooseOf4WithClose(QStringLiteral("到期事务"), QStringLiteral("今日事务"), QStringLiteral("本周事务"),
                           QStringLiteral("本月事务"), QStringLiteral("事务提醒范围选择"));
    // Indexed by the choice, with slot 0 as a filler: the third button, "本周事务", gives node 4. A
    // closed dialog falls outside 1 to 4 and ends on the next line.
    static const int nodes[] = {-1, 0, 1, 4, 7};
    if (choice < 1 || choice > 4) return -1;
    const int node = nodes[choice];
    if (CountValidReminders(node, today) == 0) {
        ShowInfoMessage(QStringLiteral("没有符合条件的事务提醒记录"));
        return -1;
    }
    return node;
}

void DropStaleGridLayouts(const QString& userId) {
    static const struct {
        const char* mark;
        const char* tables[3];
    } marked[] = {
        {"GDEMAND_SHOW_NAME",
         {"SYS_SELECT_CLIENT_DEMAND_TABLE", "SYS_CLIENT_DEMAND_QUERY_TABLE", "SYS_CLIENT_DEMAND_TABLE"}},
        {"GTRUCK_SHOW_NAME",
         {"SYS_SELECT_CLIENT_TRUCK_TABLE", "SYS_CLIENT_TRUCK_QUERY_TABLE", "SYS_CLIENT_TRUCK_TABLE"}}};
    for (const auto& m : marked) {
        const SqlParams mark{{QStringLiteral("USE_ID"), userId},
                             {QStringLiteral("DBGRID_NAME"), QLatin1String(m.mark)}};
        // Without a mark row for this user the group's layouts are still good, so its three tables
        // are left alone.
        if (SelectString(
                db::ServerDatabaseName,
                QStringLiteral("SELECT USE_ID FROM SYS_DBGRID_UPDATE_TABLE WHERE USE_ID = :USE_ID AND "
                               "DBGRID_NAME = :DBGRID_NAME"),
                mark)
                .isEmpty())
            continue;
        for (const char* table : m.tables)
            ExecSql(db::ServerDatabaseName,
                    QStringLiteral("DELETE FROM ") + QLatin1String(table) +
                        QStringLiteral(" WHERE USE_ID = :USE_ID"),
                    {{QStringLiteral("USE_ID"), userId}});
        // The mark goes last: if one of the deletes before it throws, the mark stays and the next
        // call clears the layouts again.
        ExecSql(db::ServerDatabaseName,
                QStringLiteral("DELETE FROM SYS_DBGRID_UPDATE_TABLE WHERE USE_ID = :USE_ID AND DBGRID_NAME = "
                               ":DBGRID_NAME"),
                mark);
    }
}
