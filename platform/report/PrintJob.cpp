#include "platform/report/PrintJob.h"

#include "platform/report/PrinterState.h"
#include "platform/system/Paths.h"
#include "platform/system/Shell.h"

#include <QDir>
#include <QFileInfo>
#include <QPrinter>

namespace prn {

TPrintJob::TPrintJob(const QString& title, const QString& pdfName)
    : printer(std::make_unique<QPrinter>(QPrinter::HighResolution)) {
    TPrinterState& state = CurrentPrinter();
    if (HasSystemPrinter()) {
        printer->setPrinterName(state.DeviceName);
    } else {
        const QDir dir(sys::tempDirectory());
        pdfPath = dir.filePath(pdfName + QStringLiteral(".pdf"));
        for (int n = 2; QFileInfo::exists(pdfPath); ++n)
            pdfPath = dir.filePath(QStringLiteral("%1(%2).pdf").arg(pdfName).arg(n));
        printer->setOutputFormat(QPrinter::PdfFormat);
        printer->setOutputFileName(pdfPath);
    }
    printer->setDocName(title);
    printer->setPageLayout(state.PageLayout());
}

TPrintJob::~TPrintJob() = default;

bool TPrintJob::Abort() {
    return printer->printerState() == QPrinter::Active && printer->abort();
}

bool TPrintJob::Finish() {
    return !ToPdf() || !QFileInfo::exists(pdfPath) || sys::openDocument(pdfPath);
}

} // namespace prn
