/*
 * Prepares a QPrinter for one job, on the system printer or on a PDF file with an unused name. An
 * empty pdfPath marks a system printer job, which is how Finish tells the two apart.
 */
#include "platform/report/PrintJob.h"

#include "platform/report/PrinterState.h"
#include "platform/system/Paths.h"
#include "platform/system/Shell.h"

#include <QDateTime>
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
        QDir dir(sys::baseDirectory());
        dir.mkpath(QStringLiteral("Print"));
        dir.cd(QStringLiteral("Print"));
        const QString name = pdfName + QLatin1Char('_') +
                             QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss"));
        pdfPath = dir.filePath(name + QStringLiteral(".pdf"));
        // Tries name.pdf, then name(2).pdf, name(3).pdf and so on until one is free.
        for (int n = 2; QFileInfo::exists(pdfPath); ++n)
            pdfPath = dir.filePath(QStringLiteral("%1(%2).pdf").arg(name).arg(n));
        printer->setOutputFormat(QPrinter::PdfFormat);
        printer->setOutputFileName(pdfPath);
    }
    printer->setDocName(title);
    // Set after the printer or output format, since that choice can replace the print engine.
    printer->setPageLayout(state.PageLayout());
}

// Defined here because unique_ptr needs the complete QPrinter type to delete it.
TPrintJob::~TPrintJob() = default;

bool TPrintJob::Abort() {
    return printer->printerState() == QPrinter::Active && printer->abort();
}

bool TPrintJob::Finish() {
    return !ToPdf() || !QFileInfo::exists(pdfPath) || sys::openDocument(pdfPath);
}

} // namespace prn
