/*
 * Describes how employee documents and employee pictures are stored and listed, as two variations
 * on the general attachment kinds. Each description starts from the general kind, has its employee
 * values written over it, and is kept as a constant from the first call on. Both name the same
 * owner column, which ties a row to its employee.
 */
#include "staff/EmployeeAttachmentKinds.h"

const TAttachmentKind& EmployeeDocumentKind() {
    static const TAttachmentKind kind = [] {
        // A copy, so values not set below stay those of the general document kind, which is itself
        // left unchanged.
        TAttachmentKind k = DocumentAttachmentKind();
        k.TableName = QStringLiteral("XB_EMPLOYEE_MASTER_FILE_TABLE");
        k.OwnerColumn = QStringLiteral("EMPLOYEE_RECORD_ID");
        k.IdPrefix = QStringLiteral("F");
        k.OrderMaxLength = 4;
        k.OrderListed = false;
        k.ListCaption = QStringLiteral("员工电子文档保存浏览窗口");
        k.RecordCaption = QStringLiteral("员工电子文档保存窗口");
        // The documents' layouts have always been kept under this key.
        k.LayoutFormName = QStringLiteral("SelectClientFileForm");
        k.LayoutTableName = QStringLiteral("SYS_SELECT_EMPLOYEE_FILE_TABLE");
        k.NoRowsToEdit = QStringLiteral("没有员工电子文档资料");
        k.ListHeaderWidth = 769;
        return k;
    }();
    return kind;
}

const TAttachmentKind& EmployeePictureKind() {
    static const TAttachmentKind kind = [] {
        // Unlike the documents, the pictures set neither OrderMaxLength nor OrderListed, so the
        // general picture kind decides both.
        TAttachmentKind k = PictureAttachmentKind();
        k.TableName = QStringLiteral("XB_EMPLOYEE_MASTER_PICTURE_TABLE");
        k.OwnerColumn = QStringLiteral("EMPLOYEE_RECORD_ID");
        k.IdPrefix = QStringLiteral("G");
        k.ListCaption = QStringLiteral("员工图片资料保存浏览窗口");
        k.RecordCaption = QStringLiteral("员工图片保存窗口");
        k.LayoutFormName = QStringLiteral("SelectEmployeePictureForm");
        k.LayoutTableName = QStringLiteral("SYS_SELECT_EMPLOYEE_PICTURE_TABLE");
        k.NoRowsToEdit = QStringLiteral("没有员工图片资料");
        k.ListHeaderWidth = 769;
        return k;
    }();
    return kind;
}
