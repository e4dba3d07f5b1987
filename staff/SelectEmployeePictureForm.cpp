/*
 * Configures the attachment picker for employee pictures and supplies the window that edits a
 * picture record, created with this form as its owner.
 */
#include "staff/SelectEmployeePictureForm.h"

#include "staff/EditEmployeePictureForm.h"
#include "staff/EmployeeAttachmentKinds.h"

TSelectEmployeePictureForm::TSelectEmployeePictureForm(QWidget* owner)
    : TSelectAttachmentForm(EmployeePictureKind(), owner) {
    setObjectName(QStringLiteral("SelectEmployeePictureForm"));
}

TEditAttachmentForm* TSelectEmployeePictureForm::CreateRecordWindow() {
    return new TEditEmployeePictureForm(this);
}
