#pragma once
// Reads back the words of a PDF file with the size of their font, as a reader of the printout
// sees them (through poppler).
#include <QRectF>
#include <QString>
#include <vector>

struct PdfWord {
    int page = 0; // from 1
    QString text;
    double pointSize = 0; // the font's size on the page, in points
    QRectF box;           // in points from the page's top left corner
};

std::vector<PdfWord> ReadPdfWords(const QString& path);
// The words of one page joined by blanks, in reading order.
QString PdfPageText(const std::vector<PdfWord>& words, int page);
