#include "complaints/SelectClientTruckFileForm.h"

#include "complaints/TruckDocumentKind.h"
#include "core/Globals.h"
#include "core/Messages.h"
#include "core/XBQuery.h"
#include "base/XBFormActions.h"

#include <memory>

TSelectClientTruckFileForm::TSelectClientTruckFileForm(QWidget* owner)
    : TSelectAttachmentForm(TruckDocumentKind(), owner) {
    setObjectName(QStringLiteral("SelectClientTruckFileForm"));
}

TEditAttachmentForm* TSelectClientTruckFileForm::CreateRecordWindow() {
    return new TEditClientTruckFileForm(this);
}

TEditClientTruckFileForm::TEditClientTruckFileForm(QWidget* owner)
    : TEditAttachmentForm(TruckDocumentKind(), owner) {
    setObjectName(QStringLiteral("EditClientTruckFileForm"));
}

void ShowTruckDocuments(TXBQuery* complaints, const TRightsData& rights, int height) {
    if (!XBHasRecords(complaints)) {
        ShowInfoMessage(QStringLiteral("没有") + TruckTitle + QStringLiteral("记录,不能有") + TruckTitle +
                        QStringLiteral("电子文档"));
        return;
    }
    const auto list = std::make_unique<TSelectClientTruckFileForm>();
    list->MasterQuery = complaints;
    list->Rights = rights;
    list->Rights.PrintRight = false;
    if (height > 0) {
        list->setMinimumHeight(height);
        list->setMaximumHeight(height);
    }
    ForceFocus(list.get());
    list->showModal();
}
