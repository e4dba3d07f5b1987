#include "core/FileDialogs.h"

#include <QDir>
#include <QFileDialog>

namespace {
FileDialogHook& hook() {
    static FileDialogHook h;
    return h;
}

QString ask(QWidget* owner, const FileDialogRequest& request) {
    if (hook()) return hook()(request);
    if (request.kind == FileDialogRequest::Folder)
        return QFileDialog::getExistingDirectory(owner, request.caption, request.proposed);
    if (request.kind == FileDialogRequest::OpenFile)
        return QFileDialog::getOpenFileName(owner, request.caption, request.proposed, request.filter);
    return QFileDialog::getSaveFileName(owner, request.caption, request.proposed, request.filter);
}
} // namespace

void setFileDialogHook(FileDialogHook h) {
    hook() = std::move(h);
}

QString askSaveFileName(QWidget* owner, const QString& caption, const QString& filter,
                        const QString& proposed) {
    return ask(owner, {FileDialogRequest::SaveFile, caption, filter, proposed});
}

QString askOpenFileName(QWidget* owner, const QString& caption, const QString& filter,
                        const QString& proposed) {
    return ask(owner, {FileDialogRequest::OpenFile, caption, filter, proposed});
}

QString askFolder(QWidget* owner, const QString& caption, const QString& proposed) {
    const QString folder = ask(owner, {FileDialogRequest::Folder, caption, {}, proposed}).trimmed();
    if (folder.isEmpty()) return folder;
    const QString clean = QDir::cleanPath(folder);
    return clean.endsWith(QLatin1Char('/')) ? clean : clean + QLatin1Char('/');
}
