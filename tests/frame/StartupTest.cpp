// Start-up: splash, the choice between the set-up and the logon window, the main window shown
// only after OK.
#include "tests/frame/FrameFixture.h"
#include "tests/support/WidgetEvents.h"

#include "core/Globals.h"
#include "frame/EnrolForm.h"
#include "frame/MainForm.h"
#include "frame/Passwords.h"
#include "frame/ShowForm.h"
#include "frame/Startup.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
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

TEST_F(Startup, SetUpCreatesTheCompanyAndAdministratorAndTheNextStartAsksForTheLogon) {
    ui::pushModalScript([this](ui::TForm* f) {
        auto* enrol = static_cast<TEnrolForm*>(f);
        showActive(f);
        EXPECT_EQ(QApplication::focusWidget(), enrol->CompanyEdit());
        type(" 禾木科技 ");
        press(Qt::Key_Return);
        type("adm1");
        press(Qt::Key_Return);
        type("王五");
        press(Qt::Key_Return);
        type("pw1");
        press(Qt::Key_Return);
        type("pw2");
        press(Qt::Key_F3);
        EXPECT_EQ(messages.last(), "口令确认错误");
        EXPECT_EQ(QApplication::focusWidget(), enrol->PasswordEdit());
        enrol->ConfirmEdit()->setText("pw1");
        press(Qt::Key_F3);
        return -1;
    });
    ASSERT_TRUE(StartApplication());
    EXPECT_EQ(messages.last(), "您的用户名称是：王五\n\r用户编号是：ADM1");
    EXPECT_EQ(
        value("SELECT COMPANY_NAME FROM SYS_COMPANY_TABLE WHERE COMPANY_ID = 'G001' AND PRIOR_ID = 'G002' "
              "AND ORDER_ID = 1")
            .toString(),
        "禾木科技");
    EXPECT_EQ(value("SELECT USE_NAME FROM SYS_USER_TABLE WHERE USE_ID = 'ADM1' AND SYS_USER = '是' AND "
                    "STOP_RIGHT = '有效'")
                  .toString(),
              "王五");
    const QString stored = value("SELECT USE_PASSWORD FROM SYS_USER_TABLE").toString();
    EXPECT_TRUE(IsPasswordHash(stored));
    EXPECT_TRUE(PasswordMatches(stored, "pw1"));
    EXPECT_EQ(value("SELECT COUNT(*) FROM SYS_RIGHT_TABLE WHERE USE_ID = 'ADM1' AND BROWSE_RIGHT = '是' AND "
                    "DElETE_RIGHT = '是' AND CURRENCY_RIGHT = '是'")
                  .toInt(),
              21);
    EXPECT_EQ(UserId, "ADM1");
    EXPECT_EQ(UserName, "王五");
    EXPECT_TRUE(IsSystemUser);
    EXPECT_TRUE(JustEnrolled);
    ASSERT_NE(MainForm, nullptr);
    EXPECT_FALSE(MainForm->isVisible());
    EndApplication();

    Seen seen;
    ui::pushModalScript(record(seen, ui::mrCancel));
    EXPECT_FALSE(StartApplication());
    EXPECT_EQ(seen.caption, "用户登陆窗口");
}

TEST_F(Startup, SetUpChecksItsInputsInOrder) {
    ui::pushModalScript([this](ui::TForm* f) {
        auto* enrol = static_cast<TEnrolForm*>(f);
        showActive(f);
        const struct {
            QLineEdit* edit;
            const char* text;
            const char* message;
        } steps[] = {{enrol->CompanyEdit(), "公司", "必须输入单位名称"},
                     {enrol->UserIdEdit(), "A1", "必须输入用户编号"},
                     {enrol->UserNameEdit(), "甲", "必须输入用户姓名"},
                     {enrol->PasswordEdit(), "1", "必须输入用户口令"},
                     {enrol->ConfirmEdit(), "1", "必须确认用户口令"}};
        for (const auto& s : steps) {
            press(Qt::Key_F3);
            EXPECT_EQ(messages.last(), QString::fromUtf8(s.message));
            EXPECT_EQ(QApplication::focusWidget(), s.edit);
            s.edit->setText(QString::fromUtf8(s.text));
        }
        EXPECT_EQ(value("SELECT COUNT(*) FROM SYS_USER_TABLE").toInt(), 0);
        press(Qt::Key_F4);
        return -1;
    });
    EXPECT_FALSE(StartApplication());
    EXPECT_EQ(value("SELECT COUNT(*) FROM SYS_COMPANY_TABLE").toInt(), 0);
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
