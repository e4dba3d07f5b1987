/*
 * Lays out a small fixed dialog of two centred labels and one button, whose click sets the modal
 * result mrOk.
 */
#include "frame/AboutForm.h"

#include "controls/DialogKeys.h"

#include <QLabel>
#include <QPushButton>

TAboutForm::TAboutForm(QWidget* owner) : ui::TForm(owner, Qt::Dialog) {
    setObjectName(QStringLiteral("AboutForm"));
    setWindowTitle(QStringLiteral("关于"));
    setFixedSize(300, 150);
    auto* title = new QLabel(QStringLiteral("禾木vivuzodu"), this);
    title->setObjectName(QStringLiteral("TitleLabel"));
    // Changes a copy of the label's own font, so the family stays and only size and weight differ.
    QFont f = title->font();
    f.setPointSize(16);
    f.setBold(true);
    title->setFont(f);
    title->setAlignment(Qt::AlignCenter);
    title->setGeometry(0, 20, 300, 36);
    auto* line = new QLabel(QStringLiteral("售后服务管理系统  版本 1.0"), this);
    line->setAlignment(Qt::AlignCenter);
    line->setGeometry(0, 64, 300, 20);
    auto* ok = new QPushButton(QStringLiteral("确定"), this);
    ok->setObjectName(QStringLiteral("ButtonOK"));
    // Centred by numbers: 110 + 80 + 110 makes the window's fixed width of 300.
    ok->setGeometry(110, 105, 80, 25);
    connect(ok, &QPushButton::clicked, this, [this] { setModalResult(ui::mrOk); });
    // Enter and Escape both close it with its one button, as in any dialog.
    TDialogKeys* keys = TDialogKeys::of(this);
    keys->setDefaultButton(ok);
    keys->setCancelButton(ok);
}
