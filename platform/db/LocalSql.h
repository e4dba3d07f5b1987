#pragma once
// The old engine's local SQL, turned into SQLite's by a tokenizer over the statement text.
#include <QString>
#include <QStringList>

namespace db {

// Rewrites, outside string literals, quoted identifiers, comments and parameters:
//   SUBSTRING(x FROM a FOR b) -> substr(x, a, b);  SUBSTRING(x FROM a) -> substr(x, a)
//   EXTRACT(YEAR|MONTH|DAY FROM x) -> the integer read from the stored "YYYY-MM-DD" text (NULL for NULL)
//   a literal that is exactly a month/day/year date ('12/15/2026') -> '2026-12-15'
//   TRUE / FALSE -> 1 / 0
// Everything else, whitespace and :NAME parameters included, is kept as written.
QString translateLocalSql(const QString& sql);

// The :NAME parameters of the statement, without the colon, in order of first appearance, each once
// (names compare case-insensitively, the first spelling is kept). "::" and a colon not followed by
// a name character are no parameters.
QStringList parameterNames(const QString& sql);

} // namespace db
