// The company and department tree: the company row edited from the root, department codes and
// levels, expand marks at every level, the delete guards, order numbers and the printed list;
// driven through the editor window offscreen.
#include "base/XBFormActions.h"
#include "controls/XBDBEdit.h"
#include "controls/XBTreeView.h"
#include "core/Globals.h"
#include "core/Messages.h"
#include "core/XBQuery.h"
#include "platform/report/ListReport.h"
#include "records/ListReportPreview.h"
#include "reports/PrevForm.h"
#include "staff/DeptForm.h"
#include "tests/staff/StaffTestSupport.h"
#include "tests/support/StatementLog.h"
#include "tests/support/WidgetEvents.h"

#include <QApplication>
#include <QFrame>
#include <QPointer>
#include <QStackedWidget>
#include <QTest>

namespace {

class DeptTree : public StaffTest {
protected:
    DeptTree() {
        grant("公司部门录入编辑");
        main.setWindowTitle("vivuzodu");
        SetApplicationMainWindow(&main);
    }
    ~DeptTree() override {
        if (form) form->close();
        delete form;
        SetApplicationMainWindow(nullptr);
    }
    TDeptForm& open() {
        form = new TDeptForm;
        showActive(form);
        return *form;
    }
    TXBTreeView& tree() { return *form->XBTreeView; }
    bool rootPanelInFront() const { return form->Panels->currentWidget() == form->RootPanel; }
    // Adds a department under the selected node; returns its code.
    QString add(const QString& name) {
        pressKey(form, Qt::Key_F5);
        typeText(form->NameEdit, name);
        pressKey(form, Qt::Key_F8);
        return t.value("SELECT COMPANY_ID FROM SYS_COMPANY_TABLE WHERE COMPANY_NAME = ?", {name}).toString();
    }

    QWidget main;
    QPointer<TDeptForm> form;
};

TEST_F(DeptTree, TheCompanyRowIsMadeAndRenamedFromTheRoot) {
    open();
    EXPECT_EQ(form->windowTitle(), "公司部门资料录入编辑窗口");
    EXPECT_EQ(tree().Root()->text(0), "公司名称");
    EXPECT_TRUE(rootPanelInFront());

    // No company row yet: edit on the root opens an empty company panel and saves the row.
    pressKey(form, Qt::Key_F6);
    EXPECT_TRUE(rootPanelInFront());
    EXPECT_EQ(QApplication::focusWidget(), form->RootNameEdit);
    EXPECT_TRUE(form->RootNameEdit->text().isEmpty());
    typeText(form->RootNameEdit, "某公司");
    typeText(form->Box("COMPANY_POSTCODE", true), "100080");
    pressKey(form, Qt::Key_F8);
    EXPECT_TRUE(messages().texts().isEmpty()) << messages().texts().join('|').toStdString();
    EXPECT_EQ(t.value("SELECT PRIOR_ID || '/' || ORDER_ID || '/' || COMPANY_NAME || '/' || COMPANY_POSTCODE "
                      "|| '/' || CREATE_NAME FROM SYS_COMPANY_TABLE WHERE COMPANY_ID = 'G001'")
                  .toString(),
              "G002/1/某公司/100080/张三");
    EXPECT_EQ(tree().Root()->text(0), "某公司");
    EXPECT_EQ(tree().GetTreeNodeName(tree().Root()), "某公司");
    EXPECT_EQ(CompanyName, "某公司");
    EXPECT_EQ(main.windowTitle(), "某公司vivuzodu");
    EXPECT_EQ(childTexts(tree().Root()), QStringList());

    // Renaming the company changes the root, the company name and the caption at once.
    pressKey(form, Qt::Key_F6);
    form->RootNameEdit->selectAll();
    typeText(form->RootNameEdit, "新公司");
    pressKey(form, Qt::Key_F8);
    EXPECT_EQ(tree().Root()->text(0), "新公司");
    EXPECT_EQ(main.windowTitle(), "新公司vivuzodu");
    EXPECT_EQ(count("SYS_COMPANY_TABLE"), 1);

    // A department added under the root: the department panel, codes from "001", the caption
    // refreshed from the company row, so unchanged.
    pressKey(form, Qt::Key_F5);
    EXPECT_FALSE(rootPanelInFront());
    EXPECT_EQ(QApplication::focusWidget(), form->NameEdit);
    EXPECT_FALSE(form->RootMode());
    typeText(form->NameEdit, "销售部");
    typeText(form->Box("COMPANY_PHONE"), "8001");
    pressKey(form, Qt::Key_F8);
    EXPECT_EQ(t.value("SELECT COMPANY_ID || '/' || PRIOR_ID || '/' || ORDER_ID || '/' || COMPANY_PHONE FROM "
                      "SYS_COMPANY_TABLE WHERE COMPANY_NAME = '销售部'")
                  .toString(),
              "001/G001/1/8001");
    EXPECT_TRUE(rootPanelInFront());
    EXPECT_EQ(form->RootNameEdit->text(), "新公司");
    EXPECT_EQ(main.windowTitle(), "新公司vivuzodu");
    EXPECT_EQ(childTexts(tree().Root()), QStringList{"销售部"});
    EXPECT_EQ(add("服务部"), "002");

    // Selecting a department brings its panel; its name box keeps to 20 bytes.
    selectNode(tree(), "001");
    EXPECT_FALSE(rootPanelInFront());
    EXPECT_EQ(form->NameEdit->text(), "销售部");
    pressKey(form, Qt::Key_F6);
    form->NameEdit->selectAll();
    typeText(form->NameEdit, "一二三四五六七八九十甲乙");
    pressKey(form, Qt::Key_F8);
    EXPECT_EQ(t.value("SELECT COMPANY_NAME FROM SYS_COMPANY_TABLE WHERE COMPANY_ID = '001'").toString(),
              "一二三四五六七八九十");
    EXPECT_EQ(main.windowTitle(), "新公司vivuzodu");
    selectNode(tree(), "G001");
    EXPECT_TRUE(rootPanelInFront());
}

TEST_F(DeptTree, FourLevelsAtMostAndExpandMarksAtEveryLevel) {
    dept("001", "G001", "总部", 1);
    dept("001001", "001", "销售部", 1);
    dept("001001001", "001001", "一组", 1);
    dept("001001001001", "001001001", "一班", 1);
    dept("001001001001001", "001001001001", "错行", 1); // a row no editor could have written
    open();
    selectNode(tree(), "001001001");
    QTreeWidgetItem* fourth = findNode(tree(), "001001001001");
    ASSERT_NE(fourth, nullptr);
    // The fourth level is counted too: it shows "+" for the row below it.
    EXPECT_EQ(fourth->childCount(), 1);
    StatementLog log(t.db());
    tree().expandItem(fourth);
    EXPECT_EQ(childTexts(fourth), QStringList{"错行"});
    EXPECT_EQ(log.matching("Count(").size(), 1);
    selectNode(tree(), "001001001001");
    pressKey(form, Qt::Key_F5);
    EXPECT_EQ(messages().texts(), QStringList{"部门只能有四级"});
    EXPECT_FALSE(XBIsEditing(form->Query));
    // A third-level department takes a child.
    messages().clear();
    selectNode(tree(), "001001");
    tree().collapseItem(findNode(tree(), "001001"));
    EXPECT_EQ(add("二组"), "001001002");
}

TEST_F(DeptTree, DeleteGuardsRunInOrder) {
    dept("G001", "G002", "某公司", 1);
    dept("001", "G001", "总部", 1);
    dept("001001", "001", "销售部", 1);
    dept("002", "G001", "服务部", 2);
    dept("003", "G001", "空部门", 3);
    employee("250101000001", "002", "00001", "李四");
    CompanyName = "某公司";
    open();
    EXPECT_EQ(tree().Root()->text(0), "某公司");
    pressKey(form, Qt::Key_F7);
    selectNode(tree(), "001"); // its sub-department is not loaded yet
    pressKey(form, Qt::Key_F7);
    selectNode(tree(), "002");
    pressKey(form, Qt::Key_F7);
    EXPECT_EQ(messages().texts(), (QStringList{"根节点不能删除", "请先删除该部门的下级部门",
                                               "有该部门的员工记录,该部门记录不能删除"}));
    messages().clear();
    selectNode(tree(), "003");
    messages().answer(ui::MsgResult::Yes);
    pressKey(form, Qt::Key_F7);
    EXPECT_EQ(messages().texts(), QStringList{"请确认是否删除 ?"});
    EXPECT_EQ(count("SYS_COMPANY_TABLE", "COMPANY_ID = '003'"), 0);
    EXPECT_EQ(findNode(tree(), "003"), nullptr);
    EXPECT_EQ(count("SYS_COMPANY_TABLE"), 4);
}

TEST_F(DeptTree, AnOrderNumberTypedOverASiblingsTakesTheNextFreeOne) {
    dept("001", "G001", "总部", 1);
    dept("002", "G001", "服务部", 2);
    open();
    selectNode(tree(), "002");
    pressKey(form, Qt::Key_F6);
    form->OrderEdit->selectAll();
    typeText(form->OrderEdit, "1");
    pressKey(form, Qt::Key_F8);
    EXPECT_TRUE(messages().texts().isEmpty()) << messages().texts().join('|').toStdString();
    EXPECT_EQ(
        t.value("SELECT ORDER_ID || EDIT_NAME FROM SYS_COMPANY_TABLE WHERE COMPANY_ID = '002'").toString(),
        "3张三");

    // The name is required, under the department descriptor's caption.
    pressKey(form, Qt::Key_F6);
    form->NameEdit->selectAll();
    QTest::keyClick(form->NameEdit, Qt::Key_Delete);
    pressKey(form, Qt::Key_F8);
    EXPECT_EQ(messages().texts(), QStringList{"单位名称必须有一个值"});
    EXPECT_TRUE(XBIsEditing(form->Query));
    EXPECT_FALSE(tree().isEnabled());
    pressKey(form, Qt::Key_F9);
    EXPECT_TRUE(tree().isEnabled());
}

TEST_F(DeptTree, ThePrintedListCarriesTheTelephonesWithoutTheCompanyRow) {
    std::vector<TListReport> previews;
    QStringList exported;
    const ListReportViewer previous = setListReportViewer([&](const TListReportPreview& p, QWidget*) {
        previews.push_back(p.Report);
        exported.clear();
        for (const TExcelFieldName& f : p.ExportFields)
            exported << f.FieldName + "|" + f.DisplayName + "|" +
                            p.Report.DataSet->FieldByName(f.FieldName)->AsString();
    });
    dept("G001", "G002", "某公司", 1, "010-1");
    dept("001", "G001", "总部", 1, "8000");
    dept("001001", "001", "销售部", 1, "8001");
    dept("002", "G001", "服务部", 2);
    t.exec("UPDATE SYS_COMPANY_TABLE SET NOTE = '总部备注' WHERE COMPANY_ID = '001'");
    open();
    chooseNext(0); // "不打印序号": numbered outline
    pressKey(form, Qt::Key_F11);
    ASSERT_EQ(previews.size(), 1u);
    TListReport& list = previews[0];
    EXPECT_EQ(list.Title, "公司部门资料");
    ASSERT_EQ(list.Columns.size(), 2);
    EXPECT_EQ(list.Columns[0].title, "名称");
    EXPECT_EQ(list.Columns[1].title, "联系电话");
    EXPECT_EQ(list.Columns[1].fieldName, "COMPANY_PHONE");
    QStringList rows;
    for (list.DataSet->First(); !list.DataSet->Eof(); list.DataSet->Next())
        rows << list.DataSet->FieldByName("COMPANY_NAME")->AsString() + "|" +
                    list.DataSet->FieldByName("COMPANY_PHONE")->AsString();
    EXPECT_EQ(rows, (QStringList{"1.总部|8000", "  1.销售部|8001", "2.服务部|"}));
    // The Excel columns: the department, its telephone and its note.
    EXPECT_EQ(exported,
              (QStringList{"COMPANY_NAME|任职部门|1.总部", "COMPANY_PHONE|电话|8000", "NOTE|备注|总部备注"}));

    // From a department: its own row first, then its subtree; "打印序号" numbers the rows.
    selectNode(tree(), "001");
    chooseNext(1);
    pressKey(form, Qt::Key_F11);
    ASSERT_EQ(previews.size(), 2u);
    EXPECT_EQ(previews[1].Columns.size(), 3);
    EXPECT_EQ(previews[1].Columns[0].title, "序号");
    EXPECT_EQ(previews[1].DataSet->RecordCount(), 2);
    setListReportViewer(previous);
}

// The department list's preview belongs to the window that printed it and closes with it.
TEST_F(DeptTree, ThePreviewClosesWithTheDepartmentWindow) {
    const ListReportViewer previous = setListReportViewer(ShowInPrevForm);
    dept("001", "G001", "总部", 1, "8000");
    open();
    chooseNext(0);
    pressKey(form, Qt::Key_F11);
    QPointer<TPrevForm> preview;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* p = qobject_cast<TPrevForm*>(w); p && p->isVisible()) preview = p;
    ASSERT_FALSE(preview.isNull());
    form->close();
    delete form;
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(preview.isNull());
    setListReportViewer(previous);
}

} // namespace
