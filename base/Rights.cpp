/*
 * Resolves a program group and program name to their identifiers and opens a user's rights row for
 * that pair. The lookups build on each other: the group identifier narrows the program search, and
 * both identifiers then select the rights row. An identifier of 0 stands for "not found"
 * throughout.
 */
#include "base/Rights.h"

#include "core/Messages.h"
#include "core/SqlFunctions.h"
#include "platform/db/Query.h"

// The list is built at the first call and shared by reference afterwards. Callers index it by
// position, from 0 for ADD_RIGHT to 6 for CURRENCY_RIGHT, so the order must stay as it is.
const std::array<QString, 7>& RightColumnNames() {
    static const std::array<QString, 7> names{QStringLiteral("ADD_RIGHT"),     QStringLiteral("EDIT_RIGHT"),
                                              QStringLiteral("DElETE_RIGHT"),  QStringLiteral("BROWSE_RIGHT"),
                                              QStringLiteral("PRINT_RIGHT"),   QStringLiteral("VERIFY_RIGHT"),
                                              QStringLiteral("CURRENCY_RIGHT")};
    return names;
}

bool FindProgramIds(const QString& databaseName, const QString& groupName, const QString& programName,
                    bool overMainWindow, int& composeId, int& programId) {
    auto tell = [overMainWindow](const QString& text) {
        if (overMainWindow)
            ShowInfoMessageFor(ApplicationMainWindow(), text);
        else
            ShowInfoMessage(text);
    };
    composeId =
        int(SelectNumber(databaseName,
                         QStringLiteral("SELECT COMPOSE_ID FROM  SYS_COMPOSE_TABLE WHERE COMPOSE_NAME "
                                        "=:COMPOSE_NAME"),
                         {{QStringLiteral("COMPOSE_NAME"), groupName}}));
    // Cleared before the first return, so that a missing group cannot leave the caller with an old
    // program number.
    programId = 0;
    if (composeId == 0) {
        tell(groupName + QStringLiteral("程序组找不到"));
        return false;
    }
    // The name is searched within the group found above. If this fails, `composeId` keeps the
    // group's number although the result is false.
    programId = int(SelectNumber(
        databaseName,
        QStringLiteral("SELECT PROGRAM_ID FROM  SYS_PROGRAM_TABLE WHERE PROGRAM_NAME "
                       "=:PROGRAM_NAME and COMPOSE_ID =:COMPOSE_ID"),
        {{QStringLiteral("PROGRAM_NAME"), programName}, {QStringLiteral("COMPOSE_ID"), composeId}}));
    if (programId == 0) {
        tell(programName + QStringLiteral("程序找不到"));
        return false;
    }
    return true;
}

std::unique_ptr<TQuery> OpenRightRow(const QString& databaseName, int composeId, int programId,
                                     const QString& userId) {
    auto q =
        OpenSql(databaseName,
                QStringLiteral("SELECT * FROM  SYS_RIGHT_TABLE WHERE COMPOSE_ID =:COMPOSE_ID and PROGRAM_ID "
                               "=:PROGRAM_ID and USE_ID =:USE_ID"),
                {{QStringLiteral("COMPOSE_ID"), composeId},
                 {QStringLiteral("PROGRAM_ID"), programId},
                 {QStringLiteral("USE_ID"), userId}});
    // An empty result becomes a null pointer, so callers test the pointer instead of the query;
    // otherwise they own the open query.
    if (q->IsEmpty()) q.reset();
    return q;
}
