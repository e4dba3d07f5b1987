/*
 * Binds the general field designer to the client dictionary and supplies TSelectClientFieldForm as
 * its slot dialog.
 */
#include "clients/SetClientFieldForm.h"

#include "clients/ClientFieldDictionary.h"
#include "clients/SelectClientFieldForm.h"

TSetClientFieldForm::TSetClientFieldForm(QWidget* owner) : TSetFieldForm(ClientFieldDesign(), owner) {}

TSelectFieldForm* TSetClientFieldForm::CreateSlotDialog() {
    return new TSelectClientFieldForm;
}
