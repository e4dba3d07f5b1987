/*
 * Builds a small fixed-size window that starts and stops the caller display through the link it is
 * given and edits two settings held in globals. Showing the window loads StartPhoneCOM and
 * PhoneCOM into its controls; the close button writes both back, to the globals and to the
 * registry. Starting uses the device selected on screen, stored or not.
 */
#include "calls/SetPhoneForm.h"

#include "calls/CallerDisplayLink.h"
#include "controls/RadioGroup.h"
#include "core/Globals.h"
#include "core/Messages.h"
#include "core/Money.h"
#include "core/Numbers.h"
#include "core/RegistryValues.h"
#include "platform/ui/Guard.h"

#include <QCheckBox>
#include <QPushButton>
#include <QShowEvent>

namespace {
QPushButton* button(QWidget* parent, const char* name, const QString& caption, int left) {
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(QLatin1String(name));
    b->setGeometry(left, 120, 100, 25);
    return b;
}
} // namespace

TSetPhoneForm::TSetPhoneForm(TCallerDisplayLink& l, QWidget* owner) : ui::TForm(owner, Qt::Dialog), link(l) {
    setTitleButtons(ui::CloseOnly);
    setObjectName(QStringLiteral("SetPhoneForm"));
    setWindowTitle(QStringLiteral("来电显示设置窗口"));
    setFixedSize(360, 160);
    CheckBox1 = new QCheckBox(QStringLiteral("自动启动来电显示"), this);
    CheckBox1->setObjectName(QStringLiteral("CheckBox1"));
    CheckBox1->setGeometry(16, 10, 200, 20);
    RadioGroup1 = new TRadioGroup(this);
    RadioGroup1->setObjectName(QStringLiteral("RadioGroup1"));
    RadioGroup1->setTitle(QStringLiteral("来电设备"));
    RadioGroup1->SetItems({QStringLiteral("润普一路语音盒")});
    RadioGroup1->setGeometry(16, 36, 328, 72);
    Button_ok = button(this, "Button_ok", QStringLiteral("启动来电显示"), 16);
    Button_Close = button(this, "Button_Close", QStringLiteral("关闭"), 130);
    ButtonStop = button(this, "ButtonStop", QStringLiteral("关闭来电显示"), 244);
    connect(Button_ok, &QPushButton::clicked, this, [this] { ui::guarded([this] { Button_okClick(); }); });
    connect(Button_Close, &QPushButton::clicked, this,
            [this] { ui::guarded([this] { Button_CloseClick(); }); });
    connect(ButtonStop, &QPushButton::clicked, this, [this] { ui::guarded([this] { ButtonStopClick(); }); });
}

void TSetPhoneForm::showEvent(QShowEvent* e) {
    ui::TForm::showEvent(e);
    // Spontaneous show events come from the window system, for example after a minimised window is
    // restored. Reloading then would overwrite choices not yet stored.
    if (!e->spontaneous()) FormShow();
}

void TSetPhoneForm::FormShow() {
    CheckBox1->setChecked(StartPhoneCOM == QLatin1String("1"));
    RadioGroup1->SetItemIndex(int(Round(MoneyTextToFloat(PhoneCOM))));
}

void TSetPhoneForm::Button_okClick() {
    const int device = RadioGroup1->ItemIndex();
    if (device < 0) {
        ShowMessage(QStringLiteral("必须先选择来电设备"));
        return;
    }
    // Index 0 is the single entry of the device list; an entry added there starts nothing until it
    // gets its own branch here.
    if (device == 0) link.StartCallerDisplay();
}

void TSetPhoneForm::ButtonStopClick() {
    link.StopCallerDisplay();
    ShowInfoMessageFor(ApplicationMainWindow(), QStringLiteral("来电显示已关闭"));
}

void TSetPhoneForm::Button_CloseClick() {
    // Unlike starting, closing asks for no device, so the negative index of an empty selection is
    // stored too.
    PhoneCOM = QString::number(RadioGroup1->ItemIndex());
    WriteRegistryValue(QStringLiteral("XBPhoneCOM"), PhoneCOM);
    // FormShow compares with "1", so other text loads as unchecked.
    StartPhoneCOM = CheckBox1->isChecked() ? QStringLiteral("1") : QStringLiteral("0");
    WriteRegistryValue(QStringLiteral("XBStartPhoneCOM"), StartPhoneCOM);
    setModalResult(ui::mrOk);
    close();
}
