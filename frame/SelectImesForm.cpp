/*
 * Shows a small modal window with the available input methods and keeps the one chosen. The
 * constructor fills the list from the platform's input-method functions; the buttons only set the
 * modal result. ChooseInputMethod reads the choice after the window closes and stores it in
 * ImeName and in the registry.
 */
#include "frame/SelectImesForm.h"

#include "base/SmallWindows.h"
#include "controls/DialogKeys.h"
#include "controls/XBComboBox.h"
#include "core/Globals.h"
#include "core/RegistryValues.h"
#include "platform/system/InputMethods.h"
#include "platform/ui/WindowPlacement.h"

#include <QLabel>
#include <QPushButton>

TSelectImesForm::TSelectImesForm(QWidget* owner) : ui::TForm(owner, Qt::Dialog) {
    setTitleButtons(ui::CloseAndMinimise);
    setObjectName(QStringLiteral("SelectImesForm"));
    setWindowTitle(QStringLiteral("输入法选择窗口"));
    setFixedSize(266, 126);

    auto* label = new QLabel(QStringLiteral("输入法"), this);
    label->setGeometry(20, 31, 40, 16);
    XBComboBox1 = new TXBComboBox(this);
    XBComboBox1->setObjectName(QStringLiteral("XBComboBox1"));
    XBComboBox1->setEditable(false);
    XBComboBox1->setGeometry(64, 28, 180, 22);
    XBComboBox1->SetColor(AppEditColor);
    XBComboBox1->SetKeptColor(AppEditColor);
    XBComboBox1->SetColorOnFocus(AppFocusColor);
    XBComboBox1->addItems(sys::inputMethodNames());
    for (int i = 0; i < 3; ++i)
        XBComboBox1->addItem(QString());
    // Adding entries to an empty combo box selects the first one; -1 takes that back, so the
    // window opens with no choice made. The placeholder set below shows only in this state.
    XBComboBox1->setCurrentIndex(-1);
    if (sys::inputMethodFramework() == sys::TInputMethodFramework::None)
        XBComboBox1->setPlaceholderText(QStringLiteral("没有运行的输入法框架"));

    Button_ok = XBPushButton(this, "Button_ok", QStringLiteral("确定"), QRect(48, 80, 75, 25));
    Button_Close = XBPushButton(this, "Button_Close", QStringLiteral("关闭"), QRect(144, 80, 75, 25));
    TDialogKeys::of(this)->setCancelButton(Button_ok);
    connect(Button_ok, &QPushButton::clicked, this, [this] { setModalResult(ui::mrOk); });
    connect(Button_Close, &QPushButton::clicked, this, [this] { setModalResult(ui::mrCancel); });

    ui::CentreFrameOver(this, nullptr);
}

TSelectImesForm::~TSelectImesForm() = default;

void ChooseInputMethod(QWidget* owner) {
    // The form lives on the stack, so the combo box can still be read after showModal returns. Any
    // result other than OK leaves both ImeName and the registry value as they were.
    TSelectImesForm form(owner);
    if (form.showModal() != ui::mrOk) return;
    ImeName = form.XBComboBox1->Text();
    WriteRegistryString(QStringLiteral("XBQorvelImes"), ImeName);
}
