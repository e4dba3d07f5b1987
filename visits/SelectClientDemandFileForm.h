#pragma once
// The documents of one return visit: the attachment list of that kind.
#include "records/SelectAttachmentForm.h"

class TSelectClientDemandFileForm : public TSelectAttachmentForm {
    Q_OBJECT
public:
    explicit TSelectClientDemandFileForm(QWidget* owner = nullptr);

protected:
    TEditAttachmentForm* CreateRecordWindow() override;
};
