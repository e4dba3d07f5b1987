/*
 * Runs the shared field designer on the call design and creates its slot dialog without an owner.
 */
#include "calls/SetClientPhoneFieldForm.h"

#include "calls/CallFieldDictionary.h"
#include "calls/SelectClientPhoneFieldForm.h"

TSetClientPhoneFieldForm::TSetClientPhoneFieldForm(QWidget* owner)
    : TSetFieldForm(PhoneFieldDesign(), owner) {}

TSelectFieldForm* TSetClientPhoneFieldForm::CreateSlotDialog() {
    return new TSelectClientPhoneFieldForm;
}
