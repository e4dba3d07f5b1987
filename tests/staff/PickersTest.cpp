// The type, department and employee pickers and the name pickers of the find dialogs, shown
// modally with scripts in place of the operator.
#include "controls/XBNDBGrid.h"
#include "controls/XBTreeView.h"
#include "core/ConditionBuilders.h"
#include "core/Globals.h"
#include "core/XBQuery.h"
#include "platform/db/Query.h"
#include "staff/NamePickers.h"
#include "staff/SelectAdjunctTypeForm.h"
#include "staff/SelectDeptForm.h"
#include "staff/SelectEmployeeForm.h"
#include "staff/SelectEndproductTypeForm.h"
#include "tests/staff/StaffTestSupport.h"
#include "tests/support/StatementLog.h"
#include "tests/support/WidgetEvents.h"

#include <QCheckBox>
#include <QPushButton>
#include <QTableView>
#include <QTest>

namespace {

// Four levels of departments below the company, with employees at every level.
class Pickers : public StaffTest {
protected:
    Pickers() {
        CompanyName = "某公司";
        dept("G001", "G002", "某公司", 1);
        dept("101", "G001", "销售部", 1);
        dept("101001", "101", "一组", 1);
        dept("101001001", "101001", "一班", 1);
        dept("101001001001", "101001001", "一队", 1);
        dept("102", "G001", "服务部", 2);
        dept("103", "G001", "空部门", 3);
        employee("E1", "G001", "00001", "总经理");
        employee("E2", "101", "00005", "销售经理");
        employee("E3", "101001", "00003", "组长");
        employee("E4", "101001001", "00004", "班长");
        employee("E5", "101001001001", "00002", "队员");
        employee("E6", "102", "00006", "服务员");
    }
    // Shows the window modally; `drive` runs while it is shown and may set the result.
    int show(ui::TForm& window, const std::function<void()>& drive, int result = -1) {
        pushScript([&, result](ui::TForm*) {
            drive();
            return result;
        });
        return window.showModal();
    }
    static QStringList names(TDataSet* q) {
        QStringList out;
        for (q->First(); !q->Eof(); q->Next())
            out << q->FieldByName("EMPLOYEE_NAME")->AsString();
        return out;
    }
};

TEST_F(Pickers, ATypePickerRefusesTheRootAndTakesADoubleClickedType) {
    node("BOM_ENDPRODUCT_TYPE_TABLE", "001", "G001", "净水器", 1);
    node("BOM_ENDPRODUCT_TYPE_TABLE", "002", "G001", "饮水机", 2);
    TSelectEndproductTypeForm picker;
    EXPECT_EQ(picker.windowTitle(), "产品类别选择窗口");
    // The tree fills the upper part, above the buttons.
    EXPECT_EQ(picker.XBTreeView->geometry(), QRect(0, 0, 320, 372));
    EXPECT_EQ(picker.SelectID, "G001");
    EXPECT_EQ(show(picker,
                   [&] {
                       clickButton(picker.Button_ok);
                       QTest::keyClick(picker.XBTreeView, Qt::Key_Escape);
                       EXPECT_TRUE(picker.isVisible());
                       QTreeWidgetItem* n = findNode(*picker.XBTreeView, "002");
                       doubleClick(picker.XBTreeView->viewport(),
                                   picker.XBTreeView->visualItemRect(n).center());
                   }),
              ui::mrOk);
    EXPECT_EQ(messages().texts(), (QStringList{"必须选择一个产品类别节点", "必须选择一个产品类别节点"}));
    EXPECT_EQ(picker.SelectID, "002");
    EXPECT_EQ(picker.SelectName, "饮水机");
    // The next use starts on the type chosen before.
    EXPECT_EQ(show(picker, [&] { QTest::keyClick(picker.XBTreeView, Qt::Key_Escape); }), ui::mrOk);
    EXPECT_EQ(picker.SelectID, "002");
    // "关闭" cancels.
    EXPECT_EQ(show(picker, [&] { clickButton(picker.Button_Close); }), ui::mrCancel);

    TSelectAdjunctTypeForm parts;
    EXPECT_EQ(parts.windowTitle(), "配件类别选择窗口");
    messages().clear();
    EXPECT_EQ(show(
                  parts, [&] { clickButton(parts.Button_ok); }, ui::mrCancel),
              ui::mrCancel);
    EXPECT_EQ(messages().texts(), QStringList{"必须选择一个配件类别节点"});
}

TEST_F(Pickers, TheDepartmentPickerTakesTheRootAndRebuildsAfterAPickBelowIt) {
    TSelectDeptForm picker;
    EXPECT_EQ(picker.windowTitle(), "部门选择窗口");
    // The tree fills the top 402 pixels; the buttons stand below it.
    EXPECT_EQ(picker.XBTreeView->geometry(), QRect(0, 0, 506, 402));
    EXPECT_EQ(picker.Button_ok->geometry(), QRect(327, 422, 75, 25));
    picker.RootCompanyId = "G001";
    picker.RootCompanyName = CompanyName;
    // Escape confirms the root, selected at the showing.
    EXPECT_EQ(show(picker, [&] { QTest::keyClick(picker.XBTreeView, Qt::Key_Escape); }), ui::mrOk);
    EXPECT_EQ(picker.SelectedCompanyId, "G001");
    EXPECT_EQ(picker.SelectedCompanyName, "某公司");
    // The root picked and asked for again: the tree is as it was left.
    QTreeWidgetItem* rootBefore = picker.XBTreeView->Root();
    EXPECT_EQ(show(picker,
                   [&] {
                       EXPECT_EQ(picker.XBTreeView->Root(), rootBefore);
                       // Every level counts its children: the fourth shows "+" too.
                       QTreeWidgetItem* fourth = findNode(*picker.XBTreeView, "101001001001");
                       ASSERT_NE(fourth, nullptr);
                       selectNode(*picker.XBTreeView, "101001");
                       clickButton(picker.Button_ok);
                   }),
              ui::mrOk);
    EXPECT_EQ(picker.SelectedCompanyId, "101001");
    EXPECT_EQ(picker.SelectedCompanyName, "一组");
    // After a pick below the root the tree is built again and the root selected.
    EXPECT_EQ(show(picker,
                   [&] {
                       EXPECT_EQ(picker.XBTreeView->currentItem(), picker.XBTreeView->Root());
                       EXPECT_EQ(picker.XBTreeView->Root()->childCount(), 3);
                       picker.XBTreeView->setCurrentItem(nullptr);
                       EXPECT_EQ(picker.SelectedCompanyId, "G001");
                       clickButton(picker.Button_ok);
                       clickButton(picker.Button_Close);
                   }),
              ui::mrCancel);
    EXPECT_EQ(messages().texts(), QStringList{"必须选择一个部门节点"});
}

TEST_F(Pickers, TheEmployeePickerListsADepartmentWithItsSubDepartmentsOrAlone) {
    EmployeeFieldCaption["EMPLOYEE_ID"] = "员工编号";
    EmployeeFieldCaption["EMPLOYEE_NAME"] = "员工姓名";
    TSelectEmployeeForm picker;
    EXPECT_EQ(picker.windowTitle(), "人员选择窗口");
    // Tree and grid fill the height above the 41-pixel bar.
    EXPECT_EQ(picker.XBTreeView->geometry(), QRect(0, 0, 272, 409));
    EXPECT_EQ(picker.DBGrid->geometry().height(), 409);
    TXBQuery* list = picker.Query_Select;
    EXPECT_EQ(
        show(
            picker,
            [&] {
                // The root, box not ticked: everyone, by number.
                EXPECT_EQ(names(list), (QStringList{"总经理", "队员", "组长", "班长", "销售经理", "服务员"}));
                EXPECT_EQ(shownTitles(*picker.DBGrid), (QStringList{"员工编号", "员工姓名", "任职部门"}));
                list->Locate("EMPLOYEE_NAME", "班长");
                EXPECT_EQ(list->FieldByName("COMPANY_NAME")->AsString(), "一班");
                // The root, box ticked: the company's own.
                clickButton(picker.CheckBox1);
                EXPECT_EQ(names(list), QStringList{"总经理"});
                clickButton(picker.CheckBox1);
                // A department below: its four levels, the codes bound.
                selectNode(*picker.XBTreeView, "101");
                EXPECT_EQ(names(list), (QStringList{"队员", "组长", "班长", "销售经理"}));
                EXPECT_EQ(picker.EmployeeCondition().Params,
                          (QVariantList{"101", "101001", "101001001", "101001001001"}));
                EXPECT_FALSE(picker.EmployeeCondition().Text.contains("'"));
                clickButton(picker.CheckBox1);
                EXPECT_EQ(names(list), QStringList{"销售经理"});
                clickButton(picker.CheckBox1);
                // A sub-department's employee picked under its parent.
                list->Locate("EMPLOYEE_NAME", "组长");
                QTest::keyClick(picker.DBGrid->View(), Qt::Key_F3);
            }),
        ui::mrOk);
    EXPECT_EQ(list->FieldByName("EMPLOYEE_NAME")->AsString(), "组长");
    EXPECT_EQ(list->FieldByName("COMPANY_ID")->AsString(), "101001");
    EXPECT_EQ(picker.SelectedCompanyId, "101");

    // Shown again unchanged: no query, the same current row; a new employee shows only after
    // the department or the box changes.
    employee("E7", "101", "00007", "新人");
    StatementLog log(t.db());
    EXPECT_EQ(show(picker,
                   [&] {
                       EXPECT_EQ(list->FieldByName("EMPLOYEE_NAME")->AsString(), "组长");
                       EXPECT_FALSE(names(list).contains("新人"));
                       EXPECT_TRUE(log.matching("XB_EMPLOYEE_TABLE").isEmpty());
                       clickButton(picker.CheckBox1);
                       clickButton(picker.CheckBox1);
                       EXPECT_TRUE(names(list).contains("新人"));
                       clickButton(picker.Button_Cancel);
                   }),
              ui::mrCancel);

    // An empty department: every way to confirm is refused.
    messages().clear();
    EXPECT_EQ(show(picker,
                   [&] {
                       selectNode(*picker.XBTreeView, "103");
                       EXPECT_TRUE(list->IsEmpty());
                       clickButton(picker.Button_OK);
                       QTest::keyClick(picker.DBGrid->View(), Qt::Key_Return);
                       doubleClick(picker.DBGrid->View()->viewport(), {20, 10});
                       QTest::keyClick(picker.DBGrid->View(), Qt::Key_Escape);
                   }),
              ui::mrCancel);
    EXPECT_EQ(messages().texts(),
              (QStringList{"必须选择一个人员记录", "必须选择一个人员记录", "必须选择一个人员记录"}));

    // Departments only: a node is enough, none is refused.
    picker.SelectDeptOnly = true;
    messages().clear();
    EXPECT_EQ(show(picker,
                   [&] {
                       picker.XBTreeView->setCurrentItem(nullptr);
                       EXPECT_EQ(picker.SelectedCompanyId, "G001");
                       clickButton(picker.Button_OK);
                       selectNode(*picker.XBTreeView, "103");
                       clickButton(picker.Button_OK);
                   }),
              ui::mrOk);
    EXPECT_EQ(messages().texts(), QStringList{"必须选择一个部门[节点]"});
    EXPECT_EQ(picker.SelectedCompanyId, "103");
}

TEST_F(Pickers, TheDepartmentSubtreeConditionWalksFourLevelsWithBoundCodes) {
    QVariantList codes{"101"};
    const QString below = CompanySubtreeCondition("101", codes, "A.COMPANY_ID = ?", "A");
    EXPECT_EQ(below, "A.COMPANY_ID = ? OR A.COMPANY_ID = ? OR A.COMPANY_ID = ? OR A.COMPANY_ID = ?");
    EXPECT_EQ(codes, (QVariantList{"101", "101001", "101001001", "101001001001"}));
    TQuery q;
    q.SetSQL("SELECT A.EMPLOYEE_NAME FROM XB_EMPLOYEE_TABLE A WHERE " + NumberPlaceholders(below, 1) +
             " ORDER BY A.EMPLOYEE_ID");
    BindFindParams(q, codes);
    q.Open();
    EXPECT_EQ(names(&q), (QStringList{"队员", "组长", "班长", "销售经理"}));
    // A department without sub-departments adds nothing.
    QVariantList none;
    EXPECT_EQ(CompanySubtreeCondition("102", none), "");
    EXPECT_TRUE(none.isEmpty());
}

TEST_F(Pickers, TheNamePickersGiveTheChosenName) {
    TSelectEmployeeForm picker;
    picker.SelectDeptOnly = true;
    QString value = "unchanged", id = "unchanged";
    pushScript([&](ui::TForm*) {
        clickButton(picker.Button_Cancel);
        return -1;
    });
    EXPECT_FALSE(PickEmployeeName(&picker, value, id));
    EXPECT_EQ(value, "unchanged");
    pushScript([&](ui::TForm*) {
        picker.Query_Select->Locate("EMPLOYEE_NAME", "服务员");
        clickButton(picker.Button_OK);
        return -1;
    });
    EXPECT_TRUE(PickEmployeeName(&picker, value, id));
    EXPECT_FALSE(picker.SelectDeptOnly);
    EXPECT_EQ(value, "服务员");
    EXPECT_EQ(id, "服务员");
    EXPECT_FALSE(PickAdjunctName(nullptr, value, id));
}

} // namespace
