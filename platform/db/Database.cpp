#include "platform/db/Database.h"

#include "platform/db/DataSet.h"
#include "platform/db/Gbk.h"
#include "platform/system/Exceptions.h"
#include "platform/system/Paths.h"

#include <QDate>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QHash>
#include <QTime>
#include <sqlite3.h>

namespace db {
namespace {
QHash<QString, QString>& aliases() {
    static QHash<QString, QString> a;
    return a;
}
// Holds plain pointers and owns none of them: the constructor adds an object and the destructor
// takes it out, so Find cannot return a destroyed database.
QList<TDatabase*>& databases() {
    static QList<TDatabase*> list;
    return list;
}
} // namespace

void SetAliasPath(const QString& alias, const QString& path) {
    // Keys are kept in upper case, which makes the lookup in AliasPath independent of case. A
    // second call for the same alias replaces the path.
    aliases()[alias.toUpper()] = path;
}

QString AliasPath(const QString& alias) {
    const auto it = aliases().constFind(alias.toUpper());
    // A path set by SetAliasPath wins over the built-in folder below. An unknown alias gives an
    // empty path, which Open reports as CannotOpen.
    if (it != aliases().constEnd()) return *it;
    if (alias.compare(QLatin1String("VEVezariDude"), Qt::CaseInsensitive) == 0)
        return sys::databaseDirectory();
    return {};
}

// Expects the extended code, because the kind of constraint is lost in the primary one: a
// duplicate primary key (1555) and a broken foreign key (787) both reduce to 19.
int mapSqliteCode(int ext) {
    switch (ext) {
    case SQLITE_CONSTRAINT_PRIMARYKEY:
    case SQLITE_CONSTRAINT_UNIQUE:
        return DbErrorCode::DuplicateKey;
    case SQLITE_CONSTRAINT_FOREIGNKEY:
        return DbErrorCode::ForeignKey;
    case SQLITE_CONSTRAINT_CHECK:
    case SQLITE_TOOBIG:
        return DbErrorCode::TooBig;
    }
    // The low byte is the primary code, so extended variants fall into their family: 517 (busy
    // snapshot) & 0xFF is 5, SQLITE_BUSY, and becomes TableBusy.
    switch (ext & 0xFF) {
    case SQLITE_CANTOPEN:
    case SQLITE_NOTADB:
        return DbErrorCode::CannotOpen;
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        return DbErrorCode::TableBusy;
    case SQLITE_TOOBIG:
        return DbErrorCode::TooBig;
    }
    return DbErrorCode::General;
}

void throwSqliteError(sqlite3* db, int rc, const QString& statement) {
    // The connection remembers the code and message of its latest failed call, so this must run
    // before another call on the same connection. Without a connection, rc alone supplies both.
    const int ext = db ? sqlite3_extended_errcode(db) : rc;
    const QString msg = QString::fromUtf8(db ? sqlite3_errmsg(db) : sqlite3_errstr(rc));
    throw EDBEngineError(mapSqliteCode(ext), ext, msg, statement);
}
} // namespace db

// ---- TDatabase ----

TDatabase::TDatabase(QString databaseName, QString aliasName)
    : name(std::move(databaseName)), alias(std::move(aliasName)) {
    db::databases().append(this);
}

TDatabase::~TDatabase() {
    // Datasets close while the connection is still there, and the object leaves the list last.
    CloseDataSets();
    Close();
    db::databases().removeAll(this);
}

TDatabase* TDatabase::Find(const QString& databaseName) {
    // If two databases share a name, the one created first is found.
    for (TDatabase* d : db::databases())
        if (d->name.compare(databaseName, Qt::CaseInsensitive) == 0) return d;
    return nullptr;
}

TDatabase& TDatabase::Named(const QString& databaseName) {
    TDatabase* d = Find(databaseName);
    if (!d)
        throw EDBEngineError(DbErrorCode::CannotOpen, SQLITE_CANTOPEN,
                             QStringLiteral("Unknown database: %1").arg(databaseName));
    return *d;
}

QString TDatabase::Directory() const {
    return db::AliasPath(alias);
}

QString TDatabase::FileName() const {
    return Directory() + QLatin1Char('/') + name + QStringLiteral(".db");
}

// Does nothing when already connected. A missing folder is created first, since SQLite creates the
// file but not the directories above it.
void TDatabase::Open() {
    if (handle) return;
    const QString dir = Directory();
    if (dir.isEmpty() || !QDir().mkpath(dir))
        throw EDBEngineError(DbErrorCode::CannotOpen, SQLITE_CANTOPEN,
                             QStringLiteral("Cannot open database folder '%1'").arg(dir));
    try {
        connect(dir, false);
    } catch (const EDBEngineError& e) {
        // A full disk has no room for the pages of the journal's shared index: the connection
        // then keeps the index to itself, holding the file for this program alone.
        const int primary = e.nativeCode() & 0xFF;
        if (primary != SQLITE_IOERR && primary != SQLITE_FULL) throw;
        connect(dir, true);
    }
    // The handle is set by now, so the callback can run statements on this database without
    // starting another Open.
    if (AfterConnect) AfterConnect();
}

void TDatabase::connect(const QString& dir, bool exclusive) {
    // The program uses its connection from one thread only: no mutex around every call.
    sqlite3* h = nullptr;
    const int rc = sqlite3_open_v2(FileName().toUtf8().constData(), &h,
                                   SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
    if (rc != SQLITE_OK) {
        // SQLite usually hands back a connection even when opening fails; it carries the message
        // and must still be closed, after the text has been copied.
        const QString msg = QString::fromUtf8(h ? sqlite3_errmsg(h) : sqlite3_errstr(rc));
        sqlite3_close(h);
        throw EDBEngineError(DbErrorCode::CannotOpen, rc, msg);
    }
    sqlite3_extended_result_codes(h, 1);
    // A locked file is retried for up to about 2000 ms before a call fails with SQLITE_BUSY.
    sqlite3_busy_timeout(h, 2000);
    // A collation must be known to the connection before SQL that uses it is prepared, so this
    // precedes the schema scripts.
    db::registerGbkCollation(h);
    // Must be set before the first Execute: TStatement asks Handle() for the connection, and a
    // null handle there would call Open again from inside this function.
    handle = h;
    openedDirectory = dir;
    try {
        if (exclusive) Execute(QStringLiteral("PRAGMA locking_mode = EXCLUSIVE"));
        Execute(QStringLiteral("PRAGMA foreign_keys = ON"));
        Execute(QStringLiteral("PRAGMA case_sensitive_like = ON"));
        Execute(QStringLiteral("PRAGMA journal_mode = WAL"));
        createSchema();
        TStatement encoding(*this, QStringLiteral("PRAGMA encoding"));
        utf8Text = encoding.Step() && encoding.Column(0).toString() == QLatin1String("UTF-8");
    } catch (...) {
        // By now unwinding has finalised the statements and rolled back the schema transaction, so
        // the connection can close. The null handle lets Open try again with exclusive locking.
        sqlite3_close(handle);
        handle = nullptr;
        throw;
    }
}

// Runs at each connect, also on a file that already has its tables, so the scripts must tolerate
// existing objects. They run in name order inside one transaction: an SQL error in a later script
// undoes the earlier ones too. A script must not contain its own BEGIN or COMMIT.
void TDatabase::createSchema() {
    QDir schema(QStringLiteral(":/schema"));
    QStringList files = schema.entryList(QDir::Files, QDir::Name);
    TTransaction tx(*this);
    for (const QString& f : files) {
        QFile file(schema.filePath(f));
        if (!file.open(QIODevice::ReadOnly)) continue;
        const QByteArray ddl = file.readAll();
        char* err = nullptr;
        const int rc = sqlite3_exec(handle, ddl.constData(), nullptr, nullptr, &err);
        if (rc != SQLITE_OK) {
            const QString msg = QString::fromUtf8(err ? err : "") + QStringLiteral(" (%1)").arg(f);
            // SQLite allocated this text, so it is released with sqlite3_free once msg holds a
            // copy.
            sqlite3_free(err);
            throw EDBEngineError(db::mapSqliteCode(sqlite3_extended_errcode(handle)),
                                 sqlite3_extended_errcode(handle), msg);
        }
    }
    tx.Commit();
}

void TDatabase::Close() {
    if (!handle) return;
    // The v2 form accepts statements that are still unfinalised: SQLite keeps the connection alive
    // internally until the last of them is finalised.
    sqlite3_close_v2(handle);
    handle = nullptr;
    depth = 0;
}

sqlite3* TDatabase::Handle() {
    if (!handle) Open();
    return handle;
}

void TDatabase::RegisterDataSet(TDataSet* ds) {
    if (!datasets.contains(ds)) datasets.append(ds);
}

void TDatabase::UnregisterDataSet(TDataSet* ds) {
    datasets.removeAll(ds);
}

void TDatabase::CloseDataSets() {
    // Loops over a copy, so a dataset that unregisters itself while closing does not change the
    // list being walked.
    const QList<TDataSet*> open = datasets;
    for (TDataSet* ds : open)
        ds->Close();
    datasets.clear();
}

// Values go to parameters 1, 2, 3 and so on in list order; parameters beyond the list stay NULL.
// Only the first statement of the text is run, because TStatement prepares just one. Result rows
// are stepped over and dropped. The returned count has meaning after INSERT, UPDATE or DELETE;
// other statements leave SQLite's previous count in place.
int TDatabase::Execute(const QString& sqliteSql, const QVariantList& values) {
    TStatement st(*this, sqliteSql);
    for (int i = 0; i < values.size(); ++i)
        st.Bind(i + 1, values[i]);
    while (st.Step()) {
    }
    return sqlite3_changes(handle);
}

QList<db::ColumnInfo> TDatabase::Columns(const QString& table) {
    QList<db::ColumnInfo> out;
    TStatement st(*this, QStringLiteral("SELECT name, type, pk FROM pragma_table_info(?1)"));
    st.Bind(1, table);
    while (st.Step())
        out.append({st.Column(0).toString(), st.Column(1).toString(), st.Column(2).toInt() > 0});
    return out;
}

bool TDatabase::HasTable(const QString& table) {
    return !Columns(table).isEmpty();
}

bool TDatabase::HasColumn(const QString& table, const QString& column) {
    for (const auto& c : Columns(table))
        if (c.name.compare(column, Qt::CaseInsensitive) == 0) return true;
    return false;
}

QStringList TDatabase::TableNames() {
    QStringList out;
    TStatement st(*this,
                  QStringLiteral("SELECT name FROM sqlite_schema WHERE type = 'table' AND name NOT LIKE "
                                 "'sqlite_%' ORDER BY name"));
    while (st.Step())
        out << st.Column(0).toString();
    return out;
}

// ---- TTransaction ----

TTransaction::TTransaction(TDatabase& d) : db(d), level(d.depth) {
    if (level == 0)
        db.Execute(QStringLiteral("BEGIN IMMEDIATE"));
    else
        db.Execute(QStringLiteral("SAVEPOINT sp%1").arg(level));
    // Counted only after the statement succeeded: if it throws, the destructor does not run and
    // nothing would lower the depth again.
    ++db.depth;
}

TTransaction::~TTransaction() {
    // Without this handle test, Execute would reopen a closed database just to roll back.
    if (done || !db.handle) return;
    try {
        if (level == 0)
            db.Execute(QStringLiteral("ROLLBACK"));
        else {
            // ROLLBACK TO undoes the changes but leaves the savepoint on SQLite's stack; RELEASE
            // removes it. Errors are swallowed because a destructor must not throw during
            // unwinding.
            db.Execute(QStringLiteral("ROLLBACK TO sp%1").arg(level));
            db.Execute(QStringLiteral("RELEASE sp%1").arg(level));
        }
    } catch (...) {
    }
    db.depth = level;
}

// Committing a nested level merges its changes into the enclosing one, whose rollback still undoes
// them. If the statement throws, done stays false and the destructor rolls back.
void TTransaction::Commit() {
    if (done) return;
    if (level == 0)
        db.Execute(QStringLiteral("COMMIT"));
    else
        db.Execute(QStringLiteral("RELEASE sp%1").arg(level));
    done = true;
    db.depth = level;
}

// ---- TStatement ----

TStatement::TStatement(TDatabase& d, const QString& sqliteSql) : db(d), sql(sqliteSql) {
    sqlite3* h = db.Handle();
    const QByteArray text = sqliteSql.toUtf8();
    const int rc = sqlite3_prepare_v2(h, text.constData(), int(text.size()), &stmt, nullptr);
    if (rc != SQLITE_OK) db::throwSqliteError(h, rc, sqliteSql);
}

TStatement::~TStatement() {
    // Finalising also ends a read that was left halfway, which would otherwise keep its lock on
    // the database.
    sqlite3_finalize(stmt);
}

int TStatement::ParameterCount() const {
    return sqlite3_bind_parameter_count(stmt);
}

int TStatement::ParameterIndex(const QString& name) const {
    return sqlite3_bind_parameter_index(stmt, (QLatin1Char(':') + name).toUtf8().constData());
}

// Chooses the SQLite storage class from the variant's type; types not listed are bound as their
// text. Indexes start at 1. A statement that has been stepped needs Reset first, or SQLite refuses
// the binding and this throws.
void TStatement::Bind(int index, const QVariant& v) {
    int rc;
    if (!v.isValid() || v.isNull()) {
        rc = sqlite3_bind_null(stmt, index);
    } else {
        switch (v.typeId()) {
        case QMetaType::Bool:
            rc = sqlite3_bind_int64(stmt, index, v.toBool() ? 1 : 0);
            break;
        case QMetaType::Int:
        case QMetaType::UInt:
        case QMetaType::LongLong:
        case QMetaType::ULongLong:
            rc = sqlite3_bind_int64(stmt, index, v.toLongLong());
            break;
        case QMetaType::Double:
        case QMetaType::Float:
            rc = sqlite3_bind_double(stmt, index, v.toDouble());
            break;
        case QMetaType::QDate: {
            const QByteArray t = v.toDate().toString(Qt::ISODate).toUtf8();
            // SQLITE_TRANSIENT makes SQLite copy the bytes at once, which is needed because the
            // local buffer is gone before Step runs.
            rc = sqlite3_bind_text(stmt, index, t.constData(), int(t.size()), SQLITE_TRANSIENT);
            break;
        }
        case QMetaType::QTime: {
            // Times are bound to the minute: 09:05:30 becomes "09:05".
            const QByteArray t = v.toTime().toString(QStringLiteral("HH:mm")).toUtf8();
            rc = sqlite3_bind_text(stmt, index, t.constData(), int(t.size()), SQLITE_TRANSIENT);
            break;
        }
        case QMetaType::QDateTime: {
            const QByteArray t = v.toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")).toUtf8();
            rc = sqlite3_bind_text(stmt, index, t.constData(), int(t.size()), SQLITE_TRANSIENT);
            break;
        }
        case QMetaType::QByteArray: {
            const QByteArray b = v.toByteArray();
            rc = sqlite3_bind_blob(stmt, index, b.constData(), int(b.size()), SQLITE_TRANSIENT);
            break;
        }
        default: {
            const QByteArray t = v.toString().toUtf8();
            rc = sqlite3_bind_text(stmt, index, t.constData(), int(t.size()), SQLITE_TRANSIENT);
        }
        }
    }
    if (rc != SQLITE_OK) db::throwSqliteError(db.Handle(), rc, sql);
}

bool TStatement::Step() {
    const int rc = sqlite3_step(stmt);
    if (rc == SQLITE_ROW) return true;
    if (rc == SQLITE_DONE) return false;
    db::throwSqliteError(db.Handle(), rc, sql);
}

void TStatement::Reset() {
    sqlite3_reset(stmt);
    // sqlite3_reset keeps the old bindings; clearing them makes parameters that are not bound
    // again NULL instead of carrying over the previous run's values.
    sqlite3_clear_bindings(stmt);
}

int TStatement::ColumnCount() const {
    return sqlite3_column_count(stmt);
}

QVariant TStatement::Column(int i) const {
    // Goes by the type of the cell itself, not the declared column type, so a bound bool comes
    // back as the integer 0 or 1. NULL gives an invalid variant.
    switch (sqlite3_column_type(stmt, i)) {
    case SQLITE_INTEGER:
        return QVariant(qint64(sqlite3_column_int64(stmt, i)));
    case SQLITE_FLOAT:
        return QVariant(sqlite3_column_double(stmt, i));
    case SQLITE_TEXT:
        return QVariant(QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt, i)),
                                          sqlite3_column_bytes(stmt, i)));
    case SQLITE_BLOB:
        return QVariant(QByteArray(static_cast<const char*>(sqlite3_column_blob(stmt, i)),
                                   sqlite3_column_bytes(stmt, i)));
    default:
        return {};
    }
}
