/*
 * Makes numbers for new rows in two steps that the caller joins: XBNumberingStatement returns SQL
 * and bound values for reading the largest stored serial, and XBNextSerial turns the text read
 * into the next one. Neither touches the database, so the caller runs the statement in between.
 * XBFreeTimestampId is separate: it queries the table itself, second by second, until a value is
 * free or a day of tries is over.
 */
#include "core/XBNumbering.h"

#include "core/Money.h"
#include "core/Numbers.h"
#include "platform/db/Database.h"

namespace {
const QString kZeros = QStringLiteral("000000000");
const QString kPrefixParam = QStringLiteral("NUMBER_PREFIX");
const QString kDateParam = QStringLiteral("NUMBER_DATE");
} // namespace

int XBNumberingDateLength(const QString& kind) {
    if (kind == QLatin1String("Y")) return 4;
    if (kind == QLatin1String("M")) return 6;
    if (kind == QLatin1String("D")) return 8;
    return 0;
}

TXBBoundSql XBNumberingStatement(const QString& kind, const QString& field, const QString& table,
                                 const QString& prefix, int width, const QString& datePart,
                                 const QString& condition) {
    TXBBoundSql out;
    const int p = int(prefix.size());
    const QString prefixTest =
        QStringLiteral("SubString(%1 FROM 1 FOR %2) = :%3").arg(field).arg(p).arg(kPrefixParam);
    if (kind == QLatin1String("C")) {
        // SubString counts from 1, so the serial starts at p + 1: prefix "AB" with width 4 reads
        // characters 3 to 6.
        if (width > 0) {
            out.sql = QStringLiteral("SELECT MAX(SubString(%1 FROM %2 FOR %3)) From %4")
                          .arg(field)
                          .arg(p + 1)
                          .arg(width)
                          .arg(table);
            if (p > 0) out.sql += QStringLiteral(" WHERE ") + prefixTest;
        } else {
            out.sql = QStringLiteral("SELECT MAX(%1) From %2").arg(field, table);
        }
    } else {
        // The date stands between prefix and serial. For kind "M" and prefix "AB" the date test
        // covers characters 3 to 8 and the serial is read from character 9.
        const int d = XBNumberingDateLength(kind);
        out.sql = QStringLiteral("SELECT MAX(SubString(%1 FROM %2 FOR %3)) From %4 WHERE SubString(%1 FROM "
                                 "%5 FOR %6)= :%7")
                      .arg(field)
                      .arg(p + d + 1)
                      .arg(width)
                      .arg(table)
                      .arg(p + 1)
                      .arg(d)
                      .arg(kDateParam);
        out.params.insert(kDateParam, datePart);
        if (p > 0) out.sql += QStringLiteral(" AND  ") + prefixTest;
    }
    // Kind "C" with width 0 has no prefix test, so its statement gets no prefix value to bind.
    if (p > 0 && out.sql.contains(kPrefixParam)) out.params.insert(kPrefixParam, prefix);
    if (!condition.isEmpty())
        out.sql +=
            (out.sql.contains(QLatin1String("WHERE")) ? QStringLiteral(" AND ") : QStringLiteral(" WHERE ")) +
            condition;
    return out;
}

QString XBNextSerial(const QString& maxText, int width, int serialLength) {
    if (width == 0) return QString::number(Round(MoneyTextToFloat(maxText)) + 1);
    if (width < 0 || serialLength <= 0) return {};
    // "0041" with four digits gives 42 and then "0042"; an empty maximum, when no row matches,
    // reads as "0000" and gives "0001".
    const qint64 next = Round(MoneyTextToFloat((maxText + kZeros).left(serialLength))) + 1;
    return (kZeros + QString::number(next)).right(serialLength);
}

QString XBFreeTimestampId(const QString& databaseName, const QString& table, const QString& field,
                          const QString& prefix, const QDateTime& now) {
    QString id = prefix + now.toString(QStringLiteral("yyMMddhhmmss"));
    // Only a column of the table can be taken.
    TDatabase* db = TDatabase::Find(databaseName);
    // Without a known database or column there is nothing to look up, and the current second is
    // returned untested.
    if (!db || !db->HasColumn(table, field)) return id;
    const QString taken = FormatSql(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2 = :ID"), {table, field});
    // A day of taken seconds ends the search; the uniqueness check refuses what is left.
    for (int second = 0; second < 86400; ++second) {
        id = prefix + now.addSecs(second).toString(QStringLiteral("yyMMddhhmmss"));
        if (SelectNumber(databaseName, taken, {{QStringLiteral("ID"), id}}) <= 0) break;
    }
    return id;
}
