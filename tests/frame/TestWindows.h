#pragma once
// Windows and controls the frame tests open: a business window with the child-window
// component, and controls whose class names the component recognises.
#include "controls/XBDBGrid.h"
#include "base/XBChild.h"
#include "platform/ui/Form.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTableView>

class TQuery;

// A memo bound to a field.
class TDBMemo : public QPlainTextEdit {
    Q_OBJECT
public:
    using QPlainTextEdit::QPlainTextEdit;
};

// A business window: three edits, a memo, a bound memo, a grid and a query over the
// program groups; frees itself when closed.
class TTestListForm : public ui::TForm {
    Q_OBJECT
public:
    explicit TTestListForm(QWidget* owner = nullptr, int width = 400, int height = 300);

    TXBChild* XBChild;
    QLineEdit* Edit1;
    QLineEdit* Edit2;
    QLineEdit* Edit3;
    QPlainTextEdit* Memo;
    TDBMemo* DataMemo;
    TXBDBGrid* Grid;
    TQuery* Query;
    int ShowHandlerRuns = 0;

protected:
    void showEvent(QShowEvent* e) override;
};
