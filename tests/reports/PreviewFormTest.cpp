// The report preview window, shown by the run time's Preview: page navigation and its status,
// fitting and zooming the page, and printing from the preview, which then shows the new pages.
#include "reports/PreviewForm.h"
#include "platform/ui/Form.h"
#include "reports/ReportControl.h"
#include "reports/ReportRunTime.h"
#include "tests/reports/ReportFixtures.h"
#include "tests/support/OpenedDocuments.h"

#include <QLabel>
#include <QTest>
#include <QToolButton>
#include <functional>
#include <gtest/gtest.h>

namespace {

// Ten client rows feed the run time. rows is declared before runTime and so outlives it, which
// matters because runTime points at the query in rows.
class PreviewFormTest : public ::testing::Test {
protected:
    void SetUp() override {
        runTime.FieldTable = clientPrintFields();
        runTime.DefaultDataSet = rows.query;
    }
    // A template of two records a page (five pages for the ten rows), or one A4 page.
    void load(bool fivePages) {
        // A line with [..] repeats for each record, one with {..} prints once with the first. Of
        // the page height of 260 the margins take 100, the heading 100 and the page number 20,
        // which leaves 40 for two records of 20.
        auto t = fivePages ? makeTemplate({{"头"}, {"[客户名称]"}, {"<PageNum/>"}}, -10)
                           : makeTemplate({{"{客户名称}"}});
        if (fivePages) {
            t->Lines[0]->DraggedHeight = 100;
            t->Lines[1]->DraggedHeight = t->Lines[2]->DraggedHeight = 20;
            t->TopMarginPx = t->BottomMarginPx = 50;
            t->PageHeight = 260;
            // The heights were written straight into the fields, so the layout must be worked out
            // again before the template is streamed.
            t->Relayout();
        }
        ASSERT_TRUE(runTime.LoadTemplateFromStream(streamOf(*t)));
    }
    // Runs Preview with `drive` in place of the operator; the window closes after it.
    void preview(const std::function<void(TPreviewForm*)>& drive) {
        bool driven = false;
        // Preview is modal, so the script is queued first and runs inside it. driven stays false
        // when the window was of another type or never opened; without that check a test whose
        // body never ran would pass.
        ui::pushModalScript([&](ui::TForm* w) {
            auto* form = qobject_cast<TPreviewForm*>(w);
            if (form) {
                drive(form);
                driven = true;
            }
            return int(ui::mrCancel);
        });
        runTime.Preview(true);
        EXPECT_TRUE(driven);
        EXPECT_EQ(runTime.PreviewWindow(), nullptr);
        EXPECT_TRUE(runTime.Pages().isEmpty()); // freed when the preview closed
    }
    // Buttons are found by object name, so the names used in the tests must follow those of the
    // window.
    static QToolButton* button(TPreviewForm* f, const char* name) {
        return f->findChild<QToolButton*>(QLatin1String(name));
    }
    static QString status(TPreviewForm* f) { return f->findChild<QLabel*>("StatusPanel")->text(); }
    // Which of first, previous, next and last are enabled.
    static std::vector<bool> navigation(TPreviewForm* f) {
        std::vector<bool> on;
        for (const char* name : {"But1", "PrevPageBtn", "NextPageBtn", "But2"})
            on.push_back(button(f, name)->isEnabled());
        return on;
    }
    // The texts of the page the canvas shows, line by line.
    static QStringList shownLines(TPreviewForm* f) {
        // Takes the first cell of each line, which is enough for the one-column templates used
        // here.
        QStringList lines;
        for (const auto& line : f->ReportControl()->Template().Lines)
            lines << line->Cells[0]->Text;
        return lines;
    }

    ClientRows rows{10};
    TReportRunTime runTime;
};

TEST_F(PreviewFormTest, OnePageOffersNoNavigation) {
    load(false);
    preview([](TPreviewForm* f) {
        EXPECT_EQ(f->windowTitle(), "打印预览");
        EXPECT_EQ(status(f), "第1／1页");
        EXPECT_EQ(navigation(f), std::vector<bool>({false, false, false, false}));
        EXPECT_EQ(shownLines(f), QStringList{"客户1"});
        EXPECT_TRUE(f->ReportControl()->PreviewLook());
        EXPECT_FALSE(button(f, "EditEptk")->isVisible());
    });
}

TEST_F(PreviewFormTest, PagesAreWalkedWithTheNavigationButtons) {
    load(true);
    preview([](TPreviewForm* f) {
        EXPECT_EQ(status(f), "第1／5页");
        EXPECT_EQ(navigation(f), std::vector<bool>({false, false, true, true}));
        QTest::mouseClick(button(f, "NextPageBtn"), Qt::LeftButton);
        QTest::mouseClick(button(f, "NextPageBtn"), Qt::LeftButton);
        EXPECT_EQ(status(f), "第3／5页");
        EXPECT_EQ(navigation(f), std::vector<bool>({true, true, true, true}));
        // With two records a page, page 3 starts at record (3 - 1) * 2 + 1 = 5.
        EXPECT_EQ(shownLines(f), QStringList({"头", "客户5", "客户6", "第 3/5 页"}));
        QTest::mouseClick(button(f, "But2"), Qt::LeftButton);
        EXPECT_EQ(status(f), "第5／5页");
        EXPECT_EQ(navigation(f), std::vector<bool>({true, true, false, false}));
        QTest::mouseClick(button(f, "PrevPageBtn"), Qt::LeftButton);
        EXPECT_EQ(status(f), "第4／5页");
        QTest::mouseClick(button(f, "But1"), Qt::LeftButton);
        EXPECT_EQ(status(f), "第1／5页");
        EXPECT_EQ(shownLines(f), QStringList({"头", "客户1", "客户2", "第 1/5 页"}));
    });
}

TEST_F(PreviewFormTest, ThePageFitsTheWindowAndZoomsByTen) {
    load(false);
    preview([](TPreviewForm* f) {
        // A maximised window would not keep the size given by resize, so that state is cleared
        // first.
        f->setWindowState(Qt::WindowNoState);
        f->resize(1200, 700);
        // 590 / 1037 is 0.569, cut down to 56 rather than rounded. The page is then 424 by 580,
        // also by whole-number division.
        EXPECT_EQ(f->PreviewZoom(), 56); // (700 - 110) / 1037
        EXPECT_EQ(f->ReportControl()->size(), QSize(758 * 56 / 100, 1037 * 56 / 100));
        // Starting from a set 75 frees the steps from the fit: one step up gives 85, two down give
        // 65.
        f->SetPreviewZoom(75);
        QTest::mouseClick(button(f, "SpeedButton4"), Qt::LeftButton);
        EXPECT_EQ(f->PreviewZoom(), 85);
        EXPECT_EQ(f->ReportControl()->Zoom(), 85);
        QTest::mouseClick(button(f, "SpeedButton5"), Qt::LeftButton);
        QTest::mouseClick(button(f, "SpeedButton5"), Qt::LeftButton);
        EXPECT_EQ(f->PreviewZoom(), 65);
        // Centred: (1200 - width - 20) / 2 from the left, 10 from the top when it is taller.
        const QWidget* page = f->ReportControl();
        // At 65 percent the page is 492 wide, so it stands 344 from the left.
        EXPECT_EQ(page->x(), (1200 - page->width() - 20) / 2);
        EXPECT_EQ(page->y(), 10);
        QTest::mouseClick(button(f, "SpeedButton3"), Qt::LeftButton);
        EXPECT_EQ(f->PreviewZoom(), 56);
    });
}

// With page editing on, the fit button ends the editing even when the page fits at 100.
TEST_F(PreviewFormTest, TheFitButtonEndsTheInPlaceEditing) {
    load(false);
    runTime.SetEnableEdit(true);
    preview([](TPreviewForm* f) {
        f->setWindowState(Qt::WindowNoState);
        // (1200 - 110) / 1037 is above 1, and the fit stops at 100. At that zoom template and
        // widget coordinates agree, so the cell box can be clicked without scaling.
        f->resize(1000, 1200);
        ASSERT_EQ(f->PreviewZoom(), 100);
        TReportControl* page = f->ReportControl();
        const QPoint cell = page->Template().Lines[0]->Cells[0]->CellBox.ToRect().center();
        QTest::mouseClick(page, Qt::LeftButton, {}, cell);
        // Without an open editor here the null check after the fit would prove nothing. As the
        // zoom is 100 before and after, it is the button that ends the editing and not a change of
        // size.
        ASSERT_NE(page->InlineEditor(), nullptr);
        QTest::mouseClick(button(f, "SpeedButton3"), Qt::LeftButton);
        EXPECT_EQ(page->InlineEditor(), nullptr);
        EXPECT_EQ(f->PreviewZoom(), 100);
    });
}

TEST_F(PreviewFormTest, PrintingFromThePreviewShowsTheNewPagesOnTheSamePage) {
    load(true);
    OpenedDocuments opened;
    preview([&](TPreviewForm* f) {
        QTest::mouseClick(button(f, "NextPageBtn"), Qt::LeftButton);
        // The copy shares its data with the old page and keeps that memory in use, so a new page
        // cannot turn up at the same address.
        const QByteArray before = f->PageStream(2);
        QTest::mouseClick(button(f, "PrintBtn"), Qt::LeftButton);
        EXPECT_EQ(opened.paths.size(), 1);
        EXPECT_FALSE(button(f, "SpeedButton2")->isEnabled());
        EXPECT_EQ(status(f), "第2／5页");
        ASSERT_EQ(runTime.Pages().size(), 5);
        // The pages shown are the ones the print made, not those it replaced.
        EXPECT_EQ(f->PageStream(2).constData(), runTime.Pages()[1].constData());
        EXPECT_NE(f->PageStream(2).constData(), before.constData());
        EXPECT_EQ(shownLines(f), QStringList({"头", "客户3", "客户4", "第 2/5 页"}));
        QTest::mouseClick(button(f, "NextPageBtn"), Qt::LeftButton);
        EXPECT_EQ(shownLines(f), QStringList({"头", "客户5", "客户6", "第 3/5 页"}));
    });
    ASSERT_EQ(rows.data.messages.texts().size(), 1);
    EXPECT_TRUE(IsSavedReportMessage(rows.data.messages.last())) << rows.data.messages.last().toStdString();
}

} // namespace
