/*
 * Describes the product-type tree as data and leaves the window's behaviour to TCodeTreeForm. The
 * description is built on the first call and lives until the program ends, so the reference handed
 * to the form stays valid.
 */
#include "staff/EndproductTypeForm.h"

const TCodeTreeKind& EndproductTypeTreeKind() {
    static const TCodeTreeKind kind = [] {
        TCodeTreeKind k;
        k.TableName = QStringLiteral("BOM_ENDPRODUCT_TYPE_TABLE");
        k.CodeColumn = QStringLiteral("ENDPRODUCT_TYPE_ID");
        k.NameColumn = QStringLiteral("ENDPRODUCT_TYPE_NAME");
        k.RootCaption = QStringLiteral("产品类别");
        k.FormName = QStringLiteral("EndproductTypeForm");
        k.WindowCaption = QStringLiteral("产品类别资料录入编辑窗口");
        k.ComposeName = QStringLiteral("基本数据录入编辑");
        k.ProgramName = QStringLiteral("产品类别录入编辑");
        k.HelpTopic = 7;
        k.NameCaption = QStringLiteral("产品类别");
        k.NameBoxCaption = QStringLiteral("产品类别");
        k.OrderCaption = QStringLiteral("记录编号");
        k.LevelLimitMessage = QStringLiteral("产品类别只能有四级");
        k.ChildrenMessage = QStringLiteral("请先删除该产品类别的下级产品类别");
        // Counts the clients that refer to the type's code; if there are some, deletion is refused
        // with this message. Another table that comes to refer to product types needs its own
        // entry here.
        k.UseGuards = {{{},
                        QStringLiteral("SELECT COUNT(ENDPRODUCT_TYPE_ID) FROM XB_CLIENT_TABLE WHERE "
                                       "ENDPRODUCT_TYPE_ID = :CODE"),
                        QStringLiteral("有购买该产品类别的客户资料，不能删除该产品类别")}};
        k.CanPrint = false;
        return k;
    }();
    return kind;
}

TEndproductTypeForm::TEndproductTypeForm(QWidget* owner) : TCodeTreeForm(EndproductTypeTreeKind(), owner) {}
