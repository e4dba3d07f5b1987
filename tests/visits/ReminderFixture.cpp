/*
 * Gives each reminder test a known starting point and takes it away again: the constructor fixes
 * the clock, grants the rights and fills the lookup tables, and the destructor closes the window
 * and releases the clock. Tests add rows, open the one window held in `browse`, drive it, and read
 * the table back directly. The drivers of modal windows only queue what is to be done, so they
 * have to be called before the click that opens the window.
 */
#include "tests/visits/ReminderFixture.h"

#include "controls/XBComboBox.h"
#include "controls/XBTreeView.h"
#include "core/Dates.h"
#include "core/Globals.h"
#include "core/XBQuery.h"
#include "records/SetStatusForm.h"
#include "records/SelectEditForm.h"
#include "staff/SelectEmployeeForm.h"
#include "tests/support/WidgetEvents.h"
#include "tests/support/WindowScripts.h"
#include "visits/ClientAwakeForm.h"

#include <QApplication>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>

ReminderTest::ReminderTest() {
    CompanyName = QStringLiteral("总公司");
    setClockDate(QDate(2024, 3, 31));
    grant(QStringLiteral("事务提醒资料管理"));
    // The two result tables hold different values on purpose of telling them apart: 已联系 can be
    // picked only from a list that reads XB_ROOM_AWAKE_RESULT_TABLE.
    t.exec(
        "INSERT INTO SYS_COMPANY_TABLE (COMPANY_ID, PRIOR_ID, COMPANY_NAME, ORDER_ID) VALUES "
        "('G001', 'G002', '总公司', 1), ('101', 'G001', '服务部', 1);"
        "INSERT INTO XB_EMPLOYEE_TABLE (EMPLOYEE_RECORD_ID, COMPANY_ID, EMPLOYEE_ID, EMPLOYEE_NAME) VALUES "
        "('E1', '101', '00001', '王师傅');"
        "INSERT INTO XB_CLIENT_AWAKE_NAME_TABLE (AWAKE_NAME) VALUES ('电话回访');"
        "INSERT INTO XB_ROOM_AWAKE_RESULT_TABLE (AWAKE_RESULT) VALUES ('已联系');"
        "INSERT INTO XB_CLIENT_AWAKE_RESULT_TABLE (AWAKE_RESULT) VALUES ('已上门')");
}

ReminderTest::~ReminderTest() {
    if (browse) browse->close();
    delete browse;
    // The clock is shared by the whole process, so the fixed day must not outlast the test.
    SetClock({});
}

TClientAwakeForm& ReminderTest::openBrowse(const std::function<void(TClientAwakeForm&)>& prepare) {
    browse = new TClientAwakeForm;
    // Runs between construction and showing, so fields set here are in place when the window first
    // loads its list.
    if (prepare) prepare(*browse);
    showActive(browse);
    return *browse;
}

void ReminderTest::setClockDate(const QDate& day) {
    clockDay = day;
    SetClock([day] { return QDateTime(day, QTime(9, 30)); });
    // The stored day and time are read from the clock, so this has to follow `SetClock`; before it
    // they would still hold the earlier day.
    LoadServerDateTime();
}

void ReminderTest::client(const QString& recordId, const QString& number, const QString& name) {
    t.db().Execute("INSERT INTO XB_CLIENT_TABLE (CLIENT_RECORD_ID, CLIENT_ID, CLIENT_NAME, STATUS) "
                   "VALUES (?, ?, ?, '未审核')",
                   {recordId, number, name});
}

void ReminderTest::reminder(const QString& id, const QString& client, const QString& date,
                            const QString& status, const QString& creator, const QString& order) {
    t.db().Execute(
        "INSERT INTO XB_CLIENT_AWAKE_TABLE (AWAKE_ID, CLIENT_RECORD_ID, SERVER_RECORD_ID, AWAKE_DATE, "
        "AWAKE_NAME, AWAKE_EMPLOYEE_NAME, STATUS, CREATE_NAME, CREATE_DATE) "
        "VALUES (?, ?, ?, ?, '电话回访', '王师傅', ?, ?, '2024-01-02')",
        {id, client, order.isEmpty() ? QVariant() : QVariant(order), date, status,
         creator.isEmpty() ? QVariant() : QVariant(creator)});
}

QVariant ReminderTest::cell(const QString& column, const QString& id) {
    // A column name cannot be bound as a parameter, so it is joined into the statement and must be
    // a plain column name; the id is bound.
    return t.value("SELECT " + column + " FROM XB_CLIENT_AWAKE_TABLE WHERE AWAKE_ID = ?", {id});
}

QStringList ReminderTest::ids(TXBQuery* q) {
    QStringList out;
    if (!q->Active()) return out;
    for (int row = 0; row < q->RecordCount(); ++row)
        out << q->CellText(row, q->FieldByName("AWAKE_ID"));
    return out;
}

void ReminderTest::clickNode(QTreeWidget* tree, int index) {
    QTreeWidgetItem* node = tree->topLevelItem(index);
    // The item's rectangle is in viewport coordinates, so the click goes to the viewport and not
    // to the tree itself.
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualItemRect(node).center());
    QApplication::processEvents();
}

void ReminderTest::chooseStatusNext(const QString& status) {
    onNextModal<TSetStatusForm>([status](TSetStatusForm& s) {
        if (status.isEmpty()) {
            clickButton(s.Button_ok);
            // Confirming without a choice leaves the chooser open, so it must be closed for the
            // opening click to return.
            clickButton(s.Button_Close);
            return;
        }
        s.XBComboBox1->setCurrentIndex(s.XBComboBox1->findText(status));
        clickButton(s.Button_ok);
    });
}

void ReminderTest::pickValueNext(const QString& value) {
    onNextModal<TSelectEditForm>([value](TSelectEditForm& f) {
        // Serves both content and result lists: whichever field the query has tells which one is
        // open.
        ASSERT_TRUE(f.Query->Locate(f.Query->FindField("AWAKE_NAME") ? "AWAKE_NAME" : "AWAKE_RESULT", value));
        clickButton(f.button_Ok);
    });
}

void ReminderTest::pickEmployeeNext(const QString& name) {
    onNextModal<TSelectEmployeeForm>([name](TSelectEmployeeForm& p) {
        ASSERT_TRUE(p.Query_Select->Locate("EMPLOYEE_NAME", name));
        clickButton(p.Button_OK);
    });
}
