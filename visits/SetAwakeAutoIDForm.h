#pragma once
// "事务提醒设置窗口": the user's switch "启动事务提醒", which makes the main window offer the
// reminders at start-up. "确定" (also Escape) stores the box as it stands and closes; there is
// no cancel. The caller shows it modally and frees it.
#include "platform/ui/Form.h"

class QCheckBox;
class QPushButton;

class TSetAwakeAutoIDForm : public ui::TForm {
    Q_OBJECT
public:
    explicit TSetAwakeAutoIDForm(QWidget* owner = nullptr);
    ~TSetAwakeAutoIDForm() override;

    QCheckBox* CheckBox5;
    QPushButton* Button_ok;

    void Button_okClick();

protected:
    void showEvent(QShowEvent* e) override;
};
