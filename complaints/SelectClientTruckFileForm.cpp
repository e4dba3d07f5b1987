/*
 * Shows and edits the documents of one complaint through the shared attachment windows.
 * ShowTruckDocuments copies the current complaint's key and header text into a modal list, and the
 * list creates its own record window through CreateRecordWindow. Both windows are built on
 * TruckDocumentKind(), so their table and captions agree.
 */
#include "complaints/SelectClientTruckFileForm.h"

#include "base/XBFormActions.h"
#include "complaints/TruckDocumentKind.h"
#include "core/Globals.h"
#include "core/Messages.h"
#include "core/XBQuery.h"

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
    // Without a current row there is no key or header text to read, so the message ends the call
    // before a window is built.
    if (!XBHasRecords(complaints)) {
        ShowInfoMessage(QStringLiteral("没有") + TruckTitle + QStringLiteral("记录,不能有") + TruckTitle +
                        QStringLiteral("电子文档"));
        return;
    }
    const auto list = std::make_unique<TSelectClientTruckFileForm>();
    // The list holds the complaint's values; it does not step through the caller's complaints.
    list->OwnerRecordID = complaints->FieldByName(QStringLiteral("TRUCK_RECORD_ID"))->AsString();
    list->HeaderText = JoinedHeaderLine(
        complaints,
        {{TruckFieldCaption.value(QStringLiteral("TRUCK_ID")), QStringLiteral("TRUCK_ID")},
         {ClientFieldCaption.value(QStringLiteral("CLIENT_ID")), QStringLiteral("CLIENT_ID")},
         {ClientFieldCaption.value(QStringLiteral("CLIENT_NAME")), QStringLiteral("CLIENT_NAME")}});
    list->Rights = rights;
    // Taken away on the list's own copy; the caller's rights keep their print right.
    list->Rights.PrintRight = false;
    // Equal minimum and maximum pin the height; the default 0 leaves the form its own.
    if (height > 0) {
        list->setMinimumHeight(height);
        list->setMaximumHeight(height);
    }
    ForceFocus(list.get());
    list->showModal();
}
