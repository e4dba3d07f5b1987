/*
 * Provides small concrete windows over one item table so that tests can drive the base forms'
 * editing, finding and key handling. setUpItemQuery gives three of the windows the same update
 * statements and key numbering, while TItemListForm adds a grid and a working find. BaseWindows
 * resets the program's global state, signs in a user and creates the table; its helpers add and
 * read rows past the forms. pressKey and runModal stand in for the user, the latter by queueing a
 * script before the modal window opens.
 */
#include "tests/base/BaseWindowsFixture.h"

#include "controls/FindCondition.h"
#include "controls/FindFormDialog.h"
#include "controls/XBEdit.h"
#include "controls/XBNDBGrid.h"
#include "core/ErrorHandler.h"
#include "core/Globals.h"
#include "core/XBDataSource.h"
#include "core/XBQuery.h"
#include "base/XBFormButtons.h"
#include "platform/db/Query.h"
#include "tests/support/WidgetEvents.h"

#include <QApplication>
#include <QFrame>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Both the UPDATE and the INSERT are generated from this list, so it must agree with the table
// created in BaseWindows.
const QStringList kColumns{"ITEM_RECORD_ID", "ITEM_NAME", "STATUS", "SOLD_DATE"};

// A query that writes XB_ITEM_TABLE by its key and numbers new rows 000001, 000002, ...
void setUpItemQuery(TXBQuery* q, TUpdateSQL* update, TInsertDataArray* inserts) {
    QStringList sets, params;
    for (const QString& c : kColumns) {
        // ITEM_NAME yields "ITEM_NAME = :ITEM_NAME" for the UPDATE and ":ITEM_NAME" for the
        // INSERT.
        sets << c + " = :" + c;
        params << ":" + c;
    }
    // The OLD_ parameter carries the key as it was before the edit, so the row is found even when
    // the edit changes the key.
    update->ModifySQL = {"UPDATE XB_ITEM_TABLE SET " + sets.join(", "),
                         "WHERE ITEM_RECORD_ID = :OLD_ITEM_RECORD_ID"};
    update->InsertSQL = {"INSERT INTO XB_ITEM_TABLE (" + kColumns.join(", ") + ")",
                         "VALUES (" + params.join(", ") + ")"};
    update->DeleteSQL = {"DELETE FROM XB_ITEM_TABLE WHERE ITEM_RECORD_ID = :OLD_ITEM_RECORD_ID"};
    TInsertData number;
    number.FieldName = "ITEM_RECORD_ID";
    number.DisplayName = "编号";
    number.Kind = "C";
    number.Width = 6;
    inserts->push_back(number);
    // The query receives the caller's array by address, which is why the forms pass a member and
    // not a local.
    q->XBQuerySetInsertData(inserts);
    q->SetTableName("XB_ITEM_TABLE");
}

TXBEdit* edit(QWidget* parent, const char* name, int left, int top) {
    auto* e = new TXBEdit(parent);
    e->setObjectName(QLatin1String(name));
    e->setGeometry(left, top, 120, 20);
    return e;
}

TFieldsData findField(const QString& name, const QString& caption) {
    TFieldsData f;
    f.FieldName = name;
    f.DisplayName = caption;
    f.DataType = "C";
    f.FindType = "T";
    f.Visible = true;
    return f;
}

} // namespace

void KeyRecordingEdit::keyPressEvent(QKeyEvent* e) {
    // Recorded before the base class handles the key, so keys the edit itself ignores are listed
    // too.
    keys << e->key();
    QLineEdit::keyPressEvent(e);
}

TItemListForm::TItemListForm(QWidget* owner) : TXBDForm(owner) {
    setWindowTitle("物品资料");
    setUpItemQuery(Query, UpdateSQL1, &InsertArray);
    // The trailing space here and the leading one in OrderByText let the parts be joined without
    // further separators.
    SelectText = "SELECT * FROM XB_ITEM_TABLE ";
    OrderByText = " ORDER BY ITEM_RECORD_ID";
    FieldsArray = {findField("ITEM_NAME", "名称"), findField("STATUS", "状态")};
    Query->XBQuerySetFieldsData(&FieldsArray);

    Edit1 = edit(Panel1, "Edit1", 10, 10);
    Edit2 = edit(Panel1, "Edit2", 140, 10);
    Memo = new QPlainTextEdit(Panel1);
    Memo->setObjectName("Memo");
    Memo->setGeometry(10, 40, 250, 60);
    Grid = new TXBNDBGrid(Panel1);
    Grid->setObjectName("Grid");
    Grid->setGeometry(10, 110, 700, 250);
    Grid->SetDataSource(DS);

    FindDialog = new TFindFormDialog(this);
    FindDialog->setObjectName("FindDialog");
    // Takes the fields from FieldsArray, which therefore has to be filled first.
    FindDialog->SetFindFields(FieldsArray);
    FindDialog->FindTableName = "XB_ITEM_TABLE";
    Buttons->SetOnClick(button_find, [this](QObject*) { findClick(); });
}

void TItemListForm::OpenAll() {
    Query->XBQueryClose();
    Query->SetSQL(SelectText + OrderByText);
    Query->XBQueryOpen();
}

void TItemListForm::findClick() {
    // Cancelling keeps the rows shown. Otherwise the query is closed before its statement is
    // exchanged.
    if (!FindDialog->ExecuteFindDialog()) return;
    const TFindCondition c = FindDialog->FindCondition();
    Query->XBQueryClose();
    // An empty condition is treated like "all data", since a WHERE with nothing behind it would be
    // invalid SQL.
    if (FindDialog->GetFindAllData() || c.IsEmpty()) {
        Query->SetSQL(SelectText + OrderByText);
    } else {
        Query->SetSQL(SelectText + " WHERE " + c.Text + OrderByText);
        BindFindParams(*Query, c);
    }
    Query->XBQueryOpen();
}

TItemRecordForm::TItemRecordForm(QWidget* owner) : TXBBasePopEditShowForm(owner) {
    setWindowTitle("物品记录");
    resize(520, 160);
    Edit1 = edit(Panel1, "Edit1", 10, 10);
    Edit2 = edit(Panel1, "Edit2", 140, 10);
}

TItemEditForm::TItemEditForm(QWidget* owner) : TXBBasePopForm(owner) {
    setWindowTitle("物品编辑");
    resize(610, 160);
    setUpItemQuery(Query, UpdateSQL1, &InsertArray);
    Edit1 = edit(Panel1, "Edit1", 10, 10);
}

TItemPickForm::TItemPickForm(QWidget* owner) : TXBAppPopForm(owner) {
    setWindowTitle("选择物品");
    setUpItemQuery(Query, UpdateSQL1, &InsertArray);
    Edit1 = edit(Panel3, "Edit1", 10, 10);
}

BaseWindows::BaseWindows() {
    // The reset comes first, because it would otherwise undo the user set below.
    ResetProgramVariables();
    InstallApplicationExceptionHandler();
    ui::clearModalScripts();
    UserId = "U1";
    UserName = "张三";
    // WITHOUT ROWID makes SQLite store the rows by the primary key, which such a table must have.
    t.exec(
        "CREATE TABLE XB_ITEM_TABLE (ITEM_RECORD_ID VARCHAR(16) COLLATE GBK PRIMARY KEY NOT NULL, "
        "ITEM_NAME VARCHAR(20) COLLATE GBK, STATUS VARCHAR(10) COLLATE GBK, SOLD_DATE DATE) WITHOUT ROWID");
}

BaseWindows::~BaseWindows() {
    // Widgets released with deleteLater are destroyed now, while the global variables their
    // destructors may read are still set.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ui::clearModalScripts();
    ResetProgramVariables();
}

void BaseWindows::addItems(const QStringList& names) {
    for (int i = 0; i < names.size(); ++i)
        t.db().Execute(
            "INSERT INTO XB_ITEM_TABLE (ITEM_RECORD_ID, ITEM_NAME, STATUS) VALUES (?, ?, '未审核')",
            {QString::number(itemCount() + 1).rightJustified(6, '0'), names[i]});
}

int BaseWindows::itemCount() {
    return t.value("SELECT COUNT(*) FROM XB_ITEM_TABLE").toInt();
}

QString BaseWindows::column(const QString& name, const QString& id) {
    // A column name cannot be bound as a parameter, so it is joined into the text, while the key
    // is bound.
    return t.value("SELECT " + name + " FROM XB_ITEM_TABLE WHERE ITEM_RECORD_ID = ?", {id}).toString();
}

void pressKey(QWidget* window, int key) {
    QWidget* focus = QApplication::focusWidget();
    // The focused widget gets the key only if it lies in this window; with the focus elsewhere or
    // nowhere, the window itself receives it.
    QTest::keyClick(focus && focus->window() == window ? focus : window, Qt::Key(key));
}

int runModal(ui::TForm* window, std::function<void(ui::TForm*)> script) {
    // The script has to be queued before showModal, which blocks until the window is done. It is
    // captured by value, so the queued copy does not depend on this function's parameter.
    ui::pushModalScript([script](ui::TForm* w) {
        showActive(w);
        script(w);
        return -1;
    });
    return window->showModal();
}
