#include "records/FieldDictionary.h"

#include "core/Messages.h"
#include "core/SqlFunctions.h"
#include "platform/db/Database.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "platform/system/Exceptions.h"

namespace {
const QString kDatabase = db::ServerDatabaseName;

struct TablePair {
    const char* dictionary;
    const char* entity;
};

TablePair tables(TFieldDictionaryKind kind) {
    switch (kind) {
    case TFieldDictionaryKind::Client:
        return {"SYS_CLIENT_FIELD_TABLE", "XB_CLIENT_TABLE"};
    case TFieldDictionaryKind::Server:
        return {"SYS_CLIENT_SERVER_FIELD_TABLE", "XB_CLIENT_SERVER_TABLE"};
    case TFieldDictionaryKind::Demand:
        return {"SYS_CLIENT_DEMAND_FIELD_TABLE", "XB_CLIENT_DEMAND_TABLE"};
    case TFieldDictionaryKind::Truck:
        return {"SYS_CLIENT_TRUCK_FIELD_TABLE", "XB_CLIENT_TRUCK_TABLE"};
    case TFieldDictionaryKind::Phone:
        return {"SYS_CLIENT_PHONE_FIELD_TABLE", "XB_CLIENT_PHONE_TABLE"};
    case TFieldDictionaryKind::Employee:
        return {"SYS_EMPLOYEE_FIELD_TABLE", "XB_EMPLOYEE_TABLE"};
    }
    return {"", ""};
}

TDatabase& serverDatabase() {
    return TDatabase::Named(kDatabase);
}

QVariant textOrNull(const QString& s) {
    return s.isEmpty() ? QVariant() : QVariant(s);
}
} // namespace

QString FieldDictionaryTable(TFieldDictionaryKind kind) {
    return QString::fromLatin1(tables(kind).dictionary);
}

QString FieldDictionaryEntityTable(TFieldDictionaryKind kind) {
    return QString::fromLatin1(tables(kind).entity);
}

QString FieldDictionarySelectSql(TFieldDictionaryKind kind) {
    return QStringLiteral("SELECT * FROM %1 ORDER BY FIELD_ORDER").arg(FieldDictionaryTable(kind));
}

QString MapFieldTypeCode(const QString& fieldType) {
    if (fieldType == FieldTypeCode::Float || fieldType == FieldTypeCode::Integer) return QStringLiteral("N");
    if (fieldType == FieldTypeCode::Date || fieldType == FieldTypeCode::DateUpper) return QStringLiteral("D");
    return QStringLiteral("C");
}

bool IsFieldSortKey(const QString& orderType) {
    return orderType == FieldSortKeyFlag;
}

QList<TFieldDictionaryRow> ReadFieldDictionary(TFieldDictionaryKind kind) {
    const std::unique_ptr<TQuery> q = OpenSql(kDatabase, FieldDictionarySelectSql(kind));
    QList<TFieldDictionaryRow> rows;
    for (q->First(); !q->Eof(); q->Next()) {
        TFieldDictionaryRow r;
        r.FieldName = q->FieldByName(QStringLiteral("FIELD_NAME"))->AsString();
        r.FieldDisplayName = q->FieldByName(QStringLiteral("FIELD_DISPLAY_NAME"))->AsString();
        r.FieldType = q->FieldByName(QStringLiteral("FIELD_TYPE"))->AsString();
        r.FieldWidth = int(q->FieldByName(QStringLiteral("FIELD_WIDTH"))->AsInteger());
        r.FieldDisplayWidth = qRound(q->FieldByName(QStringLiteral("FIELD_DISPLAY_WIDTH"))->AsFloat());
        r.FieldFindType = q->FieldByName(QStringLiteral("FIELD_FIND_TYPE"))->AsString();
        r.FieldOrderType = q->FieldByName(QStringLiteral("FIELD_ORDER_TYPE"))->AsString();
        r.FieldOrder = int(q->FieldByName(QStringLiteral("FIELD_ORDER"))->AsInteger());
        rows.append(r);
    }
    return rows;
}

bool SeedFieldDictionary(TFieldDictionaryKind kind, const QList<TFieldDictionaryRow>& rows) {
    TDatabase& d = serverDatabase();
    const QString table = FieldDictionaryTable(kind);
    TTransaction tx(d);
    {
        TStatement count(d, QStringLiteral("SELECT COUNT(*) FROM %1").arg(table));
        if (count.Step() && count.Column(0).toInt() > 0) return false;
    }
    const QString insert =
        QStringLiteral("INSERT INTO %1 (FIELD_NAME, FIELD_DISPLAY_NAME, FIELD_TYPE, "
                       "FIELD_WIDTH, FIELD_DISPLAY_WIDTH, FIELD_FIND_TYPE, "
                       "FIELD_ORDER_TYPE, FIELD_ORDER) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8)")
            .arg(table);
    for (const TFieldDictionaryRow& r : rows)
        d.Execute(insert, {textOrNull(r.FieldName), textOrNull(r.FieldDisplayName), textOrNull(r.FieldType),
                           r.FieldWidth, r.FieldDisplayWidth, textOrNull(r.FieldFindType),
                           textOrNull(r.FieldOrderType), r.FieldOrder});
    tx.Commit();
    return true;
}

QString TableColumnName(const QString& table, const QString& column) {
    for (const db::ColumnInfo& c : serverDatabase().Columns(table))
        if (c.name.compare(column, Qt::CaseInsensitive) == 0) return c.name;
    return {};
}

QString CheckedTableColumn(const QString& table, const QString& column) {
    const QString name = TableColumnName(table, column);
    if (name.isEmpty()) {
        ShowErrorMessage(QStringLiteral("数据表 %1 中没有字段 \"%2\"").arg(table, column));
        throw EAbort();
    }
    return name;
}

QString CheckedDictionaryColumn(TFieldDictionaryKind kind, const QString& column) {
    return CheckedTableColumn(FieldDictionaryEntityTable(kind), column);
}
