/*
 * Asks for a telephone number and accepts it once the trimmed text is not empty. The edit takes
 * its colours from the application's globals at each show, so a change to them appears the next
 * time the window opens.
 */
#include "controls/SelectClientPhoneForm.h"

#include "controls/DialogKeys.h"
#include "controls/XBEdit.h"
#include "core/Globals.h"
#include "core/Messages.h"

#include <QLabel>
#include <QPushButton>

TSelectClientPhoneForm::TSelectClientPhoneForm(QWidget* owner) : ui::TForm(owner, Qt::Dialog) {
    setTitleButtons(ui::CloseAndMinimise);
    setWindowTitle(QStringLiteral("电话号码输入窗口"));
    setFixedSize(300, 90);
    auto* label = new QLabel(QStringLiteral("电话号码"), this);
    label->setGeometry(12, 16, 60, 20);
    phoneEdit = new TXBEdit(this);
    phoneEdit->setGeometry(76, 14, 212, 21);
    phoneEdit->SetEditType(etPhone);
    phoneEdit->SetMaxLength(28);
    buttonOk = new QPushButton(QStringLiteral("确定"), this);
    buttonOk->setGeometry(64, 52, 75, 25);
    buttonClose = new QPushButton(QStringLiteral("关闭"), this);
    buttonClose->setGeometry(160, 52, 75, 25);
    connect(buttonOk, &QPushButton::clicked, this, [this] { okClick(); });
    connect(buttonClose, &QPushButton::clicked, this, [this] { setModalResult(ui::mrCancel); });
    // With an empty number Escape therefore shows the message and leaves the window open; the
    // close button ends the window without that check.
    TDialogKeys::of(this)->setCancelButton(buttonOk);
    // Enter in the number moves on to the next control.
    phoneEdit->OnKeyPress = [this](QObject*, QChar& key) {
        if (key.unicode() == 13) {
            key = QChar(0);
            focusNextChild();
        }
    };
}

void TSelectClientPhoneForm::showEvent(QShowEvent* e) {
    phoneEdit->SetColor(AppEditColor);
    // The kept colour must match the background just set, or the edit would return to an older one
    // when the focus leaves.
    phoneEdit->SetKeptColor(AppEditColor);
    phoneEdit->SetColorOnFocus(AppFocusColor);
    ui::TForm::showEvent(e);
    ForceFocus(this);
    phoneEdit->setFocus(Qt::OtherFocusReason);
}

void TSelectClientPhoneForm::okClick() {
    if (phoneEdit->text().trimmed().isEmpty()) {
        ShowInfoMessage(QStringLiteral("必须输入要查找的电话号码"));
        phoneEdit->setFocus(Qt::OtherFocusReason);
        return;
    }
    setModalResult(ui::mrOk);
}
