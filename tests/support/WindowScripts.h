#pragma once
// Driving windows as the operator does: keys to the focused control, mouse clicks on buttons,
// and scripts that stand in for the operator in the next modal windows.
#include <QString>
#include <QStringList>
#include <functional>
#include <gtest/gtest.h>
#include <ostream>

class QAbstractButton;
class QWidget;
namespace ui {
class TForm;
}

// Readable texts in failure messages.
inline void PrintTo(const QString& s, std::ostream* os) {
    *os << '"' << s.toStdString() << '"';
}
inline void PrintTo(const QStringList& l, std::ostream* os) {
    *os << '{';
    for (const QString& s : l)
        *os << " \"" << s.toStdString() << '"';
    *os << " }";
}

// A key as the operator presses it: to the window's focused control (or the window).
void pressKey(QWidget* window, int key);
// A mouse click on the button.
void clickButton(QAbstractButton* button);
// A mouse click on the window's button of that object name.
void clickNamed(QWidget* window, const char* name);

// The next modal window is shown active and driven by `script`, which returns its result (or sets
// one itself and returns -1).
void pushScript(std::function<int(ui::TForm*)> script);
// The next modal window gets `drive` (the window shown) and then the result `result` unless
// the script set one (-1: keep what it set).
template <class Window> void onNextModal(std::function<void(Window&)> drive, int result = -1) {
    pushScript([drive, result](ui::TForm* f) {
        auto* w = dynamic_cast<Window*>(f);
        EXPECT_NE(w, nullptr) << "another window was shown";
        if (w) drive(*w);
        return result;
    });
}
