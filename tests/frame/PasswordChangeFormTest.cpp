// The password change window driven by keys: its checks in order, the change stored as a hash,
// the next logon, and the limits of its edits.
#include "tests/frame/FrameFixture.h"

#include "controls/XBEdit.h"
#include "core/Globals.h"
#include "frame/LogonForm.h"
#include "frame/MainForm.h"
#include "frame/PasswordChangeForm.h"
#include "frame/Passwords.h"
#include "frame/Startup.h"
#include "tests/support/WidgetEvents.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>

namespace {

class PasswordChange : public FrameTest {
protected:
    void SetUp() override {
        createMainWindow();
        addUser("U1", "张三", HashPassword("old"), false);
        addUser("U2", "李四", HashPassword("old"), false);
        UserId = "U1";
        UserName = "张三";
        form = new TPasswordChangeForm(MainForm);
        showActive(form);
    }
    void TearDown() override {
        if (form) form->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    QString stored(const QString& id) {
        return value("SELECT USE_PASSWORD FROM SYS_USER_TABLE WHERE USE_ID = ?", {id}).toString();
    }
    void press(int key) { QTest::keyClick(QApplication::focusWidget(), Qt::Key(key)); }
    // The three passwords typed as the operator does, Enter after each, then Enter on OK.
    void change(const QString& oldPassword, const QString& newPassword, const QString& confirmation) {
        for (TXBEdit* e : {form->XBEdit3, form->XBEdit1, form->XBEdit2})
            e->clear();
        focusTo(form->XBEdit3);
        for (const QString& text : {oldPassword, newPassword, confirmation}) {
            typeText(QApplication::focusWidget(), text);
            press(Qt::Key_Return);
        }
        ASSERT_EQ(QApplication::focusWidget(), form->Button_ok);
        press(Qt::Key_Return);
    }
    // Logs on through the logon window; true when it ends with OK.
    bool logOn(const QString& user, const QString& password) {
        TLogonForm logon;
        ui::pushModalScript([&](ui::TForm* f) {
            showActive(f);
            auto* l = static_cast<TLogonForm*>(f);
            l->UserIDBox()->setEditText(user);
            focusTo(l->PasswordEdit());
            typeText(l->PasswordEdit(), password);
            QTest::mouseClick(l->ButtonOK(), Qt::LeftButton);
            if (f->modalResult() == ui::mrNone) f->setModalResult(ui::mrCancel);
            return -1;
        });
        return logon.showModal() == ui::mrOk;
    }

    QPointer<TPasswordChangeForm> form;
};

TEST_F(PasswordChange, EachCheckNamesWhatIsWrongAndKeepsTheWindowOpen) {
    struct Case {
        QString oldPassword, newPassword, confirmation, message;
        const char* focus;
    };
    const Case cases[] = {
        // An empty old password is answered as if the new one were missing.
        {"", "abc", "abc", "必须输入新口令", "XBEdit1"},
        {"wrong", "abc", "abc", "错误的老口令", "XBEdit3"},
        {"old", "", "abc", "必须输入新口令", "XBEdit1"},
        {"old", "abc", "", "必须输入新口令", "XBEdit2"},
        {"old", "abc", "abd", "新口令与确认的新口令不一致", "XBEdit1"},
    };
    const QString before = stored("U1");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message.toStdString() + " " + c.focus);
        messages.clear();
        change(c.oldPassword, c.newPassword, c.confirmation);
        EXPECT_EQ(messages.texts(), QStringList{c.message});
        ASSERT_TRUE(form && form->isVisible());
        EXPECT_EQ(QApplication::focusWidget()->objectName(), c.focus);
    }
    EXPECT_EQ(stored("U1"), before);
}

TEST_F(PasswordChange, ASuccessfulChangeStoresAHashAndTheNextLogonNeedsTheNewPassword) {
    const QString other = stored("U2");
    // Blanks around the confirmation do not count.
    change(" old ", "abc", " abc ");
    EXPECT_EQ(messages.texts(), QStringList{"口令改变成功"});
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(form.isNull());
    const QString hash = stored("U1");
    EXPECT_TRUE(IsPasswordHash(hash));
    EXPECT_TRUE(PasswordMatches(hash, "abc"));
    EXPECT_FALSE(hash.contains("abc"));
    // Only the logged-on user's row changes, also when another user has the same password.
    EXPECT_EQ(stored("U2"), other);

    messages.clear();
    EXPECT_FALSE(logOn("U1", "old"));
    messages.expect({"错误的用户编号或错误的口令"});
    EXPECT_TRUE(logOn("U1", "abc"));
    EXPECT_EQ(UserId, "U1");
}

TEST_F(PasswordChange, AnOldRowWithThePlainTextAlsoChanges) {
    seed("UPDATE SYS_USER_TABLE SET USE_PASSWORD = 'old' WHERE USE_ID = 'U1'");
    change("old", "new1", "new1");
    EXPECT_EQ(messages.texts(), QStringList{"口令改变成功"});
    EXPECT_TRUE(PasswordMatches(stored("U1"), "new1"));
    EXPECT_TRUE(IsPasswordHash(stored("U1")));
}

TEST_F(PasswordChange, EditsTakeTenCharactersShownAsStarsAndF4Closes) {
    for (TXBEdit* e : {form->XBEdit3, form->XBEdit1, form->XBEdit2}) {
        focusTo(e);
        typeText(e, "123456789012");
        EXPECT_EQ(e->text(), "1234567890");
        EXPECT_EQ(e->displayText(), "**********");
    }
    EXPECT_EQ(form->windowTitle(), "用户口令修改窗口");
    EXPECT_EQ(form->size(), QSize(278, 158));
    // The outer limits less the frame of the program's windows (4 wide, 27 high).
    EXPECT_EQ(form->minimumSize(), QSize(190, 102));
    EXPECT_EQ(form->maximumSize(), QSize(282, 158));
    EXPECT_EQ(HelpContextId, 11);
    // Enter on the close button moves on, it does not close.
    focusTo(form->Button_Close);
    press(Qt::Key_Return);
    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(QApplication::focusWidget(), form->XBEdit3);
    EXPECT_EQ(form->XBEdit1->text(), "1234567890");
    press(Qt::Key_F4);
    EXPECT_TRUE(form->XBEdit1->text().isEmpty());
    EXPECT_TRUE(form->XBEdit2->text().isEmpty());
    EXPECT_FALSE(form->isVisible());
    EXPECT_TRUE(messages.texts().isEmpty());
}

TEST_F(PasswordChange, F3ChangesFromAnyEdit) {
    focusTo(form->XBEdit3);
    typeText(form->XBEdit3, "old");
    focusTo(form->XBEdit1);
    typeText(form->XBEdit1, "k9");
    focusTo(form->XBEdit2);
    typeText(form->XBEdit2, "k9");
    press(Qt::Key_F3);
    EXPECT_EQ(messages.texts(), QStringList{"口令改变成功"});
    EXPECT_TRUE(PasswordMatches(stored("U1"), "k9"));
}

} // namespace
