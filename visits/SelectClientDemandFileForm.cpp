/*
 * Adapts the shared attachment list to return visits by passing DemandDocumentKind() and supplying
 * the matching edit window.
 */
#include "visits/SelectClientDemandFileForm.h"

#include "visits/DemandDocumentKind.h"
#include "visits/EditClientDemandFileForm.h"

TSelectClientDemandFileForm::TSelectClientDemandFileForm(QWidget* owner)
    : TSelectAttachmentForm(DemandDocumentKind(), owner) {
    setObjectName(QStringLiteral("SelectClientDemandFileForm"));
}

// The new window gets this list as its owner.
TEditAttachmentForm* TSelectClientDemandFileForm::CreateRecordWindow() {
    return new TEditClientDemandFileForm(this);
}
