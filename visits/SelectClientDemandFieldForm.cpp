/*
 * Gives the shared field window the design from DemandFieldDesign() and its own object name.
 */
#include "visits/SelectClientDemandFieldForm.h"

#include "visits/VisitFieldDictionary.h"

TSelectClientDemandFieldForm::TSelectClientDemandFieldForm(QWidget* owner)
    : TSelectFieldForm(DemandFieldDesign(), owner) {
    setObjectName(QStringLiteral("SelectClientDemandFieldForm"));
}
