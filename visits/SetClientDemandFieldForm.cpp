/*
 * Binds the general field designer to the return visits, by the design given to its base and the
 * slot dialog CreateSlotDialog supplies.
 */
#include "visits/SetClientDemandFieldForm.h"

#include "core/Globals.h"
#include "visits/SelectClientDemandFieldForm.h"
#include "visits/VisitFieldDictionary.h"

TSetClientDemandFieldForm::TSetClientDemandFieldForm(QWidget* owner)
    : TSetFieldForm(DemandFieldDesign(), owner) {
    setWindowTitle(DemandTitle + DemandFieldDesign().Caption);
}

TSelectFieldForm* TSetClientDemandFieldForm::CreateSlotDialog() {
    return new TSelectClientDemandFieldForm;
}
