/*
 * Writes workbooks through the cell interface, then reads the saved file back with readXlsxSheet,
 * so the checks rest on what is stored and not on the writer's own state. The two tests that read
 * a file back keep the workbook in an inner block, because the file must be finished first: one
 * closes it explicitly, the other leaves that to the end of the block. Refused operations must
 * throw EExcelError, including a Close that cannot write its file.
 */
#include "platform/excel/ExcelWorkbook.h"
#include "platform/excel/ExcelError.h"
#include "platform/excel/ExcelWorksheet.h"
#include "tests/support/TempHome.h"
#include "tests/support/XlsxReader.h"

#include <QDate>
#include <gtest/gtest.h>

namespace {

// number is compared only for Number cases; a String case must come back as typed, so its 0 is
// never looked at.
struct Typed {
    QString typed;
    XlsxCell::Kind kind;
    double number;
    QString format;
};

// Days counted from 30 December 1899, which agrees with Excel's date numbers from 1 March 1900 on:
// 2026-03-01 gives 46082.
double serial(const QDate& d) {
    return double(QDate(1899, 12, 30).daysTo(d));
}

} // namespace

TEST(ExcelWorkbook, TypedValuesBecomeNumbersDatesOrStringsAsExcelReadsThem) {
    TempHome home;
    // The format comes from how the text is written: commas need full groups of three, so
    // 1,234,567 is a number and 1,23 stays text, as does the impossible date 2026-02-30.
    const Typed cases[] = {
        {"12", XlsxCell::Number, 12, "General"},
        {"-0.5", XlsxCell::Number, -0.5, "General"},
        {"0.5", XlsxCell::Number, 0.5, "General"},
        {".5", XlsxCell::Number, 0.5, "General"},
        {" 42 ", XlsxCell::Number, 42, "General"},
        {"00012", XlsxCell::Number, 12, "General"},
        {"2,500.00", XlsxCell::Number, 2500, "#,##0.00"},
        {"1,234,567", XlsxCell::Number, 1234567, "#,##0"},
        {"1e3", XlsxCell::Number, 1000, "0.00E+00"},
        {"2026-03-01", XlsxCell::Number, serial(QDate(2026, 3, 1)), "yyyy-mm-dd"},
        {"2026-3-9", XlsxCell::Number, serial(QDate(2026, 3, 9)), "yyyy-mm-dd"},
        {"2026-02-30", XlsxCell::String, 0, "General"},
        {"1,23", XlsxCell::String, 0, "General"},
        {"1.2.3", XlsxCell::String, 0, "General"},
        {"-", XlsxCell::String, 0, "General"},
        {".", XlsxCell::String, 0, "General"},
        {"12:30", XlsxCell::String, 0, "General"},
        {"张三 12", XlsxCell::String, 0, "General"},
    };
    const QString path = home.path() + "/typed.xlsx";
    {
        xl::ExcelWorkbook book(path);
        xl::ExcelWorksheet& sheet = book.Worksheets(1);
        for (int i = 0; i < int(std::size(cases)); ++i)
            sheet.Cells(i + 1, 1).SetValue(cases[i].typed);
        // A text cell keeps what is written as it stands; an empty text writes nothing.
        sheet.Cells(1, 2).SetNumberFormatLocal("@");
        // The text format is set before the value: the same 00012 in a General cell becomes the
        // number 12.
        sheet.Cells(1, 2).SetValue("00012");
        EXPECT_EQ(sheet.Cells(1, 2).NumberFormatLocal(), "@");
        sheet.Cells(2, 2).SetValue("");
        sheet.Cells(3, 2).SetValue(7.0);
        book.Close();
        EXPECT_TRUE(book.Closed());
        EXPECT_THROW(sheet.Cells(4, 2).SetValue("x"), xl::EExcelError);
    }
    const XlsxSheet sheet = readXlsxSheet(path);
    EXPECT_EQ(sheet.name, "Sheet1");
    for (int i = 0; i < int(std::size(cases)); ++i) {
        const Typed& c = cases[i];
        const XlsxCell cell = sheet.at(QStringLiteral("A%1").arg(i + 1));
        EXPECT_EQ(cell.kind, c.kind) << c.typed.toStdString();
        EXPECT_EQ(cell.format, c.format) << c.typed.toStdString();
        if (c.kind == XlsxCell::Number)
            EXPECT_DOUBLE_EQ(cell.number, c.number) << c.typed.toStdString();
        else
            EXPECT_EQ(cell.text, c.typed);
    }
    EXPECT_EQ(sheet.at("B1").kind, XlsxCell::String);
    EXPECT_EQ(sheet.at("B1").text, "00012");
    EXPECT_EQ(sheet.at("B1").format, "@");
    EXPECT_EQ(sheet.cells.count("B2"), 0u);
    EXPECT_EQ(sheet.value("B3"), "7");
}

TEST(ExcelWorkbook, SheetNamesFollowExcelsRules) {
    TempHome home;
    const std::pair<QString, QString> names[] = {
        {"客户资料", "客户资料"},
        {"2026/03 [统计]:*?\\", "2026_03 _统计_____"},
        {"'引号'", "引号"},
        {"''", "Sheet1"},
        {QString(40, QChar(0x6570)), QString(31, QChar(0x6570))},
    };
    for (const auto& [text, name] : names)
        EXPECT_EQ(xl::ExcelWorksheet::NameFrom(text), name) << text.toStdString();

    const QString path = home.path() + "/named.xlsx";
    {
        xl::ExcelWorkbook book(path);
        xl::ExcelWorksheet& sheet = book.Worksheets(1);
        // SetName refuses a bad name, where NameFrom repairs one; 32 characters is one over the
        // limit.
        EXPECT_THROW(sheet.SetName("a/b"), xl::EExcelError);
        EXPECT_THROW(sheet.SetName(QString(32, 'x')), xl::EExcelError);
        EXPECT_THROW(sheet.SetName(""), xl::EExcelError);
        sheet.SetName("售后服务派工单报表");
        EXPECT_EQ(book.Worksheets("售后服务派工单报表"), &sheet);
        EXPECT_EQ(book.Worksheets("Sheet1"), nullptr);
        EXPECT_THROW(book.Worksheets(2), xl::EExcelError);
        EXPECT_THROW(sheet.Cells(0, 1), xl::EExcelError);
        EXPECT_THROW(sheet.Cells(1, 16385), xl::EExcelError);
        sheet.Cells(1048576, 16384).SetValue("最后");
        // Once a cell has been written the name is fixed, so renaming has to come before the first
        // SetValue.
        EXPECT_THROW(sheet.SetName("改名"), xl::EExcelError);
    }
    const XlsxSheet sheet = readXlsxSheet(path);
    EXPECT_EQ(sheet.name, "售后服务派工单报表");
    EXPECT_EQ(sheet.value("XFD1048576"), "最后");
}

TEST(ExcelWorkbook, AFileThatCannotBeWrittenIsReportedByClose) {
    TempHome home;
    // The folder does not exist, yet neither the constructor nor SetValue may throw; Close reports
    // it and still leaves the book closed.
    xl::ExcelWorkbook book(home.path() + "/missing/folder/book.xlsx");
    book.Worksheets(1).Cells(1, 1).SetValue("a");
    EXPECT_THROW(book.Close(), xl::EExcelError);
    EXPECT_TRUE(book.Closed());
}
