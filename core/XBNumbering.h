#pragma once
// Automatic numbers of append defaults (kinds "C", "Y", "M", "D", and "T" below): the statement that reads
// the largest number so far, and the next serial read from its result. The prefix and the date part are bound
// values; the field, table and condition come from the window's code.
#include "core/SqlFunctions.h"

#include <QDateTime>

struct TXBBoundSql {
    QString sql;
    SqlParams params;
};

// Characters of the date part of a kind: 0 for "C", 4 for "Y", 6 for "M", 8 for "D".
int XBNumberingDateLength(const QString& kind);

// "SELECT MAX(SubString(F FROM ...)) From T WHERE ..." for `kind` (upper case); `datePart` is the
// year, year and month, or date that the serial follows; `condition`, when not empty, is joined
// with " WHERE " or " AND ".
TXBBoundSql XBNumberingStatement(const QString& kind, const QString& field, const QString& table,
                                 const QString& prefix, int width, const QString& datePart,
                                 const QString& condition);

// The serial after the largest stored one. `width` > 0: `maxText` padded on the right with zeros
// and cut to `serialLength` characters, read as a number, plus one, zero-padded to
// `serialLength` digits ("12" with 6 digits reads as 120000). `width` 0: the number plus one
// without padding. Empty when there is no room for a serial.
QString XBNextSerial(const QString& maxText, int width, int serialLength);

// The record identifier made from the time to the second (kind "T"): `prefix` + "yyMMddhhmmss" of
// `moment`, or of the first later second whose identifier `table` does not hold in `field` yet,
// so records added within one second never meet (no `table`: `moment`'s own). Every timestamp
// identifier is made here.
QString XBTimestampId(const QString& databaseName, const QString& table, const QString& field,
                      const QString& prefix, const QDateTime& moment);
