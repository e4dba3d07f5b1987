/*
 * Opens the general attachment editor on the client document kind.
 */
#include "clients/EditClientFileForm.h"

#include "clients/ClientAttachmentKinds.h"

TEditClientFileForm::TEditClientFileForm(QWidget* owner) : TEditAttachmentForm(ClientDocumentKind(), owner) {
    setObjectName(QStringLiteral("EditClientFileForm"));
}
