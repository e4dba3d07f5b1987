/*
 * Reads and writes settings, user switches and program names as single rows of three tables.
 * Nothing is cached, so each read queries the database again. The two setting writers first count
 * the matching rows and then update or insert, whereas renaming a program works on an existing row
 * and adds none. Keys and values travel as named parameters and are not pasted into the SQL text.
 */
#include "core/Settings.h"

#include "core/Messages.h"
#include "core/SqlFunctions.h"
#include "platform/db/Database.h"

namespace {
const QString kDatabase = db::ServerDatabaseName;
const QString kOn = QStringLiteral("是");

bool reportFailure(bool ok) {
    // Passes the result through unchanged, so a writer can return it directly once the message has
    // been shown.
    if (!ok) ShowInfoMessage(QStringLiteral("参数保存过程发生错误"));
    return ok;
}
} // namespace

QString ReadSettingText(const QString& key) {
    return SelectString(kDatabase,
                        QStringLiteral("SELECT AUTO_ID FROM SYS_ID_TABLE WHERE NAME_ID = :NAME_ID"),
                        {{QStringLiteral("NAME_ID"), key}});
}

bool IsSettingOn(const QString& key) {
    // The comparison is exact: a missing row, "否" or any other text counts as off.
    return ReadSettingText(key) == kOn;
}

bool WriteSetting(const QString& key, const QString& value) {
    const SqlParams params{{QStringLiteral("NAME_ID"), key}, {QStringLiteral("AUTO_ID"), value}};
    // The count picks the statement below. Both statements use the same two parameter names, so
    // one parameter set serves either.
    const bool exists =
        SelectNumber(kDatabase, QStringLiteral("SELECT COUNT(*) FROM SYS_ID_TABLE WHERE NAME_ID = :NAME_ID"),
                     {{QStringLiteral("NAME_ID"), key}}) > 0;
    return reportFailure(ExecSql(
        kDatabase,
        exists ? QStringLiteral("UPDATE SYS_ID_TABLE SET AUTO_ID = :AUTO_ID WHERE NAME_ID = :NAME_ID")
               : QStringLiteral("INSERT INTO SYS_ID_TABLE (NAME_ID, AUTO_ID) VALUES (:NAME_ID, :AUTO_ID)"),
        params));
}

bool IsUserSettingOn(const QString& userId, const QString& key) {
    return SelectString(
               kDatabase,
               QStringLiteral(
                   "SELECT AUTO_ID FROM SYS_AWAKE_TABLE WHERE NAME_ID = :NAME_ID AND USE_ID = :USE_ID"),
               {{QStringLiteral("NAME_ID"), key}, {QStringLiteral("USE_ID"), userId}}) == kOn;
}

bool WriteUserSetting(const QString& userId, const QString& key, const QString& value) {
    // The key pair is kept apart from `params` because the count statement has no :AUTO_ID; the
    // value is added to the copy that goes to the write.
    const SqlParams where{{QStringLiteral("NAME_ID"), key}, {QStringLiteral("USE_ID"), userId}};
    SqlParams params = where;
    params.insert(QStringLiteral("AUTO_ID"), value);
    const bool exists =
        SelectNumber(
            kDatabase,
            QStringLiteral(
                "SELECT COUNT(*) FROM SYS_AWAKE_TABLE WHERE NAME_ID = :NAME_ID AND USE_ID = :USE_ID"),
            where) > 0;
    return reportFailure(ExecSql(
        kDatabase,
        exists ? QStringLiteral("UPDATE SYS_AWAKE_TABLE SET AUTO_ID = :AUTO_ID WHERE NAME_ID = :NAME_ID AND "
                                "USE_ID = :USE_ID")
               : QStringLiteral("INSERT INTO SYS_AWAKE_TABLE (NAME_ID, AUTO_ID, USE_ID) VALUES (:NAME_ID, "
                                ":AUTO_ID, :USE_ID)"),
        params));
}

namespace {
// Shared by the name query and the row count, so both look at the same row. The leading blank
// separates it from the select list put before it.
const QString kProgramWhere =
    QStringLiteral(" FROM SYS_PROGRAM_TABLE WHERE COMPOSE_ID = :COMPOSE_ID AND PROGRAM_ID = :PROGRAM_ID");

SqlParams programKey(int composeId, int programId) {
    return {{QStringLiteral("COMPOSE_ID"), composeId}, {QStringLiteral("PROGRAM_ID"), programId}};
}
} // namespace

QString ReadProgramName(int composeId, int programId, const QString& suffix) {
    const QString name = SelectString(kDatabase, QStringLiteral("SELECT PROGRAM_NAME") + kProgramWhere,
                                      programKey(composeId, programId));
    // An empty suffix must be caught here, since indexOf finds it at 0 and the whole name would be
    // cut away. The cut is at the first occurrence: "客户管理资料管理" with suffix "管理" is found at 2 and
    // gives "客户".
    const int at = suffix.isEmpty() ? -1 : name.indexOf(suffix);
    return at < 0 ? name : name.left(at);
}

bool RenameProgram(const QString& title, int composeId, int programId, const QString& suffix) {
    SqlParams params = programKey(composeId, programId);
    // Stops before the update when the row is missing, as the update's own result is not relied on
    // to tell that no row matched.
    if (SelectNumber(kDatabase, QStringLiteral("SELECT COUNT(*)") + kProgramWhere, params) <= 0) return false;
    params.insert(QStringLiteral("PROGRAM_NAME"), title + suffix);
    return ExecSql(kDatabase,
                   QStringLiteral("UPDATE SYS_PROGRAM_TABLE SET PROGRAM_NAME = :PROGRAM_NAME WHERE "
                                  "COMPOSE_ID = :COMPOSE_ID AND PROGRAM_ID = :PROGRAM_ID"),
                   params);
}
