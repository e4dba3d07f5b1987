#pragma once
// What the client window tests share: a fresh database with a logged-on user and today fixed,
// file dialogs answered from a queue, documents "opened" without a program, and helpers that
// drive modal windows through scripts with real key and mouse events.
#include "core/FileDialogs.h"
#include "tests/support/OpenedDocuments.h"
#include "tests/support/TestDatabase.h"

#include <QStringList>
#include <functional>
#include <gtest/gtest.h>

#include <QString>
#include <QStringList>
#include <ostream>

class QAbstractButton;
class QComboBox;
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

class ClientScriptTest : public ::testing::Test {
protected:
    ClientScriptTest();
    ~ClientScriptTest() override;

    TestDatabase t;
    OpenedDocuments opened;
    // Answers of the next file dialogs, in order; an empty answer (or none left) cancels.
    QStringList fileAnswers;
    std::vector<FileDialogRequest> fileRequests;
    // Runs when a file dialog opens, before it answers.
    std::function<void()> beforeFileDialog;

    MessageAnswers& messages() { return t.messages; }
    // Gives the logged-on user the rights (add, edit, delete, browse, print, verify, manage; each
    // "是" or "否") on the program of that name.
    void grant(const QString& program, const QString& rights = QStringLiteral("是是是是是是是"));
    // A file in the test's base folder with `bytes`.
    QString makeFile(const QString& name, const QByteArray& bytes);
    QByteArray readFile(const QString& path) const;
};

// A key as the operator presses it: to the window's focused control (or the window).
void pressKey(QWidget* window, int key);
// A mouse click on the button.
void clickButton(QAbstractButton* button);
// A mouse click on the window's button of that object name.
void clickNamed(QWidget* window, const char* name);

// The next modal window gets `drive` (the window shown) and then the result `result` unless
// the script set one (-1: keep what it set).
template <class Window> void onNextModal(std::function<void(Window&)> drive, int result = -1);
void pushScript(std::function<int(ui::TForm*)> script);
// The next choice window (ChooseOf…) takes the option `index` (0-based), or closes for -1.
void chooseNext(int index);
// The next telephone-number entry is answered with `number`.
void enterPhoneNext(const QString& number);

template <class Window> void onNextModal(std::function<void(Window&)> drive, int result) {
    pushScript([drive, result](ui::TForm* f) {
        auto* w = dynamic_cast<Window*>(f);
        EXPECT_NE(w, nullptr) << "another window was shown";
        if (w) drive(*w);
        return result;
    });
}
