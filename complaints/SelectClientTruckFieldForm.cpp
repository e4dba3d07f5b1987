/*
 * Opens the shared field selection dialog on the complaint design that TruckFieldDesign() returns.
 */
#include "complaints/SelectClientTruckFieldForm.h"

#include "complaints/ComplaintFieldDictionary.h"

TSelectClientTruckFieldForm::TSelectClientTruckFieldForm(QWidget* owner)
    : TSelectFieldForm(TruckFieldDesign(), owner) {
    setObjectName(QStringLiteral("SelectClientTruckFieldForm"));
}
