#pragma once
// "来电显示设置窗口": the caller display settings. "启动来电显示" opens the box, "关闭来电显示"
// closes it; only "关闭" writes the device choice (XBPhoneCOM) and the start-up switch
// (XBStartPhoneCOM) and closes the window. A plain modal window without owner.
#include "platform/ui/Form.h"

class QCheckBox;
class QPushButton;
class TCallerDisplayLink;
class TRadioGroup;

class TSetPhoneForm : public ui::TForm {
    Q_OBJECT
public:
    explicit TSetPhoneForm(TCallerDisplayLink& link, QWidget* owner = nullptr);

    QCheckBox* CheckBox1;
    TRadioGroup* RadioGroup1;
    QPushButton* Button_ok;
    QPushButton* Button_Close;
    QPushButton* ButtonStop;

    void Button_okClick();
    void Button_CloseClick();
    void ButtonStopClick();

protected:
    void showEvent(QShowEvent* e) override;

private:
    void FormShow();
    TCallerDisplayLink& link;
};
