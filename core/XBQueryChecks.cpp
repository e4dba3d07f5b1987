/*
 * Decides whether the row being edited may be saved, and fills new rows with their defaults.
 * validate tests the fields first and then runs the window's checks, each built by checkStatement
 * from the current field values. Both halves meet in runChecks: when a new row's automatic number
 * turns out to be taken, it calls applyInsertDefaults for that one field and tests again. Failure
 * is reported as false, mostly after a message, and the first failure ends the run.
 */
#include "core/XBQuery.h"

#include "core/Dates.h"
#include "core/Messages.h"
#include "core/XBNumbering.h"
#include "core/XBQuery_p.h"
#include "platform/system/Exceptions.h"

#include <QDateTime>
#include <QRegularExpression>
#include <QWidget>

// TXBQuery's checks before a save (required and typed fields, the window's uniqueness and
// existence checks) and its append defaults, with the numbering of new rows.

using namespace xbquery;

namespace {

bool isAutomaticKind(const QString& kind) {
    static const QStringList kinds{"T", "C", "Y", "M", "D"};
    return kinds.contains(kind.toUpper());
}

// A column name written into a statement: letters, digits and "_" only.
const QString& checkedColumn(const QString& column, const QString& sql) {
    // A column name cannot be a bound value, so it is tested before it is joined into the
    // statement; an empty name or "T.CODE" throws.
    static const QRegularExpression plain(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
    if (!plain.match(column).hasMatch())
        throw EDatabaseError(DbErrorCode::General, 0, QStringLiteral("Not a column name: %1").arg(column),
                             sql);
    return column;
}

// The identity of a bound statement: its text and its values.
QString boundKey(const TXBBoundSql& s) {
    // runChecks compares this text with confirmedCheck, so a yes counts for the same statement
    // with the same values, and a changed value asks again.
    QString key = s.sql;
    for (auto it = s.params.begin(); it != s.params.end(); ++it)
        key += QLatin1Char('\n') + it.key() + QLatin1Char('=') + it.value().toString();
    return key;
}

// "C" text, "N" number, "D" date.
QVariant checkValue(const QString& text, const QString& dataType) {
    if (dataType == QLatin1String("N")) return typedValue(text, TFieldType::ftFloat);
    if (dataType == QLatin1String("D")) return typedValue(text, TFieldType::ftDate);
    return text;
}

} // namespace

// A check's bound statement, and whether the row is new or one of the compared fields differs from
// its OldValue. Checks with MustBeNew are skipped when nothing changed.
struct TXBQuery::CheckStatement {
    TXBBoundSql statement;
    bool changed = false;
};

// Applies the entries in list order and stops at the first that fails; fields set before it keep
// their values. An empty onlyField means all entries, and no list at all counts as success.
bool TXBQuery::applyInsertDefaults(bool numberingOnly, const QString& onlyField) {
    if (!InsertData) return true;
    for (const TInsertData& e : *InsertData) {
        if (!onlyField.isEmpty() && !sameName(e.FieldName, onlyField)) continue;
        if (!applyInsertDefault(e, numberingOnly)) return false;
    }
    return true;
}

bool TXBQuery::hasAutomaticNumber(const QString& fieldName) const {
    if (!InsertData || fieldName.isEmpty()) return false;
    for (const TInsertData& e : *InsertData)
        if (sameName(e.FieldName, fieldName) && isAutomaticKind(e.Kind)) return true;
    return false;
}

bool TXBQuery::applyInsertDefault(const TInsertData& e, bool numberingOnly) {
    const QString kind = e.Kind.toUpper();
    // Cancel gives up the row being inserted, so after this false the caller must not go on
    // filling fields.
    const auto emptyValue = [&] {
        ShowInfoMessage(e.DisplayName + QStringLiteral("字段需插入的值是空的"));
        Cancel();
        return false;
    };
    if (kind == QLatin1String("A") || kind == QLatin1String("L") || kind == QLatin1String("B")) {
        // Renumbering must not overwrite what the operator has typed over a fixed or copied
        // default.
        if (numberingOnly) return true;
        if (kind == QLatin1String("B")) {
            // For kind "B", Value names a field of the source dataset rather than holding the
            // value itself.
            if (!e.SourceDataSet) return false;
            FieldByName(e.FieldName)->SetAsString(e.SourceDataSet->FieldByName(e.Value)->AsString());
            return true;
        }
        if (e.Value.isEmpty()) return emptyValue();
        if (kind == QLatin1String("A"))
            FieldByName(e.FieldName)->SetAsString(e.Value);
        else
            FieldByName(e.FieldName)->SetAsBoolean(e.Value == QStringLiteral("是"));
        return true;
    }
    if (kind == QLatin1String("T")) {
        // The clock is read once. Without a table name there is nothing to search, and the time is
        // used as it is.
        const QDateTime now = ClockNow();
        FieldByName(e.FieldName)
            ->SetAsString(
                tableName.trimmed().isEmpty()
                    ? e.Prefix + now.toString(QStringLiteral("yyMMddhhmmss"))
                    : XBFreeTimestampId(DatabaseName(), tableName.trimmed(), e.FieldName, e.Prefix, now));
        return true;
    }
    if (kind != QLatin1String("C") && kind != QLatin1String("Y") && kind != QLatin1String("M") &&
        kind != QLatin1String("D"))
        return false;
    TField* field = FindField(e.FieldName);
    // A numbered field that the result set does not contain is passed over, and the remaining
    // defaults still apply.
    if (!field) return true;
    if (tableName.trimmed().isEmpty()) {
        ShowInfoMessage(objectName() + QStringLiteral("必须有一个表名"));
        return false;
    }
    if (kind == QLatin1String("D") && DayText.isEmpty()) {
        ShowInfoMessage(QStringLiteral("没有Day值"));
        return false;
    }
    // For the dated kinds, Width counts the date digits and the serial together. Kind "M" with
    // prefix "AB", "202405" and Width 10 leaves 10 - 6 = 4 digits: a largest "0041" gives "0042",
    // and the field becomes "AB2024050042".
    const int d = XBNumberingDateLength(kind);
    const QString datePart = kind == QLatin1String("Y")   ? YearMonthText.left(4)
                             : kind == QLatin1String("M") ? YearMonthText
                             : kind == QLatin1String("D") ? DayText
                                                          : QString();
    const TXBBoundSql st =
        XBNumberingStatement(kind, e.FieldName, tableName, e.Prefix, e.Width, datePart, e.Condition);
    const QString largest = SelectString(DatabaseName(), st.sql, st.params);
    const QString serial =
        (kind == QLatin1String("C") || e.Width > 0) ? XBNextSerial(largest, e.Width, e.Width - d) : QString();
    // Also reached when Width leaves no digits for the serial, as with kind "D" and Width 8.
    if (serial.isEmpty()) return emptyValue();
    field->SetAsString(e.Prefix + datePart + serial);
    return true;
}

// ---- validation ----

bool TXBQuery::validate() {
    // The order matters: field validation rewrites dates into their normal form, and the checks
    // then compare and bind those texts. A field error also keeps the checks from running.
    return validateFields() && runChecks();
}

bool TXBQuery::validateFields() {
    if (!FieldsData) return true;
    for (const TFieldsData& d : *FieldsData) {
        TField* f = FindField(d.FieldName);
        if (!f) continue;
        const QString text = f->AsString();
        const QString trimmed = text.trimmed();
        QString message;
        if (d.Required && text.isEmpty()) {
            message = d.DisplayName + QStringLiteral("必须有一个值");
        } else if (d.DataType == QLatin1String("N") && !trimmed.isEmpty()) {
            double number = 0;
            if (!numberFromText(trimmed, number)) message = d.DisplayName + QStringLiteral("是错误的数据");
        } else if (d.DataType == QLatin1String("D") && !trimmed.isEmpty()) {
            // A valid date is written back in normal form when the text differs, even if only by
            // surrounding blanks, because the comparison uses the untrimmed text.
            const QDate date = textToDate(trimmed);
            if (!date.isValid())
                message = d.DisplayName + QStringLiteral("是错误的数据");
            else if (dateToText(date) != text)
                f->SetAsString(dateToText(date));
        }
        if (!message.isEmpty()) {
            ShowInfoMessage(message);
            focusBoundControl(d.FieldName);
            return false;
        }
    }
    return true;
}

// The check's statement with its values bound; an empty text when the check does not apply.
TXBQuery::CheckStatement TXBQuery::checkStatement(const TCheckData& c) const {
    CheckStatement out;
    // Without its key field in the result set, the check returns an empty statement, which
    // runChecks skips.
    if (!FindField(c.KeyField)) return out;
    const bool isNew = State() == TDataSetState::dsInsert;
    QStringList conditions;
    int n = 0;
    for (const TCheckFieldsData& e : c.Fields) {
        if (e.FieldName.isEmpty() || e.ColumnName.isEmpty()) continue;
        const QString current = FieldByName(e.FieldName)->AsString();
        // A fixed value replaces the field's text in the condition, but the change test below
        // still looks at the field itself.
        const QString value = e.FixedValue.isEmpty() ? current : e.FixedValue;
        if (value.isEmpty() && c.SkipWhenEmpty) return {};
        if (isNew || current != e.OldValue) out.changed = true;
        const QString column = checkedColumn(e.ColumnName, c.SelectSql);
        if (value.isEmpty()) {
            conditions << column + QStringLiteral(" IS NULL"); // an empty text is stored as NULL
            continue;
        }
        // The counter advances for bound values alone, since the IS NULL branch has already moved
        // on: "A1", empty, "B2" use CHECK_VALUE_1 and CHECK_VALUE_2.
        const QString param = QStringLiteral("CHECK_VALUE_%1").arg(++n);
        conditions << column + QStringLiteral(" = :") + param;
        out.statement.params.insert(param, checkValue(value, e.DataType));
    }
    // SelectSql has to end where a condition can follow, and ExtraCondition brings its own joining
    // word. "... WHERE " with CODE "A1" and an empty NAME ends in "CODE = :CHECK_VALUE_1 and NAME
    // IS NULL".
    out.statement.sql = c.SelectSql + conditions.join(QStringLiteral(" and ")) + c.ExtraCondition;
    return out;
}

bool TXBQuery::runChecks() {
    if (!CheckData || CheckData->empty()) return true;
    // True when the statement found a row; empty after the message of a failed statement.
    const auto run = [this](const TXBBoundSql& st, QString* first) -> std::optional<bool> {
        try {
            const std::unique_ptr<TQuery> r = OpenSql(DatabaseName(), st.sql, st.params);
            if (r->IsEmpty()) return false;
            if (first && r->FieldCount() > 0) *first = r->Fields(0)->AsString();
            return true;
        } catch (const std::exception&) {
            ShowInfoMessage(QStringLiteral("数据库操作过程发生错误"));
            return std::nullopt;
        }
    };
    for (const TCheckData& c : *CheckData) {
        if (c.SelectSql.trimmed().isEmpty()) continue;
        CheckStatement st = checkStatement(c);
        if (st.statement.sql.isEmpty()) continue;
        // An unchanged row would find itself in the table and be reported as a duplicate.
        if (c.MustBeNew && !st.changed) continue;
        QString first;
        std::optional<bool> found = run(st.statement, &first);
        if (!found) return false;
        bool passed;
        if (c.MustBeNew) {
            passed = !*found;
            // A number taken meanwhile by another window: number the new row once more.
            if (!passed && State() == TDataSetState::dsInsert && hasAutomaticNumber(c.KeyField)) {
                if (!applyInsertDefaults(true, c.KeyField)) return false;
                // The old statement still has the taken number bound, so it is built again from
                // the new field value. This happens once; a second hit fails the check.
                st = checkStatement(c);
                found = run(st.statement, nullptr);
                if (!found) return false;
                passed = !*found;
            }
        } else {
            passed = *found;
            // An existence check can also fetch: the first column of the first row found goes into
            // CopyToField.
            if (passed && !c.CopyToField.isEmpty()) FieldByName(c.CopyToField)->SetAsString(first);
        }
        if (passed) continue;
        // Taken after a possible renumbering, so the answer belongs to the values tested last.
        const QString key = boundKey(st.statement);
        // The comparison comes first, so a question already answered yes is not shown again. Yes
        // lets the remaining checks run; no clears the stored answer below and refuses the save.
        if (c.AskOnFail && (confirmedCheck == key || AskConfirm(c.Message))) {
            confirmedCheck = key;
            continue;
        }
        if (c.AskOnFail)
            confirmedCheck.clear();
        else if (!c.Message.isEmpty())
            ShowInfoMessage(c.Message);
        if (c.FocusControl)
            c.FocusControl->setFocus();
        else
            focusBoundControl(c.KeyField);
        return false;
    }
    return true;
}
