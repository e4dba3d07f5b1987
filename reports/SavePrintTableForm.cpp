/*
 * Asks for a template title in a small fixed-size dialog. The OK button, F3 and the default key
 * lead to Button_okClick, which closes with mrOk only when the title is not blank; the caller can
 * then read it from XBEdit1.
 */
#include "reports/SavePrintTableForm.h"

#include "controls/DialogKeys.h"
#include "controls/XBEdit.h"
#include "core/Messages.h"
#include "platform/ui/WindowPlacement.h"
#include "reports/DialogButtons.h"

#include <QLabel>
#include <QPushButton>
#include <QShowEvent>

TSavePrintTableForm::TSavePrintTableForm(QWidget* owner) : ui::TForm(owner, Qt::Dialog) {
    setObjectName(QStringLiteral("SavePrintTableForm"));
    setWindowTitle(QStringLiteral("报表模板标题录入编辑选择窗口"));
    setFixedSize(380, 110);
    auto* label = new QLabel(QStringLiteral("报表模板标题"), this);
    label->setGeometry(15, 20, 80, 17);
    XBEdit1 = new TXBEdit(this);
    XBEdit1->setObjectName(QStringLiteral("XBEdit1"));
    XBEdit1->SetMaxLength(80);
    XBEdit1->setGeometry(100, 17, 260, 22);
    Button_ok = DialogButton(this, "Button_ok", QStringLiteral("确定[F3]"), 100, 65);
    Button_Close = DialogButton(this, "Button_Close", QStringLiteral("关闭[F12]"), 200, 65, ui::mrCancel);
    connect(Button_ok, &QPushButton::clicked, this, &TSavePrintTableForm::Button_okClick);
    TDialogKeys* keys = TDialogKeys::of(this);
    keys->bindKey(Qt::Key_F3, Button_ok);
    keys->bindKey(Qt::Key_F12, Button_Close);
    keys->setDefaultButton(Button_ok);
    ui::CentreFrameOver(this, nullptr);
}

void TSavePrintTableForm::showEvent(QShowEvent* e) {
    ui::TForm::showEvent(e);
    // A spontaneous show comes from the window system, for instance when a minimised window is
    // restored; the focus then stays where it was.
    if (!e->spontaneous()) XBEdit1->setFocus();
}

void TSavePrintTableForm::Button_okClick() {
    // Trimming is for this test only, and the text in the edit is left as typed. On a blank title
    // the dialog stays open.
    if (XBEdit1->text().trimmed().isEmpty()) {
        ShowInfoMessage(QStringLiteral("必须输入报表模板标题"));
        XBEdit1->setFocus();
        return;
    }
    setModalResult(ui::mrOk);
    close();
}
