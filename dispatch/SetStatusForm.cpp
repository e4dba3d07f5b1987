/*
 * Asks for one status from the list its caller supplied and leaves the choice in the combo box.
 * Each showing centres the window on the primary screen and normally preselects a status other
 * than the record's own, so that a plain OK makes a change; okClick lets only a non-blank choice
 * through.
 */
#include "dispatch/SetStatusForm.h"

#include "controls/DialogKeys.h"
#include "controls/XBComboBox.h"
#include "core/Messages.h"

#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>

TSetStatusForm::TSetStatusForm(QWidget* owner)
    : ui::TForm(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                           Qt::WindowMinimizeButtonHint) {
    setWindowTitle(QStringLiteral("状态选择窗口"));
    setFixedSize(301, 153);
    auto* label = new QLabel(QStringLiteral("状态"), this);
    label->setGeometry(40, 44, 40, 20);
    XBComboBox1 = new TXBComboBox(this);
    XBComboBox1->setObjectName(QStringLiteral("XBComboBox1"));
    XBComboBox1->setEditable(false);
    XBComboBox1->setGeometry(84, 42, 170, 22);
    Button_ok = new QPushButton(QStringLiteral("确定"), this);
    Button_ok->setObjectName(QStringLiteral("Button_ok"));
    Button_ok->setGeometry(64, 104, 75, 25);
    Button_Close = new QPushButton(QStringLiteral("关闭"), this);
    Button_Close->setObjectName(QStringLiteral("Button_Close"));
    Button_Close->setGeometry(162, 104, 75, 25);
    TDialogKeys::of(this)->setCancelButton(Button_ok);
    connect(Button_ok, &QPushButton::clicked, this, [this] { okClick(); });
    connect(Button_Close, &QPushButton::clicked, this, [this] { setModalResult(ui::mrCancel); });
}

TSetStatusForm::~TSetStatusForm() = default;

void TSetStatusForm::showEvent(QShowEvent* e) {
    ui::TForm::showEvent(e);
    if (QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
    const int current = XBComboBox1->findText(CurrentStatus);
    // With three entries, a current status at index 0 proposes index 1, and one at index 2
    // proposes index 0. A status missing from the list gives -1 and clears the selection. If the
    // current status is the sole entry, the selection is left alone, as there is nothing else to
    // propose.
    if (current >= 0 && XBComboBox1->count() > 1)
        XBComboBox1->setCurrentIndex(current == 0 ? 1 : 0);
    else if (current < 0)
        XBComboBox1->setCurrentIndex(-1);
    XBComboBox1->setFocus(Qt::OtherFocusReason);
}

void TSetStatusForm::okClick() {
    if (XBComboBox1->Text().trimmed().isEmpty()) {
        ShowInfoMessage(QStringLiteral("必须选择状态"));
        XBComboBox1->setFocus(Qt::OtherFocusReason);
        return;
    }
    setModalResult(ui::mrOk);
}
