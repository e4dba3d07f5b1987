// The employee browse window driven offscreen: the dictionary it seeds and the columns and
// captions it builds, the department tree's filter, the sort question, moving an employee, the
// delete with its documents and pictures in one transaction, and the document and picture lists.
#include "staff/EmployeeForm.h"
#include "controls/EditButton.h"
#include "controls/SelectForm.h"
#include "controls/XB3DLabel.h"
#include "controls/XBComboEdit.h"
#include "controls/XBDBComboEdit.h"
#include "controls/XBNDBGrid.h"
#include "controls/XBTreeView.h"
#include "core/Globals.h"
#include "core/XBQuery.h"
#include "records/AttachmentFiles.h"
#include "records/EditAttachmentForm.h"
#include "reports/SelectPrintTableForm.h"
#include "staff/EditEmployeeForm.h"
#include "staff/SelectDeptForm.h"
#include "staff/SelectEmployeeFileForm.h"
#include "staff/SelectEmployeePictureForm.h"
#include "tests/staff/EmployeeWindowFixture.h"
#include "tests/support/GridDriving.h"
#include "tests/support/StatementLog.h"
#include "tests/support/WidgetEvents.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QRegularExpression>
#include <QToolButton>

namespace {

using EmployeeForm = EmployeeWindowTest;

// E2 is stored before E1, so the later E1, E2 listing proves that the list is sorted and not
// merely shown in insertion order.
TEST_F(EmployeeForm, AnEmptyDictionaryGetsItsFourteenRowsOnceAndTheColumnsFollowIt) {
    employee("250101000001", "001", "E2", "乙");
    employee("250101000002", "002", "E1", "甲");
    open();
    EXPECT_EQ(form->windowTitle(), "员工资料录入编辑窗口");
    // Each entry joins eight dictionary columns with a bar: name, caption, type, find type, width,
    // display width, order and order type. Six rows end in 是, and the captions of those six,
    // behind 排列序号, make up the seven SortCaptions checked below. The order numbers need not be
    // dense: the last row jumps from 12 to 22.
    const QStringList expected{"EMPLOYEE_ID|员工编号|String|T|13|10|0|是",
                               "EMPLOYEE_NAME|员工姓名|String|T|20|10|1|是",
                               "COMPANY_DEPT_NAME|任职部门|String||120|20|2|",
                               "EMPLOYEE_TEXT_FIELD1|性别|String|DT|50|4|3|",
                               "EMPLOYEE_DATE_FIELD1|出生日期|String|D|0|10|4|是",
                               "EMPLOYEE_TEXT_FIELD2|身份证号|String|T|50|20|5|",
                               "EMPLOYEE_TEXT_FIELD3|文化水平|String|DT|50|20|6|",
                               "EMPLOYEE_TEXT_FIELD4|技术职称|String|DT|50|20|7|",
                               "EMPLOYEE_TEXT_FIELD5|工作职务|String|DT|50|20|8|",
                               "EMPLOYEE_DATE_FIELD2|任职日期|Date|D|0|10|9|是",
                               "EMPLOYEE_TEXT_FIELD6|联系电话|String|T|50|20|10|",
                               "EMPLOYEE_NUMBER_FIELD1|养老保险|Float|T|0|10|11|是",
                               "EMPLOYEE_NUMBER_FIELD2|医疗保险|Float|T|0|10|12|是",
                               "EMPLOYEE_TEXT_NOTE|备注|String|T|160|80|22|"};
    const auto rows = [&] {
        QStringList out;
        TQuery q;
        // In SQL a NULL operand turns the whole || chain into NULL, so IFNULL shields the two
        // columns that may hold none. A NULL in one of the other columns would blank the entire
        // row and fail the comparison.
        q.SetSQL("SELECT FIELD_NAME || '|' || FIELD_DISPLAY_NAME || '|' || FIELD_TYPE || '|' || "
                 "IFNULL(FIELD_FIND_TYPE, '') || '|' || FIELD_WIDTH || '|' || FIELD_DISPLAY_WIDTH || '|' || "
                 "FIELD_ORDER || '|' || IFNULL(FIELD_ORDER_TYPE, '') FROM SYS_EMPLOYEE_FIELD_TABLE ORDER BY "
                 "FIELD_ORDER");
        q.Open();
        for (q.First(); !q.Eof(); q.Next())
            out << q.Fields(0)->AsString();
        return out;
    };
    EXPECT_EQ(rows(), expected);
    // The sort question was closed: by number, then name.
    EXPECT_EQ(form->SortCaptions, (QStringList{"排列序号", "员工编号", "员工姓名", "出生日期", "任职日期",
                                               "养老保险", "医疗保险"}));
    EXPECT_EQ(form->OrderByText, " ORDER BY EMPLOYEE_ID,EMPLOYEE_NAME");
    EXPECT_EQ(listed(), (QStringList{"E1", "E2"}));
    EXPECT_EQ(form->DBGrid1->ColumnByFieldName("COMPANY_DEPT_NAME")->Title(), "任职部门");
    // listed() puts the query back on the row where it found it. That is the first one, E1, whose
    // department 002 is 服务部.
    EXPECT_EQ(form->Query->FieldByName("COMPANY_DEPT_NAME")->AsString(), "服务部");
    // The footer under the name column counts the listed rows: two employees give "2".
    EXPECT_EQ(form->DBGrid1->FooterText("EMPLOYEE_NAME"), "2");
    EXPECT_EQ(form->XB3DLabel1->Caption(), "查找条件：");
    // The busy panel waits hidden in the grid's place.
    EXPECT_FALSE(form->PanelShow->isVisible());
    EXPECT_EQ(form->PanelShow->geometry(), form->DBGrid1->rect());
    // The captions are read here without going through the form, so they are shared state that
    // opening the window has to fill from the dictionary.
    EXPECT_EQ(EmployeeFieldCaption.value("EMPLOYEE_NUMBER_FIELD1"), "养老保险");
    EXPECT_EQ(EmployeeFieldCaption.value("EMPLOYEE_TEXT_NOTE"), "备注");
    close();

    // The second opening writes nothing.
    t.exec("UPDATE SYS_EMPLOYEE_FIELD_TABLE SET FIELD_DISPLAY_NAME = '性别X' WHERE FIELD_NAME = "
           "'EMPLOYEE_TEXT_FIELD1'");
    // The edited caption is what shows whether seeding ran again: a second seeding would either
    // restore 性别 or raise the count above 14.
    open();
    EXPECT_EQ(count("SYS_EMPLOYEE_FIELD_TABLE"), 14);
    EXPECT_EQ(EmployeeFieldCaption.value("EMPLOYEE_TEXT_FIELD1"), "性别X");
}

// The dictionary is filled before the window opens, so the fourteen default rows are not written
// and these four alone decide the captions. Their order numbers 0, 1, 3 and 4 leave a gap on
// purpose of nothing but order.
TEST_F(EmployeeForm, EveryColumnTakesItsOwnCaptionAndNumbersSumInTheFooter) {
    t.exec(
        "INSERT INTO SYS_EMPLOYEE_FIELD_TABLE (FIELD_NAME, FIELD_DISPLAY_NAME, FIELD_TYPE, FIELD_FIND_TYPE, "
        "FIELD_DISPLAY_WIDTH, FIELD_ORDER, FIELD_ORDER_TYPE) VALUES "
        "('EMPLOYEE_ID','工号','String','T',8,0,'否'),('EMPLOYEE_NAME','姓名','String','T',10,1,'否'),"
        "('EMPLOYEE_NUMBER_FIELD4','工龄','Integer','T',6,3,'否'),"
        "('EMPLOYEE_NUMBER_FIELD5','年假','Other','T',6,4,'否')");
    // Only EMPLOYEE_NUMBER_FIELD4 gets values, 3 and 4, so that its footer has a known sum of 7.
    t.exec("INSERT INTO XB_EMPLOYEE_TABLE (EMPLOYEE_RECORD_ID, COMPANY_ID, EMPLOYEE_ID, EMPLOYEE_NAME, "
           "EMPLOYEE_NUMBER_FIELD4) VALUES "
           "('250101000001','001','E1','甲',3),('250101000002','001','E2','乙',4)");
    open(-1, false); // "排列序号" is the only sort choice: nobody is asked
    EXPECT_EQ(EmployeeFieldCaption.value("EMPLOYEE_ID"), "工号");
    EXPECT_EQ(EmployeeFieldCaption.value("EMPLOYEE_NUMBER_FIELD4"), "工龄");
    EXPECT_EQ(EmployeeFieldCaption.value("EMPLOYEE_NUMBER_FIELD5"), "年假");
    // Joins the data type and footer setting of one field. A field that is missing gives a null
    // string, which lacks the bar in the expected texts and so fails the comparison too.
    const auto described = [&](const QString& name) {
        for (const TFieldsData& f : form->FieldsArray)
            if (f.FieldName == name) return f.DataType + "|" + f.FooterValue;
        return QString();
    };
    // The dictionary's type decides both parts: Integer becomes N and is summed, while Other
    // becomes C and gets no sum even though the column is one of the number fields. EMPLOYEE_ID
    // carries the label 合计: for the totals.
    EXPECT_EQ(described("EMPLOYEE_NUMBER_FIELD4"), "N|@Sum");
    EXPECT_EQ(described("EMPLOYEE_NUMBER_FIELD5"), "C|");
    EXPECT_EQ(described("EMPLOYEE_ID"), "C|合计:");
    EXPECT_EQ(form->DBGrid1->FooterText("EMPLOYEE_NUMBER_FIELD4"), "7");
}

// The form builds PrintFields from the dictionary, one entry for each of the fourteen seeded rows.
// The M in every checked entry is the same name that starts MasterDataSetName, which ties it to
// the form's own query.
TEST_F(EmployeeForm, PrintOffersTheDictionarysColumnsToTheEmployeeTemplates) {
    employee("250101000001", "001", "E1", "甲");
    open();
    QStringList offered;
    for (const TPrintFields& f : form->PrintFields)
        offered << f.FieldName + ":" + f.Caption + ":" + f.DataSetName;
    EXPECT_EQ(offered.size(), 14);
    EXPECT_EQ(offered.mid(0, 3), (QStringList{"EMPLOYEE_ID:员工编号:M", "EMPLOYEE_NAME:员工姓名:M",
                                              "COMPANY_DEPT_NAME:任职部门:M"}));
    // The checks inside the script run only if the window comes up. Without this flag a key that
    // opened nothing would let the test pass.
    bool shown = false;
    pushScript([&](ui::TForm* f) {
        auto* choice = dynamic_cast<TSelectPrintTableForm*>(f);
        EXPECT_NE(choice, nullptr);
        // ASSERT_NE cannot be used here because it returns void and this lambda returns an int.
        // The cast is therefore checked by hand before choice is used, and a wrong window is
        // cancelled.
        if (!choice) return int(ui::mrCancel);
        shown = true;
        EXPECT_EQ(choice->GPRINT_INDEX, "EmployeeFormMaster");
        EXPECT_EQ(choice->TemplateCaption, "设置员工资料报表(报表模版)");
        EXPECT_EQ(choice->MasterDataSetName, "M,EmployeeForm.Query");
        EXPECT_EQ(choice->ExcelReportName, "员工资料");
        EXPECT_EQ(choice->ExportFields.size(), 14);
        EXPECT_EQ(choice->PrintDataSet, form->Query);
        return int(ui::mrCancel);
    });
    pressKey(form, Qt::Key_F11);
    EXPECT_TRUE(shown);
}

// The fixture's tree has G001 at the root, 001 and 002 under it, and 001001 under 001. The five
// employees cover a parent, its child, a sibling, the root itself and a code that has no node.
TEST_F(EmployeeForm, ADepartmentListsItsWholeSubtreeAndTheRootListsEveryone) {
    employee("250101000001", "001", "E1", "甲");
    employee("250101000002", "001001", "E2", "乙");
    employee("250101000003", "002", "E3", "丙");
    employee("250101000004", "G001", "E4", "丁");
    // No department 999 exists in the tree. E5 can therefore be reached only through the root,
    // which must list everyone and not just the employees of known departments.
    employee("250101000005", "999", "E5", "戊");
    open();
    EXPECT_EQ(listed(), (QStringList{"E1", "E2", "E3", "E4", "E5"}));
    select("001");
    EXPECT_EQ(listed(), (QStringList{"E1", "E2"}));
    EXPECT_EQ(form->SelectedCompanyName(), "销售部");
    select("001001");
    EXPECT_EQ(listed(), QStringList{"E2"});
    // The log starts after 001001 has been selected, so it sees only the repeated selection.
    // Choosing the current node again must not run the employee query a second time.
    StatementLog log(t.db());
    select("001001");
    EXPECT_TRUE(log.matching("FROM XB_EMPLOYEE_TABLE").isEmpty());
    select("002");
    EXPECT_EQ(listed(), QStringList{"E3"});
    // All five come back, including E4, which sits directly on the root, and E5, whose department
    // is unknown.
    select("G001");
    EXPECT_EQ(listed().size(), 5);
    // A department change asks nothing about the order.
    EXPECT_EQ(form->OrderByText, " ORDER BY EMPLOYEE_ID,EMPLOYEE_NAME");
}

// A find on a picked text column takes its value from the column's value list, titled by the
// column's caption, and keeps the department; a find asks the order again.
TEST_F(EmployeeForm, AFindPicksATextValueFromItsListAndKeepsTheDepartment) {
    // Two of the three values contain 专. Typing that character before opening the list must narrow
    // it to 大专 and 中专 and leave 本科 out.
    t.exec(
        "INSERT INTO XB_EMPLOYEE_TEXT_FIELD3_TABLE (EMPLOYEE_TEXT_FIELD3) VALUES ('大专'),('本科'),('中专')");
    employee("250101000001", "001", "E1", "甲");
    employee("250101000002", "001001", "E2", "乙");
    employee("250101000003", "002", "E3", "丙");
    // E2 and E3 share 中专 but sit in different departments, and E1 shares the department but not
    // the value. Only a find that combines both conditions leaves E2 alone.
    t.exec("UPDATE XB_EMPLOYEE_TABLE SET EMPLOYEE_TEXT_FIELD3 = CASE EMPLOYEE_ID WHEN 'E1' THEN '大专' "
           "WHEN 'E2' THEN '中专' ELSE '中专' END");
    open();
    select("001");
    QString title;
    QStringList shown;
    // The find window blocks while it is open, so its script is queued before F10 is pressed. The
    // same holds one level down, where the value list's script is pushed before the button that
    // opens that list is clicked.
    pushScript([&](ui::TForm* f) {
        chooseComboItem(f->findChild<QComboBox*>("ComboBox1"), "文化水平");
        chooseComboItem(f->findChild<QComboBox*>("ComboBox2"), "等于");
        auto* value = f->findChild<TXBComboEdit*>("DateEdit");
        typeText(value, "专");
        ui::pushModalScript([&](ui::TForm* p) {
            auto* pick = static_cast<TSelectForm*>(p);
            TQuery* q = pick->Query_Select;
            title = q->Fields(0)->DisplayLabel();
            for (q->First(); !q->Eof(); q->Next())
                shown << q->Fields(0)->AsString();
            // The loop above leaves the query at its end. It goes back to the first row so that
            // row index 1, counted from zero, is the second value, 中专.
            q->First();
            clickRow(*pick->DBGrid, 1);
            clickButton(pick->Button_OK);
            return -1;
        });
        clickButton(value->Button());
        clickNamed(f, "DownButton");
        // The answer is queued ahead of the SureButton click because the sort question comes up
        // while that click is being handled.
        chooseNext(-1); // the order is asked again
        clickNamed(f, "SureButton");
        return -1;
    });
    pressKey(form, Qt::Key_F10);
    EXPECT_EQ(title, "文化水平");
    EXPECT_EQ(shown, (QStringList{"大专", "中专"}));
    EXPECT_EQ(listed(), QStringList{"E2"});
    EXPECT_TRUE(form->XB3DLabel1->Caption().startsWith("查找条件："));
    // The label keeps its fixed opening and adds the value searched for, so the user can see which
    // find is in force.
    EXPECT_TRUE(form->XB3DLabel1->Caption().contains("中专"));
}

TEST_F(EmployeeForm, TheArrangementNumberSortsAsANumber) {
    // Eleven rows are needed to get two-digit arrangement numbers. The number is 12 - i, so E01
    // gets 11, E02 gets 10 and E11 gets 1, the reverse of the employee numbers.
    for (int i = 1; i <= 11; ++i)
        t.db().Execute("INSERT INTO XB_EMPLOYEE_TABLE (EMPLOYEE_RECORD_ID, COMPANY_ID, EMPLOYEE_ID, "
                       "EMPLOYEE_NAME, EMPLOYEE_ORDER_ID) VALUES (?, '001', ?, '某', ?)",
                       {QString("2501010000%1").arg(i, 2, 10, QChar('0')),
                        QString("E%1").arg(i, 2, 10, QChar('0')), 12 - i});
    // Choice 0 is the first sort caption, 排列序号. The employee number follows in the ORDER BY to
    // settle equal arrangement numbers.
    open(0); // "按排列序号排序"
    EXPECT_EQ(form->OrderByText, " ORDER BY EMPLOYEE_ORDER_ID,EMPLOYEE_ID");
    EXPECT_EQ(listed().first(), "E11");
    // These last two rows tell number order from text order. As text, 10 and 11 would come right
    // after 1 and the list would end with E04, E03. The first row is E11 either way.
    EXPECT_EQ(listed().mid(9), (QStringList{"E02", "E01"}));
}

// No employee is stored, so F6 has a department but nothing to edit, and it answers with a message
// instead of opening the record window.
TEST_F(EmployeeForm, TheRecordWindowNeedsADepartmentNodeAndAnEmployeeToEdit) {
    open();
    select("002");
    pressKey(form, Qt::Key_F6);
    EXPECT_EQ(messages().texts(), QStringList{"没有员工资料"});
    bool shown = false;
    onRecordWindow([&](TEditEmployeeForm& w) {
        shown = true;
        EXPECT_EQ(w.EditDataSet, form->Query);
        EXPECT_EQ(w.CompanyID, "002");
        EXPECT_EQ(w.CompanyPath, "服务部");
        EXPECT_EQ(w.FieldQuery, form->QyFieldName);
        // F5 hands the window the form's own query rather than a copy. By the time the script
        // runs, the current row already carries the selected department, 002.
        EXPECT_TRUE(w.AddOnShow);
        EXPECT_EQ(form->Query->FieldByName("COMPANY_ID")->AsString(), "002");
        pressKey(&w, Qt::Key_F9);
        pressKey(&w, Qt::Key_F12);
    });
    pressKey(form, Qt::Key_F5);
    EXPECT_TRUE(shown);
    // With no current node the form has no department to work with. The key and the double click
    // are both tried because each must be stopped by the same message, which is why the text is
    // expected twice.
    form->XBTreeView->setCurrentItem(nullptr);
    messages().clear();
    pressKey(form, Qt::Key_F6);
    form->DBGrid1DblClick();
    EXPECT_EQ(messages().texts(), (QStringList{"必须选择一个部门名称节点", "必须选择一个部门名称节点"}));
}

TEST_F(EmployeeForm, MovingAnEmployeeChangesOnlyItsDepartment) {
    open();
    clickButton(form->button_check);
    EXPECT_EQ(messages().texts(), QStringList{"没有员工记录"});
    // The employee is written straight to the table, past the form, so the window is closed first
    // and then opened again with the row in its list.
    close();
    employee("250101000001", "001", "E1", "甲");
    // A known editor and date are stored beforehand, so that the check after the move can tell
    // whether the move touched them.
    t.exec("UPDATE XB_EMPLOYEE_TABLE SET EDIT_NAME = '李四', EDIT_DATE = '2024-01-01'");
    open();
    EXPECT_EQ(form->button_check->text(), "移动");
    // Queues a script that picks the department in the tree and confirms it, then clicks the move
    // button that opens the picker. The script has to be there first because the picker blocks.
    const auto moveTo = [&](const QString& code) {
        pushScript([code](ui::TForm* f) {
            auto* picker = dynamic_cast<TSelectDeptForm*>(f);
            EXPECT_NE(picker, nullptr);
            if (!picker) return int(ui::mrCancel);
            EXPECT_EQ(picker->RootCompanyId, "G001");
            EXPECT_EQ(picker->RootCompanyName, "禾木公司");
            clickNode(*picker->XBTreeView, findNode(*picker->XBTreeView, code));
            clickButton(picker->Button_ok);
            return -1;
        });
        clickButton(form->button_check);
    };
    StatementLog log(t.db());
    moveTo("001"); // where it is already: nothing is written
    EXPECT_TRUE(log.matching("UPDATE XB_EMPLOYEE_TABLE").isEmpty());
    moveTo("002");
    // The three columns are joined into one value: the department has become 002, while the editor
    // and the date are still the ones stored before the move.
    EXPECT_EQ(employeeValue("COMPANY_ID || EDIT_NAME || EDIT_DATE", "250101000001").toString(),
              "002李四2024-01-01");
    // The form's query must show the new department name as well, not just the table, so the list
    // is current without being opened again by hand.
    EXPECT_EQ(form->Query->FieldByName("COMPANY_DEPT_NAME")->AsString(), "服务部");
    EXPECT_EQ(listed(), QStringList{"E1"});
    // The messages were never cleared, so the single one is the 没有员工记录 from the first click on the
    // empty list. Neither move may add another.
    EXPECT_TRUE(messages().texts().size() == 1) << messages().texts().join('|').toStdString();
}

// Sets up two employees, the first with a document and a picture and the second with a document.
// Each stored copy is a file named after its record identifier, without an extension. The window
// opens last, so its query already sees the rows.
class EmployeeDeletion : public EmployeeWindowTest {
protected:
    EmployeeDeletion() {
        employee("250101000001", "001", "E1", "甲");
        employee("250101000002", "001", "E2", "乙");
        // Opening a file for writing does not create its folder, so the folder has to exist before
        // the loop.
        QDir().mkpath(AttachmentFolder());
        for (const char* id : {"F250101000001", "G250101000001", "F250101000002"}) {
            QFile f(AttachmentFolder() + "/" + id);
            f.open(QIODevice::WriteOnly);
        }
        t.exec(
            "INSERT INTO XB_EMPLOYEE_MASTER_FILE_TABLE (FILE_RECORD_ID, EMPLOYEE_RECORD_ID, FILE_TITLE_NAME) "
            "VALUES ('F250101000001','250101000001','合同.doc'),('F250101000002','250101000002','证书.pdf');"
            "INSERT INTO XB_EMPLOYEE_MASTER_PICTURE_TABLE (PICTURE_RECORD_ID, EMPLOYEE_RECORD_ID, "
            "PICTURE_TITLE_NAME) VALUES ('G250101000001','250101000001','照片.jpg')");
        open();
    }
    void deleteFirst() {
        messages().clear();
        // The delete works on the query's current row, so the row is located first. If that fails,
        // the assertion leaves this helper before F7 is pressed, and no other employee is deleted
        // instead.
        ASSERT_TRUE(form->Query->Locate("EMPLOYEE_RECORD_ID", "250101000001"));
        messages().answer(ui::MsgResult::Yes);
        pressKey(form, Qt::Key_F7);
    }
    // The first employee, its rows and its files are all still there.
    void firstIsWhole() {
        EXPECT_EQ(count("XB_EMPLOYEE_TABLE", "EMPLOYEE_RECORD_ID = '250101000001'"), 1);
        EXPECT_EQ(count("XB_EMPLOYEE_MASTER_FILE_TABLE", "EMPLOYEE_RECORD_ID = '250101000001'"), 1);
        EXPECT_EQ(count("XB_EMPLOYEE_MASTER_PICTURE_TABLE", "EMPLOYEE_RECORD_ID = '250101000001'"), 1);
        EXPECT_TRUE(QFile::exists(AttachmentFolder() + "/F250101000001"));
        EXPECT_TRUE(QFile::exists(AttachmentFolder() + "/G250101000001"));
        // The row must also still be found in the form's open query, not only in the table.
        EXPECT_TRUE(form->Query->Locate("EMPLOYEE_RECORD_ID", "250101000001"));
    }
};

// Each round makes one of the two attachment tables refuse deletes and expects that table's own
// message after the confirmation.
TEST_F(EmployeeDeletion, RowsThatCannotGoKeepTheEmployeeItsRowsAndFiles) {
    const struct {
        const char* table;
        const char* message;
    } faults[] = {{"XB_EMPLOYEE_MASTER_FILE_TABLE", "该员工的电子文档记录删除过程发生错误"},
                  {"XB_EMPLOYEE_MASTER_PICTURE_TABLE", "该员工的图片记录删除过程发生错误"}};
    for (const auto& fault : faults) {
        // RAISE(ABORT) undoes only the failing statement and leaves an open transaction standing.
        // Whatever the same delete had removed before must therefore be taken back by the form's
        // own handling.
        t.exec(QString("CREATE TRIGGER NO_DELETE BEFORE DELETE ON %1 BEGIN SELECT RAISE(ABORT, 'no'); END")
                   .arg(fault.table));
        deleteFirst();
        EXPECT_EQ(messages().texts(), (QStringList{"请确认是否删除 ?", fault.message})) << fault.table;
        // Files do not come back with a rollback. Finding them still there shows that no copy was
        // removed ahead of a row that could not go.
        firstIsWhole();
        // Both rounds use the same trigger name, so it must be dropped before the next round can
        // create it.
        t.exec("DROP TRIGGER NO_DELETE");
    }
}

TEST_F(EmployeeDeletion, AnEmployeeGoesWithItsDocumentsPicturesAndTheirFiles) {
    // Rows of an employee that went before: their copies go with the next delete, the rows stay.
    for (const char* id : {"F250101000009", "G250101000009", "F250101000008"}) {
        QFile f(AttachmentFolder() + "/" + id);
        f.open(QIODevice::WriteOnly);
    }
    // None of these three rows has an employee in the table: 250101000009 was never inserted.
    t.exec("INSERT INTO XB_EMPLOYEE_MASTER_FILE_TABLE (FILE_RECORD_ID, EMPLOYEE_RECORD_ID, FILE_TITLE_NAME) "
           "VALUES ('F250101000009','250101000009','旧.doc'),('F250101000008','250101000009','');"
           "INSERT INTO XB_EMPLOYEE_MASTER_PICTURE_TABLE (PICTURE_RECORD_ID, EMPLOYEE_RECORD_ID, "
           "PICTURE_TITLE_NAME) VALUES ('G250101000009','250101000009','旧.jpg')");
    deleteFirst();
    EXPECT_FALSE(QFile::exists(AttachmentFolder() + "/F250101000009"));
    EXPECT_FALSE(QFile::exists(AttachmentFolder() + "/G250101000009"));
    // This copy stays although its row belongs to the same absent employee, so a missing owner
    // alone does not make a copy go.
    EXPECT_TRUE(QFile::exists(AttachmentFolder() + "/F250101000008"));
    EXPECT_EQ(count("XB_EMPLOYEE_MASTER_FILE_TABLE", "EMPLOYEE_RECORD_ID = '250101000009'"), 2);
    // The confirmation is the only message: clearing the older copies happens without a word to
    // the user.
    EXPECT_EQ(messages().texts(), QStringList{"请确认是否删除 ?"});
    for (const char* table :
         {"XB_EMPLOYEE_TABLE", "XB_EMPLOYEE_MASTER_FILE_TABLE", "XB_EMPLOYEE_MASTER_PICTURE_TABLE"})
        EXPECT_EQ(count(table, "EMPLOYEE_RECORD_ID = '250101000001'"), 0) << table;
    EXPECT_FALSE(QFile::exists(AttachmentFolder() + "/F250101000001"));
    EXPECT_FALSE(QFile::exists(AttachmentFolder() + "/G250101000001"));
    // The second employee's document must survive both as a file and as a row, which shows that
    // the delete is limited to the chosen employee.
    EXPECT_TRUE(QFile::exists(AttachmentFolder() + "/F250101000002"));
    EXPECT_EQ(count("XB_EMPLOYEE_MASTER_FILE_TABLE", "EMPLOYEE_RECORD_ID = '250101000002'"), 1);
    EXPECT_EQ(listed(), QStringList{"E2"});
}

// Gives the tests one employee in a second-level department, with the window already open on it,
// and shortcuts for scripting the attachment list and the window it opens.
class EmployeeAttachments : public EmployeeWindowTest {
protected:
    EmployeeAttachments() {
        employee("250101000001", "001001", "E1", "甲");
        open();
    }
    // There is no WHERE clause, so the result is clear only while the table holds a single
    // document. The tests that use it keep to that.
    QVariant fileValue(const QString& column) {
        return t.value("SELECT " + column + " FROM XB_EMPLOYEE_MASTER_FILE_TABLE");
    }
    // The next attachment list gets `drive`, then closes.
    template <class List> void onList(const std::function<void(List&)>& drive) {
        onNextModal<List>(drive, ui::mrCancel); // the script runs after this returns: a copy
    }
    void onAttachmentWindow(const std::function<void(TEditAttachmentForm&)>& drive) {
        onNextModal<TEditAttachmentForm>(drive, ui::mrCancel);
    }
};

// Three windows take part: the employee window opens the list, and the list opens the attachment
// window, which asks for a file. Each answer is queued before the step that needs it.
TEST_F(EmployeeAttachments, ADocumentIsStoredUnderItsRecordIdentifier) {
    fileAnswers << makeFile("合同.doc", "contract");
    onList<TSelectEmployeeFileForm>([&](TSelectEmployeeFileForm& list) {
        EXPECT_EQ(list.windowTitle(), "员工电子文档保存浏览窗口");
        // The heading joins the employee's name with the department path below the company: 销售部
        // and 一组 are run together, and 禾木公司 is left out.
        EXPECT_EQ(list.HeaderLabel->Caption(), "甲 销售部一组");
        EXPECT_FALSE(list.button1_next->isVisibleTo(&list));
        // The button is disabled while its list is open and must be enabled again once the list
        // has closed, which is checked after the click returns.
        EXPECT_FALSE(form->SpeedButton2->isEnabled());
        onAttachmentWindow([&](TEditAttachmentForm& w) {
            EXPECT_EQ(w.windowTitle(), "员工电子文档保存窗口");
            EXPECT_EQ(w.HeaderLabel->Caption(), "甲 销售部一组");
            clickButton(w.FileEdit->Button());
            pressKey(&w, Qt::Key_F8);
        });
        pressKey(&list, Qt::Key_F5);
    });
    clickButton(form->SpeedButton2);
    EXPECT_TRUE(form->SpeedButton2->isEnabled());
    EXPECT_EQ(fileValue("FILE_TITLE_NAME").toString(), "合同.doc");
    EXPECT_EQ(fileValue("EMPLOYEE_RECORD_ID").toString(), "250101000001");
    const QString id = fileValue("FILE_RECORD_ID").toString();
    // The identifier is an F and twelve digits, and it is also the name of the stored copy. The
    // original file name lives only in FILE_TITLE_NAME.
    EXPECT_TRUE(QRegularExpression("^F\\d{12}$").match(id).hasMatch()) << id.toStdString();
    EXPECT_EQ(readFile(AttachmentFolder() + "/" + id), "contract");
    EXPECT_TRUE(messages().texts().isEmpty()) << messages().texts().join('|').toStdString();
}

TEST_F(EmployeeAttachments, ARefusedReplacementAndAMissingCopyChangeNothing) {
    t.exec("INSERT INTO XB_EMPLOYEE_MASTER_FILE_TABLE (FILE_RECORD_ID, EMPLOYEE_RECORD_ID, FILE_TITLE_NAME, "
           "FILE_ORDER) VALUES ('F250101000009', '250101000001', '合同.doc', 1)");
    // The stored copy is missing: the export says so.
    fileAnswers << t.home.path() + "/导出.doc";
    onList<TSelectEmployeeFileForm>([&](TSelectEmployeeFileForm& list) {
        chooseNext(0); // "导出电子文档"
        pressKey(&list, Qt::Key_F10);
    });
    clickButton(form->SpeedButton2);
    EXPECT_EQ(messages().texts(), QStringList{"\"合同.doc\"电子文档不存在"});

    QDir().mkpath(AttachmentFolder());
    QFile stored(AttachmentFolder() + "/F250101000009");
    stored.open(QIODevice::WriteOnly);
    stored.write("old");
    // QFile buffers what it writes, and this object lives until the test ends. Without the close,
    // the text might not be on disk when the file is read back.
    stored.close();
    messages().clear();
    messages().answer(ui::MsgResult::No);
    onList<TSelectEmployeeFileForm>([&](TSelectEmployeeFileForm& list) {
        onAttachmentWindow([&](TEditAttachmentForm& w) {
            clickButton(w.FileEdit->Button());
            pressKey(&w, Qt::Key_F9);
        });
        pressKey(&list, Qt::Key_F6);
    });
    clickButton(form->SpeedButton2);
    EXPECT_EQ(messages().texts(),
              QStringList{"以前保存的电子文档\"合同.doc\"将被新选的电子文档替换，是否继续 ?"});
    // The one request counted here is the export's question for a target in the first half of the
    // test.
    EXPECT_TRUE(fileRequests.size() == 1u); // no file dialog after the No
    EXPECT_EQ(fileValue("FILE_TITLE_NAME").toString(), "合同.doc");
    EXPECT_EQ(readFile(AttachmentFolder() + "/F250101000009"), "old");
}

TEST_F(EmployeeAttachments, APictureMustBeABitmapOrJpeg) {
    fileAnswers << makeFile("照片.gif", "GIF89a");
    onList<TSelectEmployeePictureForm>([&](TSelectEmployeePictureForm& list) {
        EXPECT_EQ(list.windowTitle(), "员工图片资料保存浏览窗口");
        onAttachmentWindow([&](TEditAttachmentForm& w) {
            clickButton(w.FileEdit->Button());
            pressKey(&w, Qt::Key_F9);
        });
        pressKey(&list, Qt::Key_F5);
    });
    clickButton(form->SpeedButton3);
    EXPECT_EQ(messages().texts(), QStringList{"图片格式必须是: BMP 、JPG 或 JPEG 格式"});
    // Only rows with a title are counted, so this shows that the refused picture was not recorded;
    // it says nothing about a row without a title.
    EXPECT_EQ(
        t.value("SELECT COUNT(*) FROM XB_EMPLOYEE_MASTER_PICTURE_TABLE WHERE PICTURE_TITLE_NAME IS NOT NULL")
            .toInt(),
        0);
    // The listing is also empty when the folder does not exist, so the check holds whether or not
    // the window created it.
    EXPECT_TRUE(QDir(AttachmentFolder()).entryList(QDir::Files).isEmpty());
}

// The only employee is in 001001, so selecting 002 empties the list while the table still has a
// row. What counts is the list, not the table. No script is queued because neither button may open
// a window.
TEST_F(EmployeeAttachments, AnEmptyListHasNoDocumentsOrPictures) {
    select("002");
    clickButton(form->SpeedButton2);
    clickButton(form->SpeedButton3);
    EXPECT_EQ(messages().texts(),
              (QStringList{"没有员工记录，不能有员工电子文档", "没有员工记录,不能有员工图片资料"}));
}

} // namespace
