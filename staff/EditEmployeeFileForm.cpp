/*
 * Binds the general attachment window to the employee document kind and names it.
 */
#include "staff/EditEmployeeFileForm.h"

#include "staff/EmployeeAttachmentKinds.h"

TEditEmployeeFileForm::TEditEmployeeFileForm(QWidget* owner)
    : TEditAttachmentForm(EmployeeDocumentKind(), owner) {
    setObjectName(QStringLiteral("EditEmployeeFileForm"));
}
