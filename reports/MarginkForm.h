#pragma once
// "报表属性设置" of the designer: the canvas's margins and its paper (a paper of the operator's
// own, set on the canvas at once, or the printer's standard paper, taken when the window is
// confirmed). The margins reach the canvas only on OK.
#include "reports/MorvikForm.h"

class TReportControl;

class TMarginkForm : public TMorvikForm {
    Q_OBJECT
public:
    using TMorvikForm::TMorvikForm;
    TMarginkForm(Guarded, QWidget* owner);

    TReportControl* ReportControl = nullptr;

    // "Setup": a paper of the operator's own or the printer's standard paper.
    void SetupClick();

protected:
    void showEvent(QShowEvent* e) override;
};

// The designer's page settings on its canvas: 1 when confirmed (the margins are set), 2
// otherwise. The canvas's pending page size says which page the designer then takes.
int EditTemplateMargins(QWidget* owner, TReportControl* control);
