#pragma once
// A worksheet of an ExcelWorkbook: its name and its cells. Cells go straight into the workbook
// writer, so a sheet of many rows costs no copy of its own.
#include "platform/excel/ExcelRange.h"

#include <QHash>
#include <QString>

struct lxw_worksheet;

namespace xl {

class ExcelWorkbook;

class ExcelWorksheet {
public:
    ExcelWorksheet(const ExcelWorksheet&) = delete;
    ExcelWorksheet& operator=(const ExcelWorksheet&) = delete;

    const QString& Name() const { return name; }
    // Throws EExcelError for a name Excel refuses (see NameFrom), one another sheet of the
    // workbook has, or once cells were written.
    void SetName(const QString& newName);
    // Throws EExcelError when the cell lies outside the sheet (rows 1..1048576, columns 1..16384).
    ExcelRange Cells(int row, int column);

    // A name Excel takes, made from `text`: the characters : \ / ? * [ ] and control characters
    // become "_", apostrophes at either end are dropped, and the name is cut at 31 characters.
    // "Sheet1" when nothing is left.
    static QString NameFrom(const QString& text);

private:
    friend class ExcelWorkbook;
    friend class ExcelRange;
    ExcelWorksheet(ExcelWorkbook* book, QString name);

    lxw_worksheet* handle();
    QString formatAt(int row, int column) const;
    void setFormatAt(int row, int column, const QString& format);
    void writeText(int row, int column, const QString& text);
    void writeNumber(int row, int column, double number);

    ExcelWorkbook* book;
    QString name;
    lxw_worksheet* sheet = nullptr;  // made when the first cell is written
    QHash<quint64, QString> formats; // cells given a number format
};

} // namespace xl
