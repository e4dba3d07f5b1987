// The logon window, driven by keys: tries and their messages, identifier or name, stopped
// accounts, old plain-text passwords.
#include "tests/frame/FrameFixture.h"
#include "tests/support/WidgetEvents.h"

#include "core/Globals.h"
#include "frame/DM.h"
#include "frame/LogonForm.h"
#include "frame/Passwords.h"
#include "frame/Startup.h"
#include "platform/system/Registry.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <functional>

namespace {
void press(int key) {
    // The key goes to whichever widget has the focus at that moment, so a sequence of presses also
    // tests how the window moves the focus.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key(key));
}
void type(const QString& text) {
    typeText(QApplication::focusWidget(), text);
}

// Types the user and the password into the window as an operator does.
void logOn(TLogonForm* f, const QString& user, const QString& password) {
    // A failed try leaves the window open with its old entries, so both fields are emptied before
    // typing. The user name is typed where the focus is set; everything after it relies on Return
    // moving the focus on.
    f->UserIDBox()->setFocus();
    f->UserIDBox()->setEditText(QString());
    f->PasswordEdit()->clear();
    type(user);
    press(Qt::Key_Return);
    type(password);
    // Stars equal in number to the typed characters show two things: the first Return moved the
    // focus to the password field, and the field hides its text. The next Return must reach the OK
    // button, which the last one presses.
    EXPECT_EQ(f->PasswordEdit()->displayText(), QString(password.size(), u'*'));
    press(Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), f->ButtonOK());
    press(Qt::Key_Return);
}
} // namespace

class Logon : public FrameTest {
protected:
    void SetUp() override {
        // The logon needs the data module but no main window, so createMainWindow is not used. The
        // three users cover the cases: ADMIN is an active system user, U2 an active ordinary user
        // and U3 a stopped one.
        DM = new TDM;
        addUser("ADMIN", "张三", HashPassword("123"));
        addUser("U2", "李四", HashPassword("abc"), false);
        addUser("U3", "王五", HashPassword("stop"), false, false);
    }
    // Shows the logon window modally, running `drive` as the operator.
    int run(const std::function<void(TLogonForm*)>& drive) {
        TLogonForm form;
        // The script is queued before showModal because that call does not return until the window
        // ends. Its -1 leaves the result to the window itself: tests that log on successfully get
        // mrOk from here, not -1.
        ui::pushModalScript([&](ui::TForm* f) {
            showActive(f);
            drive(static_cast<TLogonForm*>(f));
            return -1;
        });
        return form.showModal();
    }
};

TEST_F(Logon, TypedUserAndPasswordWithEnterLogOnAndFillTheUserVariables) {
    // Written before the window runs; the logon is expected to bring this value back in ImeName.
    sys::registryWrite("XBQorvelImes", "拼音输入法");
    const int result = run([](TLogonForm* f) {
        EXPECT_EQ(QApplication::focusWidget(), f->UserIDBox());
        // The blanks around both entries are deliberate: user and password must match after
        // trimming.
        logOn(f, " 张三 ", " 123 ");
    });
    EXPECT_EQ(result, ui::mrOk);
    EXPECT_EQ(UserId, "ADMIN");
    EXPECT_EQ(UserName, "张三");
    EXPECT_TRUE(IsSystemUser);
    EXPECT_EQ(ImeName, "拼音输入法");
    EXPECT_TRUE(messages.texts().isEmpty());
}

TEST_F(Logon, TheUserIsFoundByIdentifierOrByName) {
    for (const QString user : {"U2", "李四"}) {
        // Cleared so that the second round cannot pass on the identifier left by the first.
        UserId.clear();
        EXPECT_EQ(run([&](TLogonForm* f) { logOn(f, user, "abc"); }), ui::mrOk) << user.toStdString();
        EXPECT_EQ(UserId, "U2");
        EXPECT_FALSE(IsSystemUser);
    }
}

TEST_F(Logon, TheListOffersTheNamesOfActiveUsersOnly) {
    TLogonForm form;
    QStringList names;
    for (int i = 0; i < form.UserIDBox()->count(); ++i)
        names << form.UserIDBox()->itemText(i);
    // The third user, U3, is stopped and therefore missing from the list.
    EXPECT_EQ(names, (QStringList{"张三", "李四"}));
    EXPECT_EQ(form.windowTitle(), "用户登陆窗口");
    EXPECT_EQ(form.size(), QSize(247, 121));
}

TEST_F(Logon, ThreeFailedTriesAreAnsweredAndTheFourthEndsTheProgram) {
    int open = 0;
    const int result = run([&](TLogonForm* f) {
        logOn(f, "张三", "999");
        logOn(f, "nobody", "123");
        logOn(f, "李四", "123");
        EXPECT_EQ(f->FailedTries(), 3);
        EXPECT_EQ(QApplication::focusWidget(), f->UserIDBox());
        // Read inside the script, before the fourth try, because the window no longer exists once
        // run returns.
        open = f->isVisible();
        // The fourth failure gets a different message and ends the window with mrCancel, so the
        // expected list holds three equal texts and one other.
        logOn(f, "张三", "");
    });
    EXPECT_TRUE(open);
    EXPECT_EQ(result, ui::mrCancel);
    EXPECT_EQ(messages.texts(),
              (QStringList{"错误的用户编号或错误的口令", "错误的用户编号或错误的口令",
                           "错误的用户编号或错误的口令", "您可能是非法的用户,不能登陆系统"}));
    EXPECT_TRUE(UserId.isEmpty());
}

TEST_F(Logon, AStoppedUserIsToldAndTheTryIsNotCounted) {
    const int result = run([&](TLogonForm* f) {
        logOn(f, "王五", "stop");
        // The password was right, so the refusal leaves the count at 0 and the window open for U2.
        EXPECT_EQ(f->FailedTries(), 0);
        EXPECT_TRUE(f->isVisible());
        logOn(f, "U2", "abc");
    });
    EXPECT_EQ(result, ui::mrOk);
    EXPECT_EQ(messages.texts(), QStringList{"该用户的使用权限已被取消"});
    EXPECT_EQ(UserId, "U2");
}

TEST_F(Logon, AnOldPlainTextPasswordIsAcceptedOnceAndReplacedByItsHash) {
    // addUser stores the text as given, so the row starts with the plain word. After the logon the
    // column must hold a hash that matches "secret" but not "secreT", so case still counts.
    addUser("OLD", "赵六", "secret");
    EXPECT_EQ(run([](TLogonForm* f) { logOn(f, "OLD", "secret"); }), ui::mrOk);
    const QString stored = value("SELECT USE_PASSWORD FROM SYS_USER_TABLE WHERE USE_ID = 'OLD'").toString();
    EXPECT_TRUE(IsPasswordHash(stored));
    EXPECT_TRUE(PasswordMatches(stored, "secret"));
    EXPECT_FALSE(PasswordMatches(stored, "secreT"));
}

TEST_F(Logon, AnEmptyPasswordMatchesOnlyAnEmptyStoredPassword) {
    addUser("E1", "空口令", "");
    // Two blanks are trimmed to nothing and match the NULL that addUser stored for E1.
    EXPECT_EQ(run([](TLogonForm* f) { logOn(f, "E1", "  "); }), ui::mrOk);
    EXPECT_EQ(UserId, "E1");
    // Without this the identifier of E1 would still be set and hide the outcome of the second run.
    UserId.clear();
    run([](TLogonForm* f) {
        logOn(f, "ADMIN", "");
        // The refused logon leaves the window open, so it has to be cancelled for the modal call
        // to return.
        f->ButtonCancel()->click();
    });
    EXPECT_TRUE(UserId.isEmpty());
    EXPECT_EQ(messages.texts(), QStringList{"错误的用户编号或错误的口令"});
}

TEST_F(Logon, F4EscapeTheCancelButtonAndTheCloseBoxEndTheWindowWithCancel) {
    const std::function<void(TLogonForm*)> ways[] = {
        [](TLogonForm*) { press(Qt::Key_F4); },
        [](TLogonForm*) { press(Qt::Key_Escape); },
        [](TLogonForm* f) { QTest::mouseClick(f->ButtonCancel(), Qt::LeftButton); },
        [](TLogonForm* f) { f->close(); },
    };
    // run makes a new window for each way, so none depends on the state left by the one before.
    for (const auto& way : ways)
        EXPECT_EQ(run(way), ui::mrCancel);
}

TEST_F(Logon, F3PressesOk) {
    EXPECT_EQ(run([](TLogonForm* f) {
                  // No focus is set first: the user box has it when the window opens. F3 is then
                  // pressed from the password field, without the Returns that logOn uses to reach
                  // the button.
                  type("李四");
                  f->PasswordEdit()->setFocus();
                  type("abc");
                  press(Qt::Key_F3);
              }),
              ui::mrOk);
}
