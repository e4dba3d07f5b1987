/*
 * Shows a picker window modally and copies the chosen row's name into both outputs. A null picker
 * or a cancelled window returns false and leaves them untouched.
 */
#include "staff/NamePickers.h"

#include "core/Messages.h"
#include "core/XBQuery.h"
#include "staff/SelectAdjunctEditForm.h"
#include "staff/SelectEmployeeForm.h"
#include "staff/SelectEndproductEditForm.h"

namespace {
bool pickName(ui::TForm* picker, TDataSet* rows, const QString& column, QString& value, QString& id) {
    if (!picker) return false;
    ForceFocus(picker);
    if (picker->showModal() != ui::mrOk) return false;
    value = id = rows->FieldByName(column)->AsString();
    return true;
}
} // namespace

bool PickAdjunctName(TSelectAdjunctEditForm* picker, QString& value, QString& id) {
    // The picker is tested here as well, because its Query is read before pickName can make its
    // own test.
    return pickName(picker, picker ? picker->Query : nullptr, QStringLiteral("ADJUNCT_NAME"), value, id);
}

bool PickEndproductName(TSelectEndproductEditForm* picker, QString& value, QString& id) {
    return pickName(picker, picker ? picker->Query : nullptr, QStringLiteral("ENDPRODUCT_NAME"), value, id);
}

bool PickEmployeeName(TSelectEmployeeForm* picker, QString& value, QString& id) {
    // The kept picker may still be in department-only mode from an earlier use, so the mode is
    // reset before each showing.
    if (picker) picker->SelectDeptOnly = false;
    return pickName(picker, picker ? picker->Query_Select : nullptr, QStringLiteral("EMPLOYEE_NAME"), value,
                    id);
}
