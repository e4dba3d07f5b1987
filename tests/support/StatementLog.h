#pragma once
// Records every statement the connection runs while it exists (sqlite3 tracing).
#include <QStringList>

class TDatabase;

class StatementLog {
public:
    explicit StatementLog(TDatabase& db);
    ~StatementLog();
    StatementLog(const StatementLog&) = delete;
    StatementLog& operator=(const StatementLog&) = delete;

    const QStringList& statements() const { return sql; }
    // Statements that contain `text` (case-insensitive).
    QStringList matching(const QString& text) const;
    void clear() { sql.clear(); }

private:
    static int trace(unsigned type, void* self, void* stmt, void* x);
    TDatabase& db;
    QStringList sql;
};
