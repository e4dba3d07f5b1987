/*
 * Describes the client region tree as data and hands that description to the general code tree
 * editor, which does the work.
 */
#include "clients/ClientRegionForm.h"

const TCodeTreeKind& ClientRegionTreeKind() {
    // Built at the first call and kept until the program ends, so callers may hold the reference.
    static const TCodeTreeKind kind = [] {
        TCodeTreeKind k;
        k.TableName = QStringLiteral("XB_CLIENT_REGION_TABLE");
        k.CodeColumn = QStringLiteral("CLIENT_REGION_ID");
        k.NameColumn = QStringLiteral("CLIENT_REGION_NAME");
        k.RootCaption = QStringLiteral("客户区域");
        k.FormName = QStringLiteral("ClientRegionForm");
        k.WindowCaption = QStringLiteral("客户区域资料录入编辑窗口");
        k.ComposeName = QStringLiteral("基本数据录入编辑");
        k.ProgramName = QStringLiteral("客户区域录入编辑");
        k.HelpTopic = 7;
        k.NameCaption = QStringLiteral("客户区域");
        k.NameBoxCaption = QStringLiteral("区域名称");
        k.OrderCaption = QStringLiteral("记录编号");
        k.LevelLimitMessage = QStringLiteral("客户区域只能有四级");
        k.ChildrenMessage = QStringLiteral("请先删除该客户区域的下级客户区域");
        // Counts the clients placed directly in the region :CODE. Clients of lower regions need no
        // count here, as ChildrenMessage asks for those regions to be deleted first.
        k.UseGuards = {
            {{},
             QStringLiteral(
                 "SELECT COUNT(CLIENT_REGION_ID) FROM XB_CLIENT_TABLE WHERE CLIENT_REGION_ID = :CODE"),
             QStringLiteral("客户资料管理窗口里有该客户区域下的客户资料,不能删除该客户区域")}};
        k.PrintTitle = QStringLiteral("客户区域列表");
        return k;
    }();
    return kind;
}

TClientRegionForm::TClientRegionForm(QWidget* owner) : TCodeTreeForm(ClientRegionTreeKind(), owner) {}
