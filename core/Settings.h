#pragma once
// Program-wide settings (SYS_ID_TABLE), per-user switches (SYS_AWAKE_TABLE) and program names
// (SYS_PROGRAM_TABLE) on the connection XBServerDataBase. Most values are "是" or "否".
// Reads throw EDatabaseError on a failure; writes report "参数保存过程发生错误" and return false.
#include <QString>

// The value of the setting; empty when there is no row.
QString ReadSettingText(const QString& key);
// True when the setting's value is "是".
bool IsSettingOn(const QString& key);
// Writes the setting's value, adding its row when there is none.
bool WriteSetting(const QString& key, const QString& value);

// True when the user's switch `key` is "是".
bool IsUserSettingOn(const QString& userId, const QString& key);
// Writes the user's switch, adding its row when there is none.
bool WriteUserSetting(const QString& userId, const QString& key, const QString& value);

// The name of the program (group `composeId`, program `programId`), cut before `suffix` when it
// holds it: (1, 4, "资料管理") on "售后回访资料管理" gives "售后回访". Empty when the row is missing.
QString ReadProgramName(int composeId, int programId, const QString& suffix);
// Names the program `title` + `suffix`; false when the row is missing or the write fails.
bool RenameProgram(const QString& title, int composeId, int programId, const QString& suffix);
