#pragma once
// Plain records through which a window describes its data to the query component, the grid and
// the find dialogs. The window owns its arrays for its lifetime; consumers keep a pointer to the
// window's array, so values a consumer writes (TCheckFieldsData::OldValue) are seen by the window.
// Every member starts empty, zero or false.
#include <QPointer>
#include <QString>
#include <QStringList>
#include <array>
#include <vector>

class QWidget;
class TDataSet;

// SQL dialect of queries and find dialogs; the program always uses urStandard.
enum TSqlType { urStandard, urSql_Server, urAccess };

// One field (column) of a dataset.
struct TFieldsData {
    QString FieldName;    // dataset field and column; descriptors match fields by this name
    QString DisplayName;  // caption: label, grid title, find-dialog entry, name in messages
    int DisplayWidth = 0; // > 0 characters; 0 default; -1 no grid column; -2 grid column hidden
    bool IsMoney = false; // grid draws an accounting money column
    int MoneyDigits = 0;  // least number of digit cells of a money column
    QString FooterFieldName;
    QString FooterValue; // "@Sum", "@Count", or a text shown unchanged
    QString FooterFormat;
    QString DataType;  // "C" text, "N" number, "D" date
    QString FindParam; // meaning depends on FindType
    QString Alias;     // table qualifier written before the column in find conditions
    QString FindType;  // find-dialog kind; empty leaves the field out of the find dialog
    QString LookupTable;
    QString LookupKeyField;
    QString LookupNameField;
    bool Required = false;
    bool Visible = false;
};
using TFieldsDataArray = std::vector<TFieldsData>;

// One field description as the windows write theirs (the other members stay empty).
inline TFieldsData FieldsDataOf(const QString& name, const QString& caption, const QString& type,
                                const QString& find = {}, bool visible = true, bool required = false,
                                int width = 0) {
    TFieldsData f;
    f.FieldName = name;
    f.DisplayName = caption;
    f.DataType = type;
    f.FindType = find;
    f.Visible = visible;
    f.Required = required;
    f.DisplayWidth = width;
    return f;
}

// The date column that holds a list's calculated date-and-time text (SERVER_DATE_TIME:
// SERVER_DATE, DEMAND_DATE_TIME: DEMAND_DATE, ...); empty for every other column.
inline QString DateTimeDateColumn(const QString& column) {
    static const QStringList calculated{
        QStringLiteral("SERVER_DATE_TIME"), QStringLiteral("ACCOMPLISH_DATE_TIME"),
        QStringLiteral("DEMAND_DATE_TIME"), QStringLiteral("TRANSACT_DATE_TIME"),
        QStringLiteral("TRUCK_DATE_TIME"),  QStringLiteral("FINISH_DATE_TIME"),
        QStringLiteral("PHONE_DATE_TIME")};
    return calculated.contains(column) ? column.chopped(5) : QString();
}

// Appends `entry` to descriptors the find dialog is given. A calculated date-and-time text is in
// no table, so it is not found itself: a hidden entry of its date column follows it, found as a
// date under the same caption and table alias.
inline void AppendFindableFieldsData(TFieldsDataArray& fields, const TFieldsData& entry) {
    fields.push_back(entry);
    const QString date = DateTimeDateColumn(entry.FieldName);
    if (date.isEmpty()) return;
    fields.back().FindType.clear();
    TFieldsData byDate =
        FieldsDataOf(date, entry.DisplayName, QStringLiteral("D"), QStringLiteral("D"), false);
    byDate.Alias = entry.Alias;
    fields.push_back(byDate);
}

// Appends the four stamp columns as the lists show them: "建档人员", "建档日期", "修改人员" and
// "修改日期", found as texts and dates.
inline void AppendStampFieldsData(TFieldsDataArray& fields) {
    const QString C = QStringLiteral("C"), D = QStringLiteral("D"), T = QStringLiteral("T");
    fields.push_back(FieldsDataOf(QStringLiteral("CREATE_NAME"), QStringLiteral("建档人员"), C, T));
    fields.push_back(FieldsDataOf(QStringLiteral("CREATE_DATE"), QStringLiteral("建档日期"), D, D));
    fields.push_back(FieldsDataOf(QStringLiteral("EDIT_NAME"), QStringLiteral("修改人员"), C, T));
    fields.push_back(FieldsDataOf(QStringLiteral("EDIT_DATE"), QStringLiteral("修改日期"), D, D));
}

// One field of a check.
struct TCheckFieldsData {
    QString FieldName;  // dataset field whose current value is compared
    QString ColumnName; // column written into the condition
    QString OldValue;   // the field's value when editing began; written by the query
    QString FixedValue; // when not empty, compared instead of the field's value
    QString DataType;   // "C", "N" or "D"
};

// One uniqueness (MustBeNew) or existence check.
struct TCheckData {
    static constexpr int FieldCount = 11;
    std::array<TCheckFieldsData, FieldCount> Fields; // entries without FieldName or ColumnName are skipped
    QString Message;                                 // refusal text, or the question with AskOnFail
    QString CopyToField;                             // existence checks: receives the first column found
    QString KeyField;                                // the check runs only when the dataset has this field
    QString ExtraCondition;                          // appended after the built condition
    // Focused on failure instead of KeyField's control; a window that lends its control here may be
    // freed before the array, so the reference clears itself then.
    QPointer<QWidget> FocusControl;
    QString SelectSql; // statement head with its trailing blank
    bool MustBeNew = false;
    bool SkipWhenEmpty = false;
    bool AskOnFail = false;
};
using TCheckDataArray = std::vector<TCheckData>;

// One default applied when a row is appended.
struct TInsertData {
    QString FieldName;
    QString DisplayName;
    QString Condition; // extra condition of the numbering query (kinds C, Y, M, D)
    int Width = 0;     // length of the generated number without the prefix
    QString Value;     // A: the text; L: "是" gives true; B: field of SourceDataSet
    TDataSet* SourceDataSet = nullptr;
    QString Kind;   // A, T, L, B, C, Y, M, D (case-insensitive)
    QString Prefix; // put before a generated value
};
using TInsertDataArray = std::vector<TInsertData>;

// The append default that writes the text `value` into `field` (kind "A").
inline TInsertData FixedInsertData(const QString& field, const QString& value) {
    TInsertData d;
    d.FieldName = field;
    d.Kind = QStringLiteral("A");
    d.Value = value;
    return d;
}

// One default applied when a row is edited.
struct TEditData {
    QString FieldName;
    QString Value;
};
using TEditDataArray = std::vector<TEditData>;

// The uniqueness check of one text column of `table` (a new row, or a changed value): refused
// with `message`, or asking it with `ask`; a clash renumbers the column once when it has an
// automatic default.
inline TCheckData UniqueColumnCheck(const QString& table, const QString& column, const QString& message,
                                    bool ask = false) {
    TCheckData c;
    c.Fields[0].FieldName = column;
    c.Fields[0].ColumnName = column;
    c.Fields[0].DataType = QStringLiteral("C");
    c.Message = message;
    c.KeyField = column;
    c.SelectSql = QStringLiteral("SELECT %1 FROM %2 WHERE ").arg(column, table);
    c.MustBeNew = true;
    c.AskOnFail = ask;
    return c;
}

// The append default that numbers the field by `kind` ("T", "C", "Y", "M", "D").
inline TInsertData NumberedInsertData(const QString& field, const QString& kind, int width,
                                      const QString& prefix = {}, const QString& condition = {}) {
    TInsertData d;
    d.FieldName = field;
    d.Kind = kind;
    d.Width = width;
    d.Prefix = prefix;
    d.Condition = condition;
    return d;
}
