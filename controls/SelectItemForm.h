#pragma once
// A choice among options shown as radio buttons. The caller sets the caption, fills
// RadioGroup, may preselect an option, shows it modally and reads ChosenIndex (1-based; 0 when
// closed without OK). Escape presses OK, as the window's only cancel button is OK.
#include "platform/ui/Form.h"

class QPushButton;
class TRadioGroup;

class TSelectItemForm : public ui::TForm {
    Q_OBJECT
public:
    explicit TSelectItemForm(QWidget* owner = nullptr);
    ~TSelectItemForm() override;

    TRadioGroup* RadioGroup() const { return radioGroup; }
    QPushButton* Button_ok() const { return buttonOk; }
    int ChosenIndex = 0;

protected:
    void showEvent(QShowEvent* e) override;
    // Places the buttons under the radio group and fits the window around them.
    virtual void layoutButtons();

private:
    void okClick();
    TRadioGroup* radioGroup;
    QPushButton* buttonOk;
};
