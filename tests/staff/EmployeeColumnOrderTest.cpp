// The employee list shows its columns in the field dictionary's order, as the operator sees the
// grid's titles from left to right: a dictionary whose FIELD_ORDER differs from the table's
// column order and puts the looked-up department (任职部门) first, through every new list.
#include "controls/XBNDBGrid.h"
#include "staff/EmployeeForm.h"
#include "tests/staff/EmployeeWindowFixture.h"
#include "tests/support/GridDriving.h"

#include <QHeaderView>
#include <QTableView>

namespace {

using EmployeeColumnOrder = EmployeeWindowTest;

TEST_F(EmployeeColumnOrder, TheListShowsTheDictionarysOrderWithTheDepartmentFirst) {
    // No sort key but the arrangement number: no sort question.
    t.exec(
        "INSERT INTO SYS_EMPLOYEE_FIELD_TABLE (FIELD_NAME, FIELD_DISPLAY_NAME, FIELD_TYPE, FIELD_FIND_TYPE, "
        "FIELD_WIDTH, FIELD_DISPLAY_WIDTH, FIELD_ORDER, FIELD_ORDER_TYPE) VALUES "
        "('COMPANY_DEPT_NAME','任职部门','String','',120,20,0,'否'),"
        "('EMPLOYEE_TEXT_NOTE','备注','String','T',160,20,1,'否'),"
        "('EMPLOYEE_TEXT_FIELD1','性别','String','DT',50,4,2,'否'),"
        "('EMPLOYEE_NAME','员工姓名','String','T',20,10,3,'否'),"
        "('EMPLOYEE_ID','员工编号','String','T',13,10,4,'否')");
    employee("250101000001", "001", "E1", "甲");
    employee("250101000002", "002", "E2", "乙");
    t.exec("UPDATE XB_EMPLOYEE_TABLE SET EMPLOYEE_TEXT_NOTE = '组长', EMPLOYEE_TEXT_FIELD1 = '男' "
           "WHERE EMPLOYEE_ID = 'E1'");
    open(-1, false);
    const QStringList dictionary{"任职部门", "备注", "性别", "员工姓名", "员工编号"};
    const QStringList shown = titlesAsShown(*form->DBGrid1);
    ASSERT_GE(shown.size(), dictionary.size());
    EXPECT_EQ(shown.mid(0, dictionary.size()), dictionary) << shown.join(",").toStdString();
    ASSERT_EQ(listed(), (QStringList{"E1", "E2"}));
    EXPECT_EQ(rowAsShown(*form->DBGrid1, 0).mid(0, 5), (QStringList{"销售部", "组长", "男", "甲", "E1"}));

    // A department's list opens the query again: the order stays.
    select("002");
    EXPECT_EQ(titlesAsShown(*form->DBGrid1), shown);
    EXPECT_EQ(rowAsShown(*form->DBGrid1, 0).mid(0, 5), (QStringList{"服务部", "", "", "乙", "E2"}));
    close();
    open(-1, false);
    EXPECT_EQ(titlesAsShown(*form->DBGrid1), shown);
}

} // namespace
