#pragma once
// The employee windows as the operator meets them: a company with three departments, the
// logged-on user with the employee program's rights, and the browse window opened as the main
// window opens it (its sort question answered), with helpers that drive its record window.
#include "tests/staff/StaffTestSupport.h"

#include <QPointer>
#include <functional>

class TEditEmployeeForm;
class TEmployeeForm;

class EmployeeWindowTest : public StaffTest {
protected:
    EmployeeWindowTest();
    ~EmployeeWindowTest() override;

    // Opens the browse window; `sortChoice` answers the sort question (-1 closes it). With
    // `asked` false no question is expected.
    TEmployeeForm& open(int sortChoice = -1, bool asked = true);
    void close();
    // The EMPLOYEE_ID column of the listed rows, in their order.
    QStringList listed();
    void select(const QString& code);
    // The next record window gets `drive`; it must end by itself (closed or left with F12).
    void onRecordWindow(const std::function<void(TEditEmployeeForm&)>& drive);
    // Adds an employee in the record window (F5, name typed, F8, F12); the number is typed when
    // given.
    void addEmployee(const QString& name, const QString& number = {});
    QVariant employeeValue(const QString& column, const QString& recordId);

    QPointer<TEmployeeForm> form;
};
