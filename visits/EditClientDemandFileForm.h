#pragma once
// The record window of one of the documents of a return visit.
#include "records/EditAttachmentForm.h"

class TEditClientDemandFileForm : public TEditAttachmentForm {
    Q_OBJECT
public:
    explicit TEditClientDemandFileForm(QWidget* owner = nullptr);
};
