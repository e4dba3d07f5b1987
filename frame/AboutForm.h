#pragma once
// The about window, shown modally by the about command.
#include "platform/ui/Form.h"

class TAboutForm : public ui::TForm {
    Q_OBJECT
public:
    explicit TAboutForm(QWidget* owner = nullptr);
};
