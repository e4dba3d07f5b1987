#pragma once
// A find condition as it travels between windows: SQL text whose operator values are all bound
// parameters, the values in placeholder order, and the text shown to the operator.
//
// Placeholders are named :FIND1, :FIND2, ... in the order of Params, each used once; the window
// puts Text into its statement and calls BindFindParams. Pop-up handlers that hand a ready
// condition to a find dialog write "?" placeholders instead; the dialog numbers them.
#include <QString>
#include <QVariantList>

class TDataSet;
class TQuery;

struct TFindCondition {
    QString Text;
    QVariantList Params;
    QString DisplayText;

    bool IsEmpty() const { return Text.trimmed().isEmpty(); }
    // Text + other.Text (other's placeholders renumbered after ours), params and display joined.
    void Append(const TFindCondition& other);
};

// "FIND<n>", the name of the n-th bound value (1-based).
QString FindParamName(int n);
// Binds values[i] to :FIND<i+1> of the query, whose statement must be set.
void BindFindParams(TQuery& query, const QVariantList& values);
inline void BindFindParams(TQuery& query, const TFindCondition& c) {
    BindFindParams(query, c.Params);
}

// The rows a grouped statistic's current row of `groups` stands for: <alias>.<column> IS the
// row's value, for each column, joined with AND. IS, because an empty text is stored as NULL: the
// group of rows without a value finds its rows too. Placeholders :FIND1 on.
TFindCondition GroupRowCondition(const TDataSet& groups, const QString& alias, const QStringList& columns);

// Replaces the "?" placeholders outside string literals by :FIND<first>, :FIND<first+1>, ...;
// `count` receives the number replaced.
QString NumberPlaceholders(const QString& text, int first, int* count = nullptr);
// Adds `offset` to the number of every :FINDn placeholder outside string literals.
QString ShiftPlaceholders(const QString& text, int offset);
// Index of the first `ch` outside string literals, -1 when none.
qsizetype IndexOutsideLiterals(const QString& text, QChar ch);

// The escape clause that follows every LIKE whose pattern comes from LikeContains.
inline constexpr const char* LikeEscapeClause = " ESCAPE '\\'";
// "%" + value + "%", with %, _ and the escape character in `value` escaped, so that the value is
// found literally anywhere in the column.
QString LikeContains(const QString& value);
// `value` with %, _ and the escape character escaped (for patterns built around it).
QString EscapeLike(const QString& value);
// `column` (a phone text kept as a blank, the numbers and a blank, its trailing blank dropped)
// holds `number` as a whole word: between blanks, or last after a blank. Two LIKEs joined by OR,
// with "?" placeholders and their patterns as params.
TFindCondition PhoneWordCondition(const QString& column, const QString& number);
// The rows of one client or of a phone number: <alias>CLIENT_RECORD_ID = recordId, or
// <alias>CLIENT_PHONE_NEW holds `number` as a whole word. With an alias and no record id only the
// phone part. Placeholders :FIND1 on.
TFindCondition ClientOrPhoneCondition(const QString& recordId, const QString& number,
                                      const QString& alias = {});
