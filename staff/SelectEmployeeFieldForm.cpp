/*
 * Binds the shared field-slot dialog to the employee dictionary's design.
 */
#include "staff/SelectEmployeeFieldForm.h"

#include "staff/EmployeeFieldDictionary.h"

TSelectEmployeeFieldForm::TSelectEmployeeFieldForm(QWidget* owner)
    : TSelectFieldForm(EmployeeFieldDesign(), owner) {
    setObjectName(QStringLiteral("SelectEmployeeFieldForm"));
}
