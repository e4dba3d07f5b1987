#pragma once
// "报表属性设置" of the run time: the margins and paper of a template file. Confirmed, the file
// is written again with the new margins and the printer's current paper; `Result` is 1 when the
// file was written or the printer set-up was confirmed.
#include "reports/MorvikForm.h"

class TReportControl;

class TMarginForm : public TMorvikForm {
    Q_OBJECT
public:
    using TMorvikForm::TMorvikForm;
    TMarginForm(Guarded, QWidget* owner);

    bool FromFile = false;
    QString FileName;
    bool Result = false;
    // The template file was read: only then can confirming write it back.
    bool Loaded = false;
    // Holds the template while the window is open; never shown.
    TReportControl* ReportControl1;

    void OkClick();
    void SetupClick();
    void CancelClick();
};

// The run time's margins window on a template file, ready to be shown modally: the file read
// (its paper put into the printer), its margins in the edits.
TMarginForm* OpenTemplateMarginsWindow(QWidget* owner, const QString& fileName);
