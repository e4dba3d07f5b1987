#pragma once
// Opening a document with the desktop's program for its type. Tests replace the opener, so that
// no test ever starts a program.
#include <QString>
#include <functional>

namespace sys {

// Opens the file with the desktop's program for it; false when no program took it.
bool openDocument(const QString& path);

// Replaces what openDocument does (null: the desktop); returns the opener it replaced.
using DocumentOpener = std::function<bool(const QString& path)>;
DocumentOpener setDocumentOpener(DocumentOpener opener);

} // namespace sys
