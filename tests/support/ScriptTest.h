#pragma once
// What the client window tests share: a fresh database with a logged-on user and today fixed,
// file dialogs answered from a queue, documents "opened" without a program, and helpers that
// drive modal windows through scripts with real key and mouse events.
#include "core/FileDialogs.h"
#include "tests/support/OpenedDocuments.h"
#include "tests/support/TestDatabase.h"
#include "tests/support/WindowScripts.h"

#include <QStringList>
#include <functional>
#include <gtest/gtest.h>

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

class TPreviewForm;
// The lines of the page a report preview shows, each the texts of its cells joined by "|".
QStringList PreviewedLines(const TPreviewForm& preview);

// The next choice window (ChooseOf…) takes the option `index` (0-based), or closes for -1.
void chooseNext(int index);
// The next telephone-number entry is answered with `number`.
void enterPhoneNext(const QString& number);
// The next find dialog finds `field` (its caption) equal to `value`, in place of its first line.
void findEqualNext(const QString& field, const QString& value);
class TDBGridEh;
// The list window's grid titles and its find dialog's fields (F10 on `window`, the dialog
// closed) hold each of `captions` and nothing empty or read as a column name ("ENDPRODUCT_NAME").
void expectColumnsNamed(const TDBGridEh& grid, QWidget* window, const QStringList& captions);
