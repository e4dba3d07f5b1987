/*
 * Builds the two kinds of attachment as plain values, starting from the defaults in
 * TAttachmentKind. Table, owner column, identifier prefix and window captions are left for the
 * entity to fill in before the kind is used. AttachFileToRow and OpenAttachmentOfRow branch on
 * these values, so a difference in behaviour is set here.
 */
#include "records/AttachmentKind.h"

// What is left unset matters too: no filter or extensions accepts any file, an empty NothingToOpen
// makes opening a row without a file silent, and BrowseFirst stays false, so export is offered
// first.
TAttachmentKind DocumentAttachmentKind() {
    TAttachmentKind k;
    k.RecordIdColumn = QStringLiteral("FILE_RECORD_ID");
    k.TitleColumn = QStringLiteral("FILE_TITLE_NAME");
    k.OrderColumn = QStringLiteral("FILE_ORDER");
    k.TitleCaption = QStringLiteral("文件名称");
    k.OrderClause = QStringLiteral(" ORDER BY FILE_ORDER,FILE_TITLE_NAME");
    k.OpenButtonCaption = QStringLiteral("浏览电子文档");
    k.FileHint = QStringLiteral("电子文件选择");
    k.Word = QStringLiteral("电子文档");
    k.ChooseFileMessage = QStringLiteral("必须选择要保存的电子文档");
    k.SaveFailedMessage = QStringLiteral("电子文档保存过程发生错误");
    k.MissingMessage = QStringLiteral("电子文档不存在");
    k.ExportedMessage = QStringLiteral("电子文档成功导出到：");
    k.ExportFailedRecord = QStringLiteral("电子文档导出错误");
    k.ExportFailedList = QStringLiteral("电子文档复制错误");
    k.ViewFailedMessage = QStringLiteral("电子文档复制错误");
    k.ExportChoice = QStringLiteral("导出电子文档");
    k.BrowseChoice = QStringLiteral("浏览电子文档");
    return k;
}

TAttachmentKind PictureAttachmentKind() {
    TAttachmentKind k;
    k.RecordIdColumn = QStringLiteral("PICTURE_RECORD_ID");
    k.TitleColumn = QStringLiteral("PICTURE_TITLE_NAME");
    k.OrderColumn = QStringLiteral("PICTURE_ORDER");
    k.TitleCaption = QStringLiteral("图片名称");
    // The clause repeats the names in OrderColumn and TitleColumn as text, so they have to change
    // together. Rows of equal order are sorted by title.
    k.OrderClause = QStringLiteral(" ORDER BY PICTURE_ORDER,PICTURE_TITLE_NAME");
    k.OrderMaxLength = 4;
    k.OpenButtonCaption = QStringLiteral("浏览图片");
    k.FileHint = QStringLiteral("电子文件选择");
    k.OpenFilter = QStringLiteral("BMP JPG JPEG (*.BMP *.JPG *.JPEG *.bmp *.jpg *.jpeg)");
    // AttachFileToRow raises the chosen extension to upper case before looking it up here, so
    // "photo.jpg" is found as ".JPG"; a lower-case entry would never match.
    k.Extensions = {QStringLiteral(".BMP"), QStringLiteral(".JPG"), QStringLiteral(".JPEG")};
    k.Pictures = true;
    k.Word = QStringLiteral("图片文件");
    k.ChooseFileMessage = QStringLiteral("必须选择要保存的图片文件");
    k.FormatMessage = QStringLiteral("图片格式必须是: BMP 、JPG 或 JPEG 格式");
    k.SaveFailedMessage = QStringLiteral("图片文件保存过程发生错误");
    k.MissingMessage = QStringLiteral("图片文件不存在");
    k.ExportedMessage = QStringLiteral("图片文件成功导出到：");
    k.ExportFailedRecord = QStringLiteral("图片文件复制错误");
    k.ExportFailedList = QStringLiteral("图片文件复制错误");
    k.ViewFailedMessage = QStringLiteral("图片文件复制错误");
    k.NothingToOpen = QStringLiteral("没有保存的图片");
    k.ExportChoice = QStringLiteral("导出图片");
    k.BrowseChoice = QStringLiteral("浏览图片");
    k.BrowseFirst = true;
    k.ViewerCaption = QStringLiteral("图片显示窗口");
    return k;
}
