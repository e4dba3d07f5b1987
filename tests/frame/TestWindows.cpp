/*
 * Builds a business window with several kinds of input control, a grid and a query, then attaches
 * the child-window component for the frame tests to work with.
 */
#include "tests/frame/TestWindows.h"

#include "platform/db/Query.h"

TTestListForm::TTestListForm(QWidget* owner, int width, int height) : ui::TForm(owner, Qt::Window) {
    setObjectName(QStringLiteral("TestListForm"));
    setAttribute(Qt::WA_DeleteOnClose);
    resize(width, height);
    Edit1 = new QLineEdit(this);
    Edit2 = new QLineEdit(this);
    Memo = new QPlainTextEdit(this);
    DataMemo = new TDBMemo(this);
    Grid = new TXBDBGrid(this);
    Edit3 = new QLineEdit(this);
    int top = 5;
    // Stacks the controls without overlap: tops at 5, 40, 75 and on to 180.
    for (QWidget* w : std::initializer_list<QWidget*>{Edit1, Edit2, Memo, DataMemo, Grid, Edit3}) {
        w->setGeometry(5, top, 200, 30);
        top += 35;
    }
    Query = new TQuery(this);
    Query->SetSQL(QStringLiteral("SELECT * FROM SYS_COMPOSE_TABLE"));
    XBChild = new TXBChild(this);
    XBChild->DataBaseName = QStringLiteral("XBServerDataBase");
    // Set up last, once the controls and query exist.
    XBChild->XBChildSetup();
}

void TTestListForm::showEvent(QShowEvent* e) {
    ++ShowHandlerRuns;
    ui::TForm::showEvent(e);
}
