#include "records/ListReportPreview.h"

#include "platform/report/ListReport.h"

#include <QPrintPreviewDialog>
#include <QPrinter>
#include <memory>

namespace {
ListReportPreviewHook& hook() {
    static ListReportPreviewHook h;
    return h;
}
} // namespace

ListReportPreviewHook setListReportPreviewHook(ListReportPreviewHook h) {
    return std::exchange(hook(), std::move(h));
}

void ShowListReportPreview(const TListReport& report, QWidget* owner) {
    if (hook()) {
        hook()(report);
        return;
    }
    auto printer = std::make_shared<QPrinter>(QPrinter::HighResolution);
    printer->setPageLayout(report.Layout);
    auto* preview = new QPrintPreviewDialog(printer.get(), owner);
    preview->setAttribute(Qt::WA_DeleteOnClose);
    preview->setWindowTitle(report.Title);
    // The preview keeps its own copy of the report and the printer for as long as it is open.
    auto kept = std::make_shared<TListReport>(report);
    QObject::connect(preview, &QPrintPreviewDialog::paintRequested, preview,
                     [kept, printer](QPrinter* p) { kept->Render(*p); });
    preview->setModal(false);
    preview->show();
}
