// The order displays driven offscreen: the display over a list's rows keeps its status strip with
// the rows (and says nothing over an empty list); the display by record identifier reads its one
// order, keeps its strip shown and cannot print.
#include "controls/EditButton.h"
#include "controls/XBDBComboEdit.h"
#include "controls/XBDBEdit.h"
#include "core/Colors.h"
#include "core/ControlTag.h"
#include "core/Globals.h"
#include "core/XBQuery.h"
#include "dispatch/DispatchFieldDictionary.h"
#include "dispatch/ServerFieldLayout.h"
#include "dispatch/ServerQuery.h"
#include "dispatch/ShowClientServerForm.h"
#include "dispatchviews/DShowClientServerForm.h"
#include "dispatchviews/ServerListColumns.h"
#include "tests/dispatchviews/DispatchListFixture.h"
#include "tests/support/WidgetEvents.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTest>

namespace {

class OrderDisplayTest : public DispatchListTest {
protected:
    OrderDisplayTest() {
        plainDictionary();
        regions();
        client("C1", "K1", "甲", "001");
        order("A1", "C1", "P1", "已完工");
        order("A2", "C1", "P2", "未派工");
        order("A3", "C1", "P3", "未完工");
        dictionary.SetDatabaseName(db::ServerDatabaseName);
        dictionary.SetSQL("SELECT * FROM SYS_CLIENT_SERVER_FIELD_TABLE ORDER BY FIELD_ORDER");
        dictionary.Open();
        regionRows.SetDatabaseName(db::ServerDatabaseName);
        regionRows.SetSQL("SELECT * FROM XB_CLIENT_REGION_TABLE");
        regionRows.Open();
        DeclareServerListFields(orders, &regionRows, nullptr);
        SetupServerQuery(orders, rules);
        XBSetupQueryDefaults(&orders, true);
    }
    void openOrders(const QString& condition = {}) {
        orders.XBQueryClose();
        orders.SetSQL(ServerOrderSelectSql + condition + " ORDER BY A.SERVER_ID");
        orders.XBQueryOpen();
    }
    static QColor background(QLabel* l) { return l->palette().color(QPalette::Window); }
    static QColor text(QLabel* l) { return l->palette().color(QPalette::WindowText); }

    QWidget caller;
    TXBQuery orders{&caller};
    TServerQueryRules rules;
    TQuery dictionary;
    TQuery regionRows;
};

TEST_F(OrderDisplayTest, TheDisplaysStatusStripFollowsTheRowsAndAnEmptyListShowsNothing) {
    openOrders();
    TShowClientServerForm w;
    w.EditDataSet = &orders;
    w.ServerFieldQuery = &dictionary;
    showActive(&w);
    EXPECT_FALSE(w.Panel3->isVisibleTo(&w)); // 已完工
    clickButton(w.button1_next);
    EXPECT_TRUE(w.Panel3->isVisibleTo(&w));
    EXPECT_EQ(w.Panel3->text(), "未派工");
    EXPECT_EQ(background(w.Panel3), QColor("#FFF7FF"));
    EXPECT_EQ(text(w.Panel3), QColor(Qt::red));
    // The caller's list closed under the display: the strip follows at the state change.
    orders.XBQueryClose();
    EXPECT_FALSE(w.Panel3->isVisibleTo(&w));
    w.close();

    openOrders(" AND A.SERVER_ID = 'none'");
    TShowClientServerForm empty;
    empty.EditDataSet = &orders;
    empty.ServerFieldQuery = &dictionary;
    showActive(&empty);
    EXPECT_TRUE(empty.ServerHeaderLine().isEmpty());
    EXPECT_FALSE(empty.Panel3->isVisibleTo(&empty));
    for (QPushButton* b : {empty.button1_first, empty.button1_prior, empty.button1_next, empty.button1_last})
        clickButton(b);
    EXPECT_TRUE(messages().texts().isEmpty());
}

TEST_F(OrderDisplayTest, TheDisplayByRecordIdentifierReadsItsOrderAndCannotPrint) {
    TXBQuery lines(&caller);
    t.exec("CREATE TABLE PART_LINES (LINE_ID INTEGER PRIMARY KEY, SERVER_RECORD_ID VARCHAR(16))");
    t.exec("INSERT INTO PART_LINES VALUES (1,'A3'),(2,'A1'),(3,'NONE')");
    lines.SetSQL("SELECT * FROM PART_LINES ORDER BY LINE_ID");
    lines.XBQueryOpen();
    struct Case {
        QString status;
        bool red;
    };
    const Case cases[] = {{"未完工", true}, {"已完工", false}, {"", false}};
    TDShowClientServerForm w;
    w.OrderDataSet = &lines;
    w.ServerFieldQuery = &dictionary;
    w.RegionDataSet = &regionRows;
    bool first = true;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.status.toStdString());
        if (first)
            showActive(&w);
        else
            w.LoadServerBySourceRecord(), w.ShowServerStatusPanel();
        first = false;
        EXPECT_EQ(w.EditDataSet, w.QyServer);
        EXPECT_TRUE(w.Panel3->isVisibleTo(&w));
        EXPECT_EQ(w.Panel3->text(), c.status);
        EXPECT_EQ(background(w.Panel3),
                  c.red ? QColor("#FFF7FF") : QApplication::palette().color(QPalette::Button));
        EXPECT_EQ(text(w.Panel3),
                  c.red ? QColor(Qt::red) : QApplication::palette().color(QPalette::WindowText));
        EXPECT_EQ(w.Fields().NumberEdit()->text(), c.status.isEmpty() ? "" : (c.red ? "P3" : "P1"));
        lines.Next();
    }
    // No header line, no print button, and F11 prints nothing.
    EXPECT_FALSE(w.Panel4->isVisibleTo(&w));
    EXPECT_FALSE(w.Button_Print->isVisibleTo(&w));
    messages().clear();
    pressKey(&w, Qt::Key_F11);
    EXPECT_TRUE(messages().texts().isEmpty());
    // The client cells are not marked: their look and pick buttons stay, and do nothing here.
    TXBDBComboEdit* number = w.Fields().ComboEdit("CLIENT_ID");
    ASSERT_NE(number, nullptr);
    EXPECT_NE(ControlTag(number), ControlTags::DisplayOnly);
    EXPECT_NE(number->palette().color(QPalette::WindowText), QColor(Qt::blue));
    EXPECT_NE(w.Fields().Label(5)->palette().color(QPalette::WindowText), QColor(Qt::blue));
    clickButton(number->Button());
    EXPECT_EQ(w.QyServer->State(), TDataSetState::dsBrowse);
    // Nor do they keep the focus: Enter and Down move on.
    for (Qt::Key key : {Qt::Key_Return, Qt::Key_Down}) {
        focusTo(number);
        QTest::keyClick(number, key);
        EXPECT_NE(QApplication::focusWidget(), number) << key;
    }
}

// Without header line and print button the display by record identifier is 807 x 301: the field
// area 231 high over a button band 70 high, whose five buttons stand side by side in its middle.
// The display over the rows keeps its band of 98 with six.
TEST_F(OrderDisplayTest, TheDisplayByRecordIdentifierHasALowerBandWithItsFiveButtonsInARow) {
    openOrders();
    TShowClientServerForm rows;
    rows.EditDataSet = &orders;
    rows.ServerFieldQuery = &dictionary;
    TDShowClientServerForm one;
    one.OrderDataSet = &orders;
    one.ServerFieldQuery = &dictionary;
    one.RegionDataSet = &regionRows;
    struct Case {
        TShowClientServerForm* window;
        QSize client;
        int band, left, top;
        QList<QPushButton*> buttons;
    };
    const Case cases[] = {
        {&rows,
         {807, 358},
         98,
         175,
         36,
         {rows.button1_first, rows.button1_prior, rows.button1_next, rows.button1_last, rows.Button_Print,
          rows.button_close}},
        {&one,
         {807, 301},
         70,
         213,
         22,
         {one.button1_first, one.button1_prior, one.button1_next, one.button1_last, one.button_close}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.window->metaObject()->className());
        showActive(c.window);
        EXPECT_EQ(c.window->size(), c.client);
        EXPECT_EQ(c.window->Panel2->height(), c.band);
        EXPECT_EQ(c.window->Panel2->geometry().bottom(), c.client.height() - 1);
        for (int i = 0; i < c.buttons.size(); ++i) {
            EXPECT_TRUE(c.buttons[i]->isVisibleTo(c.window)) << i;
            EXPECT_EQ(c.buttons[i]->geometry(), QRect(c.left + 76 * i, c.top, 76, 27)) << i;
        }
        // The last button closes the window.
        clickButton(c.buttons.last());
        EXPECT_FALSE(c.window->isVisible());
    }
    EXPECT_EQ(one.Panel1->height(), 231);
    EXPECT_TRUE(messages().texts().isEmpty());
}

} // namespace
