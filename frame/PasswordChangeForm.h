#pragma once
// The password change window "用户口令修改窗口": the logged-on user gives the old password and
// the new one twice; the new one is stored as a hash in place of the old. Opened over the main
// window like a business window and freed when closed.
#include "base/XBBaseForm.h"

class QFrame;
class QPushButton;
class TXBEdit;

class TPasswordChangeForm : public TXBBaseForm {
    Q_OBJECT
public:
    explicit TPasswordChangeForm(QWidget* owner = nullptr);
    ~TPasswordChangeForm() override;

    QFrame* Panel1;
    TXBEdit* XBEdit3; // "老口令"
    TXBEdit* XBEdit1; // "新口令"
    TXBEdit* XBEdit2; // "确认新口令"
    // "确定[F3]" changes the password; "关闭[F4]" closes.
    QPushButton* Button_ok;
    QPushButton* Button_Close;

protected:
    void FormShow() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Button_okClick();
    void Button_CloseClick();
    // Shows the message and puts the focus into the edit to correct.
    void refuse(const QString& text, QWidget* focus);
};
