/*
 * Edits the margins and paper of the designer's canvas. EditTemplateMargins hands the canvas to
 * the window, shows it modally and copies the margins back on OK. The paper takes another path:
 * showEvent and SetupClick leave it in the canvas's pending page size, where it can be read after
 * the window has closed.
 */
#include "reports/MarginkForm.h"

#include "controls/SharedDialogs.h"
#include "controls/XBEdit.h"
#include "core/Money.h"
#include "core/Numbers.h"
#include "platform/report/PrinterSetup.h"
#include "platform/report/PrinterState.h"
#include "platform/ui/Guard.h"
#include "platform/ui/WindowPlacement.h"
#include "reports/DialogButtons.h"
#include "reports/ReportControl.h"
#include "reports/SetPrintPaperForm.h"

#include <QPushButton>
#include <QShowEvent>
#include <memory>

TMarginkForm::TMarginkForm(Guarded g, QWidget* owner) : TMorvikForm(g, owner) {
    setObjectName(QStringLiteral("MarginkForm"));
    setWindowTitle(QStringLiteral("报表属性设置"));
    MakeMarginControls(QStringLiteral("报表属性设置"));
    OkCancelButtons(this, 60, 160);
    connect(SetupButton, &QPushButton::clicked, this, [this] { ui::guarded([this] { SetupClick(); }); });
    ui::CentreFrameOver(this, nullptr);
}

// Starts the pending size at the template's present page, so confirming without a visit to Setup
// keeps that page. Spontaneous events come from the window system, for example on restoring a
// minimised window; resetting then would lose a paper already chosen.
void TMarginkForm::showEvent(QShowEvent* e) {
    TMorvikForm::showEvent(e);
    if (e->spontaneous() || !ReportControl) return;
    ReportControl->PendingPageWidth = ReportControl->Template().PageWidth;
    ReportControl->PendingPageHeight = ReportControl->Template().PageHeight;
}

void TMarginkForm::SetupClick() {
    if (!ReportControl) return;
    const int choice = ChooseOf2WithClose(QStringLiteral("设置自定义纸张大小"),
                                          QStringLiteral("设置标准纸张大小"), QStringLiteral("设置选择窗口"));
    if (choice == 1) {
        const TReportTemplate& t = ReportControl->Template();
        const auto paper = std::make_unique<TSetPrintPaperForm>(this);
        // Pixels are shown as whole millimetres and turned back into pixels below, so a size can
        // shift slightly. At 4 pixels per millimetre, for example, 841 would show as 210 and come
        // back as 840.
        paper->XBEdit1->setText(QString::number(qint64(Round(t.SavedPageWidth / PixelsPerMmX))));
        paper->XBEdit2->setText(QString::number(qint64(Round(t.SavedPageHeight / PixelsPerMmY))));
        if (paper->showModal() != ui::mrOk) return;
        const int w = int(Round(MoneyTextToFloat(paper->XBEdit1->text()) * PixelsPerMmX));
        const int h = int(Round(MoneyTextToFloat(paper->XBEdit2->text()) * PixelsPerMmY));
        ReportControl->PendingPageWidth = w;
        ReportControl->PendingPageHeight = h;
        ReportControl->SetWindowPageSize(w, h);
        prn::TDeviceMode& dm = prn::CurrentPrinter().DevMode;
        // A device mode's Fields bits tell which of its members count, so PaperSize needs its bit
        // set to take effect.
        dm.Fields |= prn::DM_PAPERSIZE;
        dm.PaperSize = prn::DMPAPER_USER;
    } else if (choice == 2) {
        prn::ShowPrinterSetup(this);
        // Whatever was chosen there, confirming this window takes the printer's paper.
        ReportControl->PendingPageWidth = 0;
        ReportControl->PendingPageHeight = 0;
    }
}

// The control is only borrowed and must outlive the modal window. Any result other than mrOk
// returns 2 and leaves the margins as they were.
int EditTemplateMargins(QWidget* owner, TReportControl* control) {
    const std::unique_ptr<TMarginkForm> form(TMorvikForm::CreateGuarded<TMarginkForm>(owner));
    form->ReportControl = control;
    form->SetMarginEdits(control->GetMargins());
    if (form->showModal() != ui::mrOk) return 2;
    const auto m = form->Margins();
    control->SetMargins(m[0], m[1], m[2], m[3]);
    return 1;
}
