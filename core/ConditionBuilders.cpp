#include "core/ConditionBuilders.h"

#include "platform/db/Query.h"

#include <QSet>
#include <QStringList>
#include <cmath>

namespace {

// A code tree has at most four levels; a walk deeper than this is a damaged tree.
constexpr int kMaxDepth = 4;

QString prefixCondition(const QString& column, const QString& code, int level, const QString& alias) {
    if (level == 0) return {};
    const QString col = alias.isEmpty() ? column : alias + QLatin1Char('.') + column;
    return QStringLiteral(" SUBSTRING(%1 FROM 1 FOR %2) = '%3'").arg(col).arg(3 * level).arg(code);
}

int levelOf(const QString& code) {
    return int(std::lround(double(code.size()) / 3.0));
}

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

void appendSubtree(const QString& parentId, const QString& alias, QString& condition, QVariantList& params,
                   QSet<QString>& seen) {
    for (const QString& id : children(parentId)) {
        if (seen.contains(id)) continue;
        seen.insert(id);
        const QString column =
            alias.isEmpty() ? QStringLiteral("COMPANY_ID") : alias + QStringLiteral(".COMPANY_ID");
        const QString lead = !condition.isEmpty() ? QStringLiteral(" OR ")
                             : alias.isEmpty()    ? QStringLiteral(" ")
                                                  : QString();
        condition += lead + column + QStringLiteral(" = ?");
        params << id;
        appendSubtree(id, alias, condition, params, seen);
    }
}

// Follows PRIOR_ID up to the root "G001", collecting names top down.
void pathName(const QString& table, const QString& idColumn, const QString& nameColumn, const QString& id,
              QString& path) {
    TQuery q;
    q.SetSQL(QStringLiteral("SELECT %1, PRIOR_ID FROM %2 WHERE %3 = :ID").arg(nameColumn, table, idColumn));
    QStringList names;
    QSet<QString> seen;
    QString current = id;
    for (int depth = 0; depth <= kMaxDepth; ++depth) {
        q.Close();
        q.ParamByName(QStringLiteral("ID"))->SetAsString(current);
        q.Open();
        if (q.IsEmpty() || seen.contains(current)) break;
        seen.insert(current);
        names.prepend(q.Fields(0)->AsString());
        current = q.Fields(1)->AsString();
        if (current == QLatin1String("G001")) break;
    }
    if (!names.isEmpty()) path = names.join(QString());
}

} // namespace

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

QString CompanySubtreeCondition(const QString& parentId, QVariantList& params, const QString& conditionSoFar,
                                const QString& alias) {
    QString condition = conditionSoFar;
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
