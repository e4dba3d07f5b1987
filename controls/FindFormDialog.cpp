/*
 * Keeps one multi-condition window for the component's whole life, so its conditions outlast each
 * run and the getters read them straight from it. New fields empty the window first.
 */
#include "controls/FindFormDialog.h"

#include "controls/XBFindForm.h"

TFindFormDialog::TFindFormDialog(QObject* owner)
    : TFindDialogBase(owner), form(std::make_unique<TXBFindForm>()) {
    form->SetRefillLists(true);
    SetFindRelations(DefaultFindRelations());
}

TFindFormDialog::~TFindFormDialog() = default;

void TFindFormDialog::SetFindFields(const TFieldsDataArray& fields) {
    ClearFindDialog();
    form->SetFindFields(fields);
}

void TFindFormDialog::ClearFindDialog() {
    form->SetRefillLists(true);
    form->ClearInputs();
    form->ClearConditions();
}

bool TFindFormDialog::ExecuteFindDialog() {
    // With false, a FieldIndex other than -1 is applied on every run and empties the value boxes.
    return executeWindow(*form, false);
}

QStringList TFindFormDialog::GetFindCondition() const {
    return form->FindConditions();
}

QVariantList TFindFormDialog::GetFindParams() const {
    return form->FindParams();
}

bool TFindFormDialog::GetFindAllData() const {
    return form->GetFindAllData();
}

void TFindFormDialog::GetFindDisplayText(QString& text) const {
    text = form->FindDisplayText();
}

TFindCondition TFindFormDialog::FindCondition() const {
    const QStringList lines = GetFindCondition();
    if (lines.isEmpty()) return {};
    // The parentheses keep an OR between lines from mixing with the statement around them. Without
    // lines they would give "()", which is not valid SQL, hence the early return.
    return {QLatin1Char('(') + lines.join(QString()) + QLatin1Char(')'), GetFindParams(),
            form->FindDisplayText()};
}

void TFindFormDialog::SetFindRelations(const TFindConnectNamearray& relations) {
    form->SetFindRelations(relations);
}

void TFindFormDialog::ApplyFindColors() {
    applyColors(*form);
}
