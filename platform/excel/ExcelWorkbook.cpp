/*
 * Owns the libxlsxwriter workbook from its creation to the written file, along with its sheet
 * objects and a cache of formats. Cell writes in the worksheets fetch the library's handle and
 * formats from here. Close first makes sure each sheet exists in the library, then writes the file
 * and drops the pointers the library has freed.
 */
#include "platform/excel/ExcelWorkbook.h"

#include "platform/excel/ExcelError.h"
#include "platform/excel/ExcelWorksheet.h"
#include "platform/system/Paths.h"

#include <QFile>
#include <xlsxwriter.h>

namespace xl {

ExcelWorkbook::ExcelWorkbook(const QString& fileName)
    : file(fileName), tmpDir(QFile::encodeName(sys::tempDirectory())) {
    lxw_workbook_options options{};
    options.tmpdir = tmpDir.data();
    book = workbook_new_opt(QFile::encodeName(fileName).constData(), &options);
    if (!book) throw EExcelError(QStringLiteral("cannot make the workbook %1").arg(fileName));
    // Only our own object is made here; the library's sheet follows at the first write, so the
    // name can still change until then.
    sheets.push_back(std::unique_ptr<ExcelWorksheet>(new ExcelWorksheet(this, QStringLiteral("Sheet1"))));
}

ExcelWorkbook::~ExcelWorkbook() {
    try {
        Close();
    } catch (const EExcelError&) {
    }
}

ExcelWorksheet& ExcelWorkbook::Worksheets(int index) {
    if (index < 1 || index > WorksheetCount())
        throw EExcelError(QStringLiteral("the workbook has no worksheet %1").arg(index));
    return *sheets[index - 1];
}

ExcelWorksheet* ExcelWorkbook::Worksheets(const QString& name) {
    for (const auto& s : sheets)
        if (s->Name().compare(name, Qt::CaseInsensitive) == 0) return s.get();
    return nullptr;
}

void ExcelWorkbook::Close() {
    if (!book) return;
    // A sheet without cells still goes into the file under its own name.
    for (const auto& s : sheets)
        s->handle();
    const lxw_error error = workbook_close(book);
    book = nullptr;
    // The formats and sheets belonged to the library's workbook and were freed with it. With the
    // sheet pointers null, a later write asks for the workbook again and gets the "closed" error.
    formats.clear();
    for (const auto& s : sheets)
        s->sheet = nullptr;
    // Thrown only after the state is reset, so a failed Close counts as closed and the destructor
    // does not try again.
    if (error != LXW_NO_ERROR)
        throw EExcelError(
            QStringLiteral("cannot write %1: %2").arg(file, QString::fromUtf8(lxw_strerror(error))));
}

lxw_workbook* ExcelWorkbook::handle() {
    if (!book) throw EExcelError(QStringLiteral("the workbook %1 is closed").arg(file));
    return book;
}

lxw_format* ExcelWorkbook::format(const QString& numberFormat) {
    // A null format leaves the cell with the library's default.
    if (numberFormat.isEmpty()) return nullptr;
    auto it = formats.find(numberFormat);
    if (it == formats.end()) {
        lxw_format* f = workbook_add_format(handle());
        format_set_num_format(f, numberFormat.toUtf8().constData());
        it = formats.insert(numberFormat, f);
    }
    return *it;
}

} // namespace xl
