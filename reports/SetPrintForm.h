#pragma once
// "报表边距设置窗口": the top and left margins of a fixed list report, in whole millimetres; the
// bottom and right margins follow from the totals they keep with them. OK (also Escape) checks
// them; closed without OK nothing changes.
#include "platform/ui/Form.h"

class QPushButton;
class TXBEdit;

class TSetPrintForm : public ui::TForm {
    Q_OBJECT
public:
    explicit TSetPrintForm(QWidget* owner = nullptr);

    int VerticalMarginTotal = 0;
    int HorizontalMarginTotal = 0;
    double TopMargin = 0;
    double BottomMargin = 0;
    double LeftMargin = 0;
    double RightMargin = 0;

    TXBEdit* XBEdit1; // top
    TXBEdit* XBEdit2; // bottom, read-only
    TXBEdit* XBEdit3; // left
    TXBEdit* XBEdit4; // right, read-only
    QPushButton* Button_ok;
    QPushButton* Button_Close;

    void Button_okClick();

protected:
    void showEvent(QShowEvent* e) override;

private:
    void follow(TXBEdit* typed, TXBEdit* other, int total);
};
