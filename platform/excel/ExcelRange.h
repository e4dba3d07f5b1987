#pragma once
// One cell of a worksheet, as Excel's Cells(row, column) gives it: rows and columns count from 1.
#include <QString>

namespace xl {

class ExcelWorksheet;

class ExcelRange {
public:
    // The number format for what is written into the cell from now on; "@" is text.
    void SetNumberFormatLocal(const QString& format);
    QString NumberFormatLocal() const;
    // A text as the operator would type it: in a text cell ("@") it stays text; otherwise numeric
    // text ("12", "-0.5", "2,500.00", "1e3") becomes a number, "YYYY-MM-DD" a date with a date
    // format, and anything else a string. The empty text leaves the cell empty.
    void SetValue(const QString& text);
    void SetValue(double number);

private:
    friend class ExcelWorksheet;
    ExcelRange(ExcelWorksheet* sheet, int row, int column) : sheet(sheet), row(row), column(column) {}
    ExcelWorksheet* sheet;
    int row;
    int column;
};

} // namespace xl
