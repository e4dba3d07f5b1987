/*
 * Supplies the document kind of the dispatch orders to the shared attachment window, which does
 * the rest.
 */
#include "dispatch/EditClientServerFileForm.h"

#include "dispatch/ServerDocumentKind.h"

TEditClientServerFileForm::TEditClientServerFileForm(QWidget* owner)
    : TEditAttachmentForm(ServerDocumentKind(), owner) {
    setObjectName(QStringLiteral("EditClientServerFileForm"));
}
