/*
 * Ties the general attachment record window to the picture kind of clients.
 */
#include "clients/EditClientPictureForm.h"

#include "clients/ClientAttachmentKinds.h"

TEditClientPictureForm::TEditClientPictureForm(QWidget* owner)
    : TEditAttachmentForm(ClientPictureKind(), owner) {
    setObjectName(QStringLiteral("EditClientPictureForm"));
}
