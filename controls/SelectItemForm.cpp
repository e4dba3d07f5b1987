/*
 * Offers the radio group's options and hands back the chosen one as a 1-based number. Sizing waits
 * until the window is shown, because the caller fills the group after construction and the height
 * depends on the number of options.
 */
#include "controls/SelectItemForm.h"

#include "controls/DialogKeys.h"
#include "controls/RadioGroup.h"
#include "core/Messages.h"

#include <QPushButton>

namespace {
// The height for option counts without one of their own: one, or five and more.
constexpr int DesignedGroupHeight = 185;
}

TSelectItemForm::TSelectItemForm(QWidget* owner) : ui::TForm(owner, Qt::Dialog) {
    setTitleButtons(ui::NoTitleButtons);
    setWindowTitle(QStringLiteral("打印选择窗口"));
    radioGroup = new TRadioGroup(this);
    radioGroup->setGeometry(8, 4, 244, DesignedGroupHeight);
    buttonOk = new QPushButton(QStringLiteral("确定"), this);
    buttonOk->resize(75, 25);
    connect(buttonOk, &QPushButton::clicked, this, [this] { okClick(); });
    // Enter presses OK, the default button; so does Escape (OK is the cancel button).
    TDialogKeys::of(this)->setDefaultButton(buttonOk);
    TDialogKeys::of(this)->setCancelButton(buttonOk);
}

TSelectItemForm::~TSelectItemForm() = default;

void TSelectItemForm::showEvent(QShowEvent* e) {
    const int n = radioGroup->Items().size();
    if (n == 2)
        radioGroup->resize(radioGroup->width(), 89);
    else if (n == 3)
        radioGroup->resize(radioGroup->width(), 113);
    else if (n == 4)
        radioGroup->resize(radioGroup->width(), 129);
    else
        radioGroup->resize(radioGroup->width(), DesignedGroupHeight);
    if (n > 0 && radioGroup->ItemIndex() < 0) radioGroup->SetItemIndex(0);
    // Called here and not in the constructor, so that a derived window's override runs with its
    // own buttons already made.
    layoutButtons();
    ui::TForm::showEvent(e);
    radioGroup->focusChosen();
}

void TSelectItemForm::layoutButtons() {
    // With two options the group spans y 4 to 92, so the button stands at 100 and the window is
    // 133 high.
    const int top = radioGroup->geometry().bottom() + 8;
    buttonOk->move((260 - buttonOk->width()) / 2, top);
    setFixedSize(260, top + buttonOk->height() + 8);
}

void TSelectItemForm::okClick() {
    const int i = radioGroup->ItemIndex();
    if (i < 0) {
        ShowInfoMessage(QStringLiteral("必须选择一个选项"));
        return;
    }
    // Written on acceptance alone; the first option gives 1, which leaves 0 to mean no choice.
    ChosenIndex = i + 1;
    setModalResult(ui::mrOk);
}
