#pragma once
// The documents of one employee: the attachment list of that kind. The caller sets OwnerRecordID
// (the employee's EMPLOYEE_RECORD_ID), HeaderText (name and department path) and Rights.
#include "records/SelectAttachmentForm.h"

class TSelectEmployeeFileForm : public TSelectAttachmentForm {
    Q_OBJECT
public:
    explicit TSelectEmployeeFileForm(QWidget* owner = nullptr);

protected:
    TEditAttachmentForm* CreateRecordWindow() override;
};
