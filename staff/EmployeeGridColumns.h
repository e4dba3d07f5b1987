#pragma once
// The employee list's columns as the browse window builds them from the employee field
// dictionary: the descriptors shared by the query, the grid and the find dialog, the sort choices
// and the order of the query's fields. Writes the caption variables of the employee columns.
#include "core/QueryDescriptors.h"
#include "reports/PrintFields.h"

#include <QStringList>

class TDataSet;
class TXBQuery;

struct TEmployeeGridColumns {
    TFieldsDataArray Fields;
    // Parallel: the captions offered as sort choices and the columns they order by; the first is
    // "排列序号".
    QStringList SortCaptions;
    QStringList SortColumns;
    // What the list offers its report templates: the dictionary's columns (the built-in list
    // without rows).
    TPrintFieldsArray PrintFields;
};

// The descriptors from the dictionary (its rows first to last; null or empty gives the built-in
// list), then the stamps, the identifiers and the arrangement number. The dictionary's column names
// are checked against the employee table (the looked-up department name aside); a name the table
// does not have is refused with a message and EAbort.
TEmployeeGridColumns BuildEmployeeGridColumns(TDataSet* dictionary);
// The order of a list without a chosen sort.
inline const QString EmployeeDefaultOrder = QStringLiteral(" ORDER BY EMPLOYEE_ID,EMPLOYEE_NAME");

// Closes the query and puts the dictionary's columns in slot order (a fixed order without rows);
// the number, the name and the stamps are always shown. Sets the query's base statement.
void OrderEmployeeQueryFields(TXBQuery& query, TDataSet* dictionary);
