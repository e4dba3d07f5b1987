/*
 * Binds the shared attachment list to the documents of orders: the constructor passes the kind,
 * CreateRecordWindow supplies the matching record window, and ShowServerDocuments sets the master
 * query and the rights before the modal run.
 */
#include "dispatch/SelectClientServerFileForm.h"

#include "core/Messages.h"
#include "core/XBQuery.h"
#include "dispatch/EditClientServerFileForm.h"
#include "dispatch/ServerDocumentKind.h"
#include "base/XBFormActions.h"

#include <memory>

TSelectClientServerFileForm::TSelectClientServerFileForm(QWidget* owner)
    : TSelectAttachmentForm(ServerDocumentKind(), owner) {
    setObjectName(QStringLiteral("SelectClientServerFileForm"));
}

TEditAttachmentForm* TSelectClientServerFileForm::CreateRecordWindow() {
    return new TEditClientServerFileForm(this);
}

void ShowServerDocuments(TXBQuery* orders, const TRightsData& rights, bool viewOnly) {
    if (!XBHasRecords(orders)) {
        ShowInfoMessage(QStringLiteral("没有售后服务派工记录,不能有售后服务派工电子文档"));
        return;
    }
    const auto list = std::make_unique<TSelectClientServerFileForm>();
    list->MasterQuery = orders;
    list->Rights = rights;
    // Narrowed after the assignment above, which would otherwise overwrite the two flags.
    if (viewOnly) {
        list->Rights.AddRight = false;
        list->Rights.PrintRight = false;
    }
    ForceFocus(list.get());
    list->showModal();
}
