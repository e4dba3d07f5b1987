/*
 * Builds the fixed-size single-condition window and, on OK, stores the chosen condition in
 * findCondition before the modal result closes it, so a caller reads the condition after mrOk.
 */
#include "controls/XBFindSimpleForm.h"

#include <QPushButton>

TXBFindSimpleForm::TXBFindSimpleForm(QWidget* owner) : TFindFormBase(TFindDialogKind::Simple, owner) {
    setObjectName(QStringLiteral("XBFindSimpleForm"));
    setFixedSize(354, 95);
    int x = 60;
    for (QPushButton* b : {SureButton(), AllDataButton(), CloseButton()}) {
        // Three 92-pixel buttons at a step of 98 start at 60, 158 and 256; the last ends at 348,
        // inside the 354-pixel window.
        b->setGeometry(x, 65, 92, 24);
        x += 98;
    }
    ApplyLanguageFont(GB);
    FinishSetUp();
}

TXBFindSimpleForm::~TXBFindSimpleForm() = default;

void TXBFindSimpleForm::ApplyLanguageFont(TLanguage language) {
    setFont(languageFont(language));
}

void TXBFindSimpleForm::SureButtonClick() {
    FindAllData = false;
    bool relationEnabled = true;
    TFindLine line = BuildChosenCondition(relationEnabled);
    findCondition = line.condition;
    findCondition.DisplayText.clear();
    setModalResult(ui::mrOk);
}
