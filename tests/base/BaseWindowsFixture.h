#pragma once
// Small windows of each base window class over the fixture table XB_ITEM_TABLE (ITEM_RECORD_ID,
// ITEM_NAME, STATUS, SOLD_DATE), and the test fixture that makes the table.
#include "base/XBAppPopForm.h"
#include "base/XBBasePopEditShowForm.h"
#include "base/XBBasePopForm.h"
#include "base/XBDForm.h"
#include "tests/support/TestDatabase.h"

#include <QLineEdit>
#include <QList>
#include <QString>
#include <gtest/gtest.h>
#include <ostream>

class QPlainTextEdit;
class TFindFormDialog;
class TXBEdit;
class TXBNDBGrid;

inline void PrintTo(const QString& s, std::ostream* os) {
    *os << '"' << s.toStdString() << '"';
}

// An edit that records the keys it receives.
class KeyRecordingEdit : public QLineEdit {
    Q_OBJECT
public:
    using QLineEdit::QLineEdit;
    QList<int> keys;

protected:
    void keyPressEvent(QKeyEvent* e) override;
};

// The list window: two edits, a memo and the grid in Panel1; its find button runs the find
// dialog over the item name and status and shows the rows found.
class TItemListForm : public TXBDForm {
    Q_OBJECT
public:
    explicit TItemListForm(QWidget* owner = nullptr);
    // Opens every row.
    void OpenAll();

    TXBEdit* Edit1;
    TXBEdit* Edit2;
    QPlainTextEdit* Memo;
    TXBNDBGrid* Grid;
    TFindFormDialog* FindDialog;

private:
    void findClick();
};

// The record window over a caller's dataset, with two edits.
class TItemRecordForm : public TXBBasePopEditShowForm {
    Q_OBJECT
public:
    explicit TItemRecordForm(QWidget* owner = nullptr);
    TXBEdit* Edit1;
    TXBEdit* Edit2;
};

// The edit window over its own query of the items, with one edit.
class TItemEditForm : public TXBBasePopForm {
    Q_OBJECT
public:
    explicit TItemEditForm(QWidget* owner = nullptr);
    TXBEdit* Edit1;
    TInsertDataArray InsertArray;
};

// The pick window over its own query of the items, with an edit in its header.
class TItemPickForm : public TXBAppPopForm {
    Q_OBJECT
public:
    explicit TItemPickForm(QWidget* owner = nullptr);
    TXBEdit* Edit1;
};

class BaseWindows : public ::testing::Test {
protected:
    BaseWindows();
    ~BaseWindows() override;
    // Adds items "000001".. with the names given.
    void addItems(const QStringList& names);
    int itemCount();
    QString column(const QString& column, const QString& id);

    TestDatabase t;
};

// Sends a real key press to the window's focused control (the window itself when none).
void pressKey(QWidget* window, int key);
// Shows a modal window with `script` driving it in place of the operator; returns its result.
int runModal(ui::TForm* window, std::function<void(ui::TForm*)> script);
