/*
 * Offers fixed radio buttons and ends with mrOk once one of the first two is checked; otherwise it
 * shows a message and stays open.
 */
#include "controls/SelectReportForm.h"

#include "controls/DialogKeys.h"
#include "core/Messages.h"

#include <QPushButton>
#include <QRadioButton>

TSelectReportForm::TSelectReportForm(QWidget* owner) : ui::TForm(owner, Qt::Dialog) {
    setWindowTitle(QStringLiteral("打印选择窗口"));
    setFixedSize(260, 130);
    for (int i = 0; i < 3; ++i) {
        radio[i] = new QRadioButton(this);
        // The rows stand at y 12, 38 and 64, so the hidden third keeps its place above the button
        // at 94.
        radio[i]->setGeometry(24, 12 + 26 * i, 220, 20);
    }
    radio[2]->hide();
    buttonOk = new QPushButton(QStringLiteral("确定"), this);
    buttonOk->setGeometry(92, 94, 75, 25);
    connect(buttonOk, &QPushButton::clicked, this, [this] { okClick(); });
    // As in the other choice windows, Enter and Escape press OK.
    TDialogKeys::of(this)->setDefaultButton(buttonOk);
    TDialogKeys::of(this)->setCancelButton(buttonOk);
}

void TSelectReportForm::okClick() {
    // The third button does not count as a choice here.
    if (radio[0]->isChecked() || radio[1]->isChecked()) {
        setModalResult(ui::mrOk);
        return;
    }
    ShowInfoMessage(QStringLiteral("必须选择一个选项"));
}
