/*
 * Lets the logged-on user replace the password stored in the row of SYS_USER_TABLE whose USE_ID is
 * UserId. The constructor lays out three masked edits and two buttons, and installs the window as
 * event filter on all five so that it decides what Enter does. OK runs the checks in a fixed
 * order: old password given, old password right, new password given twice, both the same. A failed
 * check goes through refuse and leaves the window open; only a successful update or the close
 * button closes it.
 */
#include "frame/PasswordChangeForm.h"

#include "base/SmallWindows.h"
#include "base/XBFormButtons.h"
#include "controls/XBEdit.h"
#include "core/Globals.h"
#include "core/HelpTopics.h"
#include "core/Messages.h"
#include "core/SqlFunctions.h"
#include "frame/Passwords.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/system/Exceptions.h"

#include <QEvent>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>

namespace {
const QString kDatabase = db::ServerDatabaseName;
}

TPasswordChangeForm::TPasswordChangeForm(QWidget* owner) : TXBBaseForm(owner) {
    SetWindowHelpTopic(this, HelpTopics::DeptsAndPassword);
    setObjectName(QStringLiteral("PasswordChangeForm"));
    setWindowTitle(QStringLiteral("用户口令修改窗口"));
    // Client area 278 × 158; the window's outer limits 194 × 129 to 286 × 185 less its frame,
    // as the list windows take theirs.
    resize(278, 158);
    // The layout sizes the client area, so the frame is taken off the outer limits: 4 in width and
    // 27 in height. 194 × 129 gives 190 × 102, and 286 × 185 gives 282 × 158.
    setMinimumSize(190, 102);
    setMaximumSize(282, 158);

    Panel1 = new QFrame(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    Panel1->setGeometry(8, 8, 262, 104);
    int top = 12;
    // Each call builds one label and edit pair and moves top down by 30, so the edits stand at 12,
    // 42 and 72 in the panel. The order of the calls below is therefore the order on screen and
    // the order of creation.
    auto row = [this, &top](const char* name, const QString& caption) {
        auto* label = new QLabel(caption, Panel1);
        label->setGeometry(12, top + 3, 72, 16);
        auto* edit = new TXBEdit(Panel1);
        edit->setObjectName(QLatin1String(name));
        edit->setGeometry(90, top, 156, 21);
        // IsPasswordHash relies on this limit of 10 characters to tell a typed password from a
        // stored hash; change the two together.
        edit->SetMaxLength(10);
        edit->SetEditType(etString);
        edit->setEchoMode(QLineEdit::Password);
        top += 30;
        return edit;
    };
    XBEdit3 = row("XBEdit3", QStringLiteral("老口令"));
    XBEdit1 = row("XBEdit1", QStringLiteral("新口令"));
    XBEdit2 = row("XBEdit2", QStringLiteral("确认新口令"));

    Button_ok = XBPushButton(this, "Button_ok", QStringLiteral("确定[F3]"), QRect(100, 122, 80, 25));
    Button_Close = XBPushButton(this, "Button_Close", QStringLiteral("关闭[F4]"), QRect(188, 122, 80, 25));
    Buttons->SetOnClick(Button_ok, [this](QObject*) { Button_okClick(); });
    Buttons->SetOnClick(Button_Close, [this](QObject*) { Button_CloseClick(); });
    Buttons->BindKey(Qt::Key_F3, Button_ok);
    Buttons->BindKey(Qt::Key_F4, Button_Close);

    // Enter is the window's own: it moves on from the edits and the close button and presses OK
    // on the OK button. The arrow keys move as in every window.
    XBChild->Options = moUpDn;
    // The filter sees a key before the control does, so each control that Enter should act on has
    // to be in this list.
    for (QWidget* w :
         {static_cast<QWidget*>(XBEdit3), static_cast<QWidget*>(XBEdit1), static_cast<QWidget*>(XBEdit2),
          static_cast<QWidget*>(Button_ok), static_cast<QWidget*>(Button_Close)})
        w->installEventFilter(this);
}

TPasswordChangeForm::~TPasswordChangeForm() = default;

void TPasswordChangeForm::FormShow() {
    TXBBaseForm::FormShow();
    // The colours are taken from the program's settings at showing time, not in the constructor.
    for (TXBEdit* e : {XBEdit3, XBEdit1, XBEdit2}) {
        e->SetColorOnFocus(AppFocusColor);
        e->SetColor(AppEditColor);
        e->SetKeptColor(AppEditColor);
    }
    XBEdit3->setFocus();
}

// Handles only the press of Return or keypad Enter; everything else passes on to the control.
// Returning true consumes the key, so the control does not act on it a second time.
bool TPasswordChangeForm::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress) return false;
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (key != Qt::Key_Return && key != Qt::Key_Enter) return false;
    if (watched == Button_ok)
        Button_ok->click();
    else
        selectNext(true);
    return true;
}

void TPasswordChangeForm::refuse(const QString& text, QWidget* focus) {
    ShowInfoMessage(text);
    focus->setFocus();
}

// All three texts are trimmed before any check, so spaces around a password never become part of
// it: " ab " is stored as the hash of "ab". refuse returns nothing, which lets each check show its
// message, set the focus and leave in one statement.
void TPasswordChangeForm::Button_okClick() {
    const QString oldPassword = XBEdit3->text().trimmed();
    const QString newPassword = XBEdit1->text().trimmed();
    const QString confirmation = XBEdit2->text().trimmed();
    // The message names the new password although the old one is missing, as it always did.
    if (oldPassword.isEmpty()) return refuse(QStringLiteral("必须输入新口令"), XBEdit1);
    {
        // The row is read afresh at each click, so the old password is compared with what the
        // database holds now. The block ends the query's scope before the update runs.
        auto q = OpenSql(kDatabase,
                         QStringLiteral("SELECT USE_ID, USE_NAME, SYS_USER, STOP_RIGHT, USE_PASSWORD FROM "
                                        "SYS_USER_TABLE WHERE USE_ID = :USE_ID"),
                         {{QStringLiteral("USE_ID"), UserId}});
        // IsEmpty comes first so that no field is read when the user has no row; that case gives
        // the same message as a wrong password. A row still holding plain text matches too, and
        // the update below puts a hash in its place.
        if (q->IsEmpty() ||
            !PasswordMatches(q->FieldByName(QStringLiteral("USE_PASSWORD"))->AsString(), oldPassword))
            return refuse(QStringLiteral("错误的老口令"), XBEdit3);
    }
    if (newPassword.isEmpty()) return refuse(QStringLiteral("必须输入新口令"), XBEdit1);
    if (confirmation.isEmpty()) return refuse(QStringLiteral("必须输入新口令"), XBEdit2);
    if (newPassword != confirmation) return refuse(QStringLiteral("新口令与确认的新口令不一致"), XBEdit1);

    bool changed = false;
    // HashPassword stands inside the try as well, so a hash that cannot be made ends in the same
    // message as a failed update, with the stored password untouched.
    try {
        changed = ExecSql(
            kDatabase,
            QStringLiteral("UPDATE SYS_USER_TABLE SET USE_PASSWORD = :USE_PASSWORD WHERE USE_ID = :USE_ID"),
            {{QStringLiteral("USE_PASSWORD"), HashPassword(newPassword)},
             {QStringLiteral("USE_ID"), UserId}});
    } catch (const Exception&) {
        changed = false;
    }
    if (!changed) return refuse(QStringLiteral("口令改变过程发生错误"), XBEdit1);
    ShowInfoMessage(QStringLiteral("口令改变成功"));
    XBEdit1->clear();
    XBEdit2->clear();
    close();
}

void TPasswordChangeForm::Button_CloseClick() {
    XBEdit1->clear();
    XBEdit2->clear();
    close();
}
