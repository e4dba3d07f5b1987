#include "clients/EditClientPictureForm.h"

TEditClientPictureForm::TEditClientPictureForm(QWidget* owner)
    : TEditAttachmentForm(ClientPictureKind(), owner) {
    setObjectName(QStringLiteral("EditClientPictureForm"));
}
