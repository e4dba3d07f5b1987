#pragma once
// "编号方式设置窗口": the system administrator switches the automatic numbering of clients,
// complaints, return visits, employees and dispatch orders, the reminder of due dispatch orders
// and the automatic backup offer. Shown modally and freed by its opener; it reads the switches
// when it is shown and writes them when it closes through its one button (also Escape).
#include "platform/ui/Form.h"

#include <memory>

class QCheckBox;
class QPushButton;

class TSetAutoIDForm : public ui::TForm {
    Q_OBJECT
public:
    explicit TSetAutoIDForm(QWidget* owner = nullptr);
    ~TSetAutoIDForm() override;

    // 1 client, 2 complaint, 3 return-visit, 4 employee, 5 dispatch numbering, 6 automatic
    // backup, 7 dispatch reminder.
    QCheckBox* CheckBox(int n) const;
    QPushButton* Button_ok() const;

    // Writes every switch, then closes.
    void Button_okClick();

protected:
    void showEvent(QShowEvent* e) override;

private:
    struct Widgets;
    std::unique_ptr<Widgets> w;
};
