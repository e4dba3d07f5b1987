/*
 * Lists one employee's documents in the shared attachment window and supplies the matching record
 * window, owned by this list.
 */
#include "staff/SelectEmployeeFileForm.h"

#include "staff/EditEmployeeFileForm.h"
#include "staff/EmployeeAttachmentKinds.h"

TSelectEmployeeFileForm::TSelectEmployeeFileForm(QWidget* owner)
    : TSelectAttachmentForm(EmployeeDocumentKind(), owner) {
    setObjectName(QStringLiteral("SelectEmployeeFileForm"));
}

TEditAttachmentForm* TSelectEmployeeFileForm::CreateRecordWindow() {
    return new TEditEmployeeFileForm(this);
}
