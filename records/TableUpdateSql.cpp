/*
 * Builds three parameterised statements from the columns the database reports, so that a table T
 * with columns A and B and key A gets UPDATE T SET A = :A, B = :B WHERE A = :OLD_A.
 */
#include "records/TableUpdateSql.h"

#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/system/Exceptions.h"

void SetTableUpdateSql(TUpdateSQL& update, const QString& table, const QStringList& keyColumns,
                       const QStringList& unwritten) {
    TDatabase* db = TDatabase::Find(db::ServerDatabaseName);
    // Stays empty when the connection is not found, when no columns are reported or when unwritten
    // covers them all; each case ends in the exception below, before update is touched.
    QStringList columns;
    if (db)
        for (const db::ColumnInfo& c : db->Columns(table))
            if (!unwritten.contains(c.name, Qt::CaseInsensitive)) columns << c.name;
    if (columns.isEmpty())
        throw EDatabaseError(DbErrorCode::CannotOpen, 0, QStringLiteral("Table does not exist: ") + table);
    QStringList sets, values, keys;
    for (const QString& c : columns) {
        sets << c + QStringLiteral(" = :") + c;
        values << QLatin1Char(':') + c;
    }
    // At least one key column is needed, as WHERE is written in any case.
    for (const QString& k : keyColumns)
        keys << k + QStringLiteral(" = :OLD_") + k;
    const QString where = QStringLiteral(" WHERE ") + keys.join(QStringLiteral(" AND "));
    update.InsertSQL = QStringList{QStringLiteral("INSERT INTO ") + table + QStringLiteral(" (") +
                                   columns.join(QStringLiteral(", ")) + QStringLiteral(") VALUES (") +
                                   values.join(QStringLiteral(", ")) + QLatin1Char(')')};
    update.ModifySQL = QStringList{QStringLiteral("UPDATE ") + table + QStringLiteral(" SET ") +
                                   sets.join(QStringLiteral(", ")) + where};
    update.DeleteSQL = QStringList{QStringLiteral("DELETE FROM ") + table + where};
}
