#pragma once
// The record window of one of the pictures of an employee.
#include "records/EditAttachmentForm.h"

class TEditEmployeePictureForm : public TEditAttachmentForm {
    Q_OBJECT
public:
    explicit TEditEmployeePictureForm(QWidget* owner = nullptr);
};
