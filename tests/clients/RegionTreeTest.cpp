// The client region tree: codes and order numbers of new regions, the four levels, the delete
// guards, renaming, the outline print; driven through the editor window offscreen.
#include "clients/ClientRegionForm.h"
#include "controls/XBDBEdit.h"
#include "controls/XBTreeView.h"
#include "core/Globals.h"
#include "core/XBQuery.h"
#include "base/XBFormActions.h"
#include "platform/report/ListReport.h"
#include "platform/report/ReportPreview.h"
#include "records/CodeTree.h"
#include "records/ListReportPreview.h"
#include "reports/PrevForm.h"
#include "tests/support/ScriptTest.h"
#include "tests/support/OpenedDocuments.h"
#include "tests/support/PdfText.h"
#include "tests/support/StatementLog.h"
#include "tests/support/WidgetEvents.h"
#include "tests/support/XlsxReader.h"

#include <QApplication>
#include <QPdfWriter>
#include <QPointer>
#include <QTest>
#include <QToolButton>
#include <memory>

namespace {

// Cases write rows with region(), open the window with open() and then work it by keys: F5 adds,
// F6 edits, F7 deletes, F8 saves, F9 gives up the edit and F11 prints. The node helpers see only
// what the open window has loaded, so open() has to come first, and rows meant to be found on the
// first load have to be written before it.
class RegionTree : public ClientScriptTest {
protected:
    RegionTree() { grant("客户区域录入编辑"); }
    // The window is destroyed here, before the base class takes down the database it works on. If
    // it is already gone, the QPointer is null and the delete does nothing.
    ~RegionTree() override {
        if (form) form->close();
        delete form;
    }

    // Writes a row past the editor and its checks, which lets a case set up states the window
    // would refuse, such as a fifth level. The texts go into the SQL as they are, so they mustn't
    // contain a quote.
    void region(const QString& code, const QString& parent, const QString& name, int order,
                const QString& note = {}) {
        // The first arg call fills %1 to %3 together, and the later ones each take the lowest
        // number left. Their order therefore matters: order number first, then the note, which
        // becomes NULL when empty.
        t.exec(QStringLiteral(
                   "INSERT INTO XB_CLIENT_REGION_TABLE (CLIENT_REGION_ID, PRIOR_ID, CLIENT_REGION_NAME, "
                   "ORDER_ID, NOTE) VALUES ('%1', '%2', '%3', %4, %5)")
                   .arg(code, parent, name)
                   .arg(order)
                   .arg(note.isEmpty() ? QStringLiteral("NULL") : "'" + note + "'"));
    }
    // The fixture keeps a single window, so a case that needs a second one closes and deletes the
    // first beforehand.
    TClientRegionForm& open() {
        form = new TClientRegionForm;
        showActive(form);
        return *form;
    }
    TXBTreeView& tree() { return *form->XBTreeView; }
    // The node of the code among the loaded ones (the root for "G001").
    QTreeWidgetItem* node(const QString& code) {
        // The root stands for G001 and has no row in the table, so it is answered directly.
        if (code == "G001") return tree().Root();
        for (QTreeWidgetItemIterator it(&tree()); *it; ++it)
            if (tree().GetTreeNodeID(*it) == code) return *it;
        return nullptr;
    }
    // Opens the ancestors as the operator does and clicks the node.
    void select(const QString& code) {
        // Opens each ancestor from the top, because a level exists only once its parent is open.
        // For 001001001 these are 001 and 001001; a top-level code needs none.
        for (int n = 3; n < code.size(); n += 3)
            tree().expandItem(node(code.left(n)));
        QTreeWidgetItem* item = node(code);
        // A failed ASSERT leaves only this helper; the calling case runs on.
        ASSERT_NE(item, nullptr) << code.toStdString();
        tree().scrollToItem(item);
        QTest::mouseClick(tree().viewport(), Qt::LeftButton, {}, tree().visualItemRect(item).center());
        // The keys act on the window's current node, so the click must have reached the window and
        // not just the tree.
        ASSERT_EQ(form->CurrentNode(), item);
    }
    // Adds a child of the selected node named `name`; returns its code.
    QString add(const QString& name) {
        // Looks the new code up by its name afterwards, so the name has to be unique in the table.
        pressKey(form, Qt::Key_F5);
        typeText(form->NameEdit, name);
        pressKey(form, Qt::Key_F8);
        return t
            .value("SELECT CLIENT_REGION_ID FROM XB_CLIENT_REGION_TABLE WHERE CLIENT_REGION_NAME = ?", {name})
            .toString();
    }
    // Gives the captions in display order. A code that isn't loaded gives an empty list, and an
    // unopened node gives the text of its placeholder.
    QStringList childTexts(const QString& code) {
        QStringList out;
        QTreeWidgetItem* n = node(code);
        for (int i = 0; n && i < n->childCount(); ++i)
            out << n->child(i)->text(0);
        return out;
    }

    QPointer<TClientRegionForm> form;
};

TEST_F(RegionTree, NewRegionsAreNumberedAfterTheirSiblings) {
    open();
    EXPECT_EQ(form->windowTitle(), "客户区域资料录入编辑窗口");
    EXPECT_EQ(tree().Root()->text(0), "客户区域");
    EXPECT_FALSE(form->button_find->isVisibleTo(form));
    // The root stays selected after a save: the next add makes 002 beside this region, not a child
    // below it.
    EXPECT_EQ(add("华东"), "001");
    EXPECT_EQ(add("华南"), "002");
    EXPECT_EQ(childTexts("G001"), (QStringList{"华东", "华南"}));
    select("001");
    EXPECT_EQ(add("上海"), "001001");
    // The joined text reads as parent 001, order number 1 and creator 张三.
    EXPECT_EQ(t.value("SELECT PRIOR_ID || ORDER_ID || CREATE_NAME FROM XB_CLIENT_REGION_TABLE WHERE "
                      "CLIENT_REGION_ID = '001001'")
                  .toString(),
              "0011张三");
    EXPECT_EQ(childTexts("001"), QStringList{"上海"});

    // The highest code freed by a delete is given again.
    select("002");
    // Queued before F7, because the question comes up while the key press is still being handled.
    messages().answer(ui::MsgResult::Yes);
    pressKey(form, Qt::Key_F7);
    messages().expect({"请确认是否删除 ?"});
    EXPECT_EQ(node("002"), nullptr);
    select("G001");
    // A new code is the highest one among the siblings plus one. With 002 deleted the highest is
    // 001, so 002 comes up again.
    EXPECT_EQ(add("西南"), "002");
    EXPECT_EQ(t.value("SELECT ORDER_ID FROM XB_CLIENT_REGION_TABLE WHERE CLIENT_REGION_ID = '002'").toInt(),
              2);

    // After "999" the three digits wrap to "000"; the next one clashes for good.
    region("999", "G001", "末尾", 9);
    // 999 plus one is 1000, of which the last three digits are kept. The row 999 was written
    // behind the open window, so the highest code comes from the table and not from the loaded
    // nodes.
    EXPECT_EQ(add("环绕"), "000");
    messages().clear();
    pressKey(form, Qt::Key_F5);
    typeText(form->NameEdit, "再多");
    pressKey(form, Qt::Key_F8);
    // 999 is still the highest code, so the result is 000 again, which is now taken.
    EXPECT_EQ(messages().texts(), QStringList{"纪录编号重复"});
    // The failed save leaves the row in editing and the tree locked, so the operator can't move to
    // another node until F9 gives up the row.
    EXPECT_FALSE(tree().isEnabled());
    pressKey(form, Qt::Key_F9);
    EXPECT_TRUE(tree().isEnabled());
}

TEST_F(RegionTree, FourLevelsAtMostAndNoMarkBelowTheFourth) {
    region("001", "G001", "华东", 1);
    region("001001", "001", "江苏", 1);
    region("001001001", "001001", "南京", 1);
    region("001001001001", "001001001", "鼓楼", 1);
    region("001001001001001", "001001001001", "错行", 1); // a row no editor could have written
    open();
    select("001001001");
    tree().expandItem(node("001001001"));
    ASSERT_EQ(childTexts("001001001"), QStringList{"鼓楼"});
    // Started only now, so the counts made for the upper levels aren't in it.
    StatementLog log(t.db());
    tree().expandItem(node("001001001001"));
    EXPECT_EQ(childTexts("001001001001"), QStringList{"错行"});
    // No placeholder child, so no expand mark is drawn.
    EXPECT_EQ(node("001001001001001")->childCount(), 0);
    EXPECT_TRUE(log.matching("Count(").isEmpty());
    select("001001001001");
    pressKey(form, Qt::Key_F5);
    EXPECT_EQ(messages().texts(), QStringList{"客户区域只能有四级"});
    // The limit is checked before a new row is begun, so nothing has to be cancelled.
    EXPECT_FALSE(XBIsEditing(form->Query));
}

TEST_F(RegionTree, DeleteGuardsRunInOrder) {
    region("001", "G001", "华东", 1);
    region("001001", "001", "江苏", 1);
    region("002", "G001", "华南", 2);
    t.exec("INSERT INTO XB_CLIENT_TABLE (CLIENT_RECORD_ID, CLIENT_REGION_ID) VALUES ('250101000001', '002')");
    open();
    // The window opens with the root selected, which meets the first guard.
    pressKey(form, Qt::Key_F7);
    select("001"); // its sub-regions are not loaded yet
    pressKey(form, Qt::Key_F7);
    select("002");
    pressKey(form, Qt::Key_F7);
    // With no current node, deleting and adding are both refused with the same message.
    tree().setCurrentItem(nullptr);
    pressKey(form, Qt::Key_F7);
    pressKey(form, Qt::Key_F5);
    // The question whether to delete isn't among the messages: the guards run before it, so the
    // operator isn't asked about a delete that can't happen.
    EXPECT_EQ(messages().texts(),
              (QStringList{"根节点不能删除", "请先删除该客户区域的下级客户区域",
                           "客户资料管理窗口里有该客户区域下的客户资料,不能删除该客户区域",
                           "必须选择一个节点", "必须选择一个节点"}));
    EXPECT_EQ(t.value("SELECT COUNT(*) FROM XB_CLIENT_REGION_TABLE").toInt(), 3);
}

TEST_F(RegionTree, EditingRenamesTheNodeAndTakesAFreeOrderNumber) {
    region("001", "G001", "华东", 1);
    region("002", "G001", "华南", 2);
    open();
    select("002");
    pressKey(form, Qt::Key_F6);
    EXPECT_EQ(QApplication::focusWidget(), form->NameEdit);
    form->NameEdit->selectAll();
    typeText(form->NameEdit, "华南区");
    form->OrderEdit->selectAll();
    // 1 already belongs to 华东. The row is saved with 3, the first number past both siblings, and
    // no message is shown.
    typeText(form->OrderEdit, "1");
    pressKey(form, Qt::Key_F8);
    EXPECT_TRUE(messages().texts().isEmpty()) << messages().texts().join('|').toStdString();
    EXPECT_EQ(t.value("SELECT ORDER_ID || CLIENT_REGION_NAME || EDIT_NAME FROM XB_CLIENT_REGION_TABLE WHERE "
                      "CLIENT_REGION_ID = '002'")
                  .toString(),
              "3华南区张三");
    EXPECT_EQ(childTexts("G001"), (QStringList{"华东", "华南区"}));
    // The node carries the name apart from its caption, and both have to follow the rename.
    EXPECT_EQ(tree().GetTreeNodeName(node("002")), "华南区");

    // A name is required; the row stays in editing with what was typed.
    pressKey(form, Qt::Key_F6);
    form->NameEdit->selectAll();
    QTest::keyClick(form->NameEdit, Qt::Key_Delete);
    pressKey(form, Qt::Key_F8);
    EXPECT_EQ(messages().texts(), QStringList{"客户区域必须有一个值"});
    EXPECT_TRUE(XBIsEditing(form->Query));
    // Gives up the pending edit, so the fixture closes a window with nothing unsaved.
    pressKey(form, Qt::Key_F9);
}

TEST_F(RegionTree, ARegionAddedUnderAnUnopenedParentShowsWhenTheParentOpens) {
    region("001", "G001", "华东", 1);
    region("001001", "001", "江苏", 1);
    open();
    select("001");
    tree().collapseItem(node("001"));
    // Not loaded yet: only the mark stands below the node.
    ASSERT_EQ(node("001")->childCount(), 1);
    ASSERT_EQ(node("001001"), nullptr);
    // The number follows 001001, whose node isn't loaded, so here too the codes come from the
    // table.
    EXPECT_EQ(add("浙江"), "001002");
    // The new region isn't hung beside the placeholder. Opening the parent reads it from the table
    // together with its sibling.
    EXPECT_EQ(node("001002"), nullptr);
    tree().expandItem(node("001"));
    EXPECT_EQ(childTexts("001"), (QStringList{"江苏", "浙江"}));
}

TEST_F(RegionTree, PrintedOutlinesNumberSiblingsAndIndentLevels) {
    std::vector<TListReport> previews;
    // Collects the reports in place of showing them. The viewer is a setting that outlives the
    // case, so the previous one is kept and put back at the end.
    const ListReportViewer previous =
        setListReportViewer([&](const TListReportPreview& p, QWidget*) { previews.push_back(p.Report); });
    open();
    // The choice is queued before F11, as the menu opens while the key is handled.
    chooseNext(1); // "打印序号" over an empty tree
    pressKey(form, Qt::Key_F11);
    EXPECT_EQ(messages().texts(), QStringList{"没有数据，不能打印"});
    chooseNext(0);
    pressKey(form, Qt::Key_F11);
    ASSERT_EQ(previews.size(), 1u);
    // Without numbers an empty tree still gives a report with no rows; only the numbered print
    // refuses it.
    EXPECT_EQ(previews[0].DataSet->RecordCount(), 0);
    form->close();
    // Deleting sets the QPointer to null. A new window is needed because this one has already
    // loaded its empty top level.
    delete form;

    // Twelve siblings make the numbers two digits wide, so the padding of the single digits can be
    // seen.
    for (int i = 1; i <= 12; ++i)
        region(QStringLiteral("%1").arg(i, 3, 10, QChar('0')), "G001", QStringLiteral("区%1").arg(i), i);
    region("001001", "001", "子区", 1, "备注一");
    for (int i = 1; i <= 30; ++i)
        region(QStringLiteral("002%1").arg(i, 3, 10, QChar('0')), "002", QStringLiteral("乙%1").arg(i), i);
    const QList<TOutlineRow> outline = CodeTreeOutline(ClientRegionTreeKind(), "G001", true);
    // 12 top regions, 1 below 001 and 30 below 002. Children follow their parent directly, so 002
    // is row 2, its children are rows 3 to 32 and 区3 is row 33.
    ASSERT_EQ(outline.size(), 43);
    // The padding depends on the number of siblings: a blank follows "1." among twelve, but none
    // follows it for the only child 子区. Each level is indented by two blanks.
    EXPECT_EQ(outline[0].Name, "1. 区1");
    EXPECT_EQ(outline[1].Name, "  1.子区");
    EXPECT_EQ(outline[1].Values, QStringList{"备注一"});
    EXPECT_EQ(outline[2].Name, "2. 区2");
    EXPECT_EQ(outline[3].Name, "  1. 乙1");
    EXPECT_EQ(outline[32].Name, "  30.乙30");
    EXPECT_EQ(outline[40].Name, "10.区10");
    EXPECT_EQ(outline[42].Name, "12.区12");
    // An outline from a region begins with that region itself, while one from G001 begins with the
    // children. With false the numbers are left out and the indent stays.
    EXPECT_EQ(CodeTreeOutline(ClientRegionTreeKind(), "001", false)[0].Name, "区1");
    EXPECT_EQ(CodeTreeOutline(ClientRegionTreeKind(), "001", false)[1].Name, "  子区");

    open();
    chooseNext(1);
    pressKey(form, Qt::Key_F11);
    ASSERT_EQ(previews.size(), 2u);
    TListReport& numbered = previews[1];
    EXPECT_EQ(numbered.Title, "客户区域列表");
    EXPECT_EQ(numbered.LinesPerPage, 35);
    ASSERT_EQ(numbered.Columns.size(), 3);
    EXPECT_EQ(numbered.Columns[0].title, "序号");
    EXPECT_EQ(numbered.DataSet->RecordCount(), 43);
    // At 35 lines a page, 43 rows make one full page and a second with 8.
    EXPECT_EQ(numbered.PageCount(), 2);
    setListReportViewer(previous);
}

// The outline previews in the program's preview window: company name under the title, every page
// ruled for 35 lines with "共N页 第n页" at the left of its foot, the Excel export of the buffer, and
// a print whose texts keep their sizes.
TEST_F(RegionTree, TheOutlinePreviewsInThePreviewWindowWithItsExcelExport) {
    const ListReportViewer previous = setListReportViewer(ShowInPrevForm);
    // Set before printing, because the report prints it under the title.
    CompanyName = "某某电器公司";
    // Forty rows fill one page of 35 and leave 区36 to 区40 for the second.
    for (int i = 1; i <= 40; ++i)
        region(QStringLiteral("%1").arg(i, 3, 10, QChar('0')), "G001", QStringLiteral("区%1").arg(i), i);
    open();
    chooseNext(1); // "打印序号"
    pressKey(form, Qt::Key_F11);
    ASSERT_NE(PrevForm, nullptr);
    // Guards against the window deleting itself on closing: the pointer then becomes null and
    // doesn't dangle.
    QPointer<TPrevForm> preview = PrevForm;
    EXPECT_TRUE(preview->isVisible());
    const auto& pages = preview->OwnQRPre->Pages();
    ASSERT_EQ(pages.size(), 2u);
    QStringList second;
    // Inside this loop t is a text of the page and hides the test database of the same name.
    for (const auto& t : pages[1].texts)
        second << t.text;
    EXPECT_TRUE(second.contains("某某电器公司"));
    EXPECT_TRUE(second.contains("共2页 第2页"));
    EXPECT_TRUE(second.contains("打印日期:" + Today));
    EXPECT_TRUE(second.contains("区40"));

    const QString pdf = t.home.path() + "/outline.pdf";
    {
        // The braces end the writer's life before the file is read, so the PDF is complete by
        // then.
        QPdfWriter writer(pdf);
        preview->OwnQRPre->Print(writer);
    }
    const std::vector<PdfWord> words = ReadPdfWords(pdf);
    // PdfPageText counts pages from 1, whereas the page list above is indexed from 0.
    EXPECT_TRUE(PdfPageText(words, 1).contains("共2页 第1页"));
    // The title has to be 16 points and all other text 10, give or take 0.3.
    for (const PdfWord& w : words)
        EXPECT_NEAR(w.pointSize, w.text == "客户区域列表" ? 16 : 10, 0.3) << w.text.toStdString();

    ASSERT_TRUE(preview->Button_Excel->isVisible());
    // Has to exist before the click, since it catches the path of the document that the export
    // opens.
    OpenedDocuments opened;
    QTest::mouseClick(preview->Button_Excel, Qt::LeftButton);
    ASSERT_EQ(opened.paths.size(), 1);
    const XlsxSheet sheet = readXlsxSheet(opened.paths.back());
    EXPECT_EQ(sheet.value("A1"), "序号");
    EXPECT_EQ(sheet.value("B1"), "客户区域");
    EXPECT_EQ(sheet.value("C1"), "备注");
    // Row 1 holds the headings, so the fortieth region stands in row 41.
    EXPECT_EQ(sheet.value("A41"), "40");
    EXPECT_EQ(sheet.value("B41"), "区40");
    preview->close();
    // Carries out at once any deletion that closing has put off, which would otherwise wait for an
    // event loop.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    setListReportViewer(previous);
}

TEST_F(RegionTree, OutlinePadLinesUpTheNames) {
    // The padding is the given width less the digits of i: width 3 and number 9 give two blanks,
    // 10 gives one and 100 none. At width 4 there is no padding.
    const struct {
        int digits, i;
        const char* pad;
    } cases[] = {{1, 1, ""}, {2, 9, " "}, {2, 10, ""}, {3, 9, "  "}, {3, 10, " "}, {3, 100, ""}, {4, 1, ""}};
    for (const auto& c : cases)
        EXPECT_EQ(OutlinePad(c.digits, c.i), c.pad) << c.digits << "/" << c.i;
}

} // namespace
