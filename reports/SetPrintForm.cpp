/*
 * Lets the operator change the margins the caller put in the form's fields, and writes them back
 * once they pass the checks. The constructor builds and wires the controls, showEvent copies the
 * fields into the edits, follow recomputes the partner of an edit while it is typed in, and
 * Button_okClick copies the edits back and closes with mrOk. The caller therefore sets both totals
 * and all four margins before showing the form, and reads the margins after mrOk.
 */
#include "reports/SetPrintForm.h"

#include "controls/DialogKeys.h"
#include "controls/XBEdit.h"
#include "core/Globals.h"
#include "core/Messages.h"
#include "core/Money.h"
#include "core/Numbers.h"
#include "platform/ui/WindowPlacement.h"
#include "reports/DialogButtons.h"

#include <QLabel>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QShowEvent>

TSetPrintForm::TSetPrintForm(QWidget* owner) : ui::TForm(owner, Qt::Dialog | Qt::WindowStaysOnTopHint) {
    setObjectName(QStringLiteral("SetPrintForm"));
    setWindowTitle(QStringLiteral("报表边距设置窗口"));
    setFixedSize(300, 150);
    auto* digits = new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), this);
    const auto edit = [&](const char* name, const QString& caption, int left, int top, int length,
                          bool readOnly) {
        auto* label = new QLabel(caption, this);
        label->setGeometry(left, top + 3, 45, 17);
        auto* e = new TXBEdit(this);
        e->setObjectName(QLatin1String(name));
        e->SetEditType(etInteger);
        e->setValidator(digits);
        e->SetMaxLength(length);
        e->setReadOnly(readOnly);
        e->SetColor(AppEditColor);
        e->SetKeptColor(AppEditColor);
        e->SetColorOnFocus(AppFocusColor);
        e->setGeometry(left + 50, top, 80, 22);
        // The key is blanked once handled, so Enter serves as a move to the next control.
        e->OnKeyPress = [this](QObject*, QChar& key) {
            if (key != QLatin1Char('\r')) return;
            key = QChar();
            selectNext();
        };
        return e;
    };
    XBEdit1 = edit("XBEdit1", QStringLiteral("上边距"), 10, 15, 2, false);
    XBEdit2 = edit("XBEdit2", QStringLiteral("下边距"), 155, 15, 0, true);
    XBEdit3 = edit("XBEdit3", QStringLiteral("左边距"), 10, 55, 2, false);
    XBEdit4 = edit("XBEdit4", QStringLiteral("右边距"), 155, 55, 0, true);
    // textEdited comes from typing and not from setText, so filling the edits in showEvent and
    // writing the partner in follow set off no further round.
    connect(XBEdit1, &QLineEdit::textEdited, this, [this] { follow(XBEdit1, XBEdit2, VerticalMarginTotal); });
    connect(XBEdit3, &QLineEdit::textEdited, this,
            [this] { follow(XBEdit3, XBEdit4, HorizontalMarginTotal); });
    Button_ok = DialogButton(this, "Button_ok", QStringLiteral("确定"), 60, 105);
    Button_Close = DialogButton(this, "Button_Close", QStringLiteral("关闭"), 165, 105, ui::mrCancel);
    connect(Button_ok, &QPushButton::clicked, this, &TSetPrintForm::Button_okClick);
    TDialogKeys* keys = TDialogKeys::of(this);
    keys->setDefaultButton(Button_ok);
    keys->setCancelButton(Button_ok);
    ui::CentreFrameOver(this, nullptr);
}

void TSetPrintForm::showEvent(QShowEvent* e) {
    ui::TForm::showEvent(e);
    // A spontaneous show comes from the window system, such as a restore after minimising; filling
    // the edits again then would throw away what has been typed.
    if (e->spontaneous()) return;
    XBEdit1->setText(QString::number(TopMargin));
    XBEdit2->setText(QString::number(BottomMargin));
    XBEdit3->setText(QString::number(LeftMargin));
    XBEdit4->setText(QString::number(RightMargin));
    XBEdit1->setFocus();
}

void TSetPrintForm::follow(TXBEdit* typed, TXBEdit* other, int total) {
    // With a total of 30, typing 12 puts 18 in the partner. Typing 35 puts -5 there, since the
    // digits validator does not hold back setText; Button_okClick then refuses it.
    other->setText(QString::number(qint64(Round(total - MoneyTextToFloat(typed->text())))));
}

void TSetPrintForm::Button_okClick() {
    const auto refuse = [](TXBEdit* focus, const char* message) {
        ShowInfoMessage(QString::fromUtf8(message));
        focus->setFocus();
    };
    const double top = MoneyTextToFloat(XBEdit1->text()), bottom = MoneyTextToFloat(XBEdit2->text());
    const double left = MoneyTextToFloat(XBEdit3->text()), right = MoneyTextToFloat(XBEdit4->text());
    if (XBEdit1->text().trimmed().isEmpty()) return refuse(XBEdit1, "必须输入上边距");
    if (top <= 0) return refuse(XBEdit1, "上边距不能小于等于零");
    // The bottom edit is read-only, so a bad bottom margin sends the focus to the top edit, where
    // it can be put right; the right margin does the same with the left.
    if (bottom <= 0) return refuse(XBEdit1, "下边距不能小于等于零");
    if (XBEdit3->text().trimmed().isEmpty()) return refuse(XBEdit3, "必须输入左边距");
    if (left <= 0) return refuse(XBEdit3, "左边距不能小于等于零");
    if (right <= 0) return refuse(XBEdit3, "右边距不能小于等于零");
    // The fields are written after the last check, so a refusal leaves all four as they were.
    TopMargin = Round(top);
    BottomMargin = Round(bottom);
    LeftMargin = Round(left);
    RightMargin = Round(right);
    setModalResult(ui::mrOk);
    close();
}
