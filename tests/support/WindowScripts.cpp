/*
 * Drives windows with simulated keys and mouse clicks, and queues scripts for modal forms, each of
 * which first goes through showActive.
 */
#include "tests/support/WindowScripts.h"

#include "platform/ui/Form.h"
#include "tests/support/WidgetEvents.h"

#include <QAbstractButton>
#include <QApplication>
#include <QTest>

void pressKey(QWidget* window, int key) {
    QWidget* focus = QApplication::focusWidget();
    // Focus in another window is passed over, so the key still reaches the window under test.
    QTest::keyClick(focus && focus->window() == window ? focus : window, Qt::Key(key));
}

void clickButton(QAbstractButton* button) {
    QTest::mouseClick(button, Qt::LeftButton);
}

void clickNamed(QWidget* window, const char* name) {
    auto* b = window->findChild<QAbstractButton*>(QString::fromLatin1(name));
    ASSERT_NE(b, nullptr) << name << " in " << window->metaObject()->className();
    clickButton(b);
}

void pushScript(std::function<int(ui::TForm*)> script) {
    ui::pushModalScript([script](ui::TForm* f) {
        showActive(f);
        return script(f);
    });
}
