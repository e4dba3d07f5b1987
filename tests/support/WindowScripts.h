#pragma once
// Driving windows as the operator does: keys to the focused control, mouse clicks on buttons,
// and scripts that stand in for the operator in the next modal windows.
#include <QApplication>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QTimer>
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

// Runs `check` once on the first shown top-level widget of type T (a Qt dialog running its own
// loop), then `close` on it. The returned timer polls until then; deleting it gives up.
template <class T>
QPointer<QTimer> onShownWindow(const std::function<void(T*)>& check, const std::function<void(T*)>& close) {
    auto* poll = new QTimer;
    QObject::connect(poll, &QTimer::timeout, [poll, check, close] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* found = qobject_cast<T*>(w); found && found->isVisible()) {
                poll->stop();
                poll->deleteLater();
                check(found);
                close(found);
                return;
            }
    });
    poll->start(50);
    return poll;
}
