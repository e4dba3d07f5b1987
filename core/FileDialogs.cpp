#include "core/FileDialogs.h"

#include "platform/ui/Form.h"
#include "platform/ui/WindowPlacement.h"

#include <QDateTime>
#include <QDir>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QIdentityProxyModel>
#include <QLocale>
#include <QRegularExpression>
#include <QTreeView>

namespace {
FileDialogHook& hook() {
    static FileDialogHook h;
    return h;
}

// A text after a name's last dot that names a type ("zip", "7z", "db"): a few ASCII letters and
// digits, not digits only. Backup names hold dotted times ("…17.54备份文件"): no type.
bool isExtension(const QString& suffix) {
    static const QRegularExpression form(QStringLiteral("^(?=.*[A-Za-z])[A-Za-z0-9]{1,5}$"));
    return form.match(suffix).hasMatch();
}

// The size, type and date columns of Qt's file list spoken in Chinese whatever the machine's
// locale: the model Qt builds names types by the machine's mime texts ("Folder", "unknown") and
// writes dates and sizes in the system locale.
class ChineseFileColumns : public QIdentityProxyModel {
public:
    using QIdentityProxyModel::QIdentityProxyModel;

    QVariant data(const QModelIndex& index, int role) const override {
        const auto* files = qobject_cast<const QFileSystemModel*>(sourceModel());
        if (role != Qt::DisplayRole || index.column() == 0 || !files)
            return QIdentityProxyModel::data(index, role);
        const QFileInfo info = files->fileInfo(mapToSource(index));
        switch (index.column()) {
        case 1:
            return info.isDir()
                       ? QString()
                       : chinese.formattedDataSize(info.size(), 1, QLocale::DataSizeTraditionalFormat);
        case 2:
            if (info.isDir()) return QStringLiteral("文件夹");
            return isExtension(info.suffix()) ? info.suffix().toUpper() + QStringLiteral(" 文件")
                                              : QStringLiteral("文件");
        case 3:
            return info.lastModified().toString(QStringLiteral("yyyy-MM-dd HH:mm"));
        default:
            return QIdentityProxyModel::data(index, role);
        }
    }

private:
    QLocale chinese{QLocale::Chinese, QLocale::China};
};

// Each column takes the longest text of the folder shown.
void fitColumns(QFileDialog& dialog) {
    auto* view = dialog.findChild<QTreeView*>(QStringLiteral("treeView"));
    auto* files = dialog.findChild<QFileSystemModel*>();
    if (!view || !files) return;
    QObject::connect(files, &QFileSystemModel::directoryLoaded, view, [view] {
        for (int c = 0; c < view->header()->count(); ++c)
            view->resizeColumnToContents(c);
    });
}
} // namespace

std::unique_ptr<QFileDialog> makeFileDialog(QWidget* owner, const FileDialogRequest& request) {
    auto dialog = std::make_unique<QFileDialog>(owner, request.caption, request.proposed, request.filter);
    dialog->setOption(QFileDialog::DontUseNativeDialog);
    dialog->setProxyModel(new ChineseFileColumns(dialog.get()));
    switch (request.kind) {
    case FileDialogRequest::Folder:
        dialog->setFileMode(QFileDialog::Directory);
        dialog->setOption(QFileDialog::ShowDirsOnly);
        break;
    case FileDialogRequest::OpenFile:
        dialog->setFileMode(QFileDialog::ExistingFile);
        break;
    case FileDialogRequest::SaveFile:
        dialog->setFileMode(QFileDialog::AnyFile);
        dialog->setAcceptMode(QFileDialog::AcceptSave);
        break;
    }
    dialog->setViewMode(QFileDialog::Detail);
    dialog->resize(720, 440);
    fitColumns(*dialog);
    // In front of the window it is opened from and centred over it, below the main menu.
    const QWidget* from = owner ? owner->window() : nullptr;
    ui::CentreFrameOver(dialog.get(), from && from->isVisible() ? from : nullptr);
    ui::KeepModalWindowInSight(dialog.get());
    return dialog;
}

namespace {
QString ask(QWidget* owner, const FileDialogRequest& request) {
    if (hook()) return hook()(request);
    const std::unique_ptr<QFileDialog> dialog = makeFileDialog(owner, request);
    if (dialog->exec() != QDialog::Accepted) return {};
    return dialog->selectedFiles().value(0);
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
