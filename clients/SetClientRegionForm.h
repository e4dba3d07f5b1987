#pragma once
// "客户区域编辑窗口": the order number and name of one region. The region window writes both into
// XBEdit1 and XBEdit2, shows the dialog modally and on OK reads them back; the dialog reads and
// writes no table. Escape presses 保存, which is also the cancel button.
#include "platform/ui/Form.h"

class QPushButton;
class TXBEdit;

class TSetClientRegionForm : public ui::TForm {
    Q_OBJECT
public:
    explicit TSetClientRegionForm(QWidget* owner = nullptr);
    ~TSetClientRegionForm() override;

    // Order number: integers, at most 2 characters.
    TXBEdit* XBEdit1;
    // Region name: at most 20 bytes (10 Chinese characters).
    TXBEdit* XBEdit2;
    QPushButton* Button_ok;
    QPushButton* Button_Close;

protected:
    void showEvent(QShowEvent* e) override;

private:
    void okClick();
};
