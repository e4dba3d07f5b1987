#pragma once
// The record window of one of the documents of an order.
#include "records/EditAttachmentForm.h"

class TEditClientServerFileForm : public TEditAttachmentForm {
    Q_OBJECT
public:
    explicit TEditClientServerFileForm(QWidget* owner = nullptr);
};
