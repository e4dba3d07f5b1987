/*
 * Edits one on/off setting of the logged-on user in a modal dialog. Each time the window is shown,
 * showEvent reads the setting stored for UserId into the box, so a value left from an earlier
 * showing does not survive. Button_okClick writes the box back under the same kSwitch name as "是"
 * or "否" and then closes with mrOk.
 */
#include "visits/SetAwakeAutoIDForm.h"

#include "controls/DialogKeys.h"
#include "core/Globals.h"
#include "core/Settings.h"
#include "platform/ui/Guard.h"
#include "platform/ui/WindowPlacement.h"

#include <QCheckBox>
#include <QPushButton>

namespace {
const QString kSwitch = QStringLiteral("启动事务提醒");
}

TSetAwakeAutoIDForm::TSetAwakeAutoIDForm(QWidget* owner) : ui::TForm(owner, Qt::Dialog) {
    setTitleButtons(ui::NoTitleButtons);
    setObjectName(QStringLiteral("SetAwakeAutoIDForm"));
    setWindowTitle(QStringLiteral("事务提醒设置窗口"));
    setFixedSize(311, 139);
    CheckBox5 = new QCheckBox(kSwitch, this);
    CheckBox5->setObjectName(QStringLiteral("CheckBox5"));
    CheckBox5->setGeometry(96, 36, 160, 20);
    Button_ok = new QPushButton(QStringLiteral("确定"), this);
    Button_ok->setObjectName(QStringLiteral("Button_ok"));
    Button_ok->setGeometry(118, 88, 75, 25);
    // The only button also serves as the cancel button, so Escape runs Button_okClick and stores
    // the box too.
    TDialogKeys::of(this)->setCancelButton(Button_ok);
    connect(Button_ok, &QPushButton::clicked, this, [this] { ui::guarded([this] { Button_okClick(); }); });
}

TSetAwakeAutoIDForm::~TSetAwakeAutoIDForm() = default;

void TSetAwakeAutoIDForm::showEvent(QShowEvent* e) {
    ui::TForm::showEvent(e);
    ui::CentreFrameOver(this, nullptr);
    CheckBox5->setChecked(IsUserSettingOn(UserId, kSwitch));
}

void TSetAwakeAutoIDForm::Button_okClick() {
    // A failed write has shown its message; the window closes all the same.
    WriteUserSetting(UserId, kSwitch, CheckBox5->isChecked() ? QStringLiteral("是") : QStringLiteral("否"));
    setModalResult(ui::mrOk);
}
