// Under a window manager (on xcb, beside openbox: tests/support/under-window-manager.sh): a window
// the program opens stands above the window that opened it and is the one the manager makes
// active, and so does a picker above its edit window. Read from the X server's own lists.
#include "tests/frame/FrameFixture.h"

#include "clients/ClientFieldDictionary.h"
#include "clients/EditClientForm.h"
#include "controls/XBTreeView.h"
#include "core/Globals.h"
#include "frame/MainDesktop.h"
#include "frame/MainForm.h"
#include "frame/Startup.h"
#include "tests/support/WidgetEvents.h"
#include "tests/support/WindowScripts.h"

#include <QApplication>
#include <QDate>
#include <QGuiApplication>
#include <QLabel>
#include <QPointer>
#include <QProcess>
#include <QRegularExpression>
#include <QTest>
#include <QTreeWidgetItemIterator>

namespace {

// The window ids of a root window property, in its order.
QList<WId> rootWindows(const char* property) {
    QProcess xprop;
    xprop.start(QStringLiteral("xprop"), {QStringLiteral("-root"), QStringLiteral("-notype"), QString::fromLatin1(property)});
    xprop.waitForFinished(3000);
    QList<WId> out;
    const QString text = QString::fromLatin1(xprop.readAllStandardOutput());
    for (const QRegularExpressionMatch& m : QRegularExpression(QStringLiteral("0x[0-9a-f]+")).globalMatch(text))
        out << WId(m.captured().toULongLong(nullptr, 16));
    return out;
}

// Bottom first: each window above the ones before it, and the active one; empty when it is not
// so (yet).
QString stackingProblem(const QList<QWidget*>& bottomFirst) {
    const QList<WId> stacking = rootWindows("_NET_CLIENT_LIST_STACKING");
    const QList<WId> active = rootWindows("_NET_ACTIVE_WINDOW");
    qsizetype below = -1;
    for (QWidget* w : bottomFirst) {
        const qsizetype at = stacking.indexOf(w->winId());
        if (at < 0) return w->windowTitle() + QStringLiteral(" is not managed");
        if (at < below) return w->windowTitle() + QStringLiteral(" is below its opener");
        below = at;
    }
    if (active.value(0) != bottomFirst.back()->winId()) return bottomFirst.back()->windowTitle() + QStringLiteral(" is not active");
    return {};
}

// Waits for the window manager to settle the windows as given; the problem left, if any.
QString settled(const QList<QWidget*>& bottomFirst) {
    QString problem;
    const bool done = QTest::qWaitFor([&] { return (problem = stackingProblem(bottomFirst)).isEmpty(); }, 5000);
    return done ? QString() : problem;
}

class WindowStacking : public FrameTest {
protected:
    void SetUp() override {
        if (QGuiApplication::platformName() != QLatin1String("xcb"))
            GTEST_SKIP() << "runs beside a window manager only";
        addUser("U1", "张三", "", false);
        seed("INSERT INTO SYS_ID_TABLE VALUES ('不自动数据备份', '是');"
             "INSERT INTO SYS_COMPANY_TABLE (COMPANY_ID, PRIOR_ID, COMPANY_NAME) VALUES ('G001', 'G002', "
             "'禾木科技');"
             "INSERT INTO XB_CLIENT_REGION_TABLE (CLIENT_REGION_ID, PRIOR_ID, CLIENT_REGION_NAME, ORDER_ID) "
             "VALUES ('001','G001','北京',1);"
             "INSERT INTO XB_CLIENT_TABLE (CLIENT_RECORD_ID, CLIENT_ID, CLIENT_NAME, CLIENT_REGION_ID, "
             "STATUS) VALUES ('250101000001','C1','甲','001','未审核')");
        grantBrowse("U1", 1, 1);
        // A modal window no step expects fails the test instead of waiting for an operator.
        ui::setModalScriptFallback([](ui::TForm* f) {
            ADD_FAILURE() << "unexpected window " << f->windowTitle().toStdString();
            return int(ui::mrCancel);
        });
    }
    void TearDown() override { ui::setModalScriptFallback({}); }
    void showMainWindow() {
        createMainWindow();
        SeedClientFieldTable();
        UserId = "U1";
        UserName = "张三";
        Today = QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd")); // as the splash window sets it
        MainForm->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(MainForm));
    }
};

// Answering Yes to the start-up question about unfinished orders: their list opens above the
// drawn main window, active.
TEST_F(WindowStacking, TheStartUpAnswersWindowStandsAboveTheMainWindow) {
    seed("INSERT INTO SYS_ID_TABLE VALUES ('启动派工提醒', '是');"
         "INSERT INTO XB_CLIENT_SERVER_TABLE (SERVER_RECORD_ID, CLIENT_RECORD_ID, SERVER_ID, SERVER_DATE, "
         "STATUS) VALUES ('S1', '250101000001', 'N1', '2020-03-01', '已派工')");
    grantBrowse("U1", 1, 2);
    messages.answer(ui::MsgResult::Yes);
    showMainWindow();
    QWidget* orders = nullptr;
    ASSERT_TRUE(QTest::qWaitFor([&] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->inherits("TClientServerForm") && w->isVisible()) orders = w;
        return orders != nullptr;
    }, 3000));
    ASSERT_EQ(messages.texts().size(), 1);
    EXPECT_TRUE(messages.texts()[0].contains("个未完工的售后派工单")) << messages.texts()[0].toStdString();
    EXPECT_EQ(settled({MainForm, orders}), QString());
}

TEST_F(WindowStacking, OpenedWindowsAndTheirPickersStandAboveTheirOpenersAndAreActive) {
    showMainWindow();
    auto* desktopItem = MainForm->Desktop()->findChild<QLabel*>(QStringLiteral("Label9"));
    ASSERT_NE(desktopItem, nullptr);
    // The client window asks for its sort order as it opens: that question above the main window.
    bool asked = false;
    ui::pushModalScript([&](ui::TForm* order) {
        asked = true;
        EXPECT_EQ(settled({MainForm, order}), QString());
        return int(ui::mrCancel);
    });
    doubleClick(desktopItem, desktopItem->rect().center());
    EXPECT_TRUE(asked);
    QPointer<QWidget> list;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->inherits("TClientForm") && w->isVisible()) list = w;
    ASSERT_TRUE(list);
    EXPECT_EQ(settled({MainForm, list}), QString());

    // The client window's add opens the edit window; its region button (F11) the region picker.
    auto* tree = list->findChild<TXBTreeView*>();
    ASSERT_NE(tree, nullptr);
    for (QTreeWidgetItemIterator it(tree); *it; ++it)
        if (tree->GetTreeNodeID(*it) == QLatin1String("001")) tree->setCurrentItem(*it);
    ASSERT_NE(tree->currentItem(), nullptr);
    bool edited = false, picked = false;
    ui::pushModalScript([&](ui::TForm* edit) {
        edited = true;
        EXPECT_NE(dynamic_cast<TEditClientForm*>(edit), nullptr);
        EXPECT_EQ(settled({MainForm, list, edit}), QString());
        ui::pushModalScript([&](ui::TForm* picker) {
            picked = true;
            EXPECT_EQ(settled({MainForm, list, edit, picker}), QString());
            return int(ui::mrCancel);
        });
        pressKey(edit, Qt::Key_F11);
        // Back in the edit window, which is active again.
        EXPECT_EQ(settled({MainForm, list, edit}), QString());
        pressKey(edit, Qt::Key_F9);
        return int(ui::mrCancel);
    });
    pressKey(list, Qt::Key_F5);
    EXPECT_TRUE(edited);
    EXPECT_TRUE(picked);
    EXPECT_EQ(settled({MainForm, list}), QString());
    list->close();
    QCoreApplication::sendPostedEvents();
}

} // namespace
