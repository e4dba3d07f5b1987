#pragma once
// The documents of the client current in the caller's dataset: the attachment list of that kind.
#include "records/SelectAttachmentForm.h"

class TSelectClientFileForm : public TSelectAttachmentForm {
    Q_OBJECT
public:
    explicit TSelectClientFileForm(QWidget* owner = nullptr);

protected:
    TEditAttachmentForm* CreateRecordWindow() override;
};
