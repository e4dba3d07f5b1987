/*
 * Checks the window that lets the user pick a row from a query: its look, the spreading of column
 * widths, and the ways to accept or cancel. The caller fills and opens Query_Select before showing
 * the window and afterwards reads the choice from the query's current row, so moving in the grid
 * is what selects. The fixture gives each test its own table V, and pick plays the caller's part.
 * FitColumnWidths is also tested directly on a query without a window.
 */
#include "controls/SelectForm.h"
#include "controls/XBNDBGrid.h"
#include "platform/db/Query.h"
#include "tests/support/GridDriving.h"
#include "tests/support/TestDatabase.h"

#include <QApplication>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <gtest/gtest.h>

namespace {
struct SelectFormTest : ::testing::Test {
    TestDatabase t;
    void SetUp() override {
        t.exec("CREATE TABLE V (NAME VARCHAR(40) COLLATE GBK, WIDE VARCHAR(102) COLLATE GBK)");
        // The tests rely on this row order: the first, second and third row are what Enter at
        // once, Down and a double click on the third row must pick.
        t.exec("INSERT INTO V VALUES ('甲', 'x'), ('乙', 'y'), ('丙', 'z')");
    }
    // Opens the window as the list-value pickers do and runs `script` in place of the operator.
    int pick(TSelectForm& form, const QString& sql, const ui::ModalScript& script) {
        // The query has to be open before its field can be labelled, and both happen before the
        // window is shown, because showing it adjusts the column widths.
        form.Query_Select->SetSQL(sql);
        form.Query_Select->Open();
        form.Query_Select->Fields(0)->SetDisplayLabel("名称");
        ui::pushModalScript([script](ui::TForm* f) {
            f->activateWindow();
            (void)QTest::qWaitForWindowActive(f);
            // A script that returns -1 leaves the result to the window's own handling; another
            // value, such as mrCancel, ends the run with that result.
            return script(f);
        });
        return form.showModal();
    }
};
} // namespace

TEST_F(SelectFormTest, TheWindowAsTheCallerFindsIt) {
    TSelectForm form;
    EXPECT_EQ(form.windowTitle(), "数据选择窗口");
    EXPECT_EQ(form.size(), QSize(660, 384));
    EXPECT_EQ(form.Button_OK->text(), "确认[F3]");
    EXPECT_EQ(form.Button_Cancel->text(), "关闭[F12]");
    EXPECT_EQ(form.Panel1->height(), 46);
    EXPECT_TRUE(form.DBGrid->LayoutFormName.isEmpty());
    EXPECT_TRUE(form.DBGrid->KeepHundredRows);
    EXPECT_EQ(form.DBGrid->FooterColor(), QColor(255, 255, 0));
}

TEST_F(SelectFormTest, ShowingSpreadsTheColumnsOverAHundredAndTwoCharacters) {
    struct Case {
        QString sql;
        int width;
    } cases[] = {{"SELECT NAME FROM V", 101}, {"SELECT WIDE FROM V", 106}};
    // For a single column of width w below 102, the growth is (102 - w) / 1 - 1, so the result is
    // 101 whatever w was.
    for (const Case& c : cases) {
        TSelectForm form;
        int shown = 0;
        pick(form, c.sql, [&](ui::TForm*) {
            shown = form.Query_Select->Fields(0)->DisplayWidth();
            EXPECT_EQ(form.DBGrid->Columns(0)->Width(), TDBGridEh::CharsToPixels(c.width));
            EXPECT_EQ(form.focusWidget(), form.DBGrid);
            return int(ui::mrCancel);
        });
        EXPECT_EQ(shown, c.width) << c.sql.toStdString();
    }
    // Several fields: each grows by the same number of characters.
    TQuery q;
    // The widths 10, 20 and 30 add up to 60. Each column gains 13, which gives 23, 33 and 43.
    q.SetSQL("SELECT NAME, NAME AS B, WIDE FROM V");
    q.Open();
    q.Fields(0)->SetDisplayWidth(10);
    q.Fields(1)->SetDisplayWidth(20);
    q.Fields(2)->SetDisplayWidth(30);
    TSelectForm::FitColumnWidths(q); // (102 - 60) / 3 - 1 = 13
    EXPECT_EQ(q.Fields(0)->DisplayWidth(), 23);
    EXPECT_EQ(q.Fields(2)->DisplayWidth(), 43);
    // When the sum is too large, a column shrinks only if it is wider than three times the
    // reduction. Here the limit is 57, so 50 and 12 stay and the total is still 143, above 102.
    // The limit keeps a narrow column from dropping to zero or below: one that shrinks keeps more
    // than two thirds of its width.
    q.Fields(0)->SetDisplayWidth(100);
    q.Fields(1)->SetDisplayWidth(50);
    q.Fields(2)->SetDisplayWidth(12);
    TSelectForm::FitColumnWidths(q); // (162 - 102) / 3 - 1 = 19: 100 > 3 * 19 only
    EXPECT_EQ(q.Fields(0)->DisplayWidth(), 100 - 19);
    EXPECT_EQ(q.Fields(1)->DisplayWidth(), 50);
    EXPECT_EQ(q.Fields(2)->DisplayWidth(), 12);
    q.Fields(0)->SetDisplayWidth(400);
    q.Fields(1)->SetDisplayWidth(2);
    q.Fields(2)->SetDisplayWidth(3);
    TSelectForm::FitColumnWidths(q); // (405 - 102) / 3 - 1 = 100: 400 > 3 * 100
    EXPECT_EQ(q.Fields(0)->DisplayWidth(), 300);
}

TEST_F(SelectFormTest, KeysAndButtonsCloseTheWindow) {
    struct Case {
        int key;
        int result;
    } cases[] = {{Qt::Key_Return, ui::mrOk},
                 {Qt::Key_Enter, ui::mrOk},
                 {Qt::Key_F3, ui::mrOk},
                 {Qt::Key_F12, ui::mrCancel},
                 {Qt::Key_Escape, ui::mrCancel}};
    for (const Case& c : cases) {
        TSelectForm form;
        const int r = pick(form, "SELECT NAME FROM V", [&](ui::TForm*) {
            // Keys go to the grid, which has the focus when the window opens, so the window must
            // act on them although a child receives them. The loop builds a new window for each
            // key.
            QTest::keyClick(form.DBGrid, Qt::Key(c.key));
            return -1;
        });
        EXPECT_EQ(r, c.result) << c.key;
        // The caller takes the current row: Enter without moving gives the first.
        if (r == ui::mrOk) EXPECT_EQ(form.Query_Select->FieldByName("NAME")->AsString(), "甲");
    }
    TSelectForm form;
    EXPECT_EQ(pick(form, "SELECT NAME FROM V",
                   [&](ui::TForm*) {
                       QTest::keyClick(form.DBGrid, Qt::Key_Down);
                       QTest::mouseClick(form.Button_OK, Qt::LeftButton);
                       return -1;
                   }),
              ui::mrOk);
    EXPECT_EQ(form.Query_Select->FieldByName("NAME")->AsString(), "乙");
}

TEST_F(SelectFormTest, ADoubleClickPicksOnlyWhenThereAreRows) {
    {
        TSelectForm form;
        EXPECT_EQ(pick(form, "SELECT NAME FROM V",
                       [&](ui::TForm*) {
                           // Rows count from 0, so row 2 is the third.
                           const QRect third = form.DBGrid->CellRect(*form.DBGrid->Columns(0), 2);
                           doubleClickAt(*form.DBGrid, third.center());
                           return -1;
                       }),
                  ui::mrOk);
        EXPECT_EQ(form.Query_Select->FieldByName("NAME")->AsString(), "丙");
    }
    TSelectForm form;
    EXPECT_EQ(pick(form, "SELECT NAME FROM V WHERE NAME = 'none'",
                   [&](ui::TForm*) {
                       // With no rows there is nothing to pick: the double click must leave the
                       // window open and without a result. F12 then ends the modal run.
                       doubleClickAt(*form.DBGrid, QPoint(40, 40));
                       EXPECT_EQ(form.modalResult(), ui::mrNone);
                       EXPECT_TRUE(form.isVisible());
                       QTest::keyClick(form.DBGrid, Qt::Key_F12);
                       return -1;
                   }),
              ui::mrCancel);
}

TEST_F(SelectFormTest, DestroyingTheWindowClosesTheQuery) {
    // The window is held by pointer so that it can be destroyed in mid-test. The flag is declared
    // outside it and outlives it, so the handler can still set it during destruction.
    auto form = std::make_unique<TSelectForm>();
    form->Query_Select->SetSQL("SELECT NAME FROM V");
    form->Query_Select->Open();
    bool closed = false;
    form->Query_Select->AfterClose = [&](TDataSet*) { closed = true; };
    form.reset();
    EXPECT_TRUE(closed);
}
