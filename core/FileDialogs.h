#pragma once
// The operator's choice of a file name or folder through the platform's dialogs. While a
// FileDialogHook is installed it answers in place of the operator (tests).
#include <QString>
#include <functional>
#include <memory>

class QFileDialog;
class QWidget;

struct FileDialogRequest {
    enum Kind { SaveFile, OpenFile, Folder };
    Kind kind = SaveFile;
    QString caption;
    QString filter; // "txt (*.txt)"; files only, empty for all files
    // Where the dialog starts: a file name (with or without its folder) it proposes, or a folder.
    QString proposed;
};
// Returns the chosen path, or the empty text for a cancelled dialog.
using FileDialogHook = std::function<QString(const FileDialogRequest&)>;
void setFileDialogHook(FileDialogHook hook);

// The dialog the ask functions show: Qt's own, in Chinese, its columns as wide as their texts.
std::unique_ptr<QFileDialog> makeFileDialog(QWidget* owner, const FileDialogRequest& request);

// Asks for the name of a file to write, proposing `proposed`; empty when cancelled.
QString askSaveFileName(QWidget* owner, const QString& caption, const QString& filter,
                        const QString& proposed = {});
// Asks for the name of an existing file to read, starting at `proposed`; empty when cancelled.
QString askOpenFileName(QWidget* owner, const QString& caption, const QString& filter = {},
                        const QString& proposed = {});
// Asks for a folder, starting in `proposed`; the path ends with "/", empty when cancelled.
QString askFolder(QWidget* owner, const QString& caption, const QString& proposed = {});
