#pragma once
// What the find dialogs' pop-up handlers call to pick a part, a product or an employee by name:
// each shows the caller's kept picker and, on OK, gives the name of its current row as the value
// and as the identifier; the caller binds it as a value of its condition. Cancelled, both stay as
// they were.
#include <QString>

class TSelectAdjunctEditForm;
class TSelectEmployeeForm;
class TSelectEndproductEditForm;

bool PickAdjunctName(TSelectAdjunctEditForm* picker, QString& value, QString& id);
bool PickEndproductName(TSelectEndproductEditForm* picker, QString& value, QString& id);
bool PickEmployeeName(TSelectEmployeeForm* picker, QString& value, QString& id);
