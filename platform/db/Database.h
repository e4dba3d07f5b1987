#pragma once
// The connection: an alias names the database folder, the database name names the
// connection that windows ask for. One SQLite file per alias, foreign keys on, WAL journal,
// case-sensitive LIKE, the GBK collation registered. Opening creates the missing tables
// from every schema resource (:/schema/*.sql).
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>

struct sqlite3;
struct sqlite3_stmt;
class TDataSet;

namespace db {
// The name of the program's one connection; every query names it.
inline const QString ServerDatabaseName = QStringLiteral("XBServerDataBase");

// The alias table: VEVezariDude points to the database folder unless set otherwise.
void SetAliasPath(const QString& alias, const QString& path);
QString AliasPath(const QString& alias);

struct ColumnInfo {
    QString name;
    QString declaredType;
    bool primaryKey = false;
};

// Throws EDatabaseError for a failed SQLite call, its code mapped to the old engine's.
[[noreturn]] void throwSqliteError(sqlite3* db, int rc, const QString& statement = {});
int mapSqliteCode(int extendedCode);
} // namespace db

class TDatabase {
public:
    explicit TDatabase(QString databaseName = db::ServerDatabaseName,
                       QString aliasName = QStringLiteral("VEVezariDude"));
    ~TDatabase();
    TDatabase(const TDatabase&) = delete;
    TDatabase& operator=(const TDatabase&) = delete;

    // The open database of that name; null when none was created.
    static TDatabase* Find(const QString& databaseName);
    // The same; throws EDatabaseError (cannot open) when none was created.
    static TDatabase& Named(const QString& databaseName);

    const QString& DatabaseName() const { return name; }
    const QString& AliasName() const { return alias; }
    // The database folder and file: where the alias pointed when the connection opened, or
    // points now while it is closed.
    QString Directory() const;
    QString FileName() const;

    void Open();
    void Close();
    bool Connected() const { return handle != nullptr; }
    // Runs after every Open that connected (the file may have been made or replaced meanwhile).
    std::function<void()> AfterConnect;
    // The SQLite connection; opens the database when it is closed.
    sqlite3* Handle();
    // True when the database keeps its text in UTF-8 (as every database the program creates does).
    bool TextIsUtf8() const { return utf8Text; }

    // Datasets opened on this connection.
    void RegisterDataSet(TDataSet* ds);
    void UnregisterDataSet(TDataSet* ds);
    const QList<TDataSet*>& DataSets() const { return datasets; }
    void CloseDataSets();

    // Runs a statement with positional or named values; returns the rows changed.
    int Execute(const QString& sqliteSql, const QVariantList& values = {});

    // The columns of a table (empty when the table does not exist).
    QList<db::ColumnInfo> Columns(const QString& table);
    bool HasTable(const QString& table);
    bool HasColumn(const QString& table, const QString& column);
    QStringList TableNames();

    int TransactionDepth() const { return depth; }

private:
    friend class TTransaction;
    void connect(const QString& dir, bool exclusive);
    void createSchema();
    QString name;
    QString alias;
    sqlite3* handle = nullptr;
    bool utf8Text = true;
    QString openedDirectory;
    QList<TDataSet*> datasets;
    int depth = 0;
};

// A scope-guarded transaction: rolled back on destruction unless Commit() ran. Nested
// transactions become savepoints.
class TTransaction {
public:
    explicit TTransaction(TDatabase& db);
    ~TTransaction();
    void Commit();

private:
    TDatabase& db;
    int level;
    bool done = false;
};

// A prepared statement, finalised on destruction.
class TStatement {
public:
    TStatement(TDatabase& db, const QString& sqliteSql);
    ~TStatement();
    TStatement(const TStatement&) = delete;
    TStatement& operator=(const TStatement&) = delete;

    sqlite3_stmt* get() const { return stmt; }
    int ParameterCount() const;
    // Parameter index (1-based) of ":NAME", 0 when absent.
    int ParameterIndex(const QString& name) const;
    // Binds a value: null, integer, real, text, blob; dates as "yyyy-MM-dd", bools as 0/1.
    void Bind(int index, const QVariant& value);
    // Steps once; true while a row is available.
    bool Step();
    void Reset();
    int ColumnCount() const;
    QVariant Column(int i) const;
    const QString& Sql() const { return sql; }

private:
    TDatabase& db;
    sqlite3_stmt* stmt = nullptr;
    QString sql;
};
