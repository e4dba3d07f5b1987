#pragma once
// "新单据编号输入窗口": asks for the number of a copied order when numbers are typed by hand. OK
// refuses an empty number ("必须输入单据编号") and one another order has ("已有此单据编号,单据编号
// 重复"); Escape works OK with its checks, the close button cancels. The caller reads XBEdit1's
// trimmed text after OK.
#include "platform/ui/Form.h"

class QLabel;
class QPushButton;
class TXBEdit;

class TSetBillIDForm : public ui::TForm {
    Q_OBJECT
public:
    explicit TSetBillIDForm(QWidget* owner = nullptr);
    ~TSetBillIDForm() override;

    QLabel* Label1;
    TXBEdit* XBEdit1;
    QPushButton* Button_ok;
    QPushButton* Button_Close;

    void Button_okClick();

protected:
    void showEvent(QShowEvent* e) override;
};
