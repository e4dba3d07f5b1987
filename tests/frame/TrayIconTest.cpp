// The notification-area icon: its tip, visibility, click and double click; the main window
// hidden to it and brought back by its menu without the showing's steps.
#include "tests/frame/FrameFixture.h"

#include "core/Globals.h"
#include "frame/MainForm.h"
#include "frame/Startup.h"
#include "frame/XBTrayIcon.h"
#include "tests/support/WidgetEvents.h"

#include <QApplication>
#include <QEnterEvent>
#include <QImage>
#include <QMenu>
#include <QSystemTrayIcon>
#include <QTest>
#include <QToolBar>
#include <QWindow>

namespace {

class TrayIcon : public FrameTest {
protected:
    ~TrayIcon() override { XBTrayIcon::SystemTrayAvailable = nullptr; }
    // What the notification area reports for a mouse action on the icon.
    static void mouse(XBTrayIcon& icon, QSystemTrayIcon::ActivationReason reason) {
        emit icon.SystemIcon()->activated(reason);
    }
    static void waitPastDoubleClickTime() { QTest::qWait(200); }
    // A real click on the main window's tool button.
    static void clickToolButton(const char* name) {
        QWidget* b = MainForm->ToolBar()->widgetForAction(MainForm->Item(name));
        ASSERT_NE(b, nullptr);
        QTest::mouseClick(b, Qt::LeftButton);
    }
};

TEST_F(TrayIcon, TheTipIsCutAtSixtyThreeBytesWithoutSplittingACharacter) {
    XBTrayIcon icon;
    icon.SetHint(QString(40, QChar(0x6C49))); // 80 bytes
    EXPECT_EQ(icon.ShownTip(), QString(31, QChar(0x6C49)));
    icon.SetHint(QString(70, QLatin1Char('a')));
    EXPECT_EQ(icon.ShownTip(), QString(63, QLatin1Char('a')));
    icon.SetIconVisible(true);
    EXPECT_EQ(icon.SystemIcon()->toolTip(), QString(63, QLatin1Char('a')));
    icon.SetHint(QStringLiteral("禾木vivuzodu"));
    EXPECT_EQ(icon.SystemIcon()->toolTip(), QStringLiteral("禾木vivuzodu"));
}

TEST_F(TrayIcon, VisibilityFollowsIconVisibleAndAnEmptyIconShowsTheDefault) {
    XBTrayIcon icon;
    EXPECT_FALSE(icon.IconVisible());
    icon.SetIconVisible(false);
    EXPECT_FALSE(icon.SystemIcon()->isVisible());
    icon.SetIconVisible(true);
    EXPECT_TRUE(icon.SystemIcon()->isVisible());
    EXPECT_FALSE(icon.SystemIcon()->icon().isNull());
    icon.SetIconVisible(true);
    EXPECT_TRUE(icon.SystemIcon()->isVisible());
    icon.SetIconVisible(false);
    EXPECT_FALSE(icon.SystemIcon()->isVisible());
}

TEST_F(TrayIcon, AClickRunsAfterTheDoubleClickTimeAndADoubleClickRunsAlone) {
    const int interval = QApplication::doubleClickInterval();
    QApplication::setDoubleClickInterval(100);
    XBTrayIcon icon;
    QApplication::setDoubleClickInterval(interval);
    QStringList log;
    icon.OnClick = [&](QObject* s) { log << (s == &icon ? "click" : "?"); };
    icon.OnDblClick = [&](QObject* s) { log << (s == &icon ? "double" : "?"); };
    mouse(icon, QSystemTrayIcon::Trigger);
    EXPECT_TRUE(log.isEmpty());
    waitPastDoubleClickTime();
    EXPECT_EQ(log, QStringList{"click"});

    log.clear();
    mouse(icon, QSystemTrayIcon::Trigger); // the first press of the double click
    mouse(icon, QSystemTrayIcon::DoubleClick);
    EXPECT_EQ(log, QStringList{"double"});
    waitPastDoubleClickTime();
    EXPECT_EQ(log, QStringList{"double"});
    // The next single click counts again.
    mouse(icon, QSystemTrayIcon::Trigger);
    waitPastDoubleClickTime();
    EXPECT_EQ(log, (QStringList{"double", "click"}));
}

TEST_F(TrayIcon, TheMenuIsClearedWhenItIsDestroyed) {
    XBTrayIcon icon;
    auto* menu = new QMenu;
    icon.SetPopupMenu(menu);
    EXPECT_EQ(icon.PopupMenu(), menu);
    EXPECT_EQ(icon.SystemIcon()->contextMenu(), menu);
    delete menu;
    EXPECT_EQ(icon.PopupMenu(), nullptr);
}

TEST_F(TrayIcon, TheMainWindowHidesToTheIconAndComesBackWithoutItsShowingSteps) {
    XBTrayIcon::SystemTrayAvailable = [] { return true; };
    createMainWindow();
    XBTrayIcon* icon = MainForm->TrayIcon();
    EXPECT_EQ(icon->Hint(), "禾木vivuzodu");
    EXPECT_EQ(icon->PopupMenu(), MainForm->PopupMenu());
    showActive(MainForm);
    EXPECT_EQ(MainForm->windowTitle(), "vivuzodu");
    // The first showing's prompts (answered no).
    const QStringList prompts{"是否备份数据 ?"};
    EXPECT_EQ(messages.texts(), prompts);

    clickToolButton("ToolButton9");
    EXPECT_FALSE(MainForm->isVisible());
    EXPECT_TRUE(icon->IconVisible());

    // What a showing would redo is changed meanwhile: the return does not redo it.
    CompanyName = "新公司";
    QMenu* menu = MainForm->PopupMenu();
    ASSERT_EQ(menu->actions().size(), 1);
    QAction* show = menu->actions().first();
    EXPECT_EQ(show->objectName(), "MenuItem1");
    EXPECT_EQ(show->text(), "显示窗口");
    menu->popup(QPoint(10, 10));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(menu));
    QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(show).center());
    EXPECT_TRUE(MainForm->isVisible());
    EXPECT_FALSE(icon->IconVisible());
    EXPECT_EQ(MainForm->windowTitle(), "vivuzodu");
    EXPECT_EQ(messages.texts(), prompts);

    // A second return, by a double click on the icon, is again only a return.
    clickToolButton("ToolButton9");
    EXPECT_FALSE(MainForm->isVisible());
    mouse(*icon, QSystemTrayIcon::Trigger);
    mouse(*icon, QSystemTrayIcon::DoubleClick);
    EXPECT_TRUE(MainForm->isVisible());
    EXPECT_FALSE(icon->IconVisible());
    EXPECT_EQ(MainForm->windowTitle(), "vivuzodu");
    waitPastDoubleClickTime();
    EXPECT_TRUE(MainForm->isVisible());
    EXPECT_EQ(messages.texts(), prompts);
}

TEST_F(TrayIcon, WithoutANotificationAreaTheMainWindowIsMinimisedInstead) {
    XBTrayIcon::SystemTrayAvailable = [] { return false; };
    createMainWindow();
    showActive(MainForm);
    messages.expect({"是否备份数据 ?"});
    clickToolButton("ToolButton9");
    EXPECT_TRUE(MainForm->isVisible());
    EXPECT_TRUE(MainForm->isMinimized());
    EXPECT_FALSE(MainForm->TrayIcon()->IconVisible());
}

// The mouse on "隐藏主窗口" draws it raised; clicked, the window goes with the mouse still over
// the button. It comes back ("显示窗口", or restored where it was only minimised) and the window
// system says the mouse entered it elsewhere, as when it reappears under the mouse: the button
// is drawn as before the mouse came.
void HideByMouseAndComeBack(bool tray) {
    showActive(MainForm);
    QWidget* button = MainForm->ToolBar()->widgetForAction(MainForm->Item("ToolButton9"));
    ASSERT_NE(button, nullptr);
    const QImage normal = button->grab().toImage();
    QWindow* window = MainForm->windowHandle();
    const QPoint at = button->mapTo(MainForm, button->rect().center());
    QTest::mouseMove(window, QPoint(MainForm->width() / 2, MainForm->height() / 2));
    QTest::mouseMove(window, at);
    ASSERT_TRUE(button->underMouse());
    EXPECT_NE(button->grab().toImage(), normal);

    QTest::mouseClick(window, Qt::LeftButton, {}, at);
    if (tray) {
        EXPECT_FALSE(MainForm->isVisible());
        MainForm->PopupMenu()->actions().first()->trigger();
    } else {
        EXPECT_TRUE(MainForm->isMinimized());
        MainForm->setWindowState(MainForm->windowState() & ~Qt::WindowMinimized);
    }
    ASSERT_TRUE(QTest::qWaitForWindowExposed(MainForm));
    const QPoint elsewhere(MainForm->width() / 2, MainForm->height() - 5);
    QEnterEvent entered(elsewhere, elsewhere, MainForm->mapToGlobal(elsewhere));
    QCoreApplication::sendEvent(window, &entered);
    EXPECT_FALSE(button->underMouse());
    EXPECT_EQ(button->grab().toImage(), normal);
}

TEST_F(TrayIcon, TheHideButtonIsDrawnNormalWhenTheMainWindowComesBackFromTheIcon) {
    XBTrayIcon::SystemTrayAvailable = [] { return true; };
    createMainWindow();
    HideByMouseAndComeBack(true);
    EXPECT_EQ(messages.texts(), QStringList{"是否备份数据 ?"});
}

TEST_F(TrayIcon, TheHideButtonIsDrawnNormalWhenTheMinimisedMainWindowIsRestored) {
    XBTrayIcon::SystemTrayAvailable = [] { return false; };
    createMainWindow();
    HideByMouseAndComeBack(false);
    EXPECT_EQ(messages.texts(), QStringList{"是否备份数据 ?"});
}

TEST_F(TrayIcon, TheIconShowsWhetherTheCallerDisplayIsOpen) {
    createMainWindow();
    auto picture = [] { return MainForm->TrayIcon()->Icon().pixmap(16, 16).toImage(); };
    const QImage closed = picture();
    EXPECT_FALSE(closed.isNull());
    MainForm->ShowCallerDisplayIcon(true);
    const QImage open = picture();
    EXPECT_NE(open, closed);
    MainForm->ShowCallerDisplayIcon(false);
    EXPECT_EQ(picture(), closed);
}

} // namespace
