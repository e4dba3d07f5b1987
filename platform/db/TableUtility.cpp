#include "platform/db/TableUtility.h"

#include "platform/db/Database.h"
#include "platform/system/Exceptions.h"

#include <QRegularExpression>
#include <QScopeGuard>
#include <sqlite3.h>

namespace db {

namespace {
// Table names come from the schema; only plain names are ever written into a statement.
QString checkedName(const QString& table) {
    static const QRegularExpression plain(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
    if (!plain.match(table).hasMatch())
        throw EDatabaseError(0x2A12, SQLITE_ERROR, QStringLiteral("Invalid table name: ") + table);
    return table;
}

// The header value that marks a file owing its pack (SQLite's user_version, unused otherwise).
const int PackOwedMark = 1;

} // namespace

QStringList TTableUtility::VerifyTable(const QString& table) {
    QStringList problems;
    try {
        TStatement check(database, QStringLiteral("PRAGMA integrity_check(%1)").arg(checkedName(table)));
        while (check.Step()) {
            const QString line = check.Column(0).toString();
            if (line != QLatin1String("ok")) problems << line;
        }
    } catch (const EDatabaseError& e) {
        problems << QString::fromUtf8(e.what());
    }
    return problems;
}

bool TTableUtility::ReadStructure(const QString& table, TTableStructure& structure) {
    structure = {};
    TStatement rows(database,
                    QStringLiteral("SELECT type, sql FROM sqlite_schema WHERE tbl_name = ? AND sql IS "
                                   "NOT NULL ORDER BY type DESC, name"));
    rows.Bind(1, table);
    while (rows.Step()) {
        if (rows.Column(0).toString() == QLatin1String("table"))
            structure.CreateSql = rows.Column(1).toString();
        else if (rows.Column(0).toString() == QLatin1String("index"))
            structure.IndexSql << rows.Column(1).toString();
    }
    return !structure.CreateSql.isEmpty();
}

// Reads the rows of `table` in the order given, until the damage stops the reading; a row read
// twice is kept once by the copy's key. Reading happens outside any write: once a write
// transaction has met a damaged page, the engine refuses to change the schema in it.
void TTableUtility::salvage(const QString& table, const QString& order, TSalvagedRows& rows) {
    try {
        TStatement read(database, QStringLiteral("SELECT * FROM %1 %2").arg(table, order));
        const int columns = read.ColumnCount();
        while (read.Step()) {
            std::vector<sqlite3_value*> row(columns);
            for (int i = 0; i < columns; ++i)
                row[i] = sqlite3_value_dup(sqlite3_column_value(read.get(), i));
            rows.push_back(std::move(row));
        }
    } catch (const EDatabaseError&) {
        // The rest of this reading lies behind a damaged page.
    }
}

// Removes the table with its indexes from the schema without reading its pages, which may be
// damaged (the engine refuses to free them, and after such a refusal refuses the schema too): they
// stay unused until the file is packed.
void TTableUtility::removeTable(const QString& table) {
    TStatement version(database, QStringLiteral("PRAGMA schema_version"));
    version.Step();
    const qint64 next = version.Column(0).toLongLong() + 1;
    database.Execute(QStringLiteral("PRAGMA writable_schema = ON"));
    const auto off =
        qScopeGuard([this] { database.Execute(QStringLiteral("PRAGMA writable_schema = OFF")); });
    database.Execute(QStringLiteral("DELETE FROM sqlite_schema WHERE tbl_name = ?"), {table});
    database.Execute(QStringLiteral("PRAGMA schema_version = %1").arg(next));
}

int TTableUtility::RebuildTable(const QString& table, const TTableStructure& structure) {
    const QString name = checkedName(table);
    QStringList keys;
    for (const ColumnInfo& c : database.Columns(name))
        if (c.primaryKey) keys << c.name + QStringLiteral(" DESC");
    if (!structure.CreateSql.contains(QStringLiteral("WITHOUT ROWID"), Qt::CaseInsensitive))
        keys = QStringList{QStringLiteral("rowid DESC")};
    TSalvagedRows rows;
    const auto freeRows = qScopeGuard([&rows] {
        for (const auto& row : rows)
            for (sqlite3_value* v : row)
                sqlite3_value_free(v);
    });
    salvage(name, {}, rows);
    salvage(name, QStringLiteral("NOT INDEXED"), rows);
    salvage(name, QStringLiteral("ORDER BY ") + keys.join(u','), rows);

    // The table is made again by its own statements and takes what was read.
    TTransaction transaction(database);
    removeTable(name);
    database.Execute(structure.CreateSql);
    if (!rows.empty()) {
        QStringList marks;
        for (size_t i = 0; i < rows.front().size(); ++i)
            marks << QStringLiteral("?");
        TStatement insert(database,
                          QStringLiteral("INSERT OR IGNORE INTO %1 VALUES (%2)").arg(name, marks.join(u',')));
        for (const auto& row : rows) {
            for (size_t i = 0; i < row.size(); ++i)
                sqlite3_bind_value(insert.get(), int(i) + 1, row[i]);
            insert.Step();
            insert.Reset();
        }
    }
    for (const QString& index : structure.IndexSql)
        database.Execute(index);
    TStatement count(database, QStringLiteral("SELECT COUNT(*) FROM %1").arg(name));
    count.Step();
    const int kept = int(count.Column(0).toLongLong());
    database.Execute(QStringLiteral("PRAGMA user_version = %1").arg(PackOwedMark));
    transaction.Commit();
    return kept;
}

void TTableUtility::PackDatabase() {
    database.Execute(QStringLiteral("VACUUM"));
    if (packOwed()) database.Execute(QStringLiteral("PRAGMA user_version = 0"));
}

bool TTableUtility::packOwed() {
    TStatement version(database, QStringLiteral("PRAGMA user_version"));
    return version.Step() && version.Column(0).toInt() == PackOwedMark;
}

bool TTableUtility::PackIfOwed() {
    if (!packOwed()) return false;
    PackDatabase();
    return true;
}

} // namespace db
