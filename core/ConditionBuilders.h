#pragma once
// SQL condition texts over the code trees (regions, product types, part types, departments).
// Prefix codes come from the trees' own tables, never from typing, so they are written into the
// text; the department walk binds its codes.
#include <QString>
#include <QVariantList>

// " SUBSTRING(<alias.>CLIENT_REGION_ID FROM 1 FOR 3*level) = 'code'"; empty for level 0.
QString RegionPrefixCondition(const QString& code, int level, const QString& alias = {});
// The prefix condition at the level of the code (its length / 3).
QString RegionSubtreeCondition(const QString& code, const QString& alias = {});
QString AdjunctTypePrefixCondition(const QString& code, int level, const QString& alias = {});
QString AdjunctTypeSubtreeCondition(const QString& code, const QString& alias = {});
QString EndproductTypePrefixCondition(const QString& code, int level, const QString& alias = {});
QString EndproductTypeSubtreeCondition(const QString& code, const QString& alias = {});

// Appends " COMPANY_ID = ?" / " OR COMPANY_ID = ?" (the alias and a point before the column when
// given) for every descendant of `parentId` in SYS_COMPANY_TABLE, walking PRIOR_ID depth first, one
// query per department, children in table order; the parent itself is not added. Each
// descendant's code goes to `params` in placeholder order. A damaged tree (a row that is its own
// ancestor) is walked once.
QString CompanySubtreeCondition(const QString& parentId, QVariantList& params,
                                const QString& conditionSoFar = {}, const QString& alias = {});
// The names of the department and its ancestors below the root "G001", top down; `path`
// unchanged when no row has that id.
void CompanyPathName(const QString& companyId, QString& path);
// The same over XB_CLIENT_REGION_TABLE.
void RegionPathName(const QString& regionId, QString& path);
