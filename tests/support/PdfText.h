#pragma once
// Reads back a printed PDF file as a reader of the printout sees it (through poppler): its words
// with the size of their font, its text by page, its pages and fonts.
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QStringList>
#include <optional>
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
// The lines of one page from top to bottom, each its words from left to right joined by
// `separator`: words whose boxes overlap vertically share a line, as the cells of a table row do.
QStringList PdfPageLines(const std::vector<PdfWord>& words, int page, QChar separator = QLatin1Char('|'));

// The words of each page joined by blanks, pages separated by form feeds; nothing when the file
// cannot be read.
std::optional<QString> PdfToText(const QString& path);
// The number of pages (0 when it cannot be read) and the first page's size in points.
int PdfPageCount(const QString& path);
QSizeF PdfPageSize(const QString& path);
// The names of the fonts the file embeds or names.
QStringList PdfFontNames(const QString& path);
