// The birthday and reminder questions of the main window's first showing: each asked only with its
// setting and the user's right, counted on the clock's day, and opening its list window on the
// preset condition.
#include "tests/frame/FrameFixture.h"

#include "clients/ClientForm.h"
#include "controls/RadioGroup.h"
#include "controls/SelectItemForm.h"
#include "controls/XB3DLabel.h"
#include "controls/XBTreeView.h"
#include "core/Dates.h"
#include "core/Globals.h"
#include "core/XBQuery.h"
#include "dispatchviews/ClientServerForm.h"
#include "frame/MainCommands.h"
#include "frame/MainForm.h"
#include "frame/Startup.h"
#include "frame/XBMain.h"
#include "tests/controls/FindTestSupport.h"
#include "tests/support/WidgetEvents.h"
#include "visits/ClientAwakeForm.h"

#include <QApplication>
#include <QMenuBar>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QTreeWidget>
#include <QWindow>

namespace {
// The next choice window takes option `index` (0-based), or closes for -1.
void chooseNext(int index) {
    // The script is queued before the window exists, so a test calls this ahead of firstShowing.
    // The index is captured by value because the lambda runs after this function has returned. A
    // window of another class fails the assertion, which leaves the lambda without pressing
    // anything.
    scriptNextWindow([index](QWidget* w) {
        auto* choice = dynamic_cast<TSelectItemForm*>(w);
        ASSERT_NE(choice, nullptr) << "no choice window";
        EXPECT_EQ(choice->windowTitle(), "事务提醒范围选择");
        if (index < 0) {
            choice->close();
            return;
        }
        // The position in the group picks the range: in the reminder test 1 stands for today and 2
        // for this week.
        choice->RadioGroup()->SetItemIndex(index);
        QTest::mouseClick(choice->Button_ok(), Qt::LeftButton);
    });
}

// Goes from the form name to its handle, from the handle to the child component and from there to
// the form. The result is null both when no such child is found and when the form has another
// class, so callers assert on it before they use it.
template <class Window> Window* openWindow(const char* name) {
    TXBChild* child = TXBChild::FindByHandle(MainForm->XBMain()->OpenFormHandle(name));
    return child ? dynamic_cast<Window*>(child->Form()) : nullptr;
}

// Holds the clock, the user and three clients steady, but does not create the main window. A test
// can therefore seed its settings, rights and answers first and then call firstShowing, during
// which the questions come up.
class StartupPrompts : public FrameTest {
protected:
    StartupPrompts() {
        // 2024-03-31 is a Sunday.
        SetClock([] { return QDateTime(QDate(2024, 3, 31), QTime(8, 0)); });
        // U1 starts without any right given here; a test that needs one adds it with grantBrowse,
        // whose numbers are the program group and the program within it.
        addUser("U1", "张三", "", false);
        // Two of the three birthdays fall on the clock's day although their years differ: C1 of
        // 1980 and C3 of 1990 match 31 March, while C2 is one day early. A comparison of whole
        // dates would find none of them.
        seed("INSERT INTO SYS_ID_TABLE VALUES ('不自动数据备份', '是');"
             "INSERT INTO SYS_CLIENT_FIELD_TABLE (FIELD_NAME, FIELD_DISPLAY_NAME, FIELD_TYPE, FIELD_WIDTH, "
             "FIELD_DISPLAY_WIDTH, FIELD_FIND_TYPE, FIELD_ORDER_TYPE, FIELD_ORDER) VALUES "
             "('CLIENT_ID','客户编号','String',20,13,'T','是',1),"
             "('CLIENT_NAME','客户名称','String',50,30,'T','否',2),"
             "('DATE_FIELD1','生日','Date',0,10,'D','否',3);"
             "INSERT INTO XB_CLIENT_TABLE (CLIENT_RECORD_ID, CLIENT_ID, CLIENT_NAME, DATE_FIELD1, STATUS) "
             "VALUES "
             "('C1', '0001', '甲', '1980-03-31', '未审核'), ('C2', '0002', '乙', '1980-03-30', '未审核'),"
             "('C3', '0003', '丙', '1990-03-31', '未审核')");
    }
    // The clock is set for the whole process, so an empty function replaces the fixed one before
    // the next test runs.
    ~StartupPrompts() override { SetClock({}); }

    // The user is set after the window is created and before it is shown, because the questions
    // depend on this user's settings and rights. A test that wants a second showing calls
    // EndApplication in between.
    void firstShowing() {
        createMainWindow();
        UserId = "U1";
        UserName = "张三";
        showActive(MainForm);
        // The questions follow the first drawing.
        QApplication::processEvents();
    }
    // Adds a reminder for client C1. The status defaults to the valid one, so a test names it just
    // for a void reminder.
    void reminder(const QString& id, const QString& date, const QString& status = "有效提醒") {
        seed(QStringLiteral(
                 "INSERT INTO XB_CLIENT_AWAKE_TABLE (AWAKE_ID, CLIENT_RECORD_ID, AWAKE_DATE, STATUS) "
                 "VALUES ('%1', 'C1', '%2', '%3')")
                 .arg(id, date, status));
    }
};
} // namespace

// Runs the start twice on the same data. The setting is on both times and the right is added in
// between, so the right alone makes the difference.
TEST_F(StartupPrompts, TheBirthdayQuestionOpensTheClientWindowOnTodaysBirthdays) {
    seed("INSERT INTO SYS_ID_TABLE VALUES ('客户生日提醒', '是'), ('客户生日提醒字段', 'DATE_FIELD1')");
    // Without the client right there is no question.
    firstShowing();
    EXPECT_TRUE(messages.texts().isEmpty());
    // The main window's timer must run even when no question came up; the last check repeats this
    // for the start with a question.
    EXPECT_TRUE(MainForm->Timer()->isActive());
    EndApplication();

    grantBrowse("U1", 1, 1);
    // Answers are queued in advance, since the question is asked and answered inside firstShowing.
    messages.answer(ui::MsgResult::Yes);
    firstShowing();
    // The count of 2 is C1 and C3, the same clients the opened list must show below.
    EXPECT_EQ(
        messages.texts(),
        QStringList{"今天日期：2024年03月31日\r\n有 2 个客户今天过生日,是否显示今天过生日的客户资料 ?"});
    auto* clients = openWindow<TClientForm>("ClientForm");
    ASSERT_NE(clients, nullptr);
    EXPECT_EQ(clients->XB3DLabel1->Caption(), "查找条件：生日 等于 2024年03月31日");
    QStringList listed;
    for (int row = 0; row < clients->Query->RecordCount(); ++row)
        listed << clients->Query->CellText(row, clients->Query->FieldByName("CLIENT_ID"));
    EXPECT_EQ(listed, (QStringList{"0001", "0003"}));
    EXPECT_TRUE(MainForm->Timer()->isActive());
}

// Both dispatch questions answered: a window each, with its own condition, above the main window
// that was drawn before the first question; a fraction of a day moves the limit a whole day back.
TEST_F(StartupPrompts, EachDispatchAnswerOpensItsOwnWindowAboveTheDrawnMainWindow) {
    // The limit of 11.5 days falls between the two finished orders. From 19 March to 31 March is
    // 12 days, so N1 is due; from 20 March it is 11 days, so N2 is not. N3 has no finishing date
    // and belongs to the other question, as a dispatched order planned for 30 March.
    seed("INSERT INTO SYS_ID_TABLE VALUES ('启动派工提醒', '是'), ('客户回访提醒', 'ACCOMPLISH_DATE_TIME'), "
         "('客户回访日期', '11.5'), ('客户回访状态', '已完工');"
         "INSERT OR REPLACE INTO SYS_CLIENT_SERVER_FIELD_TABLE (FIELD_NAME, FIELD_DISPLAY_NAME, FIELD_TYPE, "
         "FIELD_ORDER) VALUES ('ACCOMPLISH_DATE_TIME', '完工时间', 'String', 30);"
         "INSERT INTO XB_CLIENT_SERVER_TABLE (SERVER_RECORD_ID, CLIENT_RECORD_ID, SERVER_ID, SERVER_DATE, "
         "ACCOMPLISH_DATE, STATUS) VALUES "
         "('S1', 'C1', 'N1', '2024-03-01', '2024-03-19', '已完工'),"
         "('S2', 'C1', 'N2', '2024-03-01', '2024-03-20', '已完工'),"
         "('S3', 'C2', 'N3', '2024-03-30', NULL, '已派工')");
    grantBrowse("U1", 1, 2);
    Today = "2024-03-31"; // as the splash window sets it
    QList<bool> mainDrawn;
    // Runs while a message is on screen and notes whether the main window is visible at that
    // moment, which gives one entry for each question. Checking after firstShowing would not tell
    // whether the window had been there before the questions.
    messages.whileShown = [&mainDrawn] {
        mainDrawn << (MainForm && MainForm->windowHandle() && MainForm->windowHandle()->isVisible());
    };
    // One answer for each of the two questions; they are used up in the order in which the
    // questions appear.
    messages.answer(ui::MsgResult::Yes);
    messages.answer(ui::MsgResult::Yes);
    firstShowing();
    // The call-back question comes first and the unfinished orders second. Each counts one order,
    // N1 and then N3.
    EXPECT_EQ(
        messages.texts(),
        (QStringList{
            "有 1 个售后服务派工单的完工时间到了设定的提醒日\r\n是否去看看这些未完工的售后派工单 ?",
            "今天日期是:2024年03月31日\r\n有 1 个未完工的售后派工单\r\n是否去看看这些未完工的售后派工单 ?"}));
    EXPECT_EQ(mainDrawn, (QList<bool>{true, true}));
    QStringList lists;
    QList<TClientServerForm*> windows;
    // Both windows are of the same class, so a lookup by form name could not tell them apart. The
    // loop walks the whole list of open forms instead and passes over entries of another class.
    for (const TOpenFormData& r : MainForm->XBMain()->OpenForms()) {
        TXBChild* child = TXBChild::FindByHandle(r.FormHandle);
        auto* form = child ? dynamic_cast<TClientServerForm*>(child->Form()) : nullptr;
        if (!form) continue;
        windows << form;
        QStringList ids;
        for (int row = 0; row < form->Query->RecordCount(); ++row)
            ids << form->Query->CellText(row, form->Query->FieldByName("SERVER_ID"));
        // Caption and order numbers are joined in one string, so that a right list under the wrong
        // condition also fails.
        lists << form->XB3DLabel1->Caption() + "|" + ids.join(',');
        // The transient parent is what makes the window system keep the list window above the main
        // window.
        EXPECT_EQ(form->windowHandle()->transientParent(), MainForm->windowHandle());
    }
    // The newest entry first.
    EXPECT_EQ(lists,
              (QStringList{
                  "查找条件：状态 等于 未派工 或着 状态 等于 已派工 并且 派工日期 小于等于 2024年03月31日|N3",
                  "查找条件：状态 等于 已完工 并且 (完工时间 - 2024年03月31日) 大于等于 11.5|N1"}));
    // Asserted, because taking the front of an empty list below would be invalid. The front entry
    // is the window opened last, and that one must be active.
    ASSERT_EQ(windows.size(), 2);
    EXPECT_EQ(QApplication::activeWindow(), windows.front());
}

// A field set-up marked the user's layouts of the visit and complaint windows stale: the next start
// removes them and the marks, and leaves other users' layouts and marks alone.
TEST_F(StartupPrompts, TheStartRemovesTheLayoutsAFieldSetUpMarked) {
    // The first three tables belong to the visit windows and the last three to the complaint
    // windows; each group has its own mark.
    const QStringList tables{"SYS_SELECT_CLIENT_DEMAND_TABLE", "SYS_CLIENT_DEMAND_QUERY_TABLE",
                             "SYS_CLIENT_DEMAND_TABLE",        "SYS_SELECT_CLIENT_TRUCK_TABLE",
                             "SYS_CLIENT_TRUCK_QUERY_TABLE",   "SYS_CLIENT_TRUCK_TABLE"};
    for (const QString& table : tables)
        seed(QStringLiteral(
                 "INSERT INTO %1 (USE_ID, FORM_NAME, DBGRID_NAME, FIELD_NAME, FIELD_WIDTH, FIELD_ORDER) "
                 "VALUES ('U1', 'F', 'G', 'X', 10, 1), ('U2', 'F', 'G', 'X', 10, 1)")
                 .arg(table));
    // U1 has both marks, so all six tables lose his row. U2 also has a complaint mark, but he is
    // not the one starting the program, so his layouts and his mark must stay.
    seed("INSERT INTO SYS_DBGRID_UPDATE_TABLE (USE_ID, DBGRID_NAME) VALUES ('U1', 'GDEMAND_SHOW_NAME'), "
         "('U1', 'GTRUCK_SHOW_NAME'), ('U2', 'GTRUCK_SHOW_NAME')");
    firstShowing();
    QStringList left;
    for (const QString& table : tables)
        left << table + ":" +
                    value(QStringLiteral("SELECT GROUP_CONCAT(USE_ID) FROM %1").arg(table)).toString();
    // A single U2 for each table shows two things at once: U1's row is gone and U2's is still
    // there.
    EXPECT_EQ(left, (QStringList{"SYS_SELECT_CLIENT_DEMAND_TABLE:U2", "SYS_CLIENT_DEMAND_QUERY_TABLE:U2",
                                 "SYS_CLIENT_DEMAND_TABLE:U2", "SYS_SELECT_CLIENT_TRUCK_TABLE:U2",
                                 "SYS_CLIENT_TRUCK_QUERY_TABLE:U2", "SYS_CLIENT_TRUCK_TABLE:U2"}));
    EXPECT_EQ(value("SELECT GROUP_CONCAT(USE_ID || DBGRID_NAME) FROM SYS_DBGRID_UPDATE_TABLE").toString(),
              "U2GTRUCK_SHOW_NAME");
    EXPECT_TRUE(messages.texts().isEmpty());
}

// The order displays print from the content table: the start gives it the shipped order form of
// the order windows' titles when it holds no row, and leaves a table with rows alone.
TEST_F(StartupPrompts, TheStartGivesAnEmptyOrderTemplateTableTheShippedOrderForm) {
    // Two print forms are registered, but just the one under the order window's index may reach
    // the order content table. The client form's number there would show that the index was
    // ignored.
    seed("INSERT INTO SYS_PRINT_NAME_TABLE (PRINT_INDEX, PRINT_ID, PRINT_NAME, PRINT_TYPE) VALUES "
         "('EditClientServerForm', '200900000003', '售后服务派工单', 'M'), "
         "('ClientFormMaster', '200900000001', '客户资料', 'M')");
    firstShowing();
    EXPECT_EQ(value("SELECT GROUP_CONCAT(PRINT_ID) FROM SYS_PRINT_CLIENT_SERVER_TABLE").toString(),
              "200900000003");
    // The template's content is not compared, just that something was stored with the number.
    EXPECT_GT(value("SELECT LENGTH(PRINT_TABLE) FROM SYS_PRINT_CLIENT_SERVER_TABLE").toInt(), 0);
    EXPECT_TRUE(messages.texts().isEmpty());
}

TEST_F(StartupPrompts, TheReminderQuestionOpensTheChosenRangesValidReminders) {
    // This switch is kept for each user, unlike the settings of the other questions, which have no
    // user column.
    seed("INSERT INTO SYS_AWAKE_TABLE (NAME_ID, AUTO_ID, USE_ID) VALUES ('启动事务提醒', '是', 'U1')");
    grantBrowse("U1", 1, 5);
    // The three rows test both limits of the choice: the first is valid and on the week's Monday,
    // the second is on today's date but void, and the third is valid but one day before the week
    // begins.
    reminder("2024000001", "2024-03-25");
    reminder("2024000002", "2024-03-31", "作废提醒");
    reminder("2024000003", "2024-03-24");
    // Today holds only a void reminder: nothing to show.
    chooseNext(1);
    firstShowing();
    // An empty range is reported with a message, and no list window is opened.
    EXPECT_EQ(messages.texts(), QStringList{"没有符合条件的事务提醒记录"});
    EXPECT_FALSE(MainForm->AnyWindowListed());
    EndApplication();

    // This week runs from Monday the 25th to Sunday the 31st.
    messages.clear();
    // The fixed clock stands on a Sunday, which makes the start of the week matter. A week counted
    // from Sunday would begin on 31 March and find just the void reminder; counted from Monday it
    // reaches back to the 25th.
    chooseNext(2);
    firstShowing();
    auto* reminders = openWindow<TClientAwakeForm>("ClientAwakeForm");
    ASSERT_NE(reminders, nullptr);
    // The list's tree must stand on the chosen range, since the caption states the status
    // condition alone.
    EXPECT_EQ(reminders->TreeView1->currentItem()->text(0), "本周事务");
    EXPECT_EQ(reminders->XB3DLabel1->Caption(), "查找条件：状态 等于 有效提醒");
    // Reminder 2024000002 lies within the week but is void, and 2024000003 is valid but dated the
    // 24th, so one row is left.
    ASSERT_EQ(reminders->Query->RecordCount(), 1);
    EXPECT_EQ(reminders->Query->FieldByName("AWAKE_ID")->AsString(), "2024000001");
    EXPECT_TRUE(messages.texts().isEmpty());
    EndApplication();

    // A closed choice, or the user's switch off, opens nothing.
    chooseNext(-1);
    firstShowing();
    EXPECT_FALSE(MainForm->AnyWindowListed());
    EndApplication();
    seed("UPDATE SYS_AWAKE_TABLE SET AUTO_ID = '否'");
    // No choice is scripted for this start, because with the switch off no choice window may come
    // up.
    firstShowing();
    EXPECT_FALSE(MainForm->AnyWindowListed());
}

TEST_F(StartupPrompts, TheUnfinishedOrdersQuestionIsAskedOnlyWithItsSetting) {
    grantBrowse("U1", 1, 2);
    // A dictionary without sort keys: the list asks no order.
    seed(
        "INSERT INTO SYS_CLIENT_SERVER_FIELD_TABLE (FIELD_NAME, FIELD_DISPLAY_NAME, FIELD_TYPE, FIELD_WIDTH, "
        "FIELD_DISPLAY_WIDTH, FIELD_FIND_TYPE, FIELD_ORDER_TYPE, FIELD_ORDER) VALUES "
        "('SERVER_ID','派工编号','String',20,13,'T','否',1);"
        "INSERT INTO XB_CLIENT_SERVER_TABLE (SERVER_RECORD_ID, CLIENT_RECORD_ID, SERVER_ID, SERVER_DATE, "
        "STATUS) VALUES ('A1','C1','N-1','2024-03-30','未派工'), ('A2','C1','N-2','2024-04-01','已派工'),"
        "('A3','C1','N-3','2024-03-01','已完工');"
        "INSERT INTO SYS_ID_TABLE VALUES ('启动派工提醒', '否')");
    // The setting is present with the value 否, so this start shows that the value counts and not
    // just the presence of the row.
    firstShowing();
    EXPECT_TRUE(messages.texts().isEmpty());
    EXPECT_FALSE(MainForm->AnyWindowListed());
    EndApplication();

    seed("UPDATE SYS_ID_TABLE SET AUTO_ID = '是' WHERE NAME_ID = '启动派工提醒'");
    Today = "2024-03-31"; // the start-up window's day
    messages.answer(ui::MsgResult::Yes);
    firstShowing();
    // One order is counted out of three: A1 is not yet dispatched, A2 is dispatched but planned
    // for 1 April, after today, and A3 is finished.
    EXPECT_EQ(
        messages.texts(),
        QStringList{
            "今天日期是:2024年03月31日\r\n有 1 个未完工的售后派工单\r\n是否去看看这些未完工的售后派工单 ?"});
    auto* orders = openWindow<TClientServerForm>("ClientServerForm");
    ASSERT_NE(orders, nullptr);
    EXPECT_EQ(orders->XB3DLabel1->Caption(),
              "查找条件：状态 等于 未派工 或着 状态 等于 已派工 并且 派工日期 小于等于 2024年03月31日");
    ASSERT_EQ(orders->Query->RecordCount(), 1);
    EXPECT_EQ(orders->Query->FieldByName("SERVER_ID")->AsString(), "N-1");
}

TEST_F(StartupPrompts, LayoutsAFieldSetUpMarkedStaleGoForThisUserOnly) {
    // U1 has the visit mark alone here, while U2 has both. This separates the two groups of
    // tables, which the test with both marks for U1 cannot do.
    seed("INSERT INTO SYS_DBGRID_UPDATE_TABLE (USE_ID, DBGRID_NAME) VALUES ('U1', 'GDEMAND_SHOW_NAME'),"
         "('U2', 'GDEMAND_SHOW_NAME'), ('U2', 'GTRUCK_SHOW_NAME');");
    for (const char* table :
         {"SYS_SELECT_CLIENT_DEMAND_TABLE", "SYS_CLIENT_DEMAND_QUERY_TABLE", "SYS_CLIENT_DEMAND_TABLE",
          "SYS_SELECT_CLIENT_TRUCK_TABLE", "SYS_CLIENT_TRUCK_QUERY_TABLE", "SYS_CLIENT_TRUCK_TABLE"})
        seed(QStringLiteral("INSERT INTO %1 (USE_ID, FORM_NAME, DBGRID_NAME) VALUES ('U1', 'F', 'DBGrid'), "
                            "('U2', 'F', 'DBGrid')")
                 .arg(table));
    firstShowing();
    // The inner query sorts the rows so that the joined text reads U1,U2 and does not depend on
    // the order in which the table returns them.
    const auto users = [this](const char* table) {
        return value(QStringLiteral(
                         "SELECT GROUP_CONCAT(USE_ID, ',') FROM (SELECT USE_ID FROM %1 ORDER BY USE_ID)")
                         .arg(table))
            .toString();
    };
    // U1's visit layouts are gone; his complaint layouts were not marked.
    for (const char* table :
         {"SYS_SELECT_CLIENT_DEMAND_TABLE", "SYS_CLIENT_DEMAND_QUERY_TABLE", "SYS_CLIENT_DEMAND_TABLE"})
        EXPECT_EQ(users(table), "U2") << table;
    for (const char* table :
         {"SYS_SELECT_CLIENT_TRUCK_TABLE", "SYS_CLIENT_TRUCK_QUERY_TABLE", "SYS_CLIENT_TRUCK_TABLE"})
        EXPECT_EQ(users(table), "U1,U2") << table;
    // Just U1's used mark is removed. U2's marks wait for his own start.
    EXPECT_EQ(
        value("SELECT GROUP_CONCAT(USE_ID || DBGRID_NAME, ',') FROM SYS_DBGRID_UPDATE_TABLE").toString(),
        "U2GDEMAND_SHOW_NAME,U2GTRUCK_SHOW_NAME");
    EXPECT_TRUE(messages.texts().isEmpty());
}

// The dispatch questions look the right up only when their setting asks them: a program missing
// from the rights tables is named then, not at every start.
TEST_F(StartupPrompts, TheDispatchRightIsLookedUpOnlyForAQuestionThatIsOn) {
    // Renaming the program makes a lookup by its usual name fail, while the row and its numbers
    // stay in place.
    seed("UPDATE SYS_PROGRAM_TABLE SET PROGRAM_NAME = '派工' WHERE COMPOSE_ID = 1 AND PROGRAM_ID = 2");
    // No dispatch setting exists yet, so the missing name must go unnoticed.
    firstShowing();
    EXPECT_TRUE(messages.texts().isEmpty());
    EndApplication();

    seed("INSERT INTO SYS_ID_TABLE VALUES ('启动派工提醒', '是')");
    firstShowing();
    // With the setting on, the lookup takes place and its failure is reported in place of the
    // question.
    EXPECT_EQ(messages.texts(), QStringList{"售后服务派工管理程序找不到"});
    EXPECT_FALSE(MainForm->AnyWindowListed());
}
