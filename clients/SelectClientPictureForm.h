#pragma once
// The pictures of the client current in the caller's dataset: the attachment list of that kind.
#include "records/SelectAttachmentForm.h"

class TSelectClientPictureForm : public TSelectAttachmentForm {
    Q_OBJECT
public:
    explicit TSelectClientPictureForm(QWidget* owner = nullptr);

protected:
    TEditAttachmentForm* CreateRecordWindow() override;
};
