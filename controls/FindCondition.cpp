/*
 * Builds SQL condition fragments whose values travel separately as parameters. Fragments are
 * written with '?' marks, which NumberPlaceholders turns into :FIND1, :FIND2 and so on;
 * ShiftPlaceholders renumbers a fragment when Append joins it to another. BindFindParams finally
 * sets the values by those names, so the order of Params has to match the numbering in Text. One
 * scanner that skips quoted literals serves all the text rewriting.
 */
#include "controls/FindCondition.h"

#include "platform/db/Query.h"

#include <QStringList>

#include <functional>

namespace {

const QString placeholderHead = QStringLiteral(":FIND");

bool isNameChar(QChar c) {
    return c.isLetterOrNumber() || c == QLatin1Char('_');
}

// Calls `visit` for every position outside '...' and "..." literals; it returns how many
// characters it consumed (0 copies the character unchanged). The result is the rebuilt text.
QString rewriteOutsideLiterals(const QString& text,
                               const std::function<qsizetype(qsizetype, QString&)>& visit) {
    QString out;
    out.reserve(text.size() + 8);
    qsizetype i = 0;
    while (i < text.size()) {
        const QChar c = text[i];
        if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            qsizetype j = i + 1;
            while (j < text.size()) {
                if (text[j] == c) {
                    // A doubled quote stays inside the literal, so 'it''s ?' is skipped as one
                    // piece and its question mark is left alone.
                    if (j + 1 < text.size() && text[j + 1] == c) {
                        j += 2;
                        continue;
                    }
                    break;
                }
                ++j;
            }
            // For a literal that is never closed, j stops at the text's size; qMin keeps the end
            // in range and the rest is copied unchanged.
            const qsizetype end = qMin(j + 1, text.size());
            out += text.mid(i, end - i);
            i = end;
            continue;
        }
        if (const qsizetype used = visit(i, out)) {
            i += used;
            continue;
        }
        out += c;
        ++i;
    }
    return out;
}

} // namespace

QString FindParamName(int n) {
    return QStringLiteral("FIND%1").arg(n);
}

void BindFindParams(TQuery& query, const QVariantList& values) {
    // Numbering starts at 1: values[0] goes to FIND1.
    for (int i = 0; i < values.size(); ++i)
        query.ParamByName(FindParamName(i + 1))->SetValue(values[i]);
}

TFindCondition GroupRowCondition(const TDataSet& groups, const QString& alias, const QStringList& columns) {
    TFindCondition c;
    QStringList tests;
    for (const QString& column : columns) {
        // IS also holds when both sides are NULL, where = would not, so a group with a NULL column
        // still finds its rows. Alias "g" with columns A and B gives "g.A IS :FIND1 AND g.B IS
        // :FIND2".
        tests << QStringLiteral("%1.%2 IS ?").arg(alias, column);
        c.Params << groups.FieldByName(column)->Value();
    }
    c.Text = NumberPlaceholders(tests.join(QStringLiteral(" AND ")), 1);
    return c;
}

QString NumberPlaceholders(const QString& text, int first, int* count) {
    int n = first;
    // With `first` 3, "A = ? AND B = '?'" becomes "A = :FIND3 AND B = '?'" and the count is 1.
    const QString out = rewriteOutsideLiterals(text, [&](qsizetype i, QString& o) -> qsizetype {
        if (text[i] != QLatin1Char('?')) return 0;
        o += placeholderHead + QString::number(n++);
        return 1;
    });
    if (count) *count = n - first;
    return out;
}

QString ShiftPlaceholders(const QString& text, int offset) {
    if (offset == 0) return text;
    return rewriteOutsideLiterals(text, [&](qsizetype i, QString& o) -> qsizetype {
        // The second colon of a "::" doesn't start a placeholder.
        if (text[i] != QLatin1Char(':') || (i > 0 && text[i - 1] == QLatin1Char(':'))) return 0;
        if (text.mid(i, placeholderHead.size()).compare(placeholderHead, Qt::CaseInsensitive) != 0) return 0;
        qsizetype j = i + placeholderHead.size();
        while (j < text.size() && text[j].isDigit())
            ++j;
        // At least one digit must follow and the name must end there, so ":FINDER" and ":FIND2X"
        // stay unchanged. With offset 3, ":FIND2" becomes ":FIND5".
        if (j == i + placeholderHead.size() || (j < text.size() && isNameChar(text[j]))) return 0;
        const int n = text.mid(i + placeholderHead.size(), j - i - placeholderHead.size()).toInt();
        o += placeholderHead + QString::number(n + offset);
        return j - i;
    });
}

qsizetype IndexOutsideLiterals(const QString& text, QChar ch) {
    qsizetype found = -1;
    // Uses the scanner only to walk the text: the visitor consumes nothing and the rebuilt copy is
    // discarded. The test on `found` keeps the first hit, and -1 means there was none.
    rewriteOutsideLiterals(text, [&](qsizetype i, QString&) -> qsizetype {
        if (found < 0 && text[i] == ch) found = i;
        return 0;
    });
    return found;
}

void TFindCondition::Append(const TFindCondition& other) {
    // Has to come before Params grows, since the offset is the number of values already held: with
    // two, the other's :FIND1 becomes :FIND3. No separator is added, so the joining AND or OR must
    // already be in one of the texts.
    Text += ShiftPlaceholders(other.Text, int(Params.size()));
    Params += other.Params;
    DisplayText += other.DisplayText;
}

QString EscapeLike(const QString& value) {
    QString out;
    out.reserve(value.size() + 4);
    for (const QChar c : value) {
        // The backslash is escaped too, otherwise one in the value would act on the character
        // after it. "50%_a" becomes "50\%\_a".
        if (c == QLatin1Char('%') || c == QLatin1Char('_') || c == QLatin1Char('\\'))
            out += QLatin1Char('\\');
        out += c;
    }
    return out;
}

QString LikeContains(const QString& value) {
    return QLatin1Char('%') + EscapeLike(value) + QLatin1Char('%');
}

TFindCondition PhoneWordCondition(const QString& column, const QString& number) {
    const QString like = column + QStringLiteral(" LIKE ?") + QLatin1String(LikeEscapeClause);
    const QString n = EscapeLike(number);
    // For number 138 the patterns are "% 138 %" and "% 138", which find it as a whole word inside
    // or at the end of the column, after a space in both cases. The text still holds plain '?'
    // marks, to be numbered by the caller.
    return {like + QStringLiteral(" OR ") + like,
            {QStringLiteral("% ") + n + QStringLiteral(" %"), QStringLiteral("% ") + n},
            {}};
}

TFindCondition ClientOrPhoneCondition(const QString& recordId, const QString& number, const QString& alias) {
    TFindCondition c;
    // With an alias and no record id, the id test is left out and the phone patterns become :FIND1
    // and :FIND2. Otherwise the id takes :FIND1 and the patterns follow as 2 and 3, the order in
    // which Params is filled. The alias is put directly before the column name, so it must bring
    // its own dot.
    if (alias.isEmpty() || !recordId.isEmpty()) {
        c.Text = alias + QStringLiteral("CLIENT_RECORD_ID = ? OR ");
        c.Params << recordId;
    }
    const TFindCondition phone = PhoneWordCondition(alias + QStringLiteral("CLIENT_PHONE_NEW"), number);
    c.Text = NumberPlaceholders(c.Text + phone.Text, 1);
    c.Params << phone.Params;
    return c;
}
