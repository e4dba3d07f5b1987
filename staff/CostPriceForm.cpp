/*
 * Builds a small fixed-size dialog around one price box. The caller sets PriceText and Editable
 * before showing it; each showing copies them into the box, and the OK handler copies the box's
 * text back before it ends the dialog. The price stays text throughout: nothing here converts it
 * to a number.
 */
#include "staff/CostPriceForm.h"

#include "controls/DialogKeys.h"
#include "controls/XBEdit.h"
#include "core/Globals.h"
#include "core/Messages.h"
#include "platform/ui/WindowPlacement.h"

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

TCostPriceForm::TCostPriceForm(QWidget* owner) : ui::TForm(owner, Qt::Dialog) {
    setTitleButtons(ui::CloseOnly);
    setObjectName(QStringLiteral("CostPriceForm"));
    setWindowTitle(QStringLiteral("产品成本价格输入、编辑、显示窗口"));
    setFixedSize(353, 200);
    auto* box = new QGroupBox(this);
    box->setGeometry(16, 16, 321, 110);
    auto* label = new QLabel(QStringLiteral("成本价格"), box);
    label->setGeometry(24, 45, 60, 20);
    PriceEdit = new TXBEdit(box);
    PriceEdit->setObjectName(QStringLiteral("PriceEdit"));
    PriceEdit->setGeometry(92, 44, 200, 22);
    PriceEdit->SetEditType(etFloat);
    PriceEdit->SetMaxLength(12);
    PriceEdit->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    Button_ok = new QPushButton(QStringLiteral("确定"), this);
    Button_ok->setObjectName(QStringLiteral("Button_ok"));
    Button_ok->setGeometry(139, 150, 75, 25);
    Button_Close = new QPushButton(QStringLiteral("关闭"), this);
    Button_Close->setObjectName(QStringLiteral("Button_Close"));
    // Hidden and disabled, so OK is the only button the user can press.
    Button_Close->setVisible(false);
    Button_Close->setEnabled(false);
    // "确定" is also the cancel button: Escape presses it.
    TDialogKeys::of(this)->setCancelButton(Button_ok);
    connect(Button_ok, &QPushButton::clicked, this, [this] {
        PriceText = PriceEdit->text();
        setModalResult(ui::mrOk);
    });
}

// Filling the box here rather than in the constructor lets one window be shown repeatedly with a
// new PriceText or Editable.
void TCostPriceForm::showEvent(QShowEvent* e) {
    ui::TForm::showEvent(e);
    ui::CentreFrameOver(this, nullptr);
    ForceFocus(this);
    PriceEdit->setText(PriceText);
    PriceEdit->setReadOnly(!Editable);
    // Read-only gives both states the same colour, so the box doesn't light up as an input when it
    // gets the focus.
    PriceEdit->SetStateColors(Editable ? AppEditColor : AppBrowseColor,
                              Editable ? AppFocusColor : AppBrowseColor);
    if (Editable) PriceEdit->setFocus(Qt::OtherFocusReason);
}
