/*
 * Runs SetServerAwakeSettings on dispatch dictionaries written by the tests and checks what it
 * stores. The dictionary rows decide which date columns the reminder window offers, the operator's
 * choice passes the window's checks, and the result goes to three setting texts and to
 * ServerAwakeField. Rows changed by SQL are seen after the dictionary is closed and opened again,
 * and a handler for the window is queued before the call that opens it. The last test checks how a
 * dictionary name becomes a table column, without a window.
 */
#include "controls/XBComboBox.h"
#include "controls/XBEdit.h"
#include "core/Globals.h"
#include "core/Settings.h"
#include "dispatch/SetClientServerForm.h"
#include "tests/dispatch/DispatchWindowFixture.h"
#include "tests/support/WidgetEvents.h"

#include <QApplication>
#include <QPushButton>

namespace {
class ServerAwakeSettingsTest : public DispatchWindowTest {
protected:
    // The order is column, status and days, as the tests list the values they expect.
    QStringList settings() {
        return {ReadSettingText("客户回访提醒"), ReadSettingText("客户回访状态"),
                ReadSettingText("客户回访日期")};
    }
    // Takes the empty entries along as well, so their number and place can be checked.
    static QStringList entries(TXBComboBox* box) {
        QStringList out;
        for (int i = 0; i < box->count(); ++i)
            out << box->itemText(i);
        return out;
    }
};
} // namespace

TEST_F(ServerAwakeSettingsTest, ADictionaryWithoutOrderDatesSwitchesTheReminderOff) {
    // The sale date is the client's: the reminder counts orders alone.
    setDictionary({{"SERVER_ID", "T", 1, "派工编号"}, {"SERVER_TEXT_NOTE", "T", 29, "派工备注"}});
    // Both rows are of type DATE and still must not count: the note is no date column of an order,
    // and the sale date belongs to the client.
    t.exec(
        "UPDATE SYS_CLIENT_SERVER_FIELD_TABLE SET FIELD_TYPE = 'DATE' WHERE FIELD_NAME = 'SERVER_TEXT_NOTE';"
        "INSERT INTO SYS_CLIENT_SERVER_FIELD_TABLE (FIELD_NAME, FIELD_DISPLAY_NAME, FIELD_TYPE, FIELD_ORDER) "
        "VALUES ('SELL_DATE', '销售日期', 'DATE', 7)");
    dictionary.Close();
    dictionary.Open();
    // The reminder starts switched on, so the 否 below shows that the call turned it off.
    WriteSetting("客户回访提醒", "SERVER_DATE_TIME");
    SetServerAwakeSettings(&dictionary);
    EXPECT_EQ(t.messages.last(), "客户服务派工字段没有日期字段,不能设置派工提醒");
    EXPECT_EQ(ReadSettingText("客户回访提醒"), "否");
}

TEST_F(ServerAwakeSettingsTest, TheChosenColumnStatusAndDaysAreStored) {
    setDefaultDictionary();
    t.exec(
        "INSERT INTO SYS_CLIENT_SERVER_FIELD_TABLE (FIELD_NAME, FIELD_DISPLAY_NAME, FIELD_TYPE, FIELD_ORDER) "
        "VALUES ('SERVER_DATE_FIELD1', '预约日期', 'DATE', 11)");
    dictionary.Close();
    dictionary.Open();
    onNextModal<TSetClientServerForm>([this](TSetClientServerForm& f) {
        // The date columns come first, in FIELD_ORDER order, and the empty entries last; the
        // second part of the test relies on this to switch the reminder off.
        EXPECT_EQ(entries(f.XBDBComboBox1), QStringList({"派工时间", "完工时间", "预约日期", "", ""}));
        EXPECT_EQ(entries(f.XBComboBox1), QStringList({"未派工", "已派工", "已完工", "已回访"}));
        chooseComboItem(f.XBDBComboBox1, "派工时间");
        // A column without a status is refused first, and the missing days are reported only once
        // a status is chosen.
        clickButton(f.Button_ok);
        EXPECT_EQ(t.messages.last(), "必须选择提醒状态");
        EXPECT_TRUE(f.isVisible());
        chooseComboItem(f.XBComboBox1, "已派工");
        f.XBEdit1->clear();
        pressKey(&f, Qt::Key_Escape); // OK with its checks
        EXPECT_EQ(t.messages.last(), "必须输入提醒天数");
        // Refused for want of days, the focus is in the days box; Escape typed there is OK.
        ASSERT_EQ(QApplication::focusWidget(), f.XBEdit1);
        typeText(f.XBEdit1, "7");
        pressKey(&f, Qt::Key_Escape);
        EXPECT_FALSE(f.isVisible());
    });
    SetServerAwakeSettings(&dictionary);
    EXPECT_EQ(settings(), QStringList({"SERVER_DATE_TIME", "已派工", "7"}));
    EXPECT_EQ(ServerAwakeField, "SERVER_DATE_TIME");
    // The setting keeps the dictionary name, while a query needs the table column:
    // SERVER_DATE_TIME stands for SERVER_DATE.
    EXPECT_EQ(ServerAwakeDateColumn(ServerAwakeField), "SERVER_DATE");

    // Reopened, the column set is proposed with the status and days read at start-up.
    ServerAwakeStatus = "已完工";
    ServerAwakeDays = 7.5;
    onNextModal<TSetClientServerForm>([](TSetClientServerForm& f) {
        EXPECT_EQ(f.XBDBComboBox1->Text(), "派工时间");
        EXPECT_EQ(f.XBComboBox1->Text(), "已完工");
        EXPECT_EQ(f.XBEdit1->text(), "7.5");
        // An empty entry switches the reminder off without asking for more.
        f.XBComboBox1->setCurrentIndex(-1);
        // The last entry is an empty one. With no status chosen either, OK must still pass, unlike
        // in the first window.
        f.XBDBComboBox1->setCurrentIndex(f.XBDBComboBox1->count() - 1);
        clickButton(f.Button_ok);
    });
    // The refusals of the first window are cleared away, or the check for no messages would find
    // them.
    t.messages.clear();
    SetServerAwakeSettings(&dictionary);
    EXPECT_TRUE(t.messages.texts().isEmpty());
    EXPECT_EQ(ReadSettingText("客户回访提醒"), "否");
    EXPECT_EQ(ServerAwakeField, "");
}

TEST_F(ServerAwakeSettingsTest, OnlyTheOrdersOwnDateColumnsAreReminderColumns) {
    // The name has to match as a whole: a text that merely begins with SERVER_DATE gives an empty
    // column, and so does an empty name.
    for (const auto& [name, column] :
         QList<QPair<QString, QString>>{{"SERVER_DATE_TIME", "SERVER_DATE"},
                                        {"ACCOMPLISH_DATE_TIME", "ACCOMPLISH_DATE"},
                                        {"SERVER_DATE_FIELD2", "SERVER_DATE_FIELD2"},
                                        {"SELL_DATE", ""},
                                        {"SERVER_ID", ""},
                                        {"SERVER_DATE; DROP TABLE X", ""},
                                        {"", ""}})
        EXPECT_EQ(ServerAwakeDateColumn(name), column) << name.toStdString();
}
