#pragma once
// "产品成本价格输入、编辑、显示窗口": shows a product's cost price, and lets it be changed when the
// caller says so. "确定" (Escape too) returns OK with the price field's text in PriceText; the
// close box cancels.
#include "platform/ui/Form.h"

class QPushButton;
class TXBEdit;

class TCostPriceForm : public ui::TForm {
    Q_OBJECT
public:
    explicit TCostPriceForm(QWidget* owner = nullptr);

    QString PriceText;
    bool Editable = false;

    TXBEdit* PriceEdit;
    QPushButton* Button_ok;
    QPushButton* Button_Close;

protected:
    void showEvent(QShowEvent* e) override;
};
