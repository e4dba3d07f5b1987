/*
 * Supplies the base slot dialog with the design from ServerFieldDesign() and an object name.
 */
#include "dispatch/SelectClientServerFieldForm.h"

#include "dispatch/DispatchFieldDictionary.h"

TSelectClientServerFieldForm::TSelectClientServerFieldForm(QWidget* owner)
    : TSelectFieldForm(ServerFieldDesign(), owner) {
    setObjectName(QStringLiteral("SelectClientServerFieldForm"));
}
