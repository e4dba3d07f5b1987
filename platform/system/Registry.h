#pragma once
// The registry key HKEY_LOCAL_MACHINE\SOFTWARE\RUZORUDAZO, kept in the settings file.
#include <QString>

namespace sys {
// Reads a string value; `ok` is false when the value does not exist.
QString registryRead(const QString& name, bool* ok = nullptr);
// False when the settings file is there but cannot be read.
bool registryOpens();
// Writes a string value. Returns false when the settings file cannot be written.
bool registryWrite(const QString& name, const QString& value);
// Removes a value; true when it is gone.
bool registryDelete(const QString& name);
} // namespace sys
