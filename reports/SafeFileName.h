#pragma once
#include <QString>

// Makes a text (a company name, say) fit to stand inside a file name: path separators,
// characters file systems refuse and control characters become "_", leading and trailing
// blanks and dots are dropped, and the result is cut to `maxUtf8Bytes` without splitting a
// character.
QString SafeFileNamePart(const QString& text, int maxUtf8Bytes = 120);
