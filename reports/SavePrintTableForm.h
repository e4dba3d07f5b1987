#pragma once
// "报表模板标题录入编辑选择窗口": the title under which the designer's save-as files a template.
// OK with a title that is not blank; the title is taken as typed.
#include "platform/ui/Form.h"

class QPushButton;
class TXBEdit;

class TSavePrintTableForm : public ui::TForm {
    Q_OBJECT
public:
    explicit TSavePrintTableForm(QWidget* owner = nullptr);

    TXBEdit* XBEdit1;
    QPushButton* Button_ok;
    QPushButton* Button_Close;

    void Button_okClick();

protected:
    void showEvent(QShowEvent* e) override;
};
