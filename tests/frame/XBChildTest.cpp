// The child-window component: placement over the main window, focus moves by Enter and the
// arrows, the first-show rule, and the rights of one program.
#include "tests/frame/FrameFixture.h"
#include "tests/frame/TestWindows.h"
#include "tests/support/WidgetEvents.h"

#include "controls/XBComboBox.h"
#include "controls/XBDBComboBox.h"
#include "controls/XBDBEdit.h"
#include "controls/XBEdit.h"
#include "controls/XBNDBGrid.h"
#include "core/ControlTag.h"
#include "core/Messages.h"
#include "core/XBQuery.h"
#include "frame/DM.h"
#include "frame/Startup.h"
#include "platform/db/DataSource.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"

#include <QApplication>
#include <QTest>

// Shows, clicks, restyles and deletes windows that carry the child-window component, then checks
// positions, focus, colours, rights and stored grid layouts. The fixture registers a 1000 by 700
// main window, against which the placement is measured. Settings are made before the call or key
// that is to use them. The rights tests have a fixture of their own, which seeds one user's row,
// and the destruction tests delete a window and then read what it recorded or stored.
class ChildWindow : public FrameTest {
protected:
    void SetUp() override {
        main.setGeometry(0, 0, 1000, 700);
        SetApplicationMainWindow(&main);
    }
    // The main window is a fixture member and is destroyed only after this runs, so the
    // application's pointer to it is cleared first.
    void TearDown() override { SetApplicationMainWindow(nullptr); }
    QWidget main;
};

// The positions follow from the framed sizes. For 300 by 200 the frame is 304 by 204: the left is
// (1000 - 304) / 2 - 1 = 347, and the top is (700 - 204) / 2 + 7 = 255, cut to 90. For 300 by 800
// the top is (700 - 804) / 2 + 7 = -45 and stays negative, while a width of 1200 would give a left
// of -103 and is held at 2.
TEST_F(ChildWindow, IsPlacedCentredOverTheMainWindowWithinItsLimits) {
    const struct {
        int width, height, tag;
        QPoint at;
    } cases[] = {
        // Sizes are the windows' own; the offscreen platform frames every window with 2 pixels, so
        // the frames measured are 4 wider and higher (the main window's client width is 1000).
        {300, 200, 0, {347, 90}},  // centred top 255 is held at 90
        {300, 800, 0, {347, -45}}, // taller than the main window
        {1200, 300, 0, {2, 90}},   // wider than the main window
        {400, 531, 0, {297, 90}},  // 89.5 rounds to the even 90
        {400, 533, 0, {297, 88}},  // 88.5 rounds to the even 88
        {401, 600, 0, {296, 55}},  // left 296.5 rounds to 296
        {300, 200, 10, {0, 0}},    // tag 10: the corner at -4, -4, kept on the screen
    };
    for (const auto& c : cases) {
        TTestListForm form(nullptr, c.width, c.height);
        SetControlTag(&form, c.tag);
        form.XBChild->XBChildShow(90);
        EXPECT_EQ(form.pos(), c.at) << c.width << "x" << c.height;
        EXPECT_EQ(form.XBChild->ShowMode(), 90);
    }
}

// Mode 1 and NotTopShow each turn the hint off on their own: the third window uses mode 90, as the
// first does, and must still become visible.
TEST_F(ChildWindow, IsShownOnTopUnlessToldOtherwise) {
    TTestListForm onTop;
    onTop.XBChild->XBChildShow(90);
    EXPECT_TRUE(onTop.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    TTestListForm modeOne;
    modeOne.XBChild->XBChildShow(1);
    EXPECT_FALSE(modeOne.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    TTestListForm notTop;
    notTop.XBChild->NotTopShow = true;
    notTop.XBChild->XBChildShow(90);
    EXPECT_FALSE(notTop.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_TRUE(notTop.isVisible());
}

TEST_F(ChildWindow, EnterAndTheArrowsMoveTheFocusExceptWhereTheControlKeepsThem) {
    TTestListForm form;
    // The form has to be active first, because QApplication::focusWidget() does not report the
    // focus of an inactive window.
    showActive(&form);
    auto focusAfter = [&](QWidget* start, int key) {
        start->setFocus();
        QTest::keyClick(start, Qt::Key(key));
        return QApplication::focusWidget();
    };
    EXPECT_EQ(focusAfter(form.Edit1, Qt::Key_Return), form.Edit2);
    EXPECT_EQ(focusAfter(form.Edit1, Qt::Key_Enter), form.Edit2);
    EXPECT_EQ(focusAfter(form.Edit1, Qt::Key_Down), form.Edit2);
    EXPECT_EQ(focusAfter(form.Edit2, Qt::Key_Up), form.Edit1);
    // The memos differ on Return: Memo passes it on and takes no line break, while DataMemo keeps
    // the focus and gets exactly one.
    EXPECT_EQ(focusAfter(form.Memo, Qt::Key_Return), form.DataMemo);
    EXPECT_EQ(form.Memo->toPlainText(), "");
    EXPECT_EQ(focusAfter(form.Memo, Qt::Key_Down), form.Memo);
    EXPECT_EQ(focusAfter(form.Memo, Qt::Key_Up), form.Memo);
    EXPECT_EQ(focusAfter(form.DataMemo, Qt::Key_Return), form.DataMemo);
    EXPECT_EQ(form.DataMemo->toPlainText(), "\n");
    EXPECT_EQ(focusAfter(form.Grid, Qt::Key_Down), form.Grid);
    EXPECT_EQ(focusAfter(form.Grid, Qt::Key_Up), form.Grid);
    EXPECT_EQ(focusAfter(form.Grid, Qt::Key_Return), form.Edit3);

    // With moEnter alone the Down key stops moving the focus before EnterMove is touched. The
    // option stays set below, where clearing EnterMove stops Return as well.
    form.XBChild->Options = moEnter;
    EXPECT_EQ(focusAfter(form.Edit1, Qt::Key_Down), form.Edit1);
    form.XBChild->EnterMove = false;
    EXPECT_EQ(focusAfter(form.Edit1, Qt::Key_Return), form.Edit1);
}

TEST_F(ChildWindow, TheWindowsOwnShowHandlerRunsOnTheFirstShowingOnly) {
    TTestListForm form;
    form.show();
    form.hide();
    form.show();
    EXPECT_EQ(form.ShowHandlerRuns, 1);
}

TEST_F(ChildWindow, AnOwnEditsChoiceOnEnterKeepsTheFocus) {
    TTestListForm form;
    auto* pick = new TXBEdit(&form);
    pick->setGeometry(5, 250, 100, 20);
    QWidget::setTabOrder(form.Edit3, pick);
    bool handled = true;
    int asked = 0;
    // True tells the component to leave the focus here. `handled` is captured by reference, so
    // changing the local below changes the answer to the next Return.
    pick->OnSelect = [&](bool& value) {
        ++asked;
        value = handled;
    };
    showActive(&form);
    pick->setFocus();
    QTest::keyClick(pick, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), pick);
    handled = false;
    QTest::keyClick(pick, Qt::Key_Return);
    EXPECT_NE(QApplication::focusWidget(), pick);
    EXPECT_EQ(asked, 2);
}

// Four different colours tell the sources apart. An untagged edit takes Color with and without the
// focus, tag 3 takes LabelColor, and tag 100 takes EditColor and ColorOnFocus. The query's
// ColorOnFocus receives the component's Color.
TEST_F(ChildWindow, TheLookColoursTheControlsByTheirTagsAndNamesTheDatabase) {
    TTestListForm form;
    auto* plain = new TXBEdit(&form);
    auto* label = new TXBEdit(&form);
    SetControlTag(label, 3);
    auto* typed = new TXBEdit(&form);
    SetControlTag(typed, 100);
    auto* combo = new TXBComboBox(&form);
    auto* bound = new TXBDBEdit(&form);
    SetControlTag(bound, 100);
    auto* boundCombo = new TXBDBComboBox(&form);
    SetControlTag(boundCombo, 100);
    auto* query = new TXBQuery(&form);
    TXBChild* c = form.XBChild;
    c->Color = Qt::white;
    c->EditColor = Qt::yellow;
    c->ColorOnFocus = Qt::cyan;
    c->LabelColor = Qt::green;
    c->SqlType = urAccess;
    form.Query->SetDatabaseName("Other");
    c->XBChildApplyLook();
    EXPECT_EQ(form.Query->DatabaseName(), QStringLiteral("XBServerDataBase"));
    EXPECT_EQ(query->SqlType, urAccess);
    EXPECT_EQ(query->ColorOnFocus, QColor(Qt::white));
    EXPECT_EQ(plain->Color(), QColor(Qt::white));
    EXPECT_EQ(plain->ColorOnFocus(), QColor(Qt::white));
    EXPECT_EQ(label->Color(), QColor(Qt::green));
    EXPECT_EQ(typed->Color(), QColor(Qt::yellow));
    EXPECT_EQ(typed->ColorOnFocus(), QColor(Qt::cyan));
    EXPECT_EQ(combo->Color(), QColor(Qt::white));
    // Bound controls keep the browse colour whatever their tag.
    EXPECT_EQ(bound->Color(), QColor(Qt::white));
    EXPECT_EQ(boundCombo->ColorOnFocus(), QColor(Qt::white));
    EXPECT_EQ(plain->font().pointSize(), 9);
}

class ChildRights : public FrameTest {
protected:
    void SetUp() override {
        DM = new TDM;
        // After the user and the ids 1 and 2 come the add, edit, delete, browse, print, verify and
        // currency rights. Print is NULL, which must load as no right, just like '否'.
        seed("INSERT INTO SYS_RIGHT_TABLE VALUES ('U1', 1, 2, '是', '否', '是', '是', NULL, '是', '否')");
    }
    TTestListForm form;
};

TEST_F(ChildRights, AreLoadedFromTheUsersRow) {
    TRightsData r;
    form.XBChild->XBChildLoadRights("售后服务管理", "售后服务派工管理", r, "U1");
    EXPECT_TRUE(r.Loaded);
    EXPECT_TRUE(r.AddRight);
    EXPECT_FALSE(r.EditRight);
    EXPECT_TRUE(r.DeleteRight);
    EXPECT_TRUE(r.BrowseRight);
    EXPECT_FALSE(r.PrintRight);
    EXPECT_TRUE(r.VerifyRight);
    EXPECT_FALSE(r.CurrencyRight);
    EXPECT_TRUE(messages.texts().isEmpty());

    // `r` still holds U1's rights here. A user without a row must clear them, and does so without
    // a message: the list checked at the end has none for U9.
    form.XBChild->XBChildLoadRights("售后服务管理", "售后服务派工管理", r, "U9");
    EXPECT_FALSE(r.Loaded);
    EXPECT_FALSE(r.AddRight);
    form.XBChild->XBChildLoadRights("无此组", "售后服务派工管理", r, "U1");
    form.XBChild->XBChildLoadRights("售后服务管理", "无此程序", r, "U1");
    EXPECT_FALSE(r.Loaded);
    EXPECT_EQ(messages.texts(), (QStringList{"无此组程序组找不到", "无此程序程序找不到"}));
}

TEST_F(ChildRights, SingleRightsAreReadAndStored) {
    QString v;
    // The number after `v` picks the right, counted from 0 in the row's order, so 0 is add and 4
    // is print. U1's NULL print right reads as '否', and so does a user without a row.
    form.XBChild->XBChildReadRight("U1", 1, v, 0, 2);
    EXPECT_EQ(v, "是");
    form.XBChild->XBChildReadRight("U1", 1, v, 4, 2);
    EXPECT_EQ(v, "否");
    form.XBChild->XBChildReadRight("U2", 1, v, 0, 2);
    EXPECT_EQ(v, "否");

    // The first tick for a pair creates its row with that column only.
    EXPECT_TRUE(form.XBChild->XBChildSaveRight("U2", 3, "是", 3, 1));
    EXPECT_EQ(value("SELECT COUNT(*) FROM SYS_RIGHT_TABLE WHERE USE_ID = 'U2'").toInt(), 1);
    EXPECT_EQ(value("SELECT BROWSE_RIGHT FROM SYS_RIGHT_TABLE WHERE USE_ID = 'U2'").toString(), "是");
    EXPECT_TRUE(value("SELECT ADD_RIGHT FROM SYS_RIGHT_TABLE WHERE USE_ID = 'U2'").isNull());
    // Later ticks for the same pair change its row in place. A NULL operand would make the whole
    // `||` result NULL, so the joined text also proves that both columns are set.
    EXPECT_TRUE(form.XBChild->XBChildSaveRight("U2", 3, "是", 2, 1));
    EXPECT_TRUE(form.XBChild->XBChildSaveRight("U2", 3, "否", 3, 1));
    EXPECT_EQ(value("SELECT COUNT(*) FROM SYS_RIGHT_TABLE WHERE USE_ID = 'U2'").toInt(), 1);
    EXPECT_EQ(
        value("SELECT DElETE_RIGHT || BROWSE_RIGHT FROM SYS_RIGHT_TABLE WHERE USE_ID = 'U2'").toString(),
        "是否");

    form.XBChild->DataBaseName.clear();
    EXPECT_FALSE(form.XBChild->XBChildSaveRight("U3", 3, "是", 3, 1));
    EXPECT_EQ(messages.texts(), QStringList{"DataBaseName必须有一个值"});
}

namespace {
// A window whose data source tells it of every state change, as the business windows do.
class TCallbackWindow : public ui::TForm {
public:
    explicit TCallbackWindow(QStringList& seen) : seen(seen) {
        Query = new TQuery(this);
        Query->SetSQL(QStringLiteral("SELECT * FROM SYS_COMPOSE_TABLE"));
        auto* source = new TDataSource(this);
        source->SetDataSet(Query);
        source->OnStateChange = [this](TDataSource*) { stateChanged(); };
        auto* child = new TXBChild(this);
        child->DataBaseName = QStringLiteral("XBServerDataBase");
        child->XBChildSetup();
    }
    // BeforeDestruction has to run in this destructor. Once the body ends, the object is no longer
    // a TCallbackWindow, and a dataset closed after that would report to a window already partly
    // gone.
    ~TCallbackWindow() override { BeforeDestruction(); }
    TQuery* Query;

private:
    // Casting by way of QObject* forces a run-time type check, which a cast straight from `this`
    // would skip. It gives null once destruction has reached the base class.
    void stateChanged() {
        seen << (dynamic_cast<TCallbackWindow*>(static_cast<QObject*>(this)) ? QStringLiteral("whole")
                                                                             : QStringLiteral("half"));
    }
    QStringList& seen;
};
} // namespace

TEST_F(ChildWindow, ClosesTheDatasetsWhileTheWindowIsWhole) {
    TDatabase db;
    db.Open();
    QStringList seen;
    auto* form = new TCallbackWindow(seen);
    form->Query->Open();
    // Opening the query reports state changes too. They are dropped, so the one entry expected
    // below comes from the delete.
    seen.clear();
    delete form;
    EXPECT_EQ(seen, QStringList{"whole"});
}

TEST_F(ChildWindow, StoresTheGridLayoutsWhenTheWindowIsDestroyed) {
    TDatabase db;
    db.Open();
    auto* form = new TTestListForm(&main);
    auto* grid = new TXBNDBGrid(form);
    grid->setObjectName("DBGrid1");
    grid->LayoutFormName = "TestListForm";
    grid->LayoutTableName = "SYS_CLIENT_DBGRID_TABLE";
    grid->LayoutDatabaseName = "XBServerDataBase";
    grid->LayoutUserId = "U1";
    grid->LayoutHasOrder = true;
    grid->LoadSavedColumnLayout();
    ASSERT_TRUE(grid->LayoutListsExist());
    // The lists run in parallel: COMPOSE_NAME is second in each, so its width is 150. The loaded
    // widths of 1 differ from both saved ones.
    grid->SavedNames = {"COMPOSE_ID", "COMPOSE_NAME"};
    grid->SavedWidths = {"80", "150"};
    grid->SavedOrders = {"0", "1"};
    grid->LoadedNames = grid->LoadedWidths = grid->LoadedOrders = {"1", "1"};
    delete form;
    EXPECT_EQ(value("SELECT FIELD_WIDTH FROM SYS_CLIENT_DBGRID_TABLE WHERE USE_ID = 'U1' AND "
                    "FORM_NAME = 'TestListForm' AND FIELD_NAME = 'COMPOSE_NAME'")
                  .toInt(),
              150);
}
