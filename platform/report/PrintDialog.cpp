/*
 * Asks which pages to print, through an installed hook or else Qt's print dialog. With a positive
 * lastPage both ways limit the answer to pages 1 to lastPage. The dialog writes its choices into
 * the caller's QPrinter, so that must be the printer the job paints on.
 */
#include "platform/report/PrintDialog.h"

#include "platform/ui/Form.h"

#include <QPrintDialog>
#include <QPrinter>
#include <algorithm>
#include <utility>

namespace prn {

namespace {
PrintDialogHook& hook() {
    static PrintDialogHook h;
    return h;
}
} // namespace

PrintDialogHook setPrintDialogHook(PrintDialogHook h) {
    return std::exchange(hook(), std::move(h));
}

std::optional<TPageRange> ShowPrintDialog(QWidget* owner, QPrinter& printer, int lastPage) {
    const TPageRange all = lastPage > 0 ? TPageRange{1, lastPage} : TPageRange{};
    if (hook()) {
        std::optional<TPageRange> chosen = hook()(all);
        if (chosen && lastPage > 0) {
            // A hook that answers 0 to 99 for a document of 5 pages gets 1 to 5.
            chosen->from = std::max(1, chosen->from);
            chosen->to = std::min(lastPage, chosen->to);
        }
        return chosen;
    }
    QPrintDialog dialog(&printer, owner);
    ui::KeepModalWindowInSight(&dialog);
    if (lastPage > 0) {
        dialog.setMinMax(1, lastPage);
        dialog.setFromTo(1, lastPage);
        dialog.setOption(QAbstractPrintDialog::PrintPageRange);
    }
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    if (lastPage > 0 && printer.printRange() == QPrinter::PageRange)
        return TPageRange{std::max(1, printer.fromPage()), std::min(lastPage, printer.toPage())};
    return all;
}

} // namespace prn
