#pragma once
// The rules of the employee query (XB_EMPLOYEE_TABLE): uniqueness checks, append and edit
// defaults, its statements by EMPLOYEE_RECORD_ID, its fields with the looked-up department name,
// and the condition that lists a department's employees.
#include "controls/FindCondition.h"
#include "core/QueryDescriptors.h"
#include "platform/db/Query.h"

#include <QString>

class QObject;
class TXBQuery;

inline const QString EmployeeTableName = QStringLiteral("XB_EMPLOYEE_TABLE");
// The settings switch that numbers new employees.
inline const QString EmployeeNumberingSetting = QStringLiteral("员工编号");

// The employee number ("员工编号重复") and the record identifier ("纪录编号重复") must be new.
TCheckDataArray EmployeeCheckData();
// Record identifier (timestamp), creator and creation date (the user and today as they are when
// called), the arrangement number (the largest plus one) and, with `numberingOn`, the employee
// number (the largest plus one, five digits).
TInsertDataArray EmployeeInsertData(bool numberingOn);
// Editor and edit date.
TEditDataArray EmployeeEditData();

// What the employee query points at; the owner keeps it as long as the query is used.
struct TEmployeeQueryRules {
    TCheckDataArray Checks;
    TInsertDataArray Inserts;
    TEditDataArray Edits;
    TUpdateSQL Update;
};
// Installs the rules on `query`: table, statements, the checks, the append defaults (numbering when
// `numberingOn`) and the edit defaults. Failures throw EDatabaseError.
void SetupEmployeeQuery(TXBQuery& query, TEmployeeQueryRules& rules, bool numberingOn);
// Declares the query's fields on a closed query, once: the table's columns and COMPANY_DEPT_NAME,
// the name of the employee's department looked up in `departments`.
void DeclareEmployeeQueryFields(TXBQuery& query, TDataSet* departments);
// The department names the employee lists look up: "SELECT COMPANY_ID,COMPANY_NAME FROM
// SYS_COMPANY_TABLE".
TQuery* NewDepartmentLookup(QObject* owner);

// The employees of the department `companyId` and of every department below it, the codes bound;
// empty for the company root "G001".
TFindCondition EmployeeDepartmentCondition(const QString& companyId);
