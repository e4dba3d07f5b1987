/*
 * Drives the date, choice, folder, phone and picture windows with key and mouse events and checks
 * the modal result, the value chosen and the messages shown. A modal call does not return until
 * the window closes, so a test queues its script first and then starts the window; the script runs
 * inside that call. Checks inside a script see the open window, while checks after the call see
 * what a caller would read. The date tests also depend on the global Today, which their fixture
 * sets and clears.
 */
#include "controls/DateForm.h"
#include "controls/DirOpenForm.h"
#include "controls/OpenDirDialog.h"
#include "controls/RadioGroup.h"
#include "controls/SelectClientPhoneForm.h"
#include "controls/SelectItemQueryForm.h"
#include "controls/SelectReportForm.h"
#include "controls/ShowPictureForm.h"
#include "controls/XBEdit.h"
#include "core/Globals.h"
#include "tests/support/MessageAnswers.h"
#include "tests/support/WidgetEvents.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {

// Runs the window modally with `script` in place of the operator; returns the modal result.
int runModal(ui::TForm& form, std::function<void(ui::TForm*)> script) {
    // The script has to be queued before showModal, which blocks. Returning -1 leaves the modal
    // result to whatever the script's clicks and keys caused, so the tests check the window's own
    // handling. A script must therefore close the window itself.
    ui::pushModalScript([script](ui::TForm* f) {
        showActive(f);
        script(f);
        return -1;
    });
    return form.showModal();
}

// A fixed Today makes the opening date predictable. It is a global, so it is emptied again for the
// tests that follow.
struct DateFixture : ::testing::Test {
    void SetUp() override { Today = "2026-03-04"; }
    void TearDown() override { Today.clear(); }
};

} // namespace

// One window object is run three times with different keys, so a result left over from the run
// before would show up as a wrong value.
TEST_F(DateFixture, OpensOnTodayAndTheKeysGiveOkOrClose) {
    TDateForm form;
    QString title;
    EXPECT_EQ(runModal(form,
                       [&](ui::TForm*) {
                           title = form.TitleLabel()->text();
                           QTest::keyClick(form.Calendar(), Qt::Key_F3);
                       }),
              ui::mrOk);
    EXPECT_EQ(title, "2026-03-04");

    EXPECT_EQ(runModal(form, [&](ui::TForm*) { QTest::keyClick(form.Calendar(), Qt::Key_F4); }),
              ui::mrCancel);
    EXPECT_EQ(runModal(form, [&](ui::TForm*) { QTest::keyClick(form.Calendar(), Qt::Key_Return); }),
              ui::mrOk);
}

// The weekday names are Chinese, from Sunday, on a machine of another language too.
TEST_F(DateFixture, TheWeekdaysAreNamedInChinese) {
    // A default-constructed QLocale is a copy of the current default, kept to be set back below.
    // The English default is in force before the window is built, so day names taken from the
    // locale would come out in English.
    const QLocale machine;
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    TDateForm form;
    form.show();
    auto* view = form.Calendar()->findChild<QTableView*>();
    ASSERT_NE(view, nullptr);
    QStringList names;
    // Row 0 of the calendar's table holds the day names. Hidden columns are passed over, so the
    // comparison covers what the user sees, including the order from Sunday.
    for (int column = 0; column < view->model()->columnCount(); ++column)
        if (!view->isColumnHidden(column)) names << view->model()->index(0, column).data().toString();
    QLocale::setDefault(machine);
    EXPECT_EQ(names, (QStringList{"日", "一", "二", "三", "四", "五", "六"}));
}

// Starting on the 31st tests the short month: January 31 plus a month gives February 28. The day
// then stays 28: a year back and a month back give 2004-01-28, and a year forward gives
// 2005-01-28, without a return to 31.
TEST_F(DateFixture, StepButtonsMoveByMonthAndYearAndADoubleClickChoosesTheDay) {
    TDateForm form;
    form.SetCalendarDate(QDate(2005, 1, 31));
    EXPECT_EQ(runModal(form,
                       [&](ui::TForm*) {
                           QTest::mouseClick(form.NextMonthBtn(), Qt::LeftButton);
                           EXPECT_EQ(form.TitleLabel()->text(), "2005-02-28");
                           QTest::mouseClick(form.SpeedButton1(), Qt::LeftButton);
                           QTest::mouseClick(form.PrevMonthBtn(), Qt::LeftButton);
                           EXPECT_EQ(form.TitleLabel()->text(), "2004-01-28");
                           QTest::mouseClick(form.SpeedButton2(), Qt::LeftButton);
                           EXPECT_EQ(form.TitleLabel()->text(), "2005-01-28");
                           auto* view = form.Calendar()->findChild<QTableView*>();
                           ASSERT_NE(view, nullptr);
                           // Row 0 is the day-name header, so row 3 lies in the third week shown,
                           // whose days cannot include the 28th. The test thus needs no exact
                           // date, just a day that differs from the one selected before. The click
                           // goes to the viewport, which is where a table view receives its mouse
                           // events.
                           const QModelIndex cell = view->model()->index(3, 3);
                           const QPoint at = view->visualRect(cell).center();
                           doubleClick(view->viewport(), at);
                       }),
              ui::mrOk);
    // The double click has to do two things: select the day, so that title and calendar agree, and
    // close the window with OK.
    EXPECT_EQ(form.TitleLabel()->text(), form.Calendar()->selectedDate().toString("yyyy-MM-dd"));
    EXPECT_NE(form.TitleLabel()->text(), "2005-01-28");
}

// Nothing is selected here by the test, so the result 1 shows that the window preselects the first
// option. ChosenIndex counts from 1.
TEST(ChoiceWindow, ThreeOptionsFitTheGroupAndTheFirstIsChosen) {
    TSelectItemForm form;
    form.RadioGroup()->SetItems({"按客户编号排序", "按客户名称排序", "按购买日期排序"});
    int height = 0;
    EXPECT_EQ(runModal(form,
                       [&](ui::TForm*) {
                           height = form.RadioGroup()->height();
                           QTest::mouseClick(form.Button_ok(), Qt::LeftButton);
                       }),
              ui::mrOk);
    EXPECT_EQ(height, 113);
    EXPECT_EQ(form.ChosenIndex, 1);

    TSelectItemForm two;
    two.RadioGroup()->SetItems({"是", "否"});
    // The item index counts from 0 and ChosenIndex from 1, so index 1 comes back as 2.
    two.RadioGroup()->SetItemIndex(1);
    // Escape presses OK, the window's cancel button.
    EXPECT_EQ(runModal(two,
                       [&](ui::TForm*) {
                           EXPECT_EQ(two.RadioGroup()->height(), 89);
                           QTest::keyClick(two.RadioGroup()->Button(1), Qt::Key_Escape);
                       }),
              ui::mrOk);
    EXPECT_EQ(two.ChosenIndex, 2);
}

// Options count from 1, so 0 lets a caller tell closing from every choice. Escape cancels in this
// window, whereas in TSelectItemForm it presses OK; the second run checks that it also leaves
// ChosenIndex at 0.
TEST(ChoiceWindow, QueryFormClosedWithoutChoiceGivesZero) {
    TSelectItemQueryForm form;
    form.RadioGroup()->SetItems({"一", "二", "三", "四"});
    EXPECT_EQ(runModal(form,
                       [&](ui::TForm*) {
                           EXPECT_EQ(form.RadioGroup()->height(), 129);
                           QTest::mouseClick(form.Button_Close(), Qt::LeftButton);
                       }),
              ui::mrCancel);
    EXPECT_EQ(form.ChosenIndex, 0);
    EXPECT_EQ(
        runModal(form, [&](ui::TForm*) { QTest::keyClick(form.RadioGroup()->Button(0), Qt::Key_Escape); }),
        ui::mrCancel);
    EXPECT_EQ(form.ChosenIndex, 0);
}

// Enter presses the default button, OK, in every choice window, from the chosen option.
TEST(ChoiceWindow, EnterPressesOk) {
    // The key goes to whichever widget has the focus when the window opens, not to the button.
    // That way the test covers both the initial focus and the default button.
    TSelectItemForm two;
    two.RadioGroup()->SetItems({"是", "否"});
    two.RadioGroup()->SetItemIndex(1);
    EXPECT_EQ(
        runModal(two, [&](ui::TForm*) { QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return); }),
        ui::mrOk);
    EXPECT_EQ(two.ChosenIndex, 2);
    TSelectItemQueryForm query;
    query.RadioGroup()->SetItems({"一", "二"});
    EXPECT_EQ(
        runModal(query, [&](ui::TForm*) { QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return); }),
        ui::mrOk);
    EXPECT_EQ(query.ChosenIndex, 1);
    // This window starts with no option checked and its OK refuses that, so an option is checked
    // before it is run. The choice is still there for the second run, where Escape counts as OK.
    TSelectReportForm report;
    report.RadioButton1()->setText("平铺");
    report.RadioButton2()->setText("居中");
    report.RadioButton2()->setChecked(true);
    EXPECT_EQ(runModal(report,
                       [&](ui::TForm*) {
                           report.RadioButton2()->setFocus();
                           QTest::keyClick(report.RadioButton2(), Qt::Key_Return);
                       }),
              ui::mrOk);
    EXPECT_EQ(runModal(report, [&](ui::TForm*) { QTest::keyClick(report.RadioButton2(), Qt::Key_Escape); }),
              ui::mrOk);
}

TEST(ChoiceWindow, ReportFormNeedsOneOfTheFirstTwoOptions) {
    MessageAnswers answers;
    TSelectReportForm form;
    form.RadioButton1()->setText("平铺");
    form.RadioButton2()->setText("居中");
    // The window is not shown yet, so isVisible would be false for every button. isVisibleTo tells
    // whether the button would appear once its window does.
    EXPECT_FALSE(form.RadioButton3()->isVisibleTo(&form));
    EXPECT_EQ(runModal(form,
                       [&](ui::TForm*) {
                           // With nothing checked, OK must show the message and leave the window
                           // open; otherwise the clicks that follow would have no window to act
                           // on.
                           QTest::mouseClick(form.Button_ok(), Qt::LeftButton);
                           EXPECT_TRUE(form.isVisible());
                           EXPECT_EQ(answers.last(), "必须选择一个选项");
                           // A radio button reacts to clicks on its indicator and text, not on its
                           // whole rectangle. The point near the left edge hits the indicator
                           // whatever the button's width.
                           QTest::mouseClick(form.RadioButton2(), Qt::LeftButton, {}, QPoint(6, 10));
                           QTest::mouseClick(form.Button_ok(), Qt::LeftButton);
                       }),
              ui::mrOk);
    EXPECT_TRUE(form.RadioButton2()->isChecked());
}

TEST(FolderChooser, ChosenFolderEndsWithTheSeparatorAndTheListFollowsTheButtons) {
    QTemporaryDir tmp;
    QDir(tmp.path()).mkpath("data/backup");
    TOpenDirDialog dialog;
    dialog.SetDialogType(TDialogType::Save);
    TDirOpenForm* form = dialog.Form();
    form->SetDirectory(tmp.path() + "/data");
    bool chosen = false;
    // The script is queued directly instead of through runModal, because ExecuteDirDialog starts
    // the window itself.
    ui::pushModalScript([&](ui::TForm* f) {
        showActive(f);
        EXPECT_EQ(f->windowTitle(), "选择要存放的目录");
        EXPECT_EQ(form->Edit1()->text(), tmp.path() + "/data");
        QListWidget* list = form->DirectoryListBox1();
        // The open folder's subfolder follows it; a double click opens it.
        QListWidgetItem* sub = list->item(list->count() - 1);
        // The item's full path is kept under UserRole, so the test does not depend on how the list
        // displays it. "data" has the single subfolder "backup", which makes that the last item.
        EXPECT_EQ(sub->data(Qt::UserRole).toString(), tmp.path() + "/data/backup");
        doubleClick(list->viewport(), list->visualItemRect(sub).center());
        EXPECT_EQ(form->Directory(), tmp.path() + "/data/backup");
        // SpeedButton1 goes up one level, and the edit has to follow: from data/backup back to
        // data.
        QTest::mouseClick(form->SpeedButton1(), Qt::LeftButton);
        EXPECT_EQ(form->Edit1()->text(), tmp.path() + "/data");
        QTest::mouseClick(form->button_ok(), Qt::LeftButton);
        return -1;
    });
    chosen = dialog.ExecuteDirDialog();
    EXPECT_TRUE(chosen);
    QString folder;
    dialog.GetChosenDirectory(folder);
    // The form holds the folder without a trailing separator and GetChosenDirectory adds it, so
    // callers can append a file name directly.
    EXPECT_EQ(folder, tmp.path() + "/data/");

    // The root already ends with the separator; adding another would give "//".
    form->SetDirectory("/");
    dialog.GetChosenDirectory(folder);
    EXPECT_EQ(folder, "/");
    ui::pushModalScript([&](ui::TForm*) {
        QTest::mouseClick(form->button_close(), Qt::LeftButton);
        return -1;
    });
    // The dialog type selects the caption, so switching it must replace the title of the same
    // form. Closing the window makes ExecuteDirDialog return false.
    dialog.SetDialogType(TDialogType::Open);
    EXPECT_FALSE(dialog.ExecuteDirDialog());
    EXPECT_EQ(form->windowTitle(), "选择要保存的目录");
}

TEST(PhoneWindow, RefusesBlanksAndEnterMovesOn) {
    MessageAnswers answers;
    TSelectClientPhoneForm form;
    EXPECT_EQ(runModal(form,
                       [&](ui::TForm*) {
                           EXPECT_TRUE(form.PhoneEdit()->hasFocus());
                           EXPECT_EQ(form.PhoneEdit()->Color(), AppFocusColor);
                           // Blanks alone count as no input. Return in the edit just moves the
                           // focus to OK, so a second Return is needed to press it; the refusal
                           // then puts the focus back in the edit.
                           typeText(form.PhoneEdit(), "   ");
                           QTest::keyClick(form.PhoneEdit(), Qt::Key_Return);
                           EXPECT_TRUE(form.Button_ok()->hasFocus());
                           QTest::keyClick(form.Button_ok(), Qt::Key_Return);
                           EXPECT_EQ(answers.last(), "必须输入要查找的电话号码");
                           EXPECT_TRUE(form.PhoneEdit()->hasFocus());
                           EXPECT_TRUE(form.isVisible());
                           form.PhoneEdit()->clear();
                           // The number is typed with blanks around it and trimmed before the
                           // comparison below, so the test does not fix whether the window strips
                           // them. Escape acts as OK here, while the close button cancels.
                           typeText(form.PhoneEdit(), " 0571-8888 ");
                           QTest::keyClick(form.PhoneEdit(), Qt::Key_Escape);
                       }),
              ui::mrOk);
    EXPECT_EQ(form.PhoneEdit()->text().trimmed(), "0571-8888");
    EXPECT_EQ(runModal(form, [&](ui::TForm*) { QTest::mouseClick(form.Button_Close(), Qt::LeftButton); }),
              ui::mrCancel);
}

TEST(PictureViewer, TypeFollowsTheNameAndABadFileIsReported) {
    MessageAnswers answers;
    QTemporaryDir tmp;
    QImage img(40, 30, QImage::Format_RGB32);
    img.fill(Qt::red);
    // The stored name says nothing about the type, so the second argument of LoadPictureFile has
    // to supply it through its ending.
    const QString stored = tmp.path() + "/250101120000"; // attachments have no extension
    ASSERT_TRUE(img.save(stored, "JPEG"));
    const QString text = tmp.path() + "/notes";
    QFile f(text);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("not a picture");
    f.close();

    TShowPictureForm viewer;
    EXPECT_TRUE(viewer.LoadPictureFile(stored, "photo.jpeg"));
    EXPECT_TRUE(viewer.Image1()->isVisibleTo(&viewer));
    EXPECT_EQ(viewer.Image1()->size(), QSize(40, 30));

    // The same good file under a .gif name gives true, but no picture and no message. A result of
    // true therefore does not mean that a picture is visible; false comes with a message, as for
    // the text file offered as a BMP.
    TShowPictureForm other;
    EXPECT_TRUE(other.LoadPictureFile(stored, "photo.gif"));
    EXPECT_FALSE(other.Image1()->isVisibleTo(&other));
    EXPECT_TRUE(answers.shown().empty());
    EXPECT_FALSE(other.LoadPictureFile(text, "photo.BMP"));
    EXPECT_EQ(answers.last(), "图形文件装载过程发生错误");

    runModal(viewer, [&](ui::TForm* f) {
        const QSize panel = viewer.Panel()->size();
        const QPoint at = viewer.Image1()->pos();
        // The picture is centred with rounding, not integer division: a panel 101 wide and a
        // picture 40 wide give 30.5, which becomes 31 and not 30.
        EXPECT_EQ(at, QPoint(qRound((panel.width() - 40) / 2.0), qRound((panel.height() - 30) / 2.0)));
        QWidget* label = viewer.Label1();
        const QPoint grip = at + QPoint(5, 5);
        // The mouse events go to Label1, not to the image. The picture must move by as much as the
        // pointer, here (30, 20), wherever inside it the drag began.
        QTest::mousePress(label, Qt::LeftButton, {}, grip);
        QTest::mouseMove(label, grip + QPoint(30, 20));
        QTest::mouseRelease(label, Qt::LeftButton, {}, grip + QPoint(30, 20));
        EXPECT_EQ(viewer.Image1()->pos(), at + QPoint(30, 20));
        EXPECT_EQ(label->cursor().shape(), Qt::PointingHandCursor);
        // Dragging does not close the window, so the script sets a result to end the modal run.
        f->setModalResult(ui::mrOk);
    });
}
