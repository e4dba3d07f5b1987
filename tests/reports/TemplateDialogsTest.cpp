// The template dialogs: the guarded margins windows, the designer's page and paper settings on
// its canvas, the run time's margins window on a template file, and the small dialogs' limits.
#include "controls/ColorDialog.h"
#include "controls/XBEdit.h"
#include "platform/report/PageSetupDialog.h"
#include "platform/report/PrinterSetup.h"
#include "platform/report/PrinterState.h"
#include "platform/system/Exceptions.h"
#include "reports/BorderForm.h"
#include "reports/ColorForm.h"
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
#include "tests/support/WindowScripts.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// The fixture gathers what these tests share: scripts queued to drive modal windows, the current
// printer's settings, and the message answers. A test queues its scripts first and then makes the
// blocking call that opens the window. Printer settings and hooks outlive a single test, so
// whatever a test leaves there has to be undone here.
class TemplateDialogs : public ::testing::Test {
protected:
    // Runs after failed tests too, so leftover scripts, the printer hook and the paper do not
    // reach the next test. DevMode is cleared before ResetDC, the same order putPaper uses, so the
    // reset sees the new values.
    ~TemplateDialogs() override {
        ui::clearModalScripts();
        prn::setPrinterSetupHook({});
        prn::CurrentPrinter().DevMode = prn::TDeviceMode{};
        prn::CurrentPrinter().ResetDC();
    }
    // Looks the button up by object name and gives null when the form has no such push button, so
    // a renamed button breaks the click and not the lookup.
    static QPushButton* button(QWidget* w, const char* name) { return w->findChild<QPushButton*>(name); }

    // Collects the texts of message boxes during the test; the tests read them back through last()
    // and texts().
    MessageAnswers messages;
};

// The page set-up where print jobs write a PDF file (as in every test): the program's own dialog,
// opened by "Setup" of the run time's margins window and driven there; returns the form's Result.
bool setUpPage(const std::function<void(prn::TPageSetupDialog*)>& drive) {
    std::unique_ptr<TMarginForm> form(TMorvikForm::CreateGuarded<TMarginForm>(nullptr));
    form->Result = true; // so that a cancelled set-up shows
    bool shown = false;
    // The script runs while the margins window is modal. Clicking Setup blocks until the page
    // set-up closes, so both timers have to be in place before that click.
    ui::pushModalScript([&](ui::TForm*) {
        // Held in a QPointer because the timer may already be gone when the click returns;
        // deleting a null pointer does nothing.
        QPointer<QTimer> poll = onShownWindow<prn::TPageSetupDialog>(
            [&](prn::TPageSetupDialog* d) {
                shown = true;
                EXPECT_EQ(d->windowTitle(), "页面设置");
                EXPECT_EQ(d->parentWidget(), form.get());
                showActive(d);
                drive(d);
            },
            [](prn::TPageSetupDialog* d) {
                if (!d->isVisible()) return;
                ADD_FAILURE() << "the dialog stayed open";
                d->reject();
            });
        // Any other dialog (Qt's waits on a PDF printer without showing anything) is given up.
        QTimer stray;
        // Without this timer an unexpected modal dialog would keep the click on Setup from ever
        // returning, and the test run would hang. Here it becomes a failure that names the
        // dialog's class.
        QObject::connect(&stray, &QTimer::timeout, [] {
            for (QWidget* w : QApplication::topLevelWidgets())
                if (auto* other = qobject_cast<QDialog*>(w);
                    other && other->isModal() && !qobject_cast<prn::TPageSetupDialog*>(other)) {
                    ADD_FAILURE() << "another dialog: " << other->metaObject()->className();
                    other->reject();
                }
        });
        stray.start(2000);
        clickButton(form->SetupButton);
        delete poll;
        // Closes the margins window without confirming it. Result still tells how the page set-up
        // ended, which is what the caller wants.
        return int(ui::mrCancel);
    });
    form->showModal();
    EXPECT_TRUE(shown) << "no page set-up shown";
    // Result was preset to true, so by itself it would report success even if no dialog had
    // opened; shown rules that out.
    return shown && form->Result;
}

// Sets the current printer's paper. Sizes are in tenths of a millimetre, so 2000 by 2800 is a
// sheet of 200 x 280 mm. A width or length of 0 means the known size of the paper code, so a
// caller with a size of its own passes both.
void putPaper(int code, int orientation, int width = 0, int length = 0) {
    prn::TDeviceMode& dm = prn::CurrentPrinter().DevMode;
    dm.PaperSize = qint16(code);
    dm.Orientation = qint16(orientation);
    const QSizeF mm = prn::knownPaperSizeMm(code);
    dm.PaperWidth = qint16(width ? width : mm.width() * 10);
    dm.PaperLength = qint16(length ? length : mm.height() * 10);
    // DevMode is only a record of settings; the reset has to follow the last assignment for the
    // printer to take them up.
    prn::CurrentPrinter().ResetDC();
}

QStringList itemsOf(const QComboBox* box) {
    QStringList out;
    for (int i = 0; i < box->count(); ++i)
        out << box->itemText(i);
    return out;
}

TEST_F(TemplateDialogs, WithoutASystemPrinterSetupOpensThePageSetUpAndItsChoiceBecomesThePrintersPaper) {
    putPaper(prn::DMPAPER_B5, prn::DMORIENT_PORTRAIT);
    const bool result = setUpPage([](prn::TPageSetupDialog* d) {
        EXPECT_EQ(itemsOf(d->PaperBox),
                  (QStringList{"A3 (297 x 420 毫米)", "A4 (210 x 297 毫米)", "A5 (148 x 210 毫米)",
                               "B4 (250 x 354 毫米)", "B5 (182 x 257 毫米)"}));
        EXPECT_EQ(d->PaperBox->currentText(), "B5 (182 x 257 毫米)");
        EXPECT_LE(d->PaperBox->sizeHint().width(), d->PaperBox->width()); // the longest paper fits
        EXPECT_TRUE(d->PortraitButton->isChecked());
        // Paper and orientation both differ from the B5 portrait set at the start, so the checks
        // below cannot pass on old values.
        chooseComboItem(d->PaperBox, QStringLiteral("A3 (297 x 420 毫米)"));
        clickButton(d->LandscapeButton);
        clickButton(d->OkButton);
    });
    EXPECT_TRUE(result);
    const prn::TDeviceMode& dm = prn::CurrentPrinter().DevMode;
    EXPECT_EQ(dm.PaperSize, prn::DMPAPER_A3);
    EXPECT_EQ(dm.Orientation, prn::DMORIENT_LANDSCAPE);
    // Width and length describe the upright sheet: landscape A3 stays 2970 by 4200, and only
    // Orientation tells that it is turned.
    EXPECT_EQ(dm.PaperWidth, 2970);
    EXPECT_EQ(dm.PaperLength, 4200);
    const QPageLayout& page = prn::CurrentPrinter().PageLayout();
    EXPECT_EQ(page.orientation(), QPageLayout::Landscape);
    // toSize rounds to whole millimetres, so small fractions from unit conversion do not matter.
    EXPECT_EQ(page.pageSize().size(QPageSize::Millimeter).toSize(), QSize(297, 420));
}

// A page of its own size is offered as it is: confirmed unchanged, it stays. Cancelled or left
// with Escape, nothing changes whatever was chosen.
TEST_F(TemplateDialogs, ThePageSetUpKeepsAnUnchangedOwnSizeAndChangesNothingWhenCancelled) {
    struct Case {
        const char* name;
        std::function<void(prn::TPageSetupDialog*)> leave;
        bool result;
    };
    const std::vector<Case> cases = {
        {"取消", [](prn::TPageSetupDialog* d) { clickButton(d->CancelButton); }, false},
        {"Escape", [](prn::TPageSetupDialog* d) { pressKey(d, Qt::Key_Escape); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Set again for each case, so that a change let through by one way of leaving cannot
        // affect the next.
        putPaper(prn::DMPAPER_USER, prn::DMORIENT_LANDSCAPE, 2000, 2800);
        EXPECT_EQ(setUpPage([&](prn::TPageSetupDialog* d) {
                      EXPECT_EQ(d->PaperBox->currentText(), "自定义 (200 x 280 毫米)");
                      EXPECT_LE(d->PaperBox->sizeHint().width(), d->PaperBox->width());
                      EXPECT_TRUE(d->LandscapeButton->isChecked());
                      // Changes both paper and orientation before leaving, so that either one
                      // slipping through a cancel would show in DevMode.
                      chooseComboItem(d->PaperBox, QStringLiteral("A5 (148 x 210 毫米)"));
                      clickButton(d->PortraitButton);
                      c.leave(d);
                  }),
                  c.result);
        const prn::TDeviceMode& dm = prn::CurrentPrinter().DevMode;
        EXPECT_EQ(dm.PaperSize, prn::DMPAPER_USER);
        EXPECT_EQ(dm.Orientation, prn::DMORIENT_LANDSCAPE);
        EXPECT_EQ(dm.PaperWidth, 2000);
        EXPECT_EQ(dm.PaperLength, 2800);
    }
    // Enter on the paper box confirms what it shows.
    putPaper(prn::DMPAPER_USER, prn::DMORIENT_LANDSCAPE, 2000, 2800);
    EXPECT_TRUE(setUpPage([](prn::TPageSetupDialog* d) {
        focusTo(d->PaperBox);
        pressKey(d, Qt::Key_Return);
    }));
    const prn::TDeviceMode& dm = prn::CurrentPrinter().DevMode;
    EXPECT_EQ(dm.PaperSize, prn::DMPAPER_USER);
    EXPECT_EQ(dm.Orientation, prn::DMORIENT_LANDSCAPE);
    EXPECT_EQ(dm.PaperWidth, 2000);
    EXPECT_EQ(dm.PaperLength, 2800);
}

TEST_F(TemplateDialogs, TheMarginsWindowsAreMadeOnlyThroughTheirGuardedConstructor) {
    // Constructing either form directly must throw. If make() returns, the ADD_FAILURE after it
    // reports the missing error; the catch then checks the message.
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
    // Values outside the range are pulled to the nearest limit: 5 becomes 2 at the top and 0
    // becomes 1 at the bottom.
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
    // The ticked boxes are combined into one bit mask: 0x402 is 0x400 plus 0x002, with no other
    // bit set.
    EXPECT_EQ(diagonals.Diagonals(), 0x402u);
}

TEST_F(TemplateDialogs, APaperOfTwoHundredTenByTwoHundredNinetySevenMillimetresIsTheA4Page) {
    TReportControl canvas;
    canvas.SetWindowPageSize(500, 500);
    int pendingAtShow = 0;
    QStringList offered;
    // Three scripts are queued in the order the windows open: margins, choice, paper. The click on
    // Setup runs the second and third inside the first, and only then is the margins window
    // confirmed.
    ui::pushModalScript([&](ui::TForm* f) {
        pendingAtShow = canvas.PendingPageWidth;
        static_cast<TMarginkForm*>(f)->LeftMargin->setValue(25);
        QTest::mouseClick(static_cast<TMarginkForm*>(f)->SetupButton, Qt::LeftButton);
        QTest::mouseClick(button(f, "OKBtn"), Qt::LeftButton);
        // The click on OK has already closed the window, so -1 leaves its result alone, whereas
        // mrCancel in other scripts closes the window itself.
        return -1;
    });
    ui::pushModalScript(chooseOption(1, &offered));
    ui::pushModalScript([this, &canvas](ui::TForm* f) {
        auto* paper = static_cast<TSetPrintPaperForm*>(f);
        // The page width is shown in whole millimetres: 500 / 3.6095238 is 138.5, rounded to 139.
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
            // A refused size leaves the window open and the template at its 500 pixels, so the
            // next pair starts from the same state.
            EXPECT_EQ(canvas.Template().PageWidth, 500);
        }
        paper->XBEdit1->setText("210");
        paper->XBEdit2->setText("297");
        QTest::mouseClick(paper->Button_ok, Qt::LeftButton);
        return -1;
    });
    // The return value is the index of the chosen option, counted from 0: 1 is the custom size, 2
    // the standard paper.
    EXPECT_EQ(EditTemplateMargins(nullptr, &canvas), 1);
    EXPECT_EQ(ui::pendingModalScripts(), 0);
    EXPECT_EQ(pendingAtShow, 500);
    EXPECT_EQ(offered, (QStringList{"设置选择窗口", "设置自定义纸张大小", "设置标准纸张大小"}));
    // 210 × 3.6095238 rounds to 758. The height goes by a different scale, since that factor would
    // turn 297 into 1072, not 1037.
    EXPECT_EQ(canvas.PendingPageWidth, 758);
    EXPECT_EQ(canvas.PendingPageHeight, 1037);
    EXPECT_EQ(canvas.Template().PageWidth, 758);
    EXPECT_EQ(canvas.Template().PageHeight, 1037);
    // A size typed by hand stays a user-defined paper, even when it measures the same as A4.
    EXPECT_EQ(prn::CurrentPrinter().DevMode.PaperSize, prn::DMPAPER_USER);
    EXPECT_EQ(canvas.GetMargins()[0], 25);
}

TEST_F(TemplateDialogs, TheStandardPaperChoiceResetsThePendingSizeEvenWhenThePrinterSetUpIsCancelled) {
    TReportControl canvas;
    bool asked = false;
    // An empty optional stands for a cancelled printer set-up; asked proves that the set-up was
    // reached at all.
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
    // 0 means no pending size. It was the template's own width when the window opened, and
    // choosing standard paper clears it before the outcome of the set-up counts.
    EXPECT_EQ(canvas.PendingPageWidth, 0);
    EXPECT_EQ(canvas.PendingPageHeight, 0);
    EXPECT_EQ(canvas.GetMargins(), margins); // cancelled: the margins stay
}

// A template file that no longer reads is neither offered nor written over.
TEST_F(TemplateDialogs, TheRunTimesMarginsLeaveAFileThatIsNoTemplate) {
    QTemporaryDir dir;
    const QString file = dir.filePath("模板");
    // The file closes when the lambda ends, so the bytes are on disk before anyone reads them. A
    // failed ASSERT leaves only the lambda, not the test.
    const auto write = [&](const QByteArray& bytes) {
        QFile out(file);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(bytes);
    };
    // A valid template comes first because SetReportFile has to accept the file; it is replaced
    // afterwards, so EditMargins meets the bad content.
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
    // The script is still waiting, which proves that no window opened. It is then cleared by hand.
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
        // The inner block closes the file, and so flushes it, before the window below reads it.
        QFile out(file);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(streamOf(*t));
    }
    std::unique_ptr<TMarginForm> form(OpenTemplateMarginsWindow(nullptr, file));
    // The edits show the template's margins; the printer set-up would open on its paper.
    EXPECT_EQ(form->Margins(), t->GetMargins());
    // Opening the window is enough to pass the template's orientation to the printer; nothing has
    // been shown modally yet.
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
    // Only the canvas is emptied; the file read back below still holds both lines.
    EXPECT_TRUE(form->ReportControl1->Template().Lines.empty());
    QFile in(file);
    ASSERT_TRUE(in.open(QIODevice::ReadOnly));
    const auto written = ReadTemplateStream(in.readAll());
    ASSERT_TRUE(written);
    // The order starts with left and top: 30 and 12 are the edited values, while 10 and 15 were
    // not touched.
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
    // Still the 30 saved by the first window, not the 5 typed before cancelling.
    EXPECT_EQ(ReadTemplateStream(reread.readAll())->GetMargins()[0], 30);
}

} // namespace

// The paper window opens on its width, drops what is no digit, and Enter walks on to the next
// control.
TEST_F(TemplateDialogs, ThePaperWindowTakesDigitsAndWalksOnByEnter) {
    TSetPrintPaperForm paper;
    paper.XBEdit1->setText("9");
    showActive(&paper);
    EXPECT_EQ(QApplication::focusWidget(), paper.XBEdit1);
    const QColor window = QApplication::palette().color(QPalette::Base);
    EXPECT_EQ(paper.XBEdit2->palette().color(QPalette::Base), window);
    // The edit with the focus is marked by a cyan background; losing the focus brings back the
    // palette's normal base colour.
    EXPECT_EQ(paper.XBEdit1->palette().color(QPalette::Base), QColor(Qt::cyan));
    paper.XBEdit1->selectAll();
    // The selection makes the typing replace the 9, and the x is dropped, so 210 remains.
    typeText(paper.XBEdit1, "2x10");
    QTest::keyClick(paper.XBEdit1, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), paper.XBEdit2);
    EXPECT_EQ(paper.XBEdit1->palette().color(QPalette::Base), window);
    typeText(paper.XBEdit2, "123456789");
    QTest::keyClick(paper.XBEdit2, Qt::Key_Return);
    // Enter on the last edit only moves the focus to the button. It does not press it, so the
    // window stays open.
    EXPECT_EQ(QApplication::focusWidget(), paper.Button_ok);
    EXPECT_TRUE(paper.isVisible());
    EXPECT_EQ(paper.XBEdit1->text(), "210");
    // Input stops at seven digits, so the 8 and the 9 are lost.
    EXPECT_EQ(paper.XBEdit2->text(), "1234567");
}

TEST_F(TemplateDialogs, TheColourDialogStartsFromItsSampleAndKeepsAColourOnlyWhenChosen) {
    QList<QColor> offered;
    QColor answer;
    // answer is captured by reference, so each click below gets the value assigned just before it,
    // while offered records the colour the dialog would start from.
    setColorDialogHook([&](const QColor& initial) {
        offered << initial;
        return answer;
    });
    TColorForm form;
    showActive(&form);
    const QColor text = QApplication::palette().color(QPalette::WindowText);
    EXPECT_EQ(form.Panel1->text(), "颜色设置");
    EXPECT_EQ(form.Panel1->palette().color(QPalette::Window), QColor(Qt::white));
    EXPECT_EQ(form.Panel1->palette().color(QPalette::WindowText), text);
    answer = QColor(0x11, 0x22, 0x33);
    QTest::mouseClick(form.ForeButton, Qt::LeftButton);
    answer = QColor(); // cancelled
    QTest::mouseClick(form.BackButton, Qt::LeftButton);
    answer = QColor(0xAA, 0xBB, 0xCC);
    QTest::mouseClick(form.BackButton, Qt::LeftButton);
    // The fixture's destructor does not reset this hook, and it refers to locals of this test, so
    // it has to be removed here.
    setColorDialogHook({});
    // White appears twice because the cancelled choice in between left the fill colour as it was.
    EXPECT_EQ(offered, (QList<QColor>{text, QColor(Qt::white), QColor(Qt::white)}));
    // Colours are packed with red in the lowest byte, so red 0x11, green 0x22 and blue 0x33 give
    // 0x332211.
    EXPECT_EQ(form.TextColor(), 0x332211u);
    EXPECT_EQ(form.FillColor(), 0xCCBBAAu);
    EXPECT_EQ(form.Panel1->palette().color(QPalette::Window), QColor(0xAA, 0xBB, 0xCC));
}
