#pragma once
// The telephone-number entry window; on OK the caller reads the trimmed PhoneEdit text.
// Escape presses OK, as OK is the window's cancel button.
#include "platform/ui/Form.h"

class QPushButton;
class TXBEdit;

class TSelectClientPhoneForm : public ui::TForm {
    Q_OBJECT
public:
    explicit TSelectClientPhoneForm(QWidget* owner = nullptr);

    TXBEdit* PhoneEdit() const { return phoneEdit; }
    QPushButton* Button_ok() const { return buttonOk; }
    QPushButton* Button_Close() const { return buttonClose; }

protected:
    void showEvent(QShowEvent* e) override;

private:
    void okClick();
    TXBEdit* phoneEdit;
    QPushButton* buttonOk;
    QPushButton* buttonClose;
};
