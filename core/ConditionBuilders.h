#pragma once
// SQL condition texts over the code trees (regions, product types, part types, departments).
// The *PrefixCondition / *SubtreeCondition texts write a tree's own code into the text (for
// statements that carry no values); CodePrefixCondition and the department walk bind their codes.
#include <QString>
#include <QVariantList>

// The rows whose `column` starts with `code` as SUBSTRING(column FROM 1 FOR length) = code selects
// them, in a form the column's index serves:
//   " (column >= ? AND column < ? AND SUBSTRING(column FROM 1 FOR length) = ?)"
// with code, CodePrefixSuccessor(code) and code appended to `params` in placeholder order ("?"
// outside literals, as the find conditions number them). The range holds every row the prefix
// test selects in the GBK collation that the code columns declare; the prefix test is kept, so the
// rows are exactly those of the SUBSTRING test. Without a successor (every character is the
// highest) the upper bound is left out. Empty for length <= 0. `column` is our own identifier
// ("B.CLIENT_REGION_ID"), written into the text.
QString CodePrefixCondition(const QString& column, const QString& code, int length, QVariantList& params);
// The clients that `condition` selects (over the client table's columns, qualified by `alias`
// where one is given), as
//   " <alias.>CLIENT_RECORD_ID IN (SELECT <alias.>CLIENT_RECORD_ID FROM XB_CLIENT_TABLE <alias>
//     WHERE <condition>)"
// for a statement over the client table (`alias` its alias there) or joined with it: SQLite finds
// the clients first, through the indexes of the condition's columns, and then visits them in
// their key order, as a walk of the client table visits them, so that rows which tie under a
// list's order keep the order they had under the plain condition. The same rows as `condition`.
QString ClientSubsetCondition(const QString& alias, const QString& condition);
// The clients whose code `column` (CLIENT_REGION_ID, ENDPRODUCT_TYPE_ID) starts with `code`:
// ClientSubsetCondition over CodePrefixCondition; empty for length <= 0.
QString ClientCodeCondition(const QString& alias, const QString& column, const QString& code, int length,
                            QVariantList& params);
// ClientCodeCondition at the level of the code: length 3 * (its length / 3, rounded).
QString ClientCodeSubtreeCondition(const QString& alias, const QString& column, const QString& code,
                                   QVariantList& params);
// A text above, in the GBK collation, every text that starts with `prefix`: the prefix up to its
// last character whose GBK code is not the highest, that character replaced by the character of
// the next GBK code ("00A" -> "00B", "009" -> "00:"). Null when there is none (an empty prefix,
// or one of highest characters only).
QString CodePrefixSuccessor(const QString& prefix);

// True when every column that `condition` names is qualified by `alias` ("B.CLIENT_NAME") and it
// names one at least: outside string literals its words are the alias's columns, bound parameters
// (":FIND1"), numbers, or the operators and functions that find conditions write (AND, OR, NOT,
// LIKE, ESCAPE, IS, NULL, IN, BETWEEN, SUBSTRING, FROM, FOR, EXTRACT, YEAR, MONTH, DAY, CAST, AS,
// INTEGER). Anything else (another alias, a bare column, a quoted name, a subquery, a comment)
// makes it false.
bool ConditionOnAliasOnly(const QString& condition, const QString& alias);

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
