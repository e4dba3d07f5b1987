/*
 * Describes the documents of return visits to the shared attachment windows and opens their list
 * for the current visit. DemandDocumentKind changes a copy of the general document settings and
 * hands out one shared object; ShowDemandDocuments fills a list window from the visit dataset and
 * runs it modally.
 */
#include "visits/DemandDocumentKind.h"

#include "base/XBChild.h"
#include "base/XBFormActions.h"
#include "core/Globals.h"
#include "core/Messages.h"
#include "core/XBQuery.h"
#include "visits/SelectClientDemandFileForm.h"

#include <memory>

const TAttachmentKind& DemandDocumentKind() {
    static TAttachmentKind kind = [] {
        // What is not assigned below stays as DocumentAttachmentKind has it.
        TAttachmentKind k = DocumentAttachmentKind();
        k.TableName = QStringLiteral("XB_DEMAND_MASTER_FILE_TABLE");
        k.OwnerColumn = QStringLiteral("DEMAND_RECORD_ID");
        k.IdPrefix = QStringLiteral("C");
        k.LayoutFormName = QStringLiteral("SelectClientFileForm");
        k.LayoutTableName = QStringLiteral("SYS_SELECT_CLIENT_DEMAND_FILE_TABLE");
        k.ListSaveButtons = false;
        k.ListHeaderWidth = 769;
        return k;
    }();
    // These texts are rebuilt on each call, outside the one-time initialiser. The object is
    // shared, so a reference obtained earlier shows the new texts too.
    kind.ListCaption = DemandTitle + QStringLiteral("电子文档保存浏览窗口");
    kind.RecordCaption = DemandTitle + QStringLiteral("电子文档保存窗口");
    kind.NoRowsToEdit = QStringLiteral("没有") + DemandTitle + QStringLiteral("电子文档资料");
    return kind;
}

void ShowDemandDocuments(TXBQuery* visits, const TRightsData& rights, int height) {
    if (!XBHasRecords(visits)) {
        ShowInfoMessage(QStringLiteral("没有") + DemandTitle + QStringLiteral("记录,不能有") + DemandTitle +
                        QStringLiteral("电子文档"));
        return;
    }
    const auto list = std::make_unique<TSelectClientDemandFileForm>();
    // Key, header and rights must be set before showModal, which returns only when the list is
    // closed.
    list->OwnerRecordID = visits->FieldByName(QStringLiteral("DEMAND_RECORD_ID"))->AsString();
    list->HeaderText = JoinedHeaderLine(
        visits, {{DemandFieldCaption.value(QStringLiteral("DEMAND_ID")), QStringLiteral("DEMAND_ID")},
                 {ClientFieldCaption.value(QStringLiteral("CLIENT_ID")), QStringLiteral("CLIENT_ID")},
                 {ClientFieldCaption.value(QStringLiteral("CLIENT_NAME")), QStringLiteral("CLIENT_NAME")}});
    list->Rights = rights;
    if (height > 0) list->setFixedHeight(height);
    ForceFocus(list.get());
    list->showModal();
}
