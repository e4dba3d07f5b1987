// The multi-condition find window driven by key and mouse events: refusals, conjunctions,
// removal, "全部数据", the text box's filter, the relation list, the pick codes and the keys.
#include <gtest/gtest.h>

#include "controls/DateForm.h"
#include "controls/FindFormDialog.h"
#include "controls/XBComboBox.h"
#include "controls/XBEdit.h"
#include "controls/XBFindForm.h"
#include "core/ErrorHandler.h"
#include "core/Globals.h"
#include "tests/controls/FindTestSupport.h"
#include "tests/support/TestDatabase.h"
#include "tests/support/WidgetEvents.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QClipboard>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

namespace {

// The arguments are column, caption, data type, find code, find parameter and alias. BUY_DATE
// stands twice, once as a full date and once as year and month, where the parameter supplies the
// caption. For TYPE_NAME the parameter is the column that the condition compares. NOTE has no
// caption and MEMO a blank find code, so neither is offered.
TFieldsDataArray clientFields() {
    return {findField("CLIENT_NAME", "客户名称", "C", "T"),
            findField("AMOUNT", "金额", "N", "T"),
            findField("BUY_DATE", "购买日期", "D", "D"),
            findField("BUY_DATE", "购买日期", "D", "Y", "购买年月"),
            findField("PHONE", "电话", "C", "BS"),
            findField("TYPE_NAME", "产品类型", "C", "ES", "TYPE_ID"),
            findField("STATUS", "审核状态", "C", "DSF"),
            findField("NOTE", "", "C", "T"),
            findField("MEMO", "备注", "C", " ")};
}

QStringList items(QComboBox* box) {
    QStringList list;
    for (int i = 0; i < box->count(); ++i)
        list << box->itemText(i);
    return list;
}

QStringList lines(QWidget* w) {
    QStringList list;
    auto* box = child<QListWidget>(w, "ListBox1");
    for (int i = 0; i < box->count(); ++i)
        list << box->item(i)->text();
    return list;
}

// Chooses the field and relation, types the value into the text box and presses "增加".
void addText(QWidget* w, const QString& field, const QString& relation, const QString& text) {
    // The field comes first because changing it can rebuild the relation list and empty the text
    // box. The relation and the text would be lost in any other order.
    chooseItem(child<QComboBox>(w, "ComboBox1"), field);
    chooseItem(child<QComboBox>(w, "ComboBox2"), relation);
    typeInto(child<QLineEdit>(w, "TextEdit"), text);
    clickButton(w, "DownButton");
}

void check(QWidget* w, const char* radio) {
    QTest::mouseClick(child<QRadioButton>(w, radio), Qt::LeftButton);
}

// Google Test builds a new fixture object for each test, so table, messages and dialog start
// fresh. Within one test the same dialog runs several times, which is how the tests see what
// survives from one opening to the next.
class FindFormDialogTest : public ::testing::Test {
protected:
    void SetUp() override {
        createFindFixture(t);
        InstallApplicationExceptionHandler();
        dialog.SetFindFields(clientFields());
        // The "全部数据" button is shown when a table name is set, so the tests start with one.
        dialog.FindTableName = "FIND_CLIENT";
    }
    // Runs one execution of the dialog with `script` in place of the operator.
    bool run(std::function<void(QWidget*)> script) {
        // The script has to be queued before the dialog executes, because the call below returns
        // after the window has closed. The script must therefore close the window itself, by a
        // button or a key.
        scriptNextWindow(std::move(script));
        return dialog.ExecuteFindDialog();
    }
    TestDatabase t;
    TFindFormDialog dialog;
};

TEST_F(FindFormDialogTest, OffersFieldsWithCaptionAndCodeAndTheFiveRelations) {
    run([](QWidget* w) {
        EXPECT_EQ(w->windowTitle(), "查找窗口");
        EXPECT_EQ(w->size(), QSize(427, 273));
        // Nine fields went in and seven come out, in their original order, with BUY_DATE under two
        // different captions.
        EXPECT_EQ(items(child<QComboBox>(w, "ComboBox1")),
                  QStringList({"客户名称", "金额", "购买日期", "购买年月", "电话", "产品类型", "审核状态"}));
        EXPECT_EQ(items(child<QComboBox>(w, "ComboBox2")),
                  QStringList({"相似", "等于", "不等于", "小于等于", "大于等于"}));
        EXPECT_EQ(w->focusWidget(), child<QWidget>(w, "ComboBox1"));
        // With no condition line there is nothing to confirm, and with no line selected there is
        // nothing to remove.
        EXPECT_FALSE(child<QPushButton>(w, "SureButton")->isEnabled());
        EXPECT_FALSE(child<QPushButton>(w, "ClearButton")->isEnabled());
        QTest::keyClick(w->focusWidget(), Qt::Key_F12);
    });
    EXPECT_EQ(dialog.Form()->modalResult(), ui::mrCancel);
}

TEST_F(FindFormDialogTest, YearMonthAndDateChecksRefuseWithTheirMessagesAndAddNothing) {
    const bool ok = run([&](QWidget* w) {
        chooseItem(child<QComboBox>(w, "ComboBox1"), "购买年月");
        // A year and month cannot be "相似", so four of the five relations remain.
        EXPECT_EQ(items(child<QComboBox>(w, "ComboBox2")),
                  QStringList({"等于", "不等于", "小于等于", "大于等于"}));
        chooseItem(child<QComboBox>(w, "ComboBox2"), "大于等于");
        // The checks run in a fixed order: year present, year well formed, month present, month
        // well formed. Each step below repairs just the input that was refused, so the next
        // message comes from the next check.
        EXPECT_EQ(messageAfter(w, "DownButton", t.messages), "必须有一个查找的年份");
        typeInto(child<QLineEdit>(w, "YearEdit"), "200");
        EXPECT_EQ(messageAfter(w, "DownButton", t.messages), "错误的年份,正确的年份如2000年是:“2000”");
        // Typing adds to the text already in the box, so "200" becomes "2000" and the year passes.
        typeInto(child<QLineEdit>(w, "YearEdit"), "0");
        EXPECT_EQ(messageAfter(w, "DownButton", t.messages), "必须有一个查找的月份");
        typeInto(child<QLineEdit>(w, "MonthEdit"), "8");
        EXPECT_EQ(messageAfter(w, "DownButton", t.messages), "错误的月份,正确的月份如8月是:“08”");
        // A refusal puts the focus on the input that caused it.
        EXPECT_EQ(QApplication::focusWidget(), child<QWidget>(w, "MonthEdit"));

        chooseItem(child<QComboBox>(w, "ComboBox1"), "购买日期");
        chooseItem(child<QComboBox>(w, "ComboBox2"), "等于");
        EXPECT_EQ(messageAfter(w, "DownButton", t.messages), "必须有一个查找的日期");
        typeInto(child<QLineEdit>(w, "DateEdit"), "2000-8-8");
        EXPECT_EQ(messageAfter(w, "DownButton", t.messages),
                  "错误的日期格式,正确的日期格式如2000年8月8日是:“2000-08-08”");
        // The box is emptied first because typing would otherwise continue after "2000-8-8".
        child<QLineEdit>(w, "DateEdit")->clear();
        // This text has the right shape, but there is no month 13. It passes the check of the form
        // and is refused by the check of the date itself, with another message.
        typeInto(child<QLineEdit>(w, "DateEdit"), "2000-13-08");
        EXPECT_EQ(messageAfter(w, "DownButton", t.messages), "请按格式YYYY-MM-DD 输入日期");
        // None of the refusals left a line behind, so the window still cannot be confirmed.
        EXPECT_EQ(child<QListWidget>(w, "ListBox1")->count(), 0);
        EXPECT_FALSE(child<QPushButton>(w, "SureButton")->isEnabled());
        clickButton(w, "CloseButton");
    });
    EXPECT_FALSE(ok);
    EXPECT_TRUE(dialog.GetFindCondition().isEmpty());
}

// A shown text that is not found itself and the hidden column found in its place share a caption
// (a list's date-and-time text and its date): the caption finds by the column that is offered.
TEST_F(FindFormDialogTest, ACaptionFindsByTheEntryOfferedUnderIt) {
    TFieldsData date = findField("BUY_DATE", "购买时间", "D", "D", {}, "A");
    date.Visible = false;
    // The entry without a find code stands first, so a search by caption alone would stop at
    // BUY_TEXT. The second entry is offered although its Visible is false.
    dialog.SetFindFields({findField("BUY_TEXT", "购买时间", "C", "", {}, "A"), date});
    run([&](QWidget* w) {
        EXPECT_EQ(items(child<QComboBox>(w, "ComboBox1")), QStringList{"购买时间"});
        chooseItem(child<QComboBox>(w, "ComboBox1"), "购买时间");
        chooseItem(child<QComboBox>(w, "ComboBox2"), "等于");
        typeInto(child<QLineEdit>(w, "DateEdit"), "2000-08-08");
        clickButton(w, "DownButton");
        clickButton(w, "SureButton");
    });
    EXPECT_EQ(t.messages.texts(), QStringList{});
    EXPECT_TRUE(dialog.GetFindCondition().join("").contains("A.BUY_DATE"))
        << dialog.GetFindCondition().join("").toStdString();
    // Rows 1 and 5 were both bought on 2000-08-08.
    EXPECT_EQ(matchingRows(dialog.FindCondition()), std::vector<int>({1, 5}));
}

TEST_F(FindFormDialogTest, ConjunctionsJoinLinesAndRemovingTheFirstLeavesAFirstLine) {
    run([&](QWidget* w) {
        addText(w, "客户名称", "相似", "张");
        // The first line needs no conjunction, but the second does. This press is refused because
        // neither radio button has been chosen.
        addText(w, "金额", "大于等于", "90");
        EXPECT_EQ(t.messages.last(), "必须有一个查找逻辑");
        EXPECT_EQ(QApplication::focusWidget(), child<QWidget>(w, "AndButton"));
        EXPECT_EQ(lines(w), QStringList({" 客户名称 相似 张"}));
        // The refusal keeps the inputs, so choosing a conjunction and pressing the button again is
        // enough to add the line for 金额.
        check(w, "OrButton");
        clickButton(w, "DownButton");
        // The conjunction is chosen before the third line is entered, because addText ends by
        // pressing the button that reads it.
        check(w, "AndButton");
        addText(w, "客户名称", "不等于", "李四");
        clickButton(w, "SureButton");
    });
    // Each line after the first carries its conjunction in front of its own text, and the
    // placeholder numbers run on through the lines.
    EXPECT_EQ(dialog.GetFindCondition(), QStringList({"CLIENT_NAME Like :FIND1 ESCAPE '\\'",
                                                      " or AMOUNT >= :FIND2", " and CLIENT_NAME <> :FIND3"}));
    // The values stand in placeholder order. "相似" wraps its value in percent signs, 金额 is bound as
    // a number, and the other relations bind the text as typed.
    EXPECT_EQ(dialog.GetFindParams(), QVariantList({"%张%", 90.0, "李四"}));
    QString display;
    dialog.GetFindDisplayText(display);
    EXPECT_EQ(display, " 客户名称 相似 张 或着 金额 大于等于 90 并且 客户名称 不等于 李四");
    // (张 or >= 90) and not 李四, left to right as SQL reads it: rows 1, 3 and 5.
    EXPECT_EQ(matchingRows(dialog.FindCondition()), std::vector<int>({1, 3, 5}));

    // The lines survive; removing the first two leaves the third reading like a first line.
    run([&](QWidget* w) {
        auto* box = child<QListWidget>(w, "ListBox1");
        ASSERT_EQ(box->count(), 3);
        for (int i = 0; i < 2; ++i) {
            // Item 0 is taken both times, since the second line moves up once the first is gone.
            // Selecting a line enables the remove button, and removing it leaves nothing selected,
            // so the button is disabled again.
            QTest::mouseClick(box->viewport(), Qt::LeftButton, {},
                              box->visualItemRect(box->item(0)).center());
            EXPECT_TRUE(child<QPushButton>(w, "ClearButton")->isEnabled());
            clickButton(w, "ClearButton");
            EXPECT_FALSE(child<QPushButton>(w, "ClearButton")->isEnabled());
        }
        // The line was added with 并且 in front. Now that it stands first, the conjunction is gone
        // from its text.
        EXPECT_EQ(lines(w), QStringList({" 客户名称 不等于 李四"}));
        // F3 confirms the window in the same way as the OK button.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F3);
    });
    // The placeholder was :FIND3 before. The numbers are given anew from the lines that remain,
    // and the values of the removed lines go with them.
    EXPECT_EQ(dialog.GetFindCondition(), QStringList({"CLIENT_NAME <> :FIND1"}));
    EXPECT_EQ(dialog.GetFindParams(), QVariantList({"李四"}));
    EXPECT_EQ(matchingRows(dialog.FindCondition()), std::vector<int>({1, 3, 4, 5}));
}

TEST_F(FindFormDialogTest, AllDataEmptiesTheConditionsAndIsOfferedOnlyWithATableName) {
    run([&](QWidget* w) {
        // A line is added first so that the button has something to discard. The conditions and
        // values below must be empty in spite of it.
        addText(w, "客户名称", "等于", "张三");
        EXPECT_TRUE(child<QPushButton>(w, "AllDataButton")->isVisible());
        clickButton(w, "AllDataButton");
    });
    EXPECT_TRUE(dialog.GetFindAllData());
    EXPECT_TRUE(dialog.GetFindCondition().isEmpty());
    EXPECT_TRUE(dialog.GetFindParams().isEmpty());
    EXPECT_TRUE(dialog.FindCondition().IsEmpty());

    dialog.FindTableName.clear();
    run([&](QWidget* w) {
        EXPECT_FALSE(child<QPushButton>(w, "AllDataButton")->isVisible());
        addText(w, "客户名称", "等于", "张三");
        clickButton(w, "SureButton");
    });
    EXPECT_FALSE(dialog.GetFindAllData());
    // One condition means that the line entered before "全部数据" did not come back in the second run.
    EXPECT_EQ(dialog.GetFindCondition().size(), 1);
}

TEST_F(FindFormDialogTest, TheTextBoxKeepsNoSeparatorAndNumberFieldsOfferNoLike) {
    run([&](QWidget* w) {
        auto* text = child<QLineEdit>(w, "TextEdit");
        auto* relations = child<QComboBox>(w, "ComboBox2");
        chooseItem(child<QComboBox>(w, "ComboBox1"), "客户名称");
        // A semicolon drops itself and what stands before it, so "def" remains from "abc;def".
        typeInto(text, "abc;def");
        EXPECT_EQ(text->text(), "def");
        text->clear();
        typeInto(text, "张 三 ");
        // Blanks inside and at the end of the text are kept.
        EXPECT_EQ(text->text(), "张 三 ");
        text->clear();
        // A question mark works the other way round: the text before it stays, and the mark and
        // what follows are cut.
        QApplication::clipboard()->setText("abc?def");
        // The paste key goes to the box itself, so the text passes through the same filter as
        // typed text.
        focusTo(text);
        QTest::keyClick(text, Qt::Key_V, Qt::ControlModifier);
        EXPECT_EQ(text->text(), "abc");
        text->clear();
        // Full-width and plain semicolons both count as separators, and of several parts the last
        // one stays.
        QApplication::clipboard()->setText("a；b；c;d;e;f;g");
        QTest::keyClick(text, Qt::Key_V, Qt::ControlModifier);
        EXPECT_EQ(text->text(), "g");

        // "相似" is chosen on purpose. The number field does not offer it, so after the change the
        // relation is blank rather than moved to a neighbour, and the text box is emptied.
        chooseItem(relations, "相似");
        chooseItem(child<QComboBox>(w, "ComboBox1"), "金额");
        EXPECT_EQ(items(relations), QStringList({"等于", "不等于", "小于等于", "大于等于"}));
        EXPECT_EQ(relations->currentText(), "");
        EXPECT_TRUE(text->text().isEmpty());
        // The letter is dropped while the digits and the point stay, which turns "1a2.5" into
        // "12.5".
        typeInto(text, "1a2.5");
        EXPECT_EQ(text->text(), "12.5");
        chooseItem(child<QComboBox>(w, "ComboBox1"), "客户名称");
        EXPECT_EQ(items(relations), QStringList({"相似", "等于", "不等于", "小于等于", "大于等于"}));
        clickButton(w, "CloseButton");
    });
}

TEST_F(FindFormDialogTest, PickCodesCheckThePickAndKeepTheHandlersCondition) {
    // The handler below captures these by reference, so the script sets the next answer by
    // assigning them before it raises the pick.
    QString answerId, answerValue;
    QVariantList answerParams;
    int raised = 0;
    // The handler stands for the pick window. It fills value with the text to show, id with the
    // key or a whole condition, and params with the values of that condition. Id and params must
    // arrive empty each time, so that an earlier pick cannot leak into this one.
    dialog.PopupWindow = [&](QString& value, QString& id, QString& field, QVariantList& params) {
        ++raised;
        EXPECT_TRUE(id.isEmpty());
        EXPECT_TRUE(params.isEmpty());
        // An empty answer plays the operator who leaves the pick window without choosing.
        if (answerId.isEmpty()) return;
        EXPECT_TRUE(field == "TYPE_NAME" || field == "PHONE");
        value = answerValue;
        id = answerId;
        params = answerParams;
    };
    run([&](QWidget* w) {
        auto* value = child<QLineEdit>(w, "DateEdit");
        chooseItem(child<QComboBox>(w, "ComboBox1"), "产品类型");
        chooseItem(child<QComboBox>(w, "ComboBox2"), "等于");
        // The typed name equals a real type name, yet it is refused, because typing supplies no
        // TYPE_ID to compare with.
        typeInto(value, "冰箱");
        EXPECT_EQ(messageAfter(w, "DownButton", t.messages), "必须从弹出的窗口里选择一个值");
        answerId = "T02";
        answerValue = "冰箱";
        QTest::keyClick(value, Qt::Key_Return); // Enter in the value box acts as its button
        EXPECT_EQ(raised, 1);
        // The added letter makes the text differ from the picked one. Deleting it restores "冰箱",
        // and the pick is accepted again without a second visit to the window.
        typeInto(value, "x");
        EXPECT_EQ(messageAfter(w, "DownButton", t.messages), "选择出来的值不能改变");
        QTest::keyClick(value, Qt::Key_Backspace);
        clickButton(w, "DownButton");
        EXPECT_EQ(lines(w), QStringList({" 产品类型 等于 冰箱"}));

        // A pick that returns nothing leaves the box as it was.
        chooseItem(child<QComboBox>(w, "ComboBox1"), "电话");
        // For this code the pick supplies the whole condition. The value cannot be typed and the
        // relation is fixed to "等于".
        EXPECT_TRUE(value->isReadOnly());
        EXPECT_FALSE(child<QComboBox>(w, "ComboBox2")->isEnabled());
        EXPECT_EQ(child<QComboBox>(w, "ComboBox2")->currentText(), "等于");
        answerId.clear();
        // Read-only blocks the keyboard but not setText, so the test can place an old value that
        // an abandoned pick must leave alone.
        value->setText("旧值");
        clickValueButton(w);
        EXPECT_EQ(value->text(), "旧值");
        // The phone condition holds an OR; joined with 并且 it still needs both.
        answerId = "PHONE LIKE ? OR PHONE LIKE ?";
        answerValue = "111";
        // One value for each question mark in the condition above, in the same order. The blanks
        // are part of the patterns, as the phone numbers in the table stand between blanks.
        answerParams = {"% 111 %", "% 111"};
        clickValueButton(w);
        EXPECT_EQ(value->text(), "111");
        check(w, "AndButton");
        clickButton(w, "DownButton");
        clickButton(w, "SureButton");
    });
    // The first line compares TYPE_ID with the picked key and takes :FIND1, so the two question
    // marks become 2 and 3. Without the brackets, AND would bind to the first PHONE test alone and
    // rows such as 1 and 4 could slip in.
    EXPECT_EQ(dialog.GetFindCondition(),
              QStringList({"TYPE_ID = :FIND1", " and (PHONE LIKE :FIND2 OR PHONE LIKE :FIND3)"}));
    // Rows 1 and 4 have the phone 111, only row 2 and 5 the type T02: nothing satisfies both.
    EXPECT_TRUE(matchingRows(dialog.FindCondition()).empty());
    QString display;
    dialog.GetFindDisplayText(display);
    EXPECT_EQ(display, " 产品类型 等于 冰箱 并且  电话 等于 111");
}

TEST_F(FindFormDialogTest, EnterMovesThroughTheInputsAndFieldIndexPositionsTheList) {
    dialog.FieldIndex = 1;      // 金额
    dialog.ConnectionIndex = 4; // of the five relations, though 相似 leaves for a number
    run([&](QWidget* w) {
        auto* fields = child<QComboBox>(w, "ComboBox1");
        EXPECT_EQ(fields->currentText(), "金额");
        // Index 4 of the full list is "大于等于". In the shorter list for numbers the same relation
        // stands at index 3, so the position has to be carried over by meaning.
        EXPECT_EQ(child<QComboBox>(w, "ComboBox2")->currentText(), "大于等于");
        EXPECT_TRUE(child<QLineEdit>(w, "TextEdit")->isVisible());
        // Enter leads from the field to the relation, then to the value and on to the
        // conjunctions.
        QTest::keyClick(fields, Qt::Key_Return);
        EXPECT_EQ(QApplication::focusWidget(), child<QWidget>(w, "ComboBox2"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        EXPECT_EQ(QApplication::focusWidget(), child<QWidget>(w, "TextEdit"));
        typeText(QApplication::focusWidget(), "250.5");
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        EXPECT_EQ(QApplication::focusWidget(), child<QWidget>(w, "AndButton"));
        clickButton(w, "DownButton");
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F3);
    });
    EXPECT_EQ(dialog.GetFindCondition(), QStringList({"AMOUNT >= :FIND1"}));
    // The relation includes equality: row 2 has exactly 250.5 and row 5 has 300.
    EXPECT_EQ(matchingRows(dialog.FindCondition()), std::vector<int>({2, 5}));
}

TEST_F(FindFormDialogTest, TheWindowFillsTheListOfCodeSAndTheInputsTakeTheDialogsColoursAndInputMethod) {
    TFieldsDataArray fields = clientFields();
    // A second entry on CLIENT_NAME under another caption, whose values are chosen from a list
    // instead of typed.
    fields.push_back(findField("CLIENT_NAME", "客户", "C", "S"));
    dialog.SetFindFields(fields);
    // The handler receives the column name of the field and fills the list box passed to it.
    dialog.SelectSQL = [](QString& value, QComboBox* box) {
        EXPECT_EQ(value, "CLIENT_NAME");
        box->addItems({"张三", "李四"});
    };
    dialog.Color = QColor(255, 247, 255);
    dialog.ColorOnFocus = Qt::cyan;
    // With both colours equal, an input that loses the focus must look as it did before it was
    // entered.
    dialog.ColorNotOnFocus = dialog.Color;
    dialog.ImeName = "拼音";
    run([&](QWidget* w) {
        auto* year = child<TXBEdit>(w, "YearEdit");
        EXPECT_EQ(year->ImeName(), "拼音");
        EXPECT_EQ(child<TXBComboBox>(w, "ComboBox3")->ImeName(), "拼音");
        EXPECT_EQ(year->Color(), dialog.Color);
        EXPECT_EQ(year->ColorOnFocus(), QColor(Qt::cyan));
        chooseItem(child<QComboBox>(w, "ComboBox1"), "客户");
        auto* list = child<TXBComboBox>(w, "ComboBox3");
        EXPECT_EQ(items(list), QStringList({"张三", "李四"}));
        // The list turns to the focus colour here and goes back when the relation box is used
        // next.
        focusTo(list);
        EXPECT_EQ(list->Color(), QColor(Qt::cyan));
        chooseItem(child<QComboBox>(w, "ComboBox2"), "等于");
        EXPECT_EQ(list->Color(), dialog.Color);
        chooseItem(list, "李四");
        clickButton(w, "DownButton");
        clickButton(w, "SureButton");
    });
    EXPECT_EQ(matchingRows(dialog.FindCondition()), std::vector<int>({2}));
}

TEST_F(FindFormDialogTest, DateCodesTakeTheirDateFromTheDateWindow) {
    // Today is a global, so the old value is kept and put back at the end for the tests that
    // follow.
    const QString today = Today;
    Today = "2000-08-08";
    dialog.Color = QColor(255, 247, 255);
    run([&](QWidget* w) {
        chooseItem(child<QComboBox>(w, "ComboBox1"), "购买日期");
        chooseItem(child<QComboBox>(w, "ComboBox2"), "等于");
        // A script within a script: the date window opens while the find window is still running,
        // so its script must be queued before the button is clicked.
        scriptNextWindow([&](QWidget* d) {
            EXPECT_EQ(d->windowTitle(), "日期选择窗口");
            auto* form = qobject_cast<TDateForm*>(d);
            ASSERT_NE(form, nullptr);
            EXPECT_EQ(form->button_ok()->text(), "确认[F3]");
            EXPECT_EQ(form->button_close()->text(), "关闭[F12]");
            EXPECT_EQ(form->Calendar()->palette().color(QPalette::Base), dialog.Color);
            QTest::keyClick(d, Qt::Key_F3);
        });
        clickValueButton(w);
        EXPECT_EQ(child<QLineEdit>(w, "DateEdit")->text(), "2000-08-08");
        // The second visit is opened by Enter in the date box and left with F4.
        scriptNextWindow([](QWidget* d) { QTest::keyClick(d, Qt::Key_F4); });
        QTest::keyClick(child<QWidget>(w, "DateEdit"), Qt::Key_Return);
        // No script left over proves that the date window really opened. The unchanged text alone
        // would also fit a window that never appeared.
        EXPECT_EQ(ui::pendingModalScripts(), 0);
        EXPECT_EQ(child<QLineEdit>(w, "DateEdit")->text(), "2000-08-08");
        clickButton(w, "DownButton");
        clickButton(w, "SureButton");
    });
    Today = today;
    // The date is bound as one whole number: 2000 * 10000 + 8 * 100 + 8 = 20000808.
    EXPECT_EQ(dialog.GetFindParams(), QVariantList({20000808}));
    EXPECT_EQ(matchingRows(dialog.FindCondition()), std::vector<int>({1, 5}));
}

// Typed values never change the statement: they are bound, found literally, or refused.
TEST_F(FindFormDialogTest, TypedSqlAndWildcardsAreFoundLiterallyAndChangeNoStatementText) {
    // One input with the ids of the rows it must find; an empty list means that it matches none.
    struct Typed {
        const char* field;
        const char* relation;
        const char* text;
        std::vector<int> rows;
    };
    // Row 4 is named exactly like the first text, row 3 has a percent sign in its name and row 5
    // an underscore. As a wildcard, "%" would match every name instead of row 3 alone.
    const Typed typed[] = {
        {"客户名称", "等于", "' OR 1=1 --", {4}}, {"客户名称", "相似", "' OR 1=1 --", {4}},
        {"客户名称", "相似", "%", {3}},           {"客户名称", "相似", "_", {5}},
        {"客户名称", "相似", "\\", {}},           {"审核状态", "等于", "x'; DROP TABLE FIND_CLIENT; --", {}}};
    QStringList statements;
    for (const Typed& k : typed) {
        SCOPED_TRACE(k.text);
        // Lines survive from one run to the next, so the previous one must go. Otherwise the new
        // line would need a conjunction and the count below would be wrong.
        dialog.ClearFindDialog();
        run([&](QWidget* w) {
            chooseItem(child<QComboBox>(w, "ComboBox1"), k.field);
            chooseItem(child<QComboBox>(w, "ComboBox2"), k.relation);
            QLineEdit* box = child<QLineEdit>(w, "TextEdit");
            // For 审核状态 the value goes into the other box, and the text box is hidden.
            if (!box->isVisible()) box = child<QLineEdit>(w, "DateEdit");
            box->setText(k.text); // as pasted, the filter of the text box aside
            clickButton(w, "DownButton");
            clickButton(w, "SureButton");
        });
        // This must hold before first() is called on the list below, so it ends the test rather
        // than just noting a failure.
        ASSERT_EQ(dialog.GetFindCondition().size(), 1);
        EXPECT_EQ(dialog.GetFindParams().size(), 1);
        statements << dialog.GetFindCondition().first();
        EXPECT_EQ(matchingRows(dialog.FindCondition()), k.rows);
    }
    EXPECT_EQ(statements[0], "CLIENT_NAME = :FIND1");
    // Entries 1 to 4 share the field and "相似" and differ in the value. Equal statements show that
    // the value does not reach the text.
    for (int i = 2; i < 5; ++i)
        EXPECT_EQ(statements[i], statements[1]);
    EXPECT_EQ(statements[5], "STATUS = :FIND1");
    // The five rows are still there, so the DROP TABLE in the last input stayed a mere value.
    EXPECT_EQ(t.value("SELECT COUNT(*) FROM FIND_CLIENT").toInt(), 5);

    // A number compared with a text that is no number is refused before anything is added.
    dialog.ClearFindDialog();
    const bool ok = run([&](QWidget* w) {
        chooseItem(child<QComboBox>(w, "ComboBox1"), "金额");
        chooseItem(child<QComboBox>(w, "ComboBox2"), "等于");
        child<QLineEdit>(w, "TextEdit")->setText("1 OR 1=1");
        clickButton(w, "DownButton");
        EXPECT_EQ(child<QListWidget>(w, "ListBox1")->count(), 0);
        clickButton(w, "CloseButton");
    });
    EXPECT_FALSE(ok);
    EXPECT_EQ(t.messages.last(), "'1 OR 1=1' 不是有效的数值");
}

} // namespace
