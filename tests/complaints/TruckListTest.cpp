// The complaint lists: the browse window under the region tree, the list of one client's
// complaints and the read-only list behind a statistics row, each with what is its own.
#include "complaints/ClientTruckForm.h"
#include "complaints/EditClientTruckForm.h"
#include "complaints/SelectClientServerTruckForm.h"
#include "complaints/SelectClientTruckFileForm.h"
#include "complaints/SelectClientTruckForm.h"
#include "complaints/SelectShowClientTruckForm.h"
#include "complaints/TruckFieldLayout.h"
#include "complaints/TruckListColumns.h"
#include "controls/XB3DLabel.h"
#include "controls/XBComboBox.h"
#include "controls/XBDBEdit.h"
#include "controls/XBNDBGrid.h"
#include "controls/XBTreeView.h"
#include "core/Colors.h"
#include "core/Globals.h"
#include "core/XBQuery.h"
#include "records/SetStatusForm.h"
#include "reports/SelectPrintTableForm.h"
#include "tests/complaints/TruckWindowFixture.h"
#include "tests/support/StatementLog.h"
#include "tests/support/WidgetEvents.h"

#include <QApplication>
#include <QImage>
#include <QMap>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QToolButton>
#include <QTreeWidgetItemIterator>

namespace {

// Takes effect later: the lambda is queued and clicks once a form is handed to it, so call this
// before the action that opens the find. It keeps the bare pointer, so pass a string literal or
// another text that outlives the queue.
void findAnswer(const char* button) {
    pushScript([button](ui::TForm* f) {
        clickNamed(f, button);
        return -1;
    });
}

// Walks the query from first row to last and puts the cursor back through RecNo, so a test can go
// on using the current row. A closed query and an open one without rows both give an empty list.
QStringList listed(TXBQuery* q, const char* column = "TRUCK_ID") {
    QStringList ids;
    if (!q->Active()) return ids;
    const int at = q->RecNo();
    for (q->First(); !q->Eof(); q->Next())
        ids << q->FieldByName(QLatin1String(column))->AsString();
    q->SetRecNo(at);
    return ids;
}

// The visible buttons that leave their window or lie over another button.
QStringList misplacedButtons(QWidget* window) {
    QStringList out;
    const QList<QAbstractButton*> buttons = window->findChildren<QAbstractButton*>();
    // Pairs are compared from both sides, so one overlap is reported twice, once under each
    // button's text.
    for (QAbstractButton* b : buttons) {
        if (!b->isVisibleTo(window)) continue;
        // A button may sit in a nested panel, so its corner is mapped to the window before the
        // test against the window's rectangle. The overlap test below uses raw geometry and
        // therefore compares siblings only. Buttons that merely touch pass: one at x 332 and 76
        // wide ends at 407, and its neighbour starts at 408.
        const QRect at(b->mapTo(window, QPoint(0, 0)), b->size());
        if (!window->rect().contains(at)) out << b->text() + QStringLiteral(" outside");
        for (QAbstractButton* other : buttons)
            if (other != b && other->isVisibleTo(window) && other->parentWidget() == b->parentWidget() &&
                other->geometry().intersects(b->geometry()))
                out << b->text() + QStringLiteral(" over ") + other->text();
    }
    return out;
}

// The middle, in its window's coordinates, of what is painted across the label's rows of its
// parent (the columns whose colour is not the rows' most common one).
int paintedMiddle(QWidget* label) {
    // The parent is grabbed rather than the label, so the paint is judged across the full width of
    // the rows. Image pixels are read as widget coordinates, which counts on a device pixel ratio
    // of one.
    QWidget* parent = label->parentWidget();
    const QImage shot = parent->grab().toImage();
    const QRect rows(0, label->y(), parent->width(), label->height());
    QMap<QRgb, int> counts;
    for (int y = rows.top(); y <= rows.bottom(); ++y)
        for (int x = rows.left(); x <= rows.right(); ++x)
            ++counts[shot.pixel(x, y)];
    QRgb background = 0;
    // The first colour met replaces the starting 0, because a colour missing from the map counts
    // as zero. After that only a strictly larger count wins.
    for (auto it = counts.cbegin(); it != counts.cend(); ++it)
        if (it.value() > counts.value(background)) background = it.key();
    // Both limits start beyond the opposite edge, so the first differing pixel sets them both.
    // Painted columns 300 to 500 give a middle of 400.
    int left = parent->width(), right = -1;
    for (int y = rows.top(); y <= rows.bottom(); ++y)
        for (int x = rows.left(); x <= rows.right(); ++x)
            if (shot.pixel(x, y) != background) {
                left = std::min(left, x);
                right = std::max(right, x);
            }
    return parent->mapTo(label->window(), QPoint((left + right) / 2, 0)).x();
}

// Holds two clients in different regions and three complaints whose orders differ by key: by
// identifier T-2 comes first, by number T-1, by date T-2 again. Only T-1 is audited. Keep these
// differences when changing the data, since the tests tell one ordering from another by them.
class TruckListTest : public TruckWindowTest {
protected:
    TruckListTest() {
        grant("售后投诉资料管理");
        // Set anew for each test. The ones about an ordinary user turn it off before they make
        // their window.
        IsSystemUser = true;
        addClient("C1", "1001", "甲公司", "001");
        addClient("C2", "1002", "乙公司", "002");
        addComplaint("S250301000001", "C1", "T-2");
        addComplaint("S250301000002", "C1", "T-1", "已审核");
        addComplaint("S250301000003", "C2", "T-3");
        // Moves T-2 a month before the other two, which share 2025-03-01. The date sort, the find
        // by date and the read-only list's order depend on this one early row.
        t.exec("UPDATE XB_CLIENT_TRUCK_TABLE SET TRUCK_DATE = '2025-02-01' WHERE TRUCK_ID = 'T-2'");
    }
    ~TruckListTest() override {
        // A test may already have deleted the window itself. The guarded pointer is null by then,
        // so the close is skipped and the delete does nothing.
        if (browse) browse->close();
        delete browse;
    }
    // The find asked at the opening answered by `findButton`, then the sort question by `sortChoice`.
    TClientTruckForm& openBrowse(const char* findButton, int sortChoice = -2) {
        // Queued before the window is made, because its opening asks the find and would wait for
        // an answer.
        findAnswer(findButton);
        // The default of -2 stands for no sort question. Pass a choice only where the dictionary
        // has sort keys, otherwise the queued answer is left over for a later question.
        if (sortChoice > -2) chooseNext(sortChoice);
        browse = new TClientTruckForm;
        showActive(browse);
        return *browse;
    }
    void selectRegion(const QString& code) {
        TXBTreeView& tree = *browse->XBTreeView;
        // Matches on the node's code, not on its caption. An unknown code leaves the selection as
        // it was, so a following check would still see the earlier list.
        for (QTreeWidgetItemIterator it(&tree); *it; ++it)
            if (tree.GetTreeNodeID(*it) == code) tree.setCurrentItem(*it);
    }
    // The client list the one-client windows page through.
    void openClients() {
        // The order matters: client 1001 is the current row after opening and 1002 the next, which
        // the headers and the paging checks rely on.
        clients.SetSQL("SELECT * FROM XB_CLIENT_TABLE ORDER BY CLIENT_ID");
        clients.XBQueryOpen();
    }

    // A guarded pointer, so that deleting the window inside a test leaves null here and not a
    // stale address for the destructor.
    QPointer<TClientTruckForm> browse;
    // The list windows keep a pointer to this query. As a fixture member it outlives the windows
    // that tests make as locals.
    TXBQuery clients;
};

// Follows the list from empty to filled: closing the opening find leaves no rows, F10 with all
// data lists the three complaints by number, and a region node then narrows them to its clients.
TEST_F(TruckListTest, TheBrowseWindowListsNothingUntilAFindAndThenTheDefaultOrder) {
    setDefaultDictionary();
    openBrowse("CloseButton");
    EXPECT_EQ(browse->windowTitle(), "售后投诉资料管理窗口");
    EXPECT_EQ(browse->XB3DLabel1->Caption(), "查找条件：不显示资料");
    EXPECT_TRUE(browse->Query->IsEmpty());
    // No sort key in the default dictionary: a find asks no order.
    findAnswer("AllDataButton");
    pressKey(browse, Qt::Key_F10);
    EXPECT_EQ(browse->OrderByText, " ORDER BY A.TRUCK_ID,A.TRUCK_DATE");
    EXPECT_EQ(listed(browse->Query), (QStringList{"T-1", "T-2", "T-3"}));
    // The cursor is back on T-1 after the walk, so this reads T-1's date and time, joined by one
    // blank in this window.
    EXPECT_EQ(browse->Query->FieldByName("TRUCK_DATE_TIME")->AsString(), "2025-03-01 09:30");

    // A region lists its clients' complaints; the same node again runs no statement.
    selectRegion("001");
    EXPECT_EQ(listed(browse->Query), (QStringList{"T-1", "T-2"}));
    // Created after the first selection, so that it records only what selecting the same node a
    // second time runs.
    StatementLog log(t.db());
    selectRegion("001");
    EXPECT_TRUE(log.matching("FROM XB_CLIENT_TRUCK_TABLE").isEmpty());
}

// After a first start the client dictionary is seeded by the window and only the client's number
// and name have program-wide captions.
TEST_F(TruckListTest, OnAFreshDatabaseTheBrowseWindowNamesTheClientColumnsFromTheClientDictionary) {
    // Removes the client captions before the window exists, and setDefaultDictionary is left out
    // on purpose: the window has to fill the captions in by itself.
    t.exec("DELETE FROM SYS_CLIENT_FIELD_TABLE");
    openBrowse("AllDataButton");
    expectColumnsNamed(*browse->DBGrid1, browse, {"产品ID", "客户名称", "产品型号"});

    ASSERT_TRUE(browse->Query->Locate("TRUCK_ID", "T-2"));
    // The edit window is modal, so its handler is registered before F6 opens it. The header must
    // show the same seeded captions as the grid.
    onNextModal<TEditClientTruckForm>([](TEditClientTruckForm& w) {
        EXPECT_EQ(w.Label24->Caption(), "产品ID:1001  客户名称:甲公司  产品型号:空调  ");
        pressKey(&w, Qt::Key_F9);
    });
    pressKey(browse, Qt::Key_F6);
}

TEST_F(TruckListTest, ASortKeyOnTheComplaintTimeOrdersByItsDate) {
    setDefaultDictionary();
    // Two sort keys make the window ask which one to use, and the answer 1 below takes the second
    // of them. The shown field joins date and time, yet the order is built on the TRUCK_DATE
    // column.
    t.exec("UPDATE SYS_CLIENT_TRUCK_FIELD_TABLE SET FIELD_ORDER_TYPE = '是' WHERE FIELD_NAME IN ('TRUCK_ID', "
           "'TRUCK_DATE_TIME')");
    openBrowse("AllDataButton", 1); // "按投诉时间排序"
    EXPECT_EQ(browse->OrderByText, " ORDER BY A.TRUCK_DATE");
    // Only the first row is checked: T-1 and T-3 have the same date, so their order among
    // themselves is not fixed by this sort.
    EXPECT_EQ(listed(browse->Query).first(), "T-2");
}

// TRUCK_DATE_TIME is a joined text for display. The find on its caption must compare the stored
// date, so a bare 2025-02-01 matches T-2 although its time is not given.
TEST_F(TruckListTest, AFindOnTheComplaintTimeFindsByItsDate) {
    setDefaultDictionary();
    openBrowse("AllDataButton");
    findEqualNext("投诉时间", "2025-02-01");
    pressKey(browse, Qt::Key_F10);
    EXPECT_EQ(messages().texts(), QStringList{});
    EXPECT_EQ(listed(browse->Query), QStringList{"T-2"});
}

TEST_F(TruckListTest, TheBrowseWindowsRightsSetUpAndRelatedButtons) {
    setDefaultDictionary();
    // Changes the right that the fixture's constructor has granted. It must come before the window
    // opens, as must the switch to an ordinary user.
    t.exec("UPDATE SYS_RIGHT_TABLE SET VERIFY_RIGHT = '否'");
    IsSystemUser = false;
    openBrowse("CloseButton");
    EXPECT_FALSE(browse->Button_Other->isVisible());
    // Shown, but without the verify right it cannot be pressed.
    EXPECT_TRUE(browse->button_check->isVisible());
    EXPECT_FALSE(browse->button_check->isEnabled());
    // The opening find was closed, so there is no current row. Each of these actions has to refuse
    // with its own message instead of working on nothing.
    clickButton(browse->SpeedButton4);
    EXPECT_EQ(messages().last(), "没有售后投诉记录,不能有售后投诉电子文档");
    clickButton(browse->SpeedButton1);
    EXPECT_EQ(messages().last(), "没有售后投诉记录");
    pressKey(browse, Qt::Key_F6);
    EXPECT_EQ(messages().last(), "没有售后投诉资料");
    // The reminders of an empty list: nothing, and no message.
    messages().clear();
    // The earlier refusals are cleared first, so any text found after this click would come from
    // the reminders button itself.
    clickButton(browse->SpeedButton6);
    EXPECT_TRUE(messages().texts().isEmpty());
    EXPECT_TRUE(browse->SpeedButton6->isEnabled());
}

TEST_F(TruckListTest, TheBrowseWindowsAuditButtonShowsInItsToolBarAndAuditsTheRow) {
    setDefaultDictionary();
    openBrowse("AllDataButton");
    QToolButton* audit = browse->button_check;
    EXPECT_EQ(audit->text(), "审核");
    ASSERT_TRUE(audit->isVisible());
    // Being visible is not enough, as a tool bar can push a button past its edge. The button's
    // rectangle is therefore mapped to the window and must lie inside it.
    EXPECT_TRUE(browse->rect().contains(QRect(audit->mapTo(browse, QPoint(0, 0)), audit->size())));
    ASSERT_TRUE(browse->Query->Locate("TRUCK_ID", "T-2"));
    // Registered before the click, which does not return until the status window has closed. T-2
    // is the row with identifier S250301000001, so the checks below read that record.
    onNextModal<TSetStatusForm>([](TSetStatusForm& s) {
        s.XBComboBox1->setCurrentText("已审核");
        clickButton(s.Button_ok);
    });
    clickButton(audit);
    EXPECT_EQ(cell("STATUS", "S250301000001").toString(), "已审核");
    EXPECT_EQ(cell("VERIFY_NAME", "S250301000001").toString(), UserName);
}

// Compares the index name, report name and leading fields each list hands to the print choice. The
// choice is cancelled in both cases, so nothing is printed.
TEST_F(TruckListTest, EachListPrintsOnItsOwnTemplatesAndOneClientsListWithTheClientsColumnsFirst) {
    setDefaultDictionary();
    openBrowse("AllDataButton");
    onNextModal<TSelectPrintTableForm>(
        [&](TSelectPrintTableForm& choice) {
            EXPECT_EQ(choice.GPRINT_INDEX, "ClientTruckForm");
            EXPECT_EQ(choice.ExcelReportName, "售后投诉报表");
            EXPECT_TRUE(choice.ExportRowNumbers);
            EXPECT_EQ(choice.PrintDataSet, browse->Query);
            QStringList fields;
            for (const TPrintFields& f : choice.MasterFields)
                fields << f.FieldName;
            EXPECT_EQ(fields.mid(0, 4), (QStringList{"STATUS", "TRUCK_ID", "CLIENT_ID", "CLIENT_NAME"}));
        },
        ui::mrCancel);
    pressKey(browse, Qt::Key_F11);

    openClients();
    TSelectClientTruckForm list;
    list.Rights = rights;
    list.ClientQuery = &clients;
    // The captions given for the number and the sale date differ from those expected below, which
    // shows that the list puts in its own. TEXT_FIELD1 is passed too but must not appear among the
    // first four fields.
    list.ClientPrintFields = {{"CLIENT_ID", "客户编号", "M", true, true},
                              {"TEXT_FIELD1", "保修期限", "M", true, true},
                              {"SELL_DATE", "日期", "M", true, true}};
    onNextModal<TSelectClientTruckForm>([&](TSelectClientTruckForm& l) {
        // Handlers are nested because the windows are: this one is registered while the list is
        // already open, just before F11 opens the print choice over it.
        onNextModal<TSelectPrintTableForm>(
            [&](TSelectPrintTableForm& choice) {
                EXPECT_EQ(choice.GPRINT_INDEX, "SelectClientTruckForm");
                QStringList fields;
                for (const TPrintFields& f : choice.MasterFields)
                    fields << f.FieldName + ":" + f.Caption;
                // The number's caption is the client dictionary's, which the browse window read.
                EXPECT_EQ(fields.mid(0, 4), (QStringList{"CLIENT_ID:产品ID", "SELL_DATE:销售日期",
                                                         "STATUS:状态", "TRUCK_ID:投诉编号"}));
            },
            ui::mrCancel);
        pressKey(&l, Qt::Key_F11);
    });
    list.showModal();
}

TEST_F(TruckListTest, AWindowWhoseMarkASetUpRaisedDropsEveryUsersLayoutOfItsGridWhenItGoes) {
    setDefaultDictionary();
    // Counts the saved layout rows under a form name. The stored names are ClientDemandForm and
    // SelectClientDemandForm, which differ from the class names, so the inserted rows and the
    // counts must use the same spelling.
    const auto layoutRows = [&](const char* table, const char* form) {
        return t.value(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE FORM_NAME = '%2'").arg(table, form))
            .toInt();
    };
    t.exec(
        "INSERT INTO SYS_CLIENT_TRUCK_TABLE (USE_ID, FORM_NAME, DBGRID_NAME, FIELD_NAME, FIELD_WIDTH, "
        "FIELD_ORDER) VALUES ('U2', 'ClientDemandForm', 'DBGrid1', 'TRUCK_ID', 10, 1);"
        "INSERT INTO SYS_SELECT_CLIENT_TRUCK_TABLE (USE_ID, FORM_NAME, DBGRID_NAME, FIELD_NAME, FIELD_WIDTH, "
        "FIELD_ORDER) VALUES ('U2', 'SelectClientDemandForm', 'DBGrid', 'TRUCK_ID', 10, 1)");
    // Index 0 is the browse window's mark and index 1 the mark of one client's list. A raised mark
    // is used up: the window deletes the rows and lowers it again.
    TruckLayoutReset[0] = true;
    openBrowse("CloseButton");
    browse->close();
    // Deleted here and not left to the fixture, since the rows are to be counted after the window
    // has gone.
    delete browse;
    EXPECT_EQ(layoutRows("SYS_CLIENT_TRUCK_TABLE", "ClientDemandForm"), 0);
    EXPECT_FALSE(TruckLayoutReset[0]);

    // The list of one client reads its own mark only.
    openClients();
    {
        // The inner block destroys the list before the count that follows. An empty handler is
        // enough, as the window only has to open and close.
        TSelectClientTruckForm list;
        list.ClientQuery = &clients;
        onNextModal<TSelectClientTruckForm>([](TSelectClientTruckForm&) {});
        list.showModal();
    }
    EXPECT_EQ(layoutRows("SYS_SELECT_CLIENT_TRUCK_TABLE", "SelectClientDemandForm"), 1);
    // Same steps as before with the mark raised, so the difference between one row left and none
    // comes from the mark alone.
    TruckLayoutReset[1] = true;
    {
        TSelectClientTruckForm list;
        list.ClientQuery = &clients;
        onNextModal<TSelectClientTruckForm>([](TSelectClientTruckForm&) {});
        list.showModal();
    }
    EXPECT_EQ(layoutRows("SYS_SELECT_CLIENT_TRUCK_TABLE", "SelectClientDemandForm"), 0);
    EXPECT_FALSE(TruckLayoutReset[1]);
}

TEST_F(TruckListTest, UnauditedRowsAreColouredAndTheReadOnlyListInItsOwnColour) {
    const QColor pale = colorFromTColor(0x00FFF7FF), pink = colorFromTColor(0x00FFD2FF);
    for (TTruckListKind kind :
         {TTruckListKind::Browse, TTruckListKind::ClientTrucks, TTruckListKind::ShowOnly}) {
        // Three outcomes are told apart: an unaudited row gets a background, the same row when
        // selected gets a font colour and no background, and an audited row gets no result at all.
        const auto plain = TruckRowColours(kind, "未审核", false);
        ASSERT_TRUE(plain && plain->Background);
        EXPECT_EQ(*plain->Background, kind == TTruckListKind::ShowOnly ? pink : pale);
        // The selected row takes the pink font in all three lists. Only the unselected background
        // depends on the kind of list.
        const auto selected = TruckRowColours(kind, "未审核", true);
        ASSERT_TRUE(selected);
        EXPECT_FALSE(selected->Background);
        EXPECT_EQ(selected->Font, pink);
        EXPECT_FALSE(TruckRowColours(kind, "已审核", false));
    }
}

TEST_F(TruckListTest, OneClientsListAddsForTheClientAndPagesThroughTheClients) {
    // Emptied before the list is constructed, because the constructor is what puts the default
    // rows back.
    t.exec("DELETE FROM SYS_CLIENT_TRUCK_FIELD_TABLE");
    openClients();
    TSelectClientTruckForm list;
    list.Rights = rights;
    list.ClientQuery = &clients;
    list.RegionDataSet = &regions;
    // An empty dictionary gets its default rows when the list is made.
    EXPECT_EQ(t.value("SELECT COUNT(*) FROM SYS_CLIENT_TRUCK_FIELD_TABLE").toInt(), 5);
    onNextModal<TSelectClientTruckForm>([&](TSelectClientTruckForm& l) {
        EXPECT_EQ(l.windowTitle(), "售后投诉录入编辑窗口");
        EXPECT_EQ(l.Label24->Caption(), "客户编号:1001  客户名称:甲公司  ");
        EXPECT_EQ(listed(l.Query), (QStringList{"T-1", "T-2"}));
        // This list joins date and time with two blanks, where the browse window and the read-only
        // list use one. A change to a shared expression would show up here.
        EXPECT_EQ(l.Query->FieldByName("TRUCK_DATE_TIME")->AsString(), "2025-03-01  09:30");
        // A new complaint: the client's, twelve digits, in the edit window without its client button.
        onNextModal<TEditClientTruckForm>([](TEditClientTruckForm& w) {
            EXPECT_FALSE(w.Button_Client->isVisible());
            EXPECT_EQ(w.Button_Check->x(), 359);
            EXPECT_EQ(w.Label24->Caption(), "客户编号:1001  客户名称:甲公司  ");
            typeText(w.Fields().NumberEdit(), "T-9");
            pressKey(&w, Qt::Key_F8);
            // Back in browse state means that F8 has really saved. A refused save would leave the
            // query in insert state.
            EXPECT_EQ(w.EditDataSet->State(), TDataSetState::dsBrowse);
        });
        pressKey(&l, Qt::Key_F5);
        // After the edit window closes, the list stands on the new complaint, so its identifier
        // can be read from the current row.
        const QString id = l.Query->FieldByName("TRUCK_RECORD_ID")->AsString();
        EXPECT_TRUE(QRegularExpression("^\\d{12}$").match(id).hasMatch()) << id.toStdString();
        // The link comes from the client the list stands on and was not typed. The server link
        // stays null, not an empty text.
        EXPECT_EQ(cell("CLIENT_RECORD_ID", id).toString(), "C1");
        EXPECT_EQ(cell("SERVER_RECORD_ID", id), QVariant());

        // Paging moves the caller's clients; past the last the same client is listed again.
        clickButton(l.button1_next);
        // The list moves the very query it was given, so the header and the rows change together
        // from client 1001 to 1002.
        EXPECT_EQ(l.Label24->Caption(), "客户编号:1002  客户名称:乙公司  ");
        EXPECT_EQ(listed(l.Query), QStringList{"T-3"});
        clickButton(l.button1_next);
        EXPECT_EQ(messages().last(), "已到最后一个纪录");
        EXPECT_EQ(listed(l.Query), QStringList{"T-3"});

        // The audit writes another status only.
        onNextModal<TSetStatusForm>([](TSetStatusForm& s) { clickButton(s.Button_ok); });
        // The current row is T-3 after paging. OK is pressed without touching the combo box, so
        // the status the window offers on opening is the one written.
        clickButton(l.Button_Check);
        EXPECT_EQ(cell("STATUS", "S250301000003").toString(), "已审核");
    });
    list.showModal();
}

TEST_F(TruckListTest, OneClientsListOffersItsSetUpToTheSystemUserOnly) {
    setDefaultDictionary();
    openClients();
    IsSystemUser = false;
    TSelectClientTruckForm list;
    list.Rights = rights;
    list.ClientQuery = &clients;
    onNextModal<TSelectClientTruckForm>([&](TSelectClientTruckForm& l) {
        EXPECT_FALSE(l.button_Ok->isVisible());
        // The key has to be refused as well as the button hidden, since F3 reaches the window
        // without the button.
        pressKey(&l, Qt::Key_F3); // nothing opens
    });
    list.showModal();
}

TEST_F(TruckListTest, OneClientsAndOneOrdersListsPlaceEachButtonApartAndCentreTheirHeader) {
    setDefaultDictionary();
    openClients();
    // Runs four cases, both lists under both kinds of user, against one set of positions. Hiding
    // the set-up button must not move its neighbours.
    for (bool orderList : {false, true}) {
        for (bool systemUser : {true, false}) {
            SCOPED_TRACE(std::string(orderList ? "order's list" : "client's list") +
                         (systemUser ? ", system user" : ", other user"));
            IsSystemUser = systemUser;
            std::unique_ptr<TSelectClientTruckForm> list;
            if (orderList) {
                // Kept under its own type until OrderDataSet is set, because the base pointer it
                // moves into does not offer that field. The clients query serves as the order set,
                // so both lists show the same header.
                auto order = std::make_unique<TSelectClientServerTruckForm>();
                order->OrderDataSet = &clients;
                list = std::move(order);
            } else {
                list = std::make_unique<TSelectClientTruckForm>();
                list->ClientQuery = &clients;
            }
            list->Rights = rights;
            onNextModal<TSelectClientTruckForm>([&](TSelectClientTruckForm& l) {
                EXPECT_EQ(misplacedButtons(&l), QStringList());
                EXPECT_EQ(l.Button_Check->geometry(), QRect(788, 4, 76, 27));
                // The lower row runs in steps of 76: set-up at 332, documents at 408, close at
                // 484.
                EXPECT_EQ(l.button_File->geometry(), QRect(408, 31, 76, 27));
                EXPECT_EQ(l.button_close->geometry(), QRect(484, 31, 76, 27));
                EXPECT_EQ(l.button_Ok->isVisible(), systemUser);
                if (systemUser) EXPECT_EQ(l.button_Ok->geometry(), QRect(332, 31, 76, 27));
                // The set-up button takes the focus where it shows, the grid otherwise.
                QWidget* focus = QApplication::focusWidget();
                // Stops the handler before the null pointer would be used on the next line.
                ASSERT_NE(focus, nullptr);
                EXPECT_TRUE(focus->isVisible());
                // The cast gives both branches one common type, as the button and the grid are
                // different widget classes.
                EXPECT_EQ(focus, systemUser ? static_cast<QWidget*>(l.button_Ok) : l.DBGrid);
                EXPECT_EQ(l.Label24->Caption(), "客户编号:1001  客户名称:甲公司  ");
                // Centred with its two closing blanks, which paint nothing.
                const int middle = l.Label24->mapTo(&l, l.Label24->rect().center()).x() -
                                   l.Label24->fontMetrics().horizontalAdvance("  ") / 2;
                // The blanks are part of the centred text but leave no paint, so the visible part
                // sits left of the centre by half their width. If the two blanks took 8 pixels, it
                // would be 4. The margin of 3 allows for the glyphs' own side space.
                EXPECT_NEAR(paintedMiddle(l.Label24), middle, 3);
                EXPECT_EQ(l.Label24->width(), 892);
            });
            list->showModal();
        }
    }
}

// The client area holds the header, the grid and the button panel at their heights; the read-only
// list has one row of buttons 76 apart.
TEST_F(TruckListTest, OneClientsListsHoldTheirGridAndButtonPanelInTheirClientArea) {
    setDefaultDictionary();
    openClients();
    {
        TSelectClientTruckForm list;
        list.ClientQuery = &clients;
        list.Rights = rights;
        onNextModal<TSelectClientTruckForm>([&](TSelectClientTruckForm& l) {
            EXPECT_EQ(l.size(), QSize(892, 486));
            // The heights add up: 486 less 394 for the grid and 64 for the panel leaves 28 for the
            // header. The read-only list below has 399 and 59, which leaves 28 as well.
            EXPECT_EQ(l.DBGrid->size(), QSize(892, 394));
            EXPECT_EQ(l.Panel2->height(), 64);
        });
        list.showModal();
    }
    TSelectShowClientTruckForm list;
    list.ClientQuery = &clients;
    onNextModal<TSelectShowClientTruckForm>([&](TSelectShowClientTruckForm& l) {
        EXPECT_EQ(l.size(), QSize(892, 486));
        EXPECT_EQ(l.DBGrid->size(), QSize(892, 399));
        EXPECT_EQ(l.Panel2->height(), 59);
        // Seven buttons of 76 take 532 pixels, and 180 on either side makes the 892 of the window,
        // so the row is centred. The last button starts at 180 + 6 * 76 = 636.
        int left = 180;
        for (QPushButton* b : {l.button1_first, l.button1_prior, l.button1_next, l.button1_last,
                               l.button_File, l.button_close, l.Button_Print}) {
            EXPECT_EQ(b->geometry(), QRect(left, 18, 76, 27)) << b->text().toStdString();
            left += 76;
        }
    });
    list.showModal();
}

TEST_F(TruckListTest, TheReadOnlyListShowsTheCountedComplaintsAndOpensDocumentsForReading) {
    setDefaultDictionary();
    addComplaint("S250301000004", "C1", "T-4", "未审核");
    // Gives T-4 another text than the condition asks for, so it must drop out although it belongs
    // to the listed client.
    t.exec("UPDATE XB_CLIENT_TRUCK_TABLE SET TRUCK_TEXT_FIELD1 = '漏水' WHERE TRUCK_ID = 'T-4'");
    openClients();
    TSelectShowClientTruckForm list;
    list.ClientQuery = &clients;
    // The condition carries its value apart from the text, under the name FIND1. It narrows the
    // client's complaints further: T-4 fails the condition, and T-3 is another client's.
    list.ConditionText = {QStringLiteral("A.TRUCK_TEXT_FIELD1 = :FIND1"), {QStringLiteral("噪音大")}, {}};
    onNextModal<TSelectShowClientTruckForm>([&](TSelectShowClientTruckForm& l) {
        EXPECT_EQ(l.windowTitle(), "售后投诉显示窗口");
        for (QPushButton* b : {l.button_add, l.button_edit, l.button_delete, l.button_Ok})
            EXPECT_FALSE(b->isVisible());
        EXPECT_FALSE(l.Button_Print->isEnabled());
        // Date first, then number; the date and time one blank apart.
        EXPECT_EQ(listed(l.Query), (QStringList{"T-2", "T-1"}));
        EXPECT_EQ(l.Query->FieldByName("TRUCK_DATE_TIME")->AsString(), "2025-02-01 09:30");
        pressKey(&l, Qt::Key_F5); // nothing
        // The documents still open from here, but their add, edit and delete buttons must be
        // disabled, or the read-only list could be used to change them.
        onNextModal<TSelectClientTruckFileForm>([](TSelectClientTruckFileForm& d) {
            EXPECT_FALSE(d.button_add->isEnabled());
            EXPECT_FALSE(d.button_edit->isEnabled());
            EXPECT_FALSE(d.button_delete->isEnabled());
        });
        clickButton(l.button_File);
    });
    list.showModal();
    // The grid layout is kept under the name of the one-client list, not under a name of its own.
    EXPECT_EQ(list.DBGrid->LayoutFormName, "SelectClientTruckForm");
}

} // namespace

TEST_F(TruckListTest, TheClientButtonReadsTheRightsOfTheModulesProgramWhateverItsTitle) {
    openClients();
    // The title was renamed; the program that holds the rights keeps its name.
    TruckTitle = "客诉";
    TruckProgramName = "售后投诉资料管理";
    TXBChild child(nullptr);
    child.DataBaseName = "XBServerDataBase";
    QPushButton button;
    QStringList shown;
    onNextModal<TSelectClientTruckForm>(
        [&](TSelectClientTruckForm& l) {
            shown = listed(l.Query);
            // The button is off while the list is open and on again after the call returns, so a
            // second press cannot open another list meanwhile.
            EXPECT_FALSE(button.isEnabled());
        },
        ui::mrCancel);
    // Returns only when the list has closed, which is why the rows are copied out to a variable
    // declared outside the handler.
    ShowClientTrucks(&clients, &regions, {}, &button, child);
    EXPECT_EQ(shown, (QStringList{"T-1", "T-2"}));
    EXPECT_TRUE(button.isEnabled());
    EXPECT_TRUE(messages().texts().isEmpty());
}

TEST_F(TruckListTest, TheRelatedDataButtonsStayCentredUnderTheGridAHalfGoingToTheEvenPixel) {
    setDefaultDictionary();
    openBrowse("CloseButton");
    QWidget* bar = browse->SpeedButton1->parentWidget();
    QFrame* panel = browse->Panel6;
    // Free space of 101 and 103 pixels: 50.5 goes down to 50, 51.5 up to 52.
    for (auto [spare, left] : {std::pair{101, 50}, std::pair{103, 52}}) {
        panel->resize(bar->width() + spare, panel->height());
        EXPECT_EQ(bar->x(), left) << spare;
    }
}
