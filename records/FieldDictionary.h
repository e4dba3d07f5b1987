#pragma once
// Field dictionaries: one table per entity that names the entity's columns its windows show,
// with caption, type, input kind, grid width, slot and sort flag. All share one format; each
// entity describes its own with a TFieldDictionaryKind.
#include "core/QueryDescriptors.h"

#include <QList>
#include <QString>

class TDataSet;

struct TFieldDictionaryKind {
    QString Table;       // the dictionary table, "SYS_CLIENT_FIELD_TABLE"
    QString EntityTable; // the table whose columns its rows name, "XB_CLIENT_TABLE"
};

// The dictionary table of an entity ("SYS_CLIENT_FIELD_TABLE", ...).
QString FieldDictionaryTable(const TFieldDictionaryKind& kind);
// The table whose columns the entity's dictionary rows name ("XB_CLIENT_TABLE", ...).
QString FieldDictionaryEntityTable(const TFieldDictionaryKind& kind);
// The statement the readers open: every row in slot order.
QString FieldDictionarySelectSql(const TFieldDictionaryKind& kind);

// Codes of FIELD_TYPE. Any text other than these reads as text.
namespace FieldTypeCode {
inline const QString String = QStringLiteral("String");
inline const QString Float = QStringLiteral("Float");
inline const QString Integer = QStringLiteral("Integer");
inline const QString Date = QStringLiteral("Date");
inline const QString DateUpper = QStringLiteral("DATE");
} // namespace FieldTypeCode

// Codes of FIELD_FIND_TYPE: how a value of the column is entered.
namespace FieldFindCode {
inline const QString Typed = QStringLiteral("T");   // typed directly
inline const QString Picked = QStringLiteral("DT"); // picked from a value list, catalogue or tree
inline const QString Date = QStringLiteral("D");    // picked with the date picker
} // namespace FieldFindCode

// Captions of the input kinds in the designers.
inline const QString FieldFindTypedCaption = QStringLiteral("直接输入");
inline const QString FieldFindPickedCaption = QStringLiteral("选择输入");
// FIELD_ORDER_TYPE of a column offered as a sort key; anything else, empty included, means no.
inline const QString FieldSortKeyFlag = QStringLiteral("是");
inline const QString FieldNoSortKeyFlag = QStringLiteral("否");

// The descriptor type letter of a FIELD_TYPE: "C" text, "N" number, "D" date; "DATE" is read as
// "Date" (the client and employee windows).
QString MapFieldTypeCode(const QString& fieldType);
// The same letter where only the exact "Date" is a date: the upper-case "DATE" reads as text
// (the windows of the orders, return visits, complaints and calls, and the statistics).
QString ExactFieldTypeCode(const QString& fieldType);
// How a window reads FIELD_TYPE: MapFieldTypeCode or ExactFieldTypeCode.
enum class TFieldTypeReading { DateUpperIsDate, Exact };
QString FieldTypeLetter(const QString& fieldType, TFieldTypeReading reading);
// True when FIELD_ORDER_TYPE offers the column as a sort key.
bool IsFieldSortKey(const QString& orderType);

// One dictionary row. Empty texts are stored as NULL.
struct TFieldDictionaryRow {
    QString FieldName;
    QString FieldDisplayName;
    QString FieldType;
    int FieldWidth = 0;
    int FieldDisplayWidth = 0;
    QString FieldFindType;
    QString FieldOrderType;
    int FieldOrder = 0;
};

// An open dictionary query: whether it has rows, a text of its current row, and the descriptor the
// list windows make of its current row for `column` (the checked name): caption, display width
// rounded, type letter (read as `reading` says), input kind, shown; a number column sums in its
// footer.
bool FieldDictionaryHasRows(TDataSet* dictionary);
QString FieldDictionaryText(TDataSet* dictionary, const char* field);
TFieldsData FieldsDataOfDictionaryRow(TDataSet* dictionary, const QString& column, TFieldTypeReading reading);

// Every row of the entity's dictionary in slot order. Failures throw EDatabaseError.
QList<TFieldDictionaryRow> ReadFieldDictionary(const TFieldDictionaryKind& kind);
// Writes `rows` into the entity's dictionary when it has no row, all or none; a dictionary that
// has rows is left alone. True when the rows were written. Failures throw EDatabaseError.
bool SeedFieldDictionary(const TFieldDictionaryKind& kind, const QList<TFieldDictionaryRow>& rows);

// Column names that come from a dictionary or a setting are checked before they are written into
// a statement. The table's own spelling of `column` when it is a column of `table`, else empty.
QString TableColumnName(const QString& table, const QString& column);
// The table's spelling of `column`; when `table` has no such column an error box names it and
// EAbort ends the operation, so the name never reaches a statement.
QString CheckedTableColumn(const QString& table, const QString& column);
// CheckedTableColumn over the entity table of the dictionary.
QString CheckedDictionaryColumn(const TFieldDictionaryKind& kind, const QString& column);
