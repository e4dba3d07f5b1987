/*
 * Runs single SQL statements on short-lived queries and hands back success, the open query, or the
 * first row's data. Each path goes through prepare, which binds the parameters; the Select
 * functions then build on OpenSql and read the row before their query is destroyed. The Format
 * variants pass their text through FormatSql first. The Exec functions turn standard exceptions
 * into false, while the others let them reach the caller.
 */
#include "core/SqlFunctions.h"

#include "core/Messages.h"
#include "core/Money.h"
#include "platform/db/Query.h"
#include "platform/system/Exceptions.h"

#include <QRegularExpression>

namespace {
std::unique_ptr<TQuery> prepare(const QString& databaseName, const QString& sql, const SqlParams& params) {
    auto q = std::make_unique<TQuery>();
    q->SetDatabaseName(databaseName);
    q->SetSQL(sql);
    // Binding follows SetSQL because the parameter names belong to the statement text.
    for (auto it = params.begin(); it != params.end(); ++it)
        q->ParamByName(it.key())->SetValue(it.value());
    return q;
}
} // namespace

QString FormatSql(const QString& format, const QStringList& args) {
    static const QRegularExpression plain(QStringLiteral("^[A-Za-z0-9_.]*$"));
    QString sql = format;
    for (const QString& a : args) {
        // A piece that passes holds no percent sign, so it cannot bring in a new placeholder for a
        // later argument to fill. An empty piece passes too.
        if (!plain.match(a).hasMatch())
            throw EDatabaseError(DbErrorCode::General, 0,
                                 QStringLiteral("Statement piece is not a name: %1").arg(a), format);
        // Each call fills the lowest-numbered placeholder left: "select %1 from %2" with CODE and
        // GOODS becomes "select CODE from %2", then "select CODE from GOODS".
        sql = sql.arg(a);
    }
    return sql;
}

bool ExecSql(const QString& databaseName, const QString& sql, const SqlParams& params) {
    try {
        prepare(databaseName, sql, params)->ExecSQL();
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

bool ExecSqlFormat(const QString& databaseName, const QString& format, const QStringList& args,
                   const SqlParams& params) {
    try {
        // ExecSql catches its own failures; the try here is for FormatSql, which throws before any
        // query exists.
        return ExecSql(databaseName, FormatSql(format, args), params);
    } catch (const std::exception&) {
        return false;
    }
}

std::unique_ptr<TQuery> OpenSql(const QString& databaseName, const QString& sql, const SqlParams& params) {
    std::unique_ptr<TQuery> q = prepare(databaseName, sql, params);
    q->Open(); // on a failure the query is freed as the exception leaves
    return q;
}

std::unique_ptr<TQuery> OpenSqlFor(const QString& databaseName, const QString& sql, QWidget* window,
                                   const SqlParams& params) {
    try {
        return OpenSql(databaseName, sql, params);
    } catch (...) {
        ForceFocus(window);
        // Rethrows the same exception, so the caller sees the original error with the focus
        // already moved.
        throw;
    }
}

QString SelectString(const QString& databaseName, const QString& sql, const SqlParams& params) {
    const std::unique_ptr<TQuery> q = OpenSql(databaseName, sql, params);
    return q->IsEmpty() || q->FieldCount() == 0 ? QString() : q->Fields(0)->AsString();
}

QString SelectStringFormat(const QString& databaseName, const QString& format, const QStringList& args,
                           const SqlParams& params) {
    return SelectString(databaseName, FormatSql(format, args), params);
}

double SelectNumber(const QString& databaseName, const QString& sql, const SqlParams& params) {
    return MoneyTextToFloat(SelectString(databaseName, sql, params));
}

QVariant SelectRowValues(const QString& databaseName, const QString& sql, const SqlParams& params) {
    const std::unique_ptr<TQuery> q = OpenSql(databaseName, sql, params);
    if (q->IsEmpty() || q->FieldCount() == 0) return QVariant();
    // The shape follows the column count: one column gives the bare value, three columns a list of
    // three. Callers must know which their statement selects.
    if (q->FieldCount() == 1) return q->Fields(0)->Value();
    QVariantList values;
    for (int i = 0; i < q->FieldCount(); ++i)
        values << q->Fields(i)->Value();
    return values;
}

QVariant SelectRowValuesFormat(const QString& databaseName, const QString& format, const QStringList& args,
                               const SqlParams& params) {
    return SelectRowValues(databaseName, FormatSql(format, args), params);
}
