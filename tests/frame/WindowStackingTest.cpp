// Under a window manager (on xcb, beside openbox: tests/support/under-window-manager.sh): a window
// the program opens stands above the window that opened it and is the one the manager makes
// active, and so does a picker above its edit window; windows are placed by their frames and
// kept on the screen; each window's title bar asks for the buttons it is given, and a modal window
// the manager minimises comes back. Read from the X server's own lists, properties and geometry.
#include "tests/frame/FrameFixture.h"

#include "base/XBDForm.h"
#include "base/XBFormActions.h"
#include "calls/CallerDisplayLink.h"
#include "calls/ShowClientPhoneForm.h"
#include "clients/ClientFieldDictionary.h"
#include "clients/EditClientForm.h"
#include "clients/SelectClientFileForm.h"
#include "controls/EditButton.h"
#include "controls/FontDialog.h"
#include "controls/XBDBComboEdit.h"
#include "controls/XBFindForm.h"
#include "controls/XBTreeView.h"
#include "core/FileDialogs.h"
#include "core/Globals.h"
#include "core/Messages.h"
#include "core/ProgressWindow.h"
#include "core/XBQuery.h"
#include "dispatch/EditClientServerForm.h"
#include "dispatch/SelectClientServerFieldForm.h"
#include "dispatch/ServerFieldLayout.h"
#include "dispatch/SetClientServerFieldForm.h"
#include "frame/MainCommands.h"
#include "frame/MainDesktop.h"
#include "frame/MainForm.h"
#include "frame/SetTitleNameForm.h"
#include "frame/Startup.h"
#include "frame/XBTrayIcon.h"
#include "maintenance/DeleteDataForm.h"
#include "platform/phone/PhoneDevice.h"
#include "platform/report/PageSetupDialog.h"
#include "platform/system/FaultPoints.h"
#include "records/EditAttachmentForm.h"
#include "reports/CreportForm.h"
#include "reports/MarginForm.h"
#include "reports/PrevForm.h"
#include "staff/SelectEndproductTypeForm.h"
#include "tests/frame/WindowTitleButtons.h"
#include "tests/support/OpenedDocuments.h"
#include "tests/support/TitleBarHints.h"
#include "tests/support/WidgetEvents.h"
#include "tests/support/WindowScripts.h"
#include "visits/SelectClientDemandFieldForm.h"
#include <QImage>
#include <QRadioButton>

#include <QApplication>
#include <QDate>
#include <QDialog>
#include <QDir>
#include <QFileDialog>
#include <QGuiApplication>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidgetItemIterator>
#include <cmath>
#include <xcb/xcb.h>

namespace {

// The window ids of a root window property, in its order.
QList<WId> rootWindows(const char* property) {
    QProcess xprop;
    xprop.start(QStringLiteral("xprop"),
                {QStringLiteral("-root"), QStringLiteral("-notype"), QString::fromLatin1(property)});
    xprop.waitForFinished(3000);
    QList<WId> out;
    const QString text = QString::fromLatin1(xprop.readAllStandardOutput());
    for (const QRegularExpressionMatch& m :
         QRegularExpression(QStringLiteral("0x[0-9a-f]+")).globalMatch(text))
        out << WId(m.captured().toULongLong(nullptr, 16));
    return out;
}

QString xOutput(const QString& program, const QStringList& args) {
    QProcess p;
    p.start(program, args);
    p.waitForFinished(3000);
    return QString::fromLatin1(p.readAllStandardOutput());
}

// The window's client rectangle on the X server.
QRect serverClient(WId id) {
    const QString info = xOutput(QStringLiteral("xwininfo"), {QStringLiteral("-id"), QString::number(id)});
    const auto number = [&](const char* key) {
        return QRegularExpression(QLatin1String(key) + QStringLiteral(":\\s*(-?\\d+)"))
            .match(info)
            .captured(1)
            .toInt();
    };
    return {number("Absolute upper-left X"), number("Absolute upper-left Y"), number("Width"),
            number("Height")};
}

// The frame the window manager drew around the window: its client and the frame extents it set.
QRect serverFrame(WId id) {
    const QString extents =
        xOutput(QStringLiteral("xprop"), {QStringLiteral("-id"), QString::number(id),
                                          QStringLiteral("-notype"), QStringLiteral("_NET_FRAME_EXTENTS")});
    QList<int> e; // left, right, top, bottom
    for (const QRegularExpressionMatch& m :
         QRegularExpression(QStringLiteral("\\d+")).globalMatch(extents.section('=', 1)))
        e << m.captured().toInt();
    const QRect client = serverClient(id);
    return e.size() == 4 ? client.adjusted(-e[0], -e[2], e[1], e[3]) : QRect();
}

// Where a window the main window opens puts its frame: its top from the heights of the main
// window's frame and its own, its left from the main window's client width; moved onto the
// screen's available area where it runs past it.
QPoint childFramePlace(WId main, const QRect& frame) {
    const auto halfEven = [](double v) { return int(std::nearbyint(v)); };
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    const int left = std::max(2, halfEven((serverClient(main).width() - frame.width()) / 2.0 - 1));
    return {std::max(area.left(), std::min(left, area.right() - frame.width() + 1)),
            std::min(90, halfEven((serverFrame(main).height() - frame.height()) / 2.0 + 5))};
}

// Waits until the window's frame stands where childFramePlace puts it; where it stands and should
// stand when it does not.
QString notPlacedAsChild(QWidget* w) {
    QRect frame;
    QPoint expected;
    if (QTest::qWaitFor(
            [&] {
                frame = serverFrame(w->winId());
                expected = childFramePlace(MainForm->winId(), frame);
                return frame.topLeft() == expected;
            },
            5000))
        return {};
    QString text;
    QDebug(&text) << w->windowTitle() << "frame at" << frame.topLeft() << "expected" << expected;
    return text;
}

// Waits until the window's frame is centred across the main window's frame with its top at 50,
// where a record window opens; where it stands when it does not.
QString notCentredAtTop50(QWidget* w) {
    QRect frame, main;
    if (QTest::qWaitFor(
            [&] {
                frame = serverFrame(w->winId());
                main = serverFrame(MainForm->winId());
                return frame.top() == 50 && std::abs(frame.center().x() - main.center().x()) <= 1;
            },
            5000))
        return {};
    QString text;
    QDebug(&text) << w->windowTitle() << "frame" << frame << "over" << main;
    return text;
}

QString windowState(WId id) {
    return xOutput(QStringLiteral("xprop"),
                   {QStringLiteral("-id"), QString::number(id), QStringLiteral("_NET_WM_STATE")});
}

// Where the frame runs off the screen's available area; empty when it lies on it.
QString offTheScreen(QWidget* w) {
    const QRect frame = serverFrame(w->winId());
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    if (frame.isValid() && area.contains(frame)) return {};
    QString text;
    QDebug(&text) << w->windowTitle() << frame << "off" << area;
    return text;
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
    if (active.value(0) != bottomFirst.back()->winId() || QApplication::activeWindow() != bottomFirst.back())
        return bottomFirst.back()->windowTitle() + QStringLiteral(" is not active");
    return {};
}

// The title-bar buttons the windows' Motif hints on the X server ask for, against those each is
// given, and against the hints its window flags make offscreen; empty when all agree.
QString titleBarProblems(const QList<QWidget*>& windows) {
    QStringList out;
    for (QWidget* w : windows) {
        const std::optional<TMotifHints> hints = ServerMotifHints(w->winId());
        QStringList problems;
        if (!hints)
            problems << QStringLiteral("no _MOTIF_WM_HINTS");
        else {
            problems << TitleButtonProblems(w, OfferedButtons(*hints));
            if (OfferedButtons(*hints) != OfferedButtonsOf(w->windowFlags()))
                problems << QStringLiteral("its flags ask for %1 offscreen")
                                .arg(ButtonNames(OfferedButtonsOf(w->windowFlags())));
        }
        for (const QString& p : problems)
            out << QStringLiteral("%1 %2: %3")
                       .arg(QString::fromLatin1(w->metaObject()->className()), w->windowTitle(), p);
    }
    return out.join(QLatin1Char('\n'));
}

// Waits for the window manager to settle the windows as given; the problem left, if any, or else
// what their title bars ask for wrongly.
QString settled(const QList<QWidget*>& bottomFirst) {
    QString problem;
    const bool done =
        QTest::qWaitFor([&] { return (problem = stackingProblem(bottomFirst)).isEmpty(); }, 5000);
    return done ? titleBarProblems(bottomFirst) : problem;
}

// Asks the window manager to minimise the window, as a task bar does (WM_CHANGE_STATE, iconic).
void minimiseThroughWindowManager(QWidget* w) {
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    ASSERT_NE(x11, nullptr);
    xcb_connection_t* c = x11->connection();
    const QByteArray name("WM_CHANGE_STATE");
    xcb_intern_atom_reply_t* atom =
        xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, uint16_t(name.size()), name.constData()), nullptr);
    ASSERT_NE(atom, nullptr);
    xcb_client_message_event_t e{};
    e.response_type = XCB_CLIENT_MESSAGE;
    e.format = 32;
    e.window = xcb_window_t(w->winId());
    e.type = atom->atom;
    e.data.data32[0] = 3; // IconicState
    free(atom);
    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
    xcb_send_event(c, 0, screen->root,
                   XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                   reinterpret_cast<const char*>(&e));
    xcb_flush(c);
}

// Notes that the window it watches was minimised.
class MinimisedWatch : public QObject {
public:
    bool seen = false;
    bool eventFilter(QObject* o, QEvent* e) override {
        if (e->type() == QEvent::WindowStateChange && static_cast<QWidget*>(o)->isMinimized()) seen = true;
        return false;
    }
};
// Minimises the window through the window manager; whether the manager did within `ms`.
bool minimiseThroughWindowManagerAndWait(QWidget* w, int ms) {
    MinimisedWatch watch;
    w->installEventFilter(&watch);
    minimiseThroughWindowManager(w);
    const bool seen = QTest::qWaitFor([&] { return watch.seen; }, ms);
    w->removeEventFilter(&watch);
    return seen;
}
// The bottom of the main window's menu bar on the screen.
int menuBottom() {
    const QMenuBar* menus = MainForm->findChild<QMenuBar*>();
    return menus ? menus->mapToGlobal(QPoint(0, menus->height())).y() - 1 : 0;
}

// Waits until the window's frame is centred on its owner's frame, moved as far as needed to lie
// on the screen's available area below the main menu; where it stands when it does not.
QString notCentredOnOwner(QWidget* w, QWidget* owner) {
    QRect frame, expected;
    if (QTest::qWaitFor(
            [&] {
                frame = serverFrame(w->winId());
                QRect area = QGuiApplication::primaryScreen()->availableGeometry();
                area.setTop(menuBottom() + 1);
                expected = frame;
                expected.moveCenter(serverFrame(owner->winId()).center());
                expected.moveLeft(qBound(area.left(), expected.left(), area.right() - expected.width() + 1));
                expected.moveTop(qBound(area.top(), expected.top(), area.bottom() - expected.height() + 1));
                return frame.isValid() && (frame.topLeft() - expected.topLeft()).manhattanLength() <= 2;
            },
            5000))
        return {};
    QString text;
    QDebug(&text) << w->windowTitle() << "frame" << frame << "expected" << expected << "menu bottom"
                  << menuBottom();
    return text;
}

// Waits until the window's frame is centred on the screen's available area; where it stands when
// it does not.
QString notCentredOnScreen(QWidget* w) {
    const QPoint middle = QGuiApplication::primaryScreen()->availableGeometry().center();
    QRect frame;
    if (QTest::qWaitFor(
            [&] {
                frame = serverFrame(w->winId());
                return (frame.center() - middle).manhattanLength() <= 2;
            },
            3000))
        return {};
    QString text;
    QDebug(&text) << w->windowTitle() << "frame" << frame << "screen middle" << middle;
    return text;
}

// What is wrong with the place of a client picker owned by `list`: it stands centred on the list,
// below the main menu; empty when it does.
QString clientPickerMisplaced(QWidget* picker, QWidget* list) {
    if (picker->windowTitle() != QStringLiteral("客户选择和录入编辑窗口"))
        return QStringLiteral("not the client picker: ") + picker->windowTitle();
    if (const QString off = notCentredOnOwner(picker, list); !off.isEmpty()) return off;
    if (serverFrame(picker->winId()).top() <= menuBottom()) return QStringLiteral("over the main menu");
    return {};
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
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            for (QWidget* w : QApplication::topLevelWidgets())
                if (w->inherits("TClientServerForm") && w->isVisible()) orders = w;
            return orders != nullptr;
        },
        3000));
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

// A list window is placed by the frames of both windows: its frame's top from the heights of the
// main window's frame and its own, its left from the main window's client width; the main window
// stays maximised and its menu bar can be reached.
TEST_F(WindowStacking, AListWindowIsPlacedByTheFramesOfBothWindows) {
    showMainWindow();
    ui::pushModalScript([](ui::TForm*) { return int(ui::mrCancel); }); // the sort order question
    auto* desktopItem = MainForm->Desktop()->findChild<QLabel*>(QStringLiteral("Label9"));
    ASSERT_NE(desktopItem, nullptr);
    doubleClick(desktopItem, desktopItem->rect().center());
    QPointer<QWidget> list;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->inherits("TClientForm") && w->isVisible()) list = w;
    ASSERT_TRUE(list);
    EXPECT_EQ(settled({MainForm, list}), QString());
    EXPECT_EQ(notPlacedAsChild(list), QString());
    const QRect frame = serverFrame(list->winId());
    EXPECT_TRUE(windowState(MainForm->winId()).contains("_NET_WM_STATE_MAXIMIZED_VERT"));
    QMenuBar* menus = MainForm->findChild<QMenuBar*>();
    ASSERT_NE(menus, nullptr);
    for (QAction* menu : menus->actions()) {
        const QPoint centre = menus->mapToGlobal(menus->actionGeometry(menu).center());
        EXPECT_FALSE(frame.contains(centre)) << menu->text().toStdString() << " lies under the list";
    }
    list->close();
    QCoreApplication::sendPostedEvents();
}

// The template designer opens maximised and stays so once the manager has framed it, its tool-bar
// commands all in view; restored, its frame stands in the middle of the screen.
TEST_F(WindowStacking, TheTemplateDesignerOpensMaximisedAndIsRestoredToTheScreensMiddle) {
    showMainWindow();
    auto designer = std::make_unique<TCreportForm>(MainForm);
    designer->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(designer.get()));
    const WId id = designer->winId();
    const auto maximised = [&] {
        const QString state = windowState(id);
        return state.contains("_NET_WM_STATE_MAXIMIZED_VERT") &&
               state.contains("_NET_WM_STATE_MAXIMIZED_HORZ");
    };
    EXPECT_TRUE(QTest::qWaitFor(maximised, 5000)) << windowState(id).toStdString();
    QTest::qWait(300); // a late placement would take the maximised state away
    EXPECT_TRUE(maximised()) << windowState(id).toStdString();
    EXPECT_TRUE(designer->isMaximized());
    for (QToolBar* bar : designer->findChildren<QToolBar*>())
        for (QAction* a : bar->actions())
            EXPECT_TRUE(bar->widgetForAction(a)->isVisible()) << a->text().toStdString();

    designer->showNormal();
    const QRect screen = designer->screen()->availableGeometry();
    QRect frame;
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            frame = serverFrame(id);
            return !maximised() && std::abs(frame.center().x() - screen.center().x()) <= 1 &&
                   std::abs(frame.center().y() - screen.center().y()) <= 1;
        },
        5000))
        << "frame " << frame.x() << "," << frame.y() << " " << frame.width() << "x" << frame.height();
    designer->close();
    QCoreApplication::sendPostedEvents();
}

// A window whose frame the manager draws other than the main window's (borders, a resize handle)
// is placed by its own frame, though it was first placed by the main window's: the password
// change window's frame top is held at 90.
TEST_F(WindowStacking, AChildWindowIsPlacedByItsOwnFrame) {
    showMainWindow();
    MainForm->RunCommand(QStringLiteral("CHANGEPASSWORDMENU"));
    QPointer<QWidget> form;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->inherits("TPasswordChangeForm") && w->isVisible()) form = w;
    ASSERT_TRUE(form);
    EXPECT_EQ(settled({MainForm, form}), QString());
    EXPECT_EQ(notPlacedAsChild(form), QString());
    EXPECT_EQ(childFramePlace(MainForm->winId(), serverFrame(form->winId())).y(), 90);
    form->close();
    QCoreApplication::sendPostedEvents();
}

// The management window dragged low: the order window it opens stands above it with its frame on
// the screen, centred across the main window at top 50, and the order window's client picker, owned by the
// management window, keeps the order window above the management window and stands centred on
// the management window, moved onto the screen below the main menu (not over the order window,
// which stands near the top).
TEST_F(WindowStacking, WindowsOpenedFromTheManagementWindowStayAboveItAndOnTheScreen) {
    grantBrowse("U1", 1, 2);
    showMainWindow();
    ui::pushModalScript([](ui::TForm*) { return int(ui::mrCancel); }); // the sort order question
    MainForm->RunCommand(QStringLiteral("N53"));
    QPointer<QWidget> list;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->inherits("TClientServerForm") && w->isVisible()) list = w;
    ASSERT_TRUE(list);
    EXPECT_EQ(settled({MainForm, list}), QString());
    list->move(list->x(), 500);
    ASSERT_TRUE(QTest::qWaitFor([&] { return serverFrame(list->winId()).top() >= 480; }, 3000));

    bool picked = false;
    ui::pushModalScript([&](ui::TForm* edit) {
        EXPECT_EQ(settled({MainForm, list, edit}), QString());
        QString off;
        EXPECT_TRUE(QTest::qWaitFor([&] { return (off = offTheScreen(edit)).isEmpty(); }, 3000))
            << off.toStdString();
        EXPECT_EQ(notCentredAtTop50(edit), QString());
        // The picker asks for a find condition and a sort order first.
        for (int question = 0; question < 2; ++question)
            ui::pushModalScript([&](ui::TForm* asked) {
                EXPECT_EQ(settled({MainForm, list, edit, asked}), QString());
                return int(ui::mrCancel);
            });
        ui::pushModalScript([&](ui::TForm* picker) {
            picked = true;
            EXPECT_EQ(settled({MainForm, list, edit, picker}), QString());
            EXPECT_EQ(clientPickerMisplaced(picker, list), QString());
            return int(ui::mrCancel);
        });
        static_cast<TEditClientServerForm*>(edit)->Fields().ComboEdit("CLIENT_NAME")->ButtonClick();
        EXPECT_EQ(settled({MainForm, list, edit}), QString());
        clickButton(edit->findChild<QAbstractButton*>(QStringLiteral("button_cancel")));
        return int(ui::mrCancel);
    });
    pressKey(list, Qt::Key_F5);
    EXPECT_TRUE(picked);
    list->close();
    QCoreApplication::sendPostedEvents();
}

// The caller display started and a call from a number delivered: its window is shown.
TCallerDisplayLink* ringFromANumber() {
    TCallerDisplayLink* link = MainForm->CallerDisplayLink();
    if (!link) return nullptr;
    link->ShowLinkState(true);
    TCallerDisplayEvent e;
    e.EventType = CallerDisplayEventType::CallerNumber;
    e.EventText = "13800001111";
    link->HandleCallerDisplayEvent(e);
    link->TimerTimer();
    return link;
}

// The incoming-call window stays on top; the client display it opens stands above it.
TEST_F(WindowStacking, AWindowOpenedFromTheCallWindowStandsAboveIt) {
    grantBrowse("U1", 1, 6);
    showMainWindow();
    TCallerDisplayLink* link = ringFromANumber();
    ASSERT_NE(link, nullptr);
    QPointer<QWidget> call = link->IncomingCallWindow();
    ASSERT_TRUE(call);
    EXPECT_EQ(settled({MainForm, call}), QString());
    bool shown = false;
    ui::pushModalScript([&](ui::TForm* order) { // the sort order question
        EXPECT_EQ(settled({call, order}), QString());
        return int(ui::mrCancel);
    });
    ui::pushModalScript([&](ui::TForm* display) {
        shown = true;
        EXPECT_EQ(display->windowTitle(), "客户资料显示窗口");
        EXPECT_EQ(settled({call, display}), QString());
        EXPECT_EQ(offTheScreen(display), QString());
        return int(ui::mrCancel);
    });
    clickButton(call->findChild<QAbstractButton*>(QStringLiteral("SpeedButton1")));
    EXPECT_TRUE(shown);
    EXPECT_EQ(settled({call}), QString());
    link->CloseIncomingCallWindow();
}

// The shown top-level window of that class, if any.
QWidget* shownWindow(const char* className) {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->inherits(className) && w->isVisible()) return w;
    return nullptr;
}

// Runs the menu command of a list window (its sort order question answered Cancel when it asks
// one) and returns the window, which stands above the main window.
QPointer<QWidget> openListWindow(const QString& item, const char* className, bool asksOrder = true) {
    if (asksOrder) ui::pushModalScript([](ui::TForm*) { return int(ui::mrCancel); });
    MainForm->RunCommand(item);
    QPointer<QWidget> list = shownWindow(className);
    if (list) EXPECT_EQ(settled({MainForm, list}), QString());
    return list;
}

// The return-visit window's client choice: the picker, owned by the return-visit list, stands
// centred on that list below the main menu, above the return-visit window.
TEST_F(WindowStacking, TheReturnVisitWindowsClientPickerIsCentredOnTheListBelowTheMenu) {
    grantBrowse("U1", 1, 4);
    showMainWindow();
    const QPointer<QWidget> list = openListWindow(QStringLiteral("N23"), "TClientDemandForm");
    ASSERT_TRUE(list);
    bool picked = false;
    ui::pushModalScript([&](ui::TForm* edit) {
        EXPECT_EQ(settled({MainForm, list, edit}), QString());
        ui::setModalScriptFallback([&](ui::TForm* shown) {
            // The picker asks for a find condition and a sort order first.
            if (shown->windowTitle() != QStringLiteral("客户选择和录入编辑窗口")) return int(ui::mrCancel);
            picked = true;
            EXPECT_EQ(settled({MainForm, list, edit, shown}), QString());
            EXPECT_EQ(clientPickerMisplaced(shown, list), QString());
            return int(ui::mrCancel);
        });
        clickButton(edit->findChild<QAbstractButton*>(QStringLiteral("Button_Client")));
        clickButton(edit->findChild<QAbstractButton*>(QStringLiteral("button_cancel")));
        return int(ui::mrCancel);
    });
    pressKey(list, Qt::Key_F5);
    EXPECT_TRUE(picked);
    list->close();
    QCoreApplication::sendPostedEvents();
}

// The file dialog of a client document's record window: in front of that window and centred over
// it, below the main menu.
TEST_F(WindowStacking, TheDocumentWindowsFileDialogIsCentredOnTheRecordWindowBelowTheMenu) {
    showMainWindow();
    const QPointer<TXBDForm> clients =
        static_cast<TXBDForm*>(openListWindow(QStringLiteral("N13"), "TClientForm").data());
    ASSERT_TRUE(clients);
    XBOpenQuery(clients->Query);
    // Freed before the client window, which owns it.
    auto documents = std::make_unique<TSelectClientFileForm>(clients);
    documents->MasterQuery = clients->Query;
    documents->Rights.AddRight = true;
    bool asked = false;
    ui::pushModalScript([&](ui::TForm* list) {
        EXPECT_EQ(settled({MainForm, clients, list}), QString());
        ui::pushModalScript([&](ui::TForm* record) {
            EXPECT_EQ(settled({MainForm, clients, list, record}), QString());
            onShownWindow<QFileDialog>(
                [&](QFileDialog* dialog) {
                    asked = true;
                    EXPECT_EQ(settled({MainForm, clients, list, record, dialog}), QString());
                    EXPECT_EQ(notCentredOnOwner(dialog, record), QString());
                    EXPECT_GT(serverFrame(dialog->winId()).top(), menuBottom());
                },
                [](QFileDialog* dialog) { dialog->reject(); });
            clickButton(static_cast<TEditAttachmentForm*>(record)->FileEdit->Button());
            clickButton(record->findChild<QAbstractButton*>(QStringLiteral("button_cancel")));
            return int(ui::mrCancel);
        });
        pressKey(list, Qt::Key_F5);
        return int(ui::mrCancel);
    });
    documents->showModal();
    documents.reset();
    EXPECT_TRUE(asked);
    clients->close();
    QCoreApplication::sendPostedEvents();
}

// The value list a reminder's record window opens stands in the screen's middle, not over the
// reminder list behind the record window.
TEST_F(WindowStacking, TheValueListOfARecordWindowIsCentredOnTheScreen) {
    grantBrowse("U1", 1, 5);
    showMainWindow();
    const QPointer<QWidget> list = openListWindow(QStringLiteral("N45"), "TClientAwakeForm", false);
    ASSERT_TRUE(list);
    // Off the screen's middle, so that a window centred on the list is not.
    list->resize(700, 400);
    list->move(20, 200);
    ASSERT_TRUE(QTest::qWaitFor([&] { return serverFrame(list->winId()).left() < 100; }, 3000));
    QString problem = QStringLiteral("no value list");
    ui::pushModalScript([&](ui::TForm* edit) {
        EXPECT_EQ(settled({MainForm, list, edit}), QString());
        ui::pushModalScript([&](ui::TForm* values) {
            EXPECT_EQ(values->windowTitle(), "提醒内容数据选择编辑窗口");
            EXPECT_EQ(settled({MainForm, list, edit, values}), QString());
            problem = notCentredOnScreen(values);
            return int(ui::mrCancel);
        });
        auto* content = edit->findChild<TXBDBComboEdit*>(QStringLiteral("XBDBComboEdit15"));
        EXPECT_NE(content, nullptr);
        if (content) clickButton(content->Button());
        clickButton(edit->findChild<QAbstractButton*>(QStringLiteral("button_cancel")));
        return int(ui::mrCancel);
    });
    pressKey(list, Qt::Key_F5);
    EXPECT_EQ(problem, QString());
    list->close();
    QCoreApplication::sendPostedEvents();
}

// "导到Excel" of the stay-on-top print preview with no program for the workbook: after the save
// dialog the box that tells where the file went is owned by the preview and stands above it,
// though no window was active when it came.
TEST_F(WindowStacking, TheBoxAfterTheExportsSaveDialogStandsAboveThePreview) {
    showMainWindow();
    IsSystemUser = true;
    const QPointer<QWidget> users = openListWindow(QStringLiteral("USERMENU"), "TUserForm", false);
    ASSERT_TRUE(users);
    pressKey(users, Qt::Key_F11);
    QPointer<TPrevForm> preview;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* p = qobject_cast<TPrevForm*>(w); p && p->isVisible()) preview = p;
    ASSERT_TRUE(preview);
    EXPECT_EQ(settled({users, preview}), QString());

    OpenedDocuments opened;
    opened.result = false;
    const QString chosen = home.path() + QStringLiteral("/用户.xlsx");
    // The save dialog: a real window in front of the preview, made active, then closed.
    setFileDialogHook([&](const FileDialogRequest&) {
        QDialog dialog(preview);
        dialog.resize(300, 200);
        QTimer::singleShot(0, &dialog, [&] {
            EXPECT_EQ(settled({preview, &dialog}), QString());
            dialog.accept();
        });
        dialog.exec();
        return chosen;
    });
    // The box really shown, for the window manager to stack it.
    ui::setMessageHook({});
    QString text, stacking = QStringLiteral("no box");
    onShownWindow<QMessageBox>(
        [&](QMessageBox* box) {
            text = box->text();
            stacking = settled({users, preview, box});
        },
        [](QMessageBox* box) { box->button(QMessageBox::Ok)->click(); });
    clickButton(preview->Button_Excel);
    InstallMessageLog();
    setFileDialogHook({});
    EXPECT_EQ(text, "没有打开Excel文件的程序,文件已保存为 " + QDir::toNativeSeparators(chosen));
    EXPECT_EQ(stacking, QString());
    preview->close();
    users->close();
    QCoreApplication::sendPostedEvents();
}

// A call while the order window is open modally: the call window stays away, so the order window
// keeps the front and its keys, and the status bar tells of the call; when the order window has
// closed, the call comes up in the call window, active, and the status bar is as before.
TEST_F(WindowStacking, ACallDuringAModalEditWaitsInTheStatusBarAndComesUpAfterIt) {
    grantBrowse("U1", 1, 2);
    grantBrowse("U1", 1, 6);
    showMainWindow();
    TCallerDisplayLink* link = MainForm->CallerDisplayLink();
    ASSERT_NE(link, nullptr);
    link->ShowLinkState(true);
    const QString statusBefore = MainForm->StatusPanelText(0);
    const QPointer<QWidget> list = openListWindow(QStringLiteral("N53"), "TClientServerForm");
    ASSERT_TRUE(list);
    bool edited = false;
    ui::pushModalScript([&](ui::TForm* edit) {
        edited = true;
        EXPECT_EQ(settled({MainForm, list, edit}), QString());
        TCallerDisplayEvent e;
        e.EventType = CallerDisplayEventType::CallerNumber;
        e.EventText = "13800001111";
        link->HandleCallerDisplayEvent(e);
        link->TimerTimer();
        QTest::qWait(300);
        QWidget* call = link->IncomingCallWindow();
        EXPECT_FALSE(call && call->isVisible()) << "the call window covers the order window";
        EXPECT_EQ(settled({MainForm, list, edit}), QString());
        EXPECT_EQ(MainForm->StatusPanelText(0), WaitingCallsText.arg(1).arg("13800001111"));
        clickButton(edit->findChild<QAbstractButton*>(QStringLiteral("button_cancel")));
        return int(ui::mrCancel);
    });
    pressKey(list, Qt::Key_F5);
    EXPECT_TRUE(edited);
    link->TimerTimer();
    QPointer<TShowClientPhoneForm> call = link->IncomingCallWindow();
    ASSERT_TRUE(call);
    EXPECT_TRUE(call->isVisible());
    EXPECT_EQ(settled({list, call}), QString());
    EXPECT_EQ(call->Query->RecordCount(), 1);
    EXPECT_EQ(MainForm->StatusPanelText(0), statusBefore);
    link->CloseIncomingCallWindow();
    list->close();
    QCoreApplication::sendPostedEvents();
}

// Every list window opened from the menu keeps its frame, as the window manager draws it, inside
// the screen's available area (run at 1366x768 and 1280x1024).
TEST_F(WindowStacking, ListWindowsOpenedFromTheMenuLieInsideTheScreen) {
    for (int program = 2; program <= 6; ++program) // the client list's right is granted already
        grantBrowse("U1", 1, program);
    showMainWindow();
    ui::setModalScriptFallback([](ui::TForm*) { return int(ui::mrCancel); }); // questions as they open
    messages.fallback = ui::MsgResult::No;
    for (const char* item : {"N13", "N53", "N14", "N23", "N45", "N44"}) {
        const TMainCommand* command = MainForm->Command(QString::fromLatin1(item));
        ASSERT_NE(command, nullptr) << item;
        MainForm->RunCommand(command->Item);
        const QPointer<QWidget> list = shownWindow(command->ClassName.toLatin1().constData());
        ASSERT_TRUE(list) << item;
        QString off;
        EXPECT_TRUE(QTest::qWaitFor([&] { return (off = offTheScreen(list)).isEmpty(); }, 3000))
            << item << ": " << off.toStdString();
        list->close();
        QCoreApplication::sendPostedEvents();
        EXPECT_TRUE(QTest::qWaitFor([&] { return !list || !list->isVisible(); }, 2000)) << item;
    }
    messages.texts();
}

// Without a notification area "隐藏主窗口" minimises the main window; "显示窗口" brings it back
// maximised as it was, and active.
TEST_F(WindowStacking, TheTrayCommandBringsBackTheMinimisedMainWindow) {
    XBTrayIcon::SystemTrayAvailable = [] { return false; };
    showMainWindow();
    EXPECT_EQ(settled({MainForm}), QString());
    MainForm->HideToTray();
    ASSERT_TRUE(QTest::qWaitFor(
        [] { return windowState(MainForm->winId()).contains("_NET_WM_STATE_HIDDEN"); }, 3000));
    MainForm->PopupMenu()->actions().first()->trigger();
    EXPECT_EQ(settled({MainForm}), QString());
    const QString state = windowState(MainForm->winId());
    EXPECT_FALSE(state.contains("_NET_WM_STATE_HIDDEN")) << state.toStdString();
    EXPECT_TRUE(state.contains("_NET_WM_STATE_MAXIMIZED_VERT")) << state.toStdString();
    EXPECT_FALSE(MainForm->isMinimized());
    XBTrayIcon::SystemTrayAvailable = {};
}

// A modal window minimised through the window manager (openbox offers minimise whatever the hints
// say) comes back at once, in front of the main window and active, so the program never waits on
// a window nobody can see.
TEST_F(WindowStacking, AMinimisedModalWindowComesBackInFrontAndActive) {
    showMainWindow();
    EXPECT_EQ(settled({MainForm}), QString());
    TSetTitleNameForm form;
    form.DemandTitleText = QStringLiteral("回访");
    bool ran = false;
    ui::pushModalScript([&](ui::TForm* shown) {
        ran = true;
        EXPECT_EQ(settled({MainForm, shown}), QString());
        EXPECT_TRUE(minimiseThroughWindowManagerAndWait(shown, 3000)) << "the manager did not minimise it";
        EXPECT_EQ(settled({MainForm, shown}), QString());
        EXPECT_TRUE(QTest::qWaitFor(
            [&] { return !windowState(shown->winId()).contains("_NET_WM_STATE_HIDDEN"); }, 3000))
            << windowState(shown->winId()).toStdString();
        EXPECT_FALSE(windowState(MainForm->winId()).contains("_NET_WM_STATE_HIDDEN"));
        EXPECT_FALSE(shown->isMinimized());
        return int(ui::mrCancel);
    });
    form.showModal();
    EXPECT_TRUE(ran);
    EXPECT_EQ(settled({MainForm}), QString());
}

// The employee record window opens with its frame's top at 50 and, minimised and back, stands at
// 160.
TEST_F(WindowStacking, TheEmployeeRecordWindowComesBackFromMinimisedAtTop160) {
    grantBrowse("U1", 3, 2);
    showMainWindow();
    const QPointer<QWidget> list = openListWindow(QStringLiteral("N38"), "TEmployeeForm");
    ASSERT_TRUE(list);
    bool ran = false;
    ui::pushModalScript([&](ui::TForm* record) {
        ran = true;
        EXPECT_EQ(record->metaObject()->className(), QByteArray("TEditEmployeeForm"));
        EXPECT_EQ(settled({MainForm, list, record}), QString());
        EXPECT_EQ(serverFrame(record->winId()).y(), 50);
        EXPECT_TRUE(minimiseThroughWindowManagerAndWait(record, 3000)) << "the manager did not minimise it";
        EXPECT_EQ(settled({MainForm, list, record}), QString());
        QRect frame;
        EXPECT_TRUE(QTest::qWaitFor([&] { return (frame = serverFrame(record->winId())).y() == 160; }, 3000))
            << frame.y();
        pressKey(record, Qt::Key_F9);
        return int(ui::mrCancel);
    });
    pressKey(list, Qt::Key_F5);
    EXPECT_TRUE(ran);
    list->close();
    QCoreApplication::sendPostedEvents();
}

// The find window, the type pickers and the field designers with their slot dialogs stand in the
// screen's middle whatever window opens or owns them (a picker's find, opened from a record window
// near the top of the screen).
TEST_F(WindowStacking, TheFindWindowPickersAndDesignersAreCentredOnTheScreen) {
    showMainWindow();
    ui::TForm opener(MainForm);
    opener.setWindowTitle(QStringLiteral("opener"));
    opener.resize(300, 150);
    opener.move(10, 60);
    opener.show();
    EXPECT_EQ(settled({MainForm, &opener}), QString());
    TXBFindForm find(&opener);
    TSelectEndproductTypeForm picker(&opener);
    TSetClientServerFieldForm designer(&opener);
    TSelectClientServerFieldForm slot(&opener);
    TSelectClientDemandFieldForm visitSlot;
    for (ui::TForm* window :
         std::initializer_list<ui::TForm*>{&find, &picker, &designer, &slot, &visitSlot}) {
        QString problem = QStringLiteral("not shown");
        ui::pushModalScript([&](ui::TForm* shown) {
            EXPECT_EQ(settled({MainForm, &opener, shown}), QString());
            problem = notCentredOnScreen(shown);
            return int(ui::mrCancel);
        });
        window->showModal();
        EXPECT_EQ(problem, QString()) << window->windowTitle().toStdString();
    }
}

// The page set-up (no system printer: the program's own dialog) stands above the margins window
// it is opened from, centred on it below the menu.
TEST_F(WindowStacking, ThePageSetUpStandsAboveTheMarginsWindowCentredOnIt) {
    showMainWindow();
    std::unique_ptr<TMarginForm> margins(TMorvikForm::CreateGuarded<TMarginForm>(MainForm));
    QString stacking = QStringLiteral("no dialog"), placement = QStringLiteral("no dialog");
    ui::pushModalScript([&](ui::TForm* shown) {
        EXPECT_EQ(settled({MainForm, shown}), QString());
        QPointer<QTimer> poll = onShownWindow<prn::TPageSetupDialog>(
            [&](prn::TPageSetupDialog* d) {
                stacking = settled({MainForm, shown, d});
                placement = notCentredOnOwner(d, shown);
            },
            [](prn::TPageSetupDialog* d) { d->reject(); });
        clickButton(margins->SetupButton);
        delete poll;
        return int(ui::mrCancel);
    });
    margins->showModal();
    EXPECT_EQ(stacking, QString());
    EXPECT_EQ(placement, QString());
}

// Minimises the window through the window manager; whether the manager minimised it, and whether
// it is still hidden after waiting for it to come back.
std::pair<bool, bool> minimiseAndWaitForItsReturn(QWidget* window) {
    const bool minimised = minimiseThroughWindowManagerAndWait(window, 10000);
    const bool hidden = !QTest::qWaitFor(
        [&] { return !windowState(window->winId()).contains("_NET_WM_STATE_HIDDEN"); }, 10000);
    return {minimised, hidden};
}

// A message box is a Qt dialog, not one of the program's windows: minimised through the window
// manager it comes back too, above its owner and active, and its owner with it.
TEST_F(WindowStacking, AMinimisedMessageBoxComesBackInFrontAndActive) {
    showMainWindow();
    EXPECT_EQ(settled({MainForm}), QString());
    ui::setMessageHook({});
    bool minimised = false, hidden = true, active = false;
    QString stacking = QStringLiteral("no box");
    onShownWindow<QMessageBox>(
        [&](QMessageBox* box) {
            EXPECT_EQ(settled({MainForm, box}), QString());
            std::tie(minimised, hidden) = minimiseAndWaitForItsReturn(box);
            stacking = settled({MainForm, box});
            active = !box->isMinimized() && !windowState(MainForm->winId()).contains("_NET_WM_STATE_HIDDEN");
        },
        [](QMessageBox* box) { box->button(QMessageBox::Ok)->click(); });
    ShowInfoMessageFor(MainForm, QStringLiteral("已保存"));
    InstallMessageLog();
    EXPECT_TRUE(minimised) << "the manager did not minimise it";
    EXPECT_FALSE(hidden);
    EXPECT_EQ(stacking, QString());
    EXPECT_TRUE(active);
}

// Waits until the windows stand bottom first, the last active; the problem when they do not.
QString stackedInOrder(const QList<QWidget*>& bottomFirst) {
    QString problem;
    QTest::qWaitFor([&] { return (problem = stackingProblem(bottomFirst)).isEmpty(); }, 5000);
    return problem;
}

// The Qt dialogs the program shows (the colour of "改变主窗口颜色", the font) are
// watched as the message boxes are: minimised through the window manager, each comes back at once
// above the main window, active, and the main window with it.
TEST_F(WindowStacking, AMinimisedQtDialogComesBackInFrontAndActive) {
    showMainWindow();
    EXPECT_EQ(settled({MainForm}), QString());
    const std::pair<const char*, std::function<void()>> dialogs[] = {
        {"colour", [] { MainForm->RunCommand(QStringLiteral("N11")); }},
        {"font", [] { askFont(MainForm, QApplication::font()); }},
    };
    for (const auto& [name, open] : dialogs) {
        bool minimised = false, hidden = true;
        QString stacking = QStringLiteral("no dialog");
        onShownWindow<QDialog>(
            [&](QDialog* dialog) {
                EXPECT_EQ(stackedInOrder({MainForm, dialog}), QString()) << name;
                std::tie(minimised, hidden) = minimiseAndWaitForItsReturn(dialog);
                stacking = stackedInOrder({MainForm, dialog});
                if (windowState(MainForm->winId()).contains("_NET_WM_STATE_HIDDEN"))
                    stacking = "main window hidden";
            },
            [](QDialog* dialog) { dialog->reject(); });
        open();
        EXPECT_TRUE(minimised) << name << ": the manager did not minimise it";
        EXPECT_FALSE(hidden) << name;
        EXPECT_EQ(stacking, QString()) << name;
    }
}

// While the incoming-call window is shown (it stays above the others), a modal window opened from
// the menu stands above it and is active: the statistics list's find window.
TEST_F(WindowStacking, AModalWindowStandsAboveTheIncomingCallWindow) {
    grantBrowse("U1", 1, 6);
    grantBrowse("U1", 2, 1);
    showMainWindow();
    TCallerDisplayLink* link = ringFromANumber();
    ASSERT_NE(link, nullptr);
    QPointer<QWidget> call = link->IncomingCallWindow();
    ASSERT_TRUE(call);
    EXPECT_EQ(settled({MainForm, call}), QString());
    // The operator goes to the main window's menu.
    MainForm->activateWindow();
    ASSERT_TRUE(QTest::qWaitFor([] { return QApplication::activeWindow() == MainForm; }, 3000));
    QString find = QStringLiteral("no find window");
    QStringList shown;
    ui::setModalScriptFallback([&](ui::TForm* w) {
        shown << w->windowTitle();
        if (w->windowTitle() == QStringLiteral("售后服务派工单查找窗口")) find = stackedInOrder({call, w});
        return int(ui::mrCancel);
    });
    messages.fallback = ui::MsgResult::No;
    MainForm->RunCommand(QStringLiteral("N40"));
    EXPECT_EQ(find, QString()) << shown.join(", ").toStdString() << " / "
                               << messages.texts().join(", ").toStdString();
    if (QWidget* list = shownWindow("TSumClientServerForm")) list->close();
    link->CloseIncomingCallWindow();
    QCoreApplication::sendPostedEvents();
}

// A box whose owner is not on the screen (hidden, as the main window during the first-run set-up,
// or shown a moment ago and not framed yet) stands with its whole frame on the screen: in its
// middle, or over the owner once that is framed.
TEST_F(WindowStacking, AMessageBoxOfAnOwnerNotOnTheScreenStandsOnTheScreen) {
    ui::setMessageHook({});
    ui::TForm hidden;
    hidden.setWindowTitle(QStringLiteral("hidden"));
    hidden.setGeometry(0, 0, 200, 100);
    ui::TForm fresh;
    fresh.setWindowTitle(QStringLiteral("fresh"));
    fresh.setGeometry(0, 0, 420, 300);
    const std::pair<ui::TForm*, bool> owners[] = {{&hidden, false}, {&fresh, true}};
    for (auto [owner, shown] : owners) {
        QString off = QStringLiteral("no box"), centre;
        onShownWindow<QMessageBox>(
            [&, owner = owner, shown = shown](QMessageBox* box) {
                // Placed before it or its owner has a frame, the box may stand off the middle by
                // half a title bar.
                const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
                QRect frame, over;
                const auto placed = [&] {
                    frame = serverFrame(box->winId());
                    over = shown ? serverFrame(owner->winId()) : QRect(area.center(), QSize(1, 1));
                    return frame.isValid() && over.adjusted(-12, -12, 12, 12).contains(frame.center());
                };
                if (!QTest::qWaitFor(placed, 3000))
                    QDebug(&centre) << owner->windowTitle() << "box frame" << frame << "over" << over;
                off = offTheScreen(box);
            },
            [](QMessageBox* box) { box->button(QMessageBox::Ok)->click(); });
        if (shown) owner->show();
        ShowInfoMessageFor(owner, QStringLiteral("必须输入地址"));
        EXPECT_EQ(off, QString()) << owner->windowTitle().toStdString();
        EXPECT_EQ(centre, QString());
        owner->hide();
    }
    InstallMessageLog();
}

// A box wider than Qt's own measure (the restore's report, a path no line can break) stands
// centred on its owner like a short one, with its frame and its button on the screen.
TEST_F(WindowStacking, AWideMessageBoxIsCentredOnItsOwnerAndOnTheScreen) {
    showMainWindow();
    EXPECT_EQ(settled({MainForm}), QString());
    ui::setMessageHook({});
    const QString path = QStringLiteral("/home/office/backup/") + QString(70, QLatin1Char('x'));
    for (const QString& text :
         {QStringLiteral(
              "备份的数据库文件已成功恢复\n售后服务电子文档需要手工恢复.如果要恢复售后服务电子文档请将"
              "备份的售后服务电子文档复制到软件安装目录下的DataFile目录里\n恢复前的数据库文件保存在: ") +
              path,
          QStringLiteral("数据库成功备份到：") + path + path}) {
        QString problem = QStringLiteral("no box");
        onShownWindow<QMessageBox>(
            [&](QMessageBox* box) {
                const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
                const QPoint middle = serverFrame(MainForm->winId()).center();
                QRect frame, button;
                const bool placed = QTest::qWaitFor(
                    [&] {
                        frame = serverFrame(box->winId());
                        const QAbstractButton* ok = box->button(QMessageBox::Ok);
                        button = QRect(serverClient(box->winId()).topLeft() + ok->mapTo(box, QPoint()),
                                       ok->size());
                        return frame.isValid() && std::abs(frame.center().x() - middle.x()) <= 2 &&
                               area.contains(frame) && area.contains(button);
                    },
                    10000);
                problem = placed ? QString()
                                 : QStringLiteral("frame %1,%2 %3x%4, button at %5, owner's middle %6")
                                       .arg(frame.x())
                                       .arg(frame.y())
                                       .arg(frame.width())
                                       .arg(frame.height())
                                       .arg(button.x())
                                       .arg(middle.x());
            },
            [](QMessageBox* box) { box->button(QMessageBox::Ok)->click(); });
        ShowInfoMessageFor(MainForm, text);
        EXPECT_EQ(problem, QString()) << text.left(12).toStdString();
    }
    InstallMessageLog();
}

// The registry's open error is an ordinary window of the main window; the other boxes stay on top.
TEST_F(WindowStacking, OnlyThePlainBoxIsNotKeptAboveOtherWindows) {
    showMainWindow();
    EXPECT_EQ(settled({MainForm}), QString());
    ui::setMessageHook({});
    for (const bool plain : {true, false}) {
        QString state = QStringLiteral("no box");
        onShownWindow<QMessageBox>(
            [&](QMessageBox* box) {
                QTest::qWaitFor([&] { return serverFrame(box->winId()).isValid(); }, 5000);
                // The manager writes the state once it managed the window.
                QTest::qWaitFor([&] { return windowState(box->winId()).contains("_NET_WM_STATE_ABOVE"); },
                                plain ? 500 : 5000);
                state = windowState(box->winId());
            },
            [](QMessageBox* box) { box->button(QMessageBox::Ok)->click(); });
        if (plain)
            ShowPlainInfoMessageFor(MainForm, QStringLiteral("注册表打开错误"));
        else
            ShowInfoMessageFor(MainForm, QStringLiteral("必须输入地址"));
        EXPECT_NE(state, QStringLiteral("no box"));
        EXPECT_EQ(state.contains("_NET_WM_STATE_ABOVE"), !plain) << state.toStdString();
    }
    InstallMessageLog();
}

// The first-run set-up: its trade choice comes up active, so Enter takes the offered trade.
class WindowStackingFirstRun : public FrameTest {
protected:
    void SetUp() override {
        if (QGuiApplication::platformName() != QLatin1String("xcb"))
            GTEST_SKIP() << "runs beside a window manager only";
    }
};

TEST_F(WindowStackingFirstRun, TheTradeChoiceOpensActive) {
    const auto typeAndEnter = [](const QString& text) {
        typeText(QApplication::focusWidget(), text);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    };
    ui::pushModalScript([&](ui::TForm* setUp) {
        EXPECT_EQ(settled({setUp}), QString());
        for (const char* text :
             {"禾木科技", "", "", "0571-88886666", "杭州市文一路1号", "", "adm1", "王五", "pw1"})
            typeAndEnter(QString::fromUtf8(text));
        typeText(QApplication::focusWidget(), QStringLiteral("pw1"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F3);
        return -1;
    });
    ui::pushModalScript([](ui::TForm* numbering) {
        EXPECT_EQ(titleBarProblems({numbering}), QString());
        clickButton(numbering->findChild<QAbstractButton*>(QStringLiteral("Button_ok")));
        return -1;
    });
    bool chosen = false;
    ui::pushModalScript([&](ui::TForm* choice) {
        EXPECT_EQ(choice->windowTitle(), "操作选择");
        EXPECT_EQ(settled({choice}), QString());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        chosen = !choice->isVisible();
        return -1;
    });
    ASSERT_TRUE(StartApplication());
    messages.expect({"您的用户名称是：王五\n\r用户编号是：ADM1"});
    EXPECT_TRUE(chosen);
    EXPECT_EQ(ui::pendingModalScripts(), 0);
}

// The progress window over a deletion of old data: drawn while the deletion runs, its animation
// moving from table to table. Read back from the X server's pixels of the window.
class WindowStackingDrawing : public FrameTest {
protected:
    void SetUp() override {
        if (QGuiApplication::platformName() != QLatin1String("xcb"))
            GTEST_SKIP() << "runs beside a window manager only";
    }
};

TEST_F(WindowStackingDrawing, TheProgressWindowIsDrawnAndMovesWhileOldDataIsDeleted) {
    addUser("U1", "张三", "");
    grantBrowse("U1", 4, 2);
    seed("INSERT INTO SYS_ID_TABLE VALUES ('不自动数据备份', '是');"
         "INSERT INTO XB_CLIENT_TABLE (CLIENT_RECORD_ID, CLIENT_ID, SELL_DATE) VALUES ('C1', 'C1', "
         "'2005-03-01')");
    createMainWindow();
    UserId = "U1";
    IsSystemUser = true;
    TDeleteDataForm form(MainForm);
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    EXPECT_EQ(titleBarProblems({&form}), QString());
    QList<QImage> shots;
    QString progressTitleBar = QStringLiteral("not shown");
    const sys::FaultHook previous = sys::setFaultHook([&](const QString& point, const QString&) {
        QWidget* progress = form.XBThread->Window();
        if (point == QLatin1String("delete-data.table") && progress->isVisible()) {
            if (shots.isEmpty()) progressTitleBar = titleBarProblems({progress});
            shots << progress->screen()->grabWindow(progress->winId()).toImage();
        }
        return false;
    });
    messages.answer(ui::MsgResult::Yes);
    QTest::mouseClick(form.Items[3], Qt::LeftButton);
    QTest::mouseClick(form.Button_ok, Qt::LeftButton);
    sys::setFaultHook(previous);
    messages.expect({"是否删除全部资料 ?", "数据成功删除"});
    EXPECT_EQ(value("SELECT COUNT(*) FROM XB_CLIENT_TABLE").toInt(), 0);
    ASSERT_GE(shots.size(), 2);
    // The animation's folder is drawn (a blank frame has none of its colour), and it has moved.
    const auto folderPixels = [](const QImage& shot) {
        int n = 0;
        for (int y = 0; y < shot.height(); ++y)
            for (int x = 0; x < shot.width(); ++x)
                n += QColor(shot.pixel(x, y)) == QColor(240, 200, 80);
        return n;
    };
    EXPECT_GT(folderPixels(shots.first()), 100);
    EXPECT_EQ(progressTitleBar, QString());
    EXPECT_NE(shots.first(), shots.last());
}

} // namespace
