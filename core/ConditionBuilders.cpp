/*
 * Builds SQL condition text over trees whose codes take three characters a level, and over parent
 * links in the company and region tables. The first kind compares a code's leading characters,
 * written into the text or bound as "?". The second runs one query per node, downwards to collect
 * descendants or upwards to collect names. Functions that take `params` append one value per "?"
 * in the order the text holds them, so text and values have to be used together and in the same
 * order.
 */
#include "core/ConditionBuilders.h"

#include "platform/db/GbkCollation.h"
#include "platform/db/Query.h"

#include <QSet>
#include <QStringList>
#include <cmath>

namespace {

// A code tree has at most four levels; a walk deeper than this is a damaged tree.
constexpr int kMaxDepth = 4;

// The level, not the code's own length, sets how many characters are compared: level 2 with
// "001002" gives "SUBSTRING(... FROM 1 FOR 6) = '001002'".
QString prefixCondition(const QString& column, const QString& code, int level, const QString& alias) {
    if (level == 0) return {};
    const QString col = alias.isEmpty() ? column : alias + QLatin1Char('.') + column;
    return QStringLiteral(" SUBSTRING(%1 FROM 1 FOR %2) = '%3'").arg(col).arg(3 * level).arg(code);
}

// The character of the least GBK code above `key`, or 0 when `key` is the highest.
char32_t nextGbkCharacter(uint16_t key) {
    const db::gbk::Tables& t = db::gbk::tables();
    // The counter is wider than the key, so a key of 0xFFFF starts past the bound and yields 0
    // instead of wrapping round to the lowest code.
    for (uint32_t k = uint32_t(key) + 1; k < 0xFFFF; ++k) {
        const uint16_t c = t.chr[k];
        // A code counts only when its character maps back to the same key; otherwise the result
        // could sort somewhere other than just above `key`.
        if (c != db::gbk::NoCode && db::gbk::keyOf(t, c) == k) return c;
    }
    return 0;
}

int levelOf(const QString& code) {
    // Rounds to the nearest level: 6 characters give 2, 7 give 2 and 8 give 3. A single character
    // gives 0, for which the condition builders return an empty text.
    return int(std::lround(double(code.size()) / 3.0));
}

// Copies the ids out before returning, so this query object is gone by the time appendSubtree goes
// a level deeper.
QStringList children(const QString& parentId) {
    TQuery q;
    q.SetSQL(QStringLiteral(
        "SELECT COMPANY_ID FROM SYS_COMPANY_TABLE WHERE PRIOR_ID = :PRIOR_ID ORDER BY COMPANY_ID"));
    q.ParamByName(QStringLiteral("PRIOR_ID"))->SetAsString(parentId);
    q.Open();
    QStringList ids;
    for (q.First(); !q.Eof(); q.Next())
        ids << q.Fields(0)->AsString();
    return ids;
}

// Depth first: a node's term and value are added before its children's. If the parent has children
// 001 and 002, and 001 has child 001001, the values come out as 001, 001001, 002. `seen` is shared
// by the whole recursion, which is what ends a cycle.
void appendSubtree(const QString& parentId, const QString& alias, QString& condition, QVariantList& params,
                   QSet<QString>& seen) {
    for (const QString& id : children(parentId)) {
        if (seen.contains(id)) continue;
        seen.insert(id);
        const QString column =
            alias.isEmpty() ? QStringLiteral("COMPANY_ID") : alias + QStringLiteral(".COMPANY_ID");
        // Only the first term of an empty condition lacks " OR "; with an alias it also starts
        // without a space.
        const QString lead = !condition.isEmpty() ? QStringLiteral(" OR ")
                             : alias.isEmpty()    ? QStringLiteral(" ")
                                                  : QString();
        // Text and value grow together, before the recursive call, or the placeholders would no
        // longer match `params`.
        condition += lead + column + QStringLiteral(" = ?");
        params << id;
        appendSubtree(id, alias, condition, params, seen);
    }
}

// Follows PRIOR_ID up to the root "G001", collecting names top down.
void pathName(const QString& table, const QString& idColumn, const QString& nameColumn, const QString& id,
              QString& path) {
    TQuery q;
    // Table and column names can't be bound as parameters, so they go into the text; the id is
    // bound and set anew for each step.
    q.SetSQL(QStringLiteral("SELECT %1, PRIOR_ID FROM %2 WHERE %3 = :ID").arg(nameColumn, table, idColumn));
    QStringList names;
    QSet<QString> seen;
    QString current = id;
    // Reads five rows at most (depth 0 to 4), even if "G001" is never reached.
    for (int depth = 0; depth <= kMaxDepth; ++depth) {
        q.Close();
        q.ParamByName(QStringLiteral("ID"))->SetAsString(current);
        q.Open();
        // A missing ancestor or a repeated id ends the walk, but the names found so far are kept.
        if (q.IsEmpty() || seen.contains(current)) break;
        seen.insert(current);
        names.prepend(q.Fields(0)->AsString());
        current = q.Fields(1)->AsString();
        if (current == QLatin1String("G001")) break;
    }
    // The names are joined without a separator.
    if (!names.isEmpty()) path = names.join(QString());
}

} // namespace

QString CodePrefixSuccessor(const QString& prefix) {
    const db::gbk::Tables& t = db::gbk::tables();
    // Works on whole code points, so a character stored as a surrogate pair is replaced or dropped
    // as one.
    QList<uint> points = prefix.toUcs4();
    while (!points.isEmpty()) {
        // Every text that starts with the prefix ties with it up to this character, whose code the
        // next one exceeds; the characters after it no longer count.
        if (const char32_t next = nextGbkCharacter(db::gbk::keyOf(t, points.last()))) {
            points.last() = next;
            return QString::fromUcs4(reinterpret_cast<const char32_t*>(points.constData()), points.size());
        }
        // The last character has nothing above it, so the one before it is raised instead: "00"
        // plus a highest character becomes "01".
        points.removeLast();
    }
    return {};
}

// For column C, code "001" and length 3 the text is " (C >= ? AND C < ? AND SUBSTRING(C FROM 1 FOR
// 3) = ?)" and the values are 001, 002, 001. With length <= 0 `params` is left untouched.
QString CodePrefixCondition(const QString& column, const QString& code, int length, QVariantList& params) {
    if (length <= 0) return {};
    const QString prefix = QStringLiteral("SUBSTRING(%1 FROM 1 FOR %2) = ?").arg(column).arg(length);
    const QString above = CodePrefixSuccessor(code);
    params << code;
    // No upper bound means two placeholders, so the code is appended just twice.
    if (above.isNull()) {
        params << code;
        return QStringLiteral(" (%1 >= ? AND %2)").arg(column, prefix);
    }
    params << above << code;
    return QStringLiteral(" (%1 >= ? AND %1 < ? AND %2)").arg(column, prefix);
}

// Scans the text once, token by token, and gives up at the first token it can't attribute to the
// alias. "B.QTY > 5 AND B.NAME LIKE 'a%'" passes for alias "B"; "1 = 1" fails because it names no
// column. An empty alias always gives false.
bool ConditionOnAliasOnly(const QString& condition, const QString& alias) {
    static const QSet<QString> words{
        QStringLiteral("AND"),       QStringLiteral("OR"),     QStringLiteral("NOT"),
        QStringLiteral("LIKE"),      QStringLiteral("ESCAPE"), QStringLiteral("IS"),
        QStringLiteral("NULL"),      QStringLiteral("IN"),     QStringLiteral("BETWEEN"),
        QStringLiteral("SUBSTRING"), QStringLiteral("FROM"),   QStringLiteral("FOR"),
        QStringLiteral("EXTRACT"),   QStringLiteral("YEAR"),   QStringLiteral("MONTH"),
        QStringLiteral("DAY"),       QStringLiteral("CAST"),   QStringLiteral("AS"),
        QStringLiteral("INTEGER")};
    const auto isWordStart = [](QChar c) { return c.isLetter() || c == QLatin1Char('_'); };
    const auto isWordPart = [](QChar c) { return c.isLetterOrNumber() || c == QLatin1Char('_'); };
    const qsizetype n = condition.size();
    bool named = false;
    for (qsizetype i = 0; i < n;) {
        const QChar c = condition[i];
        if (c == QLatin1Char('\'')) { // a string literal, '' inside it
            for (++i; i < n; ++i)
                if (condition[i] == QLatin1Char('\'')) {
                    if (i + 1 < n && condition[i + 1] == QLatin1Char('\''))
                        ++i;
                    else
                        break;
                }
            // A literal that never closes makes the rest of the text unreadable as tokens.
            if (i >= n) return false;
            ++i;
        } else if (c == QLatin1Char(':') && i + 1 < n && isWordStart(condition[i + 1])) {
            for (++i; i < n && isWordPart(condition[i]);)
                ++i;
        } else if (c.isDigit()) {
            // Takes in letters and points too, so "1.5" or "2E3" is one number and its "E3" is
            // never tested as a word.
            while (i < n && (isWordPart(condition[i]) || condition[i] == QLatin1Char('.')))
                ++i;
        } else if (isWordStart(c)) {
            const qsizetype start = i;
            while (i < n && isWordPart(condition[i]))
                ++i;
            const QString word = condition.mid(start, i - start);
            if (i < n && condition[i] == QLatin1Char('.')) {
                // The alias is compared with its case, unlike the keywords below: "b.X" fails for
                // alias "B".
                if (word != alias || i + 1 >= n || !isWordStart(condition[i + 1])) return false;
                for (++i; i < n && isWordPart(condition[i]);)
                    ++i;
                named = true;
            } else if (!words.contains(word.toUpper())) {
                return false;
            }
        } else if (c == QLatin1Char('"') || c == QLatin1Char('[') || c == QLatin1Char('`') ||
                   c == QLatin1Char(';') || condition.mid(i, 2) == QLatin1String("--") ||
                   condition.mid(i, 2) == QLatin1String("/*")) {
            return false;
        } else {
            ++i;
        }
    }
    return named;
}

QString ClientSubsetCondition(const QString& alias, const QString& condition) {
    const QString key =
        alias.isEmpty() ? QStringLiteral("CLIENT_RECORD_ID") : alias + QStringLiteral(".CLIENT_RECORD_ID");
    // The inner SELECT declares the same alias again, so the names in `condition` refer to the
    // inner table. All three values go through one arg() call, so a "%1" inside `condition`, as in
    // LIKE '%1', is not taken for a marker.
    return QStringLiteral(" %1 IN (SELECT %1 FROM XB_CLIENT_TABLE%2 WHERE %3)")
        .arg(key, alias.isEmpty() ? QString() : QLatin1Char(' ') + alias, condition);
}

QString ClientCodeCondition(const QString& alias, const QString& column, const QString& code, int length,
                            QVariantList& params) {
    // Without this return an empty prefix condition would leave "WHERE )" in the text.
    if (length <= 0) return {};
    const QString qualified = alias.isEmpty() ? column : alias + QLatin1Char('.') + column;
    return ClientSubsetCondition(alias, CodePrefixCondition(qualified, code, length, params).trimmed());
}

QString ClientCodeSubtreeCondition(const QString& alias, const QString& column, const QString& code,
                                   QVariantList& params) {
    return ClientCodeCondition(alias, column, code, 3 * levelOf(code), params);
}

QString RegionPrefixCondition(const QString& code, int level, const QString& alias) {
    return prefixCondition(QStringLiteral("CLIENT_REGION_ID"), code, level, alias);
}
QString RegionSubtreeCondition(const QString& code, const QString& alias) {
    return RegionPrefixCondition(code, levelOf(code), alias);
}
QString AdjunctTypePrefixCondition(const QString& code, int level, const QString& alias) {
    return prefixCondition(QStringLiteral("ADJUNCT_TYPE_ID"), code, level, alias);
}
QString AdjunctTypeSubtreeCondition(const QString& code, const QString& alias) {
    return AdjunctTypePrefixCondition(code, levelOf(code), alias);
}
QString EndproductTypePrefixCondition(const QString& code, int level, const QString& alias) {
    return prefixCondition(QStringLiteral("ENDPRODUCT_TYPE_ID"), code, level, alias);
}
QString EndproductTypeSubtreeCondition(const QString& code, const QString& alias) {
    return EndproductTypePrefixCondition(code, levelOf(code), alias);
}

// The terms are joined to `conditionSoFar` by a bare OR, so the caller has to bracket the result
// before combining it with AND. Values for placeholders already in `conditionSoFar` must be in
// `params` beforehand. A parent without children returns `conditionSoFar` as it came.
QString CompanySubtreeCondition(const QString& parentId, QVariantList& params, const QString& conditionSoFar,
                                const QString& alias) {
    QString condition = conditionSoFar;
    // Starting with the parent in the set keeps it out of the result even if a cycle leads back to
    // it.
    QSet<QString> seen{parentId};
    appendSubtree(parentId, alias, condition, params, seen);
    return condition;
}

void CompanyPathName(const QString& companyId, QString& path) {
    pathName(QStringLiteral("SYS_COMPANY_TABLE"), QStringLiteral("COMPANY_ID"),
             QStringLiteral("COMPANY_NAME"), companyId, path);
}

void RegionPathName(const QString& regionId, QString& path) {
    pathName(QStringLiteral("XB_CLIENT_REGION_TABLE"), QStringLiteral("CLIENT_REGION_ID"),
             QStringLiteral("CLIENT_REGION_NAME"), regionId, path);
}
