/*
 * Sends widgets the events a user would cause, through QTest, and runs the event loop where a
 * result depends on it. Choosing a combo item builds on the focus helper and checks the outcome.
 */
#include "tests/support/WidgetEvents.h"

#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QTest>

void showActive(QWidget* window) {
    window->show();
    window->activateWindow();
    QApplication::setActiveWindow(window);
    if (!QTest::qWaitForWindowActive(window)) qWarning("window did not become active");
}

void focusTo(QWidget* w) {
    w->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
}

void typeText(QWidget* w, const QString& text) {
    for (QChar c : text) {
        // A char is enough for ASCII; other characters have no key code and travel as the event's
        // text.
        if (c.unicode() < 0x80)
            QTest::keyClick(w, char(c.unicode()));
        else
            QTest::sendKeyEvent(QTest::Click, w, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
}

void doubleClick(QWidget* w, const QPoint& at) {
    QTest::mouseClick(w, Qt::LeftButton, {}, at);
    QTest::mouseDClick(w, Qt::LeftButton, {}, at);
}

void chooseComboItem(QComboBox* box, const QString& text) {
    ASSERT_NE(box, nullptr);
    const int i = box->findText(text);
    ASSERT_GE(i, 0) << text.toStdString();
    focusTo(box);
    box->showPopup();
    QAbstractItemView* view = box->view();
    // The item's rectangle is only usable once the popup is laid out, and the scroll below brings
    // the item into the viewport before it is clicked.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(view->window()));
    const QModelIndex index = view->model()->index(i, box->modelColumn());
    view->scrollTo(index);
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(index).center());
    QApplication::processEvents();
    ASSERT_EQ(box->currentText(), text);
}
