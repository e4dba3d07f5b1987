/*
 * Lets the operator change the current printer's page. ShowPrinterSetup gets a layout from the
 * hook, Qt's dialog or the program's own, and TakePageLayout writes it into DevMode. Both dialogs
 * work on a copy of the layout, so cancelling leaves DevMode as it was.
 */
#include "platform/report/PrinterSetup.h"

#include "platform/report/PageSetupDialog.h"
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

// Qt's dialog, on a printer of its own set up as a copy of the current page.
std::optional<QPageLayout> systemPageSetup(const QPageLayout& current, QWidget* owner) {
    QPrinter printer(QPrinter::HighResolution);
    printer.setPageLayout(current);
    QPageSetupDialog dialog(&printer, owner);
    ui::KeepModalWindowInSight(&dialog);
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    return printer.pageLayout();
}

// Ours where print jobs write a PDF file: Qt's refuses a printer that is not the system's.
std::optional<QPageLayout> ownPageSetup(const QPageLayout& current, QWidget* owner) {
    TPageSetupDialog dialog(current, owner);
    ui::KeepModalWindowInSight(&dialog);
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    return dialog.pageLayout();
}

} // namespace

PrinterSetupHook setPrinterSetupHook(PrinterSetupHook h) {
    return std::exchange(hook(), std::move(h));
}

void TakePageLayout(const QPageLayout& layout) {
    TPrinterState& printer = CurrentPrinter();
    TDeviceMode& dm = printer.DevMode;
    const QSizeF mm = portraitSizeMm(layout);
    dm.PaperSize = qint16(paperCodeOf(mm));
    dm.Orientation =
        qint16(layout.orientation() == QPageLayout::Landscape ? DMORIENT_LANDSCAPE : DMORIENT_PORTRAIT);
    // Sizes are stored in tenths of a millimetre: 210 x 297 mm becomes 2100 and 2970. Rounding
    // keeps 209.9999 from being cut to 2099, and qint16 holds up to 32767, a little over 3.2
    // metres.
    dm.PaperWidth = qint16(std::lround(mm.width() * 10));
    dm.PaperLength = qint16(std::lround(mm.height() * 10));
    // Adds the bits of the fields just written and keeps those already set for others.
    dm.Fields |= DM_ORIENTATION | DM_PAPERSIZE | DM_PAPERLENGTH | DM_PAPERWIDTH;
    // Called last, when the size, orientation and field bits all describe the new page.
    printer.ResetDC();
}

bool ShowPrinterSetup(QWidget* owner) {
    const QPageLayout current = CurrentPrinter().PageLayout();
    std::optional<QPageLayout> chosen;
    if (hook())
        chosen = hook()(current);
    else
        chosen = HasSystemPrinter() ? systemPageSetup(current, owner) : ownPageSetup(current, owner);
    if (!chosen) return false;
    TakePageLayout(*chosen);
    return true;
}

} // namespace prn
