#pragma once
// The PDF tools of poppler-utils (scripts/install-deps.sh) for reading printed files back.
#include <QString>
#include <QStringList>
#include <optional>

// True when pdftotext and pdfinfo are installed (tests skip without them).
bool HavePdfTools();
// The output of a PDF tool, or nothing when it is missing or failed.
std::optional<QString> RunPdfTool(const QString& tool, const QStringList& arguments);
// The text of the file in its layout, pages separated by form feeds.
std::optional<QString> PdfToText(const QString& path);
