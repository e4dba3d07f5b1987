/*
 * Opens the shared attachment record window with the settings DemandDocumentKind gives for return
 * visits.
 */
#include "visits/EditClientDemandFileForm.h"

#include "visits/DemandDocumentKind.h"

TEditClientDemandFileForm::TEditClientDemandFileForm(QWidget* owner)
    : TEditAttachmentForm(DemandDocumentKind(), owner) {
    setObjectName(QStringLiteral("EditClientDemandFileForm"));
}
