/*
 * Lists a client's documents through the general attachment list and supplies TEditClientFileForm,
 * owned by this window, as its record window.
 */
#include "clients/SelectClientFileForm.h"

#include "clients/ClientAttachmentKinds.h"
#include "clients/EditClientFileForm.h"

TSelectClientFileForm::TSelectClientFileForm(QWidget* owner)
    : TSelectAttachmentForm(ClientDocumentKind(), owner) {
    setObjectName(QStringLiteral("SelectClientFileForm"));
}

TEditAttachmentForm* TSelectClientFileForm::CreateRecordWindow() {
    return new TEditClientFileForm(this);
}
