#pragma once
// Automatic numbers of append defaults (kinds "C", "Y", "M", "D"): the statement that reads the
// largest number so far, and the next serial read from its result. The prefix and the date part
// are bound values; the field, table and condition come from the window's code. Kind "T" takes
// the time to the second, or the next second that is still free.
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

// Kind "T": `prefix` followed by `now` as "yymmddhhnnss"; when a row of `table` already has that
// value in `field`, the next second that none has. Failures of the look-up throw.
QString XBFreeTimestampId(const QString& databaseName, const QString& table, const QString& field,
                          const QString& prefix, const QDateTime& now);
