/*
 * Defines how the employee query checks, numbers, stamps and saves its records, and which
 * employees a department lists. SetupEmployeeQuery fills the caller's rules structure and hands
 * the query pointers into it. DeclareEmployeeQueryFields adds the fields, with the department name
 * resolved through a dataset such as the one NewDepartmentLookup makes.
 */
#include "staff/EmployeeTable.h"

#include "core/ConditionBuilders.h"
#include "core/Globals.h"
#include "core/XBQuery.h"
#include "platform/db/Database.h"
#include "records/TableUpdateSql.h"

namespace {
const QString kRoot = QStringLiteral("G001");
}

TCheckDataArray EmployeeCheckData() {
    return {
        UniqueColumnCheck(EmployeeTableName, QStringLiteral("EMPLOYEE_ID"), QStringLiteral("员工编号重复")),
        UniqueColumnCheck(EmployeeTableName, QStringLiteral("EMPLOYEE_RECORD_ID"),
                          QStringLiteral("纪录编号重复"))};
}

TInsertDataArray EmployeeInsertData(bool numberingOn) {
    TInsertDataArray a{NumberedInsertData(QStringLiteral("EMPLOYEE_RECORD_ID"), QStringLiteral("T"), 12),
                       FixedInsertData(QStringLiteral("CREATE_NAME"), UserName),
                       FixedInsertData(QStringLiteral("CREATE_DATE"), Today),
                       NumberedInsertData(QStringLiteral("EMPLOYEE_ORDER_ID"), QStringLiteral("C"), 0)};
    // Without this entry no number is generated, though the uniqueness check still applies. With
    // it, a largest number of 00041 is followed by 00042.
    if (numberingOn) a.push_back(NumberedInsertData(QStringLiteral("EMPLOYEE_ID"), QStringLiteral("C"), 5));
    return a;
}

TEditDataArray EmployeeEditData() {
    return {{QStringLiteral("EDIT_NAME"), UserName}, {QStringLiteral("EDIT_DATE"), Today}};
}

void SetupEmployeeQuery(TXBQuery& query, TEmployeeQueryRules& rules, bool numberingOn) {
    // Rows are addressed by record identifier, so an edited employee number still updates the
    // right row.
    SetTableUpdateSql(rules.Update, EmployeeTableName, {QStringLiteral("EMPLOYEE_RECORD_ID")});
    rules.Checks = EmployeeCheckData();
    rules.Inserts = EmployeeInsertData(numberingOn);
    rules.Edits = EmployeeEditData();
    query.SetTableName(EmployeeTableName);
    query.SetCachedUpdates(true);
    query.SetUpdateObject(&rules.Update);
    query.ActiveStatus = false;
    // The query receives addresses, not copies; a rules structure that is moved or freed while the
    // query is in use leaves them dangling.
    query.XBQuerySetCheckData(&rules.Checks);
    query.XBQuerySetInsertData(&rules.Inserts);
    query.XBQuerySetEditData(&rules.Edits);
}

void DeclareEmployeeQueryFields(TXBQuery& query, TDataSet* departments) {
    // The record identifier's field marks a query as already declared; a second pass would add
    // every field again.
    if (query.FindField(QStringLiteral("EMPLOYEE_RECORD_ID"))) return;
    for (const db::ColumnInfo& c : query.Database().Columns(EmployeeTableName))
        query.AddField(c.name, TFieldType::ftUnknown);
    TField* name =
        query.AddField(QStringLiteral("COMPANY_DEPT_NAME"), TFieldType::ftString, 20, TFieldKind::fkLookup);
    name->LookupDataSet = departments;
    // COMPANY_ID is the key on both sides: the code in the employee row finds the department row
    // whose name is shown.
    name->KeyFields = name->LookupKeyFields = QStringLiteral("COMPANY_ID");
    name->LookupResultField = QStringLiteral("COMPANY_NAME");
}

TQuery* NewDepartmentLookup(QObject* owner) {
    auto* q = new TQuery(owner);
    q->setObjectName(QStringLiteral("QyCompany"));
    q->SetSQL(QStringLiteral("SELECT COMPANY_ID,COMPANY_NAME FROM SYS_COMPANY_TABLE"));
    return q;
}

TFindCondition EmployeeDepartmentCondition(const QString& companyId) {
    TFindCondition condition;
    // An empty condition sets no limit, so the root lists the whole company.
    if (companyId.isEmpty() || companyId == kRoot) return condition;
    QVariantList codes{companyId};
    const QString below = CompanySubtreeCondition(companyId, codes);
    // Taken after the subtree call, so that codes added for lower departments follow the
    // department's own code.
    condition.Params = codes;
    // The brackets keep the OR together when the condition is joined to others with AND.
    condition.Text = below.isEmpty() ? QStringLiteral("COMPANY_ID = ?")
                                     : QStringLiteral("(COMPANY_ID = ? OR") + below + QLatin1Char(')');
    condition.Text = NumberPlaceholders(condition.Text, 1);
    return condition;
}
