#pragma once
// The record window of one of the documents of a client.
#include "records/EditAttachmentForm.h"

class TEditClientFileForm : public TEditAttachmentForm {
    Q_OBJECT
public:
    explicit TEditClientFileForm(QWidget* owner = nullptr);
};
