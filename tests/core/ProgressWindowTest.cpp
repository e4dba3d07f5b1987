/*
 * Uses the progress window as a job does: start it, set a bar's maximum, advance it, look at the
 * stop flag and stop it. The wait cursor and the running state belong to the whole program, so the
 * tests check that both are given back. The last test does the same for ShowFoundCount, which runs
 * a query and reports its row count, also when the query fails.
 */
#include "core/ProgressWindow.h"
#include "core/XBQuery.h"
#include "platform/system/Exceptions.h"
#include "tests/support/TestDatabase.h"
#include "tests/support/WidgetEvents.h"

#include <QApplication>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <QWindow>
#include <gtest/gtest.h>

namespace {

// A click as the window system delivers it, so that window modality applies.
void systemClick(QWidget* w) {
    // The window handle is null until the window exists natively, so the widget's window must have
    // been shown. The point is mapped because the click is given in the window's coordinates, not
    // the button's.
    QWindow* window = w->window()->windowHandle();
    ASSERT_NE(window, nullptr);
    QTest::mouseClick(window, Qt::LeftButton, {}, w->mapTo(w->window(), w->rect().center()));
}

} // namespace

TEST(ProgressWindow, ShowsAdvancesAndClosesAroundAJob) {
    TXBThread progress;
    progress.SetCaption("正在统计......");
    progress.SetKind(crCopy);
    progress.XBThreadStart();
    QWidget* window = progress.Window();
    EXPECT_TRUE(progress.Active());
    EXPECT_TRUE(TXBThread::JobRunning());
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->windowTitle(), "正在统计......");
    // 158 high outside, but never so low that the stop button is cut.
    EXPECT_GE(window->frameGeometry().height(), 158);
    QWidget* stop = window->findChild<QPushButton*>();
    ASSERT_TRUE(stop);
    EXPECT_TRUE(window->rect().contains(stop->geometry()));
    EXPECT_FALSE(progress.ProgressBar1() || progress.ProgressBar2() || progress.ProgressBar3());
    EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::WaitCursor);

    // Bars are switched on one by one, even with the window already open; bars 1 and 3 stay off.
    progress.SetProgressBar2(true);
    EXPECT_TRUE(progress.ProgressBar2());
    EXPECT_FALSE(progress.ProgressBar1());
    EXPECT_FALSE(progress.ProgressBar3());
    EXPECT_TRUE(progress.Bar(2)->isVisible());

    progress.SetProgressBar1(true);
    progress.XBThreadSetMax1(1000);
    progress.XBThreadSetPosition1(300);
    EXPECT_EQ(progress.Bar(1)->value(), 300);
    // A new maximum starts the bar again: the position goes from 300 to 0, although 300 would fit
    // within 500.
    progress.XBThreadSetMax1(500);
    EXPECT_EQ(progress.Bar(1)->maximum(), 500);
    EXPECT_EQ(progress.Bar(1)->value(), 0);
    progress.XBThreadSetMax2(3);
    for (int i = 1; i <= 3; ++i)
        progress.XBThreadSetPosition2(i);
    EXPECT_EQ(progress.Bar(2)->value(), 3);

    progress.XBThreadStop();
    EXPECT_FALSE(progress.Active());
    EXPECT_FALSE(window->isVisible());
    // A null override cursor means the application's cursor stack is empty, so the stop took back
    // what the start had pushed.
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    progress.XBThreadStop(); // twice is harmless
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    EXPECT_FALSE(TXBThread::JobRunning());
}

TEST(ProgressWindow, NoSecondCommandStartsWhileItRunsButTheStopButtonIsSeen) {
    QWidget main;
    main.resize(300, 200);
    auto* command = new QPushButton("客户资料管理", &main);
    command->setGeometry(10, 10, 120, 30);
    int started = 0;
    QObject::connect(command, &QPushButton::clicked, [&] { ++started; });
    showActive(&main);
    // Proves first that such a click reaches the button. Otherwise the unchanged count after the
    // loop would also hold for clicks that never land.
    systemClick(command);
    EXPECT_EQ(started, 1);

    TXBThread progress;
    progress.SetProgressBar2(true);
    progress.XBThreadStart();
    progress.XBThreadSetMax2(4);
    // The command is clicked in all four steps and must not react. Stop is clicked in step 3
    // before the position is set, so the flag is false for 1 and 2 and true for 3 and 4. The flag
    // is a request: the job has to read it and end itself.
    for (int step = 1; step <= 4; ++step) {
        systemClick(command); // the operator clicks the main window during the job
        if (step == 3) systemClick(progress.StopButton());
        progress.XBThreadSetPosition2(step);
        EXPECT_EQ(progress.StopFlag(), step >= 3) << step;
        EXPECT_TRUE(progress.Window()->isVisible()); // stop does not end the job
    }
    EXPECT_EQ(started, 1);
    progress.XBThreadStop();
    // With the job stopped the main window takes clicks again, and the count goes from 1 to 2.
    systemClick(command);
    EXPECT_EQ(started, 2);
}

TEST(ProgressWindow, ShowFoundCountReportsTheRowsOrNone) {
    TestDatabase data;
    data.exec("CREATE TABLE C (ID INTEGER)");
    for (int i = 1; i <= 15; ++i)
        data.exec(QString("INSERT INTO C VALUES (%1)").arg(i));
    TXBQuery q;
    q.SetSQL("SELECT ID FROM C");
    // The statement passed in replaces the one set on the query, so 12 rows are reported and not
    // 15. The query stays open for its caller.
    ShowFoundCount(q, "SELECT ID FROM C WHERE ID <= 12");
    EXPECT_EQ(data.messages.last(), "共找到 12 个符合条件的纪录");
    EXPECT_EQ(data.messages.shown().back().caption, "提示信息");
    EXPECT_TRUE(q.Active());
    ShowFoundCount(q, "SELECT ID FROM C WHERE ID > 100");
    EXPECT_EQ(data.messages.last(), "没有找到符合条件的纪录");
    EXPECT_THROW(ShowFoundCount(q, "SELECT NOPE FROM C"), EAbort); // the query showed its message
    EXPECT_EQ(data.messages.last(), "数据库操作过程发生错误");
    // The failed query left by an exception, and the cursor and the running state must be restored
    // on that path too.
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    EXPECT_FALSE(TXBThread::JobRunning());
}
