// The order record through the order edit window: the default dictionary, identifiers and
// numbers, the checks, the status lock, the date-and-time texts.
#include "controls/XBDBComboEdit.h"
#include "controls/XBDBEdit.h"
#include "core/Globals.h"
#include "core/Settings.h"
#include "dispatch/DispatchFieldDictionary.h"
#include "dispatch/EditClientServerForm.h"
#include "dispatch/ServerFieldLayout.h"
#include "dispatch/ServerStatuses.h"
#include "tests/dispatch/DispatchWindowFixture.h"
#include "tests/support/StatementLog.h"
#include "tests/support/WidgetEvents.h"

#include <QApplication>
#include <QDateTime>
#include <QRegularExpression>
#include <QTest>

namespace {

// Drives the order edit window by its keys: F5 starts a new order, F6 edits, F7 deletes, F8 saves
// and F9 cancels. The list's state after F8 tells the outcome: dsBrowse means saved, while a
// refused save stays in dsInsert or dsEdit with a message. Results are then read from the
// database, not from the controls.
class ServerRecordTest : public DispatchWindowTest {
protected:
    // The client's record id C1 and its number 1001 differ on purpose: users type the number,
    // while the order must store the record id.
    void SetUp() override {
        setDefaultDictionary();
        addClient("C1", "1001", "甲公司", "13900001111");
    }
    QString recordId() { return orders->FieldByName("SERVER_RECORD_ID")->AsString(); }
    static QString year() { return Today.left(4); }
    // A new order for client 1001 typed in the client number box, saved with F8.
    void addOrderFor(TEditClientServerForm* w, const QString& number = {}) {
        // Saving is not checked here, because some callers expect a refusal; each looks at the
        // list's state itself. Without `number` the number box keeps what F5 put there.
        press(w, Qt::Key_F5);
        if (!number.isEmpty()) {
            w->Fields().NumberEdit()->selectAll();
            typeText(w->Fields().NumberEdit(), number);
        }
        TXBDBComboEdit* client = w->Fields().ComboEdit("CLIENT_ID");
        focusTo(client);
        typeText(client, "1001");
        // Return completes the typed number into the client, so name, record id and phone follow
        // it. Without that the save would find a number with no matching name.
        QTest::keyClick(client, Qt::Key_Return);
        press(w, Qt::Key_F8);
    }
    int rows(const QString& where = "1 = 1") {
        return t.value("SELECT COUNT(*) FROM XB_CLIENT_SERVER_TABLE WHERE " + where).toInt();
    }
};

TEST_F(ServerRecordTest, AnEmptyDictionaryTakesTheFifteenDefaultRowsOnce) {
    t.exec("DELETE FROM SYS_CLIENT_SERVER_FIELD_TABLE");
    EXPECT_TRUE(SeedServerFieldTable());
    EXPECT_EQ(t.value("SELECT COUNT(*) FROM SYS_CLIENT_SERVER_FIELD_TABLE").toInt(), 15);
    // Joining the columns checks three values in one query. A NULL would make the whole text NULL,
    // so the row whose order type is NULL is checked separately below.
    EXPECT_EQ(t.value("SELECT FIELD_DISPLAY_NAME || '|' || FIELD_ORDER || '|' || FIELD_ORDER_TYPE FROM "
                      "SYS_CLIENT_SERVER_FIELD_TABLE WHERE FIELD_NAME = 'CLIENT_ID'")
                  .toString(),
              "产品ID|5|是");
    EXPECT_EQ(t.value("SELECT FIELD_TYPE FROM SYS_CLIENT_SERVER_FIELD_TABLE WHERE FIELD_NAME = 'SELL_DATE'")
                  .toString(),
              "DATE");
    EXPECT_TRUE(
        t.value("SELECT FIELD_ORDER_TYPE FROM SYS_CLIENT_SERVER_FIELD_TABLE WHERE FIELD_NAME = 'SERVER_ID'")
            .isNull());
    // The second call returns false and the count stays at 15, so seeding can be repeated without
    // doubling rows.
    EXPECT_FALSE(SeedServerFieldTable());
    EXPECT_EQ(t.value("SELECT COUNT(*) FROM SYS_CLIENT_SERVER_FIELD_TABLE").toInt(), 15);
}

TEST_F(ServerRecordTest, NumberingGivesTheYearsSerialsAndRecordIdsOfTheNextFreeSecond) {
    // The setting that turns numbering on is written before the orders are set up. Without it
    // record ids begin with "A" and the number box starts empty, as the next test shows.
    WriteSetting("售后派工编号", "是");
    setupOrders();
    auto w = editWindow();
    press(w.get(), Qt::Key_F5);
    // Year and a six-digit serial: in 2025 the first number is 2025000001.
    EXPECT_EQ(w->Fields().NumberEdit()->text(), year() + "000001");
    EXPECT_EQ(QApplication::focusWidget(), w->Fields().NumberEdit());
    EXPECT_EQ(orders->FieldByName("SERVER_DATE")->AsString(), Today);
    EXPECT_EQ(orders->FieldByName("SERVER_TIME")->AsString(), NowTime);
    EXPECT_EQ(orders->FieldByName("STATUS")->AsString(), "未派工");
    // Cancelling uses up no number: the first order saved below still gets serial 000001.
    press(w.get(), Qt::Key_F9);

    // The record id of the second taken, and of the next two, goes to the next free second.
    const QDateTime now = QDateTime::currentDateTime();
    // Three ids in a row are occupied. If the clock reads 09:30:00 on 1 March 2025, Y250301093000
    // to Y250301093002 are taken, and an order saved in that second must move on to Y250301093003.
    // Their numbers X-0 to X-2 do not count as serials of the year.
    QStringList taken;
    for (int s = 0; s < 3; ++s) {
        taken << "Y" + now.addSecs(s).toString("yyMMddhhmmss");
        addOrder(taken.back(), "C1", QString("X-%1").arg(s));
    }
    addOrderFor(w.get());
    ASSERT_EQ(orders->State(), TDataSetState::dsBrowse) << t.messages.texts().join("|").toStdString();
    const QString first = recordId();
    // Saved right after the first, possibly within the same second, so the id just given must be
    // skipped as well.
    addOrderFor(w.get());
    ASSERT_EQ(orders->State(), TDataSetState::dsBrowse) << t.messages.texts().join("|").toStdString();
    const QString second = recordId();
    const QRegularExpression numbered("^Y\\d{12}$");
    EXPECT_TRUE(numbered.match(first).hasMatch()) << first.toStdString();
    EXPECT_TRUE(numbered.match(second).hasMatch()) << second.toStdString();
    EXPECT_NE(first, second);
    EXPECT_FALSE(taken.contains(first)) << first.toStdString();
    EXPECT_EQ(cell("SERVER_ID", first).toString(), year() + "000001");
    EXPECT_EQ(cell("SERVER_ID", second).toString(), year() + "000002");
    EXPECT_EQ(cell("CLIENT_RECORD_ID", second).toString(), "C1");
    EXPECT_EQ(cell("CREATE_NAME", second).toString(), "张三");
    EXPECT_EQ(cell("CREATE_DATE", second).toString(), Today);
    EXPECT_EQ(cell("STATUS", second).toString(), "未派工");
    // The phone is expected with a leading blank; a trimmed value would fail here.
    EXPECT_EQ(cell("CLIENT_PHONE_NEW", second).toString(), " 13900001111");

    // A number another window took meanwhile is drawn again on save, without a word.
    press(w.get(), Qt::Key_F5);
    EXPECT_EQ(w->Fields().NumberEdit()->text(), year() + "000003");
    // Written straight to the table while the new order is open, so the number shown in the
    // window, 000003, is taken by the time F8 is pressed.
    addOrder("Y000000000001", "C1", year() + "000003");
    TXBDBComboEdit* client = w->Fields().ComboEdit("CLIENT_ID");
    focusTo(client);
    typeText(client, "1001");
    QTest::keyClick(client, Qt::Key_Return);
    // Cleared so that the check for silence covers this save alone.
    t.messages.clear();
    press(w.get(), Qt::Key_F8);
    ASSERT_EQ(orders->State(), TDataSetState::dsBrowse) << t.messages.texts().join("|").toStdString();
    EXPECT_TRUE(t.messages.texts().isEmpty());
    EXPECT_EQ(cell("SERVER_ID", recordId()).toString(), year() + "000004");
}

TEST_F(ServerRecordTest, TypedNumbersAreCheckedOnlyWhenNewOrChanged) {
    addOrder("A250301093000", "C1", "N-1");
    auto w = editWindow();
    // Without numbering the record id begins with "A" and the number is typed.
    press(w.get(), Qt::Key_F5);
    EXPECT_TRUE(QRegularExpression("^A\\d{12}$").match(recordId()).hasMatch()) << recordId().toStdString();
    EXPECT_TRUE(w->Fields().NumberEdit()->text().isEmpty());
    press(w.get(), Qt::Key_F9);

    addOrderFor(w.get(), "N-1");
    // The refused order stays open in dsInsert with its client filled in, so below the number
    // alone is retyped before F8 is pressed again. The row count shows that nothing was written.
    EXPECT_EQ(t.messages.last(), "售后服务派工编号重复");
    EXPECT_EQ(orders->State(), TDataSetState::dsInsert);
    EXPECT_EQ(rows(), 1);
    w->Fields().NumberEdit()->selectAll();
    typeText(w->Fields().NumberEdit(), "N-2");
    press(w.get(), Qt::Key_F8);
    ASSERT_EQ(orders->State(), TDataSetState::dsBrowse) << t.messages.last().toStdString();
    EXPECT_EQ(rows("SERVER_ID = 'N-2'"), 1);

    // Saving it again with its number unchanged asks nothing about the number.
    StatementLog log(t.db());
    press(w.get(), Qt::Key_F6);
    press(w.get(), Qt::Key_F8);
    ASSERT_EQ(orders->State(), TDataSetState::dsBrowse) << t.messages.last().toStdString();
    EXPECT_TRUE(log.matching("SELECT SERVER_ID FROM XB_CLIENT_SERVER_TABLE").isEmpty());
    EXPECT_EQ(cell("EDIT_NAME", recordId()).toString(), "张三");
}

TEST_F(ServerRecordTest, TheClientNumberAndNameMustNameAClientWhoseRecordIdTheOrderTakes) {
    addClient("C2", "1002", "乙公司");
    addOrder("A250301093000", "C1", "N-1");
    openOrders();
    auto w = editWindow();
    press(w.get(), Qt::Key_F6);
    // Typed over without the picker: number and name of no client.
    TXBDBComboEdit* number = w->Fields().ComboEdit("CLIENT_ID");
    focusTo(number);
    number->selectAll();
    // 1002 is the number of an existing client, but Return is not pressed, so the name still
    // belongs to client 1001. The pair must match one client; a valid number is not enough.
    typeText(number, "1002");
    press(w.get(), Qt::Key_F8);
    EXPECT_EQ(t.messages.last(), "没有该客户编号和客户名称客户资料");
    EXPECT_EQ(orders->State(), TDataSetState::dsEdit);
    // A refused save leaves the stored row as it was. The edit stays open, so correcting the name
    // is enough for the second F8 to succeed.
    EXPECT_EQ(cell("CLIENT_RECORD_ID", "A250301093000").toString(), "C1");
    TXBDBComboEdit* name = w->Fields().ComboEdit("CLIENT_NAME");
    focusTo(name);
    name->selectAll();
    typeText(name, "乙公司");
    press(w.get(), Qt::Key_F8);
    ASSERT_EQ(orders->State(), TDataSetState::dsBrowse) << t.messages.last().toStdString();
    EXPECT_EQ(cell("CLIENT_RECORD_ID", "A250301093000").toString(), "C2");
    EXPECT_EQ(rows(), 1);
}

TEST_F(ServerRecordTest, AFinishedOrderIsLockedButCanBeAuditedAndWithoutFinishedKindsNothingIs) {
    addOrder("A250301093000", "C1", "N-1", "已完工");
    openOrders();
    {
        // The block closes this window before the statuses and the orders are set up again below.
        auto w = editWindow();
        press(w.get(), Qt::Key_F6);
        EXPECT_EQ(t.messages.last(), "状态为： “ 已完工 ”  的记录不能编辑");
        EXPECT_EQ(orders->State(), TDataSetState::dsBrowse);
        press(w.get(), Qt::Key_F7);
        EXPECT_EQ(t.messages.last(), "状态为：  “ 已完工 ”   的记录不能删除");
        EXPECT_EQ(rows(), 1);
        // Auditing is called on the list itself and is not stopped by the lock: it changes the
        // status and signs the order with the user's name.
        orders->XBQueryVerify("已派工");
        EXPECT_EQ(cell("STATUS", "A250301093000").toString(), "已派工");
        EXPECT_EQ(cell("VERIFY_NAME", "A250301093000").toString(), "张三");
    }
    // A status table without a finishing kind locks no order, whatever its status.
    t.exec("INSERT INTO XB_SERVER_STATUS_TABLE (STATUS_ID, STATUS, STATUS_TYPE, STATUS_ORDER) VALUES "
           "('1', '待派', '初始状态', 1), ('2', '在修', '中间状态', 2)");
    // The statuses are loaded before the orders are set up and opened again, and a new window is
    // made after that.
    LoadServerStatuses();
    setupOrders();
    openOrders();
    auto w = editWindow();
    t.messages.clear();
    press(w.get(), Qt::Key_F6);
    EXPECT_EQ(orders->State(), TDataSetState::dsEdit) << t.messages.last().toStdString();
    press(w.get(), Qt::Key_F9);
    press(w.get(), Qt::Key_F5);
    // A new order takes the status of the initial kind from the table, no longer the default one
    // seen in the numbering test.
    EXPECT_EQ(orders->FieldByName("STATUS")->AsString(), "待派");
    press(w.get(), Qt::Key_F9);
}

TEST_F(ServerRecordTest, TheDateAndTimeTextsJoinDateBlankAndTime) {
    addOrder("A080301093000", "C1", "N-1");
    // SERVER_TIME is left out, so the 09:30 expected below is the time addOrder gave the order.
    t.exec("UPDATE XB_CLIENT_SERVER_TABLE SET SERVER_DATE = '2008-03-01', ACCOMPLISH_DATE = '2008-03-02', "
           "ACCOMPLISH_TIME = '17:05'");
    openOrders();
    EXPECT_EQ(orders->FieldByName("SERVER_DATE_TIME")->AsString(), "2008-03-01 09:30");
    EXPECT_EQ(orders->FieldByName("ACCOMPLISH_DATE_TIME")->AsString(), "2008-03-02 17:05");
    EXPECT_EQ(orders->FieldByName("CLIENT_REGION_NAME")->AsString(), "北京");
    EXPECT_EQ(orders->FieldByName("ENDPRODUCT_TYPE_NAME")->AsString(), "空调");
    // The texts follow an edit of the date.
    orders->XBQueryEdit();
    // Just the time is set, and the joined text changes at once, before any save: 2008-03-01 09:30
    // becomes 2008-03-01 10:15. The cancel afterwards drops the change.
    orders->FieldByName("SERVER_TIME")->SetAsString("10:15");
    EXPECT_EQ(orders->FieldByName("SERVER_DATE_TIME")->AsString(), "2008-03-01 10:15");
    orders->XBQueryCancel();
}

} // namespace
