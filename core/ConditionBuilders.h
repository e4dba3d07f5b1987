#pragma once
// SQL condition texts over the code trees (regions, product types, part types, departments).
// Codes come from the trees' own tables, never from typing, so they are written into the text.
#include <QString>

// " SUBSTRING(<alias.>CLIENT_REGION_ID FROM 1 FOR 3*level) = 'code'"; empty for level 0.
QString RegionPrefixCondition(const QString& code, int level, const QString& alias = {});
// The prefix condition at the level of the code (its length / 3).
QString RegionSubtreeCondition(const QString& code, const QString& alias = {});
QString AdjunctTypePrefixCondition(const QString& code, int level, const QString& alias = {});
QString AdjunctTypeSubtreeCondition(const QString& code, const QString& alias = {});
QString EndproductTypePrefixCondition(const QString& code, int level, const QString& alias = {});
QString EndproductTypeSubtreeCondition(const QString& code, const QString& alias = {});

// Appends " COMPANY_ID = 'id'" / " OR COMPANY_ID = 'id'" for every descendant of `parentId` in
// SYS_COMPANY_TABLE, depth first; the parent itself is not added. A damaged tree (a row that is
// its own ancestor) stops at four levels below the parent.
QString CompanySubtreeCondition(const QString& parentId, const QString& conditionSoFar = {},
                                const QString& alias = {});
// The names of the department and its ancestors below the root "G001", top down; `path`
// unchanged when no row has that id.
void CompanyPathName(const QString& companyId, QString& path);
// The same over XB_CLIENT_REGION_TABLE.
void RegionPathName(const QString& regionId, QString& path);
