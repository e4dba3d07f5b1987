#pragma once
// A field of a dataset: name, declared type and size, display properties, and typed access
// to the value of the current record (or of the edit buffer while editing).
#include <QDate>
#include <QString>
#include <QVariant>
#include <functional>

class TDataSet;

enum class TFieldType {
    ftUnknown,
    ftString,
    ftMemo,
    ftSmallint,
    ftInteger,
    ftWord,
    ftLargeint,
    ftBoolean,
    ftFloat,
    ftCurrency,
    ftBCD,
    ftDate,
    ftTime,
    ftDateTime,
    ftBlob
};
enum class TFieldKind { fkData, fkLookup, fkCalculated };

// Maps a declared column type ("VARCHAR(20)", "INTEGER", "MONEY", "DATE", "MEMO TEXT", ...)
// to the field type and size.
TFieldType fieldTypeFromDeclared(const QString& declared, int* size = nullptr);
bool isNumericType(TFieldType t);
bool isTextType(TFieldType t);

// Reads a number written as text (blanks around it allowed). False for anything else, "nan" and
// "inf" included: a field holds finite numbers only.
bool numberFromText(const QString& text, double& value);

class TField {
public:
    TField(TDataSet* dataSet, QString name, TFieldType type, int size = 0,
           TFieldKind kind = TFieldKind::fkData);

    TDataSet* DataSet() const { return ds; }
    const QString& FieldName() const { return name; }
    TFieldType DataType() const { return type; }
    int Size() const { return size; }
    TFieldKind FieldKind() const { return kind; }
    // Position among the dataset's fields; setting it moves the field there.
    int Index() const;
    void SetIndex(int index);

    QString DisplayLabel() const { return label.isEmpty() ? name : label; }
    void SetDisplayLabel(const QString& l);
    // Width in characters; defaults from the type and size.
    int DisplayWidth() const;
    void SetDisplayWidth(int w);
    bool Visible() const { return visible; }
    void SetVisible(bool v);
    int Tag() const { return tag; }
    void SetTag(int t) { tag = t; }
    bool ReadOnly() const { return readOnly; }
    void SetReadOnly(bool r) { readOnly = r; }
    bool Required() const { return required; }
    void SetRequired(bool r) { required = r; }
    // Declared before open (kept with its properties over close), or made by the open.
    bool IsPersistent() const { return persistent; }

    // Lookup fields: the value is `LookupResultField` of the row of `LookupDataSet` whose
    // `LookupKeyFields` equals this dataset's `KeyFields`. A value written while the record is
    // being edited is shown instead until one of `KeyFields` is written or the edit ends; it is
    // never stored.
    TDataSet* LookupDataSet = nullptr;
    QString LookupKeyFields;
    QString LookupResultField;
    QString KeyFields;
    // Calculated fields: the value of the dataset's record `row` (0-based), made from its other
    // fields whenever it is read; the field itself holds nothing and cannot be written.
    std::function<QVariant(const TDataSet& dataSet, int row)> Calculate;

    bool IsNull() const;
    // Typed value: QString, qint64, double, bool, QDate, QDateTime or QByteArray; invalid when null.
    QVariant Value() const;
    void SetValue(const QVariant& v);
    // Text form: "" for null, dates "yyyy-MM-dd", floats as the shortest exact text.
    QString AsString() const;
    // Parses by type: texts drop trailing blanks and are cut at the width (GBK bytes); an empty
    // text is null; an unreadable number or date throws EConvertError.
    void SetAsString(const QString& s);
    qint64 AsInteger() const;
    void SetAsInteger(qint64 v) { SetValue(QVariant(v)); }
    double AsFloat() const;
    void SetAsFloat(double v) { SetValue(QVariant(v)); }
    bool AsBoolean() const;
    void SetAsBoolean(bool v) { SetValue(QVariant(v)); }
    QDate AsDate() const;
    void SetAsDate(const QDate& d) { SetValue(d.isValid() ? QVariant(d) : QVariant()); }
    void Clear() { SetValue(QVariant()); }
    // The value the record had before the current edit began.
    QVariant OldValue() const;
    // The current value as the database stores it (text, integer, real, blob or null).
    QVariant StoredValue() const;
    // The value before the current edit began, as the database stores it.
    QVariant OldStoredValue() const;
    // Writes a value in the database's form as it is (a cell read back from the table).
    void SetStoredValue(const QVariant& stored);

    // Called after the value changed through this field.
    std::function<void(TField*)> OnChange;

    // Converts a value to this field's storage form (text, integer, real or blob).
    QVariant toStorage(const QVariant& v) const;
    // Converts a stored cell to this field's typed value / text.
    QVariant fromStorage(const QVariant& stored) const;
    QString textOf(const QVariant& stored) const;

private:
    friend class TDataSet;
    TDataSet* ds;
    QString name;
    TFieldType type;
    int size;
    TFieldKind kind;
    QString label;
    int displayWidth = 0;
    bool visible = true;
    int tag = 0;
    bool readOnly = false;
    bool required = false;
    bool persistent = false;
    int column = -1; // cell index in the row store; -1 for lookup and calculated fields
};
