// The dispatch management list shows its columns in the field dictionary's order, as the operator
// sees the grid's titles from left to right: a dictionary whose FIELD_ORDER differs from the
// tables' column order and puts a looked-up column (the product type) first and a calculated one
// (the dispatch time) second, through every new list of the window.
#include "controls/XBNDBGrid.h"
#include "controls/XBTreeView.h"
#include "dispatchviews/ClientServerForm.h"
#include "tests/dispatchviews/DispatchListFixture.h"
#include "tests/support/GridDriving.h"
#include "tests/support/ScriptTest.h"
#include "tests/support/WidgetEvents.h"

#include <QHeaderView>
#include <QPointer>
#include <QTableView>
#include <QTest>
#include <QTreeWidgetItem>

namespace {

class ServerColumnOrderTest : public DispatchListTest {
protected:
    ~ServerColumnOrderTest() override {
        if (form) form->close();
        delete form;
    }
    TClientServerForm& open() {
        answerFindNext(true);
        form = new TClientServerForm;
        showActive(form);
        return *form;
    }
    void select(const QString& code) {
        TXBTreeView& tree = *form->XBTreeView;
        QTreeWidgetItem* item = tree.Root();
        for (int n = 3; n <= code.size() && item; n += 3) {
            tree.expandItem(item);
            QTreeWidgetItem* next = nullptr;
            for (int i = 0; i < item->childCount(); ++i)
                if (tree.GetTreeNodeID(item->child(i)) == code.left(n)) next = item->child(i);
            item = next;
        }
        ASSERT_NE(item, nullptr);
        tree.scrollToItem(item);
        QTest::mouseClick(tree.viewport(), Qt::LeftButton, {}, tree.visualItemRect(item).center());
    }

    QPointer<TClientServerForm> form;
};

TEST_F(ServerColumnOrderTest, TheListShowsTheDictionarysOrderWithTheProductTypeFirst) {
    // The client number is the only sort key: no sort question.
    t.exec(
        "INSERT INTO SYS_CLIENT_SERVER_FIELD_TABLE (FIELD_NAME, FIELD_DISPLAY_NAME, FIELD_TYPE, FIELD_WIDTH, "
        "FIELD_DISPLAY_WIDTH, FIELD_FIND_TYPE, FIELD_ORDER_TYPE, FIELD_ORDER) VALUES "
        "('ENDPRODUCT_TYPE_NAME','产品类别','String',50,20,'T',NULL,1),"
        "('SERVER_DATE_TIME','派工时间','String',17,17,'D',NULL,2),"
        "('CLIENT_NAME','客户名称','String',50,30,'DT',NULL,3),"
        "('SERVER_TEXT_NOTE','派工备注','String',160,20,'T',NULL,4),"
        "('SERVER_ID','派工编号','String',20,13,'T',NULL,5),"
        "('CLIENT_ID','产品ID','String',20,13,'DT','是',6)");
    t.exec("INSERT INTO BOM_ENDPRODUCT_TYPE_TABLE (ENDPRODUCT_TYPE_ID, PRIOR_ID, ENDPRODUCT_TYPE_NAME, "
           "ORDER_ID) "
           "VALUES ('001','G001','空调',1)");
    regions();
    client("C1", "K1", "甲", "001001001");
    client("C2", "K2", "乙", "002");
    t.exec("UPDATE XB_CLIENT_TABLE SET ENDPRODUCT_TYPE_ID = '001' WHERE CLIENT_RECORD_ID = 'C1'");
    order("A1", "C1", "P1");
    order("A2", "C2", "P2", "未派工", "2025-03-04");
    t.exec("UPDATE XB_CLIENT_SERVER_TABLE SET SERVER_TEXT_NOTE = '上门' WHERE SERVER_ID = 'P1'");
    open();
    const QStringList dictionary{"产品类别", "派工时间", "客户名称", "派工备注", "派工编号", "产品ID"};
    const QStringList shown = titlesAsShown(*form->DBGrid1);
    ASSERT_GE(shown.size(), dictionary.size() + 1);
    // The status column, then the dictionary's columns in its order.
    EXPECT_EQ(shown.mid(1, dictionary.size()), dictionary) << shown.join(",").toStdString();
    ASSERT_EQ(listed(form->Query), (QStringList{"P1", "P2"}));
    EXPECT_EQ(rowAsShown(*form->DBGrid1, 0).mid(1, 6),
              (QStringList{"空调", "2025-02-01 09:30", "甲", "上门", "P1", "K1"}));

    // A region's list opens the query again: the order stays.
    select("002");
    ASSERT_EQ(listed(form->Query), QStringList{"P2"});
    EXPECT_EQ(titlesAsShown(*form->DBGrid1), shown);
    EXPECT_EQ(rowAsShown(*form->DBGrid1, 0).mid(1, 6),
              (QStringList{"", "2025-03-04 09:30", "乙", "", "P2", "K2"}));
}

// The product type is found by its name through the type table: the window's find has no pop-up
// that could hand it a chosen type.
TEST_F(ServerColumnOrderTest, AFindByTheProductTypesNameListsTheOrdersOfClientsOfThatType) {
    plainDictionary();
    t.exec("UPDATE SYS_CLIENT_SERVER_FIELD_TABLE SET FIELD_ORDER_TYPE = NULL");
    t.exec("INSERT INTO SYS_CLIENT_SERVER_FIELD_TABLE (FIELD_NAME, FIELD_DISPLAY_NAME, FIELD_TYPE, "
           "FIELD_WIDTH, FIELD_DISPLAY_WIDTH, FIELD_FIND_TYPE, FIELD_ORDER) VALUES "
           "('ENDPRODUCT_TYPE_NAME','产品类别','String',50,20,'T',20)");
    t.exec("INSERT INTO BOM_ENDPRODUCT_TYPE_TABLE (ENDPRODUCT_TYPE_ID, PRIOR_ID, ENDPRODUCT_TYPE_NAME, "
           "ORDER_ID) VALUES ('001','G001','空调',1), ('002','G001','冰箱',2)");
    regions();
    client("C1", "K1", "甲", "001");
    client("C2", "K2", "乙", "002");
    t.exec("UPDATE XB_CLIENT_TABLE SET ENDPRODUCT_TYPE_ID = CASE CLIENT_RECORD_ID WHEN 'C1' THEN '001' "
           "ELSE '002' END");
    order("A1", "C1", "P1");
    order("A2", "C2", "P2");
    open();
    ASSERT_EQ(listed(form->Query), (QStringList{"P1", "P2"}));
    findEqualNext("产品类别", "冰箱");
    pressKey(form, Qt::Key_F10);
    EXPECT_EQ(messages().texts(), QStringList{});
    EXPECT_EQ(listed(form->Query), QStringList{"P2"});
}

} // namespace
