// The main window's commands: the menus, tool bar and desktop built from the command table, the
// rights checks of the commands clicked in the real menus, and the small system commands.
#include "tests/frame/FrameFixture.h"
#include "tests/frame/TestWindows.h"
#include "tests/support/WidgetEvents.h"

#include "base/Rights.h"
#include "controls/ColorDialog.h"
#include "controls/SelectReportForm.h"
#include "controls/XBButton.h"
#include "core/Colors.h"
#include "core/Globals.h"
#include "core/SharedFunctions.h"
#include "frame/AboutForm.h"
#include "frame/MainCommands.h"
#include "frame/MainDesktop.h"
#include "frame/MainForm.h"
#include "frame/Startup.h"
#include "frame/XBMain.h"
#include "platform/system/Registry.h"
#include "staff/AdjunctTypeForm.h"
#include "staff/DeptForm.h"
#include "staff/EndproductTypeForm.h"

#include <QAction>
#include <QApplication>
#include <QGuiApplication>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QWindow>

namespace {
// Opens the item's menu from the menu bar and clicks the item, as the operator does.
void clickMenuItem(const QString& itemName) {
    // Goes through the real menu instead of triggering the action, so a disabled item or a menu
    // that does not open shows up in the test. A failed ASSERT leaves just this helper; the
    // calling test goes on.
    QMenuBar* bar = MainForm->MainMenu();
    QAction* item = MainForm->Item(itemName);
    ASSERT_NE(item, nullptr) << itemName.toStdString();
    // The item's parent is taken to be its menu, which gives both the bar entry to click and the
    // place of the item within the popup.
    auto* menu = qobject_cast<QMenu*>(item->parent());
    ASSERT_NE(menu, nullptr);
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(menu->menuAction()).center());
    // The popup may appear with a delay, so the item is clicked once the menu is visible, with at
    // most one second of waiting.
    ASSERT_TRUE(QTest::qWaitFor([menu] { return menu->isVisible(); }, 1000)) << itemName.toStdString();
    QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(item).center());
    QCoreApplication::processEvents();
    // A menu still open, as after a click on a disabled item, would catch the next click meant for
    // the menu bar.
    if (menu->isVisible()) menu->close();
}

void clickToolButton(const QString& name) {
    QToolBar* bar = MainForm->ToolBar();
    // The bar makes a button for each action it shows; the click goes to that button, found
    // through the action.
    QWidget* button = bar->widgetForAction(MainForm->Item(name));
    ASSERT_NE(button, nullptr) << name.toStdString();
    QTest::mouseClick(button, Qt::LeftButton);
}

void doubleClickDesktop(const QString& labelName) {
    auto* label = MainForm->Desktop()->findChild<QLabel*>(labelName);
    ASSERT_NE(label, nullptr) << labelName.toStdString();
    doubleClick(label, label->rect().center());
}

QStringList listedCaptions() {
    QStringList out;
    // Index 5, the sixth entry of the menu bar, is the list of open windows. Its items are the
    // captions under which windows are listed, which can differ from their window titles.
    for (QAction* a : MainForm->MainMenu()->actions().at(5)->menu()->actions())
        out << a->text();
    return out;
}
} // namespace

class MainCommands : public FrameTest {
protected:
    void SetUp() override {
        // U1 is an ordinary user, so commands depend on the rights a test grants. Tests that need
        // a system user set IsSystemUser themselves.
        addUser("U1", "张三", "", false);
        // This row switches off the backup question of the first showing, so it must be there
        // before the main window is shown.
        seed("INSERT INTO SYS_ID_TABLE VALUES ('不自动数据备份', '是')");
        createMainWindow();
        UserId = "U1";
        showActive(MainForm);
        // Drops what the first showing may have said, so that tests compare just the messages of
        // their own commands.
        messages.clear();
    }
    // Gives the command a test window, as a later window's row will.
    void standIn(const QString& item) {
        // Only the factory is replaced. The command's rights check still runs in front of it,
        // which is why a refused command leaves created at 0. The lambda records how often it ran,
        // whether the bars were passed on and which window it made.
        MainForm->Command(item)->Create = [this](TMainForm* owner, bool withBars) {
            ++created;
            bars = withBars;
            auto* f = new TTestListForm(owner);
            last = f;
            return f;
        };
        // Called after the change so that the enabled state of the items takes the new factory
        // into account.
        MainForm->UpdateCommandStates();
    }
    int created = 0;
    bool bars = false;
    // Becomes null when Qt destroys the window, so testing it tells whether the window still
    // exists and not just whether one was made.
    QPointer<ui::TForm> last;
};

TEST_F(MainCommands, TheMenusFollowTheTableAndEveryCommandIsEnabled) {
    QStringList tops;
    for (QAction* a : MainForm->MainMenu()->actions())
        tops << a->text();
    // The last caption is a single blank: the list of open windows has no title of its own while
    // it is empty.
    EXPECT_EQ(tops,
              (QStringList{"售后服务管理", "数据统计查询", "基本数据录入编辑", "系统管理", "帮助[F1]", " "}));
    QStringList items;
    for (QAction* a : MainForm->MainMenu()->actions().at(2)->menu()->actions())
        if (!a->isSeparator()) items << a->objectName();
    // The parts-type item is hidden from the menu.
    EXPECT_EQ(items, (QStringList{"N32", "N30", "N48", "N36", "N38"}));
    EXPECT_EQ(MainForm->Item("EXITMENU")->text(), "退出[T]");
    EXPECT_EQ(MainForm->Item("EXITMENU")->shortcut(), QKeySequence("Ctrl+T"));
    EXPECT_EQ(MainForm->Item("F11")->shortcut(), QKeySequence("F1"));

    // Every command has its window or handler: each is enabled in the menu, the tool bar and on
    // the desktop.
    for (const TMainCommand& c : ::MainCommands())
        EXPECT_TRUE(MainForm->Item(c.Item)->isEnabled()) << c.Item.toStdString();
    for (const char* name : {"ToolButton2", "ToolButton7", "ToolButton1", "ToolButton9", "ToolButton3",
                             "ToolButton4", "ToolButton5", "ToolButton6"})
        EXPECT_TRUE(MainForm->Item(name)->isEnabled()) << name;
    for (const char* name : {"Label1", "Label3", "Label4", "Label9", "Label15"})
        EXPECT_TRUE(MainForm->Desktop()->findChild<QLabel*>(name)->isEnabled()) << name;
}

TEST_F(MainCommands, EveryCommandThatChecksARightNamesAGroupAndProgramOfTheRightsTables) {
    // The leading :: is needed because inside these tests the plain name means the fixture class,
    // which hides the function of the same name.
    for (const TMainCommand& c : ::MainCommands()) {
        if (c.Check != TCommandCheck::BrowseRight) continue;
        // A command either carries a fixed program name or takes it from a module title, with its
        // caption as the pattern. The name the rights check will look for is built here in the
        // same two ways.
        const QString program =
            c.Title == TModuleTitle::None ? c.ProgramName : TitledText(c.Title, c.Caption);
        int group = 0, id = 0;
        EXPECT_TRUE(FindProgramIds(QStringLiteral("XBServerDataBase"), c.GroupName, program, true, group, id))
            << c.Item.toStdString() << " " << program.toStdString();
    }
    // The lookup must also succeed without showing a message box.
    EXPECT_TRUE(messages.texts().isEmpty());
}

TEST_F(MainCommands, TheClientCommandChecksTheRightListsItsWindowAndBringsItForward) {
    standIn("N13");
    clickMenuItem("N13");
    EXPECT_EQ(messages.texts(), QStringList{"您没有在程序\"客户资料录入编辑\"中的权限"});
    // The refusal comes before the factory is called, so no window was made.
    EXPECT_EQ(created, 0);

    // The right is granted while the main window is already open and works at once, so the check
    // reads it when the command runs.
    grantBrowse("U1", 1, 1);
    messages.clear();
    clickMenuItem("N13");
    ASSERT_TRUE(last);
    EXPECT_TRUE(last->isVisible());
    EXPECT_TRUE(bars);
    EXPECT_EQ(listedCaptions(), QStringList{"客户资料录入编辑"});
    EXPECT_EQ(MainForm->MainMenu()->actions().at(5)->text(), "打开的窗口");

    // The menu again, its tool button and its desktop entry: the same window, no second entry.
    showActive(MainForm);
    clickMenuItem("N13");
    clickToolButton("ToolButton2");
    doubleClickDesktop("Label9");
    // Triggers the window's own entry in the list of open windows, the fourth way to bring it
    // forward.
    MainForm->MainMenu()->actions().at(5)->menu()->actions().at(0)->trigger();
    // Still 1 after the menu, the tool button, the desktop entry and the list entry: each one
    // found the existing window.
    EXPECT_EQ(created, 1);
    EXPECT_EQ(listedCaptions(), QStringList{"客户资料录入编辑"});
    EXPECT_TRUE(messages.texts().isEmpty());

    last->close();
    // Closing leaves work in the event queue; the list is checked after it has been delivered.
    QCoreApplication::sendPostedEvents();
    EXPECT_TRUE(listedCaptions().isEmpty());
    EXPECT_FALSE(MainForm->MainMenu()->actions().at(5)->isVisible());
}

TEST_F(MainCommands, ModuleCommandsNameTheirProgramByTheCurrentTitle) {
    // The first main window was built with the old program name. It is ended, the row is changed,
    // and a second one is built, so that its captions come from the new name.
    EndApplication();
    seed(
        "UPDATE SYS_PROGRAM_TABLE SET PROGRAM_NAME = '客诉资料管理' WHERE COMPOSE_ID = 1 AND PROGRAM_ID = 3");
    createMainWindow();
    showActive(MainForm);
    // Set on the new main window; what was set on the ended one would not be relied on here.
    standIn("N14");
    clickMenuItem("N14");
    EXPECT_EQ(messages.texts(), QStringList{"您没有在程序\"客诉资料管理\"中的权限"});
    grantBrowse("U1", 1, 3);
    messages.clear();
    // The tool button runs the same command as N14, here with the right granted. Unlike the client
    // command, this one asks for a window without the main window's bars.
    clickToolButton("ToolButton1");
    EXPECT_EQ(created, 1);
    EXPECT_FALSE(bars);
    EXPECT_EQ(listedCaptions(), QStringList{"客诉资料管理"});
    EXPECT_EQ(MainForm->Desktop()->findChild<QLabel*>("Label2")->text(), "客诉资料管理");
}

TEST_F(MainCommands, SystemCommandsRefuseOtherUsersWithTheirOwnMessages) {
    standIn("USERMENU");
    clickMenuItem("USERMENU");
    clickMenuItem("N28");
    // The refusal names the program "人员管理", while the same command lists its window as "用户管理"
    // further down. The two texts are separate and both are fixed by this test.
    EXPECT_EQ(messages.texts(), (QStringList{"您没有在程序\"人员管理\"中的权限",
                                             "只有系统管理员才能有设置修改编号方式的权限"}));
    EXPECT_EQ(created, 0);
    EXPECT_EQ(ui::pendingModalScripts(), 0);

    // A system user opens the users window; the numbering window waits until no window is listed.
    IsSystemUser = true;
    messages.clear();
    clickMenuItem("USERMENU");
    ASSERT_TRUE(last);
    EXPECT_EQ(listedCaptions(), QStringList{"用户管理"});
    showActive(MainForm);
    clickMenuItem("N28");
    // Now that the user passes, the listed users window is what stops the numbering settings.
    EXPECT_EQ(messages.texts(), QStringList{"请先关闭其它的窗口"});
    last->close();
    QCoreApplication::sendPostedEvents();
    QString caption;
    // Queued after the refused attempt, so it can only be used by the click below. The caption
    // shows which window opened, and no script left over shows that one did.
    ui::pushModalScript([&caption](ui::TForm* f) {
        caption = f->windowTitle();
        return int(ui::mrOk);
    });
    showActive(MainForm);
    clickMenuItem("N28");
    EXPECT_EQ(caption, "编号方式设置窗口");
    EXPECT_EQ(ui::pendingModalScripts(), 0);
}

// Beside a listed window the repair refuses before it asks who the user is; the numbering
// settings ask first.
TEST_F(MainCommands, TheRepairRefusesBesideListedWindowsBeforeItChecksTheUser) {
    clickMenuItem("N56");
    EXPECT_EQ(messages.texts(), QStringList{"您没有在程序\"数据修复\"中的权限"});
    // This right belongs to N30 and not to the repair. U1 still may not repair, so the changed
    // message below proves that the open window is checked before the user.
    grantBrowse("U1", 3, 3);
    standIn("N30");
    clickMenuItem("N30");
    ASSERT_TRUE(last);
    messages.clear();
    showActive(MainForm);
    clickMenuItem("N56");
    // The numbering settings work in the opposite order: the same open window is there, yet the
    // answer is about the user.
    clickMenuItem("N28");
    EXPECT_EQ(messages.texts(),
              (QStringList{"请先关闭其它的窗口", "只有系统管理员才能有设置修改编号方式的权限"}));
    EXPECT_EQ(ui::pendingModalScripts(), 0);
    last->close();
    QCoreApplication::sendPostedEvents();

    // Beside the deletion of old data a system user may repair; the numbering waits.
    IsSystemUser = true;
    grantBrowse("U1", 4, 2);
    standIn("N7");
    // Opening the deletion window sets MaintenanceOpen, which lets the repair run beside it
    // although the window is listed.
    clickMenuItem("N7");
    ASSERT_TRUE(last);
    ASSERT_TRUE(MainForm->XBMain()->MaintenanceOpen);
    messages.clear();
    QString caption;
    // One script for two clicks: the repair uses it, and the numbering settings must be refused
    // before they open a window. Otherwise the count of pending scripts or the messages would
    // differ.
    ui::pushModalScript([&caption](ui::TForm* f) {
        caption = f->windowTitle();
        return int(ui::mrCancel);
    });
    showActive(MainForm);
    clickMenuItem("N56");
    EXPECT_EQ(caption, "数据修复管理窗口");
    clickMenuItem("N28");
    EXPECT_EQ(messages.texts(), QStringList{"请先关闭其它的窗口"});
    EXPECT_EQ(ui::pendingModalScripts(), 0);
}

TEST_F(MainCommands, TheBackupCommandChecksItsRightAndRefusesBesideListedWindows) {
    clickToolButton("ToolButton3");
    EXPECT_EQ(messages.texts(), QStringList{"您没有在程序\"数据备份管理\"中的权限"});
    // With the backup right granted, the remaining obstacle for N5 is the window opened through
    // N30.
    grantBrowse("U1", 4, 1);
    grantBrowse("U1", 3, 3);
    standIn("N30");
    clickMenuItem("N30");
    ASSERT_TRUE(last);
    messages.clear();
    showActive(MainForm);
    clickMenuItem("N5");
    // N22 is refused for the user and not for the open window, so it checks the user first.
    clickMenuItem("N22");
    EXPECT_EQ(messages.texts(), (QStringList{"请先关闭其它的窗口", "只有系统管理员才能有恢复数据库的权限"}));
}

TEST_F(MainCommands, TheHiddenPartsTypeCommandRunsFromTheDesktopAndTaggedItemsAnswerThere) {
    grantBrowse("U1", 3, 5);
    grantBrowse("U1", 1, 1);
    standIn("N50");
    // The menu does not show this command, so its desktop picture is the way to run it.
    doubleClickDesktop("Image21");
    ASSERT_TRUE(last);
    EXPECT_EQ(listedCaptions(), QStringList{"配件类别录入编辑"});
    last->close();
    QCoreApplication::sendPostedEvents();

    // While a window given the main window's bars is open, the tagged items are disabled and
    // their desktop entries say so.
    standIn("N13");
    int first = 0, second = 0;
    // Passing false disables the tagged items in both places, the menu and the tool bar. This sets
    // up the state directly, without opening a window that takes the bars.
    EnableItemsByTag100(MainForm->ToolBar(), MainForm->MainMenu(), false, first, second, false);
    EXPECT_FALSE(MainForm->Item("N13")->isEnabled());
    EXPECT_FALSE(MainForm->Item("ToolButton2")->isEnabled());
    messages.clear();
    doubleClickDesktop("Label15");
    EXPECT_EQ(messages.texts(), QStringList{"请先关闭打开的其它窗口"});
    // The one window counted is the parts-type window from the first half; the disabled client
    // command made none.
    EXPECT_EQ(created, 1);
}

TEST_F(MainCommands, TheDepartmentAndTypeTreesOpenFromTheMenuAndTheDesktop) {
    grantBrowse("U1", 3, 1);
    grantBrowse("U1", 3, 4);
    grantBrowse("U1", 3, 5);
    clickMenuItem("N36");
    // The new window has become active, so the main window is brought back before its menu is
    // clicked again.
    showActive(MainForm);
    clickMenuItem("N32");
    showActive(MainForm);
    doubleClickDesktop("Image21");
    EXPECT_EQ(listedCaptions(), (QStringList{"公司部门录入编辑", "产品类别录入编辑", "配件类别录入编辑"}));
    EXPECT_TRUE(messages.texts().isEmpty()) << messages.texts().join('|').toStdString();
    ASSERT_NE(MainForm->findChild<TDeptForm*>(), nullptr);
    ASSERT_NE(MainForm->findChild<TEndproductTypeForm*>(), nullptr);
    ASSERT_NE(MainForm->findChild<TAdjunctTypeForm*>(), nullptr);
    EXPECT_EQ(MainForm->findChild<TDeptForm*>()->windowTitle(), "公司部门资料录入编辑窗口");
    // The element type is spelled out because the three pointers have different classes and the
    // list could not be deduced.
    for (QWidget* w : std::initializer_list<QWidget*>{MainForm->findChild<TDeptForm*>(),
                                                      MainForm->findChild<TEndproductTypeForm*>(),
                                                      MainForm->findChild<TAdjunctTypeForm*>()})
        w->close();
    QCoreApplication::sendPostedEvents();
}

TEST_F(MainCommands, TheFirstShowingShowsTheServicePanelWithItsButtonLowered) {
    EXPECT_EQ(MainForm->Desktop()->CurrentPanel(), 1);
    TMainDesktop* desk = MainForm->Desktop();
    // The red part is in the lowest byte, so 0x0000FFFF is full red and green without blue, which
    // is yellow.
    const QColor yellow = colorFromTColor(0x0000FFFF);
    EXPECT_EQ(desk->Button(1)->BevelStyle(), bbLowered);
    EXPECT_EQ(desk->Button(1)->FontColor(), yellow);
    EXPECT_EQ(desk->Button(2)->BevelStyle(), bbRaised);
    EXPECT_EQ(desk->Button(2)->FontColor(), QColor(Qt::white));
    EXPECT_EQ(MainForm->StatusPanelText(1), QDate::currentDate().toString("yyyy年MM月dd日"));
    // Each panel is centred in the white area.
    QFrame* show = desk->findChild<QFrame*>("PanelShow");
    for (int n = 1; n <= 3; ++n) {
        QFrame* p = desk->Panel(n);
        // Compares doubled values to stay in whole pixels and allows one for rounding. In an area
        // 801 wide, a panel of 400 belongs at 200.5; at x = 200 the sum is 400 + 400 - 801 = -1,
        // which passes.
        EXPECT_LE(qAbs(p->x() * 2 + p->width() - show->width()), 1) << n;
        EXPECT_LE(qAbs(p->y() * 2 + p->height() - show->height()), 1) << n;
    }
    QTest::mouseClick(desk->Button(3), Qt::LeftButton);
    EXPECT_EQ(desk->CurrentPanel(), 3);
    EXPECT_EQ(desk->Button(3)->FontColor(), yellow);
    EXPECT_EQ(desk->Button(1)->BevelStyle(), bbRaised);
    // Asks which widget is really on top at a point inside the panel, so a panel that is current
    // but covered would fail.
    EXPECT_EQ(QApplication::widgetAt(desk->Panel(3)->mapToGlobal(QPoint(5, 5))), desk->Panel(3));
    // The status panels take three and two sevenths of the screen, side by side, whatever the
    // window's width.
    const int screen = QGuiApplication::primaryScreen()->geometry().width();
    // Each width is rounded by itself. On a screen 1920 wide they are 823, 549 and 549, together
    // 1921, so the sum can miss the screen width by a pixel.
    const int widths[3] = {qRound(screen / 7.0 * 3), qRound(screen / 7.0 * 2), qRound(screen / 7.0 * 2)};
    MainForm->showNormal();
    // Half the screen is too narrow for the panels, which shows that their widths do not follow
    // the window.
    MainForm->resize(screen / 2, MainForm->height());
    QList<QLabel*> panels = MainForm->findChild<QWidget*>("XBStatusBar")->findChildren<QLabel*>();
    ASSERT_EQ(panels.size(), 3);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(MainForm->StatusPanelWidth(i), widths[i]) << i;
        // Each panel starts where the full width of the one before ends, and its label is two
        // pixels narrower. With the widths 823, 549 and 549 the labels start at 0, 823 and 1372.
        EXPECT_EQ(panels[i]->x(), i == 0 ? 0 : panels[i - 1]->x() + widths[i - 1]) << i;
        EXPECT_EQ(panels[i]->width(), widths[i] - 2) << i;
    }
    EXPECT_EQ(panels[1]->text(), MainForm->StatusPanelText(1));
}

TEST_F(MainCommands, TheColourAndPictureCommandsChangeTheWindowAndTheRegistry) {
    // The hook answers in place of the colour dialog. It is shared by the whole program, so it is
    // taken out again right after the click.
    setColorDialogHook([](const QColor&) { return QColor(0, 0, 255); });
    clickMenuItem("N11");
    setColorDialogHook({});
    EXPECT_EQ(
        messages.texts(),
        QStringList{"如果有主窗口图像，只有在\"改变主窗口图像\"菜单里清除窗口背景图像，才能看到主窗口颜色"});
    EXPECT_EQ(MainForm->Panel1()->palette().color(QPalette::Window), QColor(0, 0, 255));
    // The registry keeps the colour as a decimal number with blue in the third byte, so pure blue
    // is 0x00FF0000, written as "16711680".
    EXPECT_EQ(sys::registryRead("XBQorvelColor"), QString::number(0x00FF0000));

    // A picture path must be present first, or the empty value checked below would prove nothing.
    sys::registryWrite("XBQorvel", "/somewhere/back.bmp");
    QString caption;
    ui::pushModalScript([&caption](ui::TForm* f) {
        auto* choice = static_cast<TSelectReportForm*>(f);
        caption = f->windowTitle();
        EXPECT_TRUE(choice->RadioButton1()->isChecked());
        EXPECT_EQ(choice->RadioButton1()->text(), "设置新的窗口背景图像");
        // Clicked near the left edge because a radio button reacts over its mark and text, and the
        // middle of a wide one may be neither.
        QTest::mouseClick(choice->RadioButton2(), Qt::LeftButton, {}, QPoint(6, 8));
        QTest::mouseClick(choice->Button_ok(), Qt::LeftButton);
        return -1;
    });
    showActive(MainForm);
    clickMenuItem("N6");
    EXPECT_EQ(caption, "操作选择窗口");
    EXPECT_EQ(sys::registryRead("XBQorvel"), "");
    // isVisibleTo asks whether the picture itself is hidden, whatever the state of the main
    // window.
    EXPECT_FALSE(MainForm->Image1()->isVisibleTo(MainForm));
}

TEST_F(MainCommands, ExitClosesTheMainWindowUnlessWindowsAreListed) {
    grantBrowse("U1", 3, 3);
    standIn("N30");
    clickMenuItem("N30");
    showActive(MainForm);
    // Ctrl+T is the shortcut of the exit item, so this takes the same path as the menu.
    QTest::keyClick(MainForm, Qt::Key_T, Qt::ControlModifier);
    EXPECT_TRUE(MainForm->isVisible());
    EXPECT_EQ(messages.texts(), QStringList{"请先关闭打开的全部子程序后,才能退出系统"});
    last->close();
    // The closed window must have left the list before the exit is tried again, or the refusal
    // would repeat.
    QCoreApplication::sendPostedEvents();
    clickToolButton("ToolButton4");
    EXPECT_FALSE(MainForm->isVisible());
}

TEST_F(MainCommands, TheFirstShowingOffersTheBackupUnlessSwitchedOffAndAReturnFromTheTrayRepeatsNothing) {
    // SetUp has already shown a main window with the question switched off. A new one is needed
    // because the question belongs to the first showing.
    EndApplication();
    seed("DELETE FROM SYS_ID_TABLE");
    createMainWindow();
    showActive(MainForm);
    EXPECT_EQ(messages.texts(), QStringList{"是否备份数据 ?"});
    EXPECT_TRUE(MainForm->Timer()->isActive());
    MainForm->hide();
    // Must be set before show, which uses it up: the flag is false again afterwards. Panel 2
    // staying in front shows that the first-showing steps, which select panel 1, were skipped.
    MainForm->ReshowFromTray = true;
    MainForm->SwitchDesktopPanel(2);
    MainForm->show();
    EXPECT_FALSE(MainForm->ReshowFromTray);
    EXPECT_EQ(MainForm->Desktop()->CurrentPanel(), 2);
    // The messages were not cleared in between, so a second question would make this list longer.
    EXPECT_EQ(messages.texts(), QStringList{"是否备份数据 ?"});
}

TEST_F(MainCommands, TheClientCommandAndTheDesktopIconOpenTheClientBrowseWindow) {
    grantBrowse("U1", 1, 1);
    // The seeded client fields offer several sort orders: the first list asks for one.
    QString question;
    // Must be queued before the double click, since the question appears while the window is being
    // opened. Closing it without a choice still lets the list open.
    ui::pushModalScript([&](ui::TForm* f) {
        question = f->windowTitle();
        f->close();
        return -1;
    });
    doubleClickDesktop("Label9");
    EXPECT_EQ(question, "排序方式选择");
    QWidget* opened = nullptr;
    // Found by class name among the top-level windows: it is a window in its own right, although
    // the main window owns it.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->inherits("TClientForm") && w->isVisible()) opened = w;
    ASSERT_NE(opened, nullptr);
    EXPECT_EQ(opened->windowTitle(), "客户资料录入编辑窗口");
    EXPECT_EQ(listedCaptions(), QStringList{"客户资料录入编辑"});
    clickMenuItem("N13");
    // Hidden windows count too, so a second window that was made but not shown would also be
    // noticed.
    int windows = 0;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->inherits("TClientForm")) ++windows;
    EXPECT_EQ(windows, 1);
    opened->close();
    QCoreApplication::sendPostedEvents();
}

// Business windows stay above the main window that owns them: the window manager takes them as
// its transient windows (X11 window managers honour the transient parent of dialog-type windows
// only, so that is their type, with the buttons of a plain window).
TEST_F(MainCommands, BusinessWindowsAreTransientWindowsOfTheMainWindow) {
    grantBrowse("U1", 1, 1);
    ui::pushModalScript([](ui::TForm* f) {
        f->close();
        return -1;
    });
    doubleClickDesktop("Label9");
    QWidget* opened = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->inherits("TClientForm") && w->isVisible()) opened = w;
    ASSERT_NE(opened, nullptr);
    // The native window handle exists only once the widget has been created on the platform, so it
    // is checked before its transient parent is read.
    ASSERT_NE(opened->windowHandle(), nullptr);
    EXPECT_EQ(opened->windowHandle()->transientParent(), MainForm->windowHandle());
    EXPECT_EQ(opened->windowType(), Qt::Dialog);
    EXPECT_TRUE(opened->windowFlags().testFlag(Qt::WindowMinimizeButtonHint));
    EXPECT_TRUE(opened->windowFlags().testFlag(Qt::WindowCloseButtonHint));
    opened->close();
    QCoreApplication::sendPostedEvents();
}

// "关于" closes with Enter (its default button) or Escape, as any dialog.
TEST_F(MainCommands, TheAboutWindowClosesWithEnterOrEscape) {
    // One window serves both rounds, so it must also open again after having been closed.
    TAboutForm about;
    for (int key : {Qt::Key_Return, Qt::Key_Escape}) {
        ui::pushModalScript([key](ui::TForm* f) {
            showActive(f);
            QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : f, Qt::Key(key));
            return -1;
        });
        // Escape gives mrOk as well, just like Enter; the two keys cannot be told apart by the
        // result.
        EXPECT_EQ(about.showModal(), ui::mrOk) << key;
    }
}

TEST_F(MainCommands, TheStatusEditorOpensModallyWithItsRightAndTheListsFollowItsTable) {
    clickMenuItem("N48");
    EXPECT_EQ(messages.texts(), QStringList{"您没有在程序\"派工状态录入编辑\"中的权限"});
    grantBrowse("U1", 3, 6);
    // These rows are added after the main window was made, so the lists checked below can only
    // hold them if the command reads the table again.
    seed("INSERT INTO XB_SERVER_STATUS_TABLE (STATUS_ID, STATUS, STATUS_TYPE, STATUS_ORDER) VALUES "
         "('1', '新单', '初始状态', 1), ('2', '修好', '完成状态', 3)");
    QString caption;
    ui::pushModalScript([&caption](ui::TForm* f) {
        caption = f->windowTitle();
        f->close();
        return -1;
    });
    showActive(MainForm);
    clickMenuItem("N48");
    EXPECT_EQ(caption, "派工单状态颜色录入编辑窗口");
    // The names come in the order of STATUS_ORDER, 1 before 3, and the initial status is the row
    // whose type is "初始状态".
    EXPECT_EQ(ServerStatusNames, (QStringList{"新单", "修好"}));
    EXPECT_EQ(InitialServerStatus, "新单");
    // The editor is modal and gets no entry in the list of open windows.
    EXPECT_TRUE(listedCaptions().isEmpty());
}
