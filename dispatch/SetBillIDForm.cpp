/*
 * Asks in a small dialog for a new order number and ends with mrOk only when the number is filled
 * in and not yet used. The constructor builds the controls and wires the buttons, showEvent
 * applies the current colours and the focus, and Button_okClick does the checking. A refusal
 * leaves the window open for another try.
 */
#include "dispatch/SetBillIDForm.h"

#include "controls/DialogKeys.h"
#include "controls/XBEdit.h"
#include "core/Globals.h"
#include "core/Messages.h"
#include "core/SqlFunctions.h"
#include "platform/db/Database.h"
#include "platform/ui/Guard.h"
#include "platform/ui/WindowPlacement.h"

#include <QLabel>
#include <QPushButton>

TSetBillIDForm::TSetBillIDForm(QWidget* owner) : ui::TForm(owner, Qt::Dialog) {
    setTitleButtons(ui::CloseAndMinimise);
    setObjectName(QStringLiteral("SetBillIDForm"));
    setWindowTitle(QStringLiteral("新单据编号输入窗口"));
    setFixedSize(265, 149);
    Label1 = new QLabel(QStringLiteral("单据编号"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setGeometry(24, 44, 60, 20);
    XBEdit1 = new TXBEdit(this);
    XBEdit1->setObjectName(QStringLiteral("XBEdit1"));
    XBEdit1->setGeometry(88, 42, 150, 22);
    XBEdit1->SetMaxLength(16);
    // Enter moves on to the buttons.
    XBEdit1->OnKeyPress = [this](QObject*, QChar& key) {
        // Other keys pass through untouched. Enter is cleared so that the edit does not handle it
        // as well, then the focus moves on.
        if (key.unicode() != 13) return;
        key = QChar();
        selectNext(true);
    };
    Button_ok = new QPushButton(QStringLiteral("确定"), this);
    Button_ok->setObjectName(QStringLiteral("Button_ok"));
    Button_ok->setGeometry(44, 100, 75, 25);
    Button_Close = new QPushButton(QStringLiteral("关闭"), this);
    Button_Close->setObjectName(QStringLiteral("Button_Close"));
    Button_Close->setGeometry(146, 100, 75, 25);
    TDialogKeys::of(this)->setCancelButton(Button_ok);
    connect(Button_ok, &QPushButton::clicked, this, [this] { ui::guarded([this] { Button_okClick(); }); });
    connect(Button_Close, &QPushButton::clicked, this, [this] { setModalResult(ui::mrCancel); });
}

TSetBillIDForm::~TSetBillIDForm() = default;

void TSetBillIDForm::showEvent(QShowEvent* e) {
    ui::TForm::showEvent(e);
    ui::CentreFrameOver(this, nullptr);
    ForceFocus(this);
    XBEdit1->SetColor(AppEditColor);
    XBEdit1->SetColorOnFocus(AppFocusColor);
    XBEdit1->SetImeName(QString());
    XBEdit1->setFocus(Qt::OtherFocusReason);
}

void TSetBillIDForm::Button_okClick() {
    // Blanks around the number are dropped first, so an entry of blanks alone counts as empty and
    // is refused before the database is asked.
    const QString number = XBEdit1->text().trimmed();
    if (number.isEmpty()) {
        ShowInfoMessage(QStringLiteral("必须输入单据编号"));
        XBEdit1->setFocus(Qt::OtherFocusReason);
        return;
    }
    // An empty result means that no order carries the number. The typed text is bound as a
    // parameter, so a quote in it cannot break the statement.
    if (!SelectString(
             db::ServerDatabaseName,
             QStringLiteral("SELECT SERVER_ID FROM XB_CLIENT_SERVER_TABLE WHERE SERVER_ID = :SERVER_ID"),
             {{QStringLiteral("SERVER_ID"), number}})
             .isEmpty()) {
        ShowInfoMessage(QStringLiteral("已有此单据编号,单据编号重复"));
        return;
    }
    setModalResult(ui::mrOk);
}
