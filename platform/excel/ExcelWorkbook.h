#pragma once
// Stand-in for a workbook of "Excel.Application": a new workbook holds one worksheet, "Sheet1";
// Close writes it as an .xlsx file (libxlsxwriter), which the desktop's program then shows.
#include <QByteArray>
#include <QHash>
#include <QString>
#include <memory>
#include <vector>

struct lxw_workbook;
struct lxw_format;

namespace xl {

class ExcelWorksheet;

class ExcelWorkbook {
public:
    // Throws EExcelError when the workbook cannot be made.
    explicit ExcelWorkbook(const QString& fileName);
    // Writes the file when Close has not, ignoring errors.
    ~ExcelWorkbook();
    ExcelWorkbook(const ExcelWorkbook&) = delete;
    ExcelWorkbook& operator=(const ExcelWorkbook&) = delete;

    const QString& FileName() const { return file; }
    int WorksheetCount() const { return int(sheets.size()); }
    // `index` counts from 1; throws EExcelError when there is no such sheet.
    ExcelWorksheet& Worksheets(int index);
    // The sheet of that name (compared without case, as Excel does); null when none.
    ExcelWorksheet* Worksheets(const QString& name);

    // Writes the file; throws EExcelError with the reason when it cannot be written. The workbook
    // takes no cells afterwards.
    void Close();
    bool Closed() const { return book == nullptr; }

private:
    friend class ExcelWorksheet;
    lxw_workbook* handle();
    lxw_format* format(const QString& numberFormat);

    QString file;
    QByteArray tmpDir; // kept alive for the writer
    lxw_workbook* book = nullptr;
    std::vector<std::unique_ptr<ExcelWorksheet>> sheets;
    QHash<QString, lxw_format*> formats;
};

} // namespace xl
