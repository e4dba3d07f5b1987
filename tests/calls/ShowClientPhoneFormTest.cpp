// The incoming-call window: its field panel laid out from the seeded call dictionary, the
// layout's edge cases in both windows' forms, finding the caller's client, the header, the close
// refusal and its buttons' refusals.
#include "calls/ShowClientPhoneForm.h"
#include "calls/PhoneFieldLayout.h"
#include "clients/SelectClientForm.h"
#include "controls/EditButton.h"
#include "controls/XBDBComboEdit.h"
#include "controls/XBDBEdit.h"
#include "controls/XBNDBGrid.h"
#include "core/ErrorHandler.h"
#include "core/Globals.h"
#include "core/XBDataSource.h"
#include "core/XBQuery.h"
#include "dispatch/EditClientServerForm.h"
#include "dispatch/ServerFieldLayout.h"
#include "dispatchviews/SelectClientServerForm.h"
#include "platform/db/Database.h"
#include "platform/ui/Guard.h"
#include "records/RecordSlotLayout.h"
#include "tests/calls/CallTestSupport.h"
#include "tests/support/GridDriving.h"
#include "tests/support/WidgetEvents.h"
#include "tests/support/WindowScripts.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QScopeGuard>
#include <QTest>

namespace {

// Tests the incoming-call window from a ring to the stored call, and the field layout behind it.
// deliver() opens the link, feeds it a number and runs the timer handler by hand, then hands back
// the window the link has filled. enterClientNumber() takes that window into edit state and starts
// the client lookup with Enter. A second fixture leaves out link and window and lays chosen
// dictionary rows onto a bare panel, to reach orders and kinds the seeded dictionary does not
// contain. As in the call log's tests, answers to modal windows are queued before the action that
// opens them.
class IncomingCallWindowTest : public CallTest {
protected:
    // The window after one delivered call.
    TShowClientPhoneForm* deliver(const QString& number = "13800001111") {
        // The order matters: the link must be open before it can receive the ring, and the number
        // becomes a call only when the timer handler reads it.
        openLink();
        ring(number.toLatin1());
        link->TimerTimer();
        return link->IncomingCallWindow();
    }
    // Edits the window's call and types `typed` into its client number box, then Enter.
    TXBDBComboEdit* enterClientNumber(TShowClientPhoneForm* w, const QString& typed) {
        // The window has to be active first, since focus and typed keys reach only an active
        // window.
        showActive(w);
        // Puts the call into edit state, so that the lookup can write the client's data into it.
        clickButton(w->button_edit);
        TXBDBComboEdit* number = w->Fields().ComboEdit("CLIENT_ID");
        focusTo(number);
        typeText(number, typed);
        QTest::keyClick(number, Qt::Key_Return);
        return number;
    }
};

QRect at(QWidget* w) {
    return w->geometry();
}

TEST_F(IncomingCallWindowTest, TheSeededDictionaryLaysOutTheFieldPanel) {
    TShowClientPhoneForm w;
    // 813 wide, 500 high, shrinking to 400 at most.
    EXPECT_EQ(w.size(), QSize(813, 500));
    EXPECT_EQ(w.minimumSize(), QSize(813, 400));
    EXPECT_EQ(w.maximumSize(), QSize(813, 500));
    // Building the window has filled the dictionary table with its nine rows; the positions below
    // follow from them.
    EXPECT_EQ(t.value("SELECT COUNT(*) FROM SYS_CLIENT_PHONE_FIELD_TABLE").toInt(), 9);
    TPhoneFieldLayout& f = w.Fields();
    // Fields stand 201 apart (63, 264, 465, 666) and rows 20 apart from 10. A single field is 135
    // wide; the name takes in the free slot 2 as well, so 135 + 201 = 336. Over a whole row it is
    // 135 + 3 * 201 = 738.
    EXPECT_EQ(at(f.ComboEdit("CLIENT_NAME")), QRect(63, 10, 336, 20));
    EXPECT_EQ(at(f.ComboEdit("CLIENT_ID")), QRect(465, 10, 135, 20));
    EXPECT_EQ(f.ComboEdit("SELL_DATE")->pos(), QPoint(666, 10));
    EXPECT_EQ(at(f.Edit("CLIENT_PHONE")), QRect(63, 30, 135, 20));
    EXPECT_EQ(at(f.ComboEdit("ENDPRODUCT_NAME")), QRect(264, 30, 336, 20));
    EXPECT_EQ(at(f.ComboEdit("TEXT_FIELD9")), QRect(63, 50, 738, 20));
    // The note follows the last used row: 50 + 20 = 70. Its label sits 4 lower, at 74, as labels
    // do beside their boxes.
    EXPECT_EQ(f.Edit("TEXT_NOTE")->y(), 70);
    EXPECT_EQ(f.Label(22)->y(), 74);
    EXPECT_EQ(f.Label(22)->text(), "客户备注");
    // The empty captions' places: rows 4 and 5 end a pixel further left, but in column 2.
    for (const auto& [n, left] : {std::pair{11, 427}, {12, 628}, {13, 24}, {14, 226}, {15, 426}, {20, 627}})
        EXPECT_EQ(f.Label(n)->geometry(), QRect(left, f.Slots().SlotTop(n) + 4, 36, 12)) << n;
    EXPECT_EQ(w.FieldPanel->height(), 98);
    // Slot 2 keeps its marker under the widened client name, which covers it.
    EXPECT_FALSE(f.Label(2)->isVisibleTo(&w));
    EXPECT_EQ(f.Label(2)->text(), "未定义");
    EXPECT_FALSE(f.Label(7)->isVisibleTo(&w));
    // The address is not placed by the seeded rows, so its control is parked below the visible
    // panel.
    EXPECT_GE(f.Edit("CLIENT_ADD")->y(), 242);
    // Laying out the window also fills the shared caption tables, which give a column's caption by
    // its name.
    EXPECT_EQ(PhoneFieldCaption.value("TEXT_FIELD9"), "客户需求");
    EXPECT_EQ(ClientFieldCaption.value("CLIENT_ID"), "产品ID");

    // A second window adds no rows.
    TShowClientPhoneForm again;
    // Seeding happens only while the table has no rows, so an edited dictionary is not extended by
    // opening another window.
    EXPECT_EQ(t.value("SELECT COUNT(*) FROM SYS_CLIENT_PHONE_FIELD_TABLE").toInt(), 9);
}

// One dictionary row: column, find type, order (as stored), caption.
struct Row {
    const char* name;
    // With the column name this decides the control: T gives a plain edit and D or DT a combo
    // edit, except for pairs the layout does not know and the note, which stays an edit even as D.
    const char* kind;
    // A variant, so that a test can store text such as x where a number is expected.
    QVariant order;
    const char* caption;
};

// Feeds the layout a dictionary of its own and lets it build controls on a panel without any
// window. The layout is declared last and so destroyed first, while the panel and data source it
// was given still exist.
class PhoneLayoutTest : public CallTest {
protected:
    // Replaces the dictionary's rows, opens them in FIELD_ORDER and builds a fresh layout. Calling
    // it twice in one test needs the earlier controls removed and the dictionary closed in
    // between.
    void layOut(TPhoneFieldLayout::TWindowKind kind, const QList<Row>& rows) {
        t.exec("DELETE FROM SYS_CLIENT_PHONE_FIELD_TABLE");
        for (const Row& r : rows)
            t.db().Execute(
                "INSERT INTO SYS_CLIENT_PHONE_FIELD_TABLE (FIELD_NAME, FIELD_FIND_TYPE, FIELD_ORDER, "
                "FIELD_DISPLAY_NAME) VALUES (?, ?, ?, ?)",
                {QString(r.name), QString(r.kind), r.order, QString::fromUtf8(r.caption)});
        dictionary.SetDatabaseName(db::ServerDatabaseName);
        dictionary.SetSQL("SELECT  *  FROM  SYS_CLIENT_PHONE_FIELD_TABLE  ORDER BY FIELD_ORDER");
        dictionary.Open();
        fields = std::make_unique<TPhoneFieldLayout>(&panel, &source, kind);
        fields->LayoutPhoneEditFields(&dictionary);
    }
    QWidget panel;
    TXBDataSource source;
    TQuery dictionary;
    std::unique_ptr<TPhoneFieldLayout> fields;
};

TEST_F(PhoneLayoutTest, OrdersOutsideTheGridAndSharedSlotsAndUnwidenedKinds) {
    layOut(TPhoneFieldLayout::TWindowKind::Incoming, {{"TEXT_FIELD1", "T", 0, "零"},
                                                      {"TEXT_FIELD2", "T", 21, "二十一"},
                                                      {"TEXT_FIELD3", "T", "x", "叉"},
                                                      {"TEXT_FIELD4", "T", 6, "前"},
                                                      {"TEXT_FIELD5", "T", 6, "后"},
                                                      {"DATE_FIELD1", "D", 9, "日期"},
                                                      {"NUMBER_FIELD1", "T", 13, "数量"},
                                                      {"ENDPRODUCT_TYPE_NAME", "DT", 17, "类别"},
                                                      {"NUMBER_FIELD2", "DT", 18, "不知"}});
    // Orders 0, 21 and x name no slot in the incoming window's grid. The fields are still bound to
    // their columns but are parked at 242 or below.
    for (const char* c : {"TEXT_FIELD1", "TEXT_FIELD2", "TEXT_FIELD3"}) {
        TXBDBEdit* e = fields->Edit(c);
        EXPECT_EQ(e->DataField(), c);
        // Bound, but out of sight and so out of the tab chain.
        EXPECT_FALSE(TabStop(e)) << c;
        EXPECT_GE(e->y(), 242) << c;
    }
    // When two rows claim slot 6, the later one gives the caption and counts as the slot's
    // control, while both edits lie on the same spot.
    EXPECT_EQ(fields->Label(6)->text(), "后");
    EXPECT_EQ(fields->SlotControls(6), fields->Edit("TEXT_FIELD5"));
    EXPECT_EQ(fields->Edit("TEXT_FIELD4")->pos(), fields->Edit("TEXT_FIELD5")->pos());
    // Slot 6 is the second of its row and slots 7 and 8 are free, so the edit stretches over them:
    // 135 + 2 * 201 = 537.
    EXPECT_EQ(fields->Edit("TEXT_FIELD5")->width(), 537);
    // Dates, numbers and the product type keep their width; an unknown pair places nothing.
    EXPECT_EQ(fields->ComboEdit("DATE_FIELD1")->width(), 135);
    EXPECT_EQ(fields->Edit("NUMBER_FIELD1")->width(), 135);
    EXPECT_EQ(fields->ComboEdit("ENDPRODUCT_TYPE_NAME")->width(), 135);
    // The product type's caption and text are blue.
    EXPECT_EQ(fields->Label(17)->palette().color(QPalette::WindowText), QColor(0, 0, 255));
    EXPECT_EQ(fields->ComboEdit("ENDPRODUCT_TYPE_NAME")->palette().color(QPalette::Text), QColor(0, 0, 255));
    // A number field of kind DT is no known pair, so slot 18 keeps its marker and the edit stays
    // unbound.
    EXPECT_EQ(fields->Label(18)->text(), "未定义");
    EXPECT_TRUE(fields->Edit("NUMBER_FIELD2")->DataField().isEmpty());
    // Row 4 (slot 13) is used and row 5 holds the product type: nothing is pulled.
    EXPECT_EQ(fields->Edit("NUMBER_FIELD1")->y(), 70);
    // Slot 17 starts the fifth row: 10 + 4 * 20 = 90. Slot 13 starts the fourth, at 70.
    EXPECT_EQ(fields->ComboEdit("ENDPRODUCT_TYPE_NAME")->y(), 90);
}

TEST_F(PhoneLayoutTest, TheIncomingWindowPullsSlots13And17UpAndTheNoteUnderThem) {
    layOut(TPhoneFieldLayout::TWindowKind::Incoming, {{"CLIENT_NAME", "DT", 1, "客户名称"},
                                                      {"TEXT_FIELD1", "T", 13, "十三"},
                                                      {"DATE_FIELD2", "D", 17, "十七"},
                                                      {"TEXT_NOTE", "T", 26, "备注"}});
    // Rows 2 and 3 are empty, so slot 13 moves from 70 to 30 and takes over the label of slot 5,
    // and slot 17 moves from 90 to 50 with the label of slot 9.
    EXPECT_EQ(fields->Edit("TEXT_FIELD1")->y(), 30);
    EXPECT_EQ(fields->Label(5)->text(), "十三");
    EXPECT_EQ(fields->ComboEdit("DATE_FIELD2")->y(), 50);
    EXPECT_EQ(fields->Label(9)->text(), "十七");
    // The slot that was left behind keeps its marker text but must not show it.
    EXPECT_FALSE(fields->Label(13)->isVisibleTo(&panel));
    EXPECT_EQ(fields->Label(13)->text(), "未定义");
    // With the rows at 10, 30 and 50 taken, the note gets the next one at 70.
    EXPECT_EQ(fields->Edit("TEXT_NOTE")->y(), 70);
    EXPECT_EQ(fields->Label(22)->y(), 74);
    EXPECT_EQ(fields->Edit("TEXT_FIELD1")->width(), 738);
}

TEST_F(PhoneLayoutTest, TheEditorMovesTheAddressAndTheNoteUpUnderTheLastUsedRow) {
    // These rows fill the first three rows of the panel through slots 1, 5 and 9; the cases add
    // slots 13 and 17 or take 5 and 9 away.
    const QList<Row> rows13{{"CLIENT_NAME", "DT", 1, "名称"},
                            {"CLIENT_PHONE", "T", 5, "电话"},
                            {"TEXT_FIELD1", "T", 9, "保修"},
                            {"CLIENT_ADD", "T", 21, "客户地址"},
                            {"TEXT_NOTE", "D", 26, "备注"}};
    const struct {
        QList<Row> extra;
        // Drops slots 5 and 9, so only the first row at 10 is left in use.
        bool withoutRows2And3;
        int addressTop;
        int noteLabelTop;
        // The address takes over the label of the first slot in the row it moves to: Label5 for
        // row 2, Label13 for row 4, Label21 for row 6. It also names the case in failures.
        const char* addressCaptionOf;
    } cases[] = {
        {{}, false, 70, 94, "Label13"},
        {{{"TEXT_FIELD2", "T", 13, "四"}, {"TEXT_FIELD3", "T", 17, "五"}}, false, 110, 134, "Label21"},
        {{{"TEXT_FIELD3", "T", 17, "五"}}, false, 70, 114, "Label13"},
        {{}, true, 30, 54, "Label5"},
    };
    for (const auto& c : cases) {
        QList<Row> rows;
        for (const Row& r : rows13 + c.extra)
            if (!c.withoutRows2And3 || (r.order != 5 && r.order != 9)) rows << r;
        layOut(TPhoneFieldLayout::TWindowKind::Editor, rows);
        // With three rows used the address is at 70. Slots 13 and 17 add two rows and push it to
        // 110. Slot 17 alone leaves the fourth row free, so the address stays at 70 while the note
        // goes below slot 17, to 110. With one row used the address is at 30.
        EXPECT_EQ(fields->Edit("CLIENT_ADD")->y(), c.addressTop) << c.addressCaptionOf;
        EXPECT_EQ(fields->Edit("TEXT_NOTE")->y(), c.noteLabelTop - 4) << c.addressCaptionOf;
        EXPECT_EQ(fields->Label(22)->y(), c.noteLabelTop);
        EXPECT_EQ(panel.findChild<QLabel*>(c.addressCaptionOf)->text(), "客户地址");
        // The note of kind "D" is still the note row.
        EXPECT_EQ(fields->Edit("TEXT_NOTE")->DataField(), "TEXT_NOTE");
        // Clears the panel for the next case. Only direct children are deleted, because each takes
        // its own children with it and listing those too would delete them twice.
        qDeleteAll(panel.findChildren<QWidget*>(Qt::FindDirectChildrenOnly));
        fields.reset();
        dictionary.Close();
    }
}

TEST_F(IncomingCallWindowTest, ANumberOrNameMatchingOneClientFillsTheCallAtOnce) {
    addClient("C1", "1001", "北京客户", "2468 5678");
    // Both names begin with 北京, so the name search finds two clients, whereas the number 1001
    // finds one and needs no picker.
    addClient("C2", "1002", "北京分店", "1357");
    TShowClientPhoneForm* w = deliver("5678");
    TXBDBComboEdit* number = enterClientNumber(w, "1001");
    EXPECT_EQ(w->Query->FieldByName("CLIENT_RECORD_ID")->AsString(), "C1");
    EXPECT_EQ(w->Query->FieldByName("CLIENT_NAME")->AsString(), "北京客户");
    EXPECT_EQ(w->Query->FieldByName("CLIENT_ADD")->AsString(), "北京路1号");

    // Two matches, and the button, open the picker.
    TXBDBComboEdit* name = w->Fields().ComboEdit("CLIENT_NAME");
    onNextModal<TSelectClientForm>([](TSelectClientForm& p) {
        // The typed text is tried as an exact client number and as a part of the name in the same
        // search.
        EXPECT_EQ(p.FindText, "查找条件：产品ID 等于 北京 或着 客户名称 相似 北京");
        EXPECT_EQ(p.Query->RecordCount(), 2);
        // Takes the second match, C2, so the result differs from the client already in the call.
        p.Query->Last();
        clickButton(p.button_Ok);
    });
    focusTo(name);
    name->selectAll();
    typeText(name, "北京");
    QTest::keyClick(name, Qt::Key_Return);
    EXPECT_EQ(w->Query->FieldByName("CLIENT_RECORD_ID")->AsString(), "C2");
    // The button opens the picker even for a single match, unlike Enter, which would take that
    // client at once.
    onNextModal<TSelectClientForm>([](TSelectClientForm& p) { EXPECT_EQ(p.Query->RecordCount(), 1); },
                                   ui::mrCancel);
    number->setText("1001");
    number->ButtonClick();
    // The picker was cancelled, so the call keeps C2 although the box held the number of C1.
    EXPECT_EQ(w->Query->FieldByName("CLIENT_RECORD_ID")->AsString(), "C2");
    clickButton(w->button_save);
    // The search copy comes from the newly chosen client: the phone 1357 with a blank in front.
    EXPECT_EQ(
        t.value("SELECT CLIENT_RECORD_ID || '|' || CLIENT_PHONE_NEW FROM XB_CLIENT_PHONE_TABLE").toString(),
        "C2| 1357");
}

TEST_F(IncomingCallWindowTest, ChoosingTheCallersClientCopiesItsDataColumnsAndMovesOn) {
    // Errors reach the operator as boxes, as in the program.
    InstallApplicationExceptionHandler();
    const auto uninstall = qScopeGuard([] { ui::setExceptionHandler(nullptr); });
    addClient("C1", "1001", "北京客户", "2468 5678");
    t.exec("INSERT INTO BOM_ENDPRODUCT_TYPE_TABLE (ENDPRODUCT_TYPE_ID, ENDPRODUCT_TYPE_NAME) VALUES ('01', "
           "'冰箱')");
    t.exec("UPDATE XB_CLIENT_TABLE SET ENDPRODUCT_TYPE_ID = '01', ENDPRODUCT_NAME = 'BCD-200', "
           "SELL_DATE = '2024-03-01', SERVER_NUMBER = 3");
    TShowClientPhoneForm* w = deliver("5678");
    TXBDBComboEdit* number = enterClientNumber(w, "1001");
    EXPECT_EQ(t.messages.texts(), QStringList{});
    // The single match was taken, so Enter moved on from the box.
    EXPECT_FALSE(number->hasFocus());
    EXPECT_EQ(w->Query->FieldByName("ENDPRODUCT_TYPE_NAME")->AsString(), "冰箱");
    EXPECT_EQ(w->Fields().ComboEdit("ENDPRODUCT_NAME")->text(), "BCD-200");
    clickButton(w->button_save);
    EXPECT_EQ(
        t.value("SELECT CLIENT_ID || '|' || ENDPRODUCT_TYPE_ID || '|' || SELL_DATE || '|' || SERVER_NUMBER "
                "FROM XB_CLIENT_PHONE_TABLE")
            .toString(),
        "1001|01|2024-03-01|3");

    // Two matches open the picker once; cancelled, the call keeps its client.
    addClient("C2", "1002", "北京分店", "1357");
    // The save above ended the edit, and the lookup needs the call in edit state again.
    clickButton(w->button_edit);
    TXBDBComboEdit* name = w->Fields().ComboEdit("CLIENT_NAME");
    focusTo(name);
    name->selectAll();
    typeText(name, "北京");
    int shown = 0;
    onNextModal<TSelectClientForm>([&shown](TSelectClientForm&) { ++shown; }, ui::mrCancel);
    QTest::keyClick(name, Qt::Key_Return);
    EXPECT_EQ(shown, 1);
    // After a cancelled choice the focus stays in the box with the typed text, so Enter can simply
    // be pressed again.
    EXPECT_TRUE(name->hasFocus());
    EXPECT_EQ(w->Query->FieldByName("CLIENT_RECORD_ID")->AsString(), "C1");
    // Again, the second of the two clicked and taken.
    onNextModal<TSelectClientForm>([](TSelectClientForm& p) {
        EXPECT_EQ(p.Query->RecordCount(), 2);
        // Rows count from 0, so this clicks the second match; the button must take the clicked row
        // and not the first.
        clickRow(*p.DBGrid, 1);
        clickButton(p.button_Ok);
    });
    QTest::keyClick(name, Qt::Key_Return);
    EXPECT_EQ(w->Query->FieldByName("CLIENT_RECORD_ID")->AsString(), "C2");
    // The box now shows the chosen client's full name in place of the typed part.
    EXPECT_EQ(name->text(), "北京分店");
    EXPECT_EQ(t.messages.texts(), QStringList{});
}

TEST_F(IncomingCallWindowTest, TheHeaderFollowsTheRowAndTheWindowKeepsAnEditOpen) {
    TShowClientPhoneForm* w = deliver("111");
    ring("222");
    link->TimerTimer();
    // The second ring goes into the same window, and its row becomes the current one.
    EXPECT_EQ(w->Label100->text(), "222");
    EXPECT_EQ(w->Label1100->text(), Today + " " + w->Query->FieldByName("PHONE_TIME")->AsString());
    // Moving the query alone is enough to change the header, without any click in the grid.
    w->Query->First();
    EXPECT_EQ(w->Label100->text(), "111");

    showActive(w);
    pressKey(w, Qt::Key_F6);
    // Closing is refused while an edit is open, so the changes are neither lost nor saved unasked.
    w->close();
    EXPECT_EQ(t.messages.texts(), QStringList{"必须先保存或取消新增的数据或修改后的数据"});
    EXPECT_TRUE(w->isVisible());
    // F9 ends the open edit, and only then does F12 get the window to close.
    pressKey(w, Qt::Key_F9);
    pressKey(w, Qt::Key_F12);
    EXPECT_FALSE(w->isVisible());
    // Closing hides the window without destroying it, and the link keeps the same one.
    EXPECT_EQ(link->IncomingCallWindow(), w);
}

TEST_F(IncomingCallWindowTest, TheDispatchButtonRefusesAnEmptyListAndAUserWithoutTheRight) {
    TShowClientPhoneForm w;
    // Opens the query with no rows, which a window filled by a ring would not have.
    w.Query->SetSQL(PhoneSelectNoneSql);
    w.Query->XBQueryOpen();
    showActive(&w);
    clickButton(w.SpeedButton2);
    // The user lacks the dispatch right here as well, so this message shows that the empty list is
    // checked before the right.
    EXPECT_EQ(t.messages.texts(), QStringList{"没有客户来电记录,不能有售后服务派工单资料"});
    t.messages.clear();
    w.Query->XBQueryAppend();
    w.Query->FieldByName("PHONE_NUMBER")->SetAsString("1");
    w.Query->XBQuerySave();
    clickButton(w.SpeedButton2);
    EXPECT_EQ(t.messages.texts(), QStringList{"您没有在程序\"售后服务派工管理\"中的权限"});
}

// A new order written from the call's order list takes its client from the caller's clients.
TEST_F(IncomingCallWindowTest, ANewOrderFromTheCallsOrdersPicksAmongTheCallersClients) {
    t.exec(
        "INSERT INTO SYS_RIGHT_TABLE (USE_ID, COMPOSE_ID, PROGRAM_ID, ADD_RIGHT, EDIT_RIGHT, DElETE_RIGHT, "
        "BROWSE_RIGHT, PRINT_RIGHT, VERIFY_RIGHT) VALUES ('U1', 1, 2, '是', '是', '是', '是', '是', '是')");
    // Only this client's phone contains the number that rings, 5678; the other one is there to be
    // left out.
    addClient("C1", "1001", "北京客户", "2468 5678");
    addClient("C2", "1002", "上海客户", "1357");
    TShowClientPhoneForm* w = deliver("5678");
    showActive(w);
    // The order list and the client picker each offer their sort orders first; closed.
    const auto closeSortOffer = [] {
        pushScript([](ui::TForm* f) {
            EXPECT_EQ(f->windowTitle(), "排序方式选择");
            f->close();
            return -1;
        });
    };
    // Queued before the click that opens the order list. The second offer belongs to the client
    // picker and is queued inside the editor's handler, just before the picker is opened.
    closeSortOffer();
    QStringList offered;
    onNextModal<TSelectClientServerForm>(
        [&](TSelectClientServerForm& orders) {
            onNextModal<TEditClientServerForm>(
                [&](TEditClientServerForm& edit) {
                    closeSortOffer();
                    onNextModal<TSelectClientForm>(
                        [&](TSelectClientForm& p) {
                            for (p.Query->First(); !p.Query->Eof(); p.Query->Next())
                                offered << p.Query->FieldByName("CLIENT_ID")->AsString();
                            // The picker searches by the calling number, although the order editor
                            // was reached by way of the order list.
                            EXPECT_EQ(p.FindText, "查找条件：电话号码 等于 5678");
                        },
                        ui::mrCancel);
                    clickButton(edit.Fields().ComboEdit("CLIENT_ID")->Button());
                    // The new order is dropped again, as the test is only about which clients were
                    // offered.
                    clickButton(edit.button_cancel);
                },
                ui::mrCancel);
            clickButton(orders.button_add);
        },
        ui::mrCancel);
    clickButton(w->SpeedButton2);
    EXPECT_EQ(offered, QStringList{"1001"});
    EXPECT_EQ(t.messages.texts(), QStringList{});
}

TEST_F(IncomingCallWindowTest, WithoutTheRightsOfTheCallRecordsTheButtonsAreOffButDeliveryWorks) {
    // Removed before the call is delivered, because the window sets its buttons when it is
    // created.
    t.exec("DELETE FROM SYS_RIGHT_TABLE");
    TShowClientPhoneForm* w = deliver("111");
    EXPECT_FALSE(w->button_add->isEnabled());
    EXPECT_FALSE(w->button_edit->isEnabled());
    EXPECT_FALSE(w->button_delete->isEnabled());
    // The call is stored all the same: the rights limit what the operator may do, not what the
    // link records.
    EXPECT_EQ(storedNumbers(), QStringList{"111"});
}

} // namespace

namespace {
TEST_F(IncomingCallWindowTest, NoButtonIsCut) {
    TShowClientPhoneForm* w = deliver();
    ASSERT_TRUE(w);
    showActive(w);
    // Pending layout work has to finish before the buttons are measured.
    QApplication::processEvents();
    EXPECT_EQ(cutButtonTexts(w), QStringList{});
    EXPECT_EQ(cutButtons(w), QStringList{}) << w->width() << "x" << w->height();
}
} // namespace
