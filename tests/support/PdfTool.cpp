/*
 * Finds PDF command line tools on the search path, runs them and returns their standard output as
 * text.
 */
#include "tests/support/PdfTool.h"

#include <QProcess>
#include <QStandardPaths>

bool HavePdfTools() {
    return !QStandardPaths::findExecutable("pdftotext").isEmpty() &&
           !QStandardPaths::findExecutable("pdfinfo").isEmpty();
}

std::optional<QString> RunPdfTool(const QString& tool, const QStringList& arguments) {
    const QString program = QStandardPaths::findExecutable(tool);
    if (program.isEmpty()) return std::nullopt;
    QProcess process;
    process.start(program, arguments);
    // Also covers a program that did not start. The wait ends after 30 seconds.
    if (!process.waitForFinished(30000) || process.exitCode() != 0) return std::nullopt;
    return QString::fromUtf8(process.readAllStandardOutput());
}

std::optional<QString> PdfToText(const QString& path) {
    // The closing "-" sends the text to standard output, where RunPdfTool reads it.
    return RunPdfTool(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), path, QStringLiteral("-")});
}
