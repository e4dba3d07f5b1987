// Start-up: splash, the choice between the set-up and the logon window, the main window shown
// only after OK.
#include "tests/frame/FrameFixture.h"
#include "tests/support/WidgetEvents.h"

#include "core/Globals.h"
#include "frame/MainForm.h"
#include "frame/Passwords.h"
#include "frame/ShowForm.h"
#include "frame/Startup.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTest>
#include <QTimer>

namespace {
// Records how long the splash window was on screen.
class SplashWatch : public QObject {
public:
    // The splash window is created inside StartApplication, where a test has no pointer to it. A
    // filter on the application sees the events of its widgets and can pick the splash out by
    // object name.
    SplashWatch() { qApp->installEventFilter(this); }
    // Stays at -1 when the splash was never shown or never destroyed, so a check for a minimum
    // time fails in both cases.
    qint64 shownFor = -1;

protected:
    bool eventFilter(QObject* o, QEvent* e) override {
        // A running clock is valid, so a second Show event does not restart the measurement.
        if (e->type() == QEvent::Show && o->objectName() == QLatin1String("ShowForm") && !clock.isValid()) {
            clock.start();
            // The time ends with the destruction of the splash. Passing this object as context
            // ends the connection if the watcher goes first.
            connect(o, &QObject::destroyed, this, [this] { shownFor = clock.elapsed(); });
        }
        // The filter just observes; returning true would keep the event from its receiver.
        return false;
    }

private:
    QElapsedTimer clock;
};

// Keys go to whichever widget has the focus, so a script activates its window with showActive
// first.
void press(int key) {
    QTest::keyClick(QApplication::focusWidget(), Qt::Key(key));
}
void type(const QString& text) {
    typeText(QApplication::focusWidget(), text);
}

// The defaults are the opposite of what the set-up test expects, so a script that never ran cannot
// pass.
struct Seen {
    QString caption;
    bool mainExists = false;
    bool mainVisible = true;
    bool splashGone = false;
};

// The script keeps a reference to seen, which must therefore outlive the modal window. The given
// result ends that window without any key or click.
ui::ModalScript record(Seen& seen, int result) {
    return [&seen, result](ui::TForm* f) {
        seen.caption = f->windowTitle();
        seen.mainExists = MainForm != nullptr;
        seen.mainVisible = MainForm && MainForm->isVisible();
        seen.splashGone = ShowForm == nullptr;
        return result;
    };
}
} // namespace

using Startup = FrameTest;

TEST_F(Startup, SplashWaitsItsTimeThenANewDatabaseOffersTheSetUpAndCancelEnds) {
    SplashMilliseconds = 300;
    SplashWatch watch;
    Seen seen;
    ui::pushModalScript(record(seen, ui::mrCancel));
    EXPECT_FALSE(StartApplication());
    EXPECT_EQ(StartupExitCode(), 0); // the operator's choice
    EXPECT_EQ(seen.caption, "注册窗口");
    EXPECT_TRUE(seen.mainExists);
    EXPECT_FALSE(seen.mainVisible);
    EXPECT_TRUE(seen.splashGone);
    EXPECT_GE(watch.shownFor, 300);
    // No script is left over, which shows that the window was really opened.
    EXPECT_EQ(ui::pendingModalScripts(), 0);
    EXPECT_EQ(MainForm, nullptr);
    EXPECT_EQ(DM, nullptr);
    EXPECT_TRUE(messages.texts().isEmpty());
}

TEST_F(Startup, AFailedStartShowsItsMessageAndEndsWithANonZeroCode) {
    QDir().mkpath(home.path() + "/Data");
    QFile damaged(home.path() + "/Data/XBServerDataBase.db");
    ASSERT_TRUE(damaged.open(QIODevice::WriteOnly));
    // The file exists but holds 8192 letters instead of a database, so opening the data must fail.
    damaged.write(QByteArray(8192, 'j'));
    damaged.close();
    EXPECT_FALSE(StartApplication());
    EXPECT_EQ(StartupExitCode(), 1);
    EXPECT_EQ(messages.shown().size(), 1u);
    EXPECT_EQ(MainForm, nullptr);

    // The program as started from outside.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // The child process gets the same damaged data folder, and the offscreen platform lets it run
    // without a display.
    env.insert("VIVUZODU_HOME", home.path());
    env.insert("QT_QPA_PLATFORM", "offscreen");
    QProcess program;
    program.setProcessEnvironment(env);
    program.start(FRAME_PROGRAM_HELPER, {"second"});
    ASSERT_TRUE(program.waitForFinished(15000));
    const QByteArray out = program.readAllStandardOutput();
    EXPECT_TRUE(out.contains("MSG ")) << out.toStdString();
    EXPECT_TRUE(out.contains("END 0")) << out.toStdString();
    EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(program.exitCode(), 1);
}

TEST_F(Startup, SplashTimerLastsThreeSecondsByDefault) {
    SplashMilliseconds = 3000;
    TShowForm splash;
    // The timer must start with the showing and not with the construction.
    EXPECT_FALSE(splash.tmMainTimer()->isActive());
    splash.show();
    EXPECT_TRUE(splash.tmMainTimer()->isActive());
    EXPECT_EQ(splash.tmMainTimer()->interval(), 3000);
    EXPECT_TRUE(splash.tmMainTimer()->isSingleShot());
    EXPECT_EQ(splash.size(), QSize(370, 229));
    EXPECT_EQ(Today, QDate::currentDate().toString("yyyy-MM-dd"));
}

TEST_F(Startup, ASystemUserLeadsToTheLogonWhoseOkRunsTheProgram) {
    addUser("U1", "李四", HashPassword("9"));
    seed("INSERT INTO SYS_COMPANY_TABLE (COMPANY_ID, COMPANY_NAME) VALUES ('G001', '东方公司')");
    Seen seen;
    // Return moves from the name to the password, and F3 confirms. The script's -1 leaves the
    // result to the window itself.
    ui::pushModalScript([&seen](ui::TForm* f) {
        seen.caption = f->windowTitle();
        seen.mainVisible = MainForm->isVisible();
        showActive(f);
        type("李四");
        press(Qt::Key_Return);
        type("9");
        press(Qt::Key_F3);
        return -1;
    });
    ASSERT_TRUE(StartApplication());
    EXPECT_EQ(seen.caption, "用户登陆窗口");
    EXPECT_FALSE(seen.mainVisible);
    EXPECT_EQ(UserId, "U1");
    EXPECT_EQ(MainForm->windowTitle(), "东方公司vivuzodu");
}
