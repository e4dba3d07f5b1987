#include "dispatch/ServerDocumentKind.h"

#include "core/Globals.h"

const TAttachmentKind& ServerDocumentKind() {
    static const TAttachmentKind kind = [] {
        TAttachmentKind k;
        k.TableName = QStringLiteral("XB_SERVER_MASTER_FILE_TABLE");
        k.OwnerColumn = QStringLiteral("SERVER_RECORD_ID");
        k.RecordIdColumn = QStringLiteral("FILE_RECORD_ID");
        k.TitleColumn = QStringLiteral("FILE_TITLE_NAME");
        k.OrderColumn = QStringLiteral("FILE_ORDER");
        k.IdPrefix = QStringLiteral("D");
        k.TitleCaption = QStringLiteral("文件名称");
        k.OrderClause = QStringLiteral(" ORDER BY FILE_ORDER,FILE_TITLE_NAME");
        k.OrderMaxLength = 5;
        k.HeaderColumns = {QStringLiteral("SERVER_ID"), QStringLiteral("CLIENT_ID"),
                           QStringLiteral("CLIENT_NAME"), QStringLiteral("ENDPRODUCT_NAME")};
        k.HeaderCaptions = &ClientFieldCaption;
        k.OtherHeaderCaptions.insert(QStringLiteral("SERVER_ID"), &ServerFieldCaption);
        k.RecordHeaderColumns = {QStringLiteral("SERVER_ID"), QStringLiteral("CLIENT_ID"),
                                 QStringLiteral("CLIENT_NAME")};
        k.RecordHeaderCaptions = &ServerFieldCaption;
        k.ListCaption = QStringLiteral("电子文档保存浏览窗口");
        k.RecordCaption = QStringLiteral("电子文档保存窗口");
        k.OpenButtonCaption = QStringLiteral("浏览电子文档");
        k.LayoutFormName = QStringLiteral("SelectClientFileForm");
        k.LayoutTableName = QStringLiteral("SYS_SELECT_CLIENT_TRUCK_FILE_TABLE");
        k.FileHint = QStringLiteral("电子文件选择");
        k.Word = QStringLiteral("电子文档");
        k.ChooseFileMessage = QStringLiteral("必须选择要保存的电子文档");
        k.SaveFailedMessage = QStringLiteral("电子文档保存过程发生错误");
        k.MissingMessage = QStringLiteral("电子文档不存在");
        k.ExportedMessage = QStringLiteral("电子文档成功导出到：");
        k.ExportFailedRecord = QStringLiteral("电子文档导出错误");
        k.ExportFailedList = QStringLiteral("电子文档复制错误");
        k.ViewFailedMessage = QStringLiteral("电子文档复制错误");
        k.NoRowsToEdit = QStringLiteral("没有售后服务派工单电子文档资料");
        k.ExportChoice = QStringLiteral("导出电子文档");
        k.BrowseChoice = QStringLiteral("浏览电子文档");
        return k;
    }();
    return kind;
}
