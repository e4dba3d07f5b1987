/*
 * Runs one folder form that lives as long as the component, so the entered path can still be read
 * after the modal window closes.
 */
#include "controls/OpenDirDialog.h"

#include "controls/DirOpenForm.h"

#include <QLineEdit>

TOpenDirDialog::TOpenDirDialog(QObject* owner) : QObject(owner), form(std::make_unique<TDirOpenForm>()) {}

// Defined here because unique_ptr needs the complete TDirOpenForm to delete it.
TOpenDirDialog::~TOpenDirDialog() = default;

bool TOpenDirDialog::ExecuteDirDialog() {
    form->setWindowTitle(dialogType == TDialogType::Save ? QStringLiteral("选择要存放的目录")
                                                         : QStringLiteral("选择要保存的目录"));
    form->setFont(languageFont(language));
    return form->showModal() == ui::mrOk;
}

void TOpenDirDialog::GetChosenDirectory(QString& folder) const {
    folder = form->Edit1()->text().trimmed();
    if (!folder.endsWith(QLatin1Char('/'))) folder += QLatin1Char('/');
}
