#pragma once
// One print job on the current printer (PrinterState.h): the system's printer when one is set
// up, else a PDF file in the base directory's Print folder, "<name>_<yyyyMMdd-HHmmss>.pdf" (with
// "(2)" and so on when one of that second is there already), which the program never empties.
// The job's printer prints on the current printer's page; paint on it, end the painter, then
// Finish().
#include <QString>
#include <memory>

class QPrinter;

namespace prn {

class TPrintJob {
public:
    // `title` is the document's name for the printer; `pdfName` names the PDF file (without
    // extension; it must be fit for a file name).
    explicit TPrintJob(const QString& title, const QString& pdfName);
    ~TPrintJob();

    QPrinter& Printer() { return *printer; }
    bool ToPdf() const { return !pdfPath.isEmpty(); }
    QString PdfPath() const { return pdfPath; }
    // Stops a job that is printing; true when it was stopped.
    bool Abort();
    // Opens the written PDF with the desktop's program; false only when a PDF was written that
    // no program took. Nothing to do for a system printer.
    bool Finish();

private:
    std::unique_ptr<QPrinter> printer;
    QString pdfPath;
};

} // namespace prn
