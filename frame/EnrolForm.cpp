#include "frame/EnrolForm.h"

#include "controls/XBEdit.h"
#include "core/Dates.h"
#include "core/Globals.h"
#include "core/Messages.h"
#include "core/SqlFunctions.h"
#include "frame/FormKeys.h"
#include "frame/Passwords.h"
#include "platform/ui/Guard.h"

#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>

namespace {
const QString kDatabase = QStringLiteral("XBServerDataBase");
}

struct TEnrolForm::Widgets {
    QLineEdit* company = nullptr;
    QLineEdit* userId = nullptr;
    QLineEdit* userName = nullptr;
    QLineEdit* password = nullptr;
    QLineEdit* confirm = nullptr;
    QPushButton* ok = nullptr;
    QPushButton* close = nullptr;
};

TEnrolForm::TEnrolForm(QWidget* owner) : ui::TForm(owner, Qt::Dialog), w(std::make_unique<Widgets>()) {
    setObjectName(QStringLiteral("EnrolForm"));
    setWindowTitle(QStringLiteral("注册窗口"));
    setFixedSize(330, 250);

    auto* hint = new QLabel(QStringLiteral("自己输入:公司名称、 用户编号、用户姓名、口令等！"), this);
    hint->setGeometry(16, 10, 300, 18);
    int top = 40;
    auto row = [this, &top](const QString& name, const QString& caption, int limit) {
        auto* label = new QLabel(caption, this);
        label->setGeometry(16, top + 3, 70, 16);
        auto* edit = new TXBEdit(this);
        edit->setObjectName(name);
        edit->SetMaxLength(limit);
        edit->setGeometry(90, top, 220, 21);
        edit->SetColor(AppEditColor);
        edit->SetKeptColor(AppEditColor);
        edit->SetColorOnFocus(AppFocusColor);
        top += 28;
        return edit;
    };
    w->company = row(QStringLiteral("XBEdit1"), QStringLiteral("公司名称"), 40);
    w->userId = row(QStringLiteral("XBEdit4"), QStringLiteral("用户编号"), 6);
    w->userName = row(QStringLiteral("XBEdit5"), QStringLiteral("用户姓名"), 20);
    w->password = row(QStringLiteral("XBEdit2"), QStringLiteral("口令"), 10);
    w->password->setEchoMode(QLineEdit::Password);
    w->confirm = row(QStringLiteral("XBEdit3"), QStringLiteral("口令确认"), 10);
    w->confirm->setEchoMode(QLineEdit::Password);
    // The identifier is typed in upper case.
    connect(w->userId, &QLineEdit::textChanged, this, [this](const QString& t) {
        if (t != t.toUpper()) {
            const int pos = w->userId->cursorPosition();
            w->userId->setText(t.toUpper());
            w->userId->setCursorPosition(pos);
        }
    });

    w->ok = new QPushButton(QStringLiteral("确认F3"), this);
    w->ok->setObjectName(QStringLiteral("Button_Ok"));
    w->ok->setGeometry(140, 210, 80, 25);
    w->ok->setAutoDefault(true);
    w->close = new QPushButton(QStringLiteral("关闭F4"), this);
    w->close->setObjectName(QStringLiteral("Button_Close"));
    w->close->setGeometry(230, 210, 80, 25);
    w->close->setAutoDefault(true);

    if (QScreen* s = QGuiApplication::primaryScreen()) move(s->geometry().center() - rect().center());

    auto* keys = new TFormKeys(this);
    keys->bindKey(Qt::Key_F3, w->ok);
    keys->bindKey(Qt::Key_F4, w->close);
    for (QLineEdit* e : {w->company, w->userId, w->userName, w->password, w->confirm})
        keys->addInput(e);

    connect(w->ok, &QPushButton::clicked, this, [this] { ui::guarded([this] { Button_OkClick(); }); });
    connect(w->close, &QPushButton::clicked, this, [this] {
        setModalResult(ui::mrCancel);
        close();
    });
}

TEnrolForm::~TEnrolForm() = default;

QLineEdit* TEnrolForm::CompanyEdit() const {
    return w->company;
}
QLineEdit* TEnrolForm::UserIdEdit() const {
    return w->userId;
}
QLineEdit* TEnrolForm::UserNameEdit() const {
    return w->userName;
}
QLineEdit* TEnrolForm::PasswordEdit() const {
    return w->password;
}
QLineEdit* TEnrolForm::ConfirmEdit() const {
    return w->confirm;
}
QPushButton* TEnrolForm::ButtonOk() const {
    return w->ok;
}
QPushButton* TEnrolForm::ButtonClose() const {
    return w->close;
}

void TEnrolForm::showEvent(QShowEvent* e) {
    ui::TForm::showEvent(e);
    w->company->setFocus();
}

void TEnrolForm::Button_OkClick() {
    const QString company = w->company->text().trimmed();
    const QString id = w->userId->text().trimmed().toUpper();
    const QString name = w->userName->text().trimmed();
    const QString password = w->password->text().trimmed();
    const QString confirm = w->confirm->text().trimmed();
    const std::pair<bool, std::pair<QLineEdit*, const char*>> checks[] = {
        {company.isEmpty(), {w->company, "必须输入单位名称"}},
        {id.isEmpty(), {w->userId, "必须输入用户编号"}},
        {name.isEmpty(), {w->userName, "必须输入用户姓名"}},
        {password.isEmpty(), {w->password, "必须输入用户口令"}},
        {confirm.isEmpty(), {w->confirm, "必须确认用户口令"}},
        {password != confirm, {w->password, "口令确认错误"}},
    };
    for (const auto& [failed, what] : checks)
        if (failed) {
            ShowInfoMessage(QString::fromUtf8(what.second));
            what.first->setFocus();
            return;
        }

    CompanyName = company;
    const SqlParams companyRow{{QStringLiteral("COMPANY_NAME"), company},
                               {QStringLiteral("CREATE_NAME"), name},
                               {QStringLiteral("CREATE_DATE"), dateToText(currentDate())}};
    const bool hasRow =
        SelectNumber(kDatabase,
                     QStringLiteral("SELECT COUNT(*) FROM SYS_COMPANY_TABLE WHERE COMPANY_ID = 'G001'")) > 0;
    const bool companyWritten =
        hasRow ? ExecSql(kDatabase,
                         QStringLiteral(
                             "UPDATE SYS_COMPANY_TABLE SET PRIOR_ID = 'G002', ORDER_ID = 1, COMPANY_NAME = "
                             ":COMPANY_NAME, CREATE_NAME = :CREATE_NAME, CREATE_DATE = :CREATE_DATE WHERE "
                             "COMPANY_ID = 'G001'"),
                         companyRow)
               : ExecSql(kDatabase,
                         QStringLiteral(
                             "INSERT INTO SYS_COMPANY_TABLE (ORDER_ID, PRIOR_ID, COMPANY_ID, COMPANY_NAME, "
                             "CREATE_NAME, CREATE_DATE) VALUES (1, 'G002', 'G001', :COMPANY_NAME, "
                             ":CREATE_NAME, :CREATE_DATE)"),
                         companyRow);
    if (!companyWritten) {
        ShowInfoMessage(QStringLiteral("单位名称注册错误"));
        return;
    }

    ExecSql(kDatabase, QStringLiteral("DELETE FROM SYS_USER_TABLE WHERE USE_ID = :USE_ID"),
            {{QStringLiteral("USE_ID"), id}});
    if (!ExecSql(kDatabase,
                 QStringLiteral(
                     "INSERT INTO SYS_USER_TABLE (USE_PASSWORD, USE_ID, USE_NAME, SYS_USER, STOP_RIGHT, "
                     "CREATE_NAME, CREATE_DATE) VALUES (:USE_PASSWORD, :USE_ID, :USE_NAME, '是', '有效', "
                     ":USE_NAME, :CREATE_DATE)"),
                 {{QStringLiteral("USE_PASSWORD"), HashPassword(password)},
                  {QStringLiteral("USE_ID"), id},
                  {QStringLiteral("USE_NAME"), name},
                  {QStringLiteral("CREATE_DATE"), dateToText(currentDate())}})) {
        ShowInfoMessage(QStringLiteral("用户注册错误"));
        return;
    }
    IsSystemUser = true;
    UserName = name;
    UserId = id;
    JustEnrolled = true;
    ShowInfoMessageFor(ApplicationMainWindow(),
                       QStringLiteral("您的用户名称是：") + name + QStringLiteral("\n\r用户编号是：") + id);

    // Every right on every program, for the new administrator only.
    if (ExecSql(kDatabase, QStringLiteral("DELETE FROM SYS_RIGHT_TABLE")))
        ExecSql(kDatabase,
                QStringLiteral(
                    "INSERT INTO SYS_RIGHT_TABLE (USE_ID, COMPOSE_ID, PROGRAM_ID, ADD_RIGHT, EDIT_RIGHT, "
                    "DElETE_RIGHT, BROWSE_RIGHT, PRINT_RIGHT, VERIFY_RIGHT, CURRENCY_RIGHT) SELECT :USE_ID, "
                    "COMPOSE_ID, PROGRAM_ID, '是', '是', '是', '是', '是', '是', '是' FROM SYS_PROGRAM_TABLE "
                    "ORDER BY COMPOSE_ID, PROGRAM_ID"),
                {{QStringLiteral("USE_ID"), id}});
    setModalResult(ui::mrOk);
    close();
}
