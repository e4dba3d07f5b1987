#pragma once
// The operator's choice of a file name or folder through the platform's dialogs. While a
// FileDialogHook is installed it answers in place of the operator (tests).
#include <QString>
#include <functional>

class QWidget;

struct FileDialogRequest {
    enum Kind { SaveFile, OpenFile, Folder };
    Kind kind = SaveFile;
    QString caption;
    QString filter; // "txt (*.txt)"; files only, empty for all files
};
// Returns the chosen path, or the empty text for a cancelled dialog.
using FileDialogHook = std::function<QString(const FileDialogRequest&)>;
void setFileDialogHook(FileDialogHook hook);

// Asks for the name of a file to write; empty when cancelled.
QString askSaveFileName(QWidget* owner, const QString& caption, const QString& filter);
// Asks for the name of an existing file to read; empty when cancelled.
QString askOpenFileName(QWidget* owner, const QString& caption, const QString& filter = {});
// Asks for a folder; the path ends with "/", empty when cancelled.
QString askFolder(QWidget* owner, const QString& caption);
