/*
 * Converts field values between the form the program uses, the form the database stores, and text.
 * TField holds no value itself: reads fetch the stored cell from the dataset and pass it through
 * fromStorage or textOf, while typed writes go through toStorage and then back to the dataset. The
 * declared column type, mapped by fieldTypeFromDeclared, decides which conversion applies. Changes
 * to label, width or visibility are reported to the dataset, which must outlive its fields because
 * they hold a bare pointer to it.
 */
#include "platform/db/Field.h"

#include "platform/db/DataSet.h"
#include "platform/db/Gbk.h"
#include "platform/system/DateText.h"
#include "platform/system/Exceptions.h"

#include <QDateTime>
#include <cmath>

// Leaves value untouched on failure, which AsFloat relies on for blank text. The conversion uses
// the C locale, so "1.5" is read but "1,5" is refused.
bool numberFromText(const QString& text, double& value) {
    bool ok = false;
    const double d = text.trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(d)) return false;
    value = d;
    return true;
}

namespace {
// A typed date, with the two-digit-year window around the program's current year.
QDate parseDate(const QString& text) {
    return sys::parseDateText(text, sys::currentYear());
}

// Removes plain spaces at the end only; leading blanks and tabs stay. Text made of spaces becomes
// empty, and toStorage then stores it as null.
QString dropTrailingBlanks(const QString& s) {
    int n = int(s.size());
    while (n > 0 && s.at(n - 1) == QLatin1Char(' '))
        --n;
    return s.left(n);
}

QString floatText(double d) {
    // Fifteen significant digits hide binary rounding noise: 0.1 + 0.2 gives "0.3", where
    // seventeen would give "0.30000000000000004".
    return QString::number(d, 'g', 15);
}

} // namespace

// Goes by the first word before the bracket, ignoring case. For "VARCHAR(20)" the word is VARCHAR
// and the number between the brackets gives size 20; "MEMO TEXT" is decided by MEMO alone. A word
// not listed gives ftUnknown, whose values toStorage passes on unchanged.
TFieldType fieldTypeFromDeclared(const QString& declared, int* size) {
    const QString t = declared.trimmed().toUpper();
    int open = int(t.indexOf(QLatin1Char('(')));
    QString word = t.left(open < 0 ? t.size() : open).trimmed();
    word = word.section(QLatin1Char(' '), 0, 0);
    int n = 0;
    if (open >= 0) {
        const int close = int(t.indexOf(QLatin1Char(')'), open));
        // Takes the part before a comma, so "DECIMAL(10,2)" yields 10 here.
        n = t.mid(open + 1, close - open - 1).section(QLatin1Char(','), 0, 0).trimmed().toInt();
    }
    TFieldType type = TFieldType::ftUnknown;
    if (word == "VARCHAR" || word == "CHAR" || word == "CHARACTER" || word == "NVARCHAR" ||
        word == "STRING" || word == "ALPHA")
        type = TFieldType::ftString;
    else if (word == "TEXT")
        type = TFieldType::ftString;
    else if (word == "MEMO" || word == "CLOB")
        type = TFieldType::ftMemo;
    else if (word == "SMALLINT")
        type = TFieldType::ftSmallint;
    else if (word == "INTEGER" || word == "INT" || word == "AUTOINC")
        type = TFieldType::ftInteger;
    else if (word == "BIGINT")
        type = TFieldType::ftLargeint;
    else if (word == "FLOAT" || word == "REAL" || word == "DOUBLE" || word == "NUMERIC" ||
             word == "DECIMAL" || word == "NUMBER")
        type = TFieldType::ftFloat;
    else if (word == "MONEY" || word == "CURRENCY")
        type = TFieldType::ftCurrency;
    else if (word == "BCD")
        type = TFieldType::ftBCD;
    else if (word == "DATE")
        type = TFieldType::ftDate;
    else if (word == "TIME")
        type = TFieldType::ftTime;
    else if (word == "DATETIME" || word == "TIMESTAMP")
        type = TFieldType::ftDateTime;
    else if (word == "BOOLEAN" || word == "BOOL" || word == "LOGICAL")
        type = TFieldType::ftBoolean;
    else if (word == "BLOB" || word == "GRAPHIC" || word == "BINARY")
        type = TFieldType::ftBlob;
    // Size is reported for strings only. A string declared without a width gets 0, which toStorage
    // treats as no limit.
    if (size) *size = type == TFieldType::ftString ? n : 0;
    return type;
}

bool isNumericType(TFieldType t) {
    switch (t) {
    case TFieldType::ftSmallint:
    case TFieldType::ftInteger:
    case TFieldType::ftWord:
    case TFieldType::ftLargeint:
    case TFieldType::ftFloat:
    case TFieldType::ftCurrency:
    case TFieldType::ftBCD:
        return true;
    default:
        return false;
    }
}

bool isTextType(TFieldType t) {
    return t == TFieldType::ftString || t == TFieldType::ftMemo;
}

TField::TField(TDataSet* dataSet, QString n, TFieldType t, int s, TFieldKind k)
    : ds(dataSet), name(std::move(n)), type(t), size(s), kind(k) {}

// Searches the dataset's list, since the position is not kept in the field; -1 means the field is
// not in that list.
int TField::Index() const {
    for (int i = 0; i < ds->FieldCount(); ++i)
        if (ds->Fields(i) == this) return i;
    return -1;
}

void TField::SetIndex(int index) {
    // The order belongs to the dataset, so the move is made there and Index() follows from it.
    ds->moveField(this, index);
}

void TField::SetDisplayLabel(const QString& l) {
    label = l;
    ds->fieldDisplayChanged();
}

int TField::DisplayWidth() const {
    // A width set explicitly wins; zero or less brings back the default for the type. A string of
    // size 8 then shows 8 characters, and one without a size shows 20.
    if (displayWidth > 0) return displayWidth;
    switch (type) {
    case TFieldType::ftString:
        return size > 0 ? size : 20;
    case TFieldType::ftDate:
        return 10;
    case TFieldType::ftTime:
        return 10;
    case TFieldType::ftDateTime:
        return 18;
    case TFieldType::ftBoolean:
        return 5;
    case TFieldType::ftMemo:
    case TFieldType::ftBlob:
        return 10;
    case TFieldType::ftSmallint:
        return 6;
    case TFieldType::ftInteger:
    case TFieldType::ftWord:
        return 10;
    case TFieldType::ftLargeint:
        return 15;
    default:
        return 10;
    }
}

void TField::SetDisplayWidth(int w) {
    displayWidth = w;
    ds->fieldDisplayChanged();
}

void TField::SetVisible(bool v) {
    visible = v;
    ds->fieldDisplayChanged();
}

// Gives the value in the form the cell holds: text, integer, real or blob, with an invalid variant
// for null. Text is parsed according to the field type, and empty text becomes null. Text that
// cannot be read as a number, boolean or date throws EConvertError.
QVariant TField::toStorage(const QVariant& v) const {
    if (!v.isValid() || v.isNull()) return {};
    const bool isText = v.typeId() == QMetaType::QString;
    const QString text = isText ? v.toString() : QString();
    switch (type) {
    case TFieldType::ftString: {
        QString s = v.typeId() == QMetaType::QDate ? v.toDate().toString(Qt::ISODate) : v.toString();
        // Blanks are dropped before the cut so that they do not use up the width. That width
        // counts GBK bytes, where a Chinese character takes two: size 4 holds two of them.
        s = dropTrailingBlanks(s);
        if (size > 0) s = db::cutToGbkWidth(s, size);
        return s.isEmpty() ? QVariant() : QVariant(s);
    }
    case TFieldType::ftMemo: {
        // Memo text keeps its trailing blanks and has no width limit, unlike ftString.
        const QString s = v.toString();
        return s.isEmpty() ? QVariant() : QVariant(s);
    }
    case TFieldType::ftSmallint:
    case TFieldType::ftInteger:
    case TFieldType::ftWord:
    case TFieldType::ftLargeint: {
        if (isText) {
            const QString t = text.trimmed();
            if (t.isEmpty()) return {};
            bool ok = false;
            // Typed text must be a whole number: "2.5" throws here, whereas a double of 2.5 is
            // rounded to 3 below.
            const qint64 i = t.toLongLong(&ok);
            if (!ok) throw EConvertError(text, EConvertError::Kind::Integer);
            return QVariant(i);
        }
        if (v.typeId() == QMetaType::Double) return QVariant(qint64(qRound64(v.toDouble())));
        return QVariant(v.toLongLong());
    }
    case TFieldType::ftBoolean: {
        if (isText) {
            const QString t = text.trimmed();
            if (t.isEmpty()) return {};
            // Accepts the Chinese words for yes and no as well as true/false, T/F and 1/0, letters
            // in either case. "True" and "False" from textOf can therefore be read back.
            if (t == QStringLiteral("是") || t.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0 ||
                t == QLatin1String("1") || t.compare(QLatin1String("T"), Qt::CaseInsensitive) == 0)
                return QVariant(qint64(1));
            if (t == QStringLiteral("否") || t.compare(QLatin1String("false"), Qt::CaseInsensitive) == 0 ||
                t == QLatin1String("0") || t.compare(QLatin1String("F"), Qt::CaseInsensitive) == 0)
                return QVariant(qint64(0));
            throw EConvertError(text, EConvertError::Kind::Boolean);
        }
        return QVariant(qint64(v.toBool() ? 1 : 0));
    }
    case TFieldType::ftFloat:
    case TFieldType::ftCurrency:
    case TFieldType::ftBCD: {
        if (isText) {
            const QString t = text.trimmed();
            if (t.isEmpty()) return {};
            double d = 0;
            if (!numberFromText(t, d)) throw EConvertError(text, EConvertError::Kind::Number);
            return QVariant(d);
        }
        const double d = v.toDouble();
        // SQLite stores NaN as NULL without an error, so values that are not finite are refused
        // before they reach it.
        if (!std::isfinite(d)) throw EConvertError(QString::number(d), EConvertError::Kind::Number);
        return QVariant(d);
    }
    case TFieldType::ftDate: {
        // An invalid QDate means null, while text that cannot be read as a date throws below.
        // Dates are stored as ISO text, so comparing the texts also compares the dates:
        // "2024-03-05" comes before "2024-11-01".
        if (v.typeId() == QMetaType::QDate)
            return v.toDate().isValid() ? QVariant(v.toDate().toString(Qt::ISODate)) : QVariant();
        if (v.typeId() == QMetaType::QDateTime) return QVariant(v.toDateTime().date().toString(Qt::ISODate));
        const QString t = v.toString().trimmed();
        if (t.isEmpty()) return {};
        const QDate d = parseDate(t);
        if (!d.isValid()) throw EConvertError(t, EConvertError::Kind::Date);
        return QVariant(d.toString(Qt::ISODate));
    }
    case TFieldType::ftTime: {
        // A QTime is written to the minute, matching TStatement::Bind; text is kept as entered
        // apart from outer blanks.
        if (v.typeId() == QMetaType::QTime) return QVariant(v.toTime().toString(QStringLiteral("HH:mm")));
        const QString t = v.toString().trimmed();
        return t.isEmpty() ? QVariant() : QVariant(t);
    }
    case TFieldType::ftDateTime: {
        if (v.typeId() == QMetaType::QDateTime)
            return QVariant(v.toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")));
        if (v.typeId() == QMetaType::QDate)
            return QVariant(v.toDate().toString(Qt::ISODate) + QStringLiteral(" 00:00:00"));
        const QString t = v.toString().trimmed();
        return t.isEmpty() ? QVariant() : QVariant(t);
    }
    case TFieldType::ftBlob:
        // An empty blob is stored as null, as empty text is.
        return v.toByteArray().isEmpty() ? QVariant() : QVariant(v.toByteArray());
    case TFieldType::ftUnknown:
        break;
    }
    return v;
}

// The reverse of toStorage. It expects a cell already in storage form and raises no error for one
// that does not fit the type. Strings, memos and times share the default branch and come back as
// text.
QVariant TField::fromStorage(const QVariant& s) const {
    if (!s.isValid() || s.isNull()) return {};
    switch (type) {
    case TFieldType::ftSmallint:
    case TFieldType::ftInteger:
    case TFieldType::ftWord:
    case TFieldType::ftLargeint:
        return QVariant(s.toLongLong());
    case TFieldType::ftBoolean:
        return QVariant(s.toLongLong() != 0);
    case TFieldType::ftFloat:
    case TFieldType::ftCurrency:
    case TFieldType::ftBCD:
        return QVariant(s.toDouble());
    case TFieldType::ftDate:
        // Cuts to the date part, so a cell holding "2024-03-05 14:30:00" still reads as
        // 2024-03-05.
        return QVariant(QDate::fromString(s.toString().left(10), Qt::ISODate));
    case TFieldType::ftDateTime:
        return QVariant(QDateTime::fromString(s.toString(), QStringLiteral("yyyy-MM-dd HH:mm:ss")));
    case TFieldType::ftBlob:
        return QVariant(s.toByteArray());
    case TFieldType::ftUnknown:
        return s;
    default:
        return QVariant(s.toString());
    }
}

// Works on the stored cell directly, so dates and times appear exactly as stored, without being
// parsed and formatted again.
QString TField::textOf(const QVariant& s) const {
    if (!s.isValid() || s.isNull()) return {};
    switch (type) {
    case TFieldType::ftFloat:
    case TFieldType::ftCurrency:
    case TFieldType::ftBCD:
        return floatText(s.toDouble());
    case TFieldType::ftBoolean:
        return s.toLongLong() != 0 ? QStringLiteral("True") : QStringLiteral("False");
    case TFieldType::ftSmallint:
    case TFieldType::ftInteger:
    case TFieldType::ftWord:
    case TFieldType::ftLargeint:
        return QString::number(s.toLongLong());
    case TFieldType::ftUnknown:
        // A column of unknown type can still hold reals; they are formatted like those of float
        // fields.
        if (s.typeId() == QMetaType::Double) return floatText(s.toDouble());
        return s.toString();
    default:
        return s.toString();
    }
}

bool TField::IsNull() const {
    const QVariant s = ds->storedValue(this);
    return !s.isValid() || s.isNull();
}

QVariant TField::Value() const {
    // Lookup and calculated fields have no cell of their own, so what the dataset supplies for
    // them is returned without conversion.
    if (kind != TFieldKind::fkData) return ds->storedValue(this);
    return fromStorage(ds->storedValue(this));
}

// The typed setters and Clear all come through here. Conversion happens before the dataset is
// called, so text that cannot be read throws with the old value still in place.
void TField::SetValue(const QVariant& v) {
    ds->setStoredValue(this, toStorage(v));
}

QString TField::AsString() const {
    if (kind != TFieldKind::fkData) return ds->storedValue(this).toString();
    return textOf(ds->storedValue(this));
}

void TField::SetAsString(const QString& s) {
    SetValue(QVariant(s));
}

qint64 TField::AsInteger() const {
    const QVariant v = Value();
    if (v.typeId() == QMetaType::QString) {
        bool ok = false;
        const qint64 i = v.toString().trimmed().toLongLong(&ok);
        // Null and blank text count as 0; other text that is not a whole number throws instead of
        // silently becoming 0.
        if (!ok && !v.toString().trimmed().isEmpty())
            throw EConvertError(v.toString(), EConvertError::Kind::Integer);
        return i;
    }
    return v.toLongLong();
}

double TField::AsFloat() const {
    const QVariant v = Value();
    if (v.typeId() == QMetaType::QString) {
        double d = 0;
        // Blank text fails to parse but is let through, and d is still 0 because numberFromText
        // did not write to it.
        if (!numberFromText(v.toString(), d) && !v.toString().trimmed().isEmpty())
            throw EConvertError(v.toString(), EConvertError::Kind::Number);
        return d;
    }
    return v.toDouble();
}

bool TField::AsBoolean() const {
    const QVariant v = Value();
    if (v.typeId() == QMetaType::QString) return toStorage(v).toLongLong() != 0;
    return v.toBool();
}

QDate TField::AsDate() const {
    const QVariant v = Value();
    // Date fields already hold a QDate, and a date with time loses its time part. Other values are
    // read as text by the same parser that toStorage uses for typed dates.
    if (v.typeId() == QMetaType::QDate) return v.toDate();
    if (v.typeId() == QMetaType::QDateTime) return v.toDateTime().date();
    return parseDate(v.toString());
}

QVariant TField::OldValue() const {
    return fromStorage(ds->oldStoredValue(this));
}

QVariant TField::StoredValue() const {
    return ds->storedValue(this);
}

QVariant TField::OldStoredValue() const {
    return ds->oldStoredValue(this);
}

// Skips toStorage: nothing is trimmed, cut to the width or parsed. The caller must pass the
// storage form, such as ISO text for a date or 0 and 1 for a boolean.
void TField::SetStoredValue(const QVariant& stored) {
    ds->setStoredValue(this, stored);
}
