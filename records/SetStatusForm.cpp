/*
 * Lets the operator pick another audit status for a record and reports whether it differs from the
 * present one. ChooseAuditStatus fills the box and sets CurrentStatus before the modal run,
 * because showEvent works out the proposed entry from both. Confirming goes through okClick, which
 * keeps the dialog open while no status is chosen, and the choice is read from the box only after
 * mrOk.
 */
#include "records/SetStatusForm.h"

#include "controls/DialogKeys.h"
#include "controls/XBComboBox.h"
#include "core/Globals.h"
#include "core/Messages.h"
#include "platform/ui/WindowPlacement.h"

#include <QLabel>
#include <QPushButton>

TSetStatusForm::TSetStatusForm(QWidget* owner) : ui::TForm(owner, Qt::Dialog) {
    setTitleButtons(ui::CloseAndMinimise);
    setWindowTitle(QStringLiteral("状态选择窗口"));
    setFixedSize(301, 153);
    auto* label = new QLabel(QStringLiteral("状态"), this);
    label->setGeometry(40, 44, 40, 20);
    XBComboBox1 = new TXBComboBox(this);
    XBComboBox1->setObjectName(QStringLiteral("XBComboBox1"));
    XBComboBox1->setEditable(false);
    XBComboBox1->setGeometry(84, 42, 170, 22);
    XBComboBox1->SetColorOnFocus(AppFocusColor);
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
    ui::CentreFrameOver(this, nullptr);
    // Minus one leaves nothing selected, which is the result for an empty or unlisted
    // CurrentStatus. With entries A, B, C, a current A proposes index 1 and a current C proposes
    // index 0.
    int proposed = -1;
    if (!CurrentStatus.isEmpty())
        for (int i = 0; i < XBComboBox1->count(); ++i)
            if (XBComboBox1->itemText(i) == CurrentStatus)
                proposed = i == 0 ? (XBComboBox1->count() > 1 ? 1 : -1) : 0;
    XBComboBox1->setCurrentIndex(proposed);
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

bool ChooseAuditStatus(const QStringList& statuses, const QString& current, QString& chosen) {
    TSetStatusForm chooser;
    chooser.XBComboBox1->addItems(statuses);
    chooser.CurrentStatus = current;
    ForceFocus(&chooser);
    // Closing leaves chosen untouched, while OK writes it even when the result is false because
    // the status is the same.
    if (chooser.showModal() != ui::mrOk) return false;
    chosen = chooser.XBComboBox1->Text();
    return chosen != current;
}
