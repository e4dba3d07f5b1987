#pragma once
// The documents of the complaint current in the caller's complaint list: the attachment list of
// that kind, and its record window.
#include "records/EditAttachmentForm.h"
#include "records/SelectAttachmentForm.h"

class TSelectClientTruckFileForm : public TSelectAttachmentForm {
    Q_OBJECT
public:
    explicit TSelectClientTruckFileForm(QWidget* owner = nullptr);

protected:
    TEditAttachmentForm* CreateRecordWindow() override;
};

class TEditClientTruckFileForm : public TEditAttachmentForm {
    Q_OBJECT
public:
    explicit TEditClientTruckFileForm(QWidget* owner = nullptr);
};

// What the complaint lists do for their documents button: on an empty list "没有<title>记录,不能有
// <title>电子文档"; otherwise the list over `complaints` shown modally with `rights` (the add right
// governs adding, editing and deleting documents); `height`, when given, fixes its height.
void ShowTruckDocuments(TXBQuery* complaints, const TRightsData& rights, int height = 0);
