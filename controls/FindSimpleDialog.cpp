/*
 * Keeps one single-condition window for the component's whole life; a run copies the settings in
 * and shows it, and the getters then read its condition.
 */
#include "controls/FindSimpleDialog.h"

#include "controls/XBFindSimpleForm.h"

TFindSimpleFormDialog::TFindSimpleFormDialog(QObject* owner)
    : TFindDialogBase(owner), form(std::make_unique<TXBFindSimpleForm>()) {
    form->SetRefillLists(true);
    form->SetFindRelations(DefaultFindRelations());
}

TFindSimpleFormDialog::~TFindSimpleFormDialog() = default;

void TFindSimpleFormDialog::SetSimpleFindFields(const TFieldsDataArray& fields) {
    form->SetFindFields(fields);
}

bool TFindSimpleFormDialog::ExecuteSimpleFindDialog() {
    form->ApplyLanguageFont(Language);
    // With true, FieldIndex and ConnectionIndex apply only while no field is chosen or a refill is
    // due, so a repeated run keeps the operator's last choice.
    return executeWindow(*form, true);
}

void TFindSimpleFormDialog::GetSimpleFindCondition(QString& condition) const {
    condition = form->FindCondition().Text;
}

QVariantList TFindSimpleFormDialog::GetSimpleFindParams() const {
    return form->FindCondition().Params;
}

bool TFindSimpleFormDialog::GetSimpleFindAllData() const {
    return form->GetFindAllData();
}

TFindCondition TFindSimpleFormDialog::SimpleFindCondition() const {
    return form->FindCondition();
}
