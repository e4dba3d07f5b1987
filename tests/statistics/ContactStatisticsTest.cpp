// The return-visit and complaint statistics driven offscreen, one table of cases for both: the
// count per client (a client without number counts too), the sums of the dictionary's number
// columns by each entity's rule for empty values, the find and the region, the cancelled opening,
// and printing.
#include "complaints/SelectClientTruckFieldForm.h"
#include "complaints/SelectClientTruckForm.h"
#include "complaints/SelectShowClientTruckForm.h"
#include "complaints/SetClientTruckFieldForm.h"
#include "complaints/TruckQuery.h"
#include "controls/RadioGroup.h"
#include "controls/SelectItemForm.h"
#include "controls/XB3DLabel.h"
#include "controls/XBNDBGrid.h"
#include "core/Globals.h"
#include "core/XBQuery.h"
#include "reports/SelectPrintTableForm.h"
#include "statistics/ComplaintStatisticsForm.h"
#include "statistics/VisitStatisticsForm.h"
#include "statistics/VisitStatisticsListForm.h"
#include "tests/statistics/StatisticsFixture.h"
#include "tests/support/GridDriving.h"
#include "tests/support/WidgetEvents.h"
#include "visits/SelectClientAwakeForm.h"
#include "visits/SelectClientDemandFieldForm.h"
#include "visits/SelectClientDemandFileForm.h"
#include "visits/SelectClientDemandForm.h"
#include "visits/SetClientDemandFieldForm.h"
#include "visits/VisitQuery.h"

#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QToolButton>

namespace {

// Runs the same checks on two windows that share a base class, one for visits and one for
// complaints. The entity parameter fills the table and column names in the SQL and picks the
// window class, titles and layout marks. The fixture seeds five records for three clients, and
// open() queues the answers to the opening dialogs before it builds and shows the window. Tests
// then drive the tree, keys and buttons and compare the query's rows as text joined by "|". A
// modal dialog needs its script queued before the click or key that raises it, and a pending count
// of zero afterwards proves that each queued script was used.
struct Entity {
    const char* prefix; // "DEMAND"
    // Chooses the window class in open(), and the title, layout marks and follow-up list the tests
    // expect.
    bool visits;
    QString emptySum; // the sum of a client whose values are all empty
};

class ContactStatistics : public StatisticsTest, public ::testing::WithParamInterface<Entity> {
protected:
    // Sets the titles, grants the rights and seeds the data before a window exists. The resulting
    // counts are 3 for R1, 1 for R2 and 1 for R5, and the sums are 5+7=12, empty, and 2.
    ContactStatistics() {
        DemandTitle = QStringLiteral("售后回访");
        TruckTitle = QStringLiteral("售后投诉");
        grant(QStringLiteral("售后回访资料统计报表"));
        grant(QStringLiteral("售后投诉资料统计报表"));
        const QString p = QLatin1String(GetParam().prefix);
        // The tables as their folders declare them, when those are not there yet.
        t.exec(QStringLiteral(
                   "CREATE TABLE IF NOT EXISTS XB_CLIENT_%1_TABLE (%1_RECORD_ID VARCHAR(16) COLLATE GBK "
                   "PRIMARY KEY, CLIENT_RECORD_ID VARCHAR(16) COLLATE GBK, %1_ID VARCHAR(20) COLLATE GBK, "
                   "%1_DATE DATE, "
                   "%1_TEXT_FIELD1 VARCHAR(50) COLLATE GBK, %1_NUMBER_FIELD1 FLOAT, STATUS VARCHAR(10) "
                   "COLLATE GBK, VERIFY_NAME VARCHAR(20), VERIFY_DATE DATE, CREATE_NAME VARCHAR(20), "
                   "CREATE_DATE DATE, EDIT_NAME VARCHAR(20), EDIT_DATE DATE) WITHOUT ROWID")
                   .arg(p));
        // The dictionary has to describe the number column, because the statistics take their sum
        // columns from it. FIELD_ORDER fixes the starting order as number, type, amount; later
        // tests rearrange it.
        t.exec(QStringLiteral(
                   "INSERT INTO SYS_CLIENT_%1_FIELD_TABLE (FIELD_NAME, FIELD_DISPLAY_NAME, FIELD_TYPE, "
                   "FIELD_FIND_TYPE, FIELD_DISPLAY_WIDTH, FIELD_ORDER) VALUES ('%1_ID','编号','String','T',"
                   "10,1),('%1_TEXT_FIELD1','类型','String','T',10,2),('%1_NUMBER_FIELD1','金额','Float',"
                   "'T',10,3)")
                   .arg(p));
        // R5 has a record id but a NULL CLIENT_ID, so its statistics row starts with an empty
        // first part. It belongs to region 002, which lets the region tests tell it from C1 and
        // C2.
        t.exec(
            "INSERT INTO XB_CLIENT_TABLE (CLIENT_RECORD_ID, CLIENT_REGION_ID, CLIENT_ID, CLIENT_NAME) VALUES "
            "('R5','002',NULL,'戊')");
        record("1", "R1", "上门", "5");
        record("2", "R1", "上门", "7");
        // A NULL amount beside 5 and 7 raises the client's count to 3 but leaves the sum at 12.
        record("3", "R1", "电话", "NULL");
        // R2's single amount is NULL, so its sum shows how the entity treats a client with no
        // values at all.
        record("4", "R2", "上门", "NULL");
        record("5", "R5", "电话", "2");
    }
    // Deletes the window while the fixture's data still exists, then puts the global titles back.
    // The QPointer is null if a test has already deleted the window, and deleting null does
    // nothing.
    ~ContactStatistics() override {
        delete form;
        DemandTitle = demandTitle;
        TruckTitle = truckTitle;
    }
    // Member initialisers run before the constructor body, so these copies hold the titles as they
    // were before the body overwrites them. Initialising them inside the body after the
    // assignments would save the test's own titles.
    const QString demandTitle = DemandTitle, truckTitle = TruckTitle;
    // Adds one audited record with record id X and number N, both followed by the given id. The
    // amount goes into the SQL without quotes, so "NULL" becomes a real NULL and "5" a number.
    void record(const QString& id, const QString& client, const QString& text, const QString& number) {
        t.exec(QStringLiteral(
                   "INSERT INTO XB_CLIENT_%1_TABLE (%1_RECORD_ID, CLIENT_RECORD_ID, %1_ID, %1_TEXT_FIELD1, "
                   "%1_NUMBER_FIELD1, STATUS) VALUES ('X%2','%3','N%2','%4',%5,'已审核')")
                   .arg(QLatin1String(GetParam().prefix), id, client, text, number));
    }
    QString count() const { return QLatin1String(GetParam().prefix) + "_NUMBER"; }
    QString sum() const { return QLatin1String(GetParam().prefix) + "_NUMBER_FIELD1"; }
    // Opens the window (the opening find all data unless `cancel`; `sort` answers the sort
    // question, asked unless cancelled).
    TContactStatisticsForm& open(bool cancel = false, int sort = 0) {
        // A cancelled find must not queue an answer for the sort question: it is not asked then,
        // and the leftover script would fail the pending check below.
        if (cancel) {
            cancelFindNext();
        } else {
            findAllNext();
            chooseNext(sort);
        }
        if (GetParam().visits)
            form = new TClientDemandQueryForm;
        else
            form = new TClientTruckQueryForm;
        showActive(form);
        EXPECT_EQ(ui::pendingModalScripts(), 0);
        return *form;
    }
    // Gives each row as number|count|sum, for example "C1|3|12", in the query's current order. An
    // empty field leaves nothing between the bars.
    QStringList shown() { return rows(*form->Query, {"CLIENT_ID", count(), sum()}); }
    // Cross-checks the counts by another route: each row's own drill-down condition is run against
    // the record table, and the result must equal the count shown. It leaves the query at its end,
    // so a test that needs a certain row afterwards has to position it again.
    void expectRowsCountTheirRecords() {
        TXBQuery* q = form->Query;
        for (q->First(); !q->Eof(); q->Next()) {
            const TFindCondition c = form->RowCondition();
            TQuery records;
            // The row condition is appended after the join, so its column references have to
            // resolve against the aliases A for the records and B for the clients.
            records.SetSQL(
                QStringLiteral("SELECT COUNT(*) FROM XB_CLIENT_%1_TABLE A, XB_CLIENT_TABLE B WHERE "
                               "A.CLIENT_RECORD_ID = B.CLIENT_RECORD_ID AND ")
                    .arg(QLatin1String(GetParam().prefix)) +
                c.Text);
            // The condition carries its values as parameters, so they are bound after the SQL text
            // is set and before the query opens.
            BindFindParams(records, c.Params);
            records.Open();
            EXPECT_EQ(records.Fields(0)->AsInteger(), q->FieldByName(count())->AsInteger())
                << c.Text.toStdString();
        }
    }
    QPointer<TContactStatisticsForm> form;
};

// Checks the full result first, then narrows it by region and by a find, repeating the count check
// at the start and the end.
TEST_P(ContactStatistics, EachClientCountsItsRecordsAndSumsItsNumberColumns) {
    open();
    const QString title = GetParam().visits ? DemandTitle : TruckTitle;
    EXPECT_EQ(form->windowTitle(), title + "资料统计报表窗口");
    // Sort answer 0 orders by client number, with the count as the second key.
    EXPECT_EQ(form->OrderByText, " ORDER BY CLIENT_ID," + count());
    // The client without a number counts its record too.
    EXPECT_EQ(shown(), (QStringList{"|1|2", "C1|3|12", "C2|1|" + GetParam().emptySum}));
    QStringList columns;
    for (int i = 0; i < form->Query->FieldCount(); ++i)
        columns << form->Query->Fields(i)->FieldName();
    EXPECT_EQ(columns, (QStringList{"CLIENT_ID", "CLIENT_NAME", "CLIENT_RECORD_ID", count(), sum()}));
    // The footer under the client name counts the rows, while the one under the amount adds the
    // sums: 2 + 12 + nothing for C2 = 14.
    EXPECT_EQ(form->DBGrid1->FooterText("CLIENT_NAME"), "3");
    EXPECT_EQ(form->DBGrid1->FooterText(sum()), "14");
    EXPECT_EQ(form->DBGrid1->ColumnByFieldName(count())->Title(), title + "数量");
    expectRowsCountTheirRecords();

    // R5 lies in region 002, so its row drops out and the other two stay unchanged.
    selectNode(*form->XBTreeView, "001");
    EXPECT_EQ(shown(), (QStringList{"C1|3|12", "C2|1|" + GetParam().emptySum}));
    findEqualNext("类型", "上门");
    chooseNext(1); // asked again after the find: by the count
    pressKey(form, Qt::Key_F10);
    // The find keeps records 1, 2 and 4. C1 falls from 3 to 2 but still sums 5+7=12, since the
    // record it lost had no amount. Sorting by count puts C2 with 1 ahead of C1 with 2.
    EXPECT_EQ(shown(), (QStringList{"C2|1|" + GetParam().emptySum, "C1|2|12"}));
    expectRowsCountTheirRecords();
}

// Opens the list behind a row from SpeedButton4 and checks that it obeys the find in force as well
// as the client.
TEST_P(ContactStatistics, AVisitRowListsTheVisitsItCountedClientByClient) {
    if (!GetParam().visits) {
        // The complaint list of one client is the complaint window's: it lists what the row counted.
        open();
        findEqualNext("类型", "上门");
        chooseNext(0);
        pressKey(form, Qt::Key_F10);
        form->Query->Locate("CLIENT_ID", "C1");
        // C1 has three complaints, but the find leaves two, so a list that ignored the find would
        // show 3 here.
        onNextModal<TSelectShowClientTruckForm>(
            [&](TSelectShowClientTruckForm& w) { EXPECT_EQ(w.Query->RecordCount(), 2); }, ui::mrCancel);
        clickButton(form->SpeedButton4);
        EXPECT_EQ(ui::pendingModalScripts(), 0);
        return;
    }
    open();
    findEqualNext("类型", "上门");
    chooseNext(0);
    pressKey(form, Qt::Key_F10);
    selectNode(*form->XBTreeView, "001");
    ASSERT_EQ(shown(), (QStringList{"C1|2|12", "C2|1|"}));
    // The list starts from the statistic's current row, so the cursor goes to C1 first; the step
    // back below then meets the beginning.
    form->Query->First();
    onNextModal<TSelectShowClientDemandForm>(
        [&](TSelectShowClientDemandForm& w) {
            EXPECT_EQ(w.windowTitle(), "售后回访显示窗口");
            EXPECT_EQ(rows(*w.Query, {"DEMAND_ID"}), (QStringList{"N1", "N2"}));
            EXPECT_EQ(w.DBGrid->FooterText("DEMAND_NUMBER_FIELD1"), "12");
            // There is no row before C1: a message appears and the list keeps its two visits.
            clickButton(w.button1_prior);
            EXPECT_EQ(messages().last(), "已到第一个纪录");
            EXPECT_EQ(w.Query->RecordCount(), 2);
            // Stepping forward moves to C2, whose one visit, N4, matches the find.
            clickButton(w.button1_next);
            EXPECT_EQ(rows(*w.Query, {"DEMAND_ID"}), QStringList{"N4"});
        },
        ui::mrCancel);
    clickButton(form->SpeedButton4);
    EXPECT_EQ(ui::pendingModalScripts(), 0);
    // The statistic stands on the client shown last.
    EXPECT_EQ(form->Query->FieldByName("CLIENT_ID")->AsString(), "C2");
}

// The visits' columns follow the dictionary's order, a client row's caption is a client caption,
// and the documents can be looked at only.
TEST_P(ContactStatistics, TheVisitListFollowsTheDictionaryAndShowsTheDocuments) {
    if (!GetParam().visits) return;
    // The new order is number 1, client name 2, amount 3, type 4, time 5. Visit X1 also gets one
    // document, so its document list has a row to show.
    t.exec("UPDATE SYS_CLIENT_DEMAND_FIELD_TABLE SET FIELD_ORDER = 4 WHERE FIELD_NAME = 'DEMAND_TEXT_FIELD1';"
           "INSERT INTO SYS_CLIENT_DEMAND_FIELD_TABLE (FIELD_NAME, FIELD_DISPLAY_NAME, FIELD_TYPE, "
           "FIELD_FIND_TYPE, FIELD_DISPLAY_WIDTH, FIELD_ORDER) VALUES ('CLIENT_NAME','用户名称','String','T',"
           "10,2),('DEMAND_DATE_TIME','时间','String','D',17,5);"
           "INSERT INTO XB_DEMAND_MASTER_FILE_TABLE (DEMAND_RECORD_ID, FILE_RECORD_ID, FILE_TITLE_NAME) "
           "VALUES ('X1','F1','a.txt')");
    // The caption map is global and may already hold this name. Removing it first makes the later
    // check prove that opening the list does not put it there.
    DemandFieldCaption.remove("CLIENT_NAME");
    open();
    ASSERT_TRUE(form->Query->Locate("CLIENT_ID", "C1"));
    onNextModal<TSelectShowClientDemandForm>(
        [&](TSelectShowClientDemandForm& w) {
            EXPECT_EQ(ClientFieldCaption.value("CLIENT_NAME"), "用户名称");
            EXPECT_FALSE(DemandFieldCaption.contains("CLIENT_NAME"));
            EXPECT_EQ(DemandFieldCaption.value("DEMAND_ID"), "编号");
            QStringList columns;
            // Stops after six names, because the query has further columns that the dictionary
            // order does not decide.
            for (int i = 0; i < w.Query->FieldCount() && columns.size() < 6; ++i)
                columns << w.Query->Fields(i)->FieldName();
            EXPECT_EQ(columns, (QStringList{"STATUS", "DEMAND_ID", "CLIENT_NAME", "DEMAND_NUMBER_FIELD1",
                                            "DEMAND_TEXT_FIELD1", "DEMAND_DATE_TIME"}));
            ASSERT_TRUE(w.Query->Locate("DEMAND_ID", "N1"));
            // This script is queued from inside the visit list's own script, as the document
            // window opens on top of it.
            onNextModal<TSelectClientDemandFileForm>(
                [](TSelectClientDemandFileForm& list) {
                    EXPECT_EQ(list.Query->RecordCount(), 1);
                    EXPECT_FALSE(list.button_add->isEnabled());
                    EXPECT_EQ(list.height(), 360);
                },
                ui::mrCancel);
            clickButton(w.button_File);
            // The button has to be usable again once the document window has closed.
            EXPECT_TRUE(w.button_File->isEnabled());
        },
        ui::mrCancel);
    clickButton(form->SpeedButton4);
    EXPECT_EQ(ui::pendingModalScripts(), 0);
    EXPECT_EQ(messages().texts(), QStringList{});

    // A client without visits under the find: the documents of no visit.
    t.exec("DELETE FROM XB_CLIENT_DEMAND_TABLE WHERE CLIENT_RECORD_ID = 'R1'");
    // The statistics are not recomputed after the delete, so the row for C1 still stands and opens
    // an empty list. The documents button then answers with a message and opens no window.
    onNextModal<TSelectShowClientDemandForm>(
        [&](TSelectShowClientDemandForm& w) {
            ASSERT_TRUE(w.Query->IsEmpty());
            clickButton(w.button_File);
        },
        ui::mrCancel);
    clickButton(form->SpeedButton4);
    EXPECT_EQ(messages().texts(), QStringList{"没有售后回访记录,不能有售后回访电子文档"});
}

// The time column is shown as date and time joined together, and the sort choice offered under its
// caption must order the visits chronologically.
TEST_P(ContactStatistics, TheVisitListSortsByTheVisitTimeThroughItsDate) {
    if (!GetParam().visits) GTEST_SKIP() << "the complaint list is the complaint window's";
    t.exec("INSERT INTO SYS_CLIENT_DEMAND_FIELD_TABLE (FIELD_NAME, FIELD_DISPLAY_NAME, FIELD_TYPE, "
           "FIELD_FIND_TYPE, FIELD_DISPLAY_WIDTH, FIELD_ORDER, FIELD_ORDER_TYPE) VALUES "
           "('DEMAND_DATE_TIME','回访时间','String','D',17,4,'是')");
    // With two fields marked for sorting, the question has two choices. The unmarked type and
    // amount must not be offered.
    t.exec("UPDATE SYS_CLIENT_DEMAND_FIELD_TABLE SET FIELD_ORDER_TYPE = '是' WHERE FIELD_NAME = 'DEMAND_ID'");
    // N1 gets the later day and the other visits the earlier one. Sorting by time therefore puts
    // N1 last, where sorting by number would put it first, so the two orders cannot be confused.
    t.exec("UPDATE XB_CLIENT_DEMAND_TABLE SET DEMAND_DATE = CASE DEMAND_ID WHEN 'N1' THEN '2024-05-02' "
           "ELSE '2024-05-01' END, DEMAND_TIME = '09:00'");
    open();
    ASSERT_TRUE(form->Query->Locate("CLIENT_ID", "C1"));
    QStringList offered;
    // Handles the sort question by hand to record the choices offered and pick one by its text, so
    // the test does not depend on its position. Any other window is cancelled, which leaves the
    // recorded list empty and fails the check at the end.
    pushScript([&offered](ui::TForm* f) {
        auto* choice = dynamic_cast<TSelectItemForm*>(f);
        if (!choice) return int(ui::mrCancel);
        offered = choice->RadioGroup()->Items();
        choice->RadioGroup()->SetItemIndex(int(offered.indexOf("按回访时间排序")));
        clickButton(choice->Button_ok());
        return -1;
    });
    onNextModal<TSelectShowClientDemandForm>(
        [&](TSelectShowClientDemandForm& w) {
            EXPECT_EQ(rows(*w.Query, {"DEMAND_ID", "DEMAND_DATE_TIME"}),
                      (QStringList{"N2|2024-05-01  09:00", "N3|2024-05-01  09:00", "N1|2024-05-02  09:00"}));
            // One sort answer was queued, so stepping to the next client must go ahead without
            // asking again.
            clickButton(w.button1_next);
            EXPECT_EQ(rows(*w.Query, {"DEMAND_ID"}), QStringList{"N4"});
        },
        ui::mrCancel);
    clickButton(form->SpeedButton4);
    EXPECT_EQ(offered, (QStringList{"按编号排序", "按回访时间排序"}));
    EXPECT_EQ(messages().texts(), QStringList{});
}

// The visit list keeps its saved layout with the column order (the layout one client's visits
// share), its stamps stand as who changed, filed and audited, and the right mouse button offers
// the default columns again.
TEST_P(ContactStatistics, TheVisitListKeepsItsColumnOrderAndOffersTheDefaultOneAgain) {
    if (!GetParam().visits) GTEST_SKIP() << "the complaint list is the complaint window's";
    // The number, then the amount before the type.
    t.exec("UPDATE SYS_CLIENT_DEMAND_FIELD_TABLE SET FIELD_ORDER = 7 - FIELD_ORDER WHERE FIELD_NAME <> "
           "'DEMAND_ID'");
    const QStringList defaults{"状态",     "编号",     "金额",     "类型",     "修改人员",
                               "修改日期", "建档人员", "建档日期", "审核人员", "审核日期"};
    QStringList moved = defaults;
    // Moves the type from index 3 to index 1, giving status, type, number, amount. The drag below
    // has the same target position.
    moved.move(3, 1);
    open();
    ASSERT_TRUE(form->Query->Locate("CLIENT_ID", "C1"));
    // Opens the visit list, runs the given steps while it is open, then closes it. Each call is a
    // new window, so what one call leaves behind reaches the next through the saved layout.
    const auto list = [this](const std::function<void(TSelectShowClientDemandForm&)>& drive) {
        onNextModal<TSelectShowClientDemandForm>(drive, ui::mrCancel);
        clickButton(form->SpeedButton4);
        EXPECT_EQ(ui::pendingModalScripts(), 0);
    };
    list([&](TSelectShowClientDemandForm& w) {
        EXPECT_EQ(titlesAsShown(*w.DBGrid), defaults);
        dragColumnTo(*w.DBGrid, *w.DBGrid->ColumnByFieldName("DEMAND_TEXT_FIELD1"), 1);
        EXPECT_EQ(titlesAsShown(*w.DBGrid), moved);
    });
    list([&](TSelectShowClientDemandForm& w) {
        EXPECT_EQ(titlesAsShown(*w.DBGrid), moved);
        // The answer is set before the click because the question comes up during the click
        // itself.
        messages().answer(ui::MsgResult::Yes);
        QTest::mouseClick(w.DBGrid->View()->viewport(), Qt::RightButton, {}, QPoint(30, 8));
        messages().expect({"是否恢复默认显示设置 ?", "请关闭窗口后再重新打开"});
    });
    // The reset takes effect at the next opening, so a third window is needed to see the default
    // columns.
    list([&](TSelectShowClientDemandForm& w) { EXPECT_EQ(titlesAsShown(*w.DBGrid), defaults); });
    EXPECT_EQ(messages().texts(), (QStringList{"是否恢复默认显示设置 ?", "请关闭窗口后再重新打开"}));
}

// A field set-up marks every saved layout stale: the statistics and the visit list it opens drop
// every user's layout of their grid when they close, their own included, and lower the mark.
TEST_P(ContactStatistics, AFieldSetUpMarkDropsEveryUsersLayoutWhenTheWindowCloses) {
    const QString p = QLatin1String(GetParam().prefix);
    const QString table = QStringLiteral("SYS_CLIENT_%1_QUERY_TABLE").arg(p);
    // Counts the saved rows of a window across all users, so a layout left behind by another user
    // is noticed as well.
    const auto layoutRows = [this](const QString& table, const QString& window) {
        return t.value(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE FORM_NAME = '%2'").arg(table, window))
            .toInt();
    };
    // Saves one row for the current user and one for a second user, U9, so dropping just the
    // user's own layout would leave a count of 1 instead of 0.
    const auto seedLayouts = [this](const QString& table, const QString& window, const QString& grid) {
        t.exec(
            QStringLiteral("INSERT INTO %1 (USE_ID, FORM_NAME, DBGRID_NAME, FIELD_NAME, FIELD_WIDTH, "
                           "FIELD_ORDER) VALUES ('%4', '%2', '%3', 'CLIENT_ID', 10, 1), ('U9', '%2', '%3', "
                           "'CLIENT_ID', 10, 1)")
                .arg(table, window, grid, UserId));
    };
    open();
    seedLayouts(table, form->objectName(), form->DBGrid1->objectName());
    // The name is copied because the window is deleted before the rows are counted.
    const QString window = form->objectName();
    delete form;
    form = nullptr;
    // Control case: with no mark set, closing keeps both rows, so the zero further down is due to
    // the mark.
    EXPECT_EQ(layoutRows(table, window), 2);

    std::array<bool, 3>& marks = GetParam().visits ? DemandLayoutReset : TruckLayoutReset;
    const int own = GetParam().visits ? DemandStatisticsLayoutFlag : TruckStatisticsLayoutFlag;
    // The marks are global and outlive a window, so this one set between two windows is met by the
    // second when it closes.
    marks[own] = true;
    open();
    delete form;
    form = nullptr;
    EXPECT_EQ(layoutRows(table, window), 0);
    EXPECT_FALSE(marks[own]);
    if (!GetParam().visits) return;

    // The visit list of one client keeps its layouts with the one-client lists.
    open();
    // The first visit-list opening serves to learn the grid's object name, which the seeded rows
    // must carry.
    form->Query->First();
    QString grid;
    onNextModal<TSelectShowClientDemandForm>(
        [&grid](TSelectShowClientDemandForm& w) { grid = w.DBGrid->objectName(); }, ui::mrCancel);
    clickButton(form->SpeedButton4);
    // The rows go under the one-client list's form name, which the visit list opened from the
    // statistics shares; slot 1 is the mark for these lists.
    seedLayouts("SYS_SELECT_CLIENT_DEMAND_TABLE", "SelectClientDemandForm", grid);
    marks[1] = true;
    onNextModal<TSelectShowClientDemandForm>([](TSelectShowClientDemandForm&) {}, ui::mrCancel);
    clickButton(form->SpeedButton4);
    EXPECT_EQ(layoutRows("SYS_SELECT_CLIENT_DEMAND_TABLE", "SelectClientDemandForm"), 0);
    EXPECT_FALSE(marks[1]);
    EXPECT_EQ(messages().texts(), QStringList{});
}

// A set-up in one client's list, while the statistics window stands open with a widened column:
// the statistics window drops its layouts when it closes, the widened one included.
TEST_P(ContactStatistics, ASetUpInOneClientsListDropsTheLayoutOfTheOpenStatistics) {
    IsSystemUser = true;
    open();
    // Changes the layout of the open window, so closing it would have something to save if the
    // mark were ignored.
    dragColumnWidth(*form->DBGrid1, *form->DBGrid1->ColumnByFieldName(QStringLiteral("CLIENT_NAME")), 180);
    // The set-up changes the dictionary by one slot, then the list closes.
    const auto setUp = [](auto& designer, auto* slotPicker) {
        onNextModal<std::remove_pointer_t<decltype(slotPicker)>>(
            [](auto& slot) { clickButton(slot.Button_ok); });
        clickButton(designer.SpeedButton[2]);
        clickButton(designer.Button_Close);
    };
    if (GetParam().visits) {
        TSelectClientDemandForm list;
        list.SourceDataSet = form->Query;
        list.RegionDataSet = form->QyClientRegion;
        // The scripts nest like the windows: the list's script queues the designer's, which queues
        // the slot picker's. The outermost must be in place before showModal.
        onNextModal<TSelectClientDemandForm>([&](TSelectClientDemandForm& l) {
            onNextModal<TSetClientDemandFieldForm>([&](TSetClientDemandFieldForm& d) {
                setUp(d, static_cast<TSelectClientDemandFieldForm*>(nullptr));
            });
            clickButton(l.Button_Set);
            clickButton(l.button_close);
        });
        list.showModal();
    } else {
        TSelectClientTruckForm list;
        list.ClientQuery = form->Query;
        list.RegionDataSet = form->QyClientRegion;
        onNextModal<TSelectClientTruckForm>([&](TSelectClientTruckForm& l) {
            onNextModal<TSetClientTruckFieldForm>([&](TSetClientTruckFieldForm& d) {
                setUp(d, static_cast<TSelectClientTruckFieldForm*>(nullptr));
            });
            // In the complaint list the set-up opens from button_Ok, where the visit list has
            // Button_Set.
            clickButton(l.button_Ok);
            clickButton(l.button_close);
        });
        list.showModal();
    }
    EXPECT_EQ(ui::pendingModalScripts(), 0);
    // Closing comes after the set-up, so the window meets a mark that was raised while it was
    // open.
    form->close();
    delete form;
    const QString table =
        GetParam().visits ? "SYS_CLIENT_DEMAND_QUERY_TABLE" : "SYS_CLIENT_TRUCK_QUERY_TABLE";
    EXPECT_EQ(t.value("SELECT COUNT(*) FROM " + table).toInt(), 0);
    std::array<bool, 3>& marks = GetParam().visits ? DemandLayoutReset : TruckLayoutReset;
    // The set-up raises the marks; the client list and the statistics have each closed and lowered
    // their own. Slot 0 stays raised because no window that answers for it was closed here.
    EXPECT_EQ(marks, (std::array<bool, 3>{true, false, false}));
    // The marks are global, so the raised one is cleared to keep it from dropping layouts in later
    // tests.
    marks.fill(false);
    EXPECT_EQ(messages().texts(), QStringList{});
}

TEST_P(ContactStatistics, TheReminderButtonListsTheRowsClientsRemindersWithTheBrowseRight) {
    // The fourth flag alone is refused, and that is enough for the button to be turned down with a
    // message.
    grant(QStringLiteral("事务提醒资料管理"), QStringLiteral("是是是否是是是"));
    open();
    ASSERT_TRUE(form->Query->Locate("CLIENT_ID", "C1"));
    clickButton(form->SpeedButton6);
    EXPECT_EQ(messages().last(), "您没有在程序\"事务提醒资料管理\"中的权限");
    grant(QStringLiteral("事务提醒资料管理"));
    onNextModal<TSelectClientAwakeForm>(
        [&](TSelectClientAwakeForm& w) {
            // The reminder window receives the statistic's own query, so it works from the row
            // located above.
            EXPECT_EQ(w.ClientDataSet, form->Query);
            EXPECT_FALSE(form->SpeedButton6->isEnabled()); // while its window is open
        },
        ui::mrCancel);
    clickButton(form->SpeedButton6);
    EXPECT_EQ(ui::pendingModalScripts(), 0);
    EXPECT_TRUE(form->SpeedButton6->isEnabled());
}

// A cancelled find leaves the window open and the sort order set, but loads no rows.
TEST_P(ContactStatistics, ACancelledOpeningShowsNothingInClientOrder) {
    open(true);
    EXPECT_EQ(form->XB3DLabel1->Caption(), "查找条件：不显示资料");
    EXPECT_EQ(form->OrderByText, " ORDER BY CLIENT_ID," + count());
    EXPECT_TRUE(form->Query->IsEmpty());
    // Region 002 holds R5, which has a record. Staying empty shows that choosing a region does not
    // lift the cancelled find.
    selectNode(*form->XBTreeView, "002");
    EXPECT_TRUE(form->Query->IsEmpty());
}

TEST_P(ContactStatistics, PrintOffersTheCountAndTheSumsAsDetailFields) {
    open();
    const QString title = GetParam().visits ? DemandTitle : TruckTitle;
    const QString window = GetParam().visits ? "ClientDemandQueryForm" : "ClientTruckQueryForm";
    // The values are copied out of the print window because they are checked after it has closed.
    QString index, registration, report;
    QStringList fields;
    onNextModal<TSelectPrintTableForm>(
        [&](TSelectPrintTableForm& w) {
            index = w.GPRINT_INDEX;
            registration = w.DetailDataSetName;
            report = w.ExcelReportName;
            // Each entry reads field:data set:in detail list, so "CLIENT_ID:D:1" is the client
            // number, from data set D, offered in the detail list.
            for (const TPrintFields& f : w.MasterFields)
                fields << f.FieldName + ":" + f.DataSetName + ":" + (f.InDetailList ? "1" : "0");
        },
        ui::mrCancel);
    pressKey(form, Qt::Key_F11);
    EXPECT_EQ(index, window);
    EXPECT_EQ(registration, "D," + window + ".Query");
    EXPECT_EQ(report, title + "统计报表");
    // CLIENT_RECORD_ID is a column of the query too, but it must not be offered for printing.
    EXPECT_EQ(fields, (QStringList{"CLIENT_ID:D:1", "CLIENT_NAME:D:1", count() + ":D:1", sum() + ":D:1"}));
}

// Runs each test once per entity. A client with no amounts shows an empty sum for visits and 0 for
// complaints, and the name generator makes the two runs readable in the test output.
INSTANTIATE_TEST_SUITE_P(Entities, ContactStatistics,
                         ::testing::Values(Entity{"DEMAND", true, ""}, Entity{"TRUCK", false, "0"}),
                         [](const auto& info) {
                             return std::string(info.param.visits ? "Visits" : "Complaints");
                         });

} // namespace
