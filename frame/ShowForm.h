#pragma once
// The splash window shown while the program starts: borderless, 370 x 229, centred, with the
// application's title raised on a picture panel. Its timer (one shot) tells the start-up how
// long the window has been visible.
#include "platform/ui/Form.h"

#include <memory>

class QTimer;

// How long the splash stays at least visible, in milliseconds (3000). Tests set it lower; 0 or
// less starts no timer at all.
extern int SplashMilliseconds;

class TShowForm : public ui::TForm {
    Q_OBJECT
public:
    // Stores today's date into Today.
    explicit TShowForm(QWidget* owner = nullptr);
    ~TShowForm() override;

    QTimer* tmMainTimer() const;

protected:
    // Starts the timer.
    void showEvent(QShowEvent* e) override;

private:
    struct Widgets;
    std::unique_ptr<Widgets> w;
};
