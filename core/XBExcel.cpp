#include "core/XBExcel.h"

#include "core/Messages.h"
#include "platform/db/DataSet.h"
#include "platform/db/Gbk.h"
#include "platform/excel/ExcelWorkbook.h"
#include "platform/excel/ExcelWorksheet.h"
#include "platform/system/Paths.h"
#include "platform/system/Shell.h"

#include <QDir>
#include <QFileInfo>
#include <algorithm>
#include <memory>
#include <utility>
#include <vector>

namespace {

// Long codes, telephone numbers and identifiers, and codes with leading zeros, stay text.
bool keptAsText(const QString& value) {
    const int length = db::gbkLength(value);
    if (length > 10) return true;
    if ((length == 9 || length == 10) && !value.contains(QLatin1Char('.'))) return true;
    return value.size() > 1 && value[0] == QLatin1Char('0') && value[1] >= QLatin1Char('0') &&
           value[1] <= QLatin1Char('9');
}

void writeValue(xl::ExcelRange cell, const QString& value) {
    if (keptAsText(value)) cell.SetNumberFormatLocal(QStringLiteral("@"));
    cell.SetValue(value);
}

// <temp>/<name>.xlsx, or <name>(2).xlsx, ... when an earlier export still has that file.
QString freeFileName(const QString& name) {
    const QString dir = sys::tempDirectory();
    QString path = dir + name + QStringLiteral(".xlsx");
    for (int n = 2; QFileInfo::exists(path); ++n)
        path = dir + QStringLiteral("%1(%2).xlsx").arg(name).arg(n);
    return path;
}

void writeSheet(xl::ExcelWorksheet& sheet, TDataSet& dataSet, bool id, const TExcelFieldArray& columns,
                const TExcelFieldArray& headings, const TExcelFieldArray& footings) {
    // Heading items side by side: a label above its value, or the value alone. The titles
    // follow the lowest heading row.
    int titleRow = 1;
    for (int i = 0; i < headings.size(); ++i) {
        const TExcelFieldName& item = headings[i];
        if (item.FieldName.isEmpty()) continue;
        if (item.DisplayName.isEmpty()) {
            writeValue(sheet.Cells(1, i + 1), item.FieldName);
            titleRow = std::max(titleRow, 2);
        } else {
            sheet.Cells(1, i + 1).SetValue(item.DisplayName);
            writeValue(sheet.Cells(2, i + 1), item.FieldName);
            titleRow = 3;
        }
    }

    const int first = id ? 2 : 1;
    if (id) sheet.Cells(titleRow, 1).SetValue(QStringLiteral("序号"));
    std::vector<std::pair<int, const TField*>> fields;
    for (int j = 0; j < columns.size(); ++j) {
        sheet.Cells(titleRow, first + j).SetValue(columns[j].DisplayName);
        if (!columns[j].FieldName.isEmpty())
            fields.emplace_back(first + j, dataSet.FieldByName(columns[j].FieldName));
    }

    dataSet.First();
    const int records = dataSet.RecordCount();
    for (int r = 0; r < records; ++r) {
        const int row = titleRow + 1 + r;
        if (id) sheet.Cells(row, 1).SetValue(double(r + 1));
        for (const auto& [column, field] : fields)
            writeValue(sheet.Cells(row, column), dataSet.CellText(r, field).trimmed());
    }
    dataSet.Last();

    // Footing items side by side in the row after the data, from the second column.
    const int footRow = titleRow + records + 1;
    for (int i = 0; i < footings.size(); ++i) {
        const TExcelFieldName& item = footings[i];
        if (item.FieldName.isEmpty()) continue;
        if (item.DisplayName.isEmpty()) {
            writeValue(sheet.Cells(footRow, i + 2), item.FieldName);
        } else {
            sheet.Cells(footRow, i + 2).SetValue(item.DisplayName);
            writeValue(sheet.Cells(footRow + 1, i + 2), item.FieldName);
        }
    }
}

} // namespace

TXBExcel::TXBExcel(QObject* owner) : QObject(owner) {}
TXBExcel::~TXBExcel() = default;

TDataSet* TXBExcel::DataSet() const {
    return dataSet.data();
}
void TXBExcel::SetDataSet(TDataSet* d) {
    dataSet = d;
}

void TXBExcel::XBExcelExport(const TExcelFieldArray& columns, const TExcelFieldArray& headings,
                             const TExcelFieldArray& footings) {
    if (!dataSet || !dataSet->Active()) {
        ShowInfoMessage(QStringLiteral("没有数据源"));
        return;
    }
    const QString name = reportName.trimmed();
    if (name.isEmpty()) {
        ShowInfoMessage(QStringLiteral("没有报表名称"));
        return;
    }
    if (dataSet->IsEmpty()) {
        ShowInfoMessage(QStringLiteral("没有数据"));
        return;
    }

    const QString sheetName = xl::ExcelWorksheet::NameFrom(name);
    const QString path = freeFileName(sheetName);
    const auto cannotWrite = [&path] {
        ShowInfoMessage(QStringLiteral("不能写入Excel文件 ") + QDir::toNativeSeparators(path));
    };
    std::unique_ptr<xl::ExcelWorkbook> book;
    try {
        book = std::make_unique<xl::ExcelWorkbook>(path);
        book->Worksheets(1).SetName(sheetName);
    } catch (const std::exception&) {
        cannotWrite();
        return;
    }

    // An error while writing cells leaves the part already written in the workbook shown.
    bool failed = false;
    try {
        writeSheet(*book->Worksheets(sheetName), *dataSet, id, columns, headings, footings);
    } catch (const std::exception&) {
        failed = true;
    }
    try {
        book->Close();
    } catch (const std::exception&) {
        cannotWrite();
        return;
    }
    if (!sys::openDocument(path))
        ShowInfoMessage(QStringLiteral("没有打开Excel文件的程序,文件已保存为 ") +
                        QDir::toNativeSeparators(path));
    if (failed) ShowInfoMessage(QStringLiteral("Excel打开过程发生错误"));
}
