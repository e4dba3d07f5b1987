// The dispatch field designer and its slot dialog, driven offscreen: the preview, the proposals,
// the fixed slots, what a confirmed slot writes and the dictionary kept whole when a write fails.
#include "controls/XBComboBox.h"
#include "controls/XBDBComboEdit.h"
#include "controls/XBDBEdit.h"
#include "controls/XBEdit.h"
#include "core/ErrorHandler.h"
#include "dispatch/DispatchFieldDictionary.h"
#include "dispatch/SelectClientServerFieldForm.h"
#include "dispatch/SetClientServerFieldForm.h"
#include "platform/ui/Guard.h"
#include "tests/dispatch/DispatchWindowFixture.h"
#include "tests/support/FieldDesignerDriver.h"
#include "tests/support/WidgetEvents.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

namespace {

using Driver = FieldDesignerDriver<TSetClientServerFieldForm, TSelectClientServerFieldForm>;

// A test fills the dictionary table, opens the designer through the driver and scripts the dialog
// of one slot at a time. After a change made by SQL it opens the designer again.
class ServerDesignerTest : public DispatchWindowTest {
protected:
    // Joins one row into a text in the order caption, type, width, display width, input kind,
    // FIELD_ORDER_TYPE and slot, such as 完工|Date|0|10|D|否|14. In SQL one NULL makes the whole
    // joined text NULL, hence the IFNULL for FIELD_ORDER_TYPE. A column with no row gives an empty
    // text.
    QString row(const QString& name) {
        return t
            .value("SELECT FIELD_DISPLAY_NAME || '|' || FIELD_TYPE || '|' || FIELD_WIDTH || '|' || "
                   "FIELD_DISPLAY_WIDTH || '|' || FIELD_FIND_TYPE || '|' || IFNULL(FIELD_ORDER_TYPE, '') || "
                   "'|' || FIELD_ORDER FROM SYS_CLIENT_SERVER_FIELD_TABLE WHERE FIELD_NAME = ?",
                   {name})
            .toString();
    }
    // Every row of the dictionary, column by column.
    QString everything() {
        // QUOTE turns a NULL into the word NULL, so a row with one still counts in the joined
        // text. The result serves for comparing before and after; a table without rows gives an
        // empty text.
        return t
            .value(
                "SELECT GROUP_CONCAT(QUOTE(FIELD_NAME) || QUOTE(FIELD_DISPLAY_NAME) || QUOTE(FIELD_TYPE) || "
                "QUOTE(FIELD_WIDTH) || QUOTE(FIELD_DISPLAY_WIDTH) || QUOTE(FIELD_FIND_TYPE) || "
                "QUOTE(FIELD_ORDER_TYPE) || QUOTE(FIELD_ORDER), ';') FROM SYS_CLIENT_SERVER_FIELD_TABLE")
            .toString();
    }
    int rowsAt(int order) {
        return t.value("SELECT COUNT(*) FROM SYS_CLIENT_SERVER_FIELD_TABLE WHERE FIELD_ORDER = ?", {order})
            .toInt();
    }

    Driver w{FieldDictionarySelectSql(ServerFieldDictionary)};
};

TEST_F(ServerDesignerTest, ThePreviewShowsEachRowInItsSlot) {
    // Slots 1 and 22 have two rows each, so the preview has to cope with a shared slot. The
    // letters are the input kinds: T for typed, DT for picked, D for a date.
    setDictionary({{"SERVER_ID", "T", 1, "派工编号"},
                   {"SERVER_MONEY", "T", 21, "服务费"},
                   {"SERVER_EMPLOYEE_NAME", "DT", 22, "服务人员"},
                   {"SERVER_TEXT_FIELD12", "DT", 5, "类型"},
                   {"SERVER_TEXT_FIELD3", "DT", 22, "区域"},
                   {"CLIENT_PHONE", "T", 23, "电话"},
                   {"ENDPRODUCT_STANDARD", "T", 4, "型号"},
                   {"SERVER_DATE_TIME", "D", 7, "派工时间"},
                   {"SELL_DATE", "D", 9, "销售日期"},
                   {"SERVER_TEXT_NOTE", "T", 12, "备注"},
                   {"SERVER_NUMBER_FIELD1", "T", 1, "数一"}});
    w.open();
    EXPECT_EQ(w.designer->windowTitle(), "售后服务派工单字段设置窗口");
    EXPECT_EQ(w.designer->SpeedButton[1]->text(), "派工编号");
    EXPECT_EQ(w.designer->SpeedButton[21]->text(), "服务费");
    EXPECT_EQ(w.designer->SpeedButton[4]->text(), "型号");
    EXPECT_EQ(w.designer->SpeedButton[7]->text(), "派工时间");
    EXPECT_EQ(w.designer->SpeedButton[2]->text(), "未定义");
    // The note's row says slot 12, yet its caption goes to the last button.
    EXPECT_EQ(w.designer->SpeedButton[29]->text(), "备注");
    // The grid has four columns, at x 63, 264, 466 and 668, and rows 20 apart from y 10. Slot 21
    // is 20 places after the first: 20 / 4 = 5 rows down with no remainder, which gives the first
    // column and y 10 + 5 * 20 = 110. Slot 7 has 6 / 4 = 1 with 2 left over: third column, y 30.
    EXPECT_EQ(w.designer->PreviewBox("SERVER_MONEY", "T")->geometry(), QRect(63, 110, 135, 20));
    EXPECT_EQ(w.designer->PreviewBox("SERVER_TEXT_FIELD12", "DT")->geometry(), QRect(63, 30, 135, 20));
    EXPECT_EQ(w.designer->PreviewBox("SERVER_TEXT_FIELD3", "DT")->geometry(), QRect(264, 110, 135, 20));
    EXPECT_EQ(w.designer->PreviewBox("CLIENT_PHONE", "T")->geometry(), QRect(466, 110, 135, 20));
    EXPECT_EQ(w.designer->PreviewBox("ENDPRODUCT_STANDARD", "T")->geometry(), QRect(668, 10, 135, 20));
    EXPECT_EQ(w.designer->PreviewBox("SERVER_DATE_TIME", "D")->geometry(), QRect(466, 30, 135, 20));
    // The dates picked show combo boxes; the client's sale date a plain edit.
    EXPECT_NE(qobject_cast<TXBDBComboEdit*>(w.designer->PreviewBox("SERVER_DATE_TIME", "D")), nullptr);
    QWidget* sold = w.designer->PreviewBox("SELL_DATE", "D");
    EXPECT_EQ(sold->geometry(), QRect(63, 50, 135, 20));
    EXPECT_EQ(qobject_cast<TXBDBComboEdit*>(sold), nullptr);
    EXPECT_NE(qobject_cast<TXBDBEdit*>(sold), nullptr);
    // The boxes are per column and input kind. This column's row says DT, so its T box is unused
    // and stands at y 1000, away from the preview.
    EXPECT_EQ(w.designer->PreviewBox("SERVER_TEXT_FIELD12", "T")->y(), 1000);
    // A number in slot 1 is not previewed: the slot is the order number's.
    EXPECT_EQ(w.designer->PreviewBox("SERVER_NUMBER_FIELD1", "T")->y(), 1000);
    // The note stands at its own place whatever its row's order.
    EXPECT_EQ(w.designer->NoteBox->geometry(), QRect(63, 149, 740, 20));
}

TEST_F(ServerDesignerTest, ProposalsAndFixedSlots) {
    // An empty dictionary: only the number and the note propose their columns.
    w.open();
    EXPECT_EQ(w.designer->SpeedButton[1]->text(), "未定义");
    EXPECT_EQ(w.designer->SpeedButton[29]->text(), "未定义");
    // Only the number's box is in sight; the note's waits for its row.
    EXPECT_EQ(w.designer->PreviewBox("SERVER_ID", "T")->geometry(), QRect(63, 10, 135, 20));
    EXPECT_GE(w.designer->NoteBox->y(), 211);
    w.slot(6, [](TSelectClientServerFieldForm& d) {
        EXPECT_EQ(d.FieldChoice->currentText(), "");
        clickButton(d.Button_close);
    });
    w.slot(1, [](TSelectClientServerFieldForm& d) {
        EXPECT_EQ(d.FieldChoice->currentText(), "编号字段");
        EXPECT_EQ(d.CaptionEdit->text(), "派工编号");
        EXPECT_FALSE(d.FieldChoice->isEnabled());
        clickButton(d.Button_close);
    });
    w.slot(29, [](TSelectClientServerFieldForm& d) {
        EXPECT_EQ(d.FieldChoice->currentText(), "备注字段");
        EXPECT_FALSE(d.FieldChoice->isEnabled());
        EXPECT_FALSE(d.KindChoice->isEnabled());
        clickButton(d.Button_close);
    });
    // Closed without OK: nothing written, nothing for the opener to rebuild.
    EXPECT_FALSE(w.designer->FieldsChanged);
    EXPECT_EQ(everything(), "");

    // Over the default rows an empty grid slot offers its proposal, also where another slot holds
    // its column (the finish time stands in slot 3); the dialog refuses that column on OK.
    setDefaultDictionary();
    t.exec("DELETE FROM SYS_CLIENT_SERVER_FIELD_TABLE WHERE FIELD_ORDER IN (5, 6)");
    const QString before = everything();
    w.open();
    w.slot(6, [](TSelectClientServerFieldForm& d) {
        EXPECT_EQ(d.FieldChoice->currentText(), "完工时间字段");
        EXPECT_EQ(d.CaptionEdit->text(), "结束时间");
        EXPECT_EQ(d.KindChoice->currentText(), "选择输入");
        EXPECT_FALSE(d.KindChoice->isEnabled());
        clickButton(d.Button_ok);
        EXPECT_TRUE(d.isVisible());
        clickButton(d.Button_close);
    });
    EXPECT_EQ(everything(), before);
    // The message names the caption stored in slot 3, 完工时间, not the proposed 结束时间.
    EXPECT_EQ(t.messages.texts(), QStringList{"该字段已被定义为：完工时间\r\n不能重复定义"});
    // The proposal is no row of the slot: its caption in slot 3 is another column's.
    t.messages.clear();
    w.slot(6, [](TSelectClientServerFieldForm& d) {
        chooseComboItem(d.FieldChoice, "1日期字段");
        Driver::setCaption(d, "完工时间");
        clickButton(d.Button_ok);
        EXPECT_TRUE(d.isVisible());
        clickButton(d.Button_close);
    });
    EXPECT_EQ(t.messages.texts(), QStringList{"字段名称重复"});
    EXPECT_EQ(everything(), before);
    // Slot 5 has no proposal.
    w.slot(5, [](TSelectClientServerFieldForm& d) {
        EXPECT_EQ(d.FieldChoice->currentText(), "");
        EXPECT_EQ(d.CaptionEdit->text(), "");
        clickButton(d.Button_close);
    });
    w.slot(29, [](TSelectClientServerFieldForm& d) {
        Driver::setCaption(d, "");
        clickButton(d.Button_ok);
        EXPECT_TRUE(d.isVisible());
        clickButton(d.Button_close);
    });
    // The messages were last cleared before slot 6 was tried again, so its refusal still comes
    // first. Slot 5, closed without OK, added none.
    EXPECT_EQ(t.messages.texts(), (QStringList{"字段名称重复", "该字段是关键字段,必须输入字段名称"}));
}

// Every date kind opens on "选择输入", locked, also over a row that says "T".
TEST_F(ServerDesignerTest, EveryDateOpensOnPicked) {
    setDictionary({{"SERVER_DATE_FIELD1", "T", 5, "日一"},
                   {"SERVER_DATE_FIELD2", "T", 6, "日二"},
                   {"SELL_DATE", "T", 7, "销售"},
                   {"SERVER_DATE_TIME", "T", 8, "派工"},
                   {"SERVER_TEXT_FIELD1", "D", 9, "字一"}});
    w.open();
    // Slots 5 to 8 hold date columns whose rows all say T, so what the dialog shows comes from the
    // column, not from the row.
    for (int n : {5, 6, 7, 8})
        w.slot(n, [n](TSelectClientServerFieldForm& d) {
            EXPECT_EQ(d.KindChoice->currentText(), "选择输入") << n;
            EXPECT_FALSE(d.KindChoice->isEnabled()) << n;
            clickButton(d.Button_close);
        });
    // A text field keeps its row's kind, free.
    w.slot(9, [](TSelectClientServerFieldForm& d) {
        EXPECT_EQ(d.KindChoice->currentText(), "选择输入");
        EXPECT_TRUE(d.KindChoice->isEnabled());
        clickButton(d.Button_close);
    });
}

// Keys as the platform delivers them: to the dropped list while it is down, else to the focus.
void typeToFocus(const QString& text) {
    // The target is looked up again for each key, because the first one may drop the list, which
    // then takes the rest.
    for (QChar c : text) {
        QWidget* popup = QApplication::activePopupWidget();
        QWidget* to =
            popup ? (popup->focusWidget() ? popup->focusWidget() : popup) : QApplication::focusWidget();
        typeText(to, QString(c));
    }
}

TEST_F(ServerDesignerTest, TheChoiceDropsDownWhileTyping) {
    setDefaultDictionary();
    w.open();
    w.slot(14, [](TSelectClientServerFieldForm& d) {
        Driver::setCaption(d, "完工");
        focusTo(d.FieldChoice);
        typeToFocus("1");
        EXPECT_TRUE(d.FieldChoice->view()->isVisible());
        // The text so far, 1, names no date field, so the input kind is still free.
        EXPECT_TRUE(d.KindChoice->isEnabled());
        // The keys typed into the dropped list still edit the text, the change rule with them.
        typeToFocus("日期字段x");
        EXPECT_EQ(d.FieldChoice->currentText(), "1日期字段x");
        // The x made the text match no entry. Taking it away brings back the name of a date field,
        // and with it the kind is set and locked.
        QTest::keyClick(QApplication::activePopupWidget()->focusWidget(), Qt::Key_Backspace);
        EXPECT_EQ(d.FieldChoice->currentText(), "1日期字段");
        EXPECT_EQ(d.KindChoice->currentText(), "选择输入");
        EXPECT_FALSE(d.KindChoice->isEnabled());
        QTest::keyClick(QApplication::activePopupWidget()->focusWidget(), Qt::Key_Escape);
        EXPECT_FALSE(d.FieldChoice->view()->isVisible());
        EXPECT_EQ(d.FieldChoice->currentText(), "1日期字段");
        clickButton(d.Button_ok);
    });
    // The typed name became column SERVER_DATE_FIELD1. A date is written with width 0, display
    // width 10 and kind D, though the dialog shows the picked kind.
    EXPECT_EQ(row("SERVER_DATE_FIELD1"), "完工|Date|0|10|D|否|14");
}

TEST_F(ServerDesignerTest, WhatASlotWrites) {
    setDefaultDictionary();
    w.open();
    // Fills in and confirms the dialog of slot n. The messages are cleared first, so the checks
    // after it see this attempt alone. An empty kind leaves the dialog's own choice, as for a
    // date, where the kind is locked.
    const auto choose = [&](int n, const QString& caption, const QString& entry, const QString& kind) {
        t.messages.clear();
        w.slot(n, [&](TSelectClientServerFieldForm& d) {
            Driver::setCaption(d, caption);
            chooseComboItem(d.FieldChoice, entry);
            if (!kind.isEmpty()) chooseComboItem(d.KindChoice, kind);
            clickButton(d.Button_ok);
            // An accepted OK has closed the dialog; after a refusal it is still open and would
            // hold up the test.
            if (d.isVisible()) clickButton(d.Button_close);
        });
    };
    choose(5, "编号", "编号字段", "");
    t.messages.expect({"第一个字段才能是\"编号字段\""});
    choose(5, "备注二", "备注字段", "");
    t.messages.expect({"最后一个字段才能是\"备注字段\""});
    // The same row holds both this column and this caption. Only the column's refusal is given, so
    // that rule comes before the one on captions.
    choose(5, "联系电话", "客户电话字段", "");
    EXPECT_EQ(t.messages.texts(), QStringList{"该字段已被定义为：联系电话\r\n不能重复定义"});
    choose(5, "派工备注", "2字符字段", "");
    EXPECT_EQ(t.messages.texts(), QStringList{"字段名称重复"});
    choose(11, "三号", "3字符字段", "选择输入");
    EXPECT_EQ(row("SERVER_TEXT_FIELD3"), "三号|String|50|20|DT|否|11");
    // A date-and-time text keeps its date picker.
    choose(12, "派工二", "派工时间字段", "");
    EXPECT_EQ(t.messages.texts(), QStringList{"该字段已被定义为：派工时间\r\n不能重复定义"});
    choose(14, "完工", "1日期字段", "");
    EXPECT_EQ(row("SERVER_DATE_FIELD1"), "完工|Date|0|10|D|否|14");
    // Replacing slot 4's column under the same caption leaves one row there.
    choose(4, "服务类型", "5字符字段", "直接输入");
    EXPECT_EQ(row("SERVER_TEXT_FIELD5"), "服务类型|String|50|20|T|否|4");
    EXPECT_EQ(row("SERVER_TEXT_FIELD1"), "");
    EXPECT_EQ(rowsAt(4), 1);
    EXPECT_EQ(w.designer->SpeedButton[4]->text(), "服务类型");
    EXPECT_EQ(w.designer->PreviewBox("SERVER_TEXT_FIELD5", "T")->geometry(), QRect(668, 10, 135, 20));
    EXPECT_TRUE(w.designer->FieldsChanged);
}

TEST_F(ServerDesignerTest, RefusalsInTheirOrder) {
    setDefaultDictionary();
    w.open();
    const QString before = everything();
    // Tries one entry that has to be refused, with a caption that is not the cause. The entry is
    // typed over the old text, not chosen from the list, so it can be empty or unknown. The whole
    // message list is compared, so one OK may give one message only.
    const auto refused = [&](int n, const QString& caption, const QString& entry, const QString& message) {
        t.messages.clear();
        w.slot(n, [&](TSelectClientServerFieldForm& d) {
            Driver::setCaption(d, caption);
            focusTo(d.FieldChoice);
            d.FieldChoice->lineEdit()->selectAll();
            QTest::keyClick(d.FieldChoice->lineEdit(), Qt::Key_Delete);
            typeText(d.FieldChoice->lineEdit(), entry);
            clickButton(d.Button_ok);
            EXPECT_TRUE(d.isVisible());
            clickButton(d.Button_close);
        });
        EXPECT_EQ(t.messages.texts(), QStringList{message}) << n;
    };
    refused(5, "甲", "", "必须选择一个字段");
    refused(5, "甲", "编号字段", "第一个字段才能是\"编号字段\"");
    refused(5, "甲", "备注字段", "最后一个字段才能是\"备注字段\"");
    refused(5, "甲", "某某字段", "字段类别错误");
    // The list ends with two empty items; one picked there is no field.
    t.messages.clear();
    w.slot(5, [&](TSelectClientServerFieldForm& d) {
        // There are 34 fields at 0 to 33, then the two empty items at 34 and 35. The joined text
        // is empty only if both are.
        ASSERT_EQ(d.FieldChoice->count(), 36);
        EXPECT_EQ(d.FieldChoice->itemText(33), "派工次数字段");
        EXPECT_EQ(d.FieldChoice->itemText(34) + d.FieldChoice->itemText(35), "");
        Driver::setCaption(d, "甲");
        // A real field comes first, so that the empty item has to take its choice away again.
        chooseComboItem(d.FieldChoice, "3字符字段");
        chooseComboItem(d.FieldChoice, "");
        clickButton(d.Button_ok);
        EXPECT_TRUE(d.isVisible());
        clickButton(d.Button_close);
    });
    EXPECT_EQ(t.messages.texts(), QStringList{"必须选择一个字段"});
    EXPECT_EQ(everything(), before);
}

TEST_F(ServerDesignerTest, AFailedWriteLeavesTheDictionaryAsItWas) {
    setDefaultDictionary();
    // The handler below holds a reference to this list, so the usual handler must be back in place
    // before the test ends and the list is gone.
    std::vector<QString> errors;
    ui::setExceptionHandler([&](const std::exception& e) { errors.push_back(QString::fromUtf8(e.what())); });
    t.messages.expectException("full");
    // Made after the default rows are in, since it aborts each insert into the table. Deletes
    // still pass: if the old row of slot 4 goes before the new one is written, an unchanged
    // dictionary shows that the delete was undone.
    t.exec("CREATE TRIGGER NO_NEW_FIELD BEFORE INSERT ON SYS_CLIENT_SERVER_FIELD_TABLE BEGIN SELECT "
           "RAISE(ABORT, 'full'); END");
    const QString before = everything();
    w.open();
    w.slot(4, [](TSelectClientServerFieldForm& d) {
        chooseComboItem(d.FieldChoice, "5字符字段");
        clickButton(d.Button_ok);
        // A failed write, like a refusal, leaves the dialog open, and the error reaches the
        // handler once.
        EXPECT_TRUE(d.isVisible());
        clickButton(d.Button_close);
    });
    EXPECT_EQ(errors.size(), 1u);
    EXPECT_EQ(everything(), before);
    EXPECT_FALSE(w.designer->FieldsChanged);
    InstallApplicationExceptionHandler();
}

} // namespace
