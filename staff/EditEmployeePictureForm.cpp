/*
 * Binds the shared attachment record window to the kind that EmployeePictureKind returns.
 */
#include "staff/EditEmployeePictureForm.h"

#include "staff/EmployeeAttachmentKinds.h"

TEditEmployeePictureForm::TEditEmployeePictureForm(QWidget* owner)
    : TEditAttachmentForm(EmployeePictureKind(), owner) {
    setObjectName(QStringLiteral("EditEmployeePictureForm"));
}
