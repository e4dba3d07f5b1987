#pragma once
// The peers a benchmark pairs our figures with: a statement run through SQLite's C API on the
// program's connection (every value of every row read by its type), and the same statement in
// the sqlite3 shell (the GBK collation extension loaded, its values bound with ".parameter set",
// its rows written to /dev/null, its own timer read). Statements are SQLite's (translate local SQL
// first); values are bound to :FIND1, :FIND2, ... in order. And the bench database: its sizes and
// a file it is kept in and taken from between runs.
#include "platform/db/Database.h"
#include "platform/db/LocalSql.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QVariantList>
#include <cstdio>
#include <memory>
#include <sqlite3.h>

namespace bench {

inline void bindFind(TStatement& st, const QVariantList& values) {
    for (int i = 0; i < values.size(); ++i)
        if (const int at = st.ParameterIndex(QStringLiteral("FIND%1").arg(i + 1))) st.Bind(at, values[i]);
}

// Milliseconds of preparing, binding and stepping `sql` through, every column of every row read;
// `rows` receives the row count.
inline double CApiMs(TDatabase& db, const QString& sql, const QVariantList& values, int* rows = nullptr) {
    QElapsedTimer t;
    t.start();
    TStatement st(db, sql);
    bindFind(st, values);
    sqlite3_stmt* s = st.get();
    int n = 0;
    volatile long long sink = 0;
    while (st.Step()) {
        ++n;
        const int columns = sqlite3_column_count(s);
        for (int c = 0; c < columns; ++c) {
            switch (sqlite3_column_type(s, c)) {
            case SQLITE_INTEGER:
                sink += sqlite3_column_int64(s, c);
                break;
            case SQLITE_FLOAT:
                sink += (long long)sqlite3_column_double(s, c);
                break;
            case SQLITE_NULL:
                break;
            default:
                sink += (long long)(quintptr)sqlite3_column_text(s, c) + sqlite3_column_bytes(s, c);
            }
        }
    }
    if (rows) *rows = n;
    return t.nsecsElapsed() / 1e6;
}

// A value written as an SQL literal for the shell.
inline QString literal(const QVariant& v) {
    if (!v.isValid() || v.isNull()) return QStringLiteral("NULL");
    switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::Double:
        return v.toString();
    default:
        return QLatin1Char('\'') + v.toString().replace(QLatin1Char('\''), QStringLiteral("''")) +
               QLatin1Char('\'');
    }
}

// The GBK collation extension beside the bench programs (<build>/gbk.so).
inline QString GbkExtension() {
    return QFileInfo(QCoreApplication::applicationDirPath() + QStringLiteral("/../gbk")).absoluteFilePath();
}

// The shell's own timer ("Run Time: real") for `sql` on the database `file`; -1 when the shell is
// missing or fails.
inline double ShellMs(const QString& file, const QString& sql, const QVariantList& values) {
    QString script = QStringLiteral(".load ") + GbkExtension() + QLatin1Char('\n');
    for (int i = 0; i < values.size(); ++i)
        script += QStringLiteral(".parameter set :FIND%1 \"%2\"\n").arg(i + 1).arg(literal(values[i]));
    script += QStringLiteral(".output /dev/null\n.timer on\n") + sql + QStringLiteral(";\n");
    QProcess shell;
    shell.start(QStringLiteral("sqlite3"), {QStringLiteral("-batch"), file});
    if (!shell.waitForStarted()) return -1;
    shell.write(script.toUtf8());
    shell.closeWriteChannel();
    shell.waitForFinished(-1);
    const QString out = QString::fromUtf8(shell.readAllStandardOutput());
    const QRegularExpressionMatch m =
        QRegularExpression(QStringLiteral("Run Time: real ([0-9.]+)")).match(out);
    if (!m.hasMatch()) {
        std::fprintf(stderr, "sqlite3: %s\n", shell.readAllStandardError().constData());
        return -1;
    }
    return m.captured(1).toDouble() * 1000;
}

// The bench database's file between runs: VIVUZODU_BENCH_DB names it. An existing file is copied
// into the fresh base directory before the database is opened (the schema's new indexes are then
// built on it at opening); true when it was. Else the bench fills its database and keeps it there
// with KeepDatabase.
inline bool TakeKeptDatabase(const QString& home) {
    const QString kept = qEnvironmentVariable("VIVUZODU_BENCH_DB");
    if (kept.isEmpty() || !QFileInfo::exists(kept)) return false;
    QDir(home).mkpath(QStringLiteral("Data"));
    return QFile::copy(kept, home + QStringLiteral("/Data/XBServerDataBase.db"));
}
inline void KeepDatabase(TDatabase& db) {
    const QString kept = qEnvironmentVariable("VIVUZODU_BENCH_DB");
    if (kept.isEmpty() || QFileInfo::exists(kept)) return;
    db.Execute(QStringLiteral("VACUUM INTO ?"), {kept});
}

// A fresh base directory with the database opened in it, taken from VIVUZODU_BENCH_DB where that
// file exists (`filled` then true: the bench does not fill it again).
struct KeptBenchDatabase {
    QTemporaryDir dir;
    std::unique_ptr<TDatabase> db;
    bool filled = false;
    KeptBenchDatabase() {
        qputenv("VIVUZODU_HOME", dir.path().toUtf8());
        filled = TakeKeptDatabase(dir.path());
        db = std::make_unique<TDatabase>();
        db->Open();
    }
};

} // namespace bench
