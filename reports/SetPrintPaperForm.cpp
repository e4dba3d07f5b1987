/*
 * Asks for the two sides of a paper size and closes with mrOk once both are whole numbers above
 * zero. The constructor builds the edits and buttons, showEvent places the focus, and
 * Button_okClick does the checks. The values are not copied into fields: they stay as text in
 * XBEdit1 and XBEdit2, so the caller reads them there after mrOk, while the form still exists.
 */
#include "reports/SetPrintPaperForm.h"

#include "controls/XBEdit.h"
#include "core/Messages.h"
#include "platform/ui/WindowPlacement.h"
#include "reports/DialogButtons.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QShowEvent>

TSetPrintPaperForm::TSetPrintPaperForm(QWidget* owner) : ui::TForm(owner, Qt::Dialog) {
    setObjectName(QStringLiteral("SetPrintPaperForm"));
    setWindowTitle(QStringLiteral("自定义纸张大小设置窗口"));
    // Wide enough for its caption in a title bar.
    setFixedSize(290, 150);
    const QColor window = QApplication::palette().color(QPalette::Base);
    const auto edit = [&](const char* name, const QString& caption, int top) {
        auto* label = new QLabel(caption, this);
        label->setGeometry(35, top + 3, 60, 17);
        auto* e = new TXBEdit(this);
        e->setObjectName(QLatin1String(name));
        e->SetEditType(etInteger);
        e->SetMaxLength(7);
        e->SetColorOnFocus(Qt::cyan);
        e->SetColor(window);
        e->SetKeptColor(window);
        e->setGeometry(100, top, 120, 22);
        // Enter moves on to the next control.
        e->OnKeyPress = [this](QObject*, QChar& key) {
            if (key != QLatin1Char('\r')) return;
            key = QChar();
            selectNext();
        };
        return e;
    };
    XBEdit1 = edit("XBEdit1", QStringLiteral("纸张宽度"), 15);
    XBEdit2 = edit("XBEdit2", QStringLiteral("纸张高度"), 48);
    auto* unit = new QLabel(QStringLiteral("单位:毫米"), this);
    unit->setGeometry(100, 76, 120, 17);
    Button_ok = DialogButton(this, "Button_ok", QStringLiteral("确定"), 60, 108);
    Button_Close = DialogButton(this, "Button_Close", QStringLiteral("关闭"), 155, 108, ui::mrCancel);
    connect(Button_ok, &QPushButton::clicked, this, &TSetPrintPaperForm::Button_okClick);
    ui::CentreFrameOver(this, nullptr);
}

void TSetPrintPaperForm::showEvent(QShowEvent* e) {
    ui::TForm::showEvent(e);
    // Only a show made by the program sets the focus; a restore by the window system leaves it
    // where the operator had it.
    if (!e->spontaneous()) XBEdit1->setFocus();
}

void TSetPrintPaperForm::Button_okClick() {
    // A side of 0 millimetres would make a page nothing can be printed on.
    const auto refused = [](TXBEdit* edit, const QString& missing, const QString& zero) {
        const QString text = edit->text().trimmed();
        // toLongLong gives 0 for text it cannot read, so such text is refused with the same
        // message as a typed 0. The trimming works on a copy, and the edit keeps its text as
        // typed.
        if (!text.isEmpty() && text.toLongLong() > 0) return false;
        ShowInfoMessage(text.isEmpty() ? missing : zero);
        edit->setFocus();
        return true;
    };
    // The || stops at the first refusal, so one press of OK shows one message at most, and the
    // focus stays on the edit that message is about: with both empty, the width.
    if (refused(XBEdit1, QStringLiteral("必须输入纸张宽度"), QStringLiteral("纸张宽度必须大于0")) ||
        refused(XBEdit2, QStringLiteral("必须输入纸张高度"), QStringLiteral("纸张高度必须大于0")))
        return;
    setModalResult(ui::mrOk);
    close();
}
