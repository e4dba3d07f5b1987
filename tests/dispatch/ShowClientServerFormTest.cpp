/*
 * Checks the window that displays a dispatch order without letting it be changed: its fixed
 * layout, the locked client boxes, the header line, paging and the keys. The fixture stores
 * captions, clients, orders and the field dictionary first and opens the orders last; display()
 * then hands that open query to the window before showing it. Window and tests thus share one
 * query, so a click on a paging button is checked by reading the fixture's own orders. A test that
 * changes stored rows by SQL has to open the orders again before it calls display().
 */
#include "dispatch/ShowClientServerForm.h"
#include "controls/XB3DLabel.h"
#include "controls/XBDBComboEdit.h"
#include "controls/XBDBEdit.h"
#include "controls/XBPanel.h"
#include "core/ControlTag.h"
#include "core/Globals.h"
#include "core/XBQuery.h"
#include "dispatch/ServerFieldLayout.h"
#include "tests/dispatch/DispatchWindowFixture.h"
#include "tests/support/WidgetEvents.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTest>

namespace {
class ShowClientServerFormTest : public DispatchWindowTest {
protected:
    ShowClientServerFormTest() {
        // The header takes the order's captions, not the client's.
        ClientFieldCaption.insert("CLIENT_ID", "客户编号");
        ClientFieldCaption.insert("CLIENT_NAME", "客户名称");
        ServerFieldCaption.insert("CLIENT_ID", "编号");
        ServerFieldCaption.insert("CLIENT_NAME", "名称");
        // The region is a child of 001, so the header for C1 reads 北京上海: the parent's name first,
        // then the region's own.
        t.exec(
            "INSERT INTO XB_CLIENT_REGION_TABLE (CLIENT_REGION_ID, PRIOR_ID, CLIENT_REGION_NAME, ORDER_ID) "
            "VALUES ('001001','001','上海',1)");
        addClient("C1", "0001", "张三");
        addClient("C2", "0002", "李四");
        // C1 gets the region stored above and C2 one without a row, which gives the header a case
        // with a region name and a case without.
        t.exec("UPDATE XB_CLIENT_TABLE SET CLIENT_REGION_ID = '001001' WHERE CLIENT_RECORD_ID = 'C1';"
               "UPDATE XB_CLIENT_TABLE SET CLIENT_REGION_ID = '999' WHERE CLIENT_RECORD_ID = 'C2'");
        addOrder("A1", "C1", "N-1", "未派工");
        addOrder("A2", "C2", "N-2");
        // The number given with a field is its place in the layout: CLIENT_ID has 3, and the first
        // test reaches its label as Label(3).
        setDictionary({{"SERVER_ID", "T", 1, "派工编号"},
                       {"SERVER_DATE_TIME", "D", 2, "派工时间"},
                       {"CLIENT_ID", "DT", 3, "编号"},
                       {"CLIENT_NAME", "DT", 4, "名称"},
                       {"SERVER_TEXT_NOTE", "T", 29, "备注"}});
        openOrders();
    }

    // Query, rights and dictionary are set before the window is shown. The window only points at
    // the fixture's objects, so a test keeps it in a local variable, which ends before the fixture
    // does.
    std::unique_ptr<TShowClientServerForm> display() {
        auto w = std::make_unique<TShowClientServerForm>();
        w->EditDataSet = orders;
        w->Rights = rights;
        w->ServerFieldQuery = &dictionary;
        showActive(w.get());
        return w;
    }
};
} // namespace

TEST_F(ShowClientServerFormTest, TheClientIsShownLockedInBlueUnderTheHeaderLine) {
    auto w = display();
    EXPECT_EQ(w->windowTitle(), "售后服务派工单显示窗口");
    EXPECT_EQ(w->size(), QSize(807, 358));
    EXPECT_EQ(w->frameGeometry().top(), 50);
    // The three panels fill the window's height without a gap: 32 + 228 + 98 = 358.
    EXPECT_EQ(w->Panel4->geometry(), QRect(0, 0, 807, 32));
    EXPECT_EQ(w->Panel1->geometry(), QRect(0, 32, 807, 228));
    EXPECT_EQ(w->Panel2->geometry(), QRect(0, 260, 807, 98));
    EXPECT_EQ(w->Panel3->height(), 30);
    // QRect::bottom() is top + height - 1, so this says that Panel3 ends flush with the lower edge
    // of Panel1.
    EXPECT_EQ(w->Panel3->geometry().bottom(), w->Panel1->height() - 1);
    EXPECT_EQ(w->Label240->width(), w->XBPanel1->width() - 10);
    // The six buttons touch: each starts 76 pixels, its own width, after the last, so they run
    // from 175 to 631.
    int left = 175;
    for (QPushButton* b : {w->button1_first, w->button1_prior, w->button1_next, w->button1_last,
                           w->Button_Print, w->button_close}) {
        EXPECT_EQ(b->geometry(), QRect(left, 36, 76, 27)) << b->objectName().toStdString();
        left += 76;
    }
    EXPECT_EQ(w->Label240->Caption(), "编号:0001  名称:张三  客户区域:北京上海");
    TXBDBComboEdit* client = w->Fields().ComboEdit("CLIENT_ID");
    const QColor blue(0, 0, 255);
    EXPECT_EQ(client->palette().color(QPalette::WindowText), blue);
    EXPECT_EQ(w->Fields().Label(3)->palette().color(QPalette::WindowText), blue);
    EXPECT_EQ(ControlTag(client), ControlTags::DisplayOnly);
    EXPECT_EQ(client->ButtonWidth(), 0);
    EXPECT_TRUE(client->isReadOnly());
    EXPECT_EQ(client->text(), "0001");
    EXPECT_TRUE(w->Panel3->isVisibleTo(w.get()));
    for (QPushButton* b : {w->Button_add, w->button_edit, w->button_delete, w->button_save, w->button_cancel})
        EXPECT_FALSE(b->isVisibleTo(w.get()));
    EXPECT_EQ(w->button_Ok->text(), "审核[F3]");
    EXPECT_FALSE(w->button_Ok->isVisibleTo(w.get()));
    // Their keys change nothing and say nothing.
    for (int key : {Qt::Key_F3, Qt::Key_F5, Qt::Key_F6, Qt::Key_F7, Qt::Key_F8, Qt::Key_F9})
        pressKey(w.get(), key);
    EXPECT_EQ(orders->State(), TDataSetState::dsBrowse);
    // Neither F5 nor F7 has added or removed an order.
    EXPECT_EQ(orders->RecordCount(), 2);
}

TEST_F(ShowClientServerFormTest, PagingKeepsTheLayoutAndRebuildsTheHeader) {
    auto w = display();
    TXBDBComboEdit* client = w->Fields().ComboEdit("CLIENT_ID");
    // The pointer and the place are taken before paging; both must still hold afterwards, as
    // paging only refills the boxes.
    const QRect placed = client->geometry();
    t.messages.clear();
    // Keys of the hidden buttons do nothing.
    for (int key : {Qt::Key_F5, Qt::Key_F6, Qt::Key_F7, Qt::Key_F8, Qt::Key_F9})
        pressKey(w.get(), key);
    EXPECT_EQ(orders->State(), TDataSetState::dsBrowse);
    EXPECT_TRUE(t.messages.texts().isEmpty());
    clickButton(w->button1_next);
    EXPECT_EQ(orders->FieldByName("SERVER_RECORD_ID")->AsString(), "A2");
    EXPECT_EQ(client->geometry(), placed);
    EXPECT_EQ(client->text(), "0002");
    // A region the table does not hold ends the line with its caption.
    EXPECT_EQ(w->Label240->Caption(), "编号:0002  名称:李四  客户区域:");
    clickButton(w->button1_next);
    EXPECT_EQ(t.messages.last(), "已到最后一个纪录");
}

TEST_F(ShowClientServerFormTest, TheHeaderLeavesOutWhatTheOrderHasNot) {
    t.exec(
        "UPDATE XB_CLIENT_TABLE SET CLIENT_ID = NULL, CLIENT_REGION_ID = NULL WHERE CLIENT_RECORD_ID = 'C1'");
    // The fixture has already opened the orders, so they are opened again to take in the changed
    // client row.
    openOrders();
    auto w = display();
    // An empty number drops out together with its caption, while the name keeps the two spaces
    // that separate it. A missing region drops out too, unlike the unknown region 999, which
    // leaves its caption.
    EXPECT_EQ(w->ServerHeaderLine(), "  名称:张三");
    // The caption is emptied while the window is open. The colon does not depend on it, so the
    // second order's line starts with ":0002".
    ServerFieldCaption.insert("CLIENT_ID", "");
    clickButton(w->button1_next);
    EXPECT_EQ(w->ServerHeaderLine(), ":0002  名称:李四  客户区域:");
}

TEST_F(ShowClientServerFormTest, EnterAndDownStayInTheClientBoxesAndMoveOnElsewhere) {
    auto w = display();
    TServerFieldLayout& f = w->Fields();
    struct Case {
        QWidget* box;
        Qt::Key key;
        bool stays;
    };
    const Case cases[] = {{f.ComboEdit("CLIENT_ID"), Qt::Key_Return, true},
                          {f.ComboEdit("CLIENT_ID"), Qt::Key_Down, true},
                          {f.ComboEdit("CLIENT_NAME"), Qt::Key_Return, true},
                          {f.ComboEdit("CLIENT_NAME"), Qt::Key_Down, true},
                          {f.NumberEdit(), Qt::Key_Return, false},
                          {f.NumberEdit(), Qt::Key_Down, false}};
    for (const Case& c : cases) {
        // All six cases run through the same checks, so the trace names the box and key that
        // failed.
        SCOPED_TRACE(c.box->objectName().toStdString() + " " + std::to_string(c.key));
        focusTo(c.box);
        ASSERT_EQ(QApplication::focusWidget(), c.box);
        QTest::keyClick(c.box, c.key);
        EXPECT_EQ(QApplication::focusWidget() == c.box, c.stays);
    }
    EXPECT_TRUE(t.messages.texts().isEmpty());
}
