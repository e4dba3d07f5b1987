#pragma once
// Driving the find windows with real key and mouse events, and a small client table to run
// their conditions against.
#include "controls/FindCondition.h"
#include "core/QueryDescriptors.h"

#include <gtest/gtest.h>

#include <QString>
#include <QWidget>
#include <functional>
#include <vector>

class QComboBox;
class MessageAnswers;
class TestDatabase;

// A field description as the windows give them.
TFieldsData findField(const QString& fieldName, const QString& displayName, const QString& dataType,
                      const QString& findType, const QString& findParam = {}, const QString& alias = {});

// The child of `window` named `name`, failing the test when there is none.
template <class T> T* child(QWidget* window, const char* name) {
    T* w = window->findChild<T*>(QString::fromLatin1(name));
    if (!w) ADD_FAILURE() << "no child " << name;
    return w;
}

// The next modal window is shown active and driven by `script` instead of the operator; the
// script closes it (or the window keeps its result).
void scriptNextWindow(std::function<void(QWidget*)> script);
// Opens the drop-down list and clicks the item with that text.
void chooseItem(QComboBox* box, const QString& text);
// Focuses the control and types the text key by key.
void typeInto(QWidget* w, const QString& text);
// Clicks the window's push button of that name.
void clickButton(QWidget* window, const char* name);
// Clicks the window's push button and gives the text of the last message box shown.
QString messageAfter(QWidget* window, const char* button, const MessageAnswers& messages);
// Clicks the button of the window's value box (DateEdit).
void clickValueButton(QWidget* window);

// FIND_CLIENT (ID, CLIENT_NAME, AMOUNT, BUY_DATE, BUY_TEXT, MONTH_TEXT, TYPE_ID, PHONE, STATUS),
// five rows, and FIND_TYPE (TYPE_ID, TYPE_NAME).
void createFindFixture(TestDatabase& t);
// IDs of the FIND_CLIENT rows (alias A) that satisfy the condition, in ID order.
std::vector<int> matchingRows(const TFindCondition& condition);
