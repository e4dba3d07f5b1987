/*
 * Turns the old SQL dialect into SQLite's by rewriting tokens, without parsing whole statements.
 * tokenize cuts the text into pieces that cover it without gaps; Translator copies them one by one
 * and replaces only the calls, words and date literals it recognises. Arguments of a rewritten
 * call go back through translate by way of piece, so nested calls are handled too. parameterNames
 * uses the same tokenizer, so a colon inside a string or comment is no parameter there either.
 */
#include "platform/db/LocalSql.h"

#include <QDate>
#include <vector>

namespace db {
namespace {

enum class Kind { Space, Comment, String, QuotedName, Parameter, Number, Name, Punct };

// A piece of the source text given by position and length; it holds no characters, so it is useful
// only together with the string it was cut from.
struct Token {
    Kind kind;
    qsizetype pos;
    qsizetype len;
};

bool isNameStart(QChar c) {
    return c.isLetter() || c == u'_';
}
bool isNameChar(QChar c) {
    return c.isLetterOrNumber() || c == u'_';
}
bool isDigit(QChar c) {
    return c >= u'0' && c <= u'9';
}

// End of a literal opened by `quote` at i, a doubled quote standing for one; the text's end when open.
qsizetype quotedEnd(const QString& s, qsizetype i, QChar quote) {
    const qsizetype n = s.size();
    for (++i; i < n; ++i) {
        if (s[i] != quote) continue;
        // Steps over both quotes, so 'it''s' stays one literal.
        if (i + 1 < n && s[i + 1] == quote)
            ++i;
        else
            return i + 1;
    }
    return n;
}

std::vector<Token> tokenize(const QString& s) {
    std::vector<Token> out;
    const qsizetype n = s.size();
    // Gives a null character past the end, so the look-ahead tests below need no bounds checks.
    auto at = [&](qsizetype i) { return i < n ? s[i] : QChar(); };
    for (qsizetype i = 0; i < n;) {
        const QChar c = s[i];
        qsizetype j = i + 1;
        Kind kind = Kind::Punct;
        if (c.isSpace()) {
            kind = Kind::Space;
            while (j < n && s[j].isSpace())
                ++j;
        } else if (c == u'-' && at(j) == u'-') {
            kind = Kind::Comment;
            while (j < n && s[j] != u'\n')
                ++j;
        } else if (c == u'/' && at(j) == u'*') {
            kind = Kind::Comment;
            j = s.indexOf(QLatin1String("*/"), i + 2);
            j = j < 0 ? n : j + 2;
        } else if (c == u'\'') {
            kind = Kind::String;
            j = quotedEnd(s, i, c);
        } else if (c == u'"') {
            kind = Kind::QuotedName;
            j = quotedEnd(s, i, c);
        } else if (c == u':') {
            if (at(j) == u':') {
                ++j; // "::" stands for a colon, never a parameter
            } else if (isNameChar(at(j))) {
                kind = Kind::Parameter;
                while (j < n && isNameChar(s[j]))
                    ++j;
            }
        } else if (isDigit(c) || (c == u'.' && isDigit(at(j)))) {
            kind = Kind::Number;
            while (j < n && (isDigit(s[j]) || s[j] == u'.'))
                ++j;
            // An exponent belongs to the number only when a digit follows: 1.5e-3 is one token,
            // while 2e is the number 2 and the name e.
            if ((at(j) == u'e' || at(j) == u'E') &&
                (isDigit(at(j + 1)) || ((at(j + 1) == u'+' || at(j + 1) == u'-') && isDigit(at(j + 2))))) {
                j += 2;
                while (j < n && isDigit(s[j]))
                    ++j;
            }
        } else if (isNameStart(c)) {
            kind = Kind::Name;
            while (j < n && isNameChar(s[j]))
                ++j;
        }
        // j is at least i + 1 here, so each round moves on, and the next token starts where this
        // one ends.
        out.push_back({kind, i, j - i});
        i = j;
    }
    return out;
}

// '12/15/2026' or '1/5/2026' as '2026-12-15' / '2026-01-05'; empty when the literal is no such date.
QString isoDateLiteral(QStringView literal) {
    // A literal left open at the end of the text is not taken for a date and stays as written.
    if (literal.size() < 2 || !literal.endsWith(u'\'')) return {};
    const QStringView body = literal.mid(1, literal.size() - 2);
    int parts[3] = {0, 0, 0};
    int digits[3] = {0, 0, 0};
    int part = 0;
    for (QChar c : body) {
        if (c == u'/') {
            if (++part > 2) return {};
        } else if (isDigit(c)) {
            if (++digits[part] > 4) return {}; // no part of a date has more digits
            parts[part] = parts[part] * 10 + (c.unicode() - u'0');
        } else {
            return {};
        }
    }
    if (part != 2 || digits[0] < 1 || digits[0] > 2 || digits[1] < 1 || digits[1] > 2 || digits[2] != 4)
        return {};
    // QDate rejects days the calendar does not have, so '2/30/2026' stays as written.
    const QDate date(parts[2], parts[0], parts[1]);
    if (!date.isValid()) return {};
    // Padding to a fixed width makes the order of the texts the order of the dates, and keeps the
    // positions that extract reads from.
    return QString::asprintf("'%04d-%02d-%02d'", parts[2], parts[0], parts[1]);
}

class Translator {
public:
    explicit Translator(const QString& sql) : src(sql), toks(tokenize(sql)) {}

    QString run() { return translate(0, toks.size()); }

private:
    // Only a reference: the SQL text must outlive the translator, since token texts are views into
    // it.
    const QString& src;
    std::vector<Token> toks;

    QStringView text(size_t i) const { return QStringView(src).mid(toks[i].pos, toks[i].len); }

    bool isName(size_t i, QLatin1String word) const {
        return toks[i].kind == Kind::Name && text(i).compare(word, Qt::CaseInsensitive) == 0;
    }
    bool isPunct(size_t i, char16_t c) const {
        return toks[i].kind == Kind::Punct && toks[i].len == 1 && src[toks[i].pos] == c;
    }
    bool insignificant(size_t i) const {
        return toks[i].kind == Kind::Space || toks[i].kind == Kind::Comment;
    }

    size_t nextSignificant(size_t i, size_t end) const {
        while (i < end && insignificant(i))
            ++i;
        return i;
    }
    // Looks back past the start of the current piece if need be, so a column such as T.TRUE keeps
    // its name even with white space or comments after the dot.
    bool afterDot(size_t i) const {
        while (i > 0 && insignificant(i - 1))
            --i;
        return i > 0 && isPunct(i - 1, u'.');
    }

    // The ')' matching the '(' at `open`, or `end` when it is missing.
    size_t closing(size_t open, size_t end) const {
        // Brackets inside strings, quoted names and comments belong to tokens of other kinds and
        // do not count.
        int depth = 0;
        for (size_t k = open; k < end; ++k) {
            if (isPunct(k, u'('))
                ++depth;
            else if (isPunct(k, u')') && --depth == 0)
                return k;
        }
        return end;
    }

    // The first `word` at parenthesis depth 0 in [begin, end), or `end`.
    size_t findTopLevel(size_t begin, size_t end, QLatin1String word) const {
        // Words inside brackets are passed over: in SUBSTRING((SELECT A FROM B) FROM 2) the first
        // FROM is at depth 1 and the second is the one found.
        int depth = 0;
        for (size_t k = begin; k < end; ++k) {
            if (isPunct(k, u'('))
                ++depth;
            else if (isPunct(k, u')'))
                --depth;
            else if (depth == 0 && isName(k, word))
                return k;
        }
        return end;
    }

    // The translated range without surrounding white space; empty when nothing is left.
    QString piece(size_t begin, size_t end) const {
        while (begin < end && toks[begin].kind == Kind::Space)
            ++begin;
        while (end > begin && toks[end - 1].kind == Kind::Space)
            --end;
        return translate(begin, end);
    }

    // SUBSTRING(x FROM a [FOR b]) and SUBSTRING(x FOR b) over the arguments in [begin, end).
    bool substring(size_t begin, size_t end, QString& out) const {
        const size_t from = findTopLevel(begin, end, QLatin1String("FROM"));
        // A missing word yields end, which then serves as the limit of the ranges below:
        // SUBSTRING(NAME FOR 3) takes NAME up to FOR, starts at 1 and gives substr(NAME, 1, 3).
        const size_t forAt = findTopLevel(from < end ? from + 1 : begin, end, QLatin1String("FOR"));
        // With neither word, as in the comma form, nothing is rewritten and the caller copies the
        // call token by token.
        if (from == end && forAt == end) return false;
        const QString x = piece(begin, std::min(from, forAt));
        const QString start = from < end ? piece(from + 1, forAt) : QStringLiteral("1");
        const QString length = forAt < end ? piece(forAt + 1, end) : QString();
        if (x.isEmpty() || start.isEmpty() || (forAt < end && length.isEmpty())) return false;
        out = QLatin1String("substr(") + x + QLatin1String(", ") + start;
        if (forAt < end) out += QLatin1String(", ") + length;
        out += u')';
        return true;
    }

    // EXTRACT(YEAR|MONTH|DAY FROM x): the digits of the stored "YYYY-MM-DD" text as an integer.
    bool extract(size_t begin, size_t end, QString& out) const {
        const size_t field = nextSignificant(begin, end);
        if (field == end) return false;
        // substr counts from 1: in 2026-05-15 the year starts at 1, the month at 6 and the day at
        // 9. The cast turns "05" into 5.
        const char* span = isName(field, QLatin1String("YEAR"))    ? "1, 4"
                           : isName(field, QLatin1String("MONTH")) ? "6, 2"
                           : isName(field, QLatin1String("DAY"))   ? "9, 2"
                                                                   : nullptr;
        const size_t from = nextSignificant(field + 1, end);
        if (!span || from == end || !isName(from, QLatin1String("FROM"))) return false;
        const QString x = piece(from + 1, end);
        if (x.isEmpty()) return false;
        out = QLatin1String("CAST(substr(") + x + QLatin1String(", ") + QLatin1String(span) +
              QLatin1String(") AS INTEGER)");
        return true;
    }

    // Copies the tokens in [begin, end) and never looks ahead beyond end. When a call cannot be
    // rewritten its name is copied and the loop goes on inside the brackets, so its arguments are
    // still translated.
    QString translate(size_t begin, size_t end) const {
        QString out;
        for (size_t i = begin; i < end; ++i) {
            const Kind kind = toks[i].kind;
            if (kind == Kind::Name && !afterDot(i)) {
                const bool isSubstring = isName(i, QLatin1String("SUBSTRING"));
                const bool isExtract = !isSubstring && isName(i, QLatin1String("EXTRACT"));
                const size_t open = nextSignificant(i + 1, end);
                const bool call = open < end && isPunct(open, u'(');
                if (call && (isSubstring || isExtract)) {
                    const size_t close = closing(open, end);
                    QString rewritten;
                    if (close < end && (isSubstring ? substring(open + 1, close, rewritten)
                                                    : extract(open + 1, close, rewritten))) {
                        out += rewritten;
                        // The loop's ++i then steps past the closing bracket.
                        i = close;
                        continue;
                    }
                }
                if (!call && isName(i, QLatin1String("TRUE"))) {
                    out += u'1';
                    continue;
                }
                if (!call && isName(i, QLatin1String("FALSE"))) {
                    out += u'0';
                    continue;
                }
            } else if (kind == Kind::String) {
                // A literal of this shape is changed wherever it stands in the statement, not only
                // beside a date column.
                const QString iso = isoDateLiteral(text(i));
                if (!iso.isEmpty()) {
                    out += iso;
                    continue;
                }
            }
            out += text(i);
        }
        return out;
    }
};

} // namespace

QString translateLocalSql(const QString& sql) {
    return Translator(sql).run();
}

QStringList parameterNames(const QString& sql) {
    QStringList names;
    for (const Token& t : tokenize(sql)) {
        if (t.kind != Kind::Parameter) continue;
        const QString name = sql.mid(t.pos + 1, t.len - 1);
        if (!names.contains(name, Qt::CaseInsensitive)) names.append(name);
    }
    return names;
}

} // namespace db
