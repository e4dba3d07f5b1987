/*
 * Drives the region picker and the region edit dialog with real clicks and keys and checks the
 * tree, the messages and the modal result. Showing a window modally blocks the test, so a script
 * is pushed beforehand and plays the operator once the window is up. The picker cases share a set
 * of regions inserted before each case, while the dialog cases make their own database and window.
 * The picker reads its tree level by level, and a logged list of SQL statements shows when it does
 * so.
 */
#include "clients/SelectClientRegionForm.h"
#include "clients/SetClientRegionForm.h"
#include "controls/XBEdit.h"
#include "controls/XBTreeView.h"
#include "tests/support/StatementLog.h"
#include "tests/support/TestDatabase.h"
#include "tests/support/WidgetEvents.h"

#include <QPushButton>
#include <QRegularExpression>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Turns each run of white space into one blank, so that the comparison doesn't depend on how the
// SQL text is laid out.
QString squeezed(QString s) {
    return s.replace(QRegularExpression(QStringLiteral("\\s+")), QStringLiteral(" ")).trimmed();
}

// Looks only at direct children and compares their IDs, not their captions. Null means the child
// doesn't exist or its level hasn't been loaded yet, so callers expand the parent first.
QTreeWidgetItem* childOf(TXBTreeView* tree, QTreeWidgetItem* parent, const QString& id) {
    for (int i = 0; i < parent->childCount(); ++i)
        if (tree->GetTreeNodeID(parent->child(i)) == id) return parent->child(i);
    return nullptr;
}

// Clicks the node, as the operator does, so that the selection change reaches the window.
void clickNode(TXBTreeView* tree, QTreeWidgetItem* node) {
    // Without scrolling, the node's rectangle may lie outside the viewport and the click would
    // miss it.
    tree->scrollToItem(node);
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualItemRect(node).center());
}

class RegionPickerTest : public ::testing::Test {
protected:
    // An ID grows by three digits per level, and its front part is the parent's ID: 001002 hangs
    // below 001. The top level hangs below G001, which has no row of its own. 上海 has order 1 but
    // the higher ID, so sorting by ORDER_ID and by ID give different results.
    void SetUp() override {
        t.exec(
            "INSERT INTO XB_CLIENT_REGION_TABLE (CLIENT_REGION_ID, PRIOR_ID, CLIENT_REGION_NAME, ORDER_ID) "
            "VALUES ('001','G001','北京',2),('002','G001','上海',1),('001001','001','海淀',1),"
            "('001002','001','朝阳',2),('001001001','001001','中关村',1),"
            "('001001001001','001001001','一号楼',1),"
            // A damaged fifth level, so that a fourth-level node can be opened.
            "('001001001001001','001001001001','一层',1)");
    }
    // Shows the picker modally with `script` in place of the operator.
    int pick(const std::function<void()>& script) {
        // Has to be pushed before showModal, which returns only when the window closes. The
        // script's -1 leaves the result to the window, so pick returns what its buttons set.
        ui::pushModalScript([&](ui::TForm* f) {
            showActive(f);
            script();
            return -1;
        });
        return picker.showModal();
    }
    void expand(QTreeWidgetItem* node) { picker.XBTreeView->expandItem(node); }

    // Declared ahead of the picker, so the database is opened first and outlives the window.
    TestDatabase t;
    TSelectClientRegionForm picker;
};

TEST_F(RegionPickerTest, LoadsOneLevelAtATimeWithCountsForExpandMarks) {
    EXPECT_EQ(picker.windowTitle(), "客户区域选择窗口");
    EXPECT_EQ(picker.SelectID, "G001");
    EXPECT_EQ(picker.SelectName, "客户区域");
    // Before anything is loaded every node, the root first, is assumed to have children.
    EXPECT_EQ(picker.XBTreeView->LevelSource(1).KeyKind, "A");

    // Started before the tree is filled, so that it catches every statement of the first load.
    StatementLog log(t.db());
    picker.PrepareRegionPicker();
    TXBTreeView* tree = picker.XBTreeView;
    QTreeWidgetItem* root = tree->Root();
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->text(0), "客户区域");
    // One read of the top level plus one count for each of its two nodes.
    ASSERT_EQ(log.statements().size(), 3);
    EXPECT_EQ(squeezed(log.statements()[0]),
              "SELECT CLIENT_REGION_ID,CLIENT_REGION_NAME,ORDER_ID FROM "
              "XB_CLIENT_REGION_TABLE WHERE PRIOR_ID = 'G001' ORDER BY ORDER_ID");
    for (int i = 1; i < 3; ++i)
        EXPECT_TRUE(
            squeezed(log.statements()[i])
                .startsWith("SELECT Count(CLIENT_REGION_ID) FROM XB_CLIENT_REGION_TABLE WHERE PRIOR_ID = "));
    EXPECT_EQ(tree->currentItem(), root);
    ASSERT_EQ(root->childCount(), 2);
    EXPECT_EQ(root->child(0)->text(0), "上海"); // ORDER_ID order
    QTreeWidgetItem* shanghai = childOf(tree, root, "002");
    QTreeWidgetItem* beijing = childOf(tree, root, "001");
    EXPECT_EQ(shanghai->childCount(), 0); // no sub-regions: no "+"
    EXPECT_EQ(TXBTreeView::ImageIndex(shanghai), 2);
    // A placeholder child makes the tree draw the expand mark; the real children take its place
    // when the node is opened.
    EXPECT_EQ(beijing->child(0)->text(0), "temp");

    // Down to the fourth level: the fourth level's nodes are counted, what lies below them is not.
    expand(beijing);
    // Can be found only now, because opening the parent is what loads it.
    QTreeWidgetItem* haidian = childOf(tree, beijing, "001001");
    expand(haidian);
    QTreeWidgetItem* zgc = childOf(tree, haidian, "001001001");
    log.clear();
    expand(zgc);
    // Opening a third-level node counts once, for its single child.
    EXPECT_EQ(log.matching("Count(").size(), 1);
    QTreeWidgetItem* building = childOf(tree, zgc, "001001001001");
    ASSERT_NE(building, nullptr);
    log.clear();
    expand(building);
    // The counting statement is empty at this depth, so the fifth-level row is listed without a
    // count and gets no placeholder.
    EXPECT_EQ(tree->LevelSource(1).SqlHead, "");
    EXPECT_TRUE(log.matching("Count(").isEmpty());
    ASSERT_EQ(building->childCount(), 1);
    EXPECT_EQ(building->child(0)->childCount(), 0);

    // A node opened before is not read again; collapsing gives image 0.
    tree->collapseItem(beijing);
    EXPECT_EQ(TXBTreeView::ImageIndex(beijing), 0);
    // Cleared after the collapse, so an empty log proves that reopening alone runs no SQL.
    log.clear();
    expand(beijing);
    EXPECT_TRUE(log.statements().isEmpty());
}

TEST_F(RegionPickerTest, OkRefusesTheRootAndTakesARegion) {
    // OK and Escape (OK is the cancel button) on the root.
    EXPECT_EQ(pick([&] {
                  // The root is current when the window opens, so both the click and Escape are
                  // refused with the same message and the window stays up until Button_Close.
                  QTest::mouseClick(picker.Button_ok, Qt::LeftButton);
                  QTest::keyClick(picker.XBTreeView, Qt::Key_Escape);
                  EXPECT_TRUE(picker.isVisible());
                  QTest::mouseClick(picker.Button_Close, Qt::LeftButton);
              }),
              ui::mrCancel);
    EXPECT_EQ(t.messages.texts(), QStringList({"必须选择一个客户区域节点", "必须选择一个客户区域节点"}));

    TXBTreeView* tree = picker.XBTreeView;
    EXPECT_EQ(pick([&] {
                  // The branch has to be opened first, or 001002 wouldn't exist as a node to
                  // click.
                  QTreeWidgetItem* beijing = childOf(tree, tree->Root(), "001");
                  expand(beijing);
                  clickNode(tree, childOf(tree, beijing, "001002"));
                  QTest::mouseClick(picker.Button_ok, Qt::LeftButton);
              }),
              ui::mrOk);
    // The choice is still readable from the picker after the window has closed.
    EXPECT_EQ(picker.SelectID, "001002");
    EXPECT_EQ(picker.SelectName, "朝阳");
    // The level matches the ID length: six digits at three per level make 2.
    EXPECT_EQ(picker.SelectedLevel(), 2);

    // Shown again: the same branch and node; a double click takes a region as OK does.
    EXPECT_EQ(pick([&] {
                  EXPECT_EQ(tree->GetTreeNodeID(tree->currentItem()), "001002");
                  EXPECT_TRUE(childOf(tree, tree->Root(), "001")->isExpanded());
                  QTreeWidgetItem* shanghai = childOf(tree, tree->Root(), "002");
                  doubleClick(tree->viewport(), tree->visualItemRect(shanghai).center());
              }),
              ui::mrOk);
    EXPECT_EQ(picker.SelectID, "002");

    // After the regions changed the caller clears the tree: the next showing starts from the root.
    t.exec("INSERT INTO XB_CLIENT_REGION_TABLE (CLIENT_REGION_ID, PRIOR_ID, CLIENT_REGION_NAME, ORDER_ID) "
           "VALUES ('003','G001','广州',3)");
    // Loaded nodes aren't read again, so without this call the new region 003 would stay out of
    // the tree.
    tree->ClearTree();
    EXPECT_EQ(pick([&] {
                  EXPECT_EQ(tree->currentItem(), tree->Root());
                  EXPECT_EQ(tree->Root()->childCount(), 3);
                  EXPECT_FALSE(childOf(tree, tree->Root(), "001")->isExpanded());
                  QTest::mouseClick(picker.Button_Close, Qt::LeftButton);
              }),
              ui::mrCancel);
    // Starting afresh puts the selection back on the root, and closing without a choice leaves it
    // there.
    EXPECT_EQ(picker.SelectID, "G001");
}

TEST(RegionDialog, RefusesAMissingOrderNumberFirstThenABlankName) {
    TestDatabase t;
    TSetClientRegionForm dialog;
    EXPECT_EQ(dialog.windowTitle(), "客户区域编辑窗口");
    // Fills both fields before the window is shown, presses OK and returns the modal result: mrOk
    // when the values were taken, mrCancel when they were refused.
    const auto run = [&](const QString& order, const QString& name) {
        dialog.XBEdit1->setText(order);
        dialog.XBEdit2->setText(name);
        ui::pushModalScript([&](ui::TForm* f) {
            showActive(f);
            // The dialog opens with the focus on the name, not on the order number that comes
            // before it.
            EXPECT_EQ(QApplication::focusWidget(), dialog.XBEdit2);
            QTest::mouseClick(dialog.Button_ok, Qt::LeftButton);
            // A refused OK leaves the dialog open, and showModal would never return unless it were
            // closed here.
            if (dialog.isVisible()) QTest::mouseClick(dialog.Button_Close, Qt::LeftButton);
            return -1;
        });
        return dialog.showModal();
    };
    // Three spaces count as no name. The order number is filled in so that the check gets as far
    // as the name.
    EXPECT_EQ(run("7", "   "), ui::mrCancel);
    EXPECT_EQ(t.messages.last(), "必须有客户区域");
    EXPECT_EQ(run("", "华北"), ui::mrCancel);
    EXPECT_EQ(t.messages.last(), "必须有排列序号");
    // With both missing, the message about the order number shows which check runs first.
    EXPECT_EQ(run("", ""), ui::mrCancel);
    EXPECT_EQ(t.messages.last(), "必须有排列序号");
    // Drops the earlier refusals, so the empty list below speaks for the accepted run alone.
    t.messages.clear();
    EXPECT_EQ(run("7", "华北"), ui::mrOk);
    EXPECT_TRUE(t.messages.shown().empty());
}

TEST(RegionDialog, OrderTakesTwoDigitsAndTheNameTwentyBytes) {
    TestDatabase t;
    TSetClientRegionForm dialog;
    ui::pushModalScript([&](ui::TForm* f) {
        showActive(f);
        focusTo(dialog.XBEdit1);
        // The letter is dropped and 1 and 2 are kept; the 3 would be a third digit.
        typeText(dialog.XBEdit1, "1a23");
        EXPECT_EQ(dialog.XBEdit1->text(), "12");
        QTest::keyClick(dialog.XBEdit1, Qt::Key_Return); // Enter moves on
        EXPECT_EQ(QApplication::focusWidget(), dialog.XBEdit2);
        // Twelve characters are typed and ten stay: at two bytes for each Chinese character that
        // makes the twenty bytes.
        typeText(dialog.XBEdit2, "一二三四五六七八九十十一");
        EXPECT_EQ(dialog.XBEdit2->text(), "一二三四五六七八九十");
        QTest::keyClick(dialog.XBEdit2, Qt::Key_Escape); // Escape is 保存
        return -1;
    });
    EXPECT_EQ(dialog.showModal(), ui::mrOk);
}

} // namespace
