/*
 * Reads, fills and interprets the dictionary tables in the server database. Table names are placed
 * into the SQL text, since SQL parameters can stand only for values, and the row values are bound.
 * ReadFieldDictionary returns rows detached from their query, while the helpers that take a
 * TDataSet work on its current row and leave its position alone. Column names meant for a
 * statement go through the checks at the end, which answer with the spelling the database reports.
 */
#include "records/FieldDictionary.h"

#include "core/Messages.h"
#include "core/Money.h"
#include "core/Numbers.h"
#include "core/SqlFunctions.h"
#include "platform/db/Database.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "platform/system/Exceptions.h"

namespace {
const QString kDatabase = db::ServerDatabaseName;

TDatabase& serverDatabase() {
    return TDatabase::Named(kDatabase);
}

// An invalid QVariant stands for NULL in the bound values of the insert below.
QVariant textOrNull(const QString& s) {
    return s.isEmpty() ? QVariant() : QVariant(s);
}
} // namespace

QString FieldDictionaryTable(const TFieldDictionaryKind& kind) {
    return kind.Table;
}

QString FieldDictionaryEntityTable(const TFieldDictionaryKind& kind) {
    return kind.EntityTable;
}

// Rows that share a FIELD_ORDER come in no defined sequence.
QString FieldDictionarySelectSql(const TFieldDictionaryKind& kind) {
    return QStringLiteral("SELECT * FROM %1 ORDER BY FIELD_ORDER").arg(FieldDictionaryTable(kind));
}

// The codes are compared case-sensitively: "Integer" gives "N", but "INTEGER" falls through to
// "C", as does an empty type.
QString MapFieldTypeCode(const QString& fieldType) {
    if (fieldType == FieldTypeCode::Float || fieldType == FieldTypeCode::Integer) return QStringLiteral("N");
    if (fieldType == FieldTypeCode::Date || fieldType == FieldTypeCode::DateUpper) return QStringLiteral("D");
    return QStringLiteral("C");
}

// The two readings differ in this one code, so it is caught first and everything else is
// delegated.
QString ExactFieldTypeCode(const QString& fieldType) {
    return fieldType == FieldTypeCode::DateUpper ? QStringLiteral("C") : MapFieldTypeCode(fieldType);
}

QString FieldTypeLetter(const QString& fieldType, TFieldTypeReading reading) {
    return reading == TFieldTypeReading::Exact ? ExactFieldTypeCode(fieldType) : MapFieldTypeCode(fieldType);
}

bool IsFieldSortKey(const QString& orderType) {
    return orderType == FieldSortKeyFlag;
}

// The order of the tests matters: a null or closed data set answers false before its rows are
// asked for.
bool FieldDictionaryHasRows(TDataSet* dictionary) {
    return dictionary && dictionary->Active() && !dictionary->IsEmpty();
}

QString FieldDictionaryText(TDataSet* dictionary, const char* field) {
    return dictionary->FieldByName(QLatin1String(field))->AsString();
}

// The data set must stand on the row to describe. FieldName takes `column` and not the row's own
// FIELD_NAME, so the descriptor carries the spelling the caller has checked.
TFieldsData FieldsDataOfDictionaryRow(TDataSet* dictionary, const QString& column,
                                      TFieldTypeReading reading) {
    TFieldsData d;
    d.FieldName = column;
    d.DisplayName = FieldDictionaryText(dictionary, "FIELD_DISPLAY_NAME");
    d.DisplayWidth = int(Round(MoneyTextToFloat(FieldDictionaryText(dictionary, "FIELD_DISPLAY_WIDTH"))));
    d.DataType = FieldTypeLetter(FieldDictionaryText(dictionary, "FIELD_TYPE"), reading);
    d.FindType = FieldDictionaryText(dictionary, "FIELD_FIND_TYPE");
    d.Visible = true;
    // This tests the mapped letter, so Float and Integer columns both get the sum.
    if (d.DataType == QLatin1String("N")) d.FooterValue = QStringLiteral("@Sum");
    return d;
}

// The values are copied into plain rows, so the list stays usable after the query is freed on
// return. An empty dictionary gives an empty list.
QList<TFieldDictionaryRow> ReadFieldDictionary(const TFieldDictionaryKind& kind) {
    const std::unique_ptr<TQuery> q = OpenSql(kDatabase, FieldDictionarySelectSql(kind));
    QList<TFieldDictionaryRow> rows;
    for (q->First(); !q->Eof(); q->Next()) {
        TFieldDictionaryRow r;
        r.FieldName = q->FieldByName(QStringLiteral("FIELD_NAME"))->AsString();
        r.FieldDisplayName = q->FieldByName(QStringLiteral("FIELD_DISPLAY_NAME"))->AsString();
        r.FieldType = q->FieldByName(QStringLiteral("FIELD_TYPE"))->AsString();
        r.FieldWidth = int(q->FieldByName(QStringLiteral("FIELD_WIDTH"))->AsInteger());
        // The display width may hold a fraction and is rounded to the nearest whole number, so
        // 12.6 becomes 13.
        r.FieldDisplayWidth = qRound(q->FieldByName(QStringLiteral("FIELD_DISPLAY_WIDTH"))->AsFloat());
        r.FieldFindType = q->FieldByName(QStringLiteral("FIELD_FIND_TYPE"))->AsString();
        r.FieldOrderType = q->FieldByName(QStringLiteral("FIELD_ORDER_TYPE"))->AsString();
        r.FieldOrder = int(q->FieldByName(QStringLiteral("FIELD_ORDER"))->AsInteger());
        rows.append(r);
    }
    return rows;
}

// Counting and inserting share one transaction, and Commit is reached only after the last insert.
// An exception on the way leaves the function without committing. An empty `rows` on an empty
// table also returns true.
bool SeedFieldDictionary(const TFieldDictionaryKind& kind, const QList<TFieldDictionaryRow>& rows) {
    TDatabase& d = serverDatabase();
    const QString table = FieldDictionaryTable(kind);
    TTransaction tx(d);
    {
        // The inner block ends the counting statement before the inserts begin.
        TStatement count(d, QStringLiteral("SELECT COUNT(*) FROM %1").arg(table));
        if (count.Step() && count.Column(0).toInt() > 0) return false;
    }
    // The numbered parameters follow the column list, so a new column needs the same position here
    // and in the values passed to Execute.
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

// Case is ignored in the search, but the result is the table's own name: "field_name" finds
// FIELD_NAME. Text from the caller is never returned.
QString TableColumnName(const QString& table, const QString& column) {
    for (const db::ColumnInfo& c : serverDatabase().Columns(table))
        if (c.name.compare(column, Qt::CaseInsensitive) == 0) return c.name;
    return {};
}

// Throwing after the message spares callers a test for an empty name: whenever this returns, the
// name is a real column.
QString CheckedTableColumn(const QString& table, const QString& column) {
    const QString name = TableColumnName(table, column);
    if (name.isEmpty()) {
        ShowErrorMessage(QStringLiteral("数据表 %1 中没有字段 \"%2\"").arg(table, column));
        throw EAbort();
    }
    return name;
}

QString CheckedDictionaryColumn(const TFieldDictionaryKind& kind, const QString& column) {
    return CheckedTableColumn(FieldDictionaryEntityTable(kind), column);
}
