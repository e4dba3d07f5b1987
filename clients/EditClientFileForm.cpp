#include "clients/EditClientFileForm.h"

TEditClientFileForm::TEditClientFileForm(QWidget* owner) : TEditAttachmentForm(ClientDocumentKind(), owner) {
    setObjectName(QStringLiteral("EditClientFileForm"));
}
