/*
 * Describes the part-type tree as data (table, columns, captions, messages and deletion guards)
 * and hands it to TCodeTreeForm, which supplies the behaviour; the form class adds nothing but
 * this choice.
 */
#include "staff/AdjunctTypeForm.h"

const TCodeTreeKind& AdjunctTypeTreeKind() {
    // Built once, at the first call, and kept until the program ends, so callers may hold on to
    // the returned reference.
    static const TCodeTreeKind kind = [] {
        TCodeTreeKind k;
        k.TableName = QStringLiteral("XB_ADJUNCT_TYPE_TABLE");
        k.CodeColumn = QStringLiteral("ADJUNCT_TYPE_ID");
        k.NameColumn = QStringLiteral("ADJUNCT_TYPE_NAME");
        k.RootCaption = QStringLiteral("配件类别");
        k.Codes = TCodeTreeCodes::Timestamp;
        k.FormName = QStringLiteral("AdjunctTypeForm");
        k.WindowCaption = QStringLiteral("配件类别资料录入编辑窗口");
        k.ComposeName = QStringLiteral("基本数据录入编辑");
        k.ProgramName = QStringLiteral("配件类别录入编辑");
        k.HelpTopic = 7;
        k.NameCaption = QStringLiteral("配件类别");
        k.NameBoxCaption = QStringLiteral("配件类别");
        k.OrderCaption = QStringLiteral("记录编号");
        k.LevelLimitMessage = QStringLiteral("配件类别只能有四级");
        k.ChildrenMessage = QStringLiteral("请先删除该配件类别的下级配件类别");
        // Each guard joins a table, a count of its rows that hold the code, and the message for a
        // refused deletion. COUNT gives one row even when nothing matches, so an unused type
        // yields 0.
        k.UseGuards = {
            {QStringLiteral("XB_CLIENT_ADJUNCT_TABLE"),
             QStringLiteral(
                 "SELECT COUNT(ADJUNCT_TYPE_ID) FROM XB_CLIENT_ADJUNCT_TABLE WHERE ADJUNCT_TYPE_ID = :CODE"),
             QStringLiteral("客户资料里有客户购买产品下的该配件类别下的配件资料,不能删除该配件类别")},
            {QStringLiteral("XB_SERVER_ADJUNCT_TABLE"),
             QStringLiteral(
                 "SELECT COUNT(ADJUNCT_TYPE_ID) FROM XB_SERVER_ADJUNCT_TABLE WHERE ADJUNCT_TYPE_ID = :CODE"),
             QStringLiteral("客户服务派工单里的更换配件资料里有该配件类别下的配件资料,不能删除该配件类别")}};
        k.PrintTitle = QStringLiteral("配件类别资料列表");
        k.PrintNameCaption = QStringLiteral("配件类别");
        return k;
    }();
    return kind;
}

TAdjunctTypeForm::TAdjunctTypeForm(QWidget* owner) : TCodeTreeForm(AdjunctTypeTreeKind(), owner) {}
