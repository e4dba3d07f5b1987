#pragma once
// Folders the program uses at run time.
#include <QString>

namespace sys {
// $VIVUZODU_HOME, or ~/.local/share/vivuzodu; created when missing. No trailing separator.
QString baseDirectory();
// The same path, without creating anything.
QString baseDirectoryPath();
// The database folder that the alias VEVezariDude points to: <base>/Data.
QString databaseDirectory();
// The program's private temporary folder (created; ends with a separator).
QString tempDirectory();
// Removes everything in the private temporary folder: the program's own temporary files.
void removeTempFiles();
// The settings file standing in for the registry: <base>/vivuzodu.ini.
QString settingsFile();
} // namespace sys
