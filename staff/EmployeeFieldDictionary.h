#pragma once
// The employee field dictionary SYS_EMPLOYEE_FIELD_TABLE: its slots, the columns its designer
// offers, the rows written into an empty dictionary and the caption variables of the employee
// columns.
#include "records/FieldDesign.h"
#include "records/FieldDictionary.h"

#include <QList>
#include <QString>

inline const TFieldDictionaryKind EmployeeFieldDictionary{QStringLiteral("SYS_EMPLOYEE_FIELD_TABLE"),
                                                          QStringLiteral("XB_EMPLOYEE_TABLE")};

// The number and the name stand in slots 1 and 2, the note on a row of its own below the grid
// (designer slot 21); the generic columns take slots 3 to 20.
constexpr int EmployeeGridSlotCount = 20;
constexpr int EmployeeFirstFreeSlot = 3;
constexpr int EmployeeNoteSlot = 21;
inline const QString EmployeeNumberField = QStringLiteral("EMPLOYEE_ID");
inline const QString EmployeeNameField = QStringLiteral("EMPLOYEE_NAME");
inline const QString EmployeeNoteField = QStringLiteral("EMPLOYEE_TEXT_NOTE");
// The department name looked up from the employee's COMPANY_ID; a dictionary row places it.
inline const QString EmployeeDeptNameField = QStringLiteral("COMPANY_DEPT_NAME");

// The 25 columns of the designer in its order, with the values it writes.
const QList<TFieldChoice>& EmployeeFieldChoices();
// The employee field designer: slots 1 and 2 (number and name), 3 to 20, and the note row 21.
const TFieldDesign& EmployeeFieldDesign();

// The fourteen rows the browse window writes into an empty dictionary, in their order.
const QList<TFieldDictionaryRow>& EmployeeFieldDefaultRows();
// Writes the default rows when the dictionary has no row, all or none; true when it wrote them.
bool SeedEmployeeFieldTable();

// The columns that have a caption variable: the number, the name, the generic columns and the note.
bool HasEmployeeFieldCaption(const QString& column);
// Writes `caption` into the EmployeeFieldCaption variable of `column`; other names are ignored.
void StoreEmployeeFieldCaption(const QString& column, const QString& caption);
