/*
 * Binds the shared slot dialog to the call dictionary's design and names the window.
 */
#include "calls/SelectClientPhoneFieldForm.h"

#include "calls/CallFieldDictionary.h"

TSelectClientPhoneFieldForm::TSelectClientPhoneFieldForm(QWidget* owner)
    : TSelectFieldForm(PhoneFieldDesign(), owner) {
    setObjectName(QStringLiteral("SelectClientPhoneFieldForm"));
}
