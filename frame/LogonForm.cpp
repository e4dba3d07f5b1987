/*
 * Builds the logon dialog and checks what is entered against SYS_USER_TABLE. The constructor lays
 * out the controls, fills the name list and binds the keys; OK, by click or F3, runs
 * ButtonOKClick, which looks up the user, tests the password and either reports a refusal or fills
 * UserName, UserId, IsSystemUser and ImeName. The outcome is left as the modal result, mrOk or
 * mrCancel, set just before close().
 */
#include "frame/LogonForm.h"

#include "controls/XBComboBox.h"
#include "controls/XBEdit.h"
#include "core/Globals.h"
#include "core/Messages.h"
#include "core/RegistryValues.h"
#include "core/SharedFunctions.h"
#include "core/SqlFunctions.h"
#include "frame/FormKeys.h"
#include "frame/Passwords.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/ui/Guard.h"
#include "platform/ui/WindowPlacement.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {
const QString kDatabase = db::ServerDatabaseName;
}

// Keeps the control classes out of the header. The pointers own nothing: the form is the Qt parent
// of the controls and deletes them.
struct TLogonForm::Widgets {
    TXBComboBox* userBox = nullptr;
    TXBEdit* password = nullptr;
    QLabel* nameLabel = nullptr;
    QLabel* passwordLabel = nullptr;
    QPushButton* ok = nullptr;
    QPushButton* cancel = nullptr;
};

TLogonForm::TLogonForm(QWidget* owner) : ui::TForm(owner, Qt::Dialog), w(std::make_unique<Widgets>()) {
    setObjectName(QStringLiteral("LogonForm"));
    setWindowTitle(QStringLiteral("用户登陆窗口"));
    setFixedSize(247, 121);

    w->nameLabel = new QLabel(this);
    w->nameLabel->setObjectName(QStringLiteral("LongNameLabel"));
    w->nameLabel->setGeometry(16, 16, 56, 16);
    w->userBox = new TXBComboBox(this);
    w->userBox->setObjectName(QStringLiteral("UserIDBox"));
    w->userBox->setEditable(true);
    // Typed text is only looked up in the table, so Enter must not add it to the list.
    w->userBox->setInsertPolicy(QComboBox::NoInsert);
    w->userBox->setGeometry(80, 13, 150, 21);
    w->passwordLabel = new QLabel(this);
    w->passwordLabel->setObjectName(QStringLiteral("LongPasswordLabel"));
    w->passwordLabel->setGeometry(16, 48, 56, 16);
    w->password = new TXBEdit(this);
    w->password->setObjectName(QStringLiteral("PasswordEdit"));
    w->password->setEchoMode(QLineEdit::Password);
    // The control stops input at ten characters, so a longer password can't be entered here.
    w->password->setMaxLength(10);
    w->password->setGeometry(80, 45, 150, 21);
    w->ok = new QPushButton(QStringLiteral("确定[F3]"), this);
    w->ok->setObjectName(QStringLiteral("ButtonOK"));
    w->ok->setGeometry(40, 84, 80, 25);
    w->ok->setAutoDefault(true);
    w->cancel = new QPushButton(QStringLiteral("取消[F4]"), this);
    w->cancel->setObjectName(QStringLiteral("ButtonCancel"));
    w->cancel->setGeometry(128, 84, 80, 25);
    w->cancel->setAutoDefault(true);
    // The order is OK, cancel, user box, password and round again, so Enter in the password box
    // leads to OK.
    setTabOrder(w->ok, w->cancel);
    setTabOrder(w->cancel, w->userBox);
    setTabOrder(w->userBox, w->password);

    ui::CentreFrameOver(this, nullptr);

    // FormCreate.
    w->userBox->SetColor(AppEditColor);
    w->userBox->SetColorOnFocus(AppFocusColor);
    w->password->SetColor(AppEditColor);
    w->password->SetColorOnFocus(AppFocusColor);
    w->nameLabel->setText(QStringLiteral("用户名称"));
    w->passwordLabel->setText(QStringLiteral("用户口令"));
    ui::guarded([this] {
        auto q = OpenSql(kDatabase,
                         QStringLiteral("SELECT  USE_NAME from SYS_USER_TABLE WHERE STOP_RIGHT ='有效'"));
        FillComboItemsFromField(w->userBox, q.get(), QStringLiteral("USE_NAME"));
        // Filling a combo box can select its first entry; -1 makes the window open with no user
        // chosen.
        w->userBox->setCurrentIndex(-1);
    });

    // The window owns this object as its QObject parent, so no member is needed to keep or delete
    // it.
    auto* keys = new TFormKeys(this);
    keys->bindKey(Qt::Key_F3, w->ok);
    keys->bindKey(Qt::Key_F4, w->cancel);
    keys->bindKey(Qt::Key_Escape, w->cancel);
    keys->addInput(w->userBox);
    keys->addInput(w->password);

    connect(w->ok, &QPushButton::clicked, this, [this] { ui::guarded([this] { ButtonOKClick(); }); });
    connect(w->cancel, &QPushButton::clicked, this, [this] {
        setModalResult(ui::mrCancel);
        close();
    });
}

// Defined here because the unique_ptr needs the complete Widgets type to delete it.
TLogonForm::~TLogonForm() = default;

QComboBox* TLogonForm::UserIDBox() const {
    return w->userBox;
}
QLineEdit* TLogonForm::PasswordEdit() const {
    return w->password;
}
QPushButton* TLogonForm::ButtonOK() const {
    return w->ok;
}
QPushButton* TLogonForm::ButtonCancel() const {
    return w->cancel;
}

void TLogonForm::showEvent(QShowEvent* e) {
    ui::TForm::showEvent(e);
    // OK stands before the user box in the tab order, so the focus has to be placed explicitly.
    w->userBox->setFocus();
}

void TLogonForm::ButtonOKClick() {
    const QString user = w->userBox->currentText().trimmed();
    const QString password = w->password->text().trimmed();
    auto q = OpenSql(kDatabase,
                     QStringLiteral("SELECT USE_ID, USE_NAME, USE_PASSWORD, SYS_USER, STOP_RIGHT FROM "
                                    "SYS_USER_TABLE WHERE USE_ID = :USER_TEXT OR USE_NAME = :USER_TEXT"),
                     {{QStringLiteral("USER_TEXT"), user}});
    bool storedAsText = false;
    bool found = false;
    // The text can be the identifier of one user and the name of another, so several rows may come
    // back. The first one whose password matches is taken, and the break leaves the query on that
    // row for the field reads below.
    for (q->First(); !q->Eof(); q->Next())
        if (PasswordMatches(q->FieldByName(QStringLiteral("USE_PASSWORD"))->AsString(), password,
                            &storedAsText)) {
            found = true;
            break;
        }
    if (!found) {
        // The count lasts as long as the window object: failed tries one to three raise it to 1, 2
        // and 3, and the fourth finds 3 and closes.
        if (failures < 3) {
            ++failures;
            ShowInfoMessage(QStringLiteral("错误的用户编号或错误的口令"));
            w->userBox->setFocus();
            return;
        }
        ShowInfoMessage(QStringLiteral("您可能是非法的用户,不能登陆系统"));
        setModalResult(ui::mrCancel);
        close();
        return;
    }
    // The list offers active users only, but another name can be typed, so the right is checked
    // here too. This comes after the password test, leaves the window open and doesn't raise the
    // failure count.
    if (q->FieldByName(QStringLiteral("STOP_RIGHT"))->AsString() != QStringLiteral("有效")) {
        ShowInfoMessage(QStringLiteral("该用户的使用权限已被取消"));
        return;
    }
    const QString id = q->FieldByName(QStringLiteral("USE_ID"))->AsString();
    // When PasswordMatches sets the flag, the stored value is replaced by the hash of the password
    // just entered. A refused user has already returned above, so that row stays unchanged.
    if (storedAsText)
        ExecSql(
            kDatabase,
            QStringLiteral("UPDATE SYS_USER_TABLE SET USE_PASSWORD = :USE_PASSWORD WHERE USE_ID = :USE_ID"),
            {{QStringLiteral("USE_PASSWORD"), HashPassword(password)}, {QStringLiteral("USE_ID"), id}});
    // The logged-on user's variables are written after the checks and the update, so a refused
    // logon leaves them as they were.
    UserName = q->FieldByName(QStringLiteral("USE_NAME"))->AsString();
    UserId = id;
    IsSystemUser = q->FieldByName(QStringLiteral("SYS_USER"))->AsString() == QStringLiteral("是");
    ImeName = ReadRegistryString(QStringLiteral("XBQorvelImes"));
    setModalResult(ui::mrOk);
    close();
}
