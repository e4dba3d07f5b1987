/*
 * Describes the company and department table to the general code tree window, which does the work.
 * The description names the table and its columns, the edit boxes for the root and for
 * departments, the delete guard, and the print and export columns. TDeptForm only passes it to its
 * base, so a change to this window's fields or messages is made in the description.
 */
#include "staff/DeptForm.h"

#include "core/Globals.h"
#include "core/Messages.h"

#include <QWidget>

// The description is built on the first call and then shared by all callers. Being a static local
// it lives until the program ends, so the returned reference stays valid for any window that keeps
// it.
const TCodeTreeKind& DeptTreeKind() {
    static const TCodeTreeKind kind = [] {
        TCodeTreeKind k;
        k.TableName = QStringLiteral("SYS_COMPANY_TABLE");
        k.CodeColumn = QStringLiteral("COMPANY_ID");
        k.NameColumn = QStringLiteral("COMPANY_NAME");
        k.RootCaption = QStringLiteral("公司名称");
        k.MarkLevels = 0;
        k.RealRoot = true;
        k.RootParent = QStringLiteral("G002");
        k.RootPanelCaption = QStringLiteral("公司资料");
        // These boxes edit the company's own row; departments get the shorter NodeBoxes below.
        // Captions are held separately from ExtraFields and differ in places: ACCOUNT_NUMBER is
        // "公司帐号" here and "银行账号" there, so renaming one leaves the other as it was.
        k.RootBoxes = {{QStringLiteral("COMPANY_NAME"), QStringLiteral("公司名称"), 0, 200},
                       {QStringLiteral("COMPANY_POSTCODE"), QStringLiteral("邮编"), 0, 70, true},
                       {QStringLiteral("COMPANY_FAX"), QStringLiteral("传真"), 0, 110, true},
                       {QStringLiteral("COMPANY_PHONE"), QStringLiteral("电话"), 0, 200},
                       {QStringLiteral("COMPANY_ADDRESS"), QStringLiteral("单位地址"), 0, 300},
                       {QStringLiteral("COMPANY_EMAIL"), QStringLiteral("E_MAIL"), 0, 200},
                       {QStringLiteral("COMPANY_BANK"), QStringLiteral("开户银行"), 0, 200},
                       {QStringLiteral("ACCOUNT_NUMBER"), QStringLiteral("公司帐号"), 0, 200},
                       {QStringLiteral("NOTE"), QStringLiteral("备注"), 0, 300}};
        // The global name is set first because the caption is built from it. Without a main window
        // only the global changes.
        k.RootNameSaved = [](const QString& name) {
            CompanyName = name;
            if (QWidget* main = ApplicationMainWindow())
                main->setWindowTitle(CompanyName + QStringLiteral("vivuzodu"));
        };
        k.FormName = QStringLiteral("DeptForm");
        k.WindowCaption = QStringLiteral("公司部门资料录入编辑窗口");
        k.ComposeName = QStringLiteral("基本数据录入编辑");
        k.ProgramName = QStringLiteral("公司部门录入编辑");
        k.HelpTopic = 11;
        k.NameCaption = QStringLiteral("单位名称");
        k.NameBoxCaption = QStringLiteral("部门名称");
        k.OrderCaption = QStringLiteral("序号");
        k.CodeRequired = true;
        // Naming std::pair in the first entry gives the braced list its element type; the other
        // entries convert to it. Captions go through fromUtf8 because Latin-1 would garble the
        // Chinese text, while the column names are plain ASCII.
        for (const auto& [column, caption] : {std::pair{"COMPANY_ADDRESS", "单位地址"},
                                              {"COMPANY_POSTCODE", "邮编"},
                                              {"COMPANY_PHONE", "电话"},
                                              {"COMPANY_FAX", "传真"},
                                              {"COMPANY_EMAIL", "电子邮箱"},
                                              {"ACCOUNT_NUMBER", "银行账号"},
                                              {"COMPANY_BANK", "开户银行"}})
            k.ExtraFields.push_back(
                FieldsDataOf(QLatin1String(column), QString::fromUtf8(caption), QStringLiteral("C")));
        k.ExtraFields.push_back(FieldsDataOf(QStringLiteral("PRIOR_ID"), QStringLiteral("PRIOR_ID"),
                                             QStringLiteral("C"), {}, true, true));
        // Typed names keep to 20 bytes, although the column holds 40.
        k.NodeBoxes = {{QStringLiteral("ORDER_ID"), QStringLiteral("序号"), 0, 80},
                       {QStringLiteral("COMPANY_NAME"), QStringLiteral("部门名称"), 20},
                       {QStringLiteral("COMPANY_PHONE"), QStringLiteral("部门电话")},
                       {QStringLiteral("NOTE"), QStringLiteral("备注")}};
        k.NodePanelCaption = QStringLiteral("部门资料");
        k.LevelLimitMessage = QStringLiteral("部门只能有四级");
        k.ChildrenMessage = QStringLiteral("请先删除该部门的下级部门");
        // The count matches the code exactly, so employees of a lower department don't count
        // against the one above it. Those lower departments have to be deleted first, as the
        // message above says, and each then meets this guard itself.
        k.UseGuards = {
            {QStringLiteral("XB_EMPLOYEE_TABLE"),
             QStringLiteral("SELECT COUNT(COMPANY_ID) FROM XB_EMPLOYEE_TABLE WHERE COMPANY_ID = :CODE"),
             QStringLiteral("有该部门的员工记录,该部门记录不能删除")}};
        k.PrintTitle = QStringLiteral("公司部门资料");
        k.PreviewClosesWithWindow = true;
        k.OutlineColumns = {QStringLiteral("COMPANY_PHONE"), QStringLiteral("NOTE")};
        k.PrintNameCaption = QStringLiteral("名称");
        k.PrintValueCaption = QStringLiteral("联系电话");
        // Export headings are independent of the edit captions: COMPANY_NAME is "部门名称" in the node
        // boxes but "任职部门" in the export.
        k.ExportFields = {{QStringLiteral("COMPANY_NAME"), QStringLiteral("任职部门")},
                          {QStringLiteral("COMPANY_PHONE"), QStringLiteral("电话")},
                          {QStringLiteral("NOTE"), QStringLiteral("备注")}};
        return k;
    }();
    return kind;
}

TDeptForm::TDeptForm(QWidget* owner) : TCodeTreeForm(DeptTreeKind(), owner) {}
