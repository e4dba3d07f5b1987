/*
 * Drives a data source and its query through browsing, editing, saving and cancelling, and checks
 * what happens to the buttons, grids and fake input controls in the window. Each test places its
 * controls first, then calls XBDataSourceHookState, and from there changes state only through the
 * query's XBQuery calls. The fakes keep the last setting they received, so a test compares plain
 * fields after each step. Control tags and the ActiveColor switch decide which controls are
 * affected.
 */
#include "core/XBDataSource.h"
#include "core/ControlTag.h"
#include "core/XBQuery.h"
#include "tests/core/XBQueryFakes.h"
#include "tests/support/TestDatabase.h"

#include <QApplication>
#include <QPushButton>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {

using Kind = TXBStateControl::Kind;

// Members are destroyed in reverse order, so the query and the data source go before the window
// they were given, and the database goes last.
class XBDataSourceTest : public ::testing::Test {
protected:
    void SetUp() override {
        t.exec("CREATE TABLE XB_ITEM_TABLE (ITEM_RECORD_ID VARCHAR(16) PRIMARY KEY, ITEM_NAME VARCHAR(20));"
               "INSERT INTO XB_ITEM_TABLE VALUES ('R1', '甲')");
        q.SetTableName("XB_ITEM_TABLE");
        q.SetCachedUpdates(true);
        q.SetUpdateObject(&upd);
        upd.ModifySQL
            << "UPDATE XB_ITEM_TABLE SET ITEM_NAME = :ITEM_NAME WHERE ITEM_RECORD_ID = :OLD_ITEM_RECORD_ID";
        // Query and data source are linked in both directions, and both links are set here before
        // a test opens anything. Only ModifySQL is filled, so the fixture supports saving changed
        // records, not inserted or deleted ones; :OLD_ITEM_RECORD_ID finds the row by its key from
        // before the edit.
        q.XBDS = &ds;
        ds.SetDataSet(&q);
        ds.BrowseColor = browse;
        ds.EditColor = edit;
        ds.ColorOnFocus = focus;
        ds.ActiveColor = true;
    }
    // The window is the parent and deletes the control, so tests keep the bare pointer. Each
    // control is bound to ITEM_NAME, whatever its kind.
    FakeControl* control(const QString& name, Kind kind, int tag = 0) {
        auto* c = new FakeControl(&window, name, kind, &ds, "ITEM_NAME");
        SetControlTag(c, tag);
        return c;
    }
    template <class Button> Button* button() { return new Button(&window); }

    const QColor browse = QColor(0xF8, 0xFA, 0xE2);
    const QColor edit = Qt::white;
    const QColor focus = Qt::yellow;
    TestDatabase t;
    QWidget window;
    TXBQuery q{&window};
    TXBDataSource ds{&window};
    TUpdateSQL upd;
};

TEST_F(XBDataSourceTest, BrowseLocksTheInputsAndEditFreesThemWithOnlySaveAndCancel) {
    FakeControl* name = control("NameEdit", Kind::DBEdit);
    RecordingGrid grid(&window);
    RecordingGrid keptGrid(&window);
    // Tag 1 exempts a grid from locking: expectButtons wants this one enabled in both states,
    // while the untagged grid is disabled during an edit.
    SetControlTag(&keptGrid, 1);
    q.DBNGride = &grid;
    ds.Button_Add = button<QPushButton>();
    ds.Button_Edit = button<QPushButton>();
    ds.Button_Delete = button<QPushButton>();
    ds.Button_Save = button<QPushButton>();
    ds.Button_Cancel = button<QPushButton>();
    ds.Button_Close = button<QPushButton>();
    ds.ButtonAdd = button<QToolButton>();
    ds.ButtonSave = button<QToolButton>();
    ds.SpeedButton1 = button<QToolButton>();
    // A missing right outweighs the state, so both add buttons must stay disabled even while
    // browsing, when edit and delete are free.
    ds.RightAdd = false;
    q.ActiveControl = "NameEdit";
    q.ColorOnFocus = focus;
    window.show();
    // Qt reports a focus widget only within the active window, so without showing and activating
    // it the focus check after the edit would fail.
    QApplication::setActiveWindow(&window);

    const auto expectButtons = [&](bool browsing) {
        EXPECT_FALSE(ds.Button_Add->isEnabled()); // no add right
        EXPECT_FALSE(ds.ButtonAdd->isEnabled());
        EXPECT_EQ(ds.Button_Edit->isEnabled(), browsing);
        EXPECT_EQ(ds.Button_Delete->isEnabled(), browsing);
        EXPECT_EQ(ds.Button_Close->isEnabled(), browsing);
        EXPECT_EQ(ds.SpeedButton1->isEnabled(), browsing);
        EXPECT_EQ(ds.Button_Save->isEnabled(), !browsing);
        EXPECT_EQ(ds.Button_Cancel->isEnabled(), !browsing);
        EXPECT_EQ(ds.ButtonSave->isEnabled(), !browsing);
        EXPECT_EQ(grid.isEnabled(), browsing);
        EXPECT_TRUE(keptGrid.isEnabled());
    };

    // A closed dataset counts as browsing.
    ds.XBDataSourceHookState();
    EXPECT_TRUE(name->isReadOnly());
    EXPECT_EQ(name->color, browse);
    // While locked, the focus colour equals the browse colour, so entering the control does not
    // make it look editable.
    EXPECT_EQ(name->focusColor, browse);
    expectButtons(true);

    q.XBQueryOpen();
    q.XBQueryEdit();
    EXPECT_FALSE(name->isReadOnly());
    EXPECT_EQ(name->color, edit);
    EXPECT_EQ(name->focusColor, focus);
    EXPECT_EQ(name->shown, focus); // the active control shows the focus colour
    EXPECT_EQ(QApplication::focusWidget(), name);
    expectButtons(false);

    name->setText("乙");
    // The fake control has no data binding of its own, so its text is carried into the field by
    // hand before the save.
    q.FieldByName("ITEM_NAME")->SetAsString(name->text());
    q.XBQuerySave();
    EXPECT_TRUE(name->isReadOnly());
    EXPECT_EQ(name->color, browse);
    expectButtons(true);
    // Reading the table directly shows that the save went through ModifySQL into the database and
    // did not stop in the cached updates.
    EXPECT_EQ(t.value("SELECT ITEM_NAME FROM XB_ITEM_TABLE").toString(), "乙");
}

TEST_F(XBDataSourceTest, ControlsFollowTheirKindAndTag) {
    // Each row lists the expected state as pairs, browsing first and then editing. For example,
    // ComboEdit with tag 0 is read-only with its button off while browsing and the reverse while
    // editing; tag 6 turns the button round, and tag 7 does that and also keeps the text read-only
    // throughout.
    const struct {
        Kind kind;
        int tag;
        bool readOnlyBrowsing, readOnlyEditing;
        bool enabledBrowsing, enabledEditing;
        bool buttonBrowsing, buttonEditing;
        bool coloured;
    } cases[] = {
        {Kind::Edit, 0, true, false, true, true, false, false, true},
        {Kind::DBComboBox, 0, true, false, true, true, false, false, true},
        {Kind::DBEdit, 2, true, true, true, true, false, false, true},
        {Kind::DBEdit, 3, true, true, true, true, false, false, false},
        {Kind::DBEdit, 100, false, false, true, true, false, false, false},
        // From 500 on the window keeps the state itself.
        {Kind::DBEdit, 500, false, false, true, true, false, false, false},
        {Kind::DBComboEdit, 502, false, false, true, true, false, false, false},
        {Kind::ComboBox, 730, false, false, true, true, false, false, false},
        {Kind::DBEdit, 5, false, false, true, false, false, false, false},
        {Kind::DBEdit, 30, false, false, true, false, false, false, false},
        {Kind::ComboEdit, 0, true, false, true, true, false, true, true},
        {Kind::DBComboEdit, 2, true, true, true, true, false, true, true},
        {Kind::ComboEdit, 6, true, false, true, true, true, false, true},
        {Kind::DBComboEdit, 7, true, true, true, true, true, false, true},
        {Kind::LComboEdit, 0, true, false, true, true, false, false, true},
        {Kind::LDBComboEdit, 7, true, true, true, true, false, false, true},
        {Kind::DBLookupComboBox, 0, true, false, true, true, false, false, true},
        {Kind::DBLookupListBox, 2, false, false, true, true, false, false, true},
        {Kind::DBLookupComboBox, 200, false, false, true, true, false, false, true},
        {Kind::ComboBox, 0, false, false, true, false, false, false, true},
        {Kind::ComboBox, 2, false, false, true, true, false, false, true},
    };
    // The name is built before the control is added, so the first is C0 and controls[i] belongs to
    // cases[i].
    std::vector<FakeControl*> controls;
    for (const auto& c : cases)
        controls.push_back(control(QStringLiteral("C%1").arg(controls.size()), c.kind, c.tag));
    ds.XBDataSourceHookState();
    q.XBQueryOpen();
    // The same controls go through both passes, so the second one also proves that the edit undoes
    // what browsing had set.
    for (bool editing : {false, true}) {
        if (editing) q.XBQueryEdit();
        for (size_t i = 0; i < controls.size(); ++i) {
            const auto& c = cases[i];
            const FakeControl* w = controls[i];
            SCOPED_TRACE(QStringLiteral("case %1 tag %2 %3").arg(i).arg(c.tag).arg(editing).toStdString());
            EXPECT_EQ(w->stateReadOnly, editing ? c.readOnlyEditing : c.readOnlyBrowsing);
            EXPECT_EQ(w->isEnabled(), editing ? c.enabledEditing : c.enabledBrowsing);
            // The fake's flag starts as false, so a row with false in both places cannot tell a
            // button switched off from one never addressed.
            EXPECT_EQ(w->buttonEnabled, editing ? c.buttonEditing : c.buttonBrowsing);
            // A colour that was never set is an invalid QColor, which is how an uncoloured control
            // is recognised.
            EXPECT_EQ(w->color.isValid(), c.coloured);
            if (c.coloured) EXPECT_EQ(w->color, editing ? edit : browse);
        }
    }
    // The index is tied to the order of the table: a row inserted before the tag 3 case shifts it.
    EXPECT_EQ(controls[3]->focusPolicy(), Qt::ClickFocus); // tag 3: no tab stop
}

TEST_F(XBDataSourceTest, WithoutActiveColourOnlyTheWindowsHandlerRuns) {
    FakeControl* name = control("NameEdit", Kind::DBEdit);
    ds.Button_Save = button<QPushButton>();
    int windowHandler = 0;
    ds.OnStateChange = [&](TDataSource*) { ++windowHandler; };
    ds.ActiveColor = false;
    ds.XBDataSourceHookState();
    ds.XBDataSourceHookState(); // installs once
    // Two calls, one run: the repeat neither runs the handler nor wraps it again. A second
    // wrapping would also show below, where one edit must add exactly 1.
    EXPECT_EQ(windowHandler, 1);
    q.XBQueryOpen();
    // The count is taken afresh because the test does not fix how often opening the query runs the
    // handler.
    const int beforeEdit = windowHandler;
    q.XBQueryEdit();
    EXPECT_EQ(windowHandler, beforeEdit + 1);
    EXPECT_FALSE(name->color.isValid());
    EXPECT_FALSE(name->stateReadOnly);
    // With colouring off the button keeps Qt's initial enabled state, although a save button would
    // otherwise be disabled while browsing.
    EXPECT_TRUE(ds.Button_Save->isEnabled());
    // A silent edit switches the colouring off until the save ends.
    ds.ActiveColor = true;
    // Cancelling with colouring on again brings the control to the browse colour, so the check
    // after the silent edit can tell that this colour was left alone.
    q.XBQueryCancel();
    q.SkipCheck = true;
    q.XBQueryEdit();
    EXPECT_FALSE(ds.ActiveColor);
    EXPECT_EQ(name->color, browse);
    q.XBQuerySave();
    EXPECT_TRUE(ds.ActiveColor);
}

} // namespace
