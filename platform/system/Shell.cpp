/*
 * Opens a document through a replaceable function, or through QDesktopServices while none is set;
 * setDocumentOpener hands back the former one to restore.
 */
#include "platform/system/Shell.h"

#include <QDesktopServices>
#include <QUrl>

namespace sys {

namespace {
DocumentOpener& opener() {
    static DocumentOpener o;
    return o;
}
} // namespace

bool openDocument(const QString& path) {
    if (opener()) return opener()(path);
    return QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}

DocumentOpener setDocumentOpener(DocumentOpener o) {
    return std::exchange(opener(), std::move(o));
}

} // namespace sys
