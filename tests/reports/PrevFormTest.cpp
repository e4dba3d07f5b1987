// The report preview window: the prepared pages drawn on screen, the Excel button offered only
// when the caller shows it, and the export with or without the running number.
#include "reports/PrevForm.h"
#include "controls/XBEdit.h"
#include "platform/db/Query.h"
#include "platform/report/ReportPreview.h"
#include "reports/SetPrintForm.h"
#include "tests/support/OpenedDocuments.h"
#include "tests/support/TestDatabase.h"
#include "tests/support/WidgetEvents.h"
#include "tests/support/WindowScripts.h"
#include "tests/support/XlsxReader.h"

#include <QApplication>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {

// Each test starts with a two-row query already shown in a window. The form is held in a QPointer
// because some tests close the window and so destroy it; the pointer then reads null, and the
// delete in TearDown does nothing.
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
        // An ASSERT cannot be used in a function that returns a value, so a missing workbook comes
        // back as a text that no expected heading equals.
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
    // Closing only posts the deletion of the window. No event loop runs here to carry it out, so
    // it is flushed by hand before the pointer is checked.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(form.isNull());
    EXPECT_EQ(PrevForm, nullptr);
}

TEST_F(PrevFormTest, TheExcelButtonIsTheCallersAndTheRunningNumberFollowsAllowExcel) {
    showActive(form);
    EXPECT_FALSE(form->Button_Excel->isVisible());
    form->Button_Excel->show();
    // With AllowExcel not set the export starts with the first of ExportFields; once it is true,
    // the running number takes column A.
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
    EXPECT_TRUE(IsSavedReportMessage(t.messages.last())) << t.messages.last().toStdString();
    QFile pdf(opened.paths[0]);
    ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
    EXPECT_TRUE(pdf.read(5) == "%PDF-");
    // The line break in the pattern keeps the page tree's "/Type /Pages" from being counted as a
    // page.
    EXPECT_EQ(pdf.readAll().count("/Type /Page\n"), 1);
}
} // namespace

namespace {

// Adds the driving of the margin dialog. There the top margin fixes the bottom one and the left
// fixes the right, since each pair keeps its total.
class ListPreview : public PrevFormTest {
protected:
    // Drives the margin dialog: top and left typed, then OK.
    void setMargins(const QString& top, const QString& left) {
        // The click below does not return until the dialog closes, so the script that fills it in
        // has to be queued first. It returns -1 to leave the closing to the OK button, where
        // mrCancel would close the dialog itself.
        ui::pushModalScript([=](ui::TForm* f) {
            auto* dialog = static_cast<TSetPrintForm*>(f);
            for (auto [edit, text] : {std::pair{dialog->XBEdit1, top}, {dialog->XBEdit3, left}}) {
                focusTo(edit);
                edit->selectAll();
                typeText(edit, text);
            }
            QTest::mouseClick(dialog->Button_ok, Qt::LeftButton);
            return -1;
        });
        QTest::mouseClick(form->Button_Set, Qt::LeftButton);
    }
    QVariant stored(const char* column) {
        return t.value(QString("SELECT %1 FROM SYS_PRINT_TABLE WHERE PRINT_NAME = 'RepAwake'").arg(column));
    }
};

TEST_F(ListPreview, TheMarginDialogKeepsTheTotalsAndTheMarginsAreKeptPerReport) {
    // isVisibleTo asks whether the button would show along with its window; isVisible would be
    // false here in any case, as the window is not shown yet.
    EXPECT_FALSE(form->Button_Set->isVisibleTo(form));
    form->Button_SetClick();
    EXPECT_EQ(t.messages.last(), "没有报表对象");

    // The two 20s are the totals of top plus bottom and of left plus right. Typing 15 and 12 later
    // therefore stores 5 for the bottom and 8 for the right.
    ApplySavedPrintMargins(form, report, "RepAwake", 20, 20);
    form->ShowReport(report);
    showActive(form);
    EXPECT_TRUE(form->Button_Set->isVisible());
    EXPECT_EQ(form->PreviewReport().Layout.margins().top(), 15); // no row: the report's own

    QString bottomShown;
    ui::pushModalScript([&](ui::TForm* f) {
        auto* dialog = static_cast<TSetPrintForm*>(f);
        EXPECT_EQ(dialog->XBEdit1->text(), "15");
        focusTo(dialog->XBEdit1);
        dialog->XBEdit1->selectAll();
        // Typing 15 makes the bottom box 20 - 15 = 5 at once. Typing 20 leaves 0, which OK refuses
        // with the dialog kept open, and the cancel then stores nothing.
        typeText(dialog->XBEdit1, "15");
        bottomShown = dialog->XBEdit2->text();
        dialog->XBEdit1->selectAll();
        typeText(dialog->XBEdit1, "20");
        QTest::mouseClick(dialog->Button_ok, Qt::LeftButton);
        EXPECT_EQ(t.messages.last(), "下边距不能小于等于零");
        EXPECT_TRUE(dialog->isVisible());
        return int(ui::mrCancel);
    });
    QTest::mouseClick(form->Button_Set, Qt::LeftButton);
    EXPECT_EQ(bottomShown, "5");
    EXPECT_FALSE(stored("TOP_MARGIN").isValid());

    setMargins("15", "12");
    EXPECT_EQ(stored("TOP_MARGIN").toDouble(), 15);
    EXPECT_EQ(stored("BUTTOM_MARGIN").toDouble(), 5);
    EXPECT_EQ(stored("LEFT_MARGIN").toDouble(), 12);
    EXPECT_EQ(stored("RIGHT_MARGIN").toDouble(), 8);
    EXPECT_EQ(t.messages.last(), "请关闭打印预览窗口后，再重新打开");
    setMargins("9", "10");
    t.messages.expect({"请关闭打印预览窗口后，再重新打开"});
    // Escape in the top box, where the dialog puts the focus, presses "确定".
    ui::pushModalScript([](ui::TForm* f) {
        auto* dialog = static_cast<TSetPrintForm*>(f);
        showActive(dialog);
        EXPECT_EQ(QApplication::focusWidget(), dialog->XBEdit1);
        // The box holds the 9 saved before; with the cursor at its end and nothing selected, one
        // Backspace empties it.
        dialog->XBEdit1->end(false);
        QTest::keyClick(dialog->XBEdit1, Qt::Key_Backspace);
        typeText(dialog->XBEdit1, "8");
        pressKey(dialog, Qt::Key_Escape);
        return -1;
    });
    QTest::mouseClick(form->Button_Set, Qt::LeftButton);
    t.messages.expect({"请关闭打印预览窗口后，再重新打开"});
    EXPECT_EQ(stored("TOP_MARGIN").toDouble(), 8);
    setMargins("9", "10");
    t.messages.expect({"请关闭打印预览窗口后，再重新打开"});
    // Four saves have been made under the one report name, and those after the first updated its
    // row: 20 - 9 = 11 for the bottom, 20 - 10 = 10 for the right.
    EXPECT_EQ(t.value("SELECT COUNT(*) FROM SYS_PRINT_TABLE").toInt(), 1);
    EXPECT_EQ(stored("TOP_MARGIN").toDouble(), 9);
    EXPECT_EQ(stored("BUTTOM_MARGIN").toDouble(), 11);
    EXPECT_EQ(stored("RIGHT_MARGIN").toDouble(), 10);
}

TEST_F(ListPreview, StoredMarginsApplyOnlyBetweenZeroAndTwenty) {
    // The values are top, bottom, left and right, each judged by itself. 25 is over the limit and
    // 0 is not above zero, so top and right keep the report's own 15 while 5 and 8 are taken.
    t.exec("INSERT INTO SYS_PRINT_TABLE VALUES ('RepAwake', 25, 5, 8, 0)");
    ApplySavedPrintMargins(form, report, "RepAwake", 20, 20);
    const QMarginsF m = report.Layout.margins();
    EXPECT_EQ(m.top(), 15);
    EXPECT_EQ(m.bottom(), 5);
    EXPECT_EQ(m.left(), 8);
    EXPECT_EQ(m.right(), 15);
}

TEST_F(ListPreview, TheStatusBarCountsThePagesAsTheButtonsTurnThem) {
    t.exec("INSERT INTO U VALUES ('A3', '王五')");
    q.Close();
    q.Open();
    // One line a page makes three pages of the three rows; the query was reopened to read the
    // third.
    report.LinesPerPage = 1;
    form->ShowReport(report);
    showActive(form);
    EXPECT_EQ(form->sbarPrint->text(), "总共3页,第1页");
    QTest::mouseClick(form->sbtnNext, Qt::LeftButton);
    EXPECT_EQ(form->sbarPrint->text(), "总共3页, 第2页");
    EXPECT_EQ(form->OwnQRPre->PageNumber(), 2);
    QTest::mouseClick(form->sbtnEnd, Qt::LeftButton);
    // Next on the last page stays at 3, just as previous on the first page stays at 1 below.
    QTest::mouseClick(form->sbtnNext, Qt::LeftButton);
    EXPECT_EQ(form->sbarPrint->text(), "总共3页, 第3页");
    QTest::mouseClick(form->sbtnFirst, Qt::LeftButton);
    QTest::mouseClick(form->sbtnPre, Qt::LeftButton);
    EXPECT_EQ(form->sbarPrint->text(), "总共3页, 第1页");
    QTest::mouseClick(form->sbtn100, Qt::LeftButton);
    EXPECT_EQ(form->OwnQRPre->ZoomPercent(), 100);
    // The keys reach the window from the control that has the focus.
    ASSERT_NE(QApplication::focusWidget(), nullptr);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down, Qt::ControlModifier);
    EXPECT_EQ(form->OwnQRPre->ZoomPercent(), 99);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F4);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(form.isNull());
}

} // namespace
