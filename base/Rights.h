#pragma once
// The rights lookups that the main-window controller and the child-window component share:
// program group and program by name, and the user's rights row of one program.
#include <QString>
#include <array>
#include <memory>

class TQuery;

// The seven right columns of SYS_RIGHT_TABLE, indexed 0 to 6.
const std::array<QString, 7>& RightColumnNames();

// The identifiers of the group and the program. A missing group shows its name followed by
// "程序组找不到", a missing program its name followed by "程序找不到" (over the main window when
// `overMainWindow`, else over the active window); the result is then false.
bool FindProgramIds(const QString& databaseName, const QString& groupName, const QString& programName,
                    bool overMainWindow, int& composeId, int& programId);

// The user's rights row for the program, open; empty when there is none.
std::unique_ptr<TQuery> OpenRightRow(const QString& databaseName, int composeId, int programId,
                                     const QString& userId);
