#pragma once
// "生日字段选择设置窗口": the administrator picks the client column that holds the birthday from a
// drop-down list of the date columns' captions; an empty entry switches the reminder off. The
// caller fills the list, shows the window modally and reads the chosen text however it closed.
#include "platform/ui/Form.h"

class QPushButton;
class TXBComboBox;

class TSetClientForm : public ui::TForm {
    Q_OBJECT
public:
    explicit TSetClientForm(QWidget* owner = nullptr);
    ~TSetClientForm() override;

    TXBComboBox* XBDBComboBox1;
    QPushButton* Button_ok;

    void SetChoices(const QStringList& captions);
    QString ChosenText() const;

protected:
    void showEvent(QShowEvent* e) override;
};
