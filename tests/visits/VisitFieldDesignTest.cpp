// The return-visit field designer: its proposals, and a slot confirmed over them.
#include "controls/XBComboBox.h"
#include "controls/XBEdit.h"
#include "core/Globals.h"
#include "platform/db/Query.h"
#include "tests/support/FieldDesignerDriver.h"
#include "tests/support/TestDatabase.h"
#include "tests/support/WidgetEvents.h"
#include "tests/support/WindowScripts.h"
#include "visits/SelectClientDemandFieldForm.h"
#include "visits/SetClientDemandFieldForm.h"
#include "visits/VisitFieldDictionary.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {

// Each test starts with its own database and drives the designer through w: open() shows it, and
// slot() opens one slot's window and runs the given steps in it.
class DemandDesignerTest : public ::testing::Test {
protected:
    // The title is a global, so it is cleared here to keep one test's title out of the next.
    ~DemandDesignerTest() override { DemandTitle.clear(); }

    // Declared before the driver, so the database exists first and is destroyed last.
    TestDatabase t;
    FieldDesignerDriver<TSetClientDemandFieldForm, TSelectClientDemandFieldForm> w{
        FieldDictionarySelectSql(DemandFieldDictionary)};
};

TEST_F(DemandDesignerTest, TheRedHintStandsAtLeft185Top138AndFitsItsPanel) {
    // Must be set before opening: the designer puts it in front of its window title, as in
    // 回访资料字段设置窗口.
    DemandTitle = QStringLiteral("回访");
    w.open();
    auto* hint = w.designer->findChild<QLabel*>("Label10");
    // The lines below dereference the pointer, so a missing label has to end the test here.
    ASSERT_NE(hint, nullptr);
    EXPECT_EQ(hint->text(), "备注字段和字符字段12 可以输入160英文字符,其他字符字段可以输入50个英文字符");
    EXPECT_EQ(hint->pos(), QPoint(185, 138));
    EXPECT_EQ(hint->palette().color(QPalette::WindowText), QColor(Qt::red));
    // The label must be at least as wide as its text in the current font, or the hint would be cut
    // off.
    EXPECT_GE(hint->width(), hint->fontMetrics().horizontalAdvance(hint->text()));
    // QRect counts its right and bottom edges as the last pixel inside, hence the width and height
    // less one.
    EXPECT_LE(hint->geometry().right(), hint->parentWidget()->width() - 1);
    EXPECT_LE(hint->geometry().bottom(), hint->parentWidget()->height() - 1);
}

TEST_F(DemandDesignerTest, ProposalsAndAConfirmedSlot) {
    DemandTitle = QStringLiteral("回访");
    w.open();
    EXPECT_EQ(w.designer->windowTitle(), "回访资料字段设置窗口");
    // The dictionary is still empty here, so field and caption are the slot's own proposal. A time
    // field has a fixed input kind, which locks that choice.
    w.slot(6, [](TSelectClientDemandFieldForm& d) {
        EXPECT_EQ(d.FieldChoice->currentText(), "2时间字段");
        EXPECT_EQ(d.CaptionEdit->text(), "结束时间");
        EXPECT_FALSE(d.KindChoice->isEnabled());
        clickButton(d.Button_ok);
    });
    // The table was empty before, so the single value read is the row just confirmed: the column,
    // kind D, slot 6.
    EXPECT_EQ(t.value("SELECT FIELD_NAME || '|' || FIELD_FIND_TYPE || '|' || FIELD_ORDER FROM "
                      "SYS_CLIENT_DEMAND_FIELD_TABLE")
                  .toString(),
              "TRANSACT_DATE_TIME|D|6");
    // Slots run four to a row, with rows 20 pixels apart. Slot 6 is the second box of the second
    // row: x is 264, y is 10 + 20 = 30.
    EXPECT_EQ(w.designer->PreviewBox("TRANSACT_DATE_TIME", "D")->geometry(), QRect(264, 30, 135, 20));
    EXPECT_TRUE(w.designer->FieldsChanged);

    // Opened again so that the proposals are now made over a dictionary that already has a row.
    w.open();
    // Over rows: slot 2 proposes the visit time, slot 3 the client's name, which is no choice.
    w.slot(2, [](TSelectClientDemandFieldForm& d) {
        EXPECT_EQ(d.FieldChoice->currentText(), "1时间字段");
        EXPECT_EQ(d.CaptionEdit->text(), "回访时间");
        clickButton(d.Button_close);
    });
    w.slot(3, [](TSelectClientDemandFieldForm& d) {
        EXPECT_EQ(d.FieldChoice->currentText(), "");
        EXPECT_EQ(d.CaptionEdit->text(), "客户名称");
        // A caption alone is not enough: without a chosen field the slot is refused with a message
        // and its window stays open, so it has to be closed by hand.
        clickButton(d.Button_ok);
        EXPECT_TRUE(d.isVisible());
        clickButton(d.Button_close);
    });
    EXPECT_EQ(t.messages.texts(), QStringList{"必须选择一个字段"});
    // Slot 21 stands apart from the numbered grid of 20 and proposes the note field.
    w.slot(21, [](TSelectClientDemandFieldForm& d) {
        EXPECT_EQ(d.FieldChoice->currentText(), "备注字段");
        clickButton(d.Button_close);
    });
}

TEST_F(DemandDesignerTest, TheSeededDictionaryAndTheDateTimesInSlotOne) {
    // Seeding reports true when it fills the empty table and false on the second call, when rows
    // are already there.
    ASSERT_TRUE(SeedDemandFieldTable());
    EXPECT_FALSE(SeedDemandFieldTable());
    // The inner select sorts by slot for the joined text. Each entry reads column, slot, kind:
    // DEMAND_ID@1T is the number in slot 1, typed in.
    EXPECT_EQ(t.value("SELECT GROUP_CONCAT(FIELD_NAME || '@' || FIELD_ORDER || FIELD_FIND_TYPE, ' ') FROM "
                      "(SELECT * FROM SYS_CLIENT_DEMAND_FIELD_TABLE ORDER BY FIELD_ORDER)")
                  .toString(),
              "DEMAND_ID@1T DEMAND_DATE_TIME@2D TRANSACT_DATE_TIME@3D DEMAND_TEXT_FIELD1@4T "
              "DEMAND_TEXT_FIELD2@5T DEMAND_TEXT_NOTE@21T");
    w.open();
    const QStringList captions{"回访编号", "回访时间", "结束时间", "客户反馈", "处理结果"};
    // Slots count from 1 and the captions from 0, hence n - 1. The seed fills slots 1 to 5, and 6
    // to 20 stay undefined.
    for (int n = 1; n <= 20; ++n)
        EXPECT_EQ(w.designer->SpeedButton[n]->text(), n <= 5 ? captions[n - 1] : "未定义") << n;
    EXPECT_EQ(w.designer->SpeedButton[21]->text(), "备注");
    // Slot 3 is the third box of the first row, so y stays at 10.
    EXPECT_EQ(w.designer->PreviewBox("TRANSACT_DATE_TIME", "D")->geometry(), QRect(466, 10, 135, 20));

    // The visit's date-and-time columns may stand in slot 1, over the number's box; a date column
    // may not.
    t.exec("UPDATE SYS_CLIENT_DEMAND_FIELD_TABLE SET FIELD_ORDER = 1 WHERE FIELD_NAME = 'DEMAND_DATE_TIME'");
    t.exec(
        "INSERT INTO SYS_CLIENT_DEMAND_FIELD_TABLE (FIELD_NAME, FIELD_DISPLAY_NAME, FIELD_FIND_TYPE, "
        "FIELD_ORDER) VALUES ('DEMAND_DATE_FIELD1','日期一','D',1),('DEMAND_NUMBER_FIELD2','数量','T',20)");
    // The rows were changed behind the designer's back; opening it again makes it lay the boxes
    // out from them.
    w.open();
    QWidget* start = w.designer->PreviewBox("DEMAND_DATE_TIME", "D");
    EXPECT_EQ(start->geometry(), QRect(63, 10, 135, 20));
    EXPECT_EQ(w.designer->PreviewBox("DEMAND_ID", "T")->geometry(), QRect(63, 10, 135, 20));
    // Qt draws later children over earlier siblings, so the higher index is the box in front. Both
    // boxes have the same geometry, and only this order decides which one is seen.
    const QObjectList& stack = start->parentWidget()->children();
    EXPECT_GT(stack.indexOf(start), stack.indexOf(w.designer->PreviewBox("DEMAND_ID", "T"))); // in front
    // A box without a valid place is parked at y 1000, below the visible panel.
    EXPECT_EQ(w.designer->PreviewBox("DEMAND_DATE_FIELD1", "D")->y(), 1000);
    // Slot 20 is the fourth box of the fifth row: y is 10 + 4 * 20 = 90.
    EXPECT_EQ(w.designer->PreviewBox("DEMAND_NUMBER_FIELD2", "T")->geometry(), QRect(668, 90, 135, 20));
}

// Tab runs by slot through the boxes in sight, from the one focused at opening, and on to the
// buttons; the parked boxes and the disabled combo edits take no focus.
TEST_F(DemandDesignerTest, TabRunsBySlotThroughThePreviewBoxesInSight) {
    // With the rows added below, slots 1, 4, 5, 9, 12 and 21 hold typed boxes, while 2, 3 and 7
    // hold disabled combo edits that Tab must pass over.
    SeedDemandFieldTable();
    t.exec("INSERT INTO SYS_CLIENT_DEMAND_FIELD_TABLE (FIELD_NAME, FIELD_DISPLAY_NAME, FIELD_FIND_TYPE, "
           "FIELD_ORDER) VALUES ('DEMAND_NUMBER_FIELD1','数量','T',12),('DEMAND_TEXT_FIELD3','类别','DT',7),"
           "('DEMAND_TEXT_FIELD6','说明','T',9)");
    TSetClientDemandFieldForm& d = w.open();
    for (const char* column : {"DEMAND_DATE_TIME", "DEMAND_DATE_FIELD1"})
        EXPECT_FALSE(d.PreviewBox(column, "D")->isEnabled()) << column;
    EXPECT_FALSE(d.PreviewBox("DEMAND_TEXT_FIELD3", "DT")->isEnabled());
    EXPECT_EQ(d.PreviewBox("DEMAND_DATE_TIME", "D")->objectName(), "XBDBComboEdit_DEMAND_DATE");
    EXPECT_EQ(d.PreviewBox("DEMAND_DATE_TIME", "D")->parentWidget()->objectName(), "Panel3");
    // The box focused at opening is noted before the first Tab, so eight Tabs give nine names and
    // the last one closes the circle.
    QStringList order{QApplication::focusWidget()->objectName()};
    for (int i = 0; i < 8; ++i) {
        QWidget* focus = QApplication::focusWidget();
        QTest::keyClick(focus, Qt::Key_Tab);
        focus = QApplication::focusWidget();
        order << focus->objectName();
        // A parked box at y 1000 would fail here, which shows that the focus stays within sight.
        EXPECT_LE(focus->geometry().bottom(), focus->parentWidget()->height())
            << focus->objectName().toStdString();
    }
    EXPECT_EQ(order, QStringList({"XBDBEdit_DEMAND_ID", "XBDBEdit_TEXT_FIELD1", "XBDBEdit_TEXT_FIELD2",
                                  "XBDBEdit_TEXT_FIELD6", "XBDBEdit_NUMBER_FIELD1", "XBDBEdit_TEXT_NOTE",
                                  "BitBtn1", "Button_Close", "XBDBEdit_DEMAND_ID"}));

    // A box covered by the one a slot placed over it leaves the chain.
    w.slot(9, [](TSelectClientDemandFieldForm& slot) {
        chooseComboItem(slot.FieldChoice, "7字符字段");
        clickButton(slot.Button_ok);
    });
    EXPECT_EQ(d.PreviewBox("DEMAND_TEXT_FIELD7", "T")->geometry(), QRect(63, 50, 135, 20));
    // Starts from slot 5, so the next Tab has to reach slot 9, where the new box now covers that
    // of DEMAND_TEXT_FIELD6.
    focusTo(d.PreviewBox("DEMAND_TEXT_FIELD2", "T"));
    order.clear();
    for (int i = 0; i < 3; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        order << QApplication::focusWidget()->objectName();
    }
    EXPECT_EQ(order, QStringList({"XBDBEdit_TEXT_FIELD7", "XBDBEdit_NUMBER_FIELD1", "XBDBEdit_TEXT_NOTE"}));
    EXPECT_TRUE(t.messages.texts().isEmpty()) << t.messages.texts().join('|').toStdString();
}

// What a slot writes for each kind of column and input kind, and a slot given another column under
// its caption.
TEST_F(DemandDesignerTest, WhatASlotWrites) {
    SeedDemandFieldTable();
    w.open();
    struct Case {
        int slot;
        QString caption, choice, kind, written;
    };
    // The written text is column, type, width, display width and kind. Text fields get 50 and 20
    // and keep the chosen kind, DT or T; number and date fields get 0 and 10 and a kind of their
    // own, T or D.
    for (const Case& c : {Case{8, "类别", "3字符字段", "选择输入", "DEMAND_TEXT_FIELD3|String|50|20|DT"},
                          Case{9, "说明", "4字符字段", "直接输入", "DEMAND_TEXT_FIELD4|String|50|20|T"},
                          Case{10, "数量", "1数据字段", "", "DEMAND_NUMBER_FIELD1|Float|0|10|T"},
                          Case{11, "日期", "1日期字段", "", "DEMAND_DATE_FIELD1|Date|0|10|D"}}) {
        w.slot(c.slot, [&](TSelectClientDemandFieldForm& d) {
            w.setCaption(d, c.caption);
            chooseComboItem(d.FieldChoice, c.choice);
            // An empty kind in the case stands for a locked choice: only the two text fields let
            // the user pick one.
            EXPECT_EQ(d.KindChoice->isEnabled(), !c.kind.isEmpty()) << c.slot;
            if (!c.kind.isEmpty()) chooseComboItem(d.KindChoice, c.kind);
            clickButton(d.Button_ok);
        });
        EXPECT_EQ(t.value("SELECT FIELD_NAME || '|' || FIELD_TYPE || '|' || FIELD_WIDTH || '|' || "
                          "FIELD_DISPLAY_WIDTH || '|' || FIELD_FIND_TYPE FROM SYS_CLIENT_DEMAND_FIELD_TABLE "
                          "WHERE FIELD_ORDER = ?",
                          {c.slot})
                      .toString(),
                  c.written);
    }
    // Slot 4's column replaced under the same caption: one row in the slot.
    w.slot(4, [](TSelectClientDemandFieldForm& d) {
        EXPECT_EQ(d.CaptionEdit->text(), "客户反馈");
        chooseComboItem(d.FieldChoice, "5字符字段");
        clickButton(d.Button_ok);
    });
    EXPECT_EQ(t.value("SELECT GROUP_CONCAT(FIELD_NAME || '|' || FIELD_DISPLAY_NAME) FROM "
                      "SYS_CLIENT_DEMAND_FIELD_TABLE WHERE FIELD_ORDER = 4")
                  .toString(),
              "DEMAND_TEXT_FIELD5|客户反馈");
    // Six seeded rows and four added ones make ten; the replaced column in slot 4 took over its
    // row's place and added none.
    EXPECT_EQ(t.value("SELECT COUNT(*) FROM SYS_CLIENT_DEMAND_FIELD_TABLE").toInt(), 10);
    EXPECT_TRUE(t.messages.texts().isEmpty()) << t.messages.texts().join('|').toStdString();
}

// Opened on its row, a slot shows the row; a number field leaves its input kind free, yet stays typed.
TEST_F(DemandDesignerTest, ASlotOpensOnItsRow) {
    SeedDemandFieldTable();
    t.exec(
        "INSERT INTO SYS_CLIENT_DEMAND_FIELD_TABLE (FIELD_NAME, FIELD_DISPLAY_NAME, FIELD_TYPE, FIELD_WIDTH, "
        "FIELD_DISPLAY_WIDTH, FIELD_FIND_TYPE, FIELD_ORDER_TYPE, FIELD_ORDER) VALUES "
        "('DEMAND_TEXT_FIELD3', '类别', 'String', 50, 20, 'DT', '是', 7), "
        "('DEMAND_NUMBER_FIELD2', '数量', 'Float', 0, 10, 'T', '否', 10)");
    w.open();
    // The stored codes come back as words: DT as 选择输入, and 是 in FIELD_ORDER_TYPE as a ticked sort
    // box.
    w.slot(7, [](TSelectClientDemandFieldForm& d) {
        EXPECT_EQ(d.CaptionEdit->text(), "类别");
        EXPECT_EQ(d.FieldChoice->currentText(), "3字符字段");
        EXPECT_EQ(d.KindChoice->currentText(), "选择输入");
        EXPECT_TRUE(d.KindChoice->isEnabled());
        EXPECT_TRUE(d.SortKeyBox->isChecked());
        EXPECT_EQ(QApplication::focusWidget(), d.CaptionEdit);
        clickButton(d.Button_close);
    });
    w.slot(10, [](TSelectClientDemandFieldForm& d) {
        EXPECT_EQ(d.FieldChoice->currentText(), "2数据字段");
        EXPECT_EQ(d.KindChoice->currentText(), "直接输入");
        ASSERT_TRUE(d.KindChoice->isEnabled());
        // The choice is accepted on screen, but confirming still stores T, because a number field
        // is always typed.
        chooseComboItem(d.KindChoice, "选择输入");
        clickButton(d.Button_ok);
    });
    EXPECT_EQ(t.value("SELECT FIELD_FIND_TYPE FROM SYS_CLIENT_DEMAND_FIELD_TABLE WHERE FIELD_ORDER = 10")
                  .toString(),
              "T");
    // Chosen in the list, a number field locks its input kind.
    w.slot(11, [](TSelectClientDemandFieldForm& d) {
        // The kind is set before the field, so that choosing the number field can be seen to put
        // it back to 直接输入.
        chooseComboItem(d.KindChoice, "选择输入");
        chooseComboItem(d.FieldChoice, "3数据字段");
        EXPECT_EQ(d.KindChoice->currentText(), "直接输入");
        EXPECT_FALSE(d.KindChoice->isEnabled());
        clickButton(d.Button_close);
    });
    EXPECT_TRUE(t.messages.texts().isEmpty()) << t.messages.texts().join('|').toStdString();
}

// Keys typed into the focused boxes: a kind typed into the kind list, a typed kind that is none,
// and Escape, which confirms (an empty caption clears the slot).
TEST_F(DemandDesignerTest, TypedKindsAndEscape) {
    SeedDemandFieldTable();
    w.open();
    w.slot(8, [&](TSelectClientDemandFieldForm& d) {
        w.setCaption(d, "约定");
        focusTo(d.FieldChoice);
        // Typed in two parts: 1日期 names no field yet, so the kind stays free. Once the text reads
        // 1日期字段 it is recognised, and the kind is set and locked.
        typeText(d.FieldChoice, "1日期");
        EXPECT_TRUE(d.KindChoice->isEnabled());
        typeText(d.FieldChoice, "字段");
        EXPECT_EQ(d.KindChoice->currentText(), "选择输入");
        EXPECT_FALSE(d.KindChoice->isEnabled());
        // Escape must store the slot and not discard it, which the row read below proves.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        EXPECT_FALSE(d.isVisible());
    });
    EXPECT_EQ(t.value("SELECT FIELD_NAME || FIELD_FIND_TYPE FROM SYS_CLIENT_DEMAND_FIELD_TABLE WHERE "
                      "FIELD_ORDER = 8")
                  .toString(),
              "DEMAND_DATE_FIELD1D");
    EXPECT_EQ(w.designer->SpeedButton[8]->text(), "约定");
    w.slot(4, [&](TSelectClientDemandFieldForm& d) {
        focusTo(d.FieldChoice);
        // Slot 4 opens on its own field, so the old text is selected first for the typing to
        // replace it.
        d.FieldChoice->lineEdit()->selectAll();
        typeText(d.FieldChoice, "13字符字段");
        clickButton(d.Button_ok);
        EXPECT_TRUE(d.isVisible());
        // The field text is still the refused one, yet Escape raises no second message: with an
        // empty caption the slot is cleared without its field being checked.
        w.setCaption(d, "");
        QTest::keyClick(d.CaptionEdit, Qt::Key_Escape);
        EXPECT_FALSE(d.isVisible());
    });
    EXPECT_EQ(t.messages.texts(), QStringList{"字段类别错误"});
    EXPECT_EQ(t.value("SELECT COUNT(*) FROM SYS_CLIENT_DEMAND_FIELD_TABLE WHERE FIELD_ORDER = 4").toInt(), 0);
    // Clearing removes the row and turns the button's caption back to the one of an unused slot.
    EXPECT_EQ(w.designer->SpeedButton[4]->text(), "未定义");
}

} // namespace
