#pragma once
// A choice of two (or three) options as separate radio buttons; the caller sets their
// captions and reads which one is checked after OK. The third button is hidden.
#include "platform/ui/Form.h"

class QPushButton;
class QRadioButton;

class TSelectReportForm : public ui::TForm {
    Q_OBJECT
public:
    explicit TSelectReportForm(QWidget* owner = nullptr);

    QRadioButton* RadioButton1() const { return radio[0]; }
    QRadioButton* RadioButton2() const { return radio[1]; }
    QRadioButton* RadioButton3() const { return radio[2]; }
    QPushButton* Button_ok() const { return buttonOk; }

private:
    void okClick();
    QRadioButton* radio[3];
    QPushButton* buttonOk;
};
