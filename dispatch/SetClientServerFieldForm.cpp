/*
 * Sets up the shared field designer with the dispatch design and gives it the matching slot
 * dialog.
 */
#include "dispatch/SetClientServerFieldForm.h"

#include "dispatch/DispatchFieldDictionary.h"
#include "dispatch/SelectClientServerFieldForm.h"

TSetClientServerFieldForm::TSetClientServerFieldForm(QWidget* owner)
    : TSetFieldForm(ServerFieldDesign(), owner) {}

TSelectFieldForm* TSetClientServerFieldForm::CreateSlotDialog() {
    return new TSelectClientServerFieldForm;
}
