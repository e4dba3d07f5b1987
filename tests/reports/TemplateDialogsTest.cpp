// The template dialogs: the guarded margins windows, the designer's page and paper settings on
// its canvas, the run time's margins window on a template file, and the small dialogs' limits.
#include "controls/XBEdit.h"
#include "platform/report/PrinterSetup.h"
#include "platform/report/PrinterState.h"
#include "platform/system/Exceptions.h"
#include "reports/BorderForm.h"
#include "reports/DiagonalForm.h"
#include "reports/MarginForm.h"
#include "reports/MarginkForm.h"
#include "reports/ReportControl.h"
#include "reports/ReportRunTime.h"
#include "reports/SetPrintPaperForm.h"
#include "reports/TemplateStream.h"
#include "reports/VSplitForm.h"
#include "tests/reports/ReportFixtures.h"
#include "tests/support/WidgetEvents.h"

#include <QCheckBox>
#include <QFile>
#include <QPushButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace {

class TemplateDialogs : public ::testing::Test {
protected:
    ~TemplateDialogs() override {
        ui::clearModalScripts();
        prn::setPrinterSetupHook({});
        prn::CurrentPrinter().DevMode = prn::TDeviceMode{};
        prn::CurrentPrinter().ResetDC();
    }
    static QPushButton* button(QWidget* w, const char* name) { return w->findChild<QPushButton*>(name); }

    MessageAnswers messages;
};

TEST_F(TemplateDialogs, TheMarginsWindowsAreMadeOnlyThroughTheirGuardedConstructor) {
    for (const auto& make : std::vector<std::function<void()>>{[] { TMarginForm form(nullptr); },
                                                               [] { TMarginkForm form(nullptr); }}) {
        try {
            make();
            ADD_FAILURE() << "no error";
        } catch (const Exception& e) {
            EXPECT_EQ(e.message(), "不允许调用该方法");
        }
    }
    std::unique_ptr<TMarginkForm> made(TMorvikForm::CreateGuarded<TMarginkForm>(nullptr));
    EXPECT_EQ(made->windowTitle(), "报表属性设置");
}

TEST_F(TemplateDialogs, TheSmallDialogsKeepTheirLimits) {
    TBorderForm border;
    border.SpinEdit1->setValue(5);
    border.SpinEdit2->setValue(0);
    EXPECT_EQ(border.SpinEdit1->value(), 2);
    EXPECT_EQ(border.SpinEdit2->value(), 1);
    QTest::mouseClick(button(&border, "NoneButton"), Qt::LeftButton);
    EXPECT_FALSE(border.LeftLine->isChecked() || border.TopLine->isChecked() ||
                 border.RightLine->isChecked() || border.BottomLine->isChecked());
    EXPECT_EQ(border.SpinEdit1->value(), 2); // the widths stay
    TVSplitForm split;
    split.VSplitCount->setValue(1);
    EXPECT_EQ(split.VSplitCount->value(), 2);
    TDiagonalForm diagonals;
    diagonals.LeftDiagonal2->setChecked(true);
    diagonals.RightDiagonal3->setChecked(true);
    EXPECT_EQ(diagonals.Diagonals(), 0x402u);
}

TEST_F(TemplateDialogs, APaperOfTwoHundredTenByTwoHundredNinetySevenMillimetresIsTheA4Page) {
    TReportControl canvas;
    canvas.SetWindowPageSize(500, 500);
    int pendingAtShow = 0;
    QStringList offered;
    ui::pushModalScript([&](ui::TForm* f) {
        pendingAtShow = canvas.PendingPageWidth;
        static_cast<TMarginkForm*>(f)->LeftMargin->setValue(25);
        QTest::mouseClick(static_cast<TMarginkForm*>(f)->SetupButton, Qt::LeftButton);
        QTest::mouseClick(button(f, "OKBtn"), Qt::LeftButton);
        return -1;
    });
    ui::pushModalScript(chooseOption(1, &offered));
    ui::pushModalScript([this, &canvas](ui::TForm* f) {
        auto* paper = static_cast<TSetPrintPaperForm*>(f);
        EXPECT_EQ(paper->XBEdit1->text(), "139"); // 500 pixels across
        paper->XBEdit1->clear();
        QTest::mouseClick(paper->Button_ok, Qt::LeftButton);
        EXPECT_EQ(messages.last(), "必须输入纸张宽度");
        EXPECT_TRUE(paper->isVisible());
        // No side of 0 reaches the page.
        for (const auto& [width, height, message] :
             {std::tuple{"0", "297", "纸张宽度必须大于0"}, std::tuple{"210", "0", "纸张高度必须大于0"}}) {
            paper->XBEdit1->setText(width);
            paper->XBEdit2->setText(height);
            QTest::mouseClick(paper->Button_ok, Qt::LeftButton);
            EXPECT_EQ(messages.last(), message);
            EXPECT_TRUE(paper->isVisible());
            EXPECT_EQ(canvas.Template().PageWidth, 500);
        }
        paper->XBEdit1->setText("210");
        paper->XBEdit2->setText("297");
        QTest::mouseClick(paper->Button_ok, Qt::LeftButton);
        return -1;
    });
    EXPECT_EQ(EditTemplateMargins(nullptr, &canvas), 1);
    EXPECT_EQ(ui::pendingModalScripts(), 0);
    EXPECT_EQ(pendingAtShow, 500);
    EXPECT_EQ(offered, (QStringList{"设置选择窗口", "设置自定义纸张大小", "设置标准纸张大小"}));
    EXPECT_EQ(canvas.PendingPageWidth, 758);
    EXPECT_EQ(canvas.PendingPageHeight, 1037);
    EXPECT_EQ(canvas.Template().PageWidth, 758);
    EXPECT_EQ(canvas.Template().PageHeight, 1037);
    EXPECT_EQ(prn::CurrentPrinter().DevMode.PaperSize, prn::DMPAPER_USER);
    EXPECT_EQ(canvas.GetMargins()[0], 25);
}

TEST_F(TemplateDialogs, TheStandardPaperChoiceResetsThePendingSizeEvenWhenThePrinterSetUpIsCancelled) {
    TReportControl canvas;
    bool asked = false;
    prn::setPrinterSetupHook([&](const QPageLayout&) -> std::optional<QPageLayout> {
        asked = true;
        return std::nullopt;
    });
    ui::pushModalScript([&](ui::TForm* f) {
        EXPECT_EQ(canvas.PendingPageWidth, canvas.Template().PageWidth);
        QTest::mouseClick(static_cast<TMarginkForm*>(f)->SetupButton, Qt::LeftButton);
        return int(ui::mrCancel);
    });
    ui::pushModalScript(chooseOption(2));
    const auto margins = canvas.GetMargins();
    EXPECT_EQ(EditTemplateMargins(nullptr, &canvas), 2);
    EXPECT_TRUE(asked);
    EXPECT_EQ(canvas.PendingPageWidth, 0);
    EXPECT_EQ(canvas.PendingPageHeight, 0);
    EXPECT_EQ(canvas.GetMargins(), margins); // cancelled: the margins stay
}

// A template file that no longer reads is neither offered nor written over.
TEST_F(TemplateDialogs, TheRunTimesMarginsLeaveAFileThatIsNoTemplate) {
    QTemporaryDir dir;
    const QString file = dir.filePath("模板");
    const auto write = [&](const QByteArray& bytes) {
        QFile out(file);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(bytes);
    };
    write(streamOf(*makeTemplate({{"客户名单"}})));
    TReportRunTime runTime;
    ASSERT_TRUE(runTime.SetReportFile(file));
    const QByteArray other("not a template");
    write(other);
    // Were the window shown, the operator would confirm it.
    ui::pushModalScript([](ui::TForm* f) {
        QTest::mouseClick(f->findChild<QPushButton*>("OKBtn"), Qt::LeftButton);
        return -1;
    });
    EXPECT_FALSE(runTime.EditMargins());
    EXPECT_EQ(messages.texts(), QStringList{"格式不正确"});
    EXPECT_EQ(ui::pendingModalScripts(), 1);
    ui::clearModalScripts();
    QFile in(file);
    ASSERT_TRUE(in.open(QIODevice::ReadOnly));
    EXPECT_EQ(in.readAll(), other);
}

TEST_F(TemplateDialogs, TheRunTimesMarginsWindowRewritesTheTemplateFileAndEmptiesItsCanvas) {
    QTemporaryDir dir;
    const QString file = dir.filePath("模板");
    auto t = makeTemplate({{"客户名单"}, {"[客户编号]", "[客户名称]"}});
    t->Orientation = 2;
    {
        QFile out(file);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(streamOf(*t));
    }
    std::unique_ptr<TMarginForm> form(OpenTemplateMarginsWindow(nullptr, file));
    // The edits show the template's margins; the printer set-up would open on its paper.
    EXPECT_EQ(form->Margins(), t->GetMargins());
    EXPECT_EQ(prn::CurrentPrinter().DevMode.Orientation, 2);
    ASSERT_EQ(form->ReportControl1->Template().Lines.size(), 2u);
    ui::pushModalScript([](ui::TForm* f) {
        auto* margins = static_cast<TMarginForm*>(f);
        margins->LeftMargin->setValue(30);
        margins->TopMargin->setValue(12);
        QTest::mouseClick(f->findChild<QPushButton*>("OKBtn"), Qt::LeftButton);
        return -1;
    });
    EXPECT_EQ(form->showModal(), ui::mrOk);
    EXPECT_TRUE(form->Result);
    EXPECT_TRUE(form->ReportControl1->Template().Lines.empty());
    QFile in(file);
    ASSERT_TRUE(in.open(QIODevice::ReadOnly));
    const auto written = ReadTemplateStream(in.readAll());
    ASSERT_TRUE(written);
    EXPECT_EQ(written->GetMargins(), (std::array<int, 4>{30, 12, 10, 15}));
    EXPECT_EQ(written->LeftMarginPx, 108); // 30 × 3.6095238, rounded
    EXPECT_EQ(written->Lines.size(), 2u);
    EXPECT_EQ(written->Orientation, 2); // the printer's paper, which the window took from the file

    // Cancelled: the file stays as it is, Result says nothing was done.
    std::unique_ptr<TMarginForm> again(OpenTemplateMarginsWindow(nullptr, file));
    ui::pushModalScript([](ui::TForm* f) {
        static_cast<TMarginForm*>(f)->LeftMargin->setValue(5);
        QTest::mouseClick(f->findChild<QPushButton*>("CancelBtn"), Qt::LeftButton);
        return -1;
    });
    again->showModal();
    EXPECT_FALSE(again->Result);
    QFile reread(file);
    ASSERT_TRUE(reread.open(QIODevice::ReadOnly));
    EXPECT_EQ(ReadTemplateStream(reread.readAll())->GetMargins()[0], 30);
}

} // namespace
