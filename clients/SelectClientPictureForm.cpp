/*
 * Lists a client's pictures through the general attachment list and supplies
 * TEditClientPictureForm, owned by this window, as its record window.
 */
#include "clients/SelectClientPictureForm.h"

#include "clients/ClientAttachmentKinds.h"
#include "clients/EditClientPictureForm.h"

TSelectClientPictureForm::TSelectClientPictureForm(QWidget* owner)
    : TSelectAttachmentForm(ClientPictureKind(), owner) {
    setObjectName(QStringLiteral("SelectClientPictureForm"));
}

TEditAttachmentForm* TSelectClientPictureForm::CreateRecordWindow() {
    return new TEditClientPictureForm(this);
}
