/*
 * Describes the documents and the pictures of clients by copying the shared presets and overriding
 * the owner, tables and captions. Each description is built at the first call and then shared
 * unchanged.
 */
#include "clients/ClientAttachmentKinds.h"

#include "core/Globals.h"

namespace {
void clientOwner(TAttachmentKind& k) {
    k.OwnerColumn = QStringLiteral("CLIENT_RECORD_ID");
    k.HeaderColumns = {QStringLiteral("CLIENT_ID"), QStringLiteral("CLIENT_NAME"),
                       QStringLiteral("ENDPRODUCT_NAME")};
    k.LayoutFormName = QStringLiteral("SelectClientFileForm");
    // A pointer to the global map, not a copy, so captions loaded after a kind was built still
    // show.
    k.HeaderCaptions = &ClientFieldCaption;
}
} // namespace

const TAttachmentKind& ClientDocumentKind() {
    static const TAttachmentKind kind = [] {
        TAttachmentKind k = DocumentAttachmentKind();
        // Runs on the copied preset, so the client's owner columns replace the preset's.
        clientOwner(k);
        k.TableName = QStringLiteral("XB_CLIENT_MASTER_FILE_TABLE");
        k.IdPrefix = QStringLiteral("A");
        k.OrderMaxLength = 5;
        k.ListCaption = QStringLiteral("客户电子文档保存浏览窗口");
        k.RecordCaption = QStringLiteral("客户电子文档保存窗口");
        k.LayoutTableName = QStringLiteral("SYS_SELECT_CLIENT_FILE_TABLE");
        k.NoRowsToEdit = QStringLiteral("没有客户电子文档资料");
        return k;
    }();
    return kind;
}

const TAttachmentKind& ClientPictureKind() {
    static const TAttachmentKind kind = [] {
        TAttachmentKind k = PictureAttachmentKind();
        clientOwner(k);
        k.TableName = QStringLiteral("XB_CLIENT_MASTER_PICTURE_TABLE");
        // Pictures keep the preset's OrderMaxLength, which the documents set to 5.
        k.IdPrefix = QStringLiteral("B");
        k.ListCaption = QStringLiteral("客户图片保存浏览窗口");
        k.RecordCaption = QStringLiteral("客户图片保存窗口");
        k.LayoutTableName = QStringLiteral("SYS_SELECT_CLIENT_PICTURE_TABLE");
        k.NoRowsToEdit = QStringLiteral("没有图片资料");
        return k;
    }();
    return kind;
}
