#pragma once
// "状态选择窗口": the audit dialog of the whole program. The caller fills XBComboBox1 with the
// statuses it allows, sets CurrentStatus to the record's status, shows the dialog modally and on
// OK reads the chosen status from XBComboBox1's text. When CurrentStatus is among the entries the
// dialog proposes another one (the second when it is the first, else the first). OK is also the
// cancel button, so Escape confirms; the close button cancels.
#include "platform/ui/Form.h"

class QPushButton;
class TXBComboBox;

class TSetStatusForm : public ui::TForm {
    Q_OBJECT
public:
    explicit TSetStatusForm(QWidget* owner = nullptr);
    ~TSetStatusForm() override;

    TXBComboBox* XBComboBox1;
    QPushButton* Button_ok;
    QPushButton* Button_Close;
    QString CurrentStatus;

protected:
    void showEvent(QShowEvent* e) override;

private:
    void okClick();
};
