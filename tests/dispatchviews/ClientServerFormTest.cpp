// The dispatch management window driven offscreen: the dictionary it seeds, the find at opening
// and the sort question, the region tree's bound prefix, the row colours, the status lock and the
// audit with its recount, the delete with what belongs to an order, the reminder set-up, the print
// with the grid's sums, a preset list and the buttons' refusals on an empty list.
#include "dispatchviews/ClientServerForm.h"
#include "base/XBFormActions.h"
#include "clients/SelectClientForm.h"
#include "clients/ShowClientForm.h"
#include "complaints/SelectClientServerTruckForm.h"
#include "controls/EditButton.h"
#include "controls/RadioGroup.h"
#include "controls/SelectItemForm.h"
#include "controls/SharedDialogs.h"
#include "controls/XB3DLabel.h"
#include "controls/XBComboBox.h"
#include "controls/XBComboEdit.h"
#include "controls/XBDBComboEdit.h"
#include "controls/XBDBEdit.h"
#include "controls/XBEdit.h"
#include "controls/XBNDBGrid.h"
#include "controls/XBTreeView.h"
#include "core/Globals.h"
#include "core/Settings.h"
#include "core/XBQuery.h"
#include "dispatch/DispatchFieldDictionary.h"
#include "dispatch/EditClientServerForm.h"
#include "dispatch/SelectAdjunctLinesForm.h"
#include "dispatch/SelectClientServerFileForm.h"
#include "dispatch/SelectEmployeeEditForm.h"
#include "dispatch/ServerFieldLayout.h"
#include "dispatch/SetClientServerForm.h"
#include "dispatchviews/SelectShowClientServerForm.h"
#include "dispatchviews/ServerListColumns.h"
#include "dispatchviews/ServerStartupPrompts.h"
#include "records/AttachmentFiles.h"
#include "records/SetStatusForm.h"
#include "reports/SelectPrintTableForm.h"
#include "staff/SelectEmployeeForm.h"
#include "tests/dispatchviews/DispatchListFixture.h"
#include "tests/support/GridDriving.h"
#include "tests/support/StatementLog.h"
#include "tests/support/WidgetEvents.h"
#include "visits/SelectClientServerDemandForm.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QToolButton>

namespace {

// Holds one window at a time in `form` and drives it as a user would, with clicks, keys and queued
// answers for the modal windows. A test fills the database and the globals first and opens the
// window afterwards, since opening seeds the dictionary and runs the first query.
class ClientServerFormTest : public DispatchListTest {
protected:
    // The derived destructor runs before the base fixture is torn down, so the window goes while
    // everything the base holds still exists. A test that has deleted the window itself leaves
    // `form` null, and both statements then do nothing.
    ~ClientServerFormTest() override {
        if (form) form->close();
        delete form;
    }
    // The answer to the opening find is queued before the window is made and shown, because a
    // modal question blocks the caller and cannot be answered afterwards. With false the find is
    // answered without all data and the list starts empty. The call overwrites `form`, so a test
    // that opens a second window must delete the first one itself.
    TClientServerForm& open(bool allData = true) {
        answerFindNext(allData);
        form = new TClientServerForm;
        showActive(form);
        return *form;
    }
    // This member hides the base's `listed`, so the call has to name the base class to reach the
    // version that takes a query.
    QStringList listed() { return DispatchListTest::listed(form->Query); }
    TXBTreeView& tree() { return *form->XBTreeView; }
    // Walks down from the root by prefixes that grow three characters at a time, then clicks the
    // node found. For "001001001" it looks for "001" under the root, "001001" under that, and
    // "001001001" last. An empty code skips the loop and clicks the root.
    void select(const QString& code) {
        QTreeWidgetItem* item = tree().Root();
        for (int n = 3; n <= code.size() && item; n += 3) {
            // Expanding comes before the children are read, so a level that is filled on expansion
            // is there to be searched.
            tree().expandItem(item);
            QTreeWidgetItem* next = nullptr;
            for (int i = 0; i < item->childCount(); ++i)
                if (tree().GetTreeNodeID(item->child(i)) == code.left(n)) next = item->child(i);
            // A level without a match makes `item` null, which ends the loop and lets the
            // assertion below report the missing region instead of a null being dereferenced.
            item = next;
        }
        // A fatal assertion in a helper leaves just the helper. The calling test goes on and fails
        // on what it expects next.
        ASSERT_NE(item, nullptr);
        // The click is aimed by the item's rectangle in the viewport, so the item must be scrolled
        // into view first or the click would land outside the visible area.
        tree().scrollToItem(item);
        QTest::mouseClick(tree().viewport(), Qt::LeftButton, {}, tree().visualItemRect(item).center());
    }
    // Makes the order with this number the query's current record, which is what the window's
    // buttons then act on.
    void locate(const QString& number) { ASSERT_TRUE(form->Query->Locate("SERVER_ID", number)); }
    // The audit to `status` through the status chooser.
    void audit(const QString& status) {
        // The script is queued before the click, because the chooser runs modally inside
        // `clickButton` and control returns here after it has closed.
        onNextModal<TSetStatusForm>([status](TSetStatusForm& s) {
            s.XBComboBox1->setCurrentIndex(s.XBComboBox1->findText(status));
            clickButton(s.Button_ok);
        });
        clickButton(form->button_check);
    }
    // Three clients with one order each, spread over the regions so that a prefix can be told from
    // an exact match: P1 lies in 001001001, P2 in 001 and P3 in 002. The prefix 001 therefore
    // covers P1 and P2 but not P3. P3 alone is given a status here; the other two take the
    // helper's default.
    void threeOrders() {
        regions();
        client("C1", "K1", "甲", "001001001");
        client("C2", "K2", "乙", "001");
        client("C3", "K3", "丙", "002");
        order("A1", "C1", "P1");
        order("A2", "C2", "P2");
        order("A3", "C3", "P3", "未派工");
    }

    // 王师傅, 李师傅 and 赵师傅 of one department, in this order.
    void threeEmployees() {
        // The global company name equals the name of row G001. Department 101 names G001 as its
        // PRIOR_ID, and all three employees belong to 101.
        CompanyName = "总公司";
        t.exec("INSERT INTO SYS_COMPANY_TABLE (COMPANY_ID, PRIOR_ID, COMPANY_NAME, ORDER_ID) VALUES "
               "('G001', 'G002', '总公司', 1), ('101', 'G001', '服务部', 1);"
               "INSERT INTO XB_EMPLOYEE_TABLE (EMPLOYEE_RECORD_ID, COMPANY_ID, EMPLOYEE_ID, EMPLOYEE_NAME) "
               "VALUES ('E1', '101', '00001', '王师傅'), ('E2', '101', '00002', '李师傅'), "
               "('E3', '101', '00003', '赵师傅')");
    }

    // A guarded pointer: it turns null by itself when the window is deleted, so tests may delete
    // and reopen the window without upsetting the destructor.
    QPointer<TClientServerForm> form;
};

TEST_F(ClientServerFormTest, OpeningSeedsTheDictionaryAndACancelledFindShowsNoOrdersUntilTheNextFind) {
    threeOrders();
    // The log starts before the window opens, so the statement of the opening query is among those
    // it holds.
    StatementLog log(t.db());
    open(false);
    EXPECT_EQ(form->windowTitle(), "售后服务派工管理窗口");
    // The test puts nothing into the dictionary itself, so these fifteen rows come from opening
    // the window.
    EXPECT_EQ(cell("SELECT COUNT(*) FROM SYS_CLIENT_SERVER_FIELD_TABLE").toInt(), 15);
    EXPECT_EQ(cell("SELECT FIELD_TYPE FROM SYS_CLIENT_SERVER_FIELD_TABLE WHERE FIELD_NAME = 'SELL_DATE'"),
              "DATE");
    // The type is compared exactly: the seeded "DATE" describes the sale date as text.
    QStringList sold;
    for (const TFieldsData& f : form->FieldsArray)
        if (f.FieldName == "SELL_DATE") sold << f.DataType;
    EXPECT_EQ(sold, QStringList{"C"});
    EXPECT_TRUE(form->Query->Active());
    EXPECT_TRUE(listed().isEmpty());
    EXPECT_EQ(form->XB3DLabel1->Caption(), "查找条件：不显示资料");
    const QStringList opened = log.matching("FROM XB_CLIENT_SERVER_TABLE A");
    ASSERT_FALSE(opened.isEmpty());
    // The condition compares the record id with the column's own name as a text, which none of
    // these orders has as its id. The query is thus active with its columns known but holds no
    // rows, which is why the window can show an empty list after a cancelled find.
    EXPECT_TRUE(opened.last().endsWith("AND SERVER_RECORD_ID ='SERVER_RECORD_ID' ORDER BY SERVER_ID"))
        << opened.last().toStdString();

    // The next find queries again and asks for the order: the sort keys of the default dictionary,
    // the client's columns qualified "B.", the order's "A.".
    const auto findSorted = [&](int choice) {
        // Two modal windows follow one click, so their answers are queued in the order in which
        // they appear: the find first, the sort question second. A negative choice closes the sort
        // window without picking anything.
        answerFindNext(true);
        pushScript([choice](ui::TForm* f) {
            auto* sort = dynamic_cast<TSelectItemForm*>(f);
            EXPECT_NE(sort, nullptr);
            // Returning a modal result ends the window from the script. The other paths return -1
            // because they have already ended it by a close or a click.
            if (!sort) return int(ui::mrCancel);
            EXPECT_EQ(f->windowTitle(), "排序方式选择");
            EXPECT_EQ(sort->RadioGroup()->Items(),
                      (QStringList{"按产品ID排序", "按客户名称排序", "按销售日期排序", "按客户地址排序"}));
            if (choice < 0) {
                f->close();
                return -1;
            }
            sort->RadioGroup()->SetItemIndex(choice);
            clickButton(sort->Button_ok());
            return -1;
        });
        clickButton(form->button_find);
    };
    // The index counts the choices from 0. Choice 0 sorts by the client id taken from the client
    // table, while choice 3, the address, is qualified with the order table's alias.
    findSorted(0);
    EXPECT_EQ(form->OrderByText, " ORDER BY B.CLIENT_ID");
    EXPECT_EQ(listed(), (QStringList{"P1", "P2", "P3"}));
    EXPECT_EQ(form->XB3DLabel1->Caption().left(5), "查找条件：");
    findSorted(3);
    EXPECT_EQ(form->OrderByText, " ORDER BY A.CLIENT_ADD");
    // Closing the sort question does not cancel the find. The list is still queried and falls back
    // to the order number, then the dispatch date.
    findSorted(-1);
    EXPECT_EQ(form->OrderByText, " ORDER BY A.SERVER_ID,A.SERVER_DATE");
    // A dictionary sorting by the dispatch time sorts by its date.
    EXPECT_EQ(ServerSortColumn("SERVER_DATE_TIME"), "A.SERVER_DATE");
}

TEST_F(ClientServerFormTest, ARegionListsTheOrdersOfItsSubtreeByABoundPrefixAndOnlyOnce) {
    // Only the opening find gets a queued answer in this test, so it relies on this dictionary not
    // leading to the sort question.
    plainDictionary();
    threeOrders();
    open();
    EXPECT_EQ(listed(), (QStringList{"P1", "P2", "P3"}));
    // Started after the opening query, so that the counts below cover the clicks in the tree and
    // nothing else.
    StatementLog log(t.db());
    select("001001001");
    EXPECT_EQ(listed(), QStringList{"P1"});
    const QStringList statements = log.matching("FROM XB_CLIENT_SERVER_TABLE A");
    ASSERT_EQ(statements.size(), 1);
    // The statement is searched for the quoted code: a value pasted into the text would show up
    // here, a bound one does not.
    EXPECT_FALSE(statements[0].contains("'001001001'")); // the code is bound
    log.clear();
    // A second click on the region already shown must not query again, so the log stays empty
    // after being cleared.
    select("001001001");
    EXPECT_TRUE(log.matching("FROM XB_CLIENT_SERVER_TABLE A").isEmpty());
    // The prefix 001 finds P2, whose client sits in 001 itself, and P1, whose client sits two
    // levels below in 001001001. P3 in 002 does not match.
    select("001");
    EXPECT_EQ(listed(), (QStringList{"P1", "P2"}));
    // The root stands for no region condition, so clicking it brings back the orders of all
    // clients.
    QTest::mouseClick(tree().viewport(), Qt::LeftButton, {}, tree().visualItemRect(tree().Root()).center());
    EXPECT_EQ(listed(), (QStringList{"P1", "P2", "P3"}));
}

// The date-and-time texts are found by their stored dates, under the dictionary's captions.
TEST_F(ClientServerFormTest, AFindOnTheOrderOrCompletionTimeFindsByItsDate) {
    plainDictionary();
    t.exec("UPDATE SYS_CLIENT_SERVER_FIELD_TABLE SET FIELD_DISPLAY_NAME = '结束时间' "
           "WHERE FIELD_NAME = 'ACCOMPLISH_DATE_TIME'");
    threeOrders();
    // The same date is put into different columns of different orders: P2 has it as its dispatch
    // date and P3 as its completion date, while P2 was completed on another day. A find that
    // looked at the wrong column, or at both, would list the wrong order.
    t.exec("UPDATE XB_CLIENT_SERVER_TABLE SET SERVER_DATE = '2025-02-03', ACCOMPLISH_DATE = '2025-02-01' "
           "WHERE SERVER_ID = 'P2';"
           "UPDATE XB_CLIENT_SERVER_TABLE SET ACCOMPLISH_DATE = '2025-02-03' WHERE SERVER_ID = 'P3'");
    const struct {
        const char* caption;
        QStringList orders;
    } cases[] = {{"派工时间", {"P2"}}, {"结束时间", {"P3"}}};
    open();
    for (const auto& c : cases) {
        // The answer is queued first, since the key press below opens the find window and returns
        // once it has been dealt with.
        findEqualNext(c.caption, "2025-02-03");
        pressKey(form, Qt::Key_F10);
        EXPECT_EQ(messages().texts(), QStringList{}) << c.caption;
        EXPECT_EQ(listed(), c.orders) << c.caption;
    }
}

TEST_F(ClientServerFormTest, RowsTakeTheirStatusColours) {
    // Names and colours belong together by position: the first name takes the first colour, and so
    // on. The empty colour and the unreadable one cover the two ways in which a known status can
    // still end up without a colour.
    ServerStatusNames = {"未派工", "已派工", "已完工", "坏色"};
    ServerStatusColors = {"$00FFF7FF", "", "clRed", "nonsense"};
    // A coloured row that is not selected is written in the application's ordinary text colour, so
    // the expectation is read from the palette rather than fixed.
    const QColor text = QApplication::palette().color(QPalette::WindowText);
    // An expected result has three shapes: background and font for a coloured row, a font alone
    // for a selected row whose background stays the grid's, and neither where the whole row keeps
    // the grid's colours.
    struct Case {
        TServerListKind kind;
        QString status;
        bool selected;
        std::optional<QColor> background;
        std::optional<QColor> font; // none: the grid's colours
    };
    // The status colour changes its role with the selection. "未派工" stands first in the names and
    // takes the first colour, so an unselected row gets #FFF7FF as background with normal text,
    // while a selected row gets #FFF7FF as its font and no background. The last management row is
    // a status missing from the table and gets no colours.
    const Case cases[] = {
        {TServerListKind::Management, "未派工", false, QColor("#FFF7FF"), text},
        {TServerListKind::Management, "未派工", true, std::nullopt, QColor("#FFF7FF")},
        {TServerListKind::Management, "已完工", false, QColor(Qt::red), text},
        {TServerListKind::Management, "已派工", false, std::nullopt, std::nullopt},
        {TServerListKind::Management, "坏色", false, std::nullopt, std::nullopt},
        {TServerListKind::Management, "别的", false, std::nullopt, std::nullopt},
        {TServerListKind::ClientOrders, "未派工", false, QColor("#FFF7FF"), text},
        // The drill-down list colours two fixed words, whatever the status table says.
        {TServerListKind::DrillDown, "未派工", false, QColor("#FFF7FF"), text},
        {TServerListKind::DrillDown, "未派工", true, std::nullopt, QColor("#FFD2FF")},
        {TServerListKind::DrillDown, "已派工", false, QColor("#EEEFFD"), text},
        {TServerListKind::DrillDown, "已派工", true, std::nullopt, QColor("#D6D9FA")},
        {TServerListKind::DrillDown, "已完工", false, std::nullopt, std::nullopt},
    };
    for (const Case& c : cases) {
        const auto colours = ServerRowColours(c.kind, c.status, c.selected);
        SCOPED_TRACE(c.status.toStdString() + (c.selected ? " selected" : "") + " kind " +
                     std::to_string(int(c.kind)));
        // Whether there are colours at all is settled first. The result is optional, so the loop
        // must move on before it is dereferenced in the cases without any.
        ASSERT_EQ(colours.has_value(), c.font.has_value());
        if (!colours) continue;
        EXPECT_EQ(colours->Background, c.background);
        EXPECT_EQ(colours->Font, *c.font);
    }
}

TEST_F(ClientServerFormTest, ACompletedOrderIsLockedButAuditedAndTheAuditRecountsTheClient) {
    plainDictionary();
    regions();
    client("C1", "K1", "甲", "001");
    order("A1", "C1", "P1", "已完工");
    order("A2", "C1", "P2", "已派工");
    open();
    locate("P1");
    // No confirmation is queued here, because a completed order is refused before the question is
    // asked. Both orders are still there afterwards.
    clickButton(form->button_delete);
    EXPECT_EQ(messages().last(), "状态为：  “ 已完工 ”   的记录不能删除");
    EXPECT_EQ(cell("SELECT COUNT(*) FROM XB_CLIENT_SERVER_TABLE").toInt(), 2);

    // The stored count is stale; every audit counts again.
    audit("已派工");
    // The lock on deleting does not extend to the audit, which may take a completed order back to
    // an earlier status. It stamps the order with the user's name and the day.
    EXPECT_EQ(cell("SELECT STATUS FROM XB_CLIENT_SERVER_TABLE WHERE SERVER_RECORD_ID = 'A1'"), "已派工");
    EXPECT_EQ(cell("SELECT VERIFY_NAME FROM XB_CLIENT_SERVER_TABLE WHERE SERVER_RECORD_ID = 'A1'"), "张三");
    EXPECT_EQ(cell("SELECT VERIFY_DATE FROM XB_CLIENT_SERVER_TABLE WHERE SERVER_RECORD_ID = 'A1'"), Today);
    // The client's number counts completed orders. With P1 taken back to "已派工" neither order is
    // completed, which gives 0; completing P2 below raises it to 1.
    EXPECT_EQ(cell("SELECT SERVER_NUMBER FROM XB_CLIENT_TABLE WHERE CLIENT_RECORD_ID = 'C1'").toInt(), 0);
    locate("P2");
    audit("已完工");
    EXPECT_EQ(cell("SELECT SERVER_NUMBER FROM XB_CLIENT_TABLE WHERE CLIENT_RECORD_ID = 'C1'").toInt(), 1);
    // The recount is written to the client's table, so the list must show the new number as well,
    // and it must be back in the browsing state for the next button to work.
    EXPECT_EQ(form->Query->FieldByName("SERVER_NUMBER")->AsString(), "1");
    EXPECT_EQ(form->Query->State(), TDataSetState::dsBrowse);

    // The order's own status writes nothing.
    t.exec("UPDATE XB_CLIENT_SERVER_TABLE SET VERIFY_NAME = '王五' WHERE SERVER_RECORD_ID = 'A2'");
    audit("已完工");
    EXPECT_EQ(cell("SELECT VERIFY_NAME FROM XB_CLIENT_SERVER_TABLE WHERE SERVER_RECORD_ID = 'A2'"), "王五");
}

TEST_F(ClientServerFormTest, WithoutACompletionStatusOnlyUnauditedOrdersAreOpen) {
    plainDictionary();
    regions();
    client("C1", "K1", "甲", "001");
    order("A1", "C1", "P1", "已完工");
    order("A2", "C1", "P2", "未审核");
    // None of the four types is a completion type, so the lock can no longer go by completion. In
    // this set-up P1 with "已完工" is locked and P2 with "未审核" is open.
    ServerStatusTypes = {"初始状态", "中间状态", "中间状态", "中间状态"};
    open();
    locate("P1");
    clickButton(form->button_delete);
    // The texts are compared to the blank. This message has one blank after the colon, where the
    // refusal for a set-up with a completion status has two, so the two refusals must not be
    // merged.
    EXPECT_EQ(messages().last(), "状态为： “ 已完工 ”   的记录不能删除");
    // The edit window still opens for a locked order, after the message, and the query stays in
    // the browsing state. The message is checked inside the script because it has been shown by
    // the time the window appears.
    onNextModal<TEditClientServerForm>([&](TEditClientServerForm& e) {
        EXPECT_EQ(messages().last(), "状态为： “ 已完工 ”  的记录不能编辑");
        EXPECT_EQ(form->Query->State(), TDataSetState::dsBrowse);
        e.close();
    });
    clickButton(form->button_edit);
    locate("P2");
    messages().answer(ui::MsgResult::Yes);
    clickButton(form->button_delete);
    EXPECT_EQ(messages().last(), "请确认是否删除 ?");
    // The query has no condition, so reading A1 shows that the locked order is still there after
    // P2 was deleted.
    EXPECT_EQ(cell("SELECT SERVER_RECORD_ID FROM XB_CLIENT_SERVER_TABLE"), "A1");
}

TEST_F(ClientServerFormTest, DeletingAnOrderTakesItsDocumentsAndSweepsCopiesOfOrdersGoneBefore) {
    plainDictionary();
    regions();
    client("C1", "K1", "甲", "001");
    order("A1", "C1", "P1");
    order("A2", "C1", "P2");
    ASSERT_TRUE(EnsureAttachmentFolder());
    // Makes both halves of a stored document: the row in the table and an empty file at the path
    // derived from its id. The tests below watch the two halves separately, because deleting an
    // order treats them differently.
    const auto document = [&](const QString& id, const QString& orderId, const QString& title) {
        t.db().Execute("INSERT INTO XB_SERVER_MASTER_FILE_TABLE (FILE_RECORD_ID, SERVER_RECORD_ID, "
                       "FILE_TITLE_NAME) VALUES (?, ?, ?)",
                       {id, orderId, title.isEmpty() ? QVariant() : QVariant(title)});
        QFile f(StoredAttachmentPath(id));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    };
    document("D250101000001", "A1", "合同.pdf");
    document("D250101000002", "A2", "照片.jpg");
    document("D240101000009", "GONE", "旧.doc"); // its order went long ago
    t.exec("INSERT INTO XB_SERVER_EMPLOYEE_TABLE (SERVER_RECORD_ID, EMPLOYEE_ID, EMPLOYEE_NAME) "
           "VALUES ('A1','E1','李四'),('A2','E1','李四')");
    open();

    // A document row that cannot go keeps the order, its rows and its copies.
    t.exec("CREATE TRIGGER KEEP_A2 BEFORE DELETE ON XB_SERVER_MASTER_FILE_TABLE WHEN OLD.SERVER_RECORD_ID = "
           "'A2' "
           "BEGIN SELECT RAISE(ABORT, 'no'); END");
    locate("P2");
    messages().answer(ui::MsgResult::Yes);
    clickButton(form->button_delete);
    // Both texts come from one click: the question, then the error. The later check for P1 expects
    // its own question alone, so the messages compared here do not carry over to it.
    messages().expect({"请确认是否删除 ?", "该售后服务派工单的电子文档记录删除过程发生错误"});
    EXPECT_EQ(cell("SELECT COUNT(*) FROM XB_CLIENT_SERVER_TABLE WHERE SERVER_RECORD_ID = 'A2'").toInt(), 1);
    // The staff line and the stored file are checked along with the order, since a failure halfway
    // must not leave an order that has lost part of what belongs to it.
    EXPECT_EQ(cell("SELECT COUNT(*) FROM XB_SERVER_EMPLOYEE_TABLE WHERE SERVER_RECORD_ID = 'A2'").toInt(), 1);
    EXPECT_TRUE(QFile::exists(StoredAttachmentPath("D250101000002")));
    EXPECT_EQ(listed(), (QStringList{"P1", "P2"}));

    locate("P1");
    messages().answer(ui::MsgResult::Yes);
    clickButton(form->button_delete);
    messages().expect({"请确认是否删除 ?"});
    EXPECT_EQ(listed(), QStringList{"P2"});
    EXPECT_EQ(cell("SELECT COUNT(*) FROM XB_SERVER_MASTER_FILE_TABLE WHERE SERVER_RECORD_ID = 'A1'").toInt(),
              0);
    // Its staff lines stay for the old-data deletion.
    EXPECT_EQ(cell("SELECT COUNT(*) FROM XB_SERVER_EMPLOYEE_TABLE WHERE SERVER_RECORD_ID = 'A1'").toInt(), 1);
    // Its own document's copy stays; the one whose order went long ago is swept, its row kept.
    EXPECT_TRUE(QFile::exists(StoredAttachmentPath("D250101000001")));
    // The sweep takes files whose row names an order that does not exist. GONE never had an order
    // in this database, so its file goes while the row remains.
    EXPECT_FALSE(QFile::exists(StoredAttachmentPath("D240101000009")));
    EXPECT_EQ(
        cell("SELECT COUNT(*) FROM XB_SERVER_MASTER_FILE_TABLE WHERE SERVER_RECORD_ID = 'GONE'").toInt(), 1);
    // A2 still exists because its delete failed, so the sweep after deleting P1 must pass over its
    // file.
    EXPECT_TRUE(QFile::exists(StoredAttachmentPath("D250101000002")));
}

TEST_F(ClientServerFormTest, TheReminderSetUpOffersTheOrdersDatesAndCanBeSwitchedOff) {
    plainDictionary();
    open();
    // Runs the set-up once from the button to its closing. The button first asks what to do,
    // answered with choice 1, and the set-up window follows, so the two answers are queued in that
    // order. An empty column asks for the blank entry, which switches the reminder off, and an
    // empty status leaves the status box untouched.
    const auto setUp = [&](const QString& column, const QString& status, const QString& days) {
        chooseNext(1);
        onNextModal<TSetClientServerForm>([=](TSetClientServerForm& w) {
            QStringList items;
            for (int i = 0; i < w.XBDBComboBox1->count(); ++i)
                items << w.XBDBComboBox1->itemText(i);
            // No client column: the reminder counts orders alone.
            EXPECT_EQ(items, (QStringList{"派工时间", "完工时间", "", ""}));
            w.XBDBComboBox1->setCurrentIndex(w.XBDBComboBox1->findText(column));
            if (!status.isEmpty()) w.XBComboBox1->setCurrentIndex(w.XBComboBox1->findText(status));
            w.XBEdit1->setText(days);
            clickButton(w.Button_ok);
        });
        clickButton(form->Button_Other);
    };
    setUp("完工时间", "已完工", "30");
    // What was chosen must arrive in two places: in the stored settings, and in the globals that
    // the start-up prompt reads. The caption picked in the box is stored as the name of its
    // column.
    EXPECT_EQ(ReadSettingText("客户回访提醒"), "ACCOMPLISH_DATE_TIME");
    EXPECT_EQ(ReadSettingText("客户回访状态"), "已完工");
    EXPECT_EQ(ReadSettingText("客户回访日期"), "30");
    EXPECT_EQ(ServerAwakeField, "ACCOMPLISH_DATE_TIME");
    EXPECT_EQ(ServerAwakeStatus, "已完工");
    EXPECT_EQ(ServerAwakeDays, 30);

    setUp("", "", "");
    // Switching off stores the word "否" instead of a column name, while the globals for the column
    // and the status become empty.
    EXPECT_EQ(ReadSettingText("客户回访提醒"), "否");
    EXPECT_TRUE(ServerAwakeField.isEmpty());
    EXPECT_TRUE(ServerAwakeStatus.isEmpty());
}

TEST_F(ClientServerFormTest, PrintingHandsTheGridsSumsToTheExport) {
    SeedServerFieldTable();
    // The default dictionary carries sort keys, which would lead to the sort question at opening.
    // Clearing them leaves the find as the one question that `open` has to answer.
    t.exec("UPDATE SYS_CLIENT_SERVER_FIELD_TABLE SET FIELD_ORDER_TYPE = NULL");
    regions();
    client("C1", "K1", "甲", "001");
    order("A1", "C1", "P1");
    order("A2", "C1", "P2");
    open();
    // The sum is read from the grid before printing and must not be empty, or the comparison in
    // the script would also hold for an export without any sums.
    QString sum;
    GetFooterSumText(form->DBGrid1, "SERVER_MONEY", sum);
    ASSERT_FALSE(sum.isEmpty());
    onNextModal<TSelectPrintTableForm>([&](TSelectPrintTableForm& p) {
        EXPECT_EQ(p.GPRINT_INDEX, "ClientServerForm");
        EXPECT_EQ(p.TemplateCaption, "设置售后服务派工单报表(单报表模版)");
        EXPECT_EQ(p.ExcelReportName, "售后服务派工单报表");
        EXPECT_EQ(p.PrintDataSet, form->Query);
        EXPECT_EQ(p.MasterDataSetName + "|" + p.DetailDataSetName, "|");
        // Footer and fields are matched by position, so their lengths must agree before the loop
        // uses one index for both. The sum's text sits in the footer entry's FieldName.
        ASSERT_EQ(p.ExportFooter.size(), p.ExportFields.size());
        for (int i = 0; i < p.ExportFields.size(); ++i) {
            const QString column = p.ExportFields[i].FieldName;
            if (column == "SERVER_MONEY")
                EXPECT_EQ(p.ExportFooter[i].FieldName, sum);
            else if (column != "SERVER_ADJUNCT_MONEY" && column != "SERVER_TOTAL_MONEY")
                EXPECT_TRUE(p.ExportFooter[i].FieldName.isEmpty()) << column.toStdString();
        }
        clickButton(p.Button_Close);
    });
    clickButton(form->button_print);
}

TEST_F(ClientServerFormTest, APresetConditionListsItsOrdersByNumberWithoutAsking) {
    SeedServerFieldTable(); // four sort keys: no question asked all the same
    regions();
    client("C1", "K1", "甲", "001");
    order("A1", "C1", "P3", "未派工");
    order("A2", "C1", "P1", "未派工");
    order("A3", "C1", "P2", "已完工");
    // The window is not made by `open`, because the condition and its text have to be set after
    // construction and before showing, when the list is first queried. No answers are queued, so a
    // find or sort question would find none.
    form = new TClientServerForm;
    form->FindCondition = {"A.STATUS = :FIND1", {QStringLiteral("未派工")}, {}};
    form->FindText = "查找条件：状态 等于 未派工";
    showActive(form);
    // P3 was inserted before P1, so this order shows that the list is sorted by number. P2 is
    // missing because its status does not match the bound value.
    EXPECT_EQ(listed(), (QStringList{"P1", "P3"}));
    EXPECT_EQ(form->XB3DLabel1->Caption(), "查找条件：状态 等于 未派工");
}

// The client table has a STATUS of its own: the preset names the order's, with its values bound.
TEST_F(ClientServerFormTest, TheStartUpPromptsCountAskAndListTheirOrders) {
    plainDictionary();
    regions();
    client("C1", "K1", "甲", "001");
    // With the client's status set to completed, a condition that reached the client's column
    // instead of the order's would find none of the unfinished orders.
    t.exec("UPDATE XB_CLIENT_TABLE SET STATUS = '已完工'");
    order("A1", "C1", "P1", "已派工", "2025-02-28");
    order("A2", "C1", "P2", "未派工", "2025-03-01");
    order("A3", "C1", "P3", "已派工", "2025-03-02");
    order("A4", "C1", "P4", "已完工", "2025-01-01");
    order("A5", "C1", "P5", "已派工", "2025-01-20");
    // The completion dates repeat the dispatch dates, so one set of days serves both the
    // unfinished prompt and the reminder.
    t.exec("UPDATE XB_CLIENT_SERVER_TABLE SET ACCOMPLISH_DATE = SERVER_DATE");
    // Shows a preset in a window of its own, as the program does after a yes. The rows are read
    // before the window is deleted, and deleting it clears `form` for the next call.
    const auto listOf = [&](const TServerListPreset& preset) {
        form = new TClientServerForm;
        form->FindCondition = preset.Condition;
        form->FindText = preset.Text;
        showActive(form);
        const QStringList out = listed();
        EXPECT_EQ(form->XB3DLabel1->Caption(), preset.Text);
        delete form;
        return out;
    };

    // Answers are queued before the prompt runs, as the question is asked and answered inside the
    // call.
    messages().answer(ui::MsgResult::Yes);
    auto unfinished = AskUnfinishedServerPreset();
    ASSERT_TRUE(unfinished);
    // Up to and including 2025-03-01 the orders P1 of 02-28, P2 of 03-01 and P5 of 01-20 are
    // unfinished, which makes 3. P3 is dated a day later and P4 is completed. The list opened from
    // the preset must agree with this count.
    EXPECT_EQ(messages().last(),
              "今天日期是:2025年03月01日\r\n有 3 个未完工的售后派工单\r\n是否去看看这些未完工的售后派工单 ?");
    EXPECT_EQ(unfinished->Text,
              "查找条件：状态 等于 未派工 或着 状态 等于 已派工 并且 派工日期 小于等于 2025年03月01日");
    EXPECT_EQ(listOf(*unfinished), (QStringList{"P1", "P2", "P5"}));

    // The reminder: orders "已派工" completed 30 days or more ago (a window sets today when made).
    Today = "2025-03-01";
    ServerAwakeField = "ACCOMPLISH_DATE_TIME";
    ServerAwakeStatus = "已派工";
    // From P5's completion on 2025-01-20 to 2025-03-01 are 40 days, so it is due at 30. P1 is just
    // one day old and P3 lies in the future. P4 is 59 days old but has another status.
    ServerAwakeDays = 30;
    messages().answer(ui::MsgResult::Yes);
    auto due = AskServerAwakePreset();
    ASSERT_TRUE(due);
    EXPECT_EQ(messages().last(),
              "有 1 个售后服务派工单的完工时间到了设定的提醒日\r\n是否去看看这些未完工的售后派工单 ?");
    EXPECT_EQ(listOf(*due), QStringList{"P5"});
    EXPECT_EQ(due->Text, "查找条件：状态 等于 已派工 并且 (完工时间 - 2025年03月01日) 大于等于 30");
    // Declined, or nothing due, or a column the order table has not: no list.
    Today = "2025-03-01";
    messages().answer(ui::MsgResult::No);
    EXPECT_FALSE(AskServerAwakePreset());
    messages().expect(
        {"有 1 个售后服务派工单的完工时间到了设定的提醒日\r\n是否去看看这些未完工的售后派工单 ?"});
    // At 100 days P5 with its 40 is no longer due. No answer is queued, as a count of zero asks
    // nothing.
    ServerAwakeDays = 100;
    EXPECT_FALSE(AskServerAwakePreset());
    ServerAwakeField = "SELL_DATE";
    // Cleared before the last call, so the final check speaks for the column that the order table
    // lacks: it is passed over without a message.
    messages().clear();
    EXPECT_FALSE(AskServerAwakePreset());
    EXPECT_TRUE(messages().texts().isEmpty());
}

TEST_F(ClientServerFormTest, TheButtonsOfAnEmptyListSayWhatIsMissing) {
    plainDictionary();
    open(false);
    const std::pair<QAbstractButton*, QString> cases[] = {
        {form->button_edit, "没有售后服务派工资料"},
        {form->SpeedButton1, "没有售后服务派工记录"},
        {form->SpeedButton2, "没有售后服务派工记录,不能显示该客户的全部派工单据"},
        {form->SpeedButton4, "没有售后服务派工记录,不能有售后服务派工电子文档"},
        {form->SpeedButton8, "没有派工单记录，不能有派工服务人员费用"},
    };
    for (const auto& [button, text] : cases) {
        // Clearing before each click lets the whole list of messages be compared, so a second
        // message from the same button would fail too.
        messages().clear();
        clickButton(button);
        EXPECT_EQ(messages().texts(), QStringList{text}) << button->objectName().toStdString();
        // Some of these buttons are disabled while their window is open. After a refusal the
        // button must be usable, or it would stay dead for the rest of the session.
        EXPECT_TRUE(button->isEnabled());
    }
    // The reminders of an empty list: nothing, and no message.
    messages().clear();
    clickButton(form->SpeedButton7);
    EXPECT_TRUE(messages().texts().isEmpty());
    EXPECT_EQ(form->SpeedButton3->text(), "售后回访资料");
}

// Two strips under the grid, one over the other, each centred in its panel.
TEST_F(ClientServerFormTest, TheRelatedRecordButtonsStandInTwoCentredStripsUnderTheGrid) {
    plainDictionary();
    open(false);
    // The buttons are listed from left to right as they must stand. Their positions are compared
    // below in this same order.
    const QList<QList<QToolButton*>> strips{
        {form->SpeedButton4, form->SpeedButton1, form->SpeedButton2, form->SpeedButton3},
        {form->SpeedButton6, form->SpeedButton7, form->SpeedButton5, form->SpeedButton8}};
    const QWidget* grid = form->DBGrid1;
    // Starts as the grid's lower edge in the form's coordinates. After a strip has been checked it
    // moves to the lower edge of that strip's panel, so the second strip is held to lie below the
    // first.
    int above = grid->mapTo(form, QPoint(0, grid->height())).y();
    for (const auto& strip : strips) {
        // Two levels are involved: the buttons stand in a bar, and the bar is centred in the panel
        // around it.
        const QWidget* bar = strip.front()->parentWidget();
        const QWidget* panel = bar->parentWidget();
        EXPECT_TRUE(panel->isVisible());
        EXPECT_GE(panel->mapTo(form, QPoint()).y(), above) << panel->objectName().toStdString();
        above = panel->mapTo(form, QPoint(0, panel->height())).y();
        // Twice the left margin plus the bar's width equals the panel's width when centred. A
        // difference of 1 is allowed for an odd remainder: a bar of 600 in a panel of 901 starts
        // at 150, which gives 900.
        EXPECT_LE(std::abs(bar->x() * 2 + bar->width() - panel->width()), 1)
            << panel->objectName().toStdString();
        int left = -1;
        for (QToolButton* b : strip) {
            EXPECT_EQ(b->parentWidget(), bar) << b->objectName().toStdString();
            EXPECT_GT(b->x(), left) << b->objectName().toStdString();
            left = b->x();
        }
    }
    EXPECT_EQ(strips[0].front()->parentWidget()->parentWidget()->objectName(), "Panel5");
    EXPECT_EQ(strips[1].front()->parentWidget()->parentWidget()->objectName(), "Panel6");
}

// A button's place in its panel: "left,top".
QString placeOf(const QWidget* w) {
    return QStringLiteral("%1,%2").arg(w->x()).arg(w->y());
}

// The print choice of the list shown next: its key, its kind and the fields it offers.
void printedNext(QStringList& offered) {
    // The script keeps a reference to the caller's list and fills it when the print choice
    // appears, so that list must outlive the click on the print button. It ends the window with a
    // cancel, so nothing is printed.
    pushScript([&offered](ui::TForm* f) {
        // The cast is unchecked: the next modal window after this call has to be the print choice.
        auto* choice = static_cast<TSelectPrintTableForm*>(f);
        offered << choice->GPRINT_INDEX + QStringLiteral(" kind %1").arg(choice->ReportKind);
        for (const TPrintFields& p : choice->DetailFields)
            offered << p.FieldName + ":" + p.Caption + ":" + p.DataSetName;
        return int(ui::mrCancel);
    });
}

// Takes the array by reference so that its length is deduced. Visibility is checked as well as
// position, because a hidden widget keeps its coordinates and would pass on those alone.
template <size_t N> void expectPlaces(const std::pair<QWidget*, const char*> (&places)[N]) {
    for (const auto& [button, place] : places) {
        EXPECT_TRUE(button->isVisible()) << button->objectName().toStdString();
        EXPECT_EQ(placeOf(button), place) << button->objectName().toStdString();
    }
}

// The order's and client's columns the dispatch list offers, as both lists print them first.
QStringList orderPrinted() {
    // The entries have the form that `printedNext` builds: field name, caption and data set name,
    // joined by colons. The order of the entries counts, as the lists are compared whole.
    return {"SERVER_ID:派工编号:D",
            "SERVER_DATE_TIME:派工时间:D",
            "ACCOMPLISH_DATE_TIME:完工时间:D",
            "CLIENT_ID:客户编号:D",
            "CLIENT_NAME:客户名称:D",
            "CLIENT_PHONE:联系电话:D",
            "CLIENT_ADD:客户地址:D",
            "STATUS:状态:D"};
}
QStringList stampsPrinted() {
    return {"VERIFY_NAME:审核人员:D", "VERIFY_DATE:审核日期:D", "CREATE_NAME:建档人员:D",
            "CREATE_DATE:建档日期:D", "EDIT_NAME:修改人员:D",   "EDIT_DATE:修改日期:D"};
}

// Adds visits and complaints to two orders of one client, for the windows that follow the current
// order. The rights are granted here as well, without which the buttons refuse to open those
// windows.
class OrderLinkedListsTest : public ClientServerFormTest {
protected:
    OrderLinkedListsTest() {
        plainDictionary();
        // The program names are set before the grants, since the rights are given under these
        // names.
        DemandProgramName = "售后回访资料管理";
        TruckProgramName = "售后投诉资料管理";
        grant(DemandProgramName);
        grant(TruckProgramName);
        regions();
        client("C1", "K1", "甲", "001");
        order("A1", "C1", "P1");
        order("A2", "C1", "P2", QStringLiteral("已派工"), QStringLiteral("2025-02-05"));
        // A1 alone gets a completion date and time. A2 stays without one, which shows in its rows
        // as the single blank that joins date and time.
        t.exec("UPDATE XB_CLIENT_SERVER_TABLE SET ACCOMPLISH_DATE = '2025-02-03', ACCOMPLISH_TIME = '17:00' "
               "WHERE SERVER_RECORD_ID = 'A1'");
        // Both tables get the same four records: N1 and N3 belong to A1, N2 to A2, and N4 to the
        // client but to no order. The table's name is spliced into the text because names of
        // tables and columns cannot be bound as values.
        for (const char* table : {"DEMAND", "TRUCK"})
            t.exec(
                QString("INSERT INTO XB_CLIENT_%1_TABLE (%1_RECORD_ID, CLIENT_RECORD_ID, SERVER_RECORD_ID, "
                        "%1_ID, STATUS) VALUES ('R1','C1','A1','N1','未审核'),('R2','C1','A2','N2','未审核'),"
                        "('R3','C1','A1','N3','未审核'),('R4','C1',NULL,'N4','未审核')")
                    .arg(table));
    }
    // The order columns of the list's rows: "number|SERVER_ID|SERVER_DATE_TIME|ACCOMPLISH_DATE_TIME".
    static QStringList orderColumns(TXBQuery* q, const QString& number) {
        QStringList out;
        for (q->First(); !q->Eof(); q->Next())
            out << QStringList{q->FieldByName(number)->AsString(), q->FieldByName("SERVER_ID")->AsString(),
                               q->FieldByName("SERVER_DATE_TIME")->AsString(),
                               q->FieldByName("ACCOMPLISH_DATE_TIME")->AsString()}
                       .join('|');
        return out;
    }
};

TEST_F(OrderLinkedListsTest, TheVisitsOfTheCurrentOrderCarryItsColumnsAndStepWithTheList) {
    open();
    locate("P1");
    // Declared outside the script, which fills it while the window is open. The comparison follows
    // after the window has closed.
    QStringList printed;
    onNextModal<TSelectClientServerDemandForm>([&](TSelectClientServerDemandForm& w) {
        EXPECT_FALSE(form->SpeedButton3->isEnabled()); // while its window is open
        EXPECT_EQ(w.windowTitle(), "售后回访录入编辑窗口");
        EXPECT_EQ(w.size(), QSize(900, 520));
        // N2 belongs to the other order and N4 to none, so neither may appear, though all four
        // records have the same client.
        EXPECT_EQ(orderColumns(w.Query, "DEMAND_ID"),
                  (QStringList{"N1|P1|2025-02-01 09:30|2025-02-03 17:00",
                               "N3|P1|2025-02-01 09:30|2025-02-03 17:00"}));
        // Positions are "left,top". The upper row has eleven places 76 apart, from 28 to 788. The
        // lower row's three buttons take the fifth to seventh of these places, 332, 408 and 484,
        // and so stand in the middle.
        const std::pair<QWidget*, const char*> places[] = {
            {w.button_add, "28,4"},     {w.button_edit, "104,4"},   {w.button_delete, "180,4"},
            {w.button_save, "256,4"},   {w.button_cancel, "332,4"}, {w.button1_first, "408,4"},
            {w.button1_prior, "484,4"}, {w.button1_next, "560,4"},  {w.button1_last, "636,4"},
            {w.Button_Print, "712,4"},  {w.Button_Check, "788,4"},  {w.Button_Set, "332,31"},
            {w.Button_File, "408,31"},  {w.button_close, "484,31"}};
        expectPlaces(places);
        EXPECT_EQ(w.button_save->text(), "保存[F8]");
        EXPECT_EQ(w.button_cancel->text(), "取消[F9]");
        EXPECT_EQ(w.Button_Print->text(), "打印[F11]");
        EXPECT_EQ(w.button_find->text(), "派工资料");
        EXPECT_FALSE(w.button_find->isVisible());
        EXPECT_FALSE(w.button_find->isEnabled());
        // Saving and cancelling wait for an edit.
        EXPECT_FALSE(w.button_save->isEnabled());
        // The edit starts on the query and not through a button, which shows that the buttons
        // follow the query's state however it changes.
        w.Query->Edit();
        EXPECT_TRUE(w.button_save->isEnabled());
        EXPECT_TRUE(w.button_cancel->isEnabled());
        // The set-up, documents and audit wait for the browsing state.
        for (QWidget* b : {w.Button_Set, w.Button_File, w.Button_Check})
            EXPECT_FALSE(b->isEnabled()) << b->objectName().toStdString();
        clickButton(w.button_cancel);
        EXPECT_EQ(w.Query->State(), TDataSetState::dsBrowse);

        printedNext(printed);
        clickButton(w.Button_Print);
        // The step buttons of this window move the dispatch list itself, from P1 to P2, and the
        // visits follow it. The trailing blank in the expected row is P2's missing completion
        // time.
        clickButton(w.button1_next);
        EXPECT_EQ(form->Query->FieldByName("SERVER_ID")->AsString(), "P2");
        EXPECT_EQ(orderColumns(w.Query, "DEMAND_ID"), QStringList{"N2|P2|2025-02-05 09:30| "});
        // A new record takes its keys from the order now current, A2, and not from the order the
        // window was opened on. It is cancelled at once, so nothing is stored.
        w.Query->Append(); // a new visit belongs to the order shown
        EXPECT_EQ(w.Query->FieldByName("SERVER_RECORD_ID")->AsString(), "A2");
        EXPECT_EQ(w.Query->FieldByName("CLIENT_RECORD_ID")->AsString(), "C1");
        w.Query->Cancel();
        clickButton(w.button_close);
    });
    clickButton(form->SpeedButton3);
    EXPECT_TRUE(form->SpeedButton3->isEnabled());
    // The checks above sit in queued scripts, which run just when their window appears. An empty
    // queue proves that they did run; otherwise a window that never opened would pass unnoticed.
    EXPECT_EQ(ui::pendingModalScripts(), 0);
    EXPECT_EQ(messages().texts(), QStringList{});
    // The order's columns the caller offers lead; the master-detail templates of the order's key.
    EXPECT_EQ(printed, (QStringList{"SelectClientServerDemand kind 2"} + orderPrinted() +
                        QStringList{"DEMAND_ID:回访编号:D", "DEMAND_DATE_TIME:回访时间:D",
                                    "TRANSACT_DATE_TIME:结束时间:D", "DEMAND_TEXT_FIELD1:客户反馈:D",
                                    "DEMAND_TEXT_FIELD2:处理结果:D", "DEMAND_TEXT_NOTE:备注:D"} +
                        stampsPrinted()));
}

TEST_F(OrderLinkedListsTest, TheComplaintsOfTheCurrentOrderCarryItsColumnsAndStepWithTheList) {
    open();
    locate("P1");
    QStringList printed;
    onNextModal<TSelectClientServerTruckForm>([&](TSelectClientServerTruckForm& w) {
        EXPECT_EQ(w.windowTitle(), "售后投诉录入编辑窗口");
        EXPECT_EQ(orderColumns(w.Query, "TRUCK_ID"),
                  (QStringList{"N1|P1|2025-02-01 09:30|2025-02-03 17:00",
                               "N3|P1|2025-02-01 09:30|2025-02-03 17:00"}));
        // The layout is the same as in the visits window, but the names differ: here `button_Ok`
        // takes the place that `Button_Set` has there.
        const std::pair<QWidget*, const char*> places[] = {
            {w.button_add, "28,4"},     {w.button_save, "256,4"},  {w.button_cancel, "332,4"},
            {w.button1_first, "408,4"}, {w.button1_last, "636,4"}, {w.Button_Print, "712,4"},
            {w.Button_Check, "788,4"},  {w.button_Ok, "332,31"},   {w.button_File, "408,31"},
            {w.button_close, "484,31"}};
        expectPlaces(places);
        // The lower row and the audit are disabled during an edit and must come back once it is
        // cancelled, so both directions are checked.
        w.Query->Edit();
        for (QWidget* b : {w.button_Ok, w.button_File, w.Button_Check})
            EXPECT_FALSE(b->isEnabled()) << b->objectName().toStdString();
        w.Query->Cancel();
        for (QWidget* b : {w.button_Ok, w.button_File, w.Button_Check})
            EXPECT_TRUE(b->isEnabled()) << b->objectName().toStdString();
        printedNext(printed);
        clickButton(w.Button_Print);
        clickButton(w.button1_next);
        // N2 is the one complaint of P2, so the list has followed the step made in the dispatch
        // window.
        EXPECT_EQ(orderColumns(w.Query, "TRUCK_ID"), QStringList{"N2|P2|2025-02-05 09:30| "});
        w.Query->Append();
        EXPECT_EQ(w.Query->FieldByName("SERVER_RECORD_ID")->AsString(), "A2");
        w.Query->Cancel();
        clickButton(w.button_close);
    });
    clickButton(form->SpeedButton6);
    EXPECT_EQ(ui::pendingModalScripts(), 0);
    EXPECT_EQ(messages().texts(), QStringList{});
    EXPECT_EQ(printed, (QStringList{"SelectClientServerTruck kind 2"} + orderPrinted() +
                        QStringList{"TRUCK_ID:投诉编号:D", "TRUCK_DATE_TIME:投诉时间:D",
                                    "TRUCK_TEXT_FIELD1:投诉原因:D", "TRUCK_TEXT_FIELD2:处理结果:D",
                                    "TRUCK_TEXT_NOTE:备注:D"} +
                        stampsPrinted()));
}

TEST_F(OrderLinkedListsTest, ForAUserWhoIsNoAdministratorTheSetUpIsHiddenAndTheVisitsCloseMovesLeft) {
    // Set after the fixture has granted the rights and before the window opens, so the user may
    // use both lists but is no administrator.
    IsSystemUser = false;
    open();
    onNextModal<TSelectClientServerDemandForm>([](TSelectClientServerDemandForm& w) {
        EXPECT_FALSE(w.Button_Set->isVisible());
        // With one of three buttons gone the other two are centred anew. Each moves left by 38,
        // half of the 76 between two places: 408 becomes 370 and 484 becomes 446.
        EXPECT_EQ(placeOf(w.Button_File), "370,31");
        EXPECT_EQ(placeOf(w.button_close), "446,31");
        clickButton(w.button_close);
    });
    clickButton(form->SpeedButton3);
    onNextModal<TSelectClientServerTruckForm>([](TSelectClientServerTruckForm& w) {
        EXPECT_FALSE(w.button_Ok->isVisible());
        // The complaints window hides its button too but does not move the others, so the place at
        // 332 stays empty.
        EXPECT_EQ(placeOf(w.button_File), "408,31");
        EXPECT_EQ(placeOf(w.button_close), "484,31");
        clickButton(w.button_close);
    });
    clickButton(form->SpeedButton6);
    EXPECT_EQ(ui::pendingModalScripts(), 0);
}

TEST_F(ClientServerFormTest, TheVisitAndComplaintButtonsAskForTheirProgramsRight) {
    plainDictionary();
    DemandProgramName = "售后回访资料管理";
    TruckProgramName = "售后投诉资料管理";
    // The two refusals have different causes: the complaints program is granted with "否" as the
    // fourth of its seven flags, while the visits program gets no grant at all.
    grant(TruckProgramName, "是是是否是是是");
    open(false);
    const std::pair<QAbstractButton*, QString> empty[] = {
        {form->SpeedButton3, "没有售后服务单不能有售后回访资料"},
        {form->SpeedButton6, "没有售后服务派工单不能有售后投诉资料"}};
    for (const auto& [button, text] : empty) {
        // The user lacks the rights already at this point, yet is told that there is no order. The
        // empty list is therefore checked before the rights.
        messages().clear();
        clickButton(button);
        EXPECT_EQ(messages().texts(), QStringList{text});
    }
    client("C1", "K1", "甲", "001");
    order("A1", "C1", "P1");
    // `open` overwrites the pointer, so the first window is closed and deleted here. The new one
    // reads the order added in the meantime.
    form->close();
    delete form;
    open();
    const std::pair<QAbstractButton*, QString> refused[] = {
        {form->SpeedButton3, "您没有在程序\"售后回访资料管理\"中的权限"},
        {form->SpeedButton6, "您没有在程序\"售后投诉资料管理\"中的权限"}};
    for (const auto& [button, text] : refused) {
        messages().clear();
        clickButton(button); // a list window opened here would stay unanswered
        EXPECT_EQ(messages().texts(), QStringList{text});
        EXPECT_TRUE(button->isEnabled());
    }
}

TEST_F(ClientServerFormTest, TheClientsOrdersButtonListsEveryOrderOfTheCurrentOrdersClient) {
    plainDictionary();
    regions();
    client("C1", "K1", "甲", "001");
    client("C2", "K2", "乙", "001");
    order("A1", "C1", "P1");
    order("A2", "C2", "P2");
    order("A3", "C1", "P3");
    open();
    locate("P3");
    onNextModal<TSelectShowClientServerForm>([&](TSelectShowClientServerForm& w) {
        // P1 is listed although P3 is current: the window goes by the client of the current order.
        // P2 belongs to the other client and is left out.
        EXPECT_EQ(DispatchListTest::listed(w.Query), (QStringList{"P1", "P3"}));
        EXPECT_EQ(w.QyFieldName, form->QyFieldName);
        EXPECT_FALSE(form->SpeedButton2->isEnabled()); // while its window is open
        clickButton(w.button_close);
    });
    clickButton(form->SpeedButton2);
    EXPECT_TRUE(form->SpeedButton2->isEnabled());
}

// The pickers the list keeps answer in their grids while the order window adds: the employee
// and client picked are those clicked or stepped to, not the first rows.
TEST_F(ClientServerFormTest, ThePickersOfTheListAnswerTheirGridsWhileTheOrderWindowAdds) {
    plainDictionary();
    threeOrders();
    threeEmployees();
    open();
    // This script runs while the order window is open, and the answers for the pickers are queued
    // from inside it. Each picker is a further modal window on top, so its answer must be queued
    // just before its own button is clicked.
    onNextModal<TEditClientServerForm>([&](TEditClientServerForm& e) {
        TServerFieldLayout& f = e.Fields();
        typeText(f.NumberEdit(), "N-9");
        // The picker asks for a condition and an order first.
        answerFindNext(true);
        // Closing the sort question still leads on to the picker, as it does with the find of the
        // list.
        pushScript([](ui::TForm* sort) {
            EXPECT_NE(dynamic_cast<TSelectItemForm*>(sort), nullptr);
            sort->close();
            return -1;
        });
        onNextModal<TSelectClientForm>([](TSelectClientForm& p) {
            ASSERT_TRUE(p.DBGrid->isEnabled());
            // Rows count from 0, so this is the second client, 乙. A picker that ignored the click
            // would return the first, 甲.
            clickRow(*p.DBGrid, 1);
            pressKey(&p, Qt::Key_F3);
        });
        clickButton(f.ComboEdit("CLIENT_NAME")->Button());
        EXPECT_EQ(f.ComboEdit("CLIENT_NAME")->text(), "乙");
        onNextModal<TSelectEmployeeForm>([](TSelectEmployeeForm& p) {
            EXPECT_TRUE(p.DBGrid->isEnabled());
            clickRow(*p.DBGrid, 1);
            // The click selects the second employee, 李师傅, and the key moves on to the third, 赵师傅.
            // The result tells whether the grid took both the mouse and the keyboard.
            QTest::keyClick(p.DBGrid->View(), Qt::Key_Down);
            pressKey(&p, Qt::Key_F3);
        });
        TXBDBComboEdit* employee = f.ComboEdit("SERVER_EMPLOYEE_NAME");
        clickButton(employee->Button());
        EXPECT_EQ(employee->text(), "赵师傅");
        pressKey(&e, Qt::Key_F8);
        // A refused save leaves the query in its editing state, and the last message is then
        // printed as the reason.
        EXPECT_FALSE(XBIsEditing(form->Query)) << messages().last().toStdString();
        clickButton(e.button_close);
    });
    clickButton(form->button_add);
    // The client's key and the employee's name are joined to one text, so both picks are checked
    // in the same stored order.
    EXPECT_EQ(cell("SELECT CLIENT_RECORD_ID || SERVER_EMPLOYEE_NAME FROM XB_CLIENT_SERVER_TABLE "
                   "WHERE SERVER_ID = 'N-9'"),
              "C2赵师傅");
}

// Each find pop-up of the list picks its value from its own list: a row other than the first.
TEST_F(ClientServerFormTest, EachFindPopUpPicksTheValueItsListOffers) {
    plainDictionary();
    threeOrders();
    threeEmployees();
    // The data is laid out so that the second row of each lookup fits P2 alone: 维修 is P2's type
    // and 李师傅 its employee. The phones are stored with blanks around them, so finding "0571C3"
    // also depends on the blanks being ignored.
    t.exec(
        "UPDATE XB_CLIENT_SERVER_TABLE SET SERVER_TEXT_FIELD1 = CASE SERVER_ID WHEN 'P2' THEN '维修' ELSE "
        "'安装' END, SERVER_EMPLOYEE_NAME = CASE SERVER_ID WHEN 'P1' THEN '王师傅' WHEN 'P2' THEN '李师傅' "
        "ELSE '赵师傅' END;"
        "UPDATE XB_CLIENT_TABLE SET CLIENT_PHONE_NEW = ' 0571' || CLIENT_RECORD_ID || ' ';"
        "INSERT INTO XB_SERVER_TEXT_FIELD1_TABLE (SERVER_TEXT_FIELD1) VALUES ('安装'), ('维修');"
        "INSERT INTO XB_ENDPRODUCT_NAME_TABLE (ENDPRODUCT_NAME) VALUES ('KFR-K1'), ('KFR-K2'), ('KFR-K3')");
    open();
    // One script serves three different pickers, because it looks for the grid in whatever window
    // appears and not for a certain class. A window without a grid is cancelled so that the test
    // does not hang on it.
    const auto pickSecondRow = [] {
        pushScript([](ui::TForm* f) {
            auto* grid = f->findChild<TXBNDBGrid*>();
            EXPECT_NE(grid, nullptr) << f->metaObject()->className();
            if (!grid) return int(ui::mrCancel);
            clickRow(*grid, 1);
            pressKey(f, Qt::Key_F3);
            return -1;
        });
    };
    struct Case {
        QString caption;
        std::function<void()> answer;
        QStringList orders;
    };
    const Case cases[] = {
        {"服务类型", pickSecondRow, {"P2"}},
        {"服务人员", pickSecondRow, {"P2"}},
        {"产品型号", pickSecondRow, {"P2"}},
        {"联系电话", [] { enterPhoneNext("0571C3"); }, {"P3"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.caption.toStdString());
        pushScript([&](ui::TForm* f) {
            // The find window may still hold the condition of the previous case. It is removed
            // first, or the two conditions would apply together and the result would no longer
            // speak for the current case.
            if (auto* lines = f->findChild<QListWidget*>("ListBox1"); lines && lines->count() > 0) {
                lines->setCurrentRow(0);
                clickNamed(f, "ClearButton");
            }
            chooseComboItem(f->findChild<QComboBox*>("ComboBox1"), c.caption);
            chooseComboItem(f->findChild<QComboBox*>("ComboBox2"), "等于");
            // The pop-up's answer is queued while the find window is already open and before the
            // button that opens the pop-up is clicked. The value then goes into the condition
            // list, and the last button starts the find.
            c.answer();
            clickButton(f->findChild<TXBComboEdit*>("DateEdit")->Button());
            clickNamed(f, "DownButton");
            clickNamed(f, "SureButton");
            return -1;
        });
        clickButton(form->button_find);
        EXPECT_EQ(ui::pendingModalScripts(), 0);
        EXPECT_EQ(listed(), c.orders);
        EXPECT_EQ(messages().texts(), QStringList{});
    }
}

// The related-record buttons open their window on the order clicked, not the first; each rests
// while its window is open, the staff button aside.
TEST_F(ClientServerFormTest, TheRelatedRecordButtonsOpenOnTheClickedOrder) {
    plainDictionary();
    threeOrders();
    open();
    ASSERT_EQ(listed(), (QStringList{"P1", "P2", "P3"}));
    // A real click on the second row, and not a search in the query, makes P2 current. This covers
    // the way from the grid to the query on which the buttons depend.
    clickRow(*form->DBGrid1, 1);
    ASSERT_EQ(form->Query->FieldByName("SERVER_RECORD_ID")->AsString(), "A2");
    // Reads the current order at the moment of the call, so inside a script it tells where the
    // list stands while that window is open.
    const auto order = [this] { return form->Query->FieldByName("SERVER_RECORD_ID")->AsString(); };
    onNextModal<TShowClientForm>([&](TShowClientForm& w) {
        EXPECT_FALSE(form->SpeedButton1->isEnabled());
        EXPECT_EQ(w.QyMaster->FieldByName("CLIENT_RECORD_ID")->AsString(), "C2");
        clickButton(w.button_close);
    });
    clickButton(form->SpeedButton1);
    onNextModal<TSelectClientServerFileForm>([&](TSelectClientServerFileForm& w) {
        EXPECT_FALSE(form->SpeedButton4->isEnabled());
        // The window works on the list's own query and not on a copy, so the order it belongs to
        // is the one the list has current.
        EXPECT_EQ(w.MasterQuery, form->Query);
        EXPECT_EQ(order(), "A2");
        clickButton(w.button_close);
    });
    clickButton(form->SpeedButton4);
    onNextModal<TSelectServerAdjunctForm>([&](TSelectServerAdjunctForm& w) {
        EXPECT_FALSE(form->SpeedButton5->isEnabled());
        EXPECT_EQ(w.CallerDataSet, form->Query);
        EXPECT_EQ(order(), "A2");
        clickButton(w.button_close);
    });
    clickButton(form->SpeedButton5);
    onNextModal<TSelectEmployeeEditForm>([&](TSelectEmployeeEditForm& w) {
        // Unlike the other three, this button stays enabled while its window is open, so it is
        // also left out of the loop below.
        EXPECT_TRUE(form->SpeedButton8->isEnabled());
        EXPECT_EQ(w.OrderDataSet, form->Query);
        EXPECT_EQ(order(), "A2");
        clickButton(w.button_close);
    });
    clickButton(form->SpeedButton8);
    for (QAbstractButton* b : {form->SpeedButton1, form->SpeedButton4, form->SpeedButton5})
        EXPECT_TRUE(b->isEnabled()) << b->objectName().toStdString();
    EXPECT_EQ(ui::pendingModalScripts(), 0);
    EXPECT_EQ(messages().texts(), QStringList{});
}

} // namespace
