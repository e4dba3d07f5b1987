// The report preview window: the prepared pages drawn on screen, the Excel button offered only
// when the caller shows it, and the export with or without the running number.
#include "reports/PrevForm.h"
#include "platform/db/Query.h"
#include "platform/report/ReportPreview.h"
#include "tests/support/OpenedDocuments.h"
#include "tests/support/TestDatabase.h"
#include "tests/support/WidgetEvents.h"
#include "tests/support/XlsxReader.h"

#include <QFile>
#include <QImage>
#include <QPointer>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {

class PrevFormTest : public ::testing::Test {
protected:
    void SetUp() override {
        t.exec("CREATE TABLE U (USE_ID VARCHAR(6) PRIMARY KEY, USE_NAME VARCHAR(20)) WITHOUT ROWID");
        t.exec("INSERT INTO U VALUES ('A1', '张三'), ('A2', '李四')");
        q.SetSQL("SELECT * FROM U");
        q.Open();
        report.Title = "名单";
        report.DataSet = &q;
        report.Columns = {{"编号", "USE_ID", 30}, {"姓名", "USE_NAME", 40}};
        form = new TPrevForm;
        form->XBExcel->SetDataSet(&q);
        form->XBExcel->SetReportName(report.Title);
        form->ExportFields = {{"USE_ID", "编号"}, {"USE_NAME", "姓名"}};
        form->OwnQRPre->ShowReport(report);
    }
    void TearDown() override { delete form; }
    // The first column of sheet row 1 after a click on the Excel button.
    QString exportedHead() {
        OpenedDocuments opened;
        QTest::mouseClick(form->Button_Excel, Qt::LeftButton);
        if (opened.paths.size() != 1) return "no workbook";
        return readXlsxSheet(opened.paths[0]).value("A1");
    }

    TestDatabase t;
    TQuery q;
    TListReport report;
    QPointer<TPrevForm> form;
};

TEST_F(PrevFormTest, ThePreparedPagesAreDrawn) {
    EXPECT_EQ(PrevForm, form.data());
    showActive(form);
    ASSERT_EQ(form->OwnQRPre->PageCount(), 1);
    QWidget* pages = form->OwnQRPre->widget();
    const QImage image = pages->grab().toImage();
    // Ink on the white sheet: the texts and the ruled frame.
    int dark = 0;
    for (int y = 0; y < image.height(); y += 2)
        for (int x = 0; x < image.width(); x += 2)
            if (qGray(image.pixel(x, y)) < 128) ++dark;
    EXPECT_GT(dark, 50);
    EXPECT_GT(pages->height(), pages->width()); // an A4 portrait sheet
    form->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(form.isNull());
    EXPECT_EQ(PrevForm, nullptr);
}

TEST_F(PrevFormTest, TheExcelButtonIsTheCallersAndTheRunningNumberFollowsAllowExcel) {
    showActive(form);
    EXPECT_FALSE(form->Button_Excel->isVisible());
    form->Button_Excel->show();
    EXPECT_EQ(exportedHead(), "编号");
    form->AllowExcel = true;
    EXPECT_EQ(exportedHead(), "序号");
}

} // namespace

namespace {
// Tests see no printer of the machine (tests/support/TestMain.cpp).
TEST_F(PrevFormTest, PrintingWithoutAPrinterWritesThePagesToAPdfThatIsOpened) {
    OpenedDocuments opened;
    QTest::mouseClick(form->Button_Print, Qt::LeftButton);
    ASSERT_EQ(opened.paths.size(), 1);
    QFile pdf(opened.paths[0]);
    ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
    EXPECT_TRUE(pdf.read(5) == "%PDF-");
    EXPECT_EQ(pdf.readAll().count("/Type /Page\n"), 1);
}
} // namespace
