/*
 * Runs the shared field designer on TruckFieldDesign(); CreateSlotDialog supplies the matching
 * complaint dialog, so designer and dialog work from one design.
 */
#include "complaints/SetClientTruckFieldForm.h"

#include "complaints/ComplaintFieldDictionary.h"
#include "complaints/SelectClientTruckFieldForm.h"
#include "core/Globals.h"

TSetClientTruckFieldForm::TSetClientTruckFieldForm(QWidget* owner)
    : TSetFieldForm(TruckFieldDesign(), owner) {
    setWindowTitle(TruckTitle + TruckFieldDesign().Caption);
}

TSelectFieldForm* TSetClientTruckFieldForm::CreateSlotDialog() {
    return new TSelectClientTruckFieldForm;
}
