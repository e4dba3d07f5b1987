/*
 * Lets the operator pick a text colour and a fill colour and see both on a sample label. Two
 * fields hold the colours: a button click hands the current one to the colour dialog, stores a
 * valid answer and repaints the sample through showColors(). The constructor calls showColors()
 * once the label exists. The getters convert the fields to colour values, which the opener reads
 * after OK.
 */
#include "reports/ColorForm.h"

#include "controls/ColorDialog.h"
#include "core/Colors.h"
#include "platform/ui/WindowPlacement.h"
#include "reports/DialogButtons.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>

TColorForm::TColorForm(QWidget* owner)
    : ui::TForm(owner, Qt::Dialog), text(QApplication::palette().color(QPalette::WindowText)),
      fill(Qt::white) {
    setObjectName(QStringLiteral("ColorForm"));
    setWindowTitle(QStringLiteral("颜色设置"));
    setFixedSize(280, 170);
    Panel1 = new QLabel(QStringLiteral("颜色设置"), this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setAlignment(Qt::AlignCenter);
    Panel1->setFrameShape(QFrame::Panel);
    Panel1->setAutoFillBackground(true);
    Panel1->setGeometry(15, 12, 150, 100);
    ForeButton = DialogButton(this, "ForeButton", QStringLiteral("前景色"), 185, 25);
    BackButton = DialogButton(this, "BackButton", QStringLiteral("背景色"), 185, 70);
    connect(ForeButton, &QPushButton::clicked, this, &TColorForm::ForeButtonClick);
    connect(BackButton, &QPushButton::clicked, this, &TColorForm::BackButtonClick);
    OkCancelButtons(this, 50, 130);
    showColors();
    ui::CentreFrameOver(this, nullptr);
}

void TColorForm::showColors() {
    QPalette p = Panel1->palette();
    p.setColor(QPalette::Window, fill);
    p.setColor(QPalette::WindowText, text);
    Panel1->setPalette(p);
}

void TColorForm::ForeButtonClick() {
    const QColor c = askColor(this, text);
    // An invalid colour means no choice was made; the old colour and the sample then stay as they
    // are.
    if (!c.isValid()) return;
    text = c;
    showColors();
}

void TColorForm::BackButtonClick() {
    const QColor c = askColor(this, fill);
    if (!c.isValid()) return;
    fill = c;
    showColors();
}

quint32 TColorForm::TextColor() const {
    return tColorFromColor(text);
}

quint32 TColorForm::FillColor() const {
    return tColorFromColor(fill);
}
