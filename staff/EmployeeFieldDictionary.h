#pragma once
// The field dictionary of the employees.
#include "records/FieldDictionary.h"

inline const TFieldDictionaryKind EmployeeFieldDictionary{QStringLiteral("SYS_EMPLOYEE_FIELD_TABLE"),
                                                          QStringLiteral("XB_EMPLOYEE_TABLE")};
