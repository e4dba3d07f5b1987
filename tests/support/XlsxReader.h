#pragma once
// Reads back the first worksheet of an .xlsx file: every cell by its reference ("B2") with its
// kind, value and number format. The zip is read with zlib, so no unzip program is needed.
#include <QByteArray>
#include <QString>
#include <map>

struct XlsxCell {
    enum Kind { Blank, String, Number } kind = Blank;
    QString text; // a string cell's text
    double number = 0;
    QString format = QStringLiteral("General"); // the number format code
};

struct XlsxSheet {
    QString name;
    std::map<QString, XlsxCell> cells;
    // The cell, or a blank one when the sheet has none there.
    XlsxCell at(const QString& ref) const;
    // A string cell's text, a number written with up to 15 digits, or "" for a blank cell.
    QString value(const QString& ref) const;
};

// Throws std::runtime_error when the file is no readable workbook.
XlsxSheet readXlsxSheet(const QString& path);

// The entries of a zip file by name (stored or deflated entries).
std::map<QString, QByteArray> readZipEntries(const QString& path);
