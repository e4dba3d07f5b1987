/*
 * Builds a list window of nearly fixed size and connects its tool bar to a query. The constructor
 * creates Query and DS, then registers the buttons with DS, some of them with a click handler.
 * Those handlers pass EditQuery or NavQuery to the shared record actions. FormShow completes the
 * work: the base class first, then the rights that enable the buttons, then the query and data
 * source setup.
 */
#include "base/XBDForm.h"

#include "base/FormWiring.h"
#include "base/XBFormActions.h"
#include "core/ControlTag.h"
#include "core/Globals.h"
#include "core/HelpTopics.h"
#include "core/XBDataSource.h"
#include "core/XBQuery.h"
#include "platform/db/Database.h"

#include <QFrame>
#include <QToolButton>
#include <QVBoxLayout>

TXBDForm::TXBDForm(QWidget* owner) : TXBAppForm(owner), updateSql(std::make_unique<TUpdateSQL>()) {
    SetWindowHelpTopic(this, HelpTopics::Lists);
    // Client area 754 × 473; the window's outer limits 758 × 500 to 760 × 505 less its frame.
    resize(754, 473);
    setMinimumSize(754, 473);
    setMaximumSize(756, 478);

    Panel1 = new QFrame(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    FormLayout()->addWidget(Panel1, 1);

    UpdateSQL1 = updateSql.get();
    Query = NewWindowQuery(this, UpdateSQL1);
    // The statement has no table name yet, so Query must not be opened until a descendant has
    // completed it.
    Query->SetSQL(QStringLiteral("SELECT  *  FROM  "));

    DS = NewWindowDataSource(this, Query);
    // Typing in a bound control does not start an edit; a record is changed only after an explicit
    // edit or add.
    DS->SetAutoEdit(false);
    DS->BrowseColor = QColor(0, 128, 0);
    DS->EditColor = Qt::white;

    // No record is being edited at the start, so there is nothing to save or cancel.
    button_save->setEnabled(false);
    button_cancel->setEnabled(false);
    button_check->setVisible(false);

    Query->SetStatusEditValue(QStringLiteral("未审核"));
    Query->SqlType = AppSqlType;
    Query->SetDatabaseName(db::ServerDatabaseName);
    // The handlers read these pointers at each click, so a descendant can redirect them after this
    // constructor without wiring the buttons again.
    EditQuery = NavQuery = Query;

    // The handlers are pointers to virtual members, so a descendant's override is what runs. An
    // empty handler means that none is supplied here, as for find and print.
    WireFormButtons(
        Buttons, DS,
        {{button_add, &TXBDataSource::ButtonAdd, 0, MemberHandler(this, &TXBDForm::button_addClick)},
         {button_edit, &TXBDataSource::ButtonEdit, 0, MemberHandler(this, &TXBDForm::button_editClick)},
         {button_delete, &TXBDataSource::ButtonDelete, 0, MemberHandler(this, &TXBDForm::button_deleteClick)},
         {button_save, &TXBDataSource::ButtonSave, 0, {}},
         {button_cancel, &TXBDataSource::ButtonCancel, 0, MemberHandler(this, &TXBDForm::button_cancelClick)},
         {button_find, &TXBDataSource::ButtonFind, 0, {}},
         {button_print, &TXBDataSource::ButtonPrint, 0, {}},
         {button_check, &TXBDataSource::ButtonCheck, 0, {}},
         {button_First, &TXBDataSource::ButtonFirst, 0, MemberHandler(this, &TXBDForm::button_FirstClick)},
         {button_Prior, &TXBDataSource::ButtonPrior, 0, MemberHandler(this, &TXBDForm::button_PriorClick)},
         {button_next, &TXBDataSource::ButtonNext, 0, MemberHandler(this, &TXBDForm::button_nextClick)},
         {button_Last, &TXBDataSource::ButtonLast, 0, MemberHandler(this, &TXBDForm::button_LastClick)}});
}

TXBDForm::~TXBDForm() = default;

void TXBDForm::FormShow() {
    TXBAppForm::FormShow();
    // Rights are looked up only when both names are set; a user without a rights row then gets
    // every right false and the buttons follow.
    if (!ProgramName.isEmpty() && !ComposeName.isEmpty()) {
        XBChild->XBChildLoadRights(ComposeName, ProgramName, Rights, UserId);
        EnableButton(button_print, Rights.PrintRight);
        EnableButton(button_check, Rights.VerifyRight);
    } else {
        // A window without program names is not governed by rights: add, edit and delete are
        // allowed, and the print and check buttons are left as they are.
        Rights.AddRight = Rights.EditRight = Rights.DeleteRight = true;
    }
    EnableButton(button_add, Rights.AddRight);
    EnableButton(button_edit, Rights.EditRight);
    EnableButton(button_delete, Rights.DeleteRight);
    XBBaseFormSetupQuery(this, Query);
    XBBaseFormSetupDataSource(this, DS);
    DS->XBDataSourceColorControls();
}

void TXBDForm::button_addClick(QObject*) {
    // On a closed query this throws EAbort, so Adding changes only after the append went through.
    XBRecordAdd(EditQuery);
    Adding = true;
}

void TXBDForm::button_editClick(QObject*) {
    XBRecordEdit(EditQuery);
    // XBRecordEdit does nothing on an empty query, so Adding keeps its value in that case.
    if (!EditQuery->IsEmpty()) Adding = false;
}

void TXBDForm::button_deleteClick(QObject*) {
    XBRecordDelete(EditQuery);
}

void TXBDForm::button_saveClick(QObject* Sender) {
    // Tested before the base class's save handling, so that none of it runs for a closed query.
    // XBRecordSave then saves only if the query is still in edit or insert state.
    XBOpenQuery(EditQuery);
    TXBAppForm::button_saveClick(Sender);
    XBRecordSave(EditQuery);
}

void TXBDForm::button_cancelClick(QObject*) {
    XBRecordCancel(EditQuery);
}

void TXBDForm::button_checkClick(QObject* Sender) {
    TXBAppForm::button_checkClick(Sender);
    // Looks at Query itself, not at EditQuery, so redirecting EditQuery does not affect this test.
    if (XBHasRecords(Query)) Adding = false;
}

void TXBDForm::button_FirstClick(QObject*) {
    // The true in this and the other three moves asks for a message when there are no records.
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
