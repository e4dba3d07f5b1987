/*
 * Checks a database-backed tree against a four-row region table: how it loads, opens, refuses,
 * renames, deletes and reports changes. The tree reads through two replaceable sources, slot 0 for
 * the list of children and slot 1 for the count that decides whether a child gets a "+". The
 * fixture's OnExpanding handler refills both slots from the level of the node being opened, so it
 * must be in place before LoadTreeRoot. Statement counts and reported node IDs collect in fixture
 * fields that the tests compare.
 */
#include "controls/XBTreeView.h"
#include "tests/support/TestDatabase.h"

#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>
#include <sqlite3.h>

namespace {

class TreeViewTest : public ::testing::Test {
protected:
    void SetUp() override {
        // ORDER_ID runs against the key order at the first level (002 has 1, 001 has 2), so a list
        // that comes back as 002, 001 proves that the ORDER BY tail was used.
        t.exec(
            "CREATE TABLE R (CLIENT_REGION_ID VARCHAR(16) PRIMARY KEY, PRIOR_ID VARCHAR(16), "
            "CLIENT_REGION_NAME VARCHAR(20), ORDER_ID INTEGER) WITHOUT ROWID;"
            "INSERT INTO R VALUES ('001','G001','北京',2),('002','G001','上海',1),('001001','001','海淀',1),"
            "('001002','001','7',2);");
        // SQLite calls countStatement as each statement starts, with the address of statements as
        // its context. Tests compare the counter before and after an action to prove that nothing
        // was read.
        sqlite3_trace_v2(t.db().Handle(), SQLITE_TRACE_STMT, &TreeViewTest::countStatement, &statements);
        tree.HookTreeEvents();
        tree.RootID = "G001";
        // The members are declared so that the tree is destroyed before the database it reads
        // from.
        tree.RootName = "客户区域";
        tree.DataBaseName = QStringLiteral("XBServerDataBase");
        tree.SetTreeLevelSource(1, "", "", "A", "", 0);
        tree.OnExpanding = [this](QTreeWidgetItem* node, bool&) {
            const int level = TXBTreeView::NodeLevel(node);
            if (level == 0)
                tree.SetTreeLevelSource(
                    0, "SELECT CLIENT_REGION_ID, CLIENT_REGION_NAME FROM R WHERE PRIOR_ID = 'G001'",
                    " ORDER BY ORDER_ID", "", "", 0);
            else
                tree.SetTreeLevelSource(
                    0, "SELECT CLIENT_REGION_ID, CLIENT_REGION_NAME FROM R WHERE PRIOR_ID = ",
                    " ORDER BY ORDER_ID", "C", "", pad);
            // Opening the root sets a count for its children; opening anything deeper empties slot
            // 1, so grandchildren are added without a count and without a "+".
            if (level < 1)
                tree.SetTreeLevelSource(1, "SELECT Count(CLIENT_REGION_ID) FROM R WHERE PRIOR_ID = ", "", "C",
                                        "", 0);
            else
                tree.SetTreeLevelSource(1, "", "", "", "", 0);
        };
        tree.OnChange = [this](QTreeWidgetItem* node) { changes << tree.GetTreeNodeID(node); };
    }
    static int countStatement(unsigned, void* ctx, void*, void*) {
        ++*static_cast<int*>(ctx);
        return 0;
    }
    // Searches direct children by ID, because the shown text may be padded or renamed. Gives null
    // when no child has the ID.
    QTreeWidgetItem* child(QTreeWidgetItem* parent, const QString& id) {
        for (int i = 0; i < parent->childCount(); ++i)
            if (tree.GetTreeNodeID(parent->child(i)) == id) return parent->child(i);
        return nullptr;
    }
    TestDatabase t;
    TXBTreeView tree;
    int statements = 0;
    int pad = 0;
    QStringList changes;
};

// No expandItem is needed: LoadTreeRoot reads the first level itself. Region 001 counts two
// children, so it holds one "temp" child that makes it expandable until the real ones are read.
TEST_F(TreeViewTest, RootLoadsFirstLevelWithPlusOnlyWhereChildrenExist) {
    tree.LoadTreeRoot();
    QTreeWidgetItem* root = tree.Root();
    ASSERT_NE(root, nullptr);
    ASSERT_EQ(root->childCount(), 2);
    EXPECT_EQ(root->child(0)->text(0), "上海"); // ORDER BY ORDER_ID
    EXPECT_EQ(TXBTreeView::ImageIndex(root), 1);
    QTreeWidgetItem* shanghai = child(root, "002");
    QTreeWidgetItem* beijing = child(root, "001");
    EXPECT_EQ(shanghai->childCount(), 0); // count 0: no "+"
    EXPECT_EQ(TXBTreeView::ImageIndex(shanghai), 2);
    ASSERT_EQ(beijing->childCount(), 1);
    EXPECT_EQ(beijing->child(0)->text(0), "temp");
    EXPECT_EQ(TXBTreeView::ImageIndex(beijing), 0);
}

TEST_F(TreeViewTest, OpeningLoadsOnceAndPadsNames) {
    // The handler reads pad when a node opens, and passes it on below the root level alone. With
    // 3, the name "7" is shown as "007" while GetTreeNodeName still gives "7".
    pad = 3;
    tree.LoadTreeRoot();
    QTreeWidgetItem* beijing = child(tree.Root(), "001");
    tree.show();
    tree.expandItem(beijing);
    ASSERT_EQ(beijing->childCount(), 2);
    EXPECT_EQ(beijing->child(1)->text(0), "007");
    EXPECT_EQ(tree.GetTreeNodeName(beijing->child(1)), "7");
    EXPECT_EQ(beijing->child(0)->childCount(), 0); // deepest level configured: no count, no "+"
    tree.collapseItem(beijing);
    const int before = statements;
    tree.expandItem(beijing);
    EXPECT_EQ(statements, before);
    EXPECT_EQ(beijing->childCount(), 2);
}

TEST_F(TreeViewTest, FirstChangeAfterLoadIsSwallowedWhenSetColor) {
    tree.SetColor = true;
    tree.LoadTreeRoot();
    tree.show();
    // This is the first change after the load, so it must not be reported. Key_Down then moves
    // from the root to its first child, 002, which is.
    tree.setCurrentItem(tree.Root());
    EXPECT_TRUE(changes.isEmpty());
    tree.setFocus();
    QTest::keyClick(&tree, Qt::Key_Down);
    EXPECT_EQ(changes, QStringList({"002"}));
}

TEST_F(TreeViewTest, DeleteRenameAndInsert) {
    tree.LoadTreeRoot();
    QTreeWidgetItem* root = tree.Root();
    QTreeWidgetItem* beijing = child(root, "001");
    tree.expandItem(beijing);
    // Without the second argument set, a node with children is refused with a message; with it,
    // the whole branch goes.
    EXPECT_FALSE(tree.DeleteTreeNode(beijing, false));
    EXPECT_EQ(t.messages.last(), "请先删除该节点的子节点");
    tree.RenameTreeNodeByID("999", "无");
    tree.RenameTreeNodeByID("001001", "海淀区");
    EXPECT_EQ(beijing->child(0)->text(0), "海淀区");
    EXPECT_TRUE(tree.DeleteTreeNode(beijing, true));
    EXPECT_EQ(root->childCount(), 1);
    QTreeWidgetItem* added = tree.InsertTreeNode(root, "广州", "003");
    EXPECT_EQ(tree.GetTreeNodeID(added), "003");
    // Opening 001 left the count source empty, so the new node gets the childless image 2.
    EXPECT_EQ(TXBTreeView::ImageIndex(added), 2);
    EXPECT_EQ(tree.GetTreeNodeID(nullptr), "");
}

// A node is added only to a tree that holds node data; an inserted node brings its own. A count
// without a key kind is its head alone.
TEST_F(TreeViewTest, NodesNeedNodeDataAndACountWithoutKeyIsItsHeadAlone) {
    EXPECT_EQ(tree.AddTreeNode(nullptr, "001", "北京", "北京"), nullptr);
    EXPECT_EQ(t.messages.last(), "必须有头节点数据及未节点数据");
    // The tail would make the SQL invalid if it were appended. The head alone counts the two rows
    // below 001, hence the "temp" child.
    tree.SetTreeLevelSource(1, "SELECT COUNT(*) FROM R WHERE PRIOR_ID = '001'", " no statement", "", "", 0);
    QTreeWidgetItem* top = tree.InsertTreeNode(nullptr, "北京", "001");
    ASSERT_NE(top, nullptr);
    EXPECT_EQ(tree.topLevelItemCount(), 1);
    ASSERT_EQ(top->childCount(), 1);
    EXPECT_EQ(top->child(0)->text(0), "temp");
    EXPECT_EQ(TXBTreeView::ImageIndex(top), 0);
    EXPECT_NE(tree.AddTreeNode(top, "001009", "朝阳", "朝阳"), nullptr);
    // The last node with data gone: nothing can be added until data comes again.
    EXPECT_TRUE(tree.DeleteTreeNode(top, true));
    EXPECT_EQ(tree.AddTreeNode(nullptr, "002", "上海", "上海"), nullptr);
    EXPECT_EQ(t.messages.last(), "必须有头节点数据及未节点数据");
    // A list head of "A" is reserved: opening loads nothing.
    tree.LoadTreeRoot();
    // Replaced after LoadTreeRoot, which still needed the fixture's handler to list the regions
    // and give 001 its "temp" child. Opening then removes that child and runs no statement.
    tree.OnExpanding = [this](QTreeWidgetItem*, bool&) { tree.SetTreeLevelSource(0, "A", "", "C", "", 0); };
    QTreeWidgetItem* beijing = child(tree.Root(), "001");
    const int before = statements;
    tree.expandItem(beijing);
    EXPECT_EQ(beijing->childCount(), 0);
    EXPECT_EQ(statements, before);
}

TEST_F(TreeViewTest, MissingRootRefuses) {
    tree.RootID.clear();
    tree.LoadTreeRoot();
    EXPECT_EQ(tree.topLevelItemCount(), 0);
    EXPECT_EQ(t.messages.last(), "没有节点ID或没有节点名称，不能建立节点");
}

} // namespace
