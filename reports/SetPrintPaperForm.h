#pragma once
// "自定义纸张大小设置窗口": the width and height of a paper of the operator's own, in millimetres
// (whole numbers of at most 7 digits). OK only with both typed.
#include "platform/ui/Form.h"

class QPushButton;
class TXBEdit;

class TSetPrintPaperForm : public ui::TForm {
    Q_OBJECT
public:
    explicit TSetPrintPaperForm(QWidget* owner = nullptr);

    TXBEdit* XBEdit1; // width
    TXBEdit* XBEdit2; // height
    QPushButton* Button_ok;
    QPushButton* Button_Close;

    void Button_okClick();

protected:
    void showEvent(QShowEvent* e) override;
};
