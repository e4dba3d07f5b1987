/*
 * Collects the SQL text of a connection's statements through SQLite's trace callback, which
 * receives the log object as its context.
 */
#include "tests/support/StatementLog.h"

#include "platform/db/Database.h"

#include <sqlite3.h>

StatementLog::StatementLog(TDatabase& database) : db(database) {
    sqlite3_trace_v2(db.Handle(), SQLITE_TRACE_STMT, &StatementLog::trace, this);
}

StatementLog::~StatementLog() {
    // Unhooks the callback before the log dies, so the connection must outlive it.
    sqlite3_trace_v2(db.Handle(), 0, nullptr, nullptr);
}

int StatementLog::trace(unsigned, void* self, void* stmt, void*) {
    auto* log = static_cast<StatementLog*>(self);
    // The text holds the placeholders, not the bound values.
    log->sql << QString::fromUtf8(sqlite3_sql(static_cast<sqlite3_stmt*>(stmt)));
    return 0;
}

QStringList StatementLog::matching(const QString& text) const {
    QStringList out;
    for (const QString& s : sql)
        if (s.contains(text, Qt::CaseInsensitive)) out << s;
    return out;
}
