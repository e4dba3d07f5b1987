/*
 * Adds a second button that ends the choice window with mrCancel, and rearranges the button row to
 * hold both.
 */
#include "controls/SelectItemQueryForm.h"

#include "controls/DialogKeys.h"

#include <QPushButton>

TSelectItemQueryForm::TSelectItemQueryForm(QWidget* owner) : TSelectItemForm(owner) {
    setWindowFlag(Qt::WindowStaysOnTopHint);
    buttonClose = new QPushButton(QStringLiteral("关闭"), this);
    buttonClose->resize(75, 25);
    connect(buttonClose, &QPushButton::clicked, this, [this] { setModalResult(ui::mrCancel); });
    // Both buttons are cancel buttons in the window description; Escape means close.
    TDialogKeys::of(this)->setCancelButton(buttonClose);
}

void TSelectItemQueryForm::layoutButtons() {
    // The base call comes first: it sizes the window and gives the row's y. OK then moves to x 47
    // and close to 138, leaving 47 pixels at each side.
    TSelectItemForm::layoutButtons();
    const int top = Button_ok()->y();
    Button_ok()->move(130 - 8 - Button_ok()->width(), top);
    buttonClose->move(130 + 8, top);
}
