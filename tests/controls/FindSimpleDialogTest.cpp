// The single-condition find window driven by key and mouse events.
#include <gtest/gtest.h>

#include "controls/FindSimpleDialog.h"
#include "controls/XBFindSimpleForm.h"
#include "core/ErrorHandler.h"
#include "tests/controls/FindTestSupport.h"
#include "tests/support/TestDatabase.h"
#include "tests/support/WidgetEvents.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace {

class FindSimpleDialogTest : public ::testing::Test {
protected:
    void SetUp() override {
        createFindFixture(t);
        InstallApplicationExceptionHandler();
        // The column of the second field opens a subquery and leaves its bracket open; the find
        // code "LS" makes the condition close it. The third field holds its dates in a text column
        // but is searched as a date.
        dialog.SetSimpleFindFields(
            {findField("CLIENT_NAME", "客户名称", "C", "T"),
             findField("A.ID IN (SELECT ID FROM FIND_CLIENT WHERE AMOUNT", "金额", "N", "LS"),
             findField("BUY_TEXT", "购买日期", "C", "D", {}, "A")});
        dialog.FindTableName = "FIND_CLIENT";
    }
    bool run(std::function<void(QWidget*)> script) {
        scriptNextWindow(std::move(script));
        return dialog.ExecuteSimpleFindDialog();
    }
    // Packs the text and the values of the dialog into a TFindCondition, so that matchingRows can
    // run it. The display text stays empty because the query does not use it.
    TFindCondition condition() const {
        QString text;
        dialog.GetSimpleFindCondition(text);
        return {text, dialog.GetSimpleFindParams(), {}};
    }
    TestDatabase t;
    TFindSimpleFormDialog dialog;
};

TEST_F(FindSimpleDialogTest, OkBuildsOneConditionAndASecondOpeningKeepsTheInputs) {
    dialog.FieldIndex = 1;
    // Index 4 counts in the full list of five relations, so it means "大于等于" even though a number
    // field does not offer "相似".
    dialog.ConnectionIndex = 4;
    EXPECT_TRUE(run([&](QWidget* w) {
        EXPECT_EQ(w->font().family(), "宋体");
        EXPECT_EQ(w->font().pointSize(), 9);
        EXPECT_EQ(child<QComboBox>(w, "ComboBox1")->currentText(), "金额");
        EXPECT_EQ(child<QComboBox>(w, "ComboBox2")->currentText(), "大于等于");
        // There is no button for adding lines here. OK builds the one condition straight from the
        // inputs.
        EXPECT_EQ(w->findChild<QWidget*>("DownButton"), nullptr);
        // Enter and Right move on, Left moves back.
        auto* fields = child<QWidget>(w, "ComboBox1");
        focusTo(fields);
        QTest::keyClick(fields, Qt::Key_Right);
        EXPECT_EQ(QApplication::focusWidget(), child<QWidget>(w, "ComboBox2"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        EXPECT_EQ(QApplication::focusWidget(), child<QWidget>(w, "TextEdit"));
        // The text box is still empty, so Left has no character to pass and goes back to the
        // relation.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Left);
        EXPECT_EQ(QApplication::focusWidget(), child<QWidget>(w, "ComboBox2"));
        typeInto(child<QLineEdit>(w, "TextEdit"), "250");
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F3);
    }));
    EXPECT_FALSE(dialog.GetSimpleFindAllData());
    // "LS" closes its bracket without a blank here.
    EXPECT_EQ(condition().Text, "A.ID IN (SELECT ID FROM FIND_CLIENT WHERE AMOUNT >= :FIND1)");
    EXPECT_EQ(dialog.GetSimpleFindParams(), QVariantList({250.0}));
    EXPECT_EQ(matchingRows(condition()), std::vector<int>({2, 5}));

    // These would select 客户名称 and "等于". The second opening must ignore them and show what was
    // entered before, so the indexes count for the first opening alone.
    dialog.FieldIndex = 0;
    dialog.ConnectionIndex = 1;
    EXPECT_TRUE(run([&](QWidget* w) {
        EXPECT_EQ(child<QComboBox>(w, "ComboBox1")->currentText(), "金额");
        EXPECT_EQ(child<QComboBox>(w, "ComboBox2")->currentText(), "大于等于");
        EXPECT_EQ(child<QLineEdit>(w, "TextEdit")->text(), "250");
        clickButton(w, "AllDataButton");
    }));
    EXPECT_TRUE(dialog.GetSimpleFindAllData());
}

TEST_F(FindSimpleDialogTest, RefusalsKeepTheWindowOpenAndDatesAlwaysCompareAsNumbers) {
    EXPECT_TRUE(run([&](QWidget* w) {
        // The checks run from left to right: field, relation, value. A refusal leaves the window
        // open, so a single run can go through all three and then succeed.
        EXPECT_EQ(messageAfter(w, "SureButton", t.messages), "必须有一个查找字段");
        EXPECT_TRUE(w->isVisible());
        chooseItem(child<QComboBox>(w, "ComboBox1"), "购买日期");
        EXPECT_EQ(messageAfter(w, "SureButton", t.messages), "必须有一个查找关系");
        chooseItem(child<QComboBox>(w, "ComboBox2"), "大于等于");
        EXPECT_EQ(messageAfter(w, "SureButton", t.messages), "必须有一个查找的日期");
        EXPECT_TRUE(w->isVisible());
        typeInto(child<QLineEdit>(w, "DateEdit"), "2000-11-15");
        clickButton(w, "SureButton");
    }));
    // Year, month and day are joined into one number, which keeps the order of the dates:
    // 2000-11-15 becomes 20001115. Row 3 with 20010120 is larger, and row 2 matches by equality.
    EXPECT_EQ(condition().Text,
              "(10000 * EXTRACT(YEAR FROM A.BUY_TEXT) + 100 * EXTRACT(MONTH FROM A.BUY_TEXT)) + "
              "EXTRACT(DAY FROM A.BUY_TEXT) >= :FIND1");
    EXPECT_EQ(dialog.GetSimpleFindParams(), QVariantList({20001115}));
    EXPECT_EQ(matchingRows(condition()), std::vector<int>({2, 3}));
}

TEST_F(FindSimpleDialogTest, TheTextBoxCutsBeforeAFullWidthQuestionMark) {
    run([&](QWidget* w) {
        chooseItem(child<QComboBox>(w, "ComboBox1"), "客户名称");
        auto* text = child<QLineEdit>(w, "TextEdit");
        // The filter also works on text set by the program, not just on keys. It cuts at the
        // full-width mark and keeps what stands before it.
        text->setText("张三？x"); // as pasted
        EXPECT_EQ(text->text(), "张三");
        clickButton(w, "CloseButton");
    });
}

TEST_F(FindSimpleDialogTest, Big5UsesItsOwnFontAlsoInTheDateWindow) {
    // The language is set before the window opens, so the window is expected to come up in its
    // font.
    dialog.Language = BIG5;
    run([&](QWidget* w) {
        EXPECT_EQ(w->font().family(), "新細明體");
        EXPECT_EQ(w->font().pointSize(), 11);
        chooseItem(child<QComboBox>(w, "ComboBox1"), "购买日期");
        // Queued before the value button is clicked, since the click opens the date window at
        // once.
        scriptNextWindow([](QWidget* d) {
            EXPECT_EQ(d->font().family(), "新細明體");
            EXPECT_EQ(d->font().pointSize(), 11);
            QTest::keyClick(d, Qt::Key_F4);
        });
        clickValueButton(w);
        // The font checks of the date window sit in its script. With none pending, they have
        // really run.
        EXPECT_EQ(ui::pendingModalScripts(), 0);
        clickButton(w, "CloseButton");
    });
}

} // namespace
