#pragma once
// The documents of the order current in the caller's order list: the attachment list of that kind.
#include "records/SelectAttachmentForm.h"

class TSelectClientServerFileForm : public TSelectAttachmentForm {
    Q_OBJECT
public:
    explicit TSelectClientServerFileForm(QWidget* owner = nullptr);

protected:
    TEditAttachmentForm* CreateRecordWindow() override;
};

// What the order lists do for their documents button: on an empty list
// "没有售后服务派工记录,不能有售后服务派工电子文档"; otherwise the list over `orders` shown modally
// with `rights` (`viewOnly`: the read-only list's, without adding, editing or deleting).
void ShowServerDocuments(TXBQuery* orders, const TRightsData& rights, bool viewOnly);
