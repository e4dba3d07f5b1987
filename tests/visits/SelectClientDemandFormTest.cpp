// The visits of one client, opened from the client list: appending for that client, the number's
// own caption in the duplicate message, stepping through the clients, the set-up button, the
// documents' rights and the print fields.
#include "visits/SelectClientDemandForm.h"
#include "clients/ClientForm.h"
#include "controls/XB3DLabel.h"
#include "controls/XBDBEdit.h"
#include "controls/XBNDBGrid.h"
#include "core/Globals.h"
#include "reports/SelectPrintTableForm.h"
#include "tests/support/WidgetEvents.h"
#include "tests/visits/VisitWindowFixture.h"
#include "visits/DemandFieldLayout.h"
#include "visits/EditClientDemandForm.h"
#include "visits/SelectClientDemandFileForm.h"
#include "visits/SelectClientServerDemandForm.h"
#include "visits/VisitWindows.h"

#include <QFrame>
#include <QImage>
#include <QPainter>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>
#include <QToolButton>

namespace {
// Two clients with one visit each: stepping from one client to the other must swap N-1 for N-2.
// Visits refer to a client by its record id (C1), while the headings show its client number
// (1001).
class SelectClientDemandFormTest : public VisitWindowTest {
protected:
    SelectClientDemandFormTest() {
        // A global switch that decides whether the set-up button shows; a test that needs an
        // ordinary user clears it before calling open().
        IsSystemUser = true;
        addClient("C1", "1001", "甲公司");
        addClient("C2", "1002", "乙公司");
        addVisit("V1", "C1", "N-1");
        addVisit("V2", "C2", "N-2");
        // The order by client number fixes what first and next mean in the stepping test: 1001
        // comes before 1002.
        clients.SetSQL("SELECT * FROM XB_CLIENT_TABLE ORDER BY CLIENT_ID");
        clients.XBQueryOpen();
    }
    // Hands the window its data sets, rights and print fields before showing it. The window keeps
    // working on the fixture's own clients query, so stepping in the window moves that query, and
    // the fixture must outlive the window.
    std::unique_ptr<TSelectClientDemandForm> open() {
        auto w = std::make_unique<TSelectClientDemandForm>();
        w->SourceDataSet = &clients;
        w->RegionDataSet = &regions;
        w->Rights = rights;
        w->ClientPrintFields = {{"CLIENT_ID", "产品ID", "M", true, true},
                                {"TEXT_FIELD1", "保修期限", "M", true, true},
                                {"SELL_DATE", "销售日期", "M", true, true},
                                {"CLIENT_NAME", "客户名称", "M", true, true}};
        showActive(w.get());
        return w;
    }
    // Walks the window's own query from the first row to the end, so the cursor is left at the end
    // and not on the row it had before.
    static QStringList listed(TSelectClientDemandForm& w) {
        QStringList ids;
        for (w.Query->First(); !w.Query->Eof(); w.Query->Next())
            ids << w.Query->FieldByName("DEMAND_ID")->AsString();
        return ids;
    }
    TXBQuery clients;
};
} // namespace

TEST_F(SelectClientDemandFormTest, ANewVisitBelongsToTheClientAndItsNumberIsCheckedUnderItsCaption) {
    // The caption is changed before the window opens; the duplicate message is then this caption
    // followed by 重复.
    t.exec("UPDATE SYS_CLIENT_DEMAND_FIELD_TABLE SET FIELD_DISPLAY_NAME = '访问号' WHERE FIELD_NAME = "
           "'DEMAND_ID'");
    auto w = open();
    EXPECT_EQ(w->windowTitle(), "售后回访录入编辑窗口");
    EXPECT_EQ(w->Label24->Caption(), "产品ID:1001  客户名称:甲公司  产品型号:空调  ");
    EXPECT_EQ(listed(*w), QStringList{"N-1"});
    EXPECT_EQ(w->Query->FieldByName("DEMAND_DATE_TIME")->AsString(), "2025-02-01  10:00");

    // The script is queued before F5 is pressed, because the key opens the edit window modally and
    // control comes back only once that window has closed.
    onNextModal<TEditClientDemandForm>([this](TEditClientDemandForm& e) {
        EXPECT_FALSE(e.Button_Client->isVisible());
        EXPECT_EQ(e.Button_Check->x(), 359);
        const QString id = e.EditDataSet->FieldByName("DEMAND_RECORD_ID")->AsString();
        EXPECT_TRUE(QRegularExpression("^\\d{12}$").match(id).hasMatch()) << id.toStdString();
        EXPECT_EQ(e.EditDataSet->FieldByName("CLIENT_RECORD_ID")->AsString(), "C1");
        EXPECT_EQ(e.Label24->Caption(), "产品ID:1001  客户名称:甲公司  产品型号:  ");
        // N-2 belongs to the other client, so this shows that a number must be unique across
        // clients and not just within the list on screen.
        typeIn(e.Fields().NumberEdit(), "N-2");
        pressKey(&e, Qt::Key_F8);
        EXPECT_EQ(t.messages.last(), "访问号重复");
        // The refused save leaves the window open on the same new record, so a free number can be
        // typed and saved in the same script.
        typeIn(e.Fields().NumberEdit(), "N-3");
        pressKey(&e, Qt::Key_F8);
        EXPECT_EQ(e.EditDataSet->State(), TDataSetState::dsBrowse) << t.messages.last().toStdString();
    });
    pressKey(w.get(), Qt::Key_F5);
    // Asks the table itself, so the client is proved to be stored and not merely shown in the edit
    // window.
    EXPECT_EQ(
        t.value("SELECT CLIENT_RECORD_ID FROM XB_CLIENT_DEMAND_TABLE WHERE DEMAND_ID = 'N-3'").toString(),
        "C1");
    EXPECT_EQ(listed(*w), (QStringList{"N-1", "N-3"}));
}

TEST_F(SelectClientDemandFormTest, TheRecordButtonsStepThroughTheCallersClients) {
    auto w = open();
    // No button hides another.
    const QList<QPushButton*> shown = w->Panel2->findChildren<QPushButton*>();
    // Each pair is compared in both directions. Hidden buttons are left out, as they may share a
    // place with a shown one.
    for (QPushButton* a : shown)
        for (QPushButton* b : shown)
            if (a != b && a->isVisible() && b->isVisible())
                EXPECT_FALSE(a->geometry().intersects(b->geometry()))
                    << a->objectName().toStdString() << " " << b->objectName().toStdString();
    // One click moves the callers' client query and refills the visits and the heading from the
    // new client.
    clickButton(w->button1_next);
    EXPECT_EQ(listed(*w), QStringList{"N-2"});
    EXPECT_EQ(w->Label24->Caption(), "产品ID:1002  客户名称:乙公司  产品型号:空调  ");
    // C2 is the last client: a further step gives the message and leaves its visits listed.
    clickButton(w->button1_next);
    EXPECT_EQ(t.messages.last(), "已到最后一个纪录");
    EXPECT_EQ(listed(*w), QStringList{"N-2"});
    clickButton(w->button1_first);
    EXPECT_EQ(listed(*w), QStringList{"N-1"});
}

TEST_F(SelectClientDemandFormTest, SetUpDocumentsAndPrint) {
    // Both settings must be in place before open(), which passes the rights on and shows the
    // window.
    IsSystemUser = false;
    rights.EditRight = false;
    auto w = open();
    EXPECT_FALSE(w->Button_Set->isVisible());
    // The documents may be added only by a user who may edit visits.
    onNextModal<TSelectClientDemandFileForm>(
        [](TSelectClientDemandFileForm& list) {
            EXPECT_FALSE(list.button_add->isEnabled());
            EXPECT_EQ(list.height(), 360);
            // Add, edit, delete, view and close; the record window saves.
            QStringList shown;
            // Visibility is asked relative to the list window, so a button counts as shown unless
            // it or a parent inside that window is hidden.
            for (QPushButton* b : list.findChildren<QPushButton*>())
                if (b->isVisibleTo(&list)) shown << b->text();
            // Both lists are sorted, so the check does not depend on the order in which the
            // buttons were created.
            shown.sort();
            QStringList expected{"新增[F5]", "编辑[F6]", "删除[F7]", "浏览电子文档", "关闭[F12]"};
            expected.sort();
            EXPECT_EQ(shown, expected);
        },
        ui::mrCancel);
    clickButton(w->Button_File);

    // The caller's client columns lead the print fields, the status stands at position 10.
    QStringList offered;
    // The cast is unchecked: it holds only as long as the print button opens this form as its next
    // modal window. The script runs during the click, while the captured list is still alive.
    pushScript([&](ui::TForm* f) {
        auto* choice = static_cast<TSelectPrintTableForm*>(f);
        EXPECT_EQ(choice->GPRINT_INDEX, "SelectClientDemandForm");
        for (const TPrintFields& p : choice->MasterFields)
            offered << p.FieldName + ":" + p.Caption;
        return int(ui::mrCancel);
    });
    clickButton(w->Button_Print);
    ASSERT_GE(offered.size(), 4);
    // open() passes four client columns, but TEXT_FIELD1, the second of them, is not offered; the
    // other three keep their order and the status follows.
    EXPECT_EQ(offered.mid(0, 4),
              (QStringList{"CLIENT_ID:产品ID", "SELL_DATE:销售日期", "CLIENT_NAME:客户名称", "STATUS:状态"}));
    EXPECT_EQ(w->PrintFields[10].FieldName, "STATUS");
}

TEST_F(SelectClientDemandFormTest, ForTheSystemUserSetUpDocumentsAndCloseStandAt332_408_484) {
    auto w = open();
    // The positions below hold with the set-up button in the row, so the test stops here if it is
    // hidden. The three buttons stand 76 pixels apart.
    ASSERT_TRUE(w->Button_Set->isVisible());
    EXPECT_EQ(w->Button_Set->text(), "设置");
    EXPECT_EQ(w->Button_File->text(), "电子文档");
    EXPECT_EQ(w->button_close->text(), "关闭[F12]");
    EXPECT_EQ(w->Button_Set->x(), 332);
    EXPECT_EQ(w->Button_File->x(), 408);
    EXPECT_EQ(w->button_close->x(), 484);
    // No shown button lies over another or outside the window.
    const QList<QPushButton*> buttons = w->findChildren<QPushButton*>();
    for (QPushButton* b : buttons) {
        if (!b->isVisibleTo(w.get())) continue;
        // The buttons may sit in nested panels, so the corner is first mapped to window
        // coordinates.
        EXPECT_TRUE(w->rect().contains(QRect(b->mapTo(w.get(), QPoint(0, 0)), b->size())))
            << b->text().toStdString();
        // Geometries are relative to the parent, so only buttons of the same parent can be
        // compared.
        for (QPushButton* other : buttons)
            if (other != b && other->isVisibleTo(w.get()) && other->parentWidget() == b->parentWidget())
                EXPECT_FALSE(other->geometry().intersects(b->geometry()))
                    << b->text().toStdString() << " over " << other->text().toStdString();
    }
}

TEST_F(SelectClientDemandFormTest, TheClientListOpensItAfterTheBrowseRight) {
    RegisterVisitWindows();
    grant("客户资料录入编辑");
    // The seven marks are yes or no by position. The fourth is no here, and the list refuses to
    // open the visits.
    grant("售后回访资料管理", "是是是否是是是");
    TClientForm list;
    showActive(&list);
    QTest::mouseClick(list.SpeedButton7, Qt::LeftButton);
    EXPECT_EQ(t.messages.texts(), QStringList{"您没有在程序\"售后回访资料管理\"中的权限"});

    // Now the fourth mark is yes and the second is no: the window opens, but without the right to
    // edit.
    grant("售后回访资料管理", "是否是是是是是");
    onNextModal<TSelectClientDemandForm>(
        [&list](TSelectClientDemandForm& w) {
            // The same query object is shared, not a copy, so stepping in the visits window also
            // moves the client list.
            EXPECT_EQ(w.SourceDataSet, list.Query);
            EXPECT_FALSE(w.Rights.EditRight);
            // The button is disabled while the visits window is open and, as checked after the
            // click, enabled again once it has closed.
            EXPECT_FALSE(list.SpeedButton7->isEnabled());
            EXPECT_EQ(listed(w), QStringList{"N-1"});
        },
        ui::mrCancel);
    QTest::mouseClick(list.SpeedButton7, Qt::LeftButton);
    EXPECT_TRUE(list.SpeedButton7->isEnabled());
}

TEST_F(SelectClientDemandFormTest, EverySecondRowIsGreenUnderTheUnauditedRowsColours) {
    // N-3 is audited and lands on row 1, between the unaudited N-1 on row 0 and N-4 on row 2.
    addVisit("V3", "C1", "N-3", "已审核");
    addVisit("V4", "C1", "N-4");
    auto w = open();
    ASSERT_EQ(listed(*w), (QStringList{"N-1", "N-3", "N-4"}));
    struct Case {
        int row;
        bool selected;
        QColor brush;
    };
    // The grid paints the even rows green; the unaudited rows' colour goes over it.
    const QColor green(0x98, 0xFC, 0xE0);
    EXPECT_EQ(w->DBGrid->EvenRowColor(), green);
    // Rows count from 0, so row 1 is the second row and keeps the green it was given; rows 0 and 2
    // get the unaudited colour.
    const Case cases[] = {
        {1, false, green}, {2, false, QColor(0xFF, 0xF7, 0xFF)}, {0, false, QColor(0xFF, 0xF7, 0xFF)}};
    for (const Case& c : cases) {
        QImage image(10, 10, QImage::Format_RGB32);
        QPainter canvas(&image);
        // Prepares the brush as the grid would before asking for the cell's look, so a row the
        // handler leaves alone keeps this colour.
        canvas.setBrush(c.row % 2 == 1 ? w->DBGrid->EvenRowColor() : w->DBGrid->Color());
        TGridDrawState state;
        state.Row = c.row;
        state.Selected = c.selected;
        // The handler is called directly, and the query's cursor does not move between cases: the
        // row number in the state tells them apart.
        w->DBGrid->OnApplyCellAttr(w->DBGrid, w->Query->FieldByName("DEMAND_ID"), canvas, state);
        EXPECT_EQ(canvas.brush().color(), c.brush) << c.row << c.selected;
    }
}

// Beside an order: the header is 28 pixels high, and a duplicate number is refused under the
// caption of a text-typed number row, and as the visit number's when the row is a number or gone.
TEST_F(SelectClientDemandFormTest, BesideAnOrderADuplicateNumberIsRefusedAsTheVisitNumbers) {
    // Ties V1 to the order and renumbers it 1001, the number typed again below to provoke the
    // refusal.
    t.exec("INSERT INTO XB_CLIENT_SERVER_TABLE (SERVER_RECORD_ID, CLIENT_RECORD_ID, SERVER_ID) VALUES "
           "('P1','C1','S-1');"
           "UPDATE XB_CLIENT_DEMAND_TABLE SET DEMAND_ID = '1001', SERVER_RECORD_ID = 'P1' WHERE "
           "DEMAND_RECORD_ID = 'V1'");
    TXBQuery orders;
    orders.SetSQL("SELECT A.*,B.CLIENT_ID,B.CLIENT_NAME FROM XB_CLIENT_SERVER_TABLE A,XB_CLIENT_TABLE B "
                  "WHERE A.CLIENT_RECORD_ID = B.CLIENT_RECORD_ID");
    orders.XBQueryOpen();
    // Each change adds to the one before.
    const struct {
        const char* dictionary;
        const char* message;
    } cases[] = {
        {"UPDATE SYS_CLIENT_DEMAND_FIELD_TABLE SET FIELD_DISPLAY_NAME = '访问号' WHERE FIELD_NAME = "
         "'DEMAND_ID'",
         "访问号重复"},
        {"UPDATE SYS_CLIENT_DEMAND_FIELD_TABLE SET FIELD_TYPE = 'Integer' WHERE FIELD_NAME = 'DEMAND_ID'",
         "客户回访编号重复"},
        {"DELETE FROM SYS_CLIENT_DEMAND_FIELD_TABLE WHERE FIELD_NAME = 'DEMAND_ID'", "客户回访编号重复"}};
    for (const auto& [dictionary, message] : cases) {
        // The dictionary is changed before this round's window is built. In the second round the
        // caption is still 访问号, but the Integer type already switches the message to the fixed
        // wording.
        t.exec(dictionary);
        TSelectClientServerDemandForm w;
        w.OrderDataSet = &orders;
        w.RegionLookup = &regions;
        w.Rights = rights;
        showActive(&w);
        EXPECT_EQ(w.Panel3->height(), 28);
        EXPECT_EQ(listed(w), QStringList{"1001"}) << dictionary;
        onNextModal<TEditClientDemandForm>([this, dictionary, message](TEditClientDemandForm& e) {
            typeIn(e.Fields().NumberEdit(), "1001");
            pressKey(&e, Qt::Key_F8);
            EXPECT_EQ(t.messages.last(), message) << dictionary;
            // The number was refused, so nothing is stored and the next round again lists 1001
            // alone.
            pressKey(&e, Qt::Key_F9);
        });
        pressKey(&w, Qt::Key_F5);
        // A script still waiting would mean that F5 opened no edit window and that the checks
        // inside never ran.
        EXPECT_EQ(ui::pendingModalScripts(), 0);
    }
}
