/*
 * Drives the value-list editor over a small table of warranty periods: browsing, searching,
 * adding, renaming, deleting and taking a value. Each test hands pick() a script, which is queued
 * before the modal form opens and then works it by keys and clicks. What the form shows is read
 * through its own query, what it has stored through separate SQL on the test database. The fixture
 * sets the global user name and date first, since the form's stamps are compared with them.
 */
#include "records/SelectEditForm.h"
#include "controls/XBDBEdit.h"
#include "controls/XBEdit.h"
#include "controls/XBNDBGrid.h"
#include "core/Dates.h"
#include "core/Globals.h"
#include "core/XBQuery.h"
#include "tests/support/TestDatabase.h"
#include "tests/support/WidgetEvents.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <gtest/gtest.h>

// Google Test finds this by argument-dependent lookup, so it stands in the global namespace beside
// QString and not in the unnamed one below. Failures then print readable text instead of a list of
// characters.
inline void PrintTo(const QString& s, std::ostream* os) {
    *os << '"' << s.toStdString() << '"';
}

namespace {

class SelectEditFormTest : public ::testing::Test {
protected:
    void SetUp() override {
        UserName = "张三";
        Today = dateToText(QDate::currentDate());
        // A value list as the entities declare theirs.
        t.exec("CREATE TABLE XB_CLIENT_TEXT_FIELD1_TABLE (TEXT_FIELD1 VARCHAR(50) COLLATE GBK PRIMARY KEY, "
               "EDIT_NAME VARCHAR(20) COLLATE GBK, EDIT_DATE DATE, CREATE_NAME VARCHAR(20) COLLATE GBK, "
               "CREATE_DATE DATE) WITHOUT ROWID");
        // The seeded rows carry another creator and an old date, so a stamp written during a test
        // can't be mistaken for one already there.
        t.exec("INSERT INTO XB_CLIENT_TEXT_FIELD1_TABLE (TEXT_FIELD1, CREATE_NAME, CREATE_DATE) VALUES "
               "('一年','李四','2020-01-01'),('三年','李四','2020-01-01'),('两年','李四','2020-01-01')");
    }
    void TearDown() override {
        // Both are globals that outlive the fixture, so they are emptied to keep one test's user
        // and date out of the next.
        UserName.clear();
        Today.clear();
    }
    // The editor over the warranty values, shown as a caller shows it; `script` drives it.
    bool pick(const std::function<void(TSelectEditForm&)>& script, QString& value) {
        // Must be queued before Pick, which doesn't return until the form is closed. The cast
        // holds because the form opened by that call is a TSelectEditForm.
        ui::pushModalScript([&](ui::TForm* f) {
            showActive(f);
            script(*static_cast<TSelectEditForm*>(f));
            return -1;
        });
        return TSelectEditForm::Pick("TEXT_FIELD1", "保修期限", " XB_CLIENT_TEXT_FIELD1_TABLE ", value);
    }
    // The key goes to whichever widget has the focus, so a test also depends on where the form
    // last put it.
    static void key(int k) { QTest::keyClick(QApplication::focusWidget(), Qt::Key(k)); }
    // Walks the form's live query, so the result reflects its current search and order. The walk
    // moves the current row, which the search box follows, so the record number is put back
    // afterwards.
    static QStringList values(TSelectEditForm& f) {
        QStringList l;
        TXBQuery* q = f.Query;
        const int at = q->RecNo();
        for (q->First(); !q->Eof(); q->Next())
            l << q->Fields(0)->AsString();
        q->SetRecNo(at);
        return l;
    }
    // Reads the stored row, not the form's copy. A missing row gives an invalid QVariant, a NULL
    // column a null one. The column name is joined into the SQL because only values can be bound.
    QVariant cell(const QString& column, const QString& value) {
        return t.value("SELECT " + column + " FROM XB_CLIENT_TEXT_FIELD1_TABLE WHERE TEXT_FIELD1 = ?",
                       {value});
    }

    TestDatabase t;
};

TEST_F(SelectEditFormTest, ShowsTheValuesInOrderUnderTheCaption) {
    QString value = "unchanged";
    EXPECT_FALSE(pick(
        [](TSelectEditForm& f) {
            EXPECT_EQ(f.windowTitle(), "保修期限数据选择编辑窗口");
            EXPECT_EQ(f.Label1->text(), "按回车键进行查找");
            // In GBK 两 is C1BD, 三 C8FD and 一 D2BB. By Unicode code point the order would be
            // exactly the reverse, which is also the order of insertion, so neither can pass for
            // it.
            EXPECT_EQ(values(f), QStringList({"两年", "三年", "一年"})); // GBK order
            EXPECT_EQ(f.Query->Fields(0)->DisplayLabel(), "保修期限");
            EXPECT_EQ(QApplication::focusWidget(), f.XBEdit1);
            EXPECT_TRUE(f.XBDBEdit1->isReadOnly());
            // The search box follows the current row.
            EXPECT_EQ(f.XBEdit1->text(), "两年");
            f.Query->Next();
            EXPECT_EQ(f.XBEdit1->text(), "三年");
            key(Qt::Key_F12);
        },
        value));
    // Leaving with F12 makes pick() return false and keeps the caller's text.
    EXPECT_EQ(value, "unchanged");
}

TEST_F(SelectEditFormTest, AddsRenamesAndRefusesDuplicatesWithStamps) {
    QString value;
    EXPECT_TRUE(pick(
        [&](TSelectEditForm& f) {
            key(Qt::Key_F5);
            EXPECT_EQ(f.Label1->text(), "保修期限");
            EXPECT_EQ(QApplication::focusWidget(), f.XBDBEdit1);
            EXPECT_FALSE(f.button_Ok->isEnabled());
            typeText(f.XBDBEdit1, "三年");
            // 三年 is already in the table, so the save is refused and the query stays in insert
            // state, with the typed text open to correction.
            key(Qt::Key_F8);
            EXPECT_EQ(t.messages.last(), "保修期限重复");
            EXPECT_EQ(f.Query->State(), TDataSetState::dsInsert);
            f.XBDBEdit1->selectAll();
            typeText(f.XBDBEdit1, "五年");
            key(Qt::Key_F3); // nothing while a value is typed
            EXPECT_TRUE(f.isVisible());
            key(Qt::Key_F12); // the close button is off while editing
            EXPECT_TRUE(f.isVisible());
            f.close(); // the title bar's close is refused
            EXPECT_EQ(t.messages.last(), "必须保存或取消新增、修改的数据");
            EXPECT_TRUE(f.isVisible());
            QTest::mouseClick(f.button_save, Qt::LeftButton);
            EXPECT_EQ(f.Query->State(), TDataSetState::dsBrowse);
            EXPECT_EQ(cell("CREATE_NAME", "五年").toString(), "张三");
            EXPECT_EQ(cell("CREATE_DATE", "五年").toString(), Today);
            // isNull() would also hold for a missing row; the creator check above has already
            // shown that the row exists.
            EXPECT_TRUE(cell("EDIT_NAME", "五年").isNull());

            // Renaming finds the row by its old value.
            ASSERT_TRUE(f.Query->Locate("TEXT_FIELD1", "一年"));
            key(Qt::Key_F6);
            f.XBDBEdit1->selectAll();
            typeText(f.XBDBEdit1, "十年");
            key(Qt::Key_F8);
            // The old key is gone and the same row now answers to 十年: its creator is still 李四, and
            // only the edit stamps take the current user and date.
            EXPECT_FALSE(cell("TEXT_FIELD1", "一年").isValid());
            EXPECT_EQ(cell("EDIT_NAME", "十年").toString(), "张三");
            EXPECT_EQ(cell("EDIT_DATE", "十年").toString(), Today);
            EXPECT_EQ(cell("CREATE_NAME", "十年").toString(), "李四");

            ASSERT_TRUE(f.Query->Locate("TEXT_FIELD1", "五年"));
            key(Qt::Key_F3);
        },
        value));
    EXPECT_EQ(value, "五年");
    // Three seeded rows plus 五年 make four; the rename adds none and the refused duplicate left
    // nothing behind.
    EXPECT_EQ(t.value("SELECT COUNT(*) FROM XB_CLIENT_TEXT_FIELD1_TABLE").toInt(), 4);
}

TEST_F(SelectEditFormTest, SearchListsMatchesAndOkNeedsARow) {
    QString value;
    EXPECT_FALSE(pick(
        [&](TSelectEditForm& f) {
            focusTo(f.XBEdit1);
            f.XBEdit1->clear();
            typeText(f.XBEdit1, "三");
            QTest::keyClick(f.XBEdit1, Qt::Key_Return);
            EXPECT_EQ(values(f), QStringList({"三年"}));
            EXPECT_EQ(QApplication::focusWidget(), f.XBEdit1);
            // A pattern character is searched for as itself.
            f.XBEdit1->setText("%");
            QTest::keyClick(f.XBEdit1, Qt::Key_Return);
            // As a wildcard, % would have matched all three rows. The empty list also sets up the
            // next step, where OK has no row to take.
            EXPECT_TRUE(values(f).isEmpty());
            QTest::mouseClick(f.button_Ok, Qt::LeftButton);
            EXPECT_EQ(t.messages.last(), "必须选择一个记录");
            EXPECT_TRUE(f.isVisible());
            // Enter with an empty search box lists every row, as 全部数据 does.
            f.XBEdit1->setText("  ");
            QTest::keyClick(f.XBEdit1, Qt::Key_Return);
            EXPECT_EQ(values(f).size(), 3);
            f.XBEdit1->setText("三");
            // Narrows the list to 三年 again, so that the three rows after the click can only come
            // from the button.
            QTest::keyClick(f.XBEdit1, Qt::Key_Return);
            QTest::mouseClick(f.button_All, Qt::LeftButton);
            EXPECT_EQ(values(f).size(), 3);
            // Deleting asks first.
            t.messages.answer(ui::MsgResult::Yes);
            ASSERT_TRUE(f.Query->Locate("TEXT_FIELD1", "两年"));
            // The answer is queued beforehand because the question comes up while this key is
            // being handled.
            key(Qt::Key_F7);
            t.messages.expect({"请确认是否删除 ?"});
            EXPECT_EQ(values(f), QStringList({"三年", "一年"}));
            QTest::mouseClick(f.button_close, Qt::LeftButton);
        },
        value));
    // Closing without a choice returns false but doesn't bring back the deleted row.
    EXPECT_FALSE(t.value("SELECT 1 FROM XB_CLIENT_TEXT_FIELD1_TABLE WHERE TEXT_FIELD1 = '两年'").isValid());
}

TEST_F(SelectEditFormTest, DoubleClickTakesTheRow) {
    QString value;
    EXPECT_TRUE(pick(
        [&](TSelectEditForm& f) {
            ASSERT_TRUE(f.Query->Locate("TEXT_FIELD1", "一年"));
            QTableView* view = f.DBGrid->View();
            // Row 2 is the third in GBK order, 一年. visualRect gives viewport coordinates, so the
            // double click is sent to the viewport and not to the view.
            doubleClick(view->viewport(), view->visualRect(view->model()->index(2, 0)).center());
        },
        value));
    EXPECT_EQ(value, "一年");
}

} // namespace
