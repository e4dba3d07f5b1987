#pragma once
// The program's machine settings: string values under the registry key SOFTWARE\RUZORUDAZO
// (platform/system/Registry.h). A key that cannot be written shows "注册表打开错误".
#include <QString>

// Writes `text` as the value; false (after the message) when it cannot be written.
bool WriteRegistryString(const QString& valueName, const QString& text);
inline bool WriteRegistryValue(const QString& valueName, const QString& text) {
    return WriteRegistryString(valueName, text);
}
// The value's text; empty when absent.
QString ReadRegistryString(const QString& valueName);
inline QString ReadRegistryValue(const QString& valueName) {
    return ReadRegistryString(valueName);
}
// The value's text when it is an integer ("16777215"); otherwise empty.
QString ReadRegistryNumber(const QString& valueName);
// Writes the empty text into the value.
void ClearRegistryValue(const QString& valueName);

// The backup folder kept in `valueName`. With `confirm`, a stored folder is offered first
// ("是否备份文件保存到:" and the folder); without it, an empty value is announced. When no
// folder was accepted the operator picks one, which is stored. Empty when that is cancelled.
QString ChooseBackupFolder(const QString& valueName, bool confirm);
