#pragma once
// The choice window with a close button as well (stays on top). Escape closes it without a
// choice.
#include "controls/SelectItemForm.h"

class TSelectItemQueryForm : public TSelectItemForm {
    Q_OBJECT
public:
    explicit TSelectItemQueryForm(QWidget* owner = nullptr);
    QPushButton* Button_Close() const { return buttonClose; }

protected:
    void layoutButtons() override;

private:
    QPushButton* buttonClose;
};
