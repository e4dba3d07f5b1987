/*
 * Describes to the shared attachment windows how documents of orders are stored, captioned and
 * laid out.
 */
#include "dispatch/ServerDocumentKind.h"

#include "core/Globals.h"

const TAttachmentKind& ServerDocumentKind() {
    // Built on the first call and shared from then on. It starts from DocumentAttachmentKind(), so
    // a setting not assigned here keeps the general document value, and a change there reaches
    // this kind too.
    static const TAttachmentKind kind = [] {
        TAttachmentKind k = DocumentAttachmentKind();
        k.TableName = QStringLiteral("XB_SERVER_MASTER_FILE_TABLE");
        k.OwnerColumn = QStringLiteral("SERVER_RECORD_ID");
        k.IdPrefix = QStringLiteral("D");
        k.HeaderColumns = {QStringLiteral("SERVER_ID"), QStringLiteral("CLIENT_ID"),
                           QStringLiteral("CLIENT_NAME"), QStringLiteral("ENDPRODUCT_NAME")};
        // The client captions serve the header columns, except SERVER_ID, which gets its own entry
        // pointing to the order captions.
        k.HeaderCaptions = &ClientFieldCaption;
        k.OtherHeaderCaptions.insert(QStringLiteral("SERVER_ID"), &ServerFieldCaption);
        k.RecordHeaderColumns = {QStringLiteral("SERVER_ID"), QStringLiteral("CLIENT_ID"),
                                 QStringLiteral("CLIENT_NAME")};
        k.RecordHeaderCaptions = &ServerFieldCaption;
        k.ListCaption = QStringLiteral("电子文档保存浏览窗口");
        k.RecordCaption = QStringLiteral("电子文档保存窗口");
        k.LayoutFormName = QStringLiteral("SelectClientFileForm");
        k.LayoutTableName = QStringLiteral("SYS_SELECT_CLIENT_TRUCK_FILE_TABLE");
        k.ListSaveButtons = false;
        k.NoRowsToEdit = QStringLiteral("没有售后服务派工单电子文档资料");
        return k;
    }();
    return kind;
}
