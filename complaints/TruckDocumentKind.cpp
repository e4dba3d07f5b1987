/*
 * Describes complaint documents as a variation of the general document kind. One static object is
 * refilled on every call, so references handed out earlier show the newest captions too.
 */
#include "complaints/TruckDocumentKind.h"

#include "core/Globals.h"

const TAttachmentKind& TruckDocumentKind() {
    // The captions follow the module title, which may be renamed while the program runs.
    static TAttachmentKind kind;
    // Assigned whole before the overrides, so whatever is not set below keeps the general kind's
    // value.
    kind = DocumentAttachmentKind();
    kind.TableName = QStringLiteral("XB_TRUCK_MASTER_FILE_TABLE");
    kind.OwnerColumn = QStringLiteral("TRUCK_RECORD_ID");
    kind.IdPrefix = QStringLiteral("D");
    kind.ListCaption = TruckTitle + QStringLiteral("电子文档保存浏览窗口");
    kind.RecordCaption = TruckTitle + QStringLiteral("电子文档保存窗口");
    kind.NoRowsToEdit = QStringLiteral("没有") + TruckTitle + QStringLiteral("电子文档资料");
    kind.LayoutFormName = QStringLiteral("SelectClientFileForm");
    kind.LayoutTableName = QStringLiteral("SYS_SELECT_CLIENT_TRUCK_FILE_TABLE");
    kind.StoreWithFile = true;
    kind.ListHeaderWidth = 769;
    return kind;
}
