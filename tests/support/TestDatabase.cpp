/*
 * Opens a database in a fresh home folder and gives tests direct SQL access to it, for fixtures,
 * single values and whole-content dumps.
 */
#include "tests/support/TestDatabase.h"

#include <sqlite3.h>
#include <stdexcept>

TestDatabase::TestDatabase() : database(std::make_unique<TDatabase>()) {
    database->Open();
}

TestDatabase::~TestDatabase() {
    // Closes the connection while the home folder still exists.
    database.reset();
}

void TestDatabase::exec(const QString& sqliteSql) {
    char* err = nullptr;
    if (sqlite3_exec(database->Handle(), sqliteSql.toUtf8().constData(), nullptr, nullptr, &err) !=
        SQLITE_OK) {
        // The message is copied before SQLite's buffer is freed, since the exception outlives it.
        const std::string msg = err ? err : "error";
        sqlite3_free(err);
        throw std::runtime_error(msg);
    }
}

QVariant TestDatabase::value(const QString& sqliteSql, const QVariantList& args) {
    TStatement st(*database, sqliteSql);
    // Parameters are bound from 1, while the list and the result columns count from 0.
    for (int i = 0; i < args.size(); ++i)
        st.Bind(i + 1, args[i]);
    return st.Step() ? st.Column(0) : QVariant();
}

QString DumpTables(TDatabase& db, const QStringList& except) {
    QString out;
    for (const QString& table : db.TableNames()) {
        if (except.contains(table)) continue;
        TStatement rows(db, QStringLiteral("SELECT * FROM %1").arg(table));
        // A table T with rows (1, a) and (2, b) gives "T:1|a|2|b|" and a line break.
        out += table + u':';
        while (rows.Step())
            for (int i = 0; i < rows.ColumnCount(); ++i)
                out += rows.Column(i).toString() + u'|';
        out += u'\n';
    }
    return out;
}
