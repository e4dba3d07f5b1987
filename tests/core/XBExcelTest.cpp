#include "core/XBExcel.h"
#include "platform/db/Query.h"
#include "platform/system/Paths.h"
#include "tests/core/FileDialogAnswers.h"
#include "tests/support/OpenedDocuments.h"
#include "tests/support/TestDatabase.h"
#include "tests/support/XlsxReader.h"

#include <QDir>
#include <QFileInfo>
#include <gtest/gtest.h>

namespace {

class XBExcelTest : public ::testing::Test {
protected:
    void SetUp() override {
        t.exec("CREATE TABLE T (ID INTEGER PRIMARY KEY, CODE VARCHAR(20), NAME VARCHAR(20), "
               "AMOUNT MONEY) WITHOUT ROWID;"
               "INSERT INTO T VALUES (1, '13812345678', '甲', 2500);"
               "INSERT INTO T VALUES (2, '12345678', '乙', 10.5);"
               "INSERT INTO T VALUES (3, '00012', '丙', NULL);");
        q.SetSQL("SELECT * FROM T");
        q.Open();
        excel.SetDataSet(&q);
        excel.SetReportName("客户资料");
    }
    // Runs the export and reads back the workbook it showed.
    XlsxSheet exportSheet(const TExcelFieldArray& columns, const TExcelFieldArray& headings = {},
                          const TExcelFieldArray& footings = {}) {
        excel.XBExcelExport(columns, headings, footings);
        if (opened.paths.isEmpty()) {
            ADD_FAILURE() << "no workbook shown";
            return {};
        }
        return readXlsxSheet(opened.paths.last());
    }
    TestDatabase t;
    OpenedDocuments opened;
    TQuery q;
    TXBExcel excel;
    const TExcelFieldArray codeAndName{{"CODE", "编号"}, {"NAME", "名称"}};
};

TEST_F(XBExcelTest, NumberedExportPutsTitlesInRowOneAndRecordsBelow) {
    excel.SetID(true);
    const XlsxSheet s = exportSheet(codeAndName);
    EXPECT_EQ(s.name, "客户资料");
    EXPECT_EQ(s.value("A1"), "序号");
    EXPECT_EQ(s.value("B1"), "编号");
    EXPECT_EQ(s.value("C1"), "名称");
    for (int r = 2; r <= 4; ++r) {
        EXPECT_EQ(s.at(QStringLiteral("A%1").arg(r)).kind, XlsxCell::Number);
        EXPECT_EQ(s.value(QStringLiteral("A%1").arg(r)), QString::number(r - 1));
    }
    EXPECT_EQ(s.value("B2"), "13812345678");
    EXPECT_EQ(s.value("C2"), "甲");
    EXPECT_EQ(s.value("C4"), "丙");
    EXPECT_EQ(s.cells.count("A5"), 0u);
    EXPECT_TRUE(t.messages.shown().empty()) << t.messages.last().toStdString();
    EXPECT_EQ(q.RecNo(), 3);

    // The workbook lies in the program's temporary folder; a second export gets its own file.
    const QString first = opened.paths.last();
    EXPECT_EQ(QFileInfo(first).absolutePath() + "/", sys::tempDirectory());
    EXPECT_EQ(QFileInfo(first).fileName(), "客户资料.xlsx");
    excel.SetID(false);
    const XlsxSheet second = exportSheet(codeAndName);
    EXPECT_NE(opened.paths.last(), first);
    EXPECT_TRUE(QFileInfo::exists(first));
    EXPECT_EQ(second.value("A1"), "编号");
    EXPECT_EQ(second.value("A2"), "13812345678");
}

TEST_F(XBExcelTest, HeadingItemsStandAboveTheTitles) {
    // One labelled item: label in row 1, value in row 2, titles in row 3, data from row 4.
    XlsxSheet s = exportSheet(codeAndName, {{"2026-03", "月份"}});
    EXPECT_EQ(s.value("A1"), "月份");
    EXPECT_EQ(s.value("A2"), "2026-03");
    EXPECT_EQ(s.value("A3"), "编号");
    EXPECT_EQ(s.value("A4"), "13812345678");

    // Unlabelled items: values in row 1 at their item's column, empty items skipped; titles in row 2.
    s = exportSheet(codeAndName, {{"售后服务公司", ""}, {"", "跳过"}, {"制表", ""}});
    EXPECT_EQ(s.value("A1"), "售后服务公司");
    EXPECT_EQ(s.cells.count("B1"), 0u);
    EXPECT_EQ(s.value("C1"), "制表");
    EXPECT_EQ(s.value("A2"), "编号");
    EXPECT_EQ(s.value("B3"), "甲");

    // Mixed: the titles go below the labelled value instead of over it.
    s = exportSheet(codeAndName, {{"二月", "月份"}, {"张三", ""}});
    EXPECT_EQ(s.value("A2"), "二月");
    EXPECT_EQ(s.value("B1"), "张三");
    EXPECT_EQ(s.value("A3"), "编号");
    EXPECT_EQ(s.value("A4"), "13812345678");
}

TEST_F(XBExcelTest, CodesStayTextWhileAmountsAndShortNumbersBecomeNumbers) {
    constexpr auto Text = XlsxCell::String;
    constexpr auto Number = XlsxCell::Number;
    struct Case {
        QString value;
        XlsxCell::Kind kind;
        double number;
        QString format;
    };
    const Case cases[] = {
        {"13812345678", Text, 0, "@"}, // 11 characters: a mobile telephone number
        {"12345678", Number, 12345678, "General"},
        {"123456789", Text, 0, "@"}, // 9 characters without a point
        {"1234567890", Text, 0, "@"},
        {"123456.78", Number, 123456.78, "General"},
        {"00012", Text, 0, "@"}, // a leading zero before a digit: a code
        {"0", Number, 0, "General"},
        {"0.5", Number, 0.5, "General"},
        {"2,500.00", Text, 0, "@"}, // in a text column only a plain decimal is a number
        {"1E5", Text, 0, "@"},
        {"-0123", Text, 0, "@"},
        {"-12", Number, -12, "General"},
        {"12.", Text, 0, "@"},
        {"2026-03-01", Text, 0, "@"}, // 10 characters without a point
        {"张三丰李四", Text, 0, "@"}, // 10 bytes of the old 8-bit text
        {"张三", Text, 0, "@"},
        {" 7", Number, 7, "General"}, // values are trimmed
    };
    t.exec("DELETE FROM T");
    for (int i = 0; i < int(std::size(cases)); ++i)
        t.value("INSERT INTO T (ID, CODE) VALUES (?, ?)", {i, cases[i].value});
    q.Close();
    q.Open();
    const XlsxSheet s = exportSheet({{"CODE", "编号"}});
    for (int i = 0; i < int(std::size(cases)); ++i) {
        const Case& c = cases[i];
        const XlsxCell cell = s.at(QStringLiteral("A%1").arg(i + 2));
        EXPECT_EQ(cell.format, c.format) << c.value.toStdString();
        EXPECT_EQ(cell.kind, c.kind) << c.value.toStdString();
        if (c.kind == Text)
            EXPECT_EQ(cell.text, c.value) << c.value.toStdString();
        else
            EXPECT_DOUBLE_EQ(cell.number, c.number) << c.value.toStdString();
    }
}

// Columns declared as dates, money or numbers are written by their type, whatever their length; a
// memo longer than a cell holds is cut there, marked, and the rows after it follow.
TEST_F(XBExcelTest, DeclaredTypesDecideTheCellAndLongMemosAreCut) {
    t.exec("CREATE TABLE V (ID INTEGER PRIMARY KEY, DAY DATE, PRICE MONEY, COUNT_N INTEGER, RATE FLOAT, "
           "NOTE MEMO TEXT) WITHOUT ROWID");
    const QString memo = QString(40000, QChar(u'字'));
    t.value("INSERT INTO V VALUES (1, '2026-03-01', 123456789012.5, 1234567890, 0.25, ?)", {memo});
    t.exec("INSERT INTO V VALUES (2, NULL, NULL, NULL, NULL, '短')");
    TQuery v;
    v.SetSQL("SELECT * FROM V");
    v.Open();
    excel.SetDataSet(&v);
    const XlsxSheet s = exportSheet(
        {{"DAY", "日期"}, {"PRICE", "金额"}, {"COUNT_N", "数量"}, {"RATE", "比率"}, {"NOTE", "备注"}});
    const XlsxCell day = s.at("A2");
    EXPECT_EQ(day.kind, XlsxCell::Number);
    EXPECT_EQ(day.number, 46082); // 2026-03-01 as Excel counts days
    EXPECT_EQ(day.format, "yyyy-mm-dd");
    EXPECT_EQ(s.at("B2").kind, XlsxCell::Number);
    EXPECT_DOUBLE_EQ(s.at("B2").number, 123456789012.5);
    EXPECT_DOUBLE_EQ(s.at("C2").number, 1234567890);
    EXPECT_DOUBLE_EQ(s.at("D2").number, 0.25);
    const XlsxCell note = s.at("E2");
    EXPECT_EQ(note.kind, XlsxCell::String);
    EXPECT_EQ(note.text.size(), 32767);
    EXPECT_TRUE(note.text.endsWith("…(已截断)"));
    EXPECT_TRUE(note.text.startsWith(memo.left(100)));
    EXPECT_EQ(s.value("E3"), "短");
    EXPECT_EQ(s.at("A3").kind, XlsxCell::Blank);
    EXPECT_EQ(s.at("B3").kind, XlsxCell::Blank);
    EXPECT_EQ(t.messages.texts(), QStringList{});
}

TEST_F(XBExcelTest, FootingItemsFollowTheLastDataRowFromTheSecondColumn) {
    t.exec("INSERT INTO T VALUES (4, 'd', '丁', 1);"
           "INSERT INTO T VALUES (5, 'e', '戊', 2);");
    q.Close();
    q.Open();
    // Five data rows under titles in row 1: unlabelled items land in row 7, columns 2 and 3.
    XlsxSheet s = exportSheet(codeAndName, {}, {{"2,512.50", ""}, {"00012", ""}});
    EXPECT_EQ(s.value("A6"), "e");
    EXPECT_EQ(s.at("B7").kind, XlsxCell::Number);
    EXPECT_DOUBLE_EQ(s.at("B7").number, 2512.5);
    EXPECT_EQ(s.at("B7").format, "#,##0.00");
    EXPECT_EQ(s.value("C7"), "00012");
    EXPECT_EQ(s.at("C7").format, "@");

    // A label takes the row after the data and puts its value in the next one; empty items are skipped.
    s = exportSheet(codeAndName, {}, {{"", "空"}, {"15", "合计"}, {"13812345678", ""}});
    EXPECT_EQ(s.cells.count("B7"), 0u);
    EXPECT_EQ(s.value("C7"), "合计");
    EXPECT_EQ(s.value("C8"), "15");
    EXPECT_EQ(s.value("D7"), "13812345678");
    EXPECT_EQ(s.at("D7").format, "@");
    EXPECT_EQ(s.cells.count("D8"), 0u);
}

TEST_F(XBExcelTest, RefusalsShowTheirMessageAndWriteNothing) {
    TQuery empty;
    empty.SetSQL("SELECT * FROM T WHERE ID < 0");
    empty.Open();
    TQuery closed;
    closed.SetSQL("SELECT * FROM T");
    struct Case {
        TDataSet* dataSet;
        QString reportName;
        QString message;
    };
    const Case cases[] = {
        {nullptr, "客户资料", "没有数据源"},
        {&closed, "客户资料", "没有数据源"},
        {&q, "  ", "没有报表名称"},
        {&empty, "客户资料", "没有数据"},
    };
    for (const Case& c : cases) {
        t.messages.clear();
        excel.SetDataSet(c.dataSet);
        excel.SetReportName(c.reportName);
        excel.XBExcelExport(codeAndName, {}, {});
        EXPECT_EQ(t.messages.texts(), QStringList{c.message});
    }
    EXPECT_TRUE(opened.paths.isEmpty());
    EXPECT_TRUE(QDir(sys::tempDirectory()).entryList({"*.xlsx"}).isEmpty());

    // The dataset is held weakly: once freed it is no data source.
    auto* gone = new TQuery;
    gone->SetSQL("SELECT * FROM T");
    gone->Open();
    excel.SetDataSet(gone);
    excel.SetReportName("客户资料");
    delete gone;
    t.messages.clear();
    excel.XBExcelExport(codeAndName, {}, {});
    EXPECT_EQ(t.messages.last(), "没有数据源");
}

TEST_F(XBExcelTest, FailuresAfterTheWorkbookIsMadeAreReported) {
    // An unknown field: the part written is shown, then the error.
    XlsxSheet s = exportSheet({{"CODE", "编号"}, {"NO_SUCH_FIELD", "无"}});
    EXPECT_EQ(s.value("A1"), "编号");
    EXPECT_EQ(s.value("B1"), "无");
    EXPECT_EQ(s.cells.count("A2"), 0u);
    EXPECT_EQ(t.messages.texts(), QStringList{"Excel打开过程发生错误"});

    // No program opens the workbook: it is saved where the operator chooses, the exports folder of
    // the base directory proposed; the temporary copy goes. Cancelled, nothing is kept.
    t.messages.clear();
    opened.result = false;
    FileDialogAnswers dialogs;
    const QString chosen = t.home.path() + "/我的客户.xlsx";
    dialogs.answer(chosen);
    excel.XBExcelExport(codeAndName, {}, {});
    ASSERT_EQ(opened.paths.size(), 2);
    ASSERT_EQ(dialogs.asked.size(), 1u);
    EXPECT_EQ(dialogs.asked[0].proposed, sys::baseDirectory() + "/Excel/客户资料.xlsx");
    EXPECT_TRUE(QFileInfo(sys::baseDirectory() + "/Excel").isDir());
    EXPECT_FALSE(QFileInfo::exists(opened.paths.last()));
    EXPECT_EQ(readXlsxSheet(chosen).value("A1"), "编号");
    EXPECT_EQ(t.messages.texts(),
              QStringList{"没有打开Excel文件的程序,文件已保存为 " + QDir::toNativeSeparators(chosen)});
    t.messages.clear();
    excel.XBExcelExport(codeAndName, {}, {});
    EXPECT_FALSE(QFileInfo::exists(opened.paths.last()));
    EXPECT_EQ(t.messages.texts(), QStringList{"没有打开Excel文件的程序,文件没有保存"});

    // The temporary folder cannot be written (a file stands in its place): the file-write
    // message, nothing shown.
    t.messages.clear();
    opened.result = true;
    const QString folder = sys::tempDirectory();
    const QString target = folder + "客户资料.xlsx";
    QDir(folder).removeRecursively();
    const QString blocker = QDir::cleanPath(folder);
    ASSERT_TRUE(QFile(blocker).open(QIODevice::WriteOnly));
    excel.XBExcelExport(codeAndName, {}, {});
    QFile::remove(blocker);
    EXPECT_EQ(opened.paths.size(), 3);
    EXPECT_EQ(t.messages.texts(), QStringList{"不能写入Excel文件 " + QDir::toNativeSeparators(target)});
}

} // namespace
