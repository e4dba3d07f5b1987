/*
 * Configures the field designer for employees and supplies its slot dialog, which is created
 * without an owner argument and handed to the caller.
 */
#include "staff/SetEmployeeFieldForm.h"

#include "staff/EmployeeFieldDictionary.h"
#include "staff/SelectEmployeeFieldForm.h"

TSetEmployeeFieldForm::TSetEmployeeFieldForm(QWidget* owner) : TSetFieldForm(EmployeeFieldDesign(), owner) {}

TSelectFieldForm* TSetEmployeeFieldForm::CreateSlotDialog() {
    return new TSelectEmployeeFieldForm;
}
