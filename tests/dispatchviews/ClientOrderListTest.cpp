// The pop-up order lists driven offscreen: one client's orders from the client list and from a
// call (new order defaults, the sort asked once, the audit's recount, the navigation's message
// after the list), and the read-only drill-down list's modes, set-up key and shared layout.
#include "base/XBFormActions.h"
#include "clients/ClientQuery.h"
#include "complaints/SelectClientServerTruckForm.h"
#include "controls/SelectItemForm.h"
#include "controls/XB3DLabel.h"
#include "controls/XBComboBox.h"
#include "controls/XBNDBGrid.h"
#include "core/Globals.h"
#include "core/XBQuery.h"
#include "dispatch/DispatchFieldDictionary.h"
#include "dispatch/EditClientServerForm.h"
#include "dispatch/SelectClientServerFileForm.h"
#include "dispatch/ShowClientServerForm.h"
#include "dispatchviews/SelectClientServerForm.h"
#include "dispatchviews/SelectShowClientServerForm.h"
#include "platform/db/Query.h"
#include "records/SetStatusForm.h"
#include "tests/dispatchviews/DispatchListFixture.h"
#include "tests/support/WidgetEvents.h"
#include "visits/VisitQuery.h"

#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>

namespace {

// Gives the tests two clients with three orders, full rights and a client list to start from. A
// test sets up its list window, then calls show() with the dataset the window is opened from. That
// dataset is only pointed at, so it has to outlive the window.
class ClientOrderListTest : public DispatchListTest {
protected:
    ClientOrderListTest() {
        // The number's caption differs from the dispatch caption that the drill-down test stores,
        // so a header shows which set of captions it was built from.
        ClientFieldCaption["CLIENT_ID"] = "产品ID";
        ClientFieldCaption["CLIENT_NAME"] = "客户名称";
        ClientFieldCaption["ENDPRODUCT_NAME"] = "产品型号";
        regions();
        client("C1", "K1", "甲", "001001", "0571");
        client("C2", "K2", "乙", "002");
        // Record IDs and order numbers run in opposite directions for C1: A1 is P2 and A2 is P1. A
        // list that reads P1, P2 is therefore sorted by number and not by record ID.
        order("A1", "C1", "P2");
        order("A2", "C1", "P1");
        order("A3", "C2", "P3");
        rights.AddRight = rights.EditRight = rights.DeleteRight = rights.BrowseRight = rights.PrintRight =
            rights.VerifyRight = true;
    }
    // The client list of the caller, on `client`.
    TXBQuery& clientList(const QString& client = "C1") {
        // Each call sets up and opens the same member query again, so a test that calls it
        // repeatedly starts from a fresh position. The rows are sorted by record ID, which makes
        // C2 the row after C1 and the last one.
        SetupClientQuery(clients, clientRules, "产品ID", "客户名称");
        XBSetupQueryDefaults(&clients, true);
        clients.SetSQL("SELECT * FROM XB_CLIENT_TABLE ORDER BY CLIENT_RECORD_ID");
        clients.XBQueryOpen();
        // EXPECT is used because the ASSERT macros return without a value and so cannot stand in a
        // function that returns a reference.
        EXPECT_TRUE(clients.Locate("CLIENT_RECORD_ID", client));
        return clients;
    }
    // Rights and source are set before the window is shown, because the list is already filled
    // from them when the tests first look at it.
    void show(TServerOrderListForm& w, TXBQuery& source) {
        w.Rights = rights;
        w.SourceDataSet = &source;
        showActive(&w);
    }

    QWidget caller;
    // Declared after caller, because it is built on caller's address and has to be destroyed
    // before it.
    TXBQuery clients{&caller};
    TClientQueryRules clientRules;
    TRightsData rights;
};

TEST_F(ClientOrderListTest, FromTheClientListANewOrderTakesTheClientAndTheSortIsAskedOnce) {
    SeedServerFieldTable();
    TSelectClientServerForm w;
    int asked = 0;
    // The answer has to be waiting before the list first asks for its sort. The counter is read
    // again at the end, after the list has been filled several more times, and must still be 1.
    pushScript([&asked](ui::TForm* f) {
        ++asked;
        EXPECT_NE(dynamic_cast<TSelectItemForm*>(f), nullptr);
        f->close(); // the default order
        return -1;
    });
    show(w, clientList());
    EXPECT_EQ(w.windowTitle(), "售后服务派工单据编辑显示窗口");
    EXPECT_EQ(listed(w.Query), (QStringList{"P1", "P2"}));
    EXPECT_EQ(w.Label24->Caption(), "产品ID:K1  客户名称:甲  产品型号:KFR-K1  ");

    // The script is set before the click further down, since the click does not return until the
    // edit window has closed.
    onNextModal<TEditClientServerForm>([&](TEditClientServerForm& e) {
        TXBQuery* q = e.EditDataSet;
        // The edit window works on the list's own query, so the new order is an unsaved row of
        // that query.
        EXPECT_EQ(q, w.Query);
        EXPECT_EQ(q->State(), TDataSetState::dsInsert);
        // The values down to the product name come from the client's row; the date, the status and
        // the creator are the defaults of a new order.
        const std::pair<const char*, QString> copied[] = {
            {"CLIENT_RECORD_ID", "C1"},    {"CLIENT_ID", "K1"},       {"CLIENT_NAME", "甲"},
            {"CLIENT_PHONE", "0571"},      {"CLIENT_ADD", "甲路1号"}, {"CLIENT_REGION_ID", "001001"},
            {"ENDPRODUCT_NAME", "KFR-K1"}, {"SERVER_NUMBER", "0"},    {"SERVER_DATE", Today},
            {"STATUS", "未派工"},          {"CREATE_NAME", "张三"}};
        for (const auto& [field, value] : copied)
            EXPECT_EQ(q->FieldByName(field)->AsString(), value) << field;
        // The record ID is made for the new row already, before anything is saved: the letter A
        // and twelve digits.
        EXPECT_TRUE(QRegularExpression("^A\\d{12}$")
                        .match(q->FieldByName("SERVER_RECORD_ID")->AsString())
                        .hasMatch());
        // The insert is cancelled before the window closes, so the list shows P1 and P2 again with
        // no third row.
        clickButton(e.button_cancel);
        clickButton(e.button_close);
    });
    clickButton(w.button_add);
    EXPECT_EQ(listed(w.Query), (QStringList{"P1", "P2"}));

    // Stepping on to the last client lists its orders; a step past it lists them again, then says so.
    clickButton(w.button1_next);
    EXPECT_EQ(listed(w.Query), QStringList{"P3"});
    EXPECT_TRUE(messages().texts().isEmpty());
    QStringList listedWhenTold;
    // Reads the list at the moment the message is up, which the check of the order of steps
    // depends on; after the click it would be too late to tell.
    messages().whileShown = [&] { listedWhenTold = listed(w.Query); };
    // With the query closed, P3 can be listed during the message only if the failed step opened
    // the list again first.
    w.Query->XBQueryClose();
    clickButton(w.button1_next);
    EXPECT_EQ(messages().texts(), QStringList{"已到最后一个纪录"});
    EXPECT_EQ(listedWhenTold, QStringList{"P3"});
    EXPECT_EQ(asked, 1);
}

TEST_F(ClientOrderListTest, FromACallTheConditionListsAnyClientsOrdersAndTheAuditCountsIntoTheClientTable) {
    plainDictionary();
    // The number is stored between spaces so that the pattern "% 139 %" matches it as a whole
    // word; " 1390 " would not match.
    t.exec("UPDATE XB_CLIENT_SERVER_TABLE SET CLIENT_PHONE_NEW = ' 139 ' WHERE SERVER_RECORD_ID = 'A3'");
    t.exec("CREATE TABLE CALL_ROWS (CALL_ID VARCHAR(16) PRIMARY KEY, CLIENT_RECORD_ID VARCHAR(16), "
           "CLIENT_ID VARCHAR(50), CLIENT_NAME VARCHAR(50), SERVER_NUMBER INTEGER)");
    // T1 names client C1 and T2 names none, which covers both kinds of call for a new order.
    t.exec("INSERT INTO CALL_ROWS VALUES ('T1','C1','K1','甲',0),('T2',NULL,NULL,NULL,NULL)");
    TXBQuery calls(&caller);
    calls.SetTableName("CALL_ROWS");
    calls.SetSQL("SELECT * FROM CALL_ROWS ORDER BY CALL_ID");
    calls.XBQueryOpen();
    TSelectClientServerForm w;
    w.CallerCondition = {
        "(A.CLIENT_RECORD_ID = :FIND1 OR A.CLIENT_PHONE_NEW LIKE :FIND2)", {"C1", "% 139 %"}, {}};
    w.CallerPhone = "139";
    w.CallTime = "2025-03-01 10:00";
    show(w, calls);
    EXPECT_EQ(listed(w.Query), (QStringList{"P1", "P2", "P3"}));
    EXPECT_EQ(w.Label24->Caption(), "来电号码:139  来电时间:2025-03-01 10:00");

    // Places the list on the order, prepares the answer of the status window and only then clicks,
    // as the click waits for that window. A failed ASSERT leaves just this lambda, not the test.
    const auto audit = [&](const QString& number, const QString& status) {
        ASSERT_TRUE(w.Query->Locate("SERVER_ID", number));
        onNextModal<TSetStatusForm>([status](TSetStatusForm& s) {
            s.XBComboBox1->setCurrentIndex(s.XBComboBox1->findText(status));
            clickButton(s.Button_ok);
        });
        clickButton(w.Button_Check);
    };
    // Another client's order: its client's row counts; the call's row is another client's.
    audit("P3", "已完工");
    // P3 is the only completed order of C2, so its count becomes 1, while the call's row, which
    // names C1, stays at 0.
    EXPECT_EQ(cell("SELECT SERVER_NUMBER FROM XB_CLIENT_TABLE WHERE CLIENT_RECORD_ID = 'C2'").toInt(), 1);
    EXPECT_EQ(calls.FieldByName("SERVER_NUMBER")->AsString(), "0");
    audit("P1", "已完工");
    EXPECT_EQ(cell("SELECT SERVER_NUMBER FROM XB_CLIENT_TABLE WHERE CLIENT_RECORD_ID = 'C1'").toInt(), 1);
    EXPECT_EQ(calls.FieldByName("SERVER_NUMBER")->AsString(), "1");
    EXPECT_EQ(cell("SELECT SERVER_NUMBER FROM CALL_ROWS WHERE CALL_ID = 'T1'").toInt(), 0); // shown only

    // The call's row names the client; the caller's number comes first, the client's columns after.
    const auto newOrder = [&](const QString& phone, const QString& clientId) {
        // The lambda copies phone and clientId, so the script does not depend on the arguments of
        // the call that set it.
        onNextModal<TEditClientServerForm>([=](TEditClientServerForm& e) {
            EXPECT_EQ(e.EditDataSet->FieldByName("CLIENT_PHONE")->AsString(), phone);
            EXPECT_EQ(e.EditDataSet->FieldByName("CLIENT_ID")->AsString(), clientId);
            clickButton(e.button_cancel);
            clickButton(e.button_close);
        });
        clickButton(w.button_add);
    };
    // CallerPhone is still 139, but the client's own phone is copied after it and replaces it,
    // which leaves 0571.
    newOrder("0571", "K1");
    // A call without a client: only the caller's number.
    calls.Next();
    // T2 has no client to copy from, so nothing replaces the 139 and the client number stays
    // empty.
    newOrder("139", "");
}

TEST_F(ClientOrderListTest, TheDrillDownListsTheOrdersBehindEachKindOfRow) {
    plainDictionary();
    // A client's row is headed by the dispatch captions, a number and name row by the client's.
    t.exec("UPDATE SYS_CLIENT_SERVER_FIELD_TABLE SET FIELD_DISPLAY_NAME = '产品编号' WHERE FIELD_NAME = "
           "'CLIENT_ID'");
    client("C3", "K1", "甲", "002"); // a second record with C1's number and name
    // P0 belongs to the second record with the same number and name. It separates mode 0, which
    // must leave it out, from mode 1, which must include it.
    order("A4", "C3", "P0");
    // The type lies below 001 and beside 001001, so in mode 3 the first finds C1's orders and the
    // second finds none.
    t.exec("UPDATE XB_CLIENT_TABLE SET ENDPRODUCT_TYPE_ID = '001002' WHERE CLIENT_RECORD_ID = 'C1'");
    // The mode decides which columns of the source row select the orders and which caption heads
    // the list.
    struct Case {
        int mode;
        QString source;
        QString header;
        QStringList orders;
    };
    // Mode 0 goes by the client's record and mode 1 by number and name. Modes 2 and 3 both read
    // ENDPRODUCT_TYPE_ID, as a region in mode 2 and as a product type in mode 3, and take in what
    // lies below it: region 001 finds C1, whose region is 001001. Region 002 finds C2 and C3,
    // hence P3 and P0.
    const Case cases[] = {
        {0,
         "SELECT 'C1' AS CLIENT_RECORD_ID, 'K1' AS CLIENT_ID, '甲' AS CLIENT_NAME, 'KF' AS ENDPRODUCT_NAME",
         "产品编号:K1  客户名称:甲  产品型号:KF  ",
         {"P1", "P2"}},
        {1, "SELECT 'K1' AS CLIENT_ID, '甲' AS CLIENT_NAME", "产品ID:K1 客户名称:甲", {"P0", "P1", "P2"}},
        {2,
         "SELECT '001' AS ENDPRODUCT_TYPE_ID, '北京' AS ENDPRODUCT_TYPE_NAME",
         "客户区域:北京",
         {"P1", "P2"}},
        {2,
         "SELECT '002' AS ENDPRODUCT_TYPE_ID, '上海' AS ENDPRODUCT_TYPE_NAME",
         "客户区域:上海",
         {"P0", "P3"}},
        {3,
         "SELECT '001' AS ENDPRODUCT_TYPE_ID, '空调' AS ENDPRODUCT_TYPE_NAME",
         "产品类别:空调",
         {"P1", "P2"}},
        {3, "SELECT '001001' AS ENDPRODUCT_TYPE_ID, '挂机' AS ENDPRODUCT_TYPE_NAME", "产品类别:挂机", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.source.toStdString());
        TXBQuery source(&caller);
        // A SELECT without a table yields exactly one row, so the source stands on its first and
        // last row at once.
        source.SetSQL(c.source);
        source.XBQueryOpen();
        TSelectShowClientServerForm w;
        w.DrillDownMode = c.mode;
        show(w, source);
        EXPECT_EQ(listed(w.Query), c.orders);
        EXPECT_EQ(w.Label24->Caption(), c.header);
        // The sort is fixed here: order number first, then date. The query's text is kept in
        // lines, hence the join before the comparison.
        EXPECT_TRUE(w.Query->SQL().join(" ").endsWith(" ORDER BY A.SERVER_ID,A.SERVER_DATE"));
        // The source's one row: a step back says so and lists it again.
        clickButton(w.button1_prior);
        EXPECT_EQ(messages().last(), "已到第一个纪录");
        EXPECT_EQ(listed(w.Query), c.orders);
        w.close();
    }
}

TEST_F(ClientOrderListTest, TheDrillDownOnlyShows) {
    plainDictionary();
    // Makes the set-up key answer with its refusal, which proves that the key arrives without
    // opening the set-up itself.
    IsSystemUser = false;
    TXBQuery source(&caller);
    source.SetSQL("SELECT 'C1' AS CLIENT_RECORD_ID");
    source.XBQueryOpen();
    TSelectShowClientServerForm w;
    show(w, source);
    for (QPushButton* b : {w.button_add, w.button_edit, w.button_delete, w.button_save, w.button_cancel})
        EXPECT_FALSE(b->isVisibleTo(&w)) << b->objectName().toStdString();
    // "设置" is out of sight; its key reaches it.
    EXPECT_FALSE(w.button_Ok->isVisibleTo(&w));
    pressKey(&w, Qt::Key_F3);
    EXPECT_EQ(messages().last(), "只有系统管理员才能设置");
    // The buttons are disabled as well as hidden, and the set-up key has not enabled them again.
    for (QPushButton* b : {w.button_add, w.button_edit, w.button_delete})
        ASSERT_FALSE(b->isEnabled());

    // Both order lists keep one layout per user.
    TSelectClientServerForm one;
    // Form name and table name together identify a stored layout, so equal values mean that a
    // column width set in one list also holds in the other.
    EXPECT_EQ(one.DBGrid->LayoutFormName, w.DBGrid->LayoutFormName);
    EXPECT_EQ(one.DBGrid->LayoutTableName, w.DBGrid->LayoutTableName);
    EXPECT_EQ(w.DBGrid->LayoutTableName, "SYS_SELECT_CLIENT_DEMAND_TABLE");

    // The documents are shown without adding, changing or deleting.
    onNextModal<TSelectClientServerFileForm>([](TSelectClientServerFileForm& files) {
        // The restriction carries over to the documents, although the rights given to the list
        // allow adding.
        EXPECT_FALSE(files.button_add->isEnabled());
        clickButton(files.button_close);
    });
    clickButton(w.button_File);
    // A double click shows the order over the list's own rows, with its print fields.
    onNextModal<TShowClientServerForm>([&](TShowClientServerForm& show) {
        // The display window pages through the very query of the list, so no second set of rows is
        // opened.
        EXPECT_EQ(show.EditDataSet, w.Query);
        EXPECT_EQ(show.PrintFields.size(), w.PrintFields.size());
        clickButton(show.button_close);
    });
    // The handler is called directly; the script set above closes the window it opens.
    w.DBGridDblClick();
}

// A visit field set-up marks the shared layouts stale: whichever order list closes first drops
// every user's layout of its grid and lowers the mark; without the mark they stay.
TEST_F(ClientOrderListTest, ClosingUnderTheVisitListsMarkDropsEveryUsersLayout) {
    plainDictionary();
    TXBQuery source(&caller);
    source.SetSQL("SELECT 'C1' AS CLIENT_RECORD_ID");
    source.XBQueryOpen();
    // Opens a query of its own on each call, so it reports what the table holds at that moment.
    const auto users = [this] {
        QStringList out;
        TQuery q;
        q.SetSQL("SELECT DISTINCT USE_ID FROM SYS_SELECT_CLIENT_DEMAND_TABLE WHERE FORM_NAME = "
                 "'SelectClientServerForm' ORDER BY USE_ID");
        q.Open();
        for (q.First(); !q.Eof(); q.Next())
            out << q.Fields(0)->AsString();
        return out;
    };
    // Four rounds: each of the two lists closes once with the mark and once without it.
    for (const bool drillDown : {false, true})
        for (const bool marked : {true, false}) {
            SCOPED_TRACE(QStringLiteral("drill-down %1, marked %2").arg(drillDown).arg(marked).toStdString());
            std::unique_ptr<TServerOrderListForm> w;
            if (drillDown)
                w = std::make_unique<TSelectShowClientServerForm>();
            else
                w = std::make_unique<TSelectClientServerForm>();
            t.exec("DELETE FROM SYS_SELECT_CLIENT_DEMAND_TABLE");
            // Rows for two users, because a layout dropped for just one of them would otherwise go
            // unnoticed. The grid's own object name is used, so the window has to exist before the
            // rows are written.
            for (const char* user : {"U1", "U9"})
                t.db().Execute(
                    "INSERT INTO SYS_SELECT_CLIENT_DEMAND_TABLE (USE_ID, FORM_NAME, DBGRID_NAME, "
                    "FIELD_NAME, FIELD_WIDTH, FIELD_ORDER) VALUES (?, 'SelectClientServerForm', ?, "
                    "'SERVER_ID', 120, 1)",
                    {QString::fromLatin1(user), w->DBGrid->objectName()});
            show(*w, drillDown ? source : clientList());
            // Set after the window is shown, so that whatever happens to the layouts comes from
            // closing it.
            DemandLayoutReset[DemandListsLayoutFlag] = marked;
            w->close();
            w.reset();
            // Holds in both rounds: closing lowers a mark that was set and does not raise one that
            // was not.
            EXPECT_FALSE(DemandLayoutReset[DemandListsLayoutFlag]);
            EXPECT_EQ(users(), marked ? QStringList{} : (QStringList{"U1", "U9"}));
        }
    EXPECT_TRUE(messages().texts().isEmpty());
}

} // namespace

namespace {
TEST_F(ClientOrderListTest, TheComplaintAndVisitButtonsListTheCurrentOrdersRecordsAfterTheirRight) {
    plainDictionary();
    DemandProgramName = "售后回访资料管理";
    TruckProgramName = "售后投诉资料管理";
    grant(TruckProgramName);
    // The single 否 in this grant is enough for the visit button to be refused below, while the
    // complaint program has its right.
    grant(DemandProgramName, "是是是否是是是");
    // Both complaints belong to client C1 but to different orders: T1 to A1, which is P2, and T2
    // to A2, which is P1. Listing T1 alone shows that the order selects them and not the client.
    t.exec(
        "INSERT INTO XB_CLIENT_TRUCK_TABLE (TRUCK_RECORD_ID, CLIENT_RECORD_ID, SERVER_RECORD_ID, TRUCK_ID, "
        "STATUS) VALUES ('R1','C1','A1','T1','未审核'),('R2','C1','A2','T2','未审核')");
    TSelectClientServerForm w;
    show(w, clientList());
    // The buttons work on the current order, so the list is placed on P2 before the click.
    ASSERT_TRUE(w.Query->Locate("SERVER_ID", "P2"));
    onNextModal<TSelectClientServerTruckForm>([](TSelectClientServerTruckForm& list) {
        EXPECT_EQ(DispatchListTest::listed(list.Query, "TRUCK_ID"), QStringList{"T1"});
        clickButton(list.button_close);
    });
    clickButton(w.SpeedButton3);
    clickButton(w.SpeedButton4);
    EXPECT_EQ(messages().last(), "您没有在程序\"售后回访资料管理\"中的权限");
    // The one script was used up by the complaint list.
    EXPECT_EQ(ui::pendingModalScripts(), 0);
}
} // namespace
