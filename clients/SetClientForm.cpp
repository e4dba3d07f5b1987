/*
 * Offers a list of captions and hands back the text of the chosen one. SetChoices fills the list
 * before the showing, and ChosenText is read after it. The button only closes the window, so no
 * separate result tells confirming from cancelling.
 */
#include "clients/SetClientForm.h"

#include "controls/DialogKeys.h"
#include "controls/XBComboBox.h"
#include "core/Globals.h"

#include <QFrame>
#include <QLabel>
#include <QPushButton>

TSetClientForm::TSetClientForm(QWidget* owner) : ui::TForm(owner, Qt::Dialog) {
    setTitleButtons(ui::NoTitleButtons);
    setObjectName(QStringLiteral("SetClientForm"));
    setWindowTitle(QStringLiteral("生日字段选择设置窗口"));
    setFixedSize(383, 193);
    auto* panel = new QFrame(this);
    panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    panel->setGeometry(40, 30, 303, 80);
    auto* label = new QLabel(QStringLiteral("生日字段选择"), panel);
    label->setGeometry(20, 30, 80, 20);
    XBDBComboBox1 = new TXBComboBox(panel);
    XBDBComboBox1->setObjectName(QStringLiteral("XBDBComboBox1"));
    XBDBComboBox1->setEditable(false);
    XBDBComboBox1->setGeometry(110, 28, 160, 22);
    Button_ok = new QPushButton(QStringLiteral("确定"), this);
    Button_ok->setObjectName(QStringLiteral("Button_ok"));
    Button_ok->setGeometry(154, 135, 75, 25);
    connect(Button_ok, &QPushButton::clicked, this, [this] { close(); });
    // Enter and Escape both press the one button, so either key keeps the current choice.
    TDialogKeys::of(this)->setDefaultButton(Button_ok);
    TDialogKeys::of(this)->setCancelButton(Button_ok);
}

TSetClientForm::~TSetClientForm() = default;

void TSetClientForm::SetChoices(const QStringList& captions) {
    XBDBComboBox1->clear();
    XBDBComboBox1->addItems(captions);
    // Filling an empty combo box selects its first entry; resetting the index leaves ChosenText
    // empty until the operator picks something.
    XBDBComboBox1->setCurrentIndex(-1);
}

QString TSetClientForm::ChosenText() const {
    return XBDBComboBox1->currentText();
}

void TSetClientForm::showEvent(QShowEvent* e) {
    ui::TForm::showEvent(e);
    // Applied at every showing, so a kept window follows changes to the application's colours.
    XBDBComboBox1->SetStateColors(AppEditColor, AppFocusColor);
    XBDBComboBox1->setFocus();
}
