#pragma once
// The record window of one of the pictures of a client.
#include "records/EditAttachmentForm.h"

class TEditClientPictureForm : public TEditAttachmentForm {
    Q_OBJECT
public:
    explicit TEditClientPictureForm(QWidget* owner = nullptr);
};
