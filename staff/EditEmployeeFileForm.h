#pragma once
// The record window of one of the documents of an employee.
#include "records/EditAttachmentForm.h"

class TEditEmployeeFileForm : public TEditAttachmentForm {
    Q_OBJECT
public:
    explicit TEditEmployeeFileForm(QWidget* owner = nullptr);
};
