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
#include <QElapsedTimer>
#include <QTest>
#include <QTimer>

namespace {
// Records how long the splash window was on screen.
class SplashWatch : public QObject {
public:
    SplashWatch() { qApp->installEventFilter(this); }
    qint64 shownFor = -1;

protected:
    bool eventFilter(QObject* o, QEvent* e) override {
        if (e->type() == QEvent::Show && o->objectName() == QLatin1String("ShowForm") && !clock.isValid()) {
            clock.start();
            connect(o, &QObject::destroyed, this, [this] { shownFor = clock.elapsed(); });
        }
        return false;
    }

private:
    QElapsedTimer clock;
};

void press(int key) {
    QTest::keyClick(QApplication::focusWidget(), Qt::Key(key));
}
void type(const QString& text) {
    typeText(QApplication::focusWidget(), text);
}

struct Seen {
    QString caption;
    bool mainExists = false;
    bool mainVisible = true;
    bool splashGone = false;
};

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
    EXPECT_EQ(seen.caption, "注册窗口");
    EXPECT_TRUE(seen.mainExists);
    EXPECT_FALSE(seen.mainVisible);
    EXPECT_TRUE(seen.splashGone);
    EXPECT_GE(watch.shownFor, 300);
    EXPECT_EQ(ui::pendingModalScripts(), 0);
    EXPECT_EQ(MainForm, nullptr);
    EXPECT_EQ(DM, nullptr);
    EXPECT_TRUE(messages.texts().isEmpty());
}

TEST_F(Startup, SplashTimerLastsThreeSecondsByDefault) {
    SplashMilliseconds = 3000;
    TShowForm splash;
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
