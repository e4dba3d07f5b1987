/*
 * Binds the general slot dialog to the field design of the client dictionary.
 */
#include "clients/SelectClientFieldForm.h"

#include "clients/ClientFieldDictionary.h"

TSelectClientFieldForm::TSelectClientFieldForm(QWidget* owner)
    : TSelectFieldForm(ClientFieldDesign(), owner) {
    setObjectName(QStringLiteral("SelectClientFieldForm"));
}
