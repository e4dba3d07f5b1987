// The call log and its record editor: the first find, the sort offer, adding, editing, auditing
// and deleting calls, the editor's save checks and status strip, the administrator's set-up.
#include "calls/ClientPhoneForm.h"
#include "calls/CallFieldDictionary.h"
#include "calls/EditClientPhoneForm.h"
#include "calls/PhoneFieldLayout.h"
#include "calls/SelectClientPhoneFieldForm.h"
#include "calls/SetClientPhoneFieldForm.h"
#include "calls/ShowClientPhoneForm.h"
#include "clients/ClientOpeners.h"
#include "clients/SelecShowClientForm.h"
#include "controls/RadioGroup.h"
#include "controls/SelectItemForm.h"
#include "controls/XB3DLabel.h"
#include "controls/XBComboBox.h"
#include "controls/XBDBComboEdit.h"
#include "controls/XBDBEdit.h"
#include "controls/XBNDBGrid.h"
#include "core/ErrorHandler.h"
#include "core/Globals.h"
#include "core/XBQuery.h"
#include "dispatchviews/DispatchViewWindows.h"
#include "dispatchviews/SelectClientServerForm.h"
#include "platform/ui/Guard.h"
#include "records/SetStatusForm.h"
#include "reports/SelectPrintTableForm.h"
#include "tests/calls/CallTestSupport.h"
#include "tests/support/GridDriving.h"
#include "tests/support/WidgetEvents.h"
#include "tests/support/WindowScripts.h"

#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScopeGuard>
#include <QTableView>
#include <QTest>
#include <QToolButton>

namespace {

// Drives the call log window and its record editor against two seeded calls and checks both what
// the window shows and what reaches the tables. A modal window blocks the code that opens it, so a
// test queues its answers first, through open(), pushScript or onNextModal, and only then clicks
// or presses the key. Windows that open from other windows are answered by handlers queued inside
// the outer handler. The form and its query are shared by the helpers and the tests, so moving the
// query's cursor changes which call the next button acts on. Stored results are read back with SQL
// rather than from the query.
class CallLogTest : public CallTest {
protected:
    CallLogTest() {
        // The client numbers run against the call numbers: 2024050001 belongs to B2 and 2024050002
        // to A1. A list ordered by client number therefore shows 2024050002 first, which no order
        // by call number or date would do.
        t.exec(
            "INSERT INTO XB_CLIENT_PHONE_TABLE (PHONE_ID, PHONE_NUMBER, PHONE_DATE, PHONE_TIME, CLIENT_ID, "
            "CLIENT_RECORD_ID, STATUS) VALUES "
            "('2024050001','111','2024-05-01','09:00','B2','C1','未处理'),"
            "('2024050002','222','2024-05-02','10:00','A1','C1','已处理')");
        // An order of the same client as both calls, so that the deletion test can see that it
        // survives.
        t.exec("INSERT INTO XB_CLIENT_SERVER_TABLE (SERVER_RECORD_ID, CLIENT_RECORD_ID) VALUES ('S1','C1')");
    }
    // The window shown, its first find cancelled or answered with all data (then the sort offer
    // closed without a choice).
    TClientPhoneForm& open(bool findAll) {
        // Queued before the form is built, because the first find opens while the window is being
        // shown. The script returns -1 where its own click has ended the find and mrCancel where
        // it has clicked nothing.
        pushScript([findAll](ui::TForm* f) {
            if (findAll) clickNamed(f, "AllDataButton");
            return findAll ? -1 : int(ui::mrCancel);
        });
        // The sort offer follows only a find that was carried out, so a cancelled find gets no
        // second script, which would otherwise stay queued for a later window.
        if (findAll)
            pushScript([this](ui::TForm* f) {
                // The checked cast keeps an unexpected window from crashing the test: the title
                // check fails, sortOffer stays empty, and the window is still closed.
                auto* offer = dynamic_cast<TSelectItemForm*>(f);
                EXPECT_EQ(f->windowTitle(), "排序方式选择");
                if (offer) sortOffer = offer->RadioGroup()->Items();
                f->close();
                return -1;
            });
        form = new TClientPhoneForm;
        showActive(form);
        return *form;
    }
    // Walks the form's own query and leaves it at the end, so a test that needs a current call has
    // to Locate it afterwards.
    QStringList listed() {
        QStringList ids;
        TXBQuery* q = form->Query;
        for (q->First(); !q->Eof(); q->Next())
            ids << q->FieldByName("PHONE_ID")->AsString();
        return ids;
    }
    // The QPointer turns null if the form is already gone, and deleting null does nothing. This
    // body runs before the base class is torn down, so the form goes while the fixture beneath it
    // still exists.
    ~CallLogTest() override { delete form.data(); }

    QPointer<TClientPhoneForm> form;
    QStringList sortOffer;
};

TEST_F(CallLogTest, ACancelledFirstFindShowsNothingAndAFindOffersTheSortOrders) {
    open(false);
    EXPECT_EQ(form->windowTitle(), "客户来电记录管理窗口");
    // Cancelling still opens the query, only without rows, so the buttons and keys have a data set
    // to work on.
    EXPECT_TRUE(form->Query->Active());
    EXPECT_TRUE(listed().isEmpty());
    EXPECT_EQ(form->XB3DLabel1->Caption(), "查找条件：不显示资料");
    EXPECT_FALSE(form->button_save->isVisibleTo(form));
    // The second set-up button stays hidden for everybody.
    EXPECT_FALSE(form->Button_Other->isVisibleTo(form));
    EXPECT_EQ(form->Button_Other->text(), "设 置");
    EXPECT_FALSE(form->button_cancel->isEnabled());
    // F6 needs a current call; on the empty list it answers with a message instead of opening the
    // editor.
    pressKey(form, Qt::Key_F6);
    EXPECT_EQ(t.messages.texts(), QStringList{"没有客户来电资料"});

    // F10 runs the find again, so two answers are needed in this order: the find window first,
    // then the sort offer.
    pushScript([](ui::TForm* f) {
        clickNamed(f, "AllDataButton");
        return -1;
    });
    pushScript([this](ui::TForm* f) {
        // The unchecked cast relies on the queue order: the find script above has been used up by
        // the time this one runs.
        sortOffer = static_cast<TSelectItemForm*>(f)->RadioGroup()->Items();
        f->close();
        return -1;
    });
    pressKey(form, Qt::Key_F10);
    EXPECT_EQ(sortOffer,
              (QStringList{"按来电编号排序", "按来电日期排序", "按客户名称排序", "按产品ID排序",
                           "按销售日期排序", "按保修期限排序", "按客户需求排序", "按客户地址排序"}));
    // Closed without a choice: by the client number.
    EXPECT_EQ(listed(), (QStringList{"2024050002", "2024050001"}));
    // A non-administrator cannot lay the fields out.
    form->button_saveClick(form);
    // The handler is called directly because its button is hidden from this user. The refusal
    // therefore holds even when hiding the button is not enough.
    EXPECT_EQ(t.messages.last(), "只有系统管理员才能设置");
}

// A cancelled first find chooses no order: the administrator's set-up offers it, then keeps it.
TEST_F(CallLogTest, TheSetUpAfterACancelledFirstFindOffersTheSortOnce) {
    // Set before the window opens, as the user's standing is a global. The guard puts it back even
    // if an assertion leaves the test early, so later tests start as an ordinary user.
    IsSystemUser = true;
    const auto reset = qScopeGuard([] { IsSystemUser = false; });
    open(false);
    int offers = 0;
    // One pass through the set-up: the button opens the designer, the designer's button opens the
    // field selection, and closing the designer is the moment the sort offer may come. Each
    // handler is queued just before the click that needs it.
    const auto setUp = [this, &offers](bool offered) {
        onNextModal<TSetClientPhoneFieldForm>([&offers, offered](TSetClientPhoneFieldForm& designer) {
            onNextModal<TSelectClientPhoneFieldForm>(
                [](TSelectClientPhoneFieldForm& d) { clickButton(d.Button_ok); });
            clickButton(designer.SpeedButton[9]);
            // The script for the sort offer is queued after the field selection is done and before
            // the designer closes, since the offer appears during that close.
            if (offered)
                pushScript([&offers](ui::TForm* f) {
                    EXPECT_EQ(f->windowTitle(), "排序方式选择");
                    ++offers;
                    f->close();
                    return -1;
                });
            clickButton(designer.Button_Close);
        });
        clickButton(form->button_save);
    };
    setUp(true);
    EXPECT_EQ(offers, 1);
    // Going through the set-up does not run the find, so the list is still empty.
    EXPECT_TRUE(listed().isEmpty());
    // The order kept from the first pass makes the offer unnecessary; the counter stays at 1.
    setUp(false);
    EXPECT_EQ(offers, 1);
}

// A call dictionary against the table's order, the product type looked up, the client number
// before the name; no sort key.
TEST_F(CallLogTest, BothCallGridsPutTheDictionarysColumnsWhereTheirWindowPlacesThem) {
    // Cleared first so that the rows below alone decide the columns. TEXT_FIELD2 has order 1 and
    // CLIENT_NAME order 6, so the handling note must come well before the name.
    t.exec("DELETE FROM SYS_CLIENT_PHONE_FIELD_TABLE");
    t.exec(
        "INSERT INTO SYS_CLIENT_PHONE_FIELD_TABLE (FIELD_NAME, FIELD_DISPLAY_NAME, FIELD_TYPE, FIELD_WIDTH, "
        "FIELD_DISPLAY_WIDTH, FIELD_FIND_TYPE, FIELD_ORDER_TYPE, FIELD_ORDER) VALUES "
        "('TEXT_FIELD2','处理意见','String',50,20,'T','否',1),"
        "('CLIENT_PHONE','联系电话','String',60,20,'T','否',2),"
        "('CLIENT_ID','产品ID','String',20,13,'DT','否',3),"
        "('ENDPRODUCT_TYPE_NAME','产品类别','String',50,12,'DT','否',5),"
        "('CLIENT_NAME','客户名称','String',50,30,'DT','否',6),"
        "('SELL_DATE','销售日期','DATE',10,10,'D','否',7),"
        "('TEXT_NOTE','客户备注','String',160,80,'T','否',26)");
    t.exec("UPDATE XB_CLIENT_PHONE_TABLE SET CLIENT_NAME = '甲', TEXT_FIELD2 = '已修' WHERE PHONE_ID = "
           "'2024050002'");
    // Both windows put these six columns last, after the dictionary's own.
    const QStringList stamps{"修改人员", "修改日期", "建档人员", "建档日期", "审核人员", "审核日期"};

    // The call log: the call's own columns, then the dictionary's in its order.
    open(true);
    ASSERT_TRUE(form->Query->Locate("PHONE_ID", "2024050002"));
    EXPECT_EQ(titlesAsShown(*form->DBGrid1),
              QStringList({"状态", "来电编号", "来电号码", "来电时间", "处理意见", "联系电话", "产品ID",
                           "产品类别", "客户名称", "销售日期", "客户备注"}) +
                  stamps);
    // RecNo counts from 1 and grid rows from 0, hence the subtraction. The nine cells run up to
    // the client name; the fourth joins PHONE_DATE and PHONE_TIME into 2024-05-02 10:00, and the
    // phone and product type are empty because the call has none.
    EXPECT_EQ(rowAsShown(*form->DBGrid1, form->Query->RecNo() - 1).mid(0, 9),
              (QStringList{"已处理", "2024050002", "222", "2024-05-02 10:00", "已修", "", "A1", "", "甲"}));

    // The incoming-call window: the client's name and number first, then the status, the number
    // of the call and the rest of the dictionary.
    openLink();
    ring("13800001111");
    // The timer's handler is called by hand, so the ring is read at once and the test waits for
    // nothing.
    link->TimerTimer();
    TShowClientPhoneForm* w = link->IncomingCallWindow();
    ASSERT_TRUE(w);
    EXPECT_EQ(titlesAsShown(*w->DBGrid),
              QStringList({"客户名称", "产品ID", "状态", "来电编号", "处理意见", "联系电话", "产品类别",
                           "销售日期", "客户备注", "来电号码", "来电时间"}) +
                  stamps);
    // The positions follow the titles checked above: index 2 is the status, which a delivered call
    // starts with as 未处理, and index 9 is the calling number.
    EXPECT_EQ(rowAsShown(*w->DBGrid, 0).mid(2, 1), QStringList{"未处理"});
    EXPECT_EQ(rowAsShown(*w->DBGrid, 0).mid(9, 1), QStringList{"13800001111"});
}

TEST_F(CallLogTest, AddingThroughTheEditorChecksTheNumberAndDateAndKeepsTheSearchCopy) {
    open(true);
    onNextModal<TEditClientPhoneForm>([this](TEditClientPhoneForm& e) {
        EXPECT_EQ(e.windowTitle(), "客户来电记录编辑窗口");
        // The log has already appended the record when the editor appears, so the editor works on
        // a row in insert state that is not in the table yet.
        EXPECT_EQ(form->Query->State(), TDataSetState::dsInsert);
        // A call added by hand gets a status but no date, which is why the save below has to ask
        // for one.
        EXPECT_EQ(form->Query->FieldByName("PHONE_DATE")->AsString(), "");
        EXPECT_EQ(form->Query->FieldByName("STATUS")->AsString(), "未处理");
        EXPECT_TRUE(e.StatusStrip->isVisibleTo(&e));
        EXPECT_EQ(e.PhoneNumberEdit->geometry(), QRect(465, 154, 135, 20));
        // Number and date are both empty here, and the number is reported first. Once it is typed,
        // the next save gets as far as the date.
        clickButton(e.button_save);
        EXPECT_EQ(t.messages.last(), "必须输入来电号码");
        focusTo(e.PhoneNumberEdit);
        typeText(e.PhoneNumberEdit, "5678");
        clickButton(e.button_save);
        EXPECT_EQ(t.messages.last(), "必须输入来电时间");
        // A refused save leaves the insert open, so what was typed is kept and can be completed.
        EXPECT_EQ(form->Query->State(), TDataSetState::dsInsert);
        focusTo(e.PhoneDateEdit);
        typeText(e.PhoneDateEdit, "2024-05-03");
        QWidget* phone = e.findChild<QWidget*>("XBDBEdit_CLIENT_PHONE");
        focusTo(phone);
        typeText(phone, "2468 5678");
        clickButton(e.button_save);
        EXPECT_EQ(form->Query->State(), TDataSetState::dsBrowse);
        clickButton(e.button_close);
    });
    pressKey(form, Qt::Key_F5);
    // CLIENT_PHONE_NEW is a copy for searching, written with a blank in front: 2468 5678 is stored
    // as blank, 2468, blank, 5678. With blanks as borders, a search can tell a whole number from a
    // part of a longer one.
    EXPECT_EQ(
        t.value("SELECT PHONE_DATE || '|' || CLIENT_PHONE_NEW || '|' || STATUS FROM XB_CLIENT_PHONE_TABLE "
                "WHERE PHONE_NUMBER = '5678'")
            .toString(),
        "2024-05-03| 2468 5678|未处理");
}

TEST_F(CallLogTest, TheStatusStripFollowsTheRecordAndTheAuditStampsOnlyAChange) {
    open(true);
    ASSERT_TRUE(form->Query->Locate("PHONE_ID", "2024050001"));
    onNextModal<TEditClientPhoneForm>([](TEditClientPhoneForm& e) {
        EXPECT_TRUE(e.StatusStrip->isVisibleTo(&e));
        EXPECT_EQ(e.StatusStrip->text(), "未处理");
        EXPECT_EQ(e.StatusStrip->palette().color(QPalette::Window), QColor(0xFF, 0xF7, 0xFF));
        // The audit button may be hidden or usable, but it must not be shown greyed out.
        EXPECT_FALSE(e.button_Check->isVisibleTo(&e) && !e.button_Check->isEnabled());
        // Paging to the handled call hides the strip, back again shows it.
        clickButton(e.button1_prior);
        // The list is ordered by client number, so the record before 2024050001 (B2) is 2024050002
        // (A1), which is already handled.
        EXPECT_FALSE(e.StatusStrip->isVisibleTo(&e));
        clickButton(e.button1_next);
        EXPECT_TRUE(e.StatusStrip->isVisibleTo(&e));
        // The same status writes nothing.
        onNextModal<TSetStatusForm>([](TSetStatusForm& s) { clickButton(s.Button_ok); });
        // Confirms the dialog with the status it opened with; the strip still stands for an
        // unhandled call until the second audit changes it.
        clickButton(e.button_Check);
        onNextModal<TSetStatusForm>([](TSetStatusForm& s) {
            s.XBComboBox1->setCurrentText("已处理");
            clickButton(s.Button_ok);
        });
        clickButton(e.button_Check);
        EXPECT_FALSE(e.StatusStrip->isVisibleTo(&e));
        clickButton(e.button_close);
    });
    QTableView* v = form->DBGrid1->View();
    const int row = form->Query->RecNo() - 1;
    // This double click opens the editor and so runs the handler queued above. The cell is found
    // from the record located earlier, with RecNo reduced by 1 to the grid's row.
    doubleClickAt(*form->DBGrid1, v->visualRect(v->model()->index(row, 1)).center());
    EXPECT_EQ(
        t.value("SELECT STATUS || '|' || VERIFY_NAME || '|' || VERIFY_DATE FROM XB_CLIENT_PHONE_TABLE WHERE "
                "PHONE_ID = '2024050001'")
            .toString(),
        "已处理|张三|" + Today);
}

TEST_F(CallLogTest, TheToolBarsAuditButtonShowsAndAuditsTheCurrentCall) {
    open(true);
    QToolButton* audit = form->button_check;
    EXPECT_EQ(audit->text(), "审核");
    ASSERT_TRUE(audit->isVisible());
    // The button's corner is mapped into the form's coordinates, so a button pushed past the
    // window's edge fails here even though it counts as visible.
    EXPECT_TRUE(form->rect().contains(QRect(audit->mapTo(form, QPoint(0, 0)), audit->size())));
    ASSERT_TRUE(form->Query->Locate("PHONE_ID", "2024050002"));
    onNextModal<TSetStatusForm>([](TSetStatusForm& s) {
        s.XBComboBox1->setCurrentText("已取消");
        clickButton(s.Button_ok);
    });
    clickButton(audit);
    EXPECT_EQ(t.value("SELECT STATUS || '|' || VERIFY_NAME FROM XB_CLIENT_PHONE_TABLE WHERE PHONE_ID = "
                      "'2024050002'")
                  .toString(),
              "已取消|张三");
}

TEST_F(CallLogTest, TheEditorCopiesTheChosenClientsDataColumnsAndMovesOn) {
    // With the handler in place an exception becomes a message box, so the empty message list
    // checked at the end also shows that no error was raised on the way.
    InstallApplicationExceptionHandler();
    const auto uninstall = qScopeGuard([] { ui::setExceptionHandler(nullptr); });
    addClient("C2", "1002", "上海客户", "1357");
    t.exec("INSERT INTO BOM_ENDPRODUCT_TYPE_TABLE (ENDPRODUCT_TYPE_ID, ENDPRODUCT_TYPE_NAME) VALUES ('02', "
           "'空调')");
    t.exec("UPDATE XB_CLIENT_TABLE SET ENDPRODUCT_TYPE_ID = '02', SERVER_NUMBER = 4");
    open(true);
    ASSERT_TRUE(form->Query->Locate("PHONE_ID", "2024050001"));
    onNextModal<TEditClientPhoneForm>([this](TEditClientPhoneForm& e) {
        clickButton(e.button_edit);
        TXBDBComboEdit* number = e.Fields().ComboEdit("CLIENT_ID");
        focusTo(number);
        // The box already holds B2; selecting it makes the typing replace the number instead of
        // adding to it.
        number->selectAll();
        typeText(number, "1002");
        QTest::keyClick(number, Qt::Key_Return);
        // Enter on a number that matches one client fills the call and passes the focus on to the
        // next control.
        EXPECT_FALSE(number->hasFocus());
        // The product type's name is looked up into the open edit at once, before anything is
        // saved.
        EXPECT_EQ(form->Query->FieldByName("ENDPRODUCT_TYPE_NAME")->AsString(), "空调");
        clickButton(e.button_save);
        clickButton(e.button_close);
    });
    pressKey(form, Qt::Key_F6);
    EXPECT_EQ(t.messages.texts(), QStringList{});
    // The call began with client C1. Saving stores the chosen client's record id and its data
    // columns with the call: C2, type 02 and server number 4.
    EXPECT_EQ(t.value("SELECT CLIENT_RECORD_ID || '|' || ENDPRODUCT_TYPE_ID || '|' || SERVER_NUMBER FROM "
                      "XB_CLIENT_PHONE_TABLE WHERE PHONE_ID = '2024050001'")
                  .toString(),
              "C2|02|4");
}

TEST_F(CallLogTest, TheCallersClientsListOpensTheChosenClientsDispatchOrders) {
    // Installs the opener that the client list uses for its orders. The guard installs an empty
    // one afterwards, so other tests do not inherit it.
    RegisterDispatchViewWindows();
    const auto uninstall = qScopeGuard([] { OpenClientOrders.Install({}); });
    t.exec(
        "INSERT INTO SYS_RIGHT_TABLE (USE_ID, COMPOSE_ID, PROGRAM_ID, ADD_RIGHT, EDIT_RIGHT, DElETE_RIGHT, "
        "BROWSE_RIGHT, PRINT_RIGHT, VERIFY_RIGHT) VALUES ('U1', 1, 2, '是', '是', '是', '是', '是', '是')");
    // The chosen client's orders: its own (S1) and those of other clients whose order phone holds
    // its whole number (S3 between blanks, S4 last); not S5 (a longer number), S6 (a part of one).
    addClient("C1", "A1", "甲", "8801");
    addClient("C2", "A2", "乙", "7");
    addClient("C3", "A3", "丙", "9");
    // S2 carries the number too but is not expected in the list: its client C9 is not among the
    // clients added here. S3 differs from it only in belonging to C2.
    t.exec("INSERT INTO XB_CLIENT_SERVER_TABLE (SERVER_RECORD_ID, CLIENT_RECORD_ID, CLIENT_PHONE_NEW) VALUES "
           "('S2','C9',' 8801 '),('S3','C2',' 8801 '),('S4','C3',' 7 8801'),('S5','C2',' 88011 '),"
           "('S6','C3',' 18801')");
    open(true);
    ASSERT_TRUE(form->Query->Locate("PHONE_ID", "2024050001"));
    // Each list offers its sort orders first; closed without a choice.
    const auto closeSortOffer = [](const char* list) {
        // The label of the list goes into the failure text, as the same script serves two
        // different offers.
        pushScript([list](ui::TForm* f) {
            EXPECT_EQ(f->windowTitle(), "排序方式选择") << list;
            f->close();
            return -1;
        });
    };
    closeSortOffer("clients");
    onNextModal<TSelecShowClientForm>(
        [&](TSelecShowClientForm& clients) {
            // ASSERT leaves only this handler, not the whole test; the window is then still ended
            // with mrCancel.
            ASSERT_EQ(clients.Query->RecordCount(), 1);
            closeSortOffer("orders");
            onNextModal<TSelectClientServerForm>(
                [&](TSelectClientServerForm& orders) {
                    EXPECT_EQ(orders.SourceDataSet, clients.Query);
                    QStringList ids;
                    for (orders.Query->First(); !orders.Query->Eof(); orders.Query->Next())
                        ids << orders.Query->FieldByName("SERVER_RECORD_ID")->AsString();
                    // Sorted so that the check concerns which orders are listed and not their
                    // sequence.
                    ids.sort();
                    EXPECT_EQ(ids, QStringList({"S1", "S3", "S4"}));
                    EXPECT_EQ(orders.Label24->Caption(), "来电号码:111  来电时间:2024-05-01 09:00");
                    // The button is off while the order list it opened is showing and comes back
                    // once that list closes, so a second list cannot be opened from it meanwhile.
                    EXPECT_FALSE(clients.button_Server->isEnabled());
                },
                ui::mrCancel);
            clickButton(clients.button_Server);
            EXPECT_TRUE(clients.button_Server->isEnabled());
        },
        ui::mrCancel);
    clickButton(form->SpeedButton1);
    EXPECT_EQ(t.messages.texts(), QStringList{});
}

TEST_F(CallLogTest, DeletingRemovesOnlyThatCall) {
    open(true);
    form->Query->Locate("PHONE_ID", "2024050002");
    // The answer has to be waiting before F7 is pressed, because the confirmation comes up during
    // the key press.
    t.messages.answer(ui::MsgResult::Yes);
    pressKey(form, Qt::Key_F7);
    EXPECT_TRUE(t.messages.last().startsWith("请确认是否删除"));
    EXPECT_EQ(t.value("SELECT group_concat(PHONE_ID) FROM XB_CLIENT_PHONE_TABLE").toString(), "2024050001");
    // The order of the same client stays, so deleting a call does not reach into the orders.
    EXPECT_EQ(t.value("SELECT COUNT(*) FROM XB_CLIENT_SERVER_TABLE").toInt(), 1);
}

TEST_F(CallLogTest, PrintingOffersTheCallColumnsUnderTheListsPrintIndex) {
    // The looked-up product type prints, but orders nothing.
    ASSERT_TRUE(SeedPhoneFieldTable());
    // Marked 是 for sorting on purpose: the sort offer must still leave the product type out,
    // because its name is looked up and not a column to order by.
    t.exec("INSERT INTO SYS_CLIENT_PHONE_FIELD_TABLE (FIELD_NAME, FIELD_DISPLAY_NAME, FIELD_TYPE, "
           "FIELD_FIND_TYPE, FIELD_ORDER_TYPE, FIELD_ORDER) VALUES "
           "('ENDPRODUCT_TYPE_NAME','产品类别','String','DT','是',10)");
    open(true);
    EXPECT_FALSE(sortOffer.contains("按产品类别排序"));
    onNextModal<TSelectPrintTableForm>(
        [](TSelectPrintTableForm& p) {
            EXPECT_EQ(p.GPRINT_INDEX, "ClientFormMaster");
            EXPECT_EQ(p.TemplateCaption, "设置客户来电资料报表(单表报表模版)");
            EXPECT_EQ(p.MasterDataSetName, "M,ClientPhoneForm.Query");
            EXPECT_EQ(p.ExcelReportName, "客户来电资料");
            EXPECT_TRUE(p.ExportRowNumbers);
            QStringList fields;
            for (const TPrintFields& f : p.MasterFields)
                fields << f.FieldName + ":" + f.DataSetName;
            // The call's own columns come first and carry D; the dictionary's columns and the
            // stamps carry M. PHONE_DATE_TIME is offered besides the plain date.
            EXPECT_EQ(fields.mid(0, 6), (QStringList{"STATUS:D", "PHONE_ID:D", "PHONE_NUMBER:D",
                                                     "PHONE_DATE:D", "PHONE_DATE_TIME:D", "CLIENT_NAME:M"}));
            EXPECT_TRUE(fields.contains("ENDPRODUCT_TYPE_NAME:M"));
            EXPECT_EQ(fields.last(), "EDIT_DATE:M");
        },
        ui::mrCancel);
    pressKey(form, Qt::Key_F11);
}

TEST_F(CallLogTest, NoButtonOfTheEditorIsCut) {
    open(true);
    ASSERT_TRUE(form->Query->Locate("PHONE_ID", "2024050001"));
    onNextModal<TEditClientPhoneForm>([](TEditClientPhoneForm& e) {
        // Lets pending layout work finish, so the buttons are measured at their final size.
        QApplication::processEvents();
        EXPECT_EQ(cutButtonTexts(&e), QStringList{});
        EXPECT_EQ(cutButtons(&e), QStringList{}) << e.width() << "x" << e.height();
        clickButton(e.button_close);
    });
    QTableView* v = form->DBGrid1->View();
    doubleClickAt(*form->DBGrid1, v->visualRect(v->model()->index(form->Query->RecNo() - 1, 1)).center());
}

} // namespace
