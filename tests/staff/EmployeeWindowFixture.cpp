/*
 * Builds a small company around one employee window and gives the tests their means to drive it.
 * The constructor grants the right and creates departments under G001, and open() then makes the
 * form that listing, selecting and adding work on, so it must come first. Windows that block are
 * scripted ahead: the answer is queued before the step that brings them up. The destructor closes
 * the form at the end.
 */
#include "tests/staff/EmployeeWindowFixture.h"

#include "controls/XBDBEdit.h"
#include "core/Globals.h"
#include "core/XBQuery.h"
#include "staff/EditEmployeeForm.h"
#include "staff/EmployeeFieldLayout.h"
#include "staff/EmployeeForm.h"
#include "tests/support/WidgetEvents.h"

#include <QTest>

EmployeeWindowTest::EmployeeWindowTest() {
    grant(QStringLiteral("公司员工录入编辑"));
    IsSystemUser = true;
    CompanyName = QStringLiteral("禾木公司");
    t.exec("INSERT INTO SYS_COMPANY_TABLE (COMPANY_ID, PRIOR_ID, COMPANY_NAME, ORDER_ID) VALUES "
           "('G001', 'G002', '禾木公司', 1)");
    dept("001", "G001", "销售部", 1);
    dept("001001", "001", "一组", 1);
    dept("002", "G001", "服务部", 2);
}

EmployeeWindowTest::~EmployeeWindowTest() {
    close();
}

TEmployeeForm& EmployeeWindowTest::open(int sortChoice, bool asked) {
    if (asked) chooseNext(sortChoice);
    form = new TEmployeeForm;
    showActive(form);
    return *form;
}

void EmployeeWindowTest::close() {
    if (form) form->close();
    delete form;
}

QStringList EmployeeWindowTest::listed() {
    QStringList ids;
    TXBQuery* q = form->Query;
    if (!q->Active()) return ids;
    // The loop moves the form's own query, and keys such as F7 act on its current row, so the
    // position is saved here and restored afterwards.
    const int at = q->RecNo();
    for (q->First(); !q->Eof(); q->Next())
        ids << q->FieldByName("EMPLOYEE_ID")->AsString();
    q->SetRecNo(at);
    return ids;
}

void EmployeeWindowTest::select(const QString& code) {
    selectNode(*form->XBTreeView, code);
}

void EmployeeWindowTest::onRecordWindow(const std::function<void(TEditEmployeeForm&)>& drive) {
    onNextModal<TEditEmployeeForm>(drive, ui::mrCancel);
}

void EmployeeWindowTest::addEmployee(const QString& name, const QString& number) {
    onRecordWindow([&](TEditEmployeeForm& w) {
        if (!number.isEmpty()) typeText(w.Fields().NumberEdit(), number);
        focusTo(w.Fields().NameEdit());
        typeText(w.Fields().NameEdit(), name);
        pressKey(&w, Qt::Key_F8);
        pressKey(&w, Qt::Key_F12);
    });
    pressKey(form, Qt::Key_F5);
}

QVariant EmployeeWindowTest::employeeValue(const QString& column, const QString& recordId) {
    // The column text goes into the statement as it is, so callers can pass an expression such as
    // COMPANY_ID || EDIT_NAME. The identifier is bound as a parameter.
    return t.value("SELECT " + column + " FROM XB_EMPLOYEE_TABLE WHERE EMPLOYEE_RECORD_ID = ?", {recordId});
}
