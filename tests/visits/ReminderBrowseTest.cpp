// The reminder browse window and its edit window, driven offscreen: the prompt's preset, finds,
// appends without a client, the client pick, the owner rule, the status change, the colours and
// the start-up switch.
#include "clients/SelectClientForm.h"
#include "clients/ShowClientForm.h"
#include "controls/EditButton.h"
#include "controls/XB3DLabel.h"
#include "controls/XBDBComboEdit.h"
#include "controls/XBDBEdit.h"
#include "controls/XBNDBGrid.h"
#include "controls/XBTreeView.h"
#include "core/Dates.h"
#include "core/Globals.h"
#include "core/XBQuery.h"
#include "staff/SelectEmployeeForm.h"
#include "tests/support/GridDriving.h"
#include "tests/support/WidgetEvents.h"
#include "tests/visits/ReminderFixture.h"
#include "visits/ClientAwakeForm.h"
#include "visits/EditRoomAwakeForm.h"
#include "visits/ReminderRecords.h"
#include "visits/SetAwakeAutoIDForm.h"

#include <QCheckBox>
#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QToolButton>
#include <QTreeWidget>

#include <map>

namespace {
// Seeds three reminders around the clock day 2024-03-31: a valid one due the day before, a voided
// one due that day, and a valid one due on the 25th that another user created. The tests rely on
// these three differing in status, date and creator, so a changed row here shifts expected lists
// and counts throughout.
class ReminderBrowseTest : public ReminderTest {
protected:
    ReminderBrowseTest() {
        client("C1", "0001", "甲公司");
        reminder("2024000001", "C1", "2024-03-30");
        reminder("2024000002", "C1", "2024-03-31", "作废提醒");
        reminder("2024000003", "C1", "2024-03-25", "有效提醒", "李四");
    }

    // The find window's next showing: lines added (field, relation, text), or the all-data button.
    static void findNext(const QList<QStringList>& lines) {
        // The script runs only when the find window opens, after this function has returned, so it
        // holds its own copy of the lines. It must therefore be queued before the key or click
        // that opens the window.
        pushScript([lines](ui::TForm* w) {
            for (const QStringList& l : lines) {
                chooseComboItem(w->findChild<QComboBox*>("ComboBox1"), l[0]);
                chooseComboItem(w->findChild<QComboBox*>("ComboBox2"), l[1]);
                typeText(w->findChild<QLineEdit*>("TextEdit"), l[2]);
                clickButton(w->findChild<QPushButton*>("DownButton"));
            }
            // An empty list means no condition at all, so the window is left through the all-data
            // button rather than confirmed with nothing added.
            clickButton(w->findChild<QPushButton*>(lines.isEmpty() ? "AllDataButton" : "SureButton"));
            return -1;
        });
    }
    // The next edit window is driven by `drive`, then closed.
    static void editNext(std::function<void(TEditRoomAwakeForm&)> drive) {
        // The handler keeps a copy of `drive`, which runs inside the call that opens the modal
        // window. A drive that starts an edit ends it with F8 or F9 itself, so the close click
        // meets a window that is no longer editing.
        onNextModal<TEditRoomAwakeForm>([drive](TEditRoomAwakeForm& e) {
            drive(e);
            clickButton(e.button_close);
        });
    }
    // Paints one cell's colours on a throwaway canvas and returns the one that counts: the brush
    // for a plain row, the pen for a selected one. The canvas starts with a white brush and a blue
    // pen, so a row the rule leaves alone comes back white, or blue when selected.
    QColor background(TDataSet* ds, int row, bool selected) {
        QImage image(4, 4, QImage::Format_RGB32);
        QPainter canvas(&image);
        canvas.setBrush(Qt::white);
        canvas.setPen(Qt::blue);
        ApplyReminderCellColours(ds, canvas, TGridDrawState{selected, false, row}, clockDay);
        return selected ? canvas.pen().color() : canvas.brush().color();
    }
};
} // namespace

// The condition and start node are handed over before the window is shown, as the prompt would do.
// 2024-03-31 is a Sunday, so the week from Monday the 25th holds all three reminders and only the
// status condition keeps 2024000002 out.
TEST_F(ReminderBrowseTest, ThePromptsStatusConditionHoldsAcrossNodesUntilAFindReplacesIt) {
    TClientAwakeForm& w = openBrowse([](TClientAwakeForm& f) {
        f.FindCondition = {"STATUS = :FIND1", {"有效提醒"}, "状态 等于 有效提醒"};
        f.StartNodeIndex = 4;
        f.StartFromPrompt = true;
    });
    EXPECT_EQ(w.TreeView1->currentItem()->text(0), "本周事务");
    EXPECT_EQ(w.XB3DLabel1->Caption(), "查找条件：状态 等于 有效提醒");
    EXPECT_EQ(ids(w.Query), (QStringList{"2024000003", "2024000001"}));
    // Another node changes the date range only; the same two rows and the same caption show that
    // the prompt's condition is still applied.
    clickNode(w.TreeView1, 0);
    EXPECT_EQ(ids(w.Query), (QStringList{"2024000003", "2024000001"}));
    EXPECT_EQ(w.XB3DLabel1->Caption(), "查找条件：状态 等于 有效提醒");

    // A find narrows the node's range; the all-data choice takes every condition away.
    findNext({{"提醒编号", "等于", "2024000001"}});
    pressKey(&w, Qt::Key_F10);
    EXPECT_EQ(ids(w.Query), QStringList{"2024000001"});
    EXPECT_EQ(w.XB3DLabel1->Caption(), "查找条件： 提醒编号 等于 2024000001");
    // With the conditions gone the voided reminder comes back. The list runs by date, not by
    // number: the 25th, the 30th, then the 31st.
    findNext({});
    pressKey(&w, Qt::Key_F10);
    EXPECT_EQ(ids(w.Query), (QStringList{"2024000003", "2024000001", "2024000002"}));
    // "全部事务" with a condition: every date.
    findNext({{"提醒编号", "等于", "2024000002"}});
    // Choosing a node does not open the find window, so the script queued above waits for F10.
    clickNode(w.TreeView1, 10);
    pressKey(&w, Qt::Key_F10);
    EXPECT_EQ(ids(w.Query), QStringList{"2024000002"});

    // Without a node there is no range to find in.
    w.TreeView1->setCurrentItem(nullptr);
    pressKey(&w, Qt::Key_F10);
    EXPECT_EQ(t.messages.last(), "必须选择一个事务提醒日期范围(节点)");
}

// Follows one reminder from append to a later client pick. The first half saves it without a
// client and checks what is stored; the second reopens it, picks C1 and checks that the list can
// then show that client.
TEST_F(ReminderBrowseTest, AnAppendedReminderIsNumberedForTheYearAndNamesNoClientUntilOneIsPicked) {
    // Serials of the year before do not count.
    reminder("2023000041", "C1", "2023-12-30");
    // The day is moved before the window opens. The new number is the year and a six-digit serial,
    // so with only 2023 and 2024 rows in the table the first of 2025 is 2025000001.
    setClockDate(QDate(2025, 1, 2));
    TClientAwakeForm& w = openBrowse();
    // This only queues the drive; it runs inside the F5 press further down, and the checks on the
    // table come after that.
    editNext([this](TEditRoomAwakeForm& e) {
        EXPECT_EQ(e.EditDataSet->State(), TDataSetState::dsInsert);
        EXPECT_EQ(e.Panel3->text(), "有效提醒");
        EXPECT_TRUE(e.Panel3->isVisibleTo(&e));
        EXPECT_EQ(e.Label2->text(), "");
        EXPECT_EQ(e.Button_Client->text(), "客户选择");
        typeText(e.Fields.XBDBComboEdit14, "2025-01-03");
        // Content and result take no typed text: their lists give them.
        for (TXBDBComboEdit* list : {e.Fields.XBDBComboEdit15, e.Fields.XBDBComboEdit1}) {
            EXPECT_TRUE(list->isReadOnly());
            typeText(list, "abc");
            EXPECT_EQ(list->text(), "");
        }
        // Each pick is queued before its button is clicked, because the click opens a modal list
        // and returns only once that list is closed.
        pickValueNext("电话回访");
        clickButton(e.Fields.XBDBComboEdit15->Button());
        EXPECT_EQ(e.Fields.XBDBComboEdit15->text(), "电话回访");
        pickEmployeeNext("王师傅");
        clickButton(e.Fields.XBDBComboEdit11->Button());
        pickValueNext("已联系");
        clickButton(e.Fields.XBDBComboEdit1->Button());
        pressKey(&e, Qt::Key_F8);
        // The edit window's return to browsing is the sign that the save went through. If it did
        // not, the last message shown is printed with the failure.
        EXPECT_EQ(e.EditDataSet->State(), TDataSetState::dsBrowse) << t.messages.last().toStdString();
        // Its client's display answers that there is none.
        EXPECT_EQ(e.Button_Client->text(), "客户资料");
        clickButton(e.Button_Client);
        EXPECT_EQ(t.messages.last(), "该事务提醒记录没有指定客户");
    });
    pressKey(&w, Qt::Key_F5);
    // A reminder without a client stores the column's own name as text instead of NULL. Code that
    // looks for a missing client has to know this marker, whereas the unset SERVER_RECORD_ID below
    // really is NULL.
    EXPECT_EQ(cell("CLIENT_RECORD_ID", "2025000001").toString(), "CLIENT_RECORD_ID");
    EXPECT_EQ(cell("STATUS", "2025000001").toString(), "有效提醒");
    EXPECT_EQ(cell("AWAKE_NAME", "2025000001").toString(), "电话回访");
    EXPECT_EQ(cell("AWAKE_EMPLOYEE_NAME", "2025000001").toString(), "王师傅");
    EXPECT_EQ(cell("AWAKE_RESULT", "2025000001").toString(), "已联系");
    EXPECT_EQ(cell("CREATE_NAME", "2025000001").toString(), "张三");
    EXPECT_EQ(cell("CREATE_DATE", "2025000001").toString(), "2025-01-02");
    EXPECT_TRUE(cell("SERVER_RECORD_ID", "2025000001").isNull());
    // It is listed like any other, and the list's captions are its own again.
    clickNode(w.TreeView1, 10);
    EXPECT_TRUE(ids(w.Query).contains("2025000001"));
    EXPECT_EQ(w.DBGrid1->ColumnByFieldName("AWAKE_ID")->Title(), "提醒编号");
    // The client button acts on the current row, so the cursor is put on the new reminder first.
    // The marker is then recognised from the list just as it was in the edit window.
    ASSERT_TRUE(w.Query->Locate("AWAKE_ID", QStringLiteral("2025000001")));
    clickButton(w.SpeedButton1);
    EXPECT_EQ(t.messages.last(), "该事务提醒记录没有指定客户");

    // Picked in the edit window, the client fills the header and replaces the marker.
    editNext([](TEditRoomAwakeForm& e) {
        pressKey(&e, Qt::Key_F6);
        // Without a condition the picker asks its find dialog first.
        findNext({});
        // Queued after the find script because the windows open in that order: the find dialog
        // first, then the picker. The button picks a client only while the record is being edited,
        // which is why F6 comes before it.
        onNextModal<TSelectClientForm>([](TSelectClientForm& p) {
            ASSERT_TRUE(p.Query->Locate("CLIENT_RECORD_ID", QStringLiteral("C1")));
            clickButton(p.button_Ok);
        });
        clickButton(e.Button_Client);
        EXPECT_EQ(e.Label2->text(), "0001");
        EXPECT_EQ(e.Label6->text(), "甲公司");
        pressKey(&e, Qt::Key_F8);
    });
    pressKey(&w, Qt::Key_F6);
    EXPECT_EQ(cell("CLIENT_RECORD_ID", "2025000001").toString(), "C1");
    // The same button on the same row now opens the client's window instead of the message, and
    // that window has to be closed for the click to return.
    onNextModal<TShowClientForm>([](TShowClientForm& s) { clickButton(s.button_close); });
    clickButton(w.SpeedButton1);
}

// The buttons stand in two rows inside the window: the record buttons above, the steps, the
// status and close below.
TEST_F(ReminderBrowseTest, TheEditWindowsButtonsStandInTwoRowsInsideIt) {
    TClientAwakeForm& w = openBrowse();
    clickNode(w.TreeView1, 10);
    editNext([](TEditRoomAwakeForm& e) {
        ASSERT_EQ(e.size(), QSize(676, 211));
        // Nested maps keep their keys in order, so walking them gives the rows from top to bottom
        // and each row from left to right without a sort. Buttons count as one row only if their
        // tops are equal to the pixel.
        std::map<int, std::map<int, QString>> rows; // top, left: caption
        for (QPushButton* b : e.findChildren<QPushButton*>()) {
            if (!b->isVisibleTo(&e)) continue;
            // A button's own position is relative to its parent widget, so it is mapped to the
            // window before it is compared with the window's rectangle and with the other buttons.
            const QRect r(b->mapTo(&e, QPoint(0, 0)), b->size());
            EXPECT_TRUE(e.rect().contains(r)) << b->text().toStdString();
            rows[r.top()][r.left()] = b->text();
        }
        QList<QStringList> captions;
        for (const auto& [top, row] : rows) {
            captions.append(QStringList());
            for (const auto& [left, caption] : row)
                captions.back() << caption;
        }
        EXPECT_EQ(captions, (QList<QStringList>{
                                {"增加[F5]", "编辑[F6]", "删除[F7]", "保存[F8]", "取消[F9]", "客户资料"},
                                {"首条", "前条", "下条", "末条", "审核[F3]", "关闭[F12]"}}));
    });
    pressKey(&w, Qt::Key_F6);
}

// Node 2 matches none of the seeded dates, which gives an empty list to work from. The append is
// still possible there, and after the cancel the table holds just the three seeded rows.
TEST_F(ReminderBrowseTest, AnEmptyListAndCancelledAppendLeaveNothing) {
    TClientAwakeForm& w = openBrowse();
    clickNode(w.TreeView1, 2);
    EXPECT_EQ(w.Query->RecordCount(), 0);
    clickButton(w.SpeedButton1);
    EXPECT_EQ(t.messages.last(), "没有事务提醒记录");
    editNext([](TEditRoomAwakeForm& e) { pressKey(&e, Qt::Key_F9); });
    pressKey(&w, Qt::Key_F5);
    EXPECT_EQ(w.Query->RecordCount(), 0);
    EXPECT_EQ(t.value("SELECT COUNT(*) FROM XB_CLIENT_AWAKE_TABLE").toInt(), 3);
}

TEST_F(ReminderBrowseTest, OnlyTheCreatorOrAManagerChangesOrDeletesAReminder) {
    // The creator's whole name counts, beyond ten bytes too.
    UserName = QStringLiteral("欧阳司马长名字");
    t.exec("UPDATE XB_CLIENT_AWAKE_TABLE SET CREATE_NAME = '欧阳司马长名字' WHERE AWAKE_ID = '2024000001'");
    // The seventh mark is the right to manage other users' reminders, and it is the only one
    // withheld. The refusals below therefore come from the owner rule and not from a missing edit
    // or delete right.
    grant("事务提醒资料管理", "是是是是是是否");
    TClientAwakeForm& w = openBrowse();
    // This reminder was created by 李四, so changing it, setting its status and deleting it are each
    // refused, and its status is read back unchanged.
    ASSERT_TRUE(w.Query->Locate("AWAKE_ID", QStringLiteral("2024000003")));
    pressKey(&w, Qt::Key_F6);
    EXPECT_EQ(t.messages.last(), "您没有管理权限，不能修改其他用户录入的事务提醒资料");
    clickButton(w.button_check);
    EXPECT_EQ(t.messages.last(), "您没有管理权限，不能修改其他用户录入的事务提醒资料");
    pressKey(&w, Qt::Key_F7);
    EXPECT_EQ(t.messages.last(), "您没有管理权限，不能删除其他用户录入的事务提醒资料");
    EXPECT_EQ(cell("STATUS", "2024000003").toString(), "有效提醒");

    // A reminder without creator is nobody's.
    t.exec("UPDATE XB_CLIENT_AWAKE_TABLE SET CREATE_NAME = NULL WHERE AWAKE_ID = '2024000002'");
    clickNode(w.TreeView1, 10);
    ASSERT_TRUE(w.Query->Locate("AWAKE_ID", QStringLiteral("2024000002")));
    // The refusal expected next has the same text as the one already recorded above, so the list
    // is emptied to make sure the message comes from this key press.
    t.messages.clear();
    pressKey(&w, Qt::Key_F7);
    EXPECT_EQ(t.messages.last(), "您没有管理权限，不能删除其他用户录入的事务提醒资料");

    // The double click opens the window, whose own buttons apply the rule again.
    ASSERT_TRUE(w.Query->Locate("AWAKE_ID", QStringLiteral("2024000003")));
    // With all dates listed 2024000003 stands first, being due on the 25th, and the double click
    // at the top of the grid opens it. The next step goes to 2024000001, due on the 30th.
    editNext([this](TEditRoomAwakeForm& e) {
        pressKey(&e, Qt::Key_F6);
        EXPECT_EQ(t.messages.last(), "您没有管理权限，不能修改其他用户录入的事务提醒资料");
        EXPECT_EQ(e.EditDataSet->State(), TDataSetState::dsBrowse);
        // Stepping on reaches the user's own reminder, which is his to edit.
        clickButton(e.button1_next);
        ASSERT_EQ(e.EditDataSet->FieldByName("AWAKE_ID")->AsString(), "2024000001");
        pressKey(&e, Qt::Key_F6);
        EXPECT_EQ(e.EditDataSet->State(), TDataSetState::dsEdit);
        typeText(e.Fields.XBDBEdit18, "改");
        pressKey(&e, Qt::Key_F8);
    });
    doubleClickAt(*w.DBGrid1, QPoint(20, 10));
    EXPECT_EQ(cell("NOTE", "2024000001").toString(), "改");
    EXPECT_EQ(cell("EDIT_NAME", "2024000001").toString(), "欧阳司马长名字");

    // With the manage right everyone's.
    grant("事务提醒资料管理", "是是是是是是是");
    // `openBrowse` overwrites `browse`, so the first window is closed and deleted before the call;
    // the fixture's destructor frees only the last one. After this `w` must not be used.
    w.close();
    delete browse;
    TClientAwakeForm& again = openBrowse();
    ASSERT_TRUE(again.Query->Locate("AWAKE_ID", QStringLiteral("2024000003")));
    // The answer is set beforehand because the question is asked while F7 is being handled.
    t.messages.answer(ui::MsgResult::Yes);
    pressKey(&again, Qt::Key_F7);
    t.messages.expect({"请确认是否删除 ?"});
    EXPECT_EQ(t.value("SELECT COUNT(*) FROM XB_CLIENT_AWAKE_TABLE WHERE AWAKE_ID = '2024000003'").toInt(), 0);
}

// Tries the chooser with no choice, with the status the reminder already has and with a different
// one. Only the last writes the verifier's name and date, so choosing 有效提醒 again leaves
// VERIFY_NAME NULL.
TEST_F(ReminderBrowseTest, TheStatusChangeStampsOnlyAnotherStatusAndFollowsTheVerifyRight) {
    TClientAwakeForm& w = openBrowse();
    ASSERT_TRUE(w.Query->Locate("AWAKE_ID", QStringLiteral("2024000001")));
    EXPECT_TRUE(w.button_check->isEnabled());
    // Nothing is proposed: the chooser insists on a choice.
    chooseStatusNext({});
    clickButton(w.button_check);
    EXPECT_TRUE(t.messages.texts().contains("必须选择状态"));
    chooseStatusNext("有效提醒");
    clickButton(w.button_check);
    EXPECT_TRUE(cell("VERIFY_NAME", "2024000001").isNull());
    chooseStatusNext("作废提醒");
    clickButton(w.button_check);
    EXPECT_EQ(cell("STATUS", "2024000001").toString(), "作废提醒");
    EXPECT_EQ(cell("VERIFY_NAME", "2024000001").toString(), "张三");
    EXPECT_EQ(cell("VERIFY_DATE", "2024000001").toString(), "2024-03-31");
    // Editing keeps the status buttons off with the add buttons.
    editNext([&w](TEditRoomAwakeForm& e) {
        EXPECT_TRUE(e.button_Ok->isEnabled());
        pressKey(&e, Qt::Key_F6);
        EXPECT_FALSE(e.button_Ok->isEnabled());
        EXPECT_FALSE(e.Button_add->isEnabled());
        EXPECT_FALSE(w.button_check->isEnabled());
        EXPECT_FALSE(w.button_add->isEnabled());
        pressKey(&e, Qt::Key_F9);
    });
    pressKey(&w, Qt::Key_F6);
    w.close();
    delete browse;

    // Without the verify right the button stays off, with the add right on.
    grant("事务提醒资料管理", "是是是是是否否");
    TClientAwakeForm& other = openBrowse();
    EXPECT_TRUE(other.button_add->isEnabled());
    EXPECT_FALSE(other.button_check->isEnabled());
    // Changing the node sets the buttons again, and this must not turn the status button on for a
    // user without the right.
    clickNode(other.TreeView1, 3);
    EXPECT_FALSE(other.button_check->isEnabled());
}

TEST_F(ReminderBrowseTest, ValidRemindersArePaintedAndOverdueOnesApart) {
    // Due on the same past day as 2024000001 but voided, so the two rows differ in status alone
    // and show that a past date by itself is not coloured as overdue.
    reminder("2024000004", "C1", "2024-03-30", "作废提醒");
    TClientAwakeForm& w = openBrowse();
    clickNode(w.TreeView1, 10);
    const QColor valid = QColor(0xFF, 0xF4, 0xF4), overdue = QColor(0xF0, 0xFA, 0xFF);
    // Records count from one and grid rows from zero, so record 1 is row 0. Both rows are looked
    // up before any painting, which leaves the cursor on the voided one: the colour has to come
    // from the row handed over, not from the current record.
    const auto row = [&](const char* id) {
        EXPECT_TRUE(w.Query->Locate("AWAKE_ID", QString::fromLatin1(id)));
        return w.Query->RecNo() - 1;
    };
    const int yesterday = row("2024000001"), voided = row("2024000004");
    EXPECT_EQ(background(w.Query, yesterday, false), overdue);
    EXPECT_EQ(background(w.Query, yesterday, true), overdue); // the text's colour on the highlight
    EXPECT_EQ(background(w.Query, voided, false), QColor(Qt::white));
    // The change is made straight in the table, and the node click then lists the reminder again.
    // Due on the clock day itself, 2024-03-31, it counts as valid and not yet overdue.
    t.exec("UPDATE XB_CLIENT_AWAKE_TABLE SET STATUS = '有效提醒' WHERE AWAKE_ID = '2024000002'");
    clickNode(w.TreeView1, 1);
    EXPECT_EQ(background(w.Query, 0, false), valid);
}

// Opens the switch window twice to cover both ways out. The first visit ticks the box and leaves
// with Escape, the second finds it ticked, clears it and confirms; both store the box as it
// stands.
TEST_F(ReminderBrowseTest, TheSwitchWindowShowsTheUsersSwitchAndEscapeStoresTheBox) {
    TClientAwakeForm& w = openBrowse();
    // Only "是" ticks the box.
    t.exec("INSERT INTO SYS_AWAKE_TABLE (NAME_ID, AUTO_ID, USE_ID) VALUES ('启动事务提醒', '是的', 'U1')");
    onNextModal<TSetAwakeAutoIDForm>([](TSetAwakeAutoIDForm& s) {
        EXPECT_FALSE(s.CheckBox5->isChecked());
        clickButton(s.CheckBox5);
        pressKey(&s, Qt::Key_Escape);
    });
    clickButton(w.Button_Other);
    EXPECT_EQ(t.value("SELECT AUTO_ID FROM SYS_AWAKE_TABLE WHERE NAME_ID = '启动事务提醒' AND USE_ID = 'U1'"),
              "是");
    onNextModal<TSetAwakeAutoIDForm>([](TSetAwakeAutoIDForm& s) {
        EXPECT_TRUE(s.CheckBox5->isChecked());
        clickButton(s.CheckBox5);
        clickButton(s.Button_ok);
    });
    clickButton(w.Button_Other);
    EXPECT_EQ(t.value("SELECT AUTO_ID FROM SYS_AWAKE_TABLE WHERE NAME_ID = '启动事务提醒' AND USE_ID = 'U1'"),
              "否");
}

TEST_F(ReminderBrowseTest, TheTreeStandsOnItsPanelBetweenThinPanelsAndTheBarIsCentredUnderTheGrid) {
    // The window takes its size from these globals when it opens, so they are set just before and
    // put back right after, which keeps later tests from seeing them. With 1356 by 700 it comes
    // out 10 narrower and 35 lower.
    const int height = MainClientHeight, width = MainClientWidth;
    MainClientHeight = 700;
    MainClientWidth = 1356;
    TClientAwakeForm& w = openBrowse();
    MainClientHeight = height;
    MainClientWidth = width;
    ASSERT_EQ(w.size(), QSize(1346, 665));
    auto* left = w.findChild<QWidget*>("PanelLeft");
    ASSERT_NE(left, nullptr);
    EXPECT_EQ(left->width(), 137);
    EXPECT_EQ(w.TreeView1->width(), 128);
    const QColor tree = w.TreeView1->palette().color(QPalette::Base);
    for (const char* name : {"Panel7", "Panel8"}) {
        auto* thin = w.findChild<QWidget*>(name);
        ASSERT_NE(thin, nullptr) << name;
        // The colour is read from a rendered picture of the panel, halfway down and one pixel in
        // from the left, so it is what is really painted that must match the tree.
        EXPECT_EQ(thin->grab().toImage().pixelColor(1, thin->height() / 2), tree) << name;
    }
    // `right()` of a Qt rectangle is its last pixel, x + width - 1. Adding one gives the first
    // pixel beyond it, which has to be where the neighbour starts, with no gap or overlap.
    EXPECT_EQ(w.findChild<QWidget*>("Panel7")->geometry().right() + 1, w.TreeView1->x());
    EXPECT_EQ(w.TreeView1->geometry().right() + 1, w.findChild<QWidget*>("Panel8")->x());
    // The bar stands in the middle of its panel, from the first showing on.
    QWidget* bar = w.SpeedButton1->parentWidget();
    const QWidget* panel = bar->parentWidget();
    EXPECT_GT(bar->x(), 100);
    // Halving whole pixels can lose half a pixel on either side, so a difference of one is still
    // centred.
    EXPECT_LE(std::abs(bar->x() + bar->width() / 2 - panel->width() / 2), 1);
}

// While the edit window edits, the employee picker the list keeps and the client picker the edit
// window keeps take the rows clicked in their grids.
TEST_F(ReminderBrowseTest, ThePickersKeptByTheListAndTheEditWindowAnswerClicksInTheirGrids) {
    // A second client and a second employee are needed because the tests click row 1, the second
    // row. The first rows hold 甲公司 and 王师傅, which the reminder already has, so taking those would
    // show nothing.
    client("C2", "0002", "乙公司");
    t.exec(
        "INSERT INTO XB_EMPLOYEE_TABLE (EMPLOYEE_RECORD_ID, COMPANY_ID, EMPLOYEE_ID, EMPLOYEE_NAME) VALUES "
        "('E2', '101', '00002', '李师傅')");
    TClientAwakeForm& w = openBrowse();
    clickNode(w.TreeView1, 10);
    ASSERT_TRUE(w.Query->Locate("AWAKE_ID", QStringLiteral("2024000001")));
    editNext([](TEditRoomAwakeForm& e) {
        pressKey(&e, Qt::Key_F6);
        onNextModal<TSelectEmployeeForm>([](TSelectEmployeeForm& p) {
            // The row is chosen by a real mouse click instead of `Locate`, so the picker's grid
            // has to accept input while the edit window is itself modal and editing.
            clickRow(*p.DBGrid, 1);
            pressKey(&p, Qt::Key_F3);
        });
        clickButton(e.Fields.XBDBComboEdit11->Button());
        EXPECT_EQ(e.Fields.XBDBComboEdit11->text(), "李师傅");
        // The client picker asks its find dialog first, so this is queued ahead of the picker's
        // own handler.
        findNext({});
        onNextModal<TSelectClientForm>([](TSelectClientForm& p) {
            clickRow(*p.DBGrid, 1);
            clickButton(p.button_Ok);
        });
        clickButton(e.Button_Client);
        EXPECT_EQ(e.Label6->text(), "乙公司");
        pressKey(&e, Qt::Key_F8);
    });
    pressKey(&w, Qt::Key_F6);
    EXPECT_EQ(cell("AWAKE_EMPLOYEE_NAME", "2024000001").toString(), "李师傅");
    EXPECT_EQ(cell("CLIENT_RECORD_ID", "2024000001").toString(), "C2");
}
