#include "platform/report/PrinterSetup.h"

#include "platform/report/PrinterState.h"
#include "platform/ui/Form.h"

#include <QPageSetupDialog>
#include <QPrinter>
#include <cmath>
#include <optional>

namespace prn {

namespace {
PrinterSetupHook& hook() {
    static PrinterSetupHook h;
    return h;
}

int paperCodeOf(const QSizeF& portraitMm) {
    for (int code : {DMPAPER_A4, DMPAPER_A3, DMPAPER_A5, DMPAPER_B4, DMPAPER_B5}) {
        const QSizeF known = knownPaperSizeMm(code);
        if (std::abs(known.width() - portraitMm.width()) < 0.5 &&
            std::abs(known.height() - portraitMm.height()) < 0.5)
            return code;
    }
    return DMPAPER_USER;
}
} // namespace

PrinterSetupHook setPrinterSetupHook(PrinterSetupHook h) {
    return std::exchange(hook(), std::move(h));
}

void TakePageLayout(const QPageLayout& layout) {
    TPrinterState& printer = CurrentPrinter();
    TDeviceMode& dm = printer.DevMode;
    QSizeF mm = layout.pageSize().size(QPageSize::Millimeter);
    if (mm.width() > mm.height()) mm.transpose();
    dm.PaperSize = qint16(paperCodeOf(mm));
    dm.Orientation =
        qint16(layout.orientation() == QPageLayout::Landscape ? DMORIENT_LANDSCAPE : DMORIENT_PORTRAIT);
    dm.PaperWidth = qint16(std::lround(mm.width() * 10));
    dm.PaperLength = qint16(std::lround(mm.height() * 10));
    dm.Fields |= DM_ORIENTATION | DM_PAPERSIZE | DM_PAPERLENGTH | DM_PAPERWIDTH;
    printer.ResetDC();
}

bool ShowPrinterSetup(QWidget* owner) {
    const QPageLayout current = CurrentPrinter().PageLayout();
    std::optional<QPageLayout> chosen;
    if (hook()) {
        chosen = hook()(current);
    } else {
        // The dialog works on a printer of its own, set up as a copy of the current page.
        QPrinter printer(QPrinter::HighResolution);
        if (!HasSystemPrinter()) printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setPageLayout(current);
        QPageSetupDialog dialog(&printer, owner);
        ui::KeepModalWindowInSight(&dialog);
        if (dialog.exec() == QDialog::Accepted) chosen = printer.pageLayout();
    }
    if (!chosen) return false;
    TakePageLayout(*chosen);
    return true;
}

} // namespace prn
