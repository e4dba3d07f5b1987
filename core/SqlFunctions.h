#pragma once
// One-statement functions: each runs one statement in the local SQL on a temporary query of the
// connection named by `databaseName`. Statement text is built only from fixed pieces, column and
// table names and codes; every value an operator typed or picked goes in `params`, bound to the
// statement's :NAME parameter of the same name (names compare without regard to case).
#include <QString>
#include <QStringList>
#include <QVariant>
#include <memory>

class QWidget;
class TQuery;

// Values for the :NAME parameters, by name without the colon.
using SqlParams = QVariantMap;

// Runs a statement; false (and nothing shown) when it fails.
bool ExecSql(const QString& databaseName, const QString& sql, const SqlParams& params = {});
// ExecSql on `format` with %1, %2, ... replaced by `args`; false also when an argument is not a
// plain name or number (letters, digits, "_" and "." only): values belong in `params`.
bool ExecSqlFormat(const QString& databaseName, const QString& format, const QStringList& args,
                   const SqlParams& params = {});

// Opens a query over the statement and hands it to the caller. A failure throws EDatabaseError
// and leaves nothing open.
std::unique_ptr<TQuery> OpenSql(const QString& databaseName, const QString& sql,
                                const SqlParams& params = {});
// OpenSql; on a failure `window` gets the focus before the error is thrown on.
std::unique_ptr<TQuery> OpenSqlFor(const QString& databaseName, const QString& sql, QWidget* window,
                                   const SqlParams& params = {});

// The first field of the first row as text; empty when there is no row. Failures throw.
QString SelectString(const QString& databaseName, const QString& sql, const SqlParams& params = {});
QString SelectStringFormat(const QString& databaseName, const QString& format, const QStringList& args,
                           const SqlParams& params = {});
// The first field of the first row read as a money text (MoneyTextToFloat); 0 when there is no
// row or the text is no number. Failures throw.
double SelectNumber(const QString& databaseName, const QString& sql, const SqlParams& params = {});
// The first row: null when there is none, the value itself for one field, otherwise a list of
// the field values. Failures throw.
QVariant SelectRowValues(const QString& databaseName, const QString& sql, const SqlParams& params = {});
QVariant SelectRowValuesFormat(const QString& databaseName, const QString& format, const QStringList& args,
                               const SqlParams& params = {});

// `format` with %1, %2, ... replaced by `args`; throws EDatabaseError when an argument is not a
// plain name or number.
QString FormatSql(const QString& format, const QStringList& args);
