/*
 * Lets the user change the margins of a template file through a hidden report control.
 * OpenTemplateMarginsWindow loads the file into that control and fills the edits; OkClick puts the
 * edits back into the control and writes the file. Result carries the outcome to the caller.
 */
#include "reports/MarginForm.h"

#include "platform/report/PrinterSetup.h"
#include "platform/ui/Guard.h"
#include "platform/ui/WindowPlacement.h"
#include "reports/DialogButtons.h"
#include "reports/ReportControl.h"

#include <QPushButton>
#include <memory>

TMarginForm::TMarginForm(Guarded g, QWidget* owner) : TMorvikForm(g, owner) {
    setObjectName(QStringLiteral("MarginForm"));
    setWindowTitle(QStringLiteral("报表属性设置"));
    MakeMarginControls(QStringLiteral("输入参数"));
    ReportControl1 = new TReportControl(this);
    ReportControl1->setObjectName(QStringLiteral("ReportControl1"));
    ReportControl1->hide();
    OkCancelButtons(
        this, 60, 160, nullptr, nullptr, [this] { OkClick(); }, [this] { CancelClick(); });
    connect(SetupButton, &QPushButton::clicked, this, [this] { ui::guarded([this] { SetupClick(); }); });
    ui::CentreFrameOver(this, nullptr);
}

// The page size is reset and the margins are set before saving, so the file receives both.
// ClearAll has to come last, because it empties the control that SaveToFile writes from.
void TMarginForm::OkClick() {
    TReportTemplate& t = ReportControl1->Template();
    t.SavedPageWidth = 0;
    ReportControl1->SetPageSize(0, 0);
    const auto m = Margins();
    ReportControl1->SetMargins(m[0], m[1], m[2], m[3]);
    // A file that did not read as a template is never written over.
    if (FromFile && Loaded) ReportControl1->SaveToFile(FileName);
    ReportControl1->ClearAll();
    Result = true;
}

void TMarginForm::SetupClick() {
    // This value holds only until OK sets Result to true or cancel sets it to false.
    Result = prn::ShowPrinterSetup(this);
}

void TMarginForm::CancelClick() {
    Result = false;
}

TMarginForm* OpenTemplateMarginsWindow(QWidget* owner, const QString& fileName) {
    // The unique_ptr deletes the window if loading throws; release() hands it to the caller on
    // both normal ways out.
    std::unique_ptr<TMarginForm> form(TMorvikForm::CreateGuarded<TMarginForm>(owner));
    form->FromFile = true;
    form->FileName = fileName;
    form->Result = false;
    // A file that cannot be loaded still gives a window, but Loaded stays false and OkClick then
    // skips the write.
    if (!form->ReportControl1->LoadFromFile(fileName)) return form.release();
    form->Loaded = true;
    const TReportTemplate& t = form->ReportControl1->Template();
    form->SetMarginEdits(t.GetMargins());
    // The printer set-up opens on the template's paper: a copy of its settings, nothing locked.
    PutPaperIntoPrinter(t);
    return form.release();
}
