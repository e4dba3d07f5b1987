// The base windows driven by real keys and clicks over the fixture table: function keys, the
// buttons' actions and messages, focus movement, close refusals, rights, the tagged main-menu
// items and typed two-digit years.
#include "tests/base/BaseWindowsFixture.h"

#include "controls/FindFormDialog.h"
#include "controls/XBEdit.h"
#include "controls/XBFindForm.h"
#include "controls/XBNDBGrid.h"
#include "core/ControlTag.h"
#include "core/ErrorHandler.h"
#include "core/Globals.h"
#include "core/XBQuery.h"
#include "base/XBFormButtons.h"
#include "platform/db/Query.h"
#include "platform/ui/Guard.h"
#include "tests/controls/FindTestSupport.h"
#include "tests/support/WidgetEvents.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QLineEdit>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QToolBar>
#include <QToolButton>

namespace {

// The keys are sent in this order. F1, F2 and F4 appear in no map below, so for them the check is
// that no button reacts.
const int kFunctionKeys[] = {Qt::Key_F1, Qt::Key_F2, Qt::Key_F3, Qt::Key_F4,  Qt::Key_F5,  Qt::Key_F6,
                             Qt::Key_F7, Qt::Key_F8, Qt::Key_F9, Qt::Key_F10, Qt::Key_F11, Qt::Key_F12};

// Every button of the window records its presses; the keys map to the buttons named.
struct KeyCheck {
    // The window must already hold its buttons as children, because they are looked up by object
    // name.
    QWidget* window;
    TXBFormButtons* buttons;
    // Names must match the object names in case too, since findChild compares them exactly:
    // "button_add" and "Button_add" are different buttons.
    std::map<int, QString> pressed; // key -> button name, the rest press nothing
};

// Swaps the click handler of each button for a recorder, then sends F1 to F12 and compares what
// was recorded with the map. The windows' real actions do not run, so no rows are needed. A window
// is used up by this: its mapped buttons end without a handler.
void checkFunctionKeys(const KeyCheck& c) {
    SCOPED_TRACE(c.window->metaObject()->className());
    QStringList log;
    QList<QObject*> senders;
    const QList<QAbstractButton*> all = c.window->findChildren<QAbstractButton*>();
    // Unmapped buttons get a recorder as well. Otherwise a key that pressed the wrong button would
    // leave no trace in the log.
    for (QAbstractButton* b : all)
        c.buttons->SetOnClick(b, [&log, &senders, b](QObject* s) {
            log << b->objectName();
            senders << s;
        });
    auto button = [&](const QString& name) { return c.window->findChild<QAbstractButton*>(name); };
    showActive(c.window);
    // This has to follow the showing, which sets the buttons by state and rights. In a list window
    // without program names, for example, print comes up disabled, and F11 would then press
    // nothing.
    for (const auto& [key, name] : c.pressed) {
        button(name)->setVisible(true);
        button(name)->setEnabled(true);
    }
    for (int key : kFunctionKeys) {
        log.clear();
        senders.clear();
        pressKey(c.window, key);
        const auto it = c.pressed.find(key);
        // The message turns the key code back into its number, so Key_F5 is reported as 5.
        if (it == c.pressed.end()) {
            EXPECT_TRUE(log.isEmpty())
                << "key " << key - Qt::Key_F1 + 1 << " pressed " << log.join(",").toStdString();
            continue;
        }
        // Comparing whole lists also catches a key that presses its button twice or presses a
        // second button along with it.
        EXPECT_EQ(log, QStringList{it->second}) << "F" << key - Qt::Key_F1 + 1;
        EXPECT_EQ(senders, QList<QObject*>{c.window});
        // Hidden, disabled or without a handler, the button is not pressed.
        QAbstractButton* b = button(it->second);
        // The log is cleared once for the three presses that follow, so one check at the end
        // covers them all. Each state is restored before the next press, so a single cause blocks
        // the button each time.
        log.clear();
        b->setVisible(false);
        pressKey(c.window, key);
        b->setVisible(true);
        b->setEnabled(false);
        pressKey(c.window, key);
        b->setEnabled(true);
        // This comes last because the recorder is not put back. The button is visible and enabled
        // again here, so the missing handler alone must stop the press.
        c.buttons->SetOnClick(b, nullptr);
        pressKey(c.window, key);
        EXPECT_TRUE(log.isEmpty()) << "F" << key - Qt::Key_F1 + 1;
    }
}

// Works out the year by arithmetic of its own, to compare with what the window stores. In 2026
// first is 1956 and its century 1900: 57 gives 1957 and stays, while 55 gives 1955, lies before
// first and becomes 2055. The result is always between first and first + 99.
int expectedYear(int twoDigits) {
    const int first = QDate::currentDate().year() - 70;
    int year = first - first % 100 + twoDigits;
    return year < first ? year + 100 : year;
}

} // namespace

TEST_F(BaseWindows, FunctionKeysPressOnlyVisibleEnabledButtonsWithAHandlerAndTheWindowIsTheSender) {
    TItemListForm list;
    checkFunctionKeys({&list,
                       list.Buttons,
                       {{Qt::Key_F5, "button_add"},
                        {Qt::Key_F6, "button_edit"},
                        {Qt::Key_F7, "button_delete"},
                        {Qt::Key_F8, "button_save"},
                        {Qt::Key_F9, "button_cancel"},
                        {Qt::Key_F10, "button_find"},
                        {Qt::Key_F11, "button_print"},
                        {Qt::Key_F12, "button_close"}}});
    // No dataset is given to this window; the recorders stand in for the actions that would use
    // one. F10 is left out of the map, so it must press nothing here, and the same holds for F3 in
    // the list window above.
    TItemRecordForm record;
    checkFunctionKeys({&record,
                       record.Buttons,
                       {{Qt::Key_F3, "button_Ok"},
                        {Qt::Key_F5, "Button_add"},
                        {Qt::Key_F6, "button_edit"},
                        {Qt::Key_F7, "button_delete"},
                        {Qt::Key_F8, "button_save"},
                        {Qt::Key_F9, "button_cancel"},
                        {Qt::Key_F11, "Button_Print"},
                        {Qt::Key_F12, "button_close"}}});
    TItemEditForm edit;
    TItemPickForm pick;
    // The edit and pick windows answer to the same nine keys and differ only in the spelling of
    // the add button's name, so one map with a switch serves both.
    for (ui::TForm* w : {static_cast<ui::TForm*>(&edit), static_cast<ui::TForm*>(&pick)}) {
        const bool isPick = w == &pick;
        checkFunctionKeys({w,
                           isPick ? pick.Buttons : edit.Buttons,
                           {{Qt::Key_F3, "button_Ok"},
                            {Qt::Key_F5, isPick ? "button_add" : "Button_add"},
                            {Qt::Key_F6, "button_edit"},
                            {Qt::Key_F7, "button_delete"},
                            {Qt::Key_F8, "button_save"},
                            {Qt::Key_F9, "button_cancel"},
                            {Qt::Key_F10, "button_find"},
                            {Qt::Key_F11, "Button_Print"},
                            {Qt::Key_F12, "button_close"}}});
    }
}

TEST_F(BaseWindows, AFunctionKeyStillReachesTheFocusedControl) {
    TItemListForm list;
    auto* edit = new KeyRecordingEdit(list.Panel1);
    int adds = 0;
    // The counter replaces the real add, so F5 appends no row and cannot move the focus away from
    // the edit through a change of state.
    list.Buttons->SetOnClick(list.button_add, [&](QObject*) { ++adds; });
    showActive(&list);
    focusTo(edit);
    pressKey(&list, Qt::Key_F5);
    EXPECT_EQ(adds, 1);
    // The button's press must not swallow the key, and the edit must receive it exactly once.
    EXPECT_EQ(edit->keys, QList<int>{Qt::Key_F5});
}

TEST_F(BaseWindows, ListWindowKeysAddSaveEditCancelAndDeleteOnItsQuery) {
    addItems({"甲", "乙"});
    // The window is made on the heap because it frees itself when closed, as the end of the test
    // checks. The QPointer turns null at that moment.
    QPointer<TItemListForm> list = new TItemListForm;
    list->OpenAll();
    showActive(list);
    EXPECT_FALSE(list->button_save->isEnabled());
    EXPECT_FALSE(list->button_cancel->isEnabled());
    EXPECT_TRUE(list->button_check->isHidden());

    pressKey(list, Qt::Key_F5);
    EXPECT_EQ(list->Query->State(), TDataSetState::dsInsert);
    EXPECT_TRUE(list->Adding);
    EXPECT_TRUE(list->button_save->isEnabled());
    EXPECT_FALSE(list->button_add->isEnabled());
    // Just the name is filled in. The id is left to the window, and the saved row is then looked
    // for under the number following 000001 and 000002.
    list->Query->FieldByName("ITEM_NAME")->SetAsString("丙");
    pressKey(list, Qt::Key_F8);
    EXPECT_EQ(list->Query->State(), TDataSetState::dsBrowse);
    EXPECT_EQ(column("ITEM_NAME", "000003"), "丙");

    pressKey(list, Qt::Key_F6);
    EXPECT_EQ(list->Query->State(), TDataSetState::dsEdit);
    // Adding tells an append from an edit; both states lock the window, but the flag is set for
    // the append alone.
    EXPECT_FALSE(list->Adding);
    // Closing is refused while the row is being edited.
    pressKey(list, Qt::Key_F12);
    // The whole message list is compared, so this also proves that adding and saving above showed
    // nothing. F12 does reach the close check here, unlike in a record window, where the close
    // button is disabled during editing.
    EXPECT_EQ(t.messages.texts(), QStringList{"必须先保存或取消新增的数据或修改后的数据"});
    EXPECT_TRUE(list->isVisible());
    pressKey(list, Qt::Key_F9);
    EXPECT_EQ(list->Query->State(), TDataSetState::dsBrowse);

    // The answer has to be waiting before F7 is sent, because the confirmation is asked while the
    // key is being handled.
    t.messages.answer(ui::MsgResult::Yes);
    pressKey(list, Qt::Key_F7);
    EXPECT_EQ(t.messages.last(), "请确认是否删除 ?");
    // Three rows less one. The table and the open query are both counted, since the row must leave
    // the database and the rows on show.
    EXPECT_EQ(itemCount(), 2);
    EXPECT_EQ(list->Query->RecordCount(), 2);

    pressKey(list, Qt::Key_F12);
    // A deferred deletion is not carried out until the event loop delivers it. No loop runs in the
    // test, so the event is delivered by hand.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(list.isNull()); // freed when closed
}

// After a confirmation box the window that asked has the focus again: its function keys work.
TEST_F(BaseWindows, AfterAConfirmationTheFunctionKeysWorkAgainInTheWindowThatAsked) {
    addItems({"甲"});
    QPointer<TItemListForm> list = new TItemListForm;
    list->OpenAll();
    showActive(list);
    QWidget box; // stands for the box, which takes the focus while it is shown
    // Runs while the message is being asked and takes the focus away, as a real box would.
    // Handling the events at once makes the change of active window take effect before the answer
    // is returned.
    t.messages.whileShown = [&box] {
        box.show();
        box.activateWindow();
        box.setFocus();
        QCoreApplication::processEvents();
    };
    // With No the row stays, so there is still a record for F6 to edit afterwards.
    t.messages.answer(ui::MsgResult::No);
    pressKey(list, Qt::Key_F7);
    t.messages.expect({"请确认是否删除 ?"});
    box.hide();
    QCoreApplication::processEvents();
    // The callback refers to the local box, so it is dropped before the box goes out of scope.
    t.messages.whileShown = nullptr;
    ASSERT_NE(QApplication::focusWidget(), nullptr);
    EXPECT_EQ(QApplication::focusWidget()->window(), list.data());
    // The operator's next key goes where the focus is.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F6);
    EXPECT_EQ(list->Query->State(), TDataSetState::dsEdit);
    // The edit is cancelled first, because the window refuses to close while a row is being
    // edited.
    pressKey(list, Qt::Key_F9);
    list->close();
}

// The query is never opened. Each action must notice this and return without a message, without an
// exception and without setting Adding.
TEST_F(BaseWindows, ButtonsOnAClosedQueryEndSilently) {
    TItemListForm list;
    showActive(&list);
    for (int key : {Qt::Key_F5, Qt::Key_F6, Qt::Key_F7, Qt::Key_F9})
        pressKey(&list, key);
    list.button_next->setVisible(true);
    QTest::mouseClick(list.button_next, Qt::LeftButton);
    EXPECT_EQ(list.Query->State(), TDataSetState::dsInactive);
    EXPECT_FALSE(list.Adding);
    EXPECT_TRUE(t.messages.texts().isEmpty());
}

TEST_F(BaseWindows, NavigationMessagesInListWindowsAndRecordWindows) {
    TItemListForm list;
    list.OpenAll();
    // The order first, prior, next, last matters: the walk below finds a button by its position in
    // this list.
    QList<QToolButton*> nav{list.button_First, list.button_Prior, list.button_next, list.button_Last};
    for (QToolButton* b : nav)
        b->setVisible(true);
    showActive(&list);
    for (QToolButton* b : nav)
        QTest::mouseClick(b, Qt::LeftButton);
    // One message for each of the four clicks on the empty query.
    EXPECT_EQ(t.messages.texts(), QStringList(4, "没有数据记录"));

    TItemRecordForm record;
    // Both windows work on the same query, so the record number can be read from the list's query
    // whichever window is clicked.
    record.EditDataSet = list.Query;
    showActive(&record);
    t.messages.clear();
    for (QPushButton* b :
         {record.button1_first, record.button1_prior, record.button1_next, record.button1_last})
        QTest::mouseClick(b, Qt::LeftButton);
    EXPECT_TRUE(t.messages.texts().isEmpty()); // silent on an empty dataset

    addItems({"甲", "乙", "丙"});
    // The query was opened while the table was empty, so it is opened again to pick up the three
    // new rows.
    list.OpenAll();
    // Each click: the record reached, and the message shown (none: "").
    const auto walk = [&](QWidget* w, const QList<QAbstractButton*>& buttons, const QString& steps) {
        QStringList seen;
        showActive(w);
        for (QChar step : steps) {
            t.messages.clear();
            // The position of the letter in "FPNL" selects the button: 'N' is at 2 and so clicks
            // the next button.
            QTest::mouseClick(buttons[QStringLiteral("FPNL").indexOf(step)], Qt::LeftButton);
            seen << QString::number(list.Query->RecNo()) + ":" + t.messages.last();
        }
        return seen;
    };
    // Traced over three rows: first stays on 1, prior cannot leave 1 and says so, next goes to 2,
    // last to 3, next cannot leave 3 and says so, prior returns to 2. The second walk starts from
    // row 2, but its leading F brings it to 1, so the same list is expected.
    const QStringList expected{"1:", "1:已到第一个纪录", "2:", "3:", "3:已到最后一个纪录", "2:"};
    EXPECT_EQ(walk(&list, {nav[0], nav[1], nav[2], nav[3]}, "FPNLNP"), expected);
    EXPECT_EQ(walk(&record,
                   {record.button1_first, record.button1_prior, record.button1_next, record.button1_last},
                   "FPNLNP"),
              expected);
}

TEST_F(BaseWindows, EnterAndDownMoveOnUpMovesBackGridsAndMemosKeepTheArrows) {
    TItemListForm list;
    showActive(&list);
    // Each check sets its own starting focus, so no check depends on where the one before it
    // ended. The key goes to whatever control really holds the focus.
    const auto focusAfter = [](QWidget* start, int key) {
        focusTo(start);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key(key));
        return QApplication::focusWidget();
    };
    EXPECT_EQ(focusAfter(list.Edit1, Qt::Key_Return), list.Edit2);
    EXPECT_EQ(focusAfter(list.Edit1, Qt::Key_Down), list.Edit2);
    EXPECT_EQ(focusAfter(list.Edit2, Qt::Key_Up), list.Edit1);
    // The controls follow each other as Edit1, Edit2, Memo, Grid. The memo keeps Up and Down for
    // itself but lets Enter move on to the grid.
    EXPECT_EQ(focusAfter(list.Edit2, Qt::Key_Down), list.Memo);
    EXPECT_EQ(focusAfter(list.Memo, Qt::Key_Down), list.Memo);
    EXPECT_EQ(focusAfter(list.Memo, Qt::Key_Up), list.Memo);
    EXPECT_EQ(focusAfter(list.Memo, Qt::Key_Return), list.Grid);
    EXPECT_EQ(focusAfter(list.Grid, Qt::Key_Down), list.Grid);
    EXPECT_EQ(focusAfter(list.Grid, Qt::Key_Up), list.Grid);
    // An own edit whose choice handles Enter keeps the focus.
    list.Edit1->OnSelect = [](bool& handled) { handled = true; };
    EXPECT_EQ(focusAfter(list.Edit1, Qt::Key_Return), list.Edit1);
    // The choice handler concerns Enter alone; Down still leaves the edit even though the handler
    // reports the key as handled.
    EXPECT_EQ(focusAfter(list.Edit1, Qt::Key_Down), list.Edit2);

    TItemRecordForm record;
    showActive(&record);
    EXPECT_EQ(focusAfter(record.Edit1, Qt::Key_Return), record.Edit2);
    EXPECT_EQ(focusAfter(record.Edit2, Qt::Key_Up), record.Edit1);

    TItemEditForm edit;
    showActive(&edit);
    // The window has a single edit, so the test does not name the control that follows. It asks
    // only that Down leaves the edit and that Up from there comes back.
    QWidget* next = focusAfter(edit.Edit1, Qt::Key_Down);
    EXPECT_NE(next, edit.Edit1);
    EXPECT_EQ(focusAfter(next, Qt::Key_Up), edit.Edit1);

    TItemPickForm pick;
    showActive(&pick);
    EXPECT_EQ(focusAfter(pick.DBGrid, Qt::Key_Down), pick.DBGrid);
    // Enter on a button moves the focus like in an edit; it does not press OK.
    EXPECT_EQ(focusAfter(pick.button_Ok, Qt::Key_Return), pick.button_close);
    EXPECT_EQ(focusAfter(pick.button_close, Qt::Key_Up), pick.button_Ok);
}

TEST_F(BaseWindows, RecordWindowRefusesToCloseWhileEditingAndClosesAfterCancelOrSave) {
    addItems({"甲"});
    TItemListForm list;
    list.OpenAll();
    TItemRecordForm record(&list);
    record.EditDataSet = list.Query;
    // A record window does not look up rights; it takes those its caller sets, so they are given
    // before it is shown.
    record.Rights.AddRight = record.Rights.EditRight = record.Rights.DeleteRight = true;
    const int result = runModal(&record, [&](ui::TForm* w) {
        pressKey(w, Qt::Key_F5);
        EXPECT_TRUE(record.Adding);
        // The close button is disabled while editing; the window's close box asks.
        pressKey(w, Qt::Key_F12);
        EXPECT_TRUE(t.messages.texts().isEmpty());
        // Two refusals are counted in this script: this close and the F3 after it. F12 adds none,
        // because the disabled button never gets as far as the check.
        EXPECT_FALSE(w->close());
        EXPECT_TRUE(w->isVisible());
        pressKey(w, Qt::Key_F3); // OK closes only through the same check
        EXPECT_TRUE(w->isVisible());
        EXPECT_EQ(list.Query->State(), TDataSetState::dsInsert);
        // Once the append is cancelled the close button works again, and leaving through it gives
        // mrCancel.
        pressKey(w, Qt::Key_F9);
        pressKey(w, Qt::Key_F12);
        EXPECT_FALSE(w->isVisible());
    });
    EXPECT_EQ(result, ui::mrCancel);
    EXPECT_EQ(t.messages.texts(), QStringList(2, "必须先按“保存”或“取消”按钮后才能关闭窗口"));
    EXPECT_FALSE(record.isVisible());

    t.messages.clear();
    // The same window is shown a second time. Saving ends the edit, so F3 passes the close check
    // and returns mrOk with no message.
    const int saved = runModal(&record, [&](ui::TForm* w) {
        pressKey(w, Qt::Key_F6);
        list.Query->FieldByName("ITEM_NAME")->SetAsString("甲乙");
        pressKey(w, Qt::Key_F8);
        pressKey(w, Qt::Key_F3);
    });
    EXPECT_EQ(saved, ui::mrOk);
    EXPECT_EQ(column("ITEM_NAME", "000001"), "甲乙");
    EXPECT_TRUE(t.messages.texts().isEmpty());
}

TEST_F(BaseWindows, OkWithoutARecordIsRefusedInRecordEditAndPickWindows) {
    TItemListForm list;
    list.OpenAll();
    TItemRecordForm record(&list);
    record.EditDataSet = list.Query;
    TItemEditForm edit(&list);
    edit.Query->XBQueryOpen();
    TItemPickForm pick(&list);
    pick.Query->XBQueryOpen();
    // The table is empty, so none of the three windows has a current record. Messages are cleared
    // for each window, which makes the single text its own.
    for (ui::TForm* w :
         {static_cast<ui::TForm*>(&record), static_cast<ui::TForm*>(&edit), static_cast<ui::TForm*>(&pick)}) {
        t.messages.clear();
        const int result = runModal(w, [](ui::TForm* shown) {
            pressKey(shown, Qt::Key_F3);
            EXPECT_TRUE(shown->isVisible());
        });
        // The refused OK must not leave a result behind: the window is still open when the script
        // ends, and mrNone shows that no choice was made.
        EXPECT_EQ(result, ui::mrNone) << w->metaObject()->className();
        EXPECT_EQ(t.messages.texts(), QStringList{"必须选择一个记录"}) << w->metaObject()->className();
    }
}

TEST_F(BaseWindows, PickWindowRefusesToCloseWhileAddingAndReturnsTheChosenRow) {
    addItems({"甲", "乙"});
    TItemPickForm pick;
    pick.Query->XBQueryOpen();
    const int result = runModal(&pick, [&](ui::TForm* w) {
        // OK has the focus from the start, so the operator can accept a row without moving first.
        EXPECT_EQ(QApplication::focusWidget(), pick.button_Ok);
        pressKey(w, Qt::Key_F5);
        EXPECT_EQ(pick.Query->State(), TDataSetState::dsInsert);
        pressKey(w, Qt::Key_F12); // disabled while adding
        EXPECT_TRUE(t.messages.texts().isEmpty());
        // The refused close and the refused F3 below give the two messages. The text is the list
        // window's, not the record window's.
        EXPECT_FALSE(w->close());
        pressKey(w, Qt::Key_F3);
        EXPECT_TRUE(w->isVisible());
        pressKey(w, Qt::Key_F9);
        // Moves to the second row before OK, so the result differs from the row the query opened
        // on.
        pick.Query->Last();
        pressKey(w, Qt::Key_F3);
    });
    EXPECT_EQ(t.messages.texts(), QStringList(2, "必须先保存或取消新增的数据或修改后的数据"));
    EXPECT_EQ(result, ui::mrOk);
    // The chosen row is handed back through the query's position, which must survive the closing
    // of the window.
    EXPECT_EQ(pick.Query->FieldByName("ITEM_NAME")->AsString(), "乙");
    // The cancelled append must leave no row behind.
    EXPECT_EQ(itemCount(), 2);
}

TEST_F(BaseWindows, ListWindowEnablesAddEditDeletePrintAndAuditByTheUsersRights) {
    const struct {
        // Across the three cases each right is granted at least once and refused at least once, so
        // a button stuck in either state fails somewhere.
        const char *add, *edit, *del, *print, *verify;
    } cases[] = {
        {"是", "否", "否", "是", "否"}, {"否", "是", "是", "否", "是"}, {"是", "是", "否", "否", "否"}};
    for (const auto& c : cases) {
        // Each round needs its own single rights row for the user; a row left from the round
        // before would make the lookup ambiguous.
        t.exec("DELETE FROM SYS_RIGHT_TABLE");
        t.db().Execute(
            "INSERT INTO SYS_RIGHT_TABLE (USE_ID, COMPOSE_ID, PROGRAM_ID, ADD_RIGHT, EDIT_RIGHT, "
            "DElETE_RIGHT, BROWSE_RIGHT, PRINT_RIGHT, VERIFY_RIGHT) VALUES ('U1', 1, 1, ?, ?, ?, '是', "
            "?, ?)",
            {c.add, c.edit, c.del, c.print, c.verify});
        addItems({"甲"});
        TItemListForm list;
        // The names have to be set before the window opens and shows, since the rights are looked
        // up by them. Without names the lookup is skipped and add, edit and delete are simply
        // enabled.
        list.ComposeName = "售后服务管理";
        list.ProgramName = "客户资料录入编辑";
        list.OpenAll();
        showActive(&list);
        const auto states = [&] {
            return QList<bool>{list.button_add->isEnabled(), list.button_edit->isEnabled(),
                               list.button_delete->isEnabled(), list.button_print->isEnabled(),
                               list.button_check->isEnabled()};
        };
        const auto yes = [](const char* right) { return QString(right) == "是"; };
        const QList<bool> expected{yes(c.add), yes(c.edit), yes(c.del), yes(c.print), yes(c.verify)};
        EXPECT_EQ(states(), expected) << c.add << c.edit << c.del;
        // The state changes of the query keep the rights.
        list.Query->XBQueryEdit();
        list.Query->XBQueryCancel();
        EXPECT_EQ(states(), expected) << c.add << c.edit << c.del;
        t.exec("DELETE FROM XB_ITEM_TABLE");
    }
}

// A button its window marks as not available stays disabled whatever the rights and the states:
// in list, record and pick windows alike, and its key does nothing.
TEST_F(BaseWindows, AButtonTheWindowMakesUnavailableStaysDisabledWhateverTheRights) {
    // Everything is granted here, so a disabled button can be explained only by the mark its
    // window put on it.
    t.db().Execute("INSERT INTO SYS_RIGHT_TABLE (USE_ID, COMPOSE_ID, PROGRAM_ID, ADD_RIGHT, EDIT_RIGHT, "
                   "DElETE_RIGHT, BROWSE_RIGHT, PRINT_RIGHT, VERIFY_RIGHT) VALUES ('U1', 1, 1, '是', '是', "
                   "'是', '是', '是', '是')");
    addItems({"甲"});
    TItemListForm list;
    list.ComposeName = "售后服务管理";
    list.ProgramName = "客户资料录入编辑";
    int prints = 0;
    list.Buttons->SetOnClick(list.button_print, [&](QObject*) { ++prints; });
    SetButtonAvailable(list.button_print, false);
    SetButtonAvailable(list.button_delete, false);
    list.OpenAll();
    showActive(&list);
    EXPECT_FALSE(list.button_print->isEnabled());
    EXPECT_FALSE(list.button_delete->isEnabled());
    EXPECT_TRUE(list.button_edit->isEnabled());
    // Editing and cancelling runs the buttons through both states; the return to browsing is where
    // an unavailable button could be enabled again by mistake.
    pressKey(&list, Qt::Key_F6);
    pressKey(&list, Qt::Key_F9);
    EXPECT_FALSE(list.button_print->isEnabled());
    EXPECT_FALSE(list.button_delete->isEnabled());
    pressKey(&list, Qt::Key_F11);
    EXPECT_EQ(prints, 0);

    TItemRecordForm record(&list);
    record.EditDataSet = list.Query;
    record.Rights.AddRight = record.Rights.EditRight = record.Rights.DeleteRight = true;
    record.Rights.PrintRight = true;
    SetButtonAvailable(record.Button_Print, false);
    runModal(&record, [&](ui::TForm* w) {
        EXPECT_FALSE(record.Button_Print->isEnabled());
        pressKey(w, Qt::Key_F6);
        pressKey(w, Qt::Key_F9);
        EXPECT_FALSE(record.Button_Print->isEnabled());
        EXPECT_TRUE(record.button_edit->isEnabled());
        w->close();
    });

    TItemPickForm pick;
    // A pick window allows adding from the start but not printing. With the print right given,
    // both buttons would be enabled but for the marks.
    pick.Rights.PrintRight = true;
    SetButtonAvailable(pick.Button_Print, false);
    SetButtonAvailable(pick.button_add, false);
    pick.Query->XBQueryOpen();
    runModal(&pick, [&](ui::TForm* w) {
        EXPECT_FALSE(pick.Button_Print->isEnabled());
        EXPECT_FALSE(pick.button_add->isEnabled());
        pressKey(w, Qt::Key_F6);
        pressKey(w, Qt::Key_F9);
        EXPECT_FALSE(pick.Button_Print->isEnabled());
        EXPECT_FALSE(pick.button_add->isEnabled());
        w->close();
    });
}

// An error while a row is appended reaches the operator as one box, and the row goes; a default
// that fails shows its message and "数据插入错误", and the window goes on with the row.
TEST_F(BaseWindows, AppendErrorsShowOneBoxAndAFailedDefaultLetsTheWindowGoOn) {
    InstallApplicationExceptionHandler();
    addItems({"甲"});
    // Declared before the list because the default entry keeps a pointer to it; it is therefore
    // destroyed after the window.
    TQuery source;
    source.SetSQL("SELECT * FROM XB_ITEM_TABLE");
    source.Open();
    TItemListForm list;
    TInsertData copied;
    copied.FieldName = "ITEM_NAME";
    copied.Kind = "B";
    // For this kind the value names a field of the source dataset. No such field exists, so the
    // append throws and the row is taken back to browsing.
    copied.Value = "NO_SUCH_FIELD";
    copied.SourceDataSet = &source;
    list.InsertArray.push_back(copied);
    list.OpenAll();
    showActive(&list);
    pressKey(&list, Qt::Key_F5);
    EXPECT_EQ(t.messages.texts(), QStringList{"EDatabaseError:: Field 'NO_SUCH_FIELD' not found"});
    EXPECT_EQ(list.Query->State(), TDataSetState::dsBrowse);

    t.messages.clear();
    TInsertData fixed;
    fixed.FieldName = "STATUS";
    fixed.DisplayName = "状态";
    fixed.Kind = "D"; // numbering by day without a day text
    // Takes the place of the failing entry instead of joining it, so the second F5 meets this
    // fault alone.
    list.InsertArray.back() = fixed;
    list.Query->DayText.clear();
    pressKey(&list, Qt::Key_F5);
    EXPECT_EQ(t.messages.texts(), (QStringList{"没有Day值", "数据插入错误"}));
    // Unlike the exception above, a failed default keeps the new row open for the operator to
    // complete.
    EXPECT_EQ(list.Query->State(), TDataSetState::dsInsert);
    EXPECT_TRUE(list.Adding);
    pressKey(&list, Qt::Key_F9);
    // The handler is shared by the whole application, so it is removed before other tests run.
    ui::setExceptionHandler({});
}

TEST_F(BaseWindows, WindowsWithoutProgramNamesOrGivenRightsEnableTheirButtons) {
    // No program names: add, edit and delete without a lookup; print needs its right.
    TItemListForm list;
    showActive(&list);
    EXPECT_TRUE(list.button_add->isEnabled());
    EXPECT_TRUE(list.button_edit->isEnabled());
    EXPECT_TRUE(list.button_delete->isEnabled());
    EXPECT_FALSE(list.button_print->isEnabled());
    EXPECT_TRUE(t.messages.texts().isEmpty());

    // A record window takes the rights its caller gives.
    TItemRecordForm record(&list);
    record.EditDataSet = list.Query;
    record.Rights.AddRight = true;
    record.Rights.DeleteRight = true;
    showActive(&record);
    // Rights the caller leaves unset count as refused, here edit and print. The edit window below
    // is given the opposite pair.
    EXPECT_EQ((QList<bool>{record.Button_add->isEnabled(), record.button_edit->isEnabled(),
                           record.button_delete->isEnabled(), record.Button_Print->isEnabled()}),
              (QList<bool>{true, false, true, false}));
    TItemEditForm edit(&list);
    edit.Rights.EditRight = true;
    edit.Rights.PrintRight = true;
    showActive(&edit);
    EXPECT_EQ((QList<bool>{edit.Button_add->isEnabled(), edit.button_edit->isEnabled(),
                           edit.button_delete->isEnabled(), edit.Button_Print->isEnabled()}),
              (QList<bool>{false, true, false, true}));

    // A pick window starts with add, edit and delete allowed.
    TItemPickForm pick(&list);
    showActive(&pick);
    EXPECT_EQ((QList<bool>{pick.button_add->isEnabled(), pick.button_edit->isEnabled(),
                           pick.button_delete->isEnabled(), pick.Button_Print->isEnabled()}),
              (QList<bool>{true, true, true, false}));
}

TEST_F(BaseWindows, TaggedMainMenuItemsStayDisabledUntilTheLastListWindowGivenThemCloses) {
    QWidget main;
    auto* bar = new QMenuBar(&main);
    QMenu* menu = bar->addMenu("客户");
    QAction* client = menu->addAction("客户资料录入编辑");
    QAction* both = menu->addAction("售后服务派工管理");
    QAction* other = menu->addAction("数据统计");
    QAction* plain = menu->addAction("关于");
    SetControlTag(client, 100);
    SetControlTag(both, 300);
    SetControlTag(other, 200);
    auto* tools = new QToolBar(&main);
    QAction* tool = tools->addAction("客户");
    SetControlTag(tool, 100);
    const auto states = [&] {
        return QList<bool>{client->isEnabled(), both->isEnabled(), other->isEnabled(), plain->isEnabled(),
                           tool->isEnabled()};
    };
    // In the order of states(): the items tagged 100 and 300 and the toolbar's 100 are disabled,
    // while tag 200 and the untagged item stay enabled.
    const QList<bool> open{false, false, true, true, false};
    const QList<bool> enabled{true, true, true, true, true};

    QPointer<TItemListForm> first = new TItemListForm;
    QPointer<TItemListForm> second = new TItemListForm;
    for (TItemListForm* w : {first.data(), second.data()}) {
        w->ParentMainMenu = bar;
        w->ParentToolBar = tools;
    }
    TItemListForm unlisted; // no menu given: never counts
    unlisted.show();
    EXPECT_EQ(states(), enabled);
    // The windows are counted as 1 here, 2 after the second shows, still 2 when the first shows
    // again, then 1 and 0 as they close. Were the repeated showing counted, the items would stay
    // disabled at the end.
    first->show();
    EXPECT_EQ(states(), open);
    second->show();
    first->hide(); // a later showing counts nothing
    first->show();
    first->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(first.isNull());
    // One window given the menu is still open, so the items must remain disabled although the
    // other has been freed.
    EXPECT_EQ(states(), open);
    second->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(second.isNull());
    EXPECT_EQ(states(), enabled);
    EXPECT_EQ(MenuEnableCounters[0], 0);
}

TEST_F(BaseWindows, ATwoDigitYearFallsInTheHundredYearsFromSeventyYearsBack) {
    addItems({"甲"});
    TItemListForm list;
    list.OpenAll();
    TItemRecordForm record(&list);
    record.EditDataSet = list.Query;
    record.Rights.EditRight = true;
    showActive(&record);
    // In 2026 the range is 1956 to 2055: 56 is its first year, 55 its last, 57 lies just inside,
    // and 26 is the current year. Month and day are typed with one digit and must be stored with
    // two.
    for (const int yy : {57, 55, 56, 26}) {
        pressKey(&record, Qt::Key_F6);
        list.Query->FieldByName("SOLD_DATE")->SetAsString(QString::number(yy) + "-3-4");
        pressKey(&record, Qt::Key_F8);
        EXPECT_EQ(column("SOLD_DATE", "000001"), QDate(expectedYear(yy), 3, 4).toString("yyyy-MM-dd")) << yy;
    }
    // The range moves on by one each year, so these fixed values hold in that year alone; they
    // check expectedYear itself.
    if (QDate::currentDate().year() == 2026) {
        EXPECT_EQ(expectedYear(57), 1957);
        EXPECT_EQ(expectedYear(55), 2055);
    }
}

TEST_F(BaseWindows, FindButtonRunsTheFindDialogWithTheTypedValuesBound) {
    addItems({"甲一", "乙二", "' OR 1=1 --", "50%_"});
    TItemListForm list;
    list.OpenAll();
    showActive(&list);
    const auto find = [&](const QString& relation, const QString& value) {
        // The relation decides the expected condition. The similar search needs an escape
        // character, so that % and _ in the typed value count as plain characters.
        const QString operation = relation == "相似" ? "Like :FIND1 ESCAPE '\\'" : "= :FIND1";
        // The script is registered before F10, because the dialog takes over as soon as the key
        // opens it.
        scriptNextWindow([&](QWidget* w) {
            chooseItem(child<QComboBox>(w, "ComboBox1"), "名称");
            chooseItem(child<QComboBox>(w, "ComboBox2"), relation);
            typeInto(child<QLineEdit>(w, "TextEdit"), value);
            clickButton(w, "DownButton");
            clickButton(w, "SureButton");
        });
        showActive(&list);
        pressKey(&list, Qt::Key_F10);
        QStringList names;
        for (list.Query->First(); !list.Query->Eof(); list.Query->Next())
            names << list.Query->FieldByName("ITEM_NAME")->AsString();
        // The typed value is bound, never written into the statement.
        EXPECT_EQ(list.Query->SQLText(),
                  "SELECT * FROM XB_ITEM_TABLE  WHERE (ITEM_NAME " + operation + ") ORDER BY ITEM_RECORD_ID");
        EXPECT_TRUE(t.messages.texts().isEmpty());
        return names;
    };
    EXPECT_EQ(find("相似", "一"), QStringList{"甲一"});
    // The conditions are cleared between searches, since each expected statement holds exactly
    // one.
    list.FindDialog->ClearFindDialog();
    // This text would alter the condition if it were pasted into the statement. Bound as a value,
    // it matches just the item with that very name.
    EXPECT_EQ(find("等于", "' OR 1=1 --"), QStringList{"' OR 1=1 --"});
    list.FindDialog->ClearFindDialog();
    // As a wildcard, % would return all four items, and so would _ in the last search. Escaped,
    // both find the one name that contains the character.
    EXPECT_EQ(find("相似", "%"), QStringList{"50%_"});
    list.FindDialog->ClearFindDialog();
    EXPECT_EQ(find("相似", "_"), QStringList{"50%_"});
}

TEST_F(BaseWindows, TheInputMethodGoesToTextEditsAndFindDialogsButNotToNumberEditsOrTag100) {
    // Set before the window is made, so the find dialog created with it can take the name too.
    ImeName = "中文输入法";
    TItemListForm list;
    auto* number = new TXBEdit(list.Panel1);
    number->SetEditType(etInteger);
    auto* skipped = new TXBEdit(list.Panel1);
    SetControlTag(skipped, 100);
    // A name of its own shows that the tagged edit is passed over: had it been left empty, a
    // cleared name would look the same.
    skipped->SetImeName("其它");
    showActive(&list); // controls made after the window's creation get it at the first showing
    EXPECT_EQ(list.Edit1->ImeName(), "中文输入法");
    EXPECT_EQ(number->ImeName(), "");
    EXPECT_EQ(skipped->ImeName(), "其它");
    EXPECT_EQ(list.FindDialog->ImeName, "中文输入法");
}
