/*
 * Joins the buttons inherited from the application window to a query and a data source, so that a
 * descendant gets adding, editing, deleting, saving and moving between records. Changes go to
 * EditQuery and moves to NavQuery; both start as Query. FormShow settles the rights before it sets
 * up query and data source. Adding records whether the operator last began a new record or turned
 * to an existing one.
 */
#include "frame/base/XBDForm.h"

#include "core/Globals.h"
#include "core/XBDataSource.h"
#include "core/XBQuery.h"
#include "frame/base/XBFormActions.h"
#include "frame/base/XBFormButtons.h"
#include "platform/db/Database.h"

#include <QFrame>
#include <QToolButton>
#include <QVBoxLayout>

TXBDForm::TXBDForm(QWidget* owner) : TXBAppForm(owner), updateSql(std::make_unique<TUpdateSQL>()) {
    // Client area 754 × 473; the window's outer limits 758 × 500 to 760 × 505 less its frame.
    resize(754, 473);
    // The frame accounts for 4 × 27: 758 × 500 becomes 754 × 473, and 760 × 505 becomes 756 × 478.
    setMinimumSize(754, 473);
    setMaximumSize(756, 478);

    Panel1 = new QFrame(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    FormLayout()->addWidget(Panel1, 1);

    UpdateSQL1 = updateSql.get();
    Query = new TXBQuery(this);
    Query->setObjectName(QStringLiteral("Query"));
    Query->SetCachedUpdates(true);
    Query->SetUpdateObject(UpdateSQL1);
    // The text stops after FROM, so a table name has to follow before the query can be opened.
    Query->SetSQL(QStringLiteral("SELECT  *  FROM  "));

    DS = new TXBDataSource(this);
    DS->setObjectName(QStringLiteral("DS"));
    DS->SetDataSet(Query);
    DS->SetAutoEdit(false);
    DS->ActiveColor = true;
    DS->BrowseColor = QColor(0, 128, 0);
    DS->EditColor = Qt::white;
    DS->ButtonAdd = button_add;
    DS->ButtonEdit = button_edit;
    DS->ButtonDelete = button_delete;
    DS->ButtonSave = button_save;
    DS->ButtonCancel = button_cancel;
    DS->ButtonFind = button_find;
    DS->ButtonPrint = button_print;
    DS->ButtonCheck = button_check;
    DS->ButtonFirst = button_First;
    DS->ButtonPrior = button_Prior;
    DS->ButtonNext = button_next;
    DS->ButtonLast = button_Last;

    button_save->setEnabled(false);
    button_cancel->setEnabled(false);
    button_check->setVisible(false);

    Query->SetStatusEditValue(QStringLiteral("未审核"));
    Query->SqlType = AppSqlType;
    Query->SetDatabaseName(db::ServerDatabaseName);
    // Pointing one of these at another query redirects the edit or the move buttons alone;
    // FormShow and button_checkClick keep using Query.
    EditQuery = NavQuery = Query;

    Buttons->Bind(button_add, this, &TXBDForm::button_addClick);
    Buttons->Bind(button_edit, this, &TXBDForm::button_editClick);
    Buttons->Bind(button_delete, this, &TXBDForm::button_deleteClick);
    Buttons->Bind(button_cancel, this, &TXBDForm::button_cancelClick);
    Buttons->Bind(button_First, this, &TXBDForm::button_FirstClick);
    Buttons->Bind(button_Prior, this, &TXBDForm::button_PriorClick);
    Buttons->Bind(button_next, this, &TXBDForm::button_nextClick);
    Buttons->Bind(button_Last, this, &TXBDForm::button_LastClick);
}

TXBDForm::~TXBDForm() = default;

void TXBDForm::FormShow() {
    TXBAppForm::FormShow();
    // Rights are loaded only when both names are set. Otherwise adding, editing and deleting are
    // granted, and the print and check buttons keep the state they had.
    if (!ProgramName.isEmpty() && !ComposeName.isEmpty()) {
        XBChild->XBChildLoadRights(ComposeName, ProgramName, Rights, UserId);
        button_print->setEnabled(Rights.PrintRight);
        button_check->setEnabled(Rights.VerifyRight);
    } else {
        Rights.AddRight = Rights.EditRight = Rights.DeleteRight = true;
    }
    button_add->setEnabled(Rights.AddRight);
    button_edit->setEnabled(Rights.EditRight);
    button_delete->setEnabled(Rights.DeleteRight);
    XBBaseFormSetupQuery(this, Query);
    XBBaseFormSetupDataSource(this, DS);
    DS->XBDataSourceColorControls();
}

void TXBDForm::button_addClick(QObject*) {
    XBRecordAdd(EditQuery);
    // Set after the call, so an exception from XBRecordAdd leaves Adding as it was.
    Adding = true;
}

void TXBDForm::button_editClick(QObject*) {
    XBRecordEdit(EditQuery);
    // With an empty query there is no record to edit, so Adding keeps its value.
    if (!EditQuery->IsEmpty()) Adding = false;
}

void TXBDForm::button_deleteClick(QObject*) {
    XBRecordDelete(EditQuery);
}

// The order matters: the query is opened first, then the base class's handler runs, and the record
// is saved last, so the base step still comes before the save.
void TXBDForm::button_saveClick(QObject* Sender) {
    XBOpenQuery(EditQuery);
    TXBAppForm::button_saveClick(Sender);
    XBRecordSave(EditQuery);
}

void TXBDForm::button_cancelClick(QObject*) {
    XBRecordCancel(EditQuery);
}

void TXBDForm::button_checkClick(QObject* Sender) {
    TXBAppForm::button_checkClick(Sender);
    // Cleared only when Query has records, after the base class's handler has run.
    if (XBHasRecords(Query)) Adding = false;
}

// The four moves go through NavQuery, so they need not walk the same records that the edit buttons
// change.
void TXBDForm::button_FirstClick(QObject*) {
    XBMoveRecord(NavQuery, TXBMove::First, true);
}

void TXBDForm::button_PriorClick(QObject*) {
    XBMoveRecord(NavQuery, TXBMove::Prior, true);
}

void TXBDForm::button_nextClick(QObject*) {
    XBMoveRecord(NavQuery, TXBMove::Next, true);
}

void TXBDForm::button_LastClick(QObject*) {
    XBMoveRecord(NavQuery, TXBMove::Last, true);
}
