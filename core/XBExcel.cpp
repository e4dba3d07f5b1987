#include "core/XBExcel.h"

#include "core/FileDialogs.h"
#include "core/Messages.h"
#include "platform/db/DataSet.h"
#include "platform/db/Gbk.h"
#include "platform/excel/ExcelWorkbook.h"
#include "platform/excel/ExcelWorksheet.h"
#include "platform/system/Paths.h"
#include "platform/system/Shell.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <algorithm>
#include <memory>
#include <utility>
#include <vector>

namespace {

constexpr qsizetype kCellTextLimit = 32767; // Excel's characters per cell
const QString kCutMark = QStringLiteral("…(已截断)");

// Long codes, telephone numbers and identifiers, and codes with leading zeros, stay text.
bool keptAsText(const QString& value) {
    const int length = db::gbkLength(value);
    if (length > 10) return true;
    if ((length == 9 || length == 10) && !value.contains(QLatin1Char('.'))) return true;
    return value.size() > 1 && value[0] == QLatin1Char('0') && value[1] >= QLatin1Char('0') &&
           value[1] <= QLatin1Char('9');
}

// A plain decimal numeral: an optional minus, no leading zero, no exponent or thousands
// separator, at most 15 digits (what a double keeps exactly).
bool plainDecimal(const QString& value) {
    static const QRegularExpression numeral(QStringLiteral(R"(^-?(0|[1-9][0-9]*)(\.[0-9]+)?$)"));
    if (!numeral.match(value).hasMatch()) return false;
    int digits = 0;
    for (const QChar c : value)
        digits += c.isDigit();
    return digits <= 15;
}

// A text longer than a cell holds is cut there, its end marked.
QString fitCell(const QString& value) {
    if (value.size() <= kCellTextLimit) return value;
    qsizetype keep = kCellTextLimit - kCutMark.size();
    if (value[keep - 1].isHighSurrogate()) --keep;
    return value.left(keep) + kCutMark;
}

// A heading or footing item, read as Excel reads a typed value unless the text rule keeps it text.
void writeItem(xl::ExcelRange cell, const QString& value) {
    if (keptAsText(value)) cell.SetNumberFormatLocal(QStringLiteral("@"));
    cell.SetValue(fitCell(value));
}

// A text column's value: a number when it is a plain decimal the text rule lets through, else the
// text as stored.
void writeText(xl::ExcelRange cell, const QString& text) {
    const QString value = fitCell(text);
    if (value.isEmpty()) {
        cell.SetValue(value);
    } else if (!keptAsText(value) && plainDecimal(value)) {
        cell.SetValue(value.toDouble());
    } else {
        cell.SetNumberFormatLocal(QStringLiteral("@"));
        cell.SetValue(value);
    }
}

// A field's value by its declared type: dates as dates, numbers and money as numbers (so sums
// work whatever their length), everything else by the text rule.
void writeField(xl::ExcelRange cell, const TField* field, const QString& text) {
    if (!text.isEmpty() && field->DataType() == TFieldType::ftDate) {
        cell.SetValue(text);
    } else if (!text.isEmpty() && isNumericType(field->DataType())) {
        bool ok = false;
        const double number = text.toDouble(&ok);
        if (ok)
            cell.SetValue(number);
        else
            writeText(cell, text);
    } else {
        writeText(cell, text);
    }
}

// <temp>/<name>.xlsx, or <name>(2).xlsx, ... when an earlier export still has that file.
QString freeFileName(const QString& name) {
    const QString dir = sys::tempDirectory();
    QString path = dir + name + QStringLiteral(".xlsx");
    for (int n = 2; QFileInfo::exists(path); ++n)
        path = dir + QStringLiteral("%1(%2).xlsx").arg(name).arg(n);
    return path;
}

// No program opens the workbook: it is saved where the operator chooses (the exports folder of the
// base directory is proposed), since the temporary folder is emptied at the next start.
void saveWhereChosen(const QString& written, const QString& name) {
    const QString folder = sys::baseDirectory() + QStringLiteral("/") + ExcelExportFolderName;
    QDir().mkpath(folder);
    const QString target = askSaveFileName(QApplication::activeWindow(), QStringLiteral("保存Excel文件"),
                                           QStringLiteral("Excel (*.xlsx)"),
                                           folder + QLatin1Char('/') + name + QStringLiteral(".xlsx"));
    if (target.isEmpty()) {
        QFile::remove(written);
        ShowInfoMessage(QStringLiteral("没有打开Excel文件的程序,文件没有保存"));
        return;
    }
    const QString kept = target + QStringLiteral(".part");
    QFile::remove(kept);
    if (!QFile::copy(written, kept) || (QFileInfo::exists(target) && !QFile::remove(target)) ||
        !QFile::rename(kept, target)) {
        QFile::remove(kept);
        ShowInfoMessage(QStringLiteral("不能写入Excel文件 ") + QDir::toNativeSeparators(target));
        return;
    }
    QFile::remove(written);
    ShowInfoMessage(QStringLiteral("没有打开Excel文件的程序,文件已保存为 ") +
                    QDir::toNativeSeparators(target));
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
            writeItem(sheet.Cells(1, i + 1), item.FieldName);
            titleRow = std::max(titleRow, 2);
        } else {
            sheet.Cells(1, i + 1).SetValue(item.DisplayName);
            writeItem(sheet.Cells(2, i + 1), item.FieldName);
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
            writeField(sheet.Cells(row, column), field, dataSet.CellText(r, field).trimmed());
    }
    dataSet.Last();

    // Footing items side by side in the row after the data, from the second column.
    const int footRow = titleRow + records + 1;
    for (int i = 0; i < footings.size(); ++i) {
        const TExcelFieldName& item = footings[i];
        if (item.FieldName.isEmpty()) continue;
        if (item.DisplayName.isEmpty()) {
            writeItem(sheet.Cells(footRow, i + 2), item.FieldName);
        } else {
            sheet.Cells(footRow, i + 2).SetValue(item.DisplayName);
            writeItem(sheet.Cells(footRow + 1, i + 2), item.FieldName);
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
    if (!sys::openDocument(path)) saveWhereChosen(path, sheetName);
    if (failed) ShowInfoMessage(QStringLiteral("Excel打开过程发生错误"));
}
