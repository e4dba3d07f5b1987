/*
 * Checks how the data-bound controls pass values between the user and a query, and how own
 * controls take their colours and locks. The fixture puts one client row behind a query and a data
 * source; each test places controls in the window, binds them, shows the window and then drives it
 * by keys, clicks and focus changes. A control's text and the query's field are compared
 * separately, because typed text reaches the field only later, at focus exit or before a post.
 * Query.Edit(), Post() and Cancel() move the shared query between browsing and editing, which
 * decides whether the controls accept input.
 */
#include "controls/EditButton.h"
#include "controls/XBComboBox.h"
#include "controls/XBComboEdit.h"
#include "controls/XBDBComboBox.h"
#include "controls/XBDBComboEdit.h"
#include "controls/XBDBEdit.h"
#include "controls/XBDBLookupComboBox.h"
#include "controls/XBDBLookupListBox.h"
#include "controls/XBEdit.h"
#include "controls/XBLComboEdit.h"
#include "controls/XBLDBComboEdit.h"
#include "controls/XBMEdit.h"
#include "core/ControlTag.h"
#include "core/XBDataSource.h"
#include "platform/db/DataSource.h"
#include "platform/db/Query.h"
#include "platform/ui/Guard.h"
#include "tests/support/TestDatabase.h"
#include "tests/support/WidgetEvents.h"

#include <QLabel>
#include <QStyle>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace {

// A client row in a query, a data source over it, and a window for the bound controls.
struct Bound : ::testing::Test {
    // Members are destroyed in reverse order: the window with its bound controls goes first, then
    // the source, the query and the database, so nothing outlives what it reads from.
    TestDatabase data;
    TQuery query;
    TDataSource source;
    QWidget window;
    QVBoxLayout* layout = new QVBoxLayout(&window);
    // A place for the focus to go when a test needs another control to lose it.
    TXBEdit* other = new TXBEdit(&window);
    QStringList errors;

    void SetUp() override {
        data.exec("CREATE TABLE C (CLIENT_NAME VARCHAR(10), SELL_DATE DATE, SERVER_NUMBER INTEGER, STATUS "
                  "VARCHAR(6));"
                  "INSERT INTO C VALUES ('张三', '2005-03-04', 12, '未审核')");
        query.SetSQL("SELECT * FROM C");
        query.Open();
        source.SetDataSet(&query);
        layout->addWidget(other);
        // Errors raised inside event handling don't come back to the test as exceptions, so their
        // messages are collected here for it to look at.
        ui::setExceptionHandler([this](const std::exception& e) { errors << QString::fromUtf8(e.what()); });
    }
    // The handler captures the fixture, so it is taken out before the fixture goes.
    void TearDown() override { ui::setExceptionHandler({}); }
    template <class T> T* place() {
        auto* c = new T(&window);
        layout->addWidget(c);
        return c;
    }
    // Reads the query and not the control, which shows whether a value has really been written.
    QString field(const char* name) { return query.FieldByName(name)->AsString(); }
};

} // namespace

TEST_F(Bound, EditShowsItsFieldIsReadOnlyWhileBrowsingAndPostsWhatWasTyped) {
    auto* name = place<TXBDBEdit>();
    name->SetDataSource(&source);
    name->SetDataField("CLIENT_NAME");
    showActive(&window);
    EXPECT_EQ(name->text(), "张三");
    // The limit comes from the width of the bound column, VARCHAR(10), as the test sets none.
    EXPECT_EQ(name->MaxLength(), 10);
    focusTo(name);
    typeText(name, "x");
    EXPECT_EQ(name->text(), "张三");
    EXPECT_EQ(query.State(), TDataSetState::dsBrowse); // typing never starts editing here

    query.Edit();
    EXPECT_FALSE(name->isReadOnly());
    name->end(false);
    typeText(name, "丰abcdef"); // 4 + 2 + 4 bytes fill the width of 10
    EXPECT_EQ(name->text(), "张三丰abcd");
    // The focus is still in the box, so this shows that a post fetches typed text by itself,
    // without a focus exit.
    query.Post();
    EXPECT_EQ(field("CLIENT_NAME"), "张三丰abcd");
    EXPECT_TRUE(name->isReadOnly());

    query.Edit();
    typeText(name, "zz");
    // Escape restores the text but leaves the query in editing, hence the Cancel below.
    QTest::keyClick(name, Qt::Key_Escape); // back to the field's value
    EXPECT_EQ(name->text(), "张三丰abcd");
    query.Cancel();
}

TEST_F(Bound, NumberFieldIsRightAlignedAndTakesOnlyNumberCharacters) {
    auto* number = place<TXBDBEdit>();
    number->SetDataSource(&source);
    number->SetDataField("SERVER_NUMBER");
    showActive(&window);
    EXPECT_TRUE(number->alignment() & Qt::AlignRight);
    // 0 means no limit: a number column gives the box no length, unlike the text column above.
    EXPECT_EQ(number->MaxLength(), 0);
    query.Edit();
    focusTo(number);
    number->selectAll();
    // The a is refused and the digits around it are kept, which gives 15.
    typeText(number, "1a5");
    EXPECT_EQ(number->text(), "15");
    // Leaving the box writes 15 into the field without a post, so the Cancel below can still bring
    // back 12.
    focusTo(other);
    EXPECT_EQ(query.FieldByName("SERVER_NUMBER")->AsInteger(), 15);
    query.Cancel();
    EXPECT_EQ(number->text(), "12");
}

// A time box writes its time as "HH:MM", at focus exit and before a post.
TEST_F(Bound, ATimeBoxWritesHoursAndMinutes) {
    auto* time = place<TXBDBEdit>();
    // The box is bound to a text column on purpose: it can store input that is no time, so the
    // test sees such input come through unchanged.
    time->SetEditType(etTime);
    time->SetMaxLength(5);
    time->SetDataSource(&source);
    time->SetDataField("CLIENT_NAME");
    showActive(&window);
    // Three or four digits are split before the last two and the hour is filled up to two digits:
    // 930 gives 09:30. Input that makes no time is written as typed: 2460 has minute 60, 12 has
    // too few digits, and 1:5 has a minute of one digit.
    const struct {
        const char* typed;
        const char* written;
    } cases[] = {{"1630", "16:30"}, {"930", "09:30"}, {"9:05", "09:05"}, {"16:30", "16:30"},
                 {"0000", "00:00"}, {"2460", "2460"}, {"12", "12"},      {"1:5", "1:5"}};
    for (const auto& c : cases) {
        // Needed in each round, because the Post at the end of the round before took the query
        // back to browsing.
        query.Edit();
        focusTo(time);
        time->selectAll();
        typeText(time, c.typed);
        // First way of writing: the focus leaves the box while the query goes on editing.
        focusTo(other);
        EXPECT_EQ(field("CLIENT_NAME"), c.written) << c.typed;
        EXPECT_EQ(time->text(), c.written) << c.typed;
        focusTo(time);
        time->selectAll();
        typeText(time, c.typed);
        // Second way: the same input is typed again and posted with the focus still in the box.
        query.Post();
        EXPECT_EQ(field("CLIENT_NAME"), c.written) << c.typed;
    }
    EXPECT_TRUE(errors.isEmpty()) << errors.join("; ").toStdString();
}

TEST_F(Bound, AutoEditStartsEditingOnAKey) {
    // With this switch on, the first key puts the query into editing and is still typed; in the
    // first test, without it, the key was lost.
    source.SetAutoEdit(true);
    auto* name = place<TXBDBEdit>();
    name->SetDataSource(&source);
    name->SetDataField("CLIENT_NAME");
    showActive(&window);
    focusTo(name);
    name->end(false);
    typeText(name, "丰");
    EXPECT_EQ(query.State(), TDataSetState::dsEdit);
    EXPECT_EQ(name->text(), "张三丰");
    query.Post();
    EXPECT_EQ(field("CLIENT_NAME"), "张三丰");
}

// A value the field cannot take keeps the focus in the box and the field's value: the edit reports
// it, the combo edit drops it without a message.
TEST_F(Bound, AnUnreadableValueAtFocusExitKeepsTheFocusReportedOnlyByTheEdit) {
    auto* edit = place<TXBDBEdit>();
    auto* combo = place<TXBDBComboEdit>();
    showActive(&window);
    const struct {
        TXBCustomEdit* box;
        bool reported;
    } cases[] = {{edit, true}, {combo, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.box->metaObject()->className());
        errors.clear();
        c.box->SetEditType(etDate);
        // Binding goes through the concrete pointers, as the table holds the two boxes by their
        // common base.
        if (c.box == edit) {
            edit->SetDataSource(&source);
            edit->SetDataField("SELL_DATE");
        } else {
            combo->SetDataSource(&source);
            combo->SetDataField("SELL_DATE");
        }
        int exits = 0;
        // Counts completed exits: it stays 0 while the box holds on to the focus and becomes 1
        // once a readable date lets it go.
        c.box->OnExit = [&](QObject*) { ++exits; };
        query.Edit();
        focusTo(c.box);
        c.box->selectAll();
        // Announced before the focus moves, because the edit reports at that moment. The combo
        // edit reports nothing, so nothing is announced for it.
        if (c.reported) data.messages.expectException("'2005-13-45' 不是有效的日期");
        // Made of digits and dashes in the length of a date, so it passes the typing filter and
        // fails only when it is to be written: there is no month 13.
        typeText(c.box, "2005-13-45");
        focusTo(other);
        EXPECT_TRUE(c.box->hasFocus());
        // The refused text is still there and fully selected, ready to be typed over.
        EXPECT_EQ(c.box->selectedText(), "2005-13-45");
        EXPECT_EQ(errors.size(), c.reported ? 1 : 0);
        EXPECT_EQ(exits, 0);
        EXPECT_EQ(field("SELL_DATE"), "2005-03-04");
        c.box->selectAll();
        typeText(c.box, "2005-04-01");
        focusTo(other);
        EXPECT_TRUE(other->hasFocus());
        EXPECT_EQ(exits, 1);
        EXPECT_EQ(field("SELL_DATE"), "2005-04-01");
        // Puts the field back to 2005-03-04, which the next round expects to find.
        query.Cancel();
        // The handler refers to `exits`, which ends with this round, so it must not stay on the
        // box.
        c.box->OnExit = nullptr;
    }
}

TEST_F(Bound, ComboEditIsReadOnlyUntilEditingAndItsButtonWritesThePick) {
    auto* date = place<TXBDBComboEdit>();
    date->SetDataSource(&source);
    date->SetDataField("SELL_DATE");
    date->OnButtonClick = [&](QObject*) {
        // The state is asked first, so a button pressed while browsing leaves the field alone.
        if (query.State() == TDataSetState::dsEdit) query.FieldByName("SELL_DATE")->SetAsString("2006-01-02");
    };
    showActive(&window);
    EXPECT_TRUE(date->isReadOnly());
    focusTo(date);
    typeText(date, "1");
    EXPECT_EQ(date->text(), "2005-03-04");
    QTest::keyClick(date, Qt::Key_Down, Qt::AltModifier); // browsing: the handler writes nothing
    EXPECT_EQ(date->text(), "2005-03-04");

    query.Edit();
    EXPECT_FALSE(date->isReadOnly());
    QTest::mouseClick(date->Button(), Qt::LeftButton);
    EXPECT_EQ(date->text(), "2006-01-02");
    // Locks the text even though the query is editing, so the box is read-only for a second reason
    // besides browsing.
    date->SetDirectInput(false);
    EXPECT_TRUE(date->isReadOnly());
    // The date picked by the button is what gets stored; the box doesn't write older text over it.
    query.Post();
    EXPECT_EQ(field("SELL_DATE"), "2006-01-02");
}

TEST_F(Bound, ComboBoxTakesAChoiceOnlyWhileEditing) {
    auto* status = place<TXBDBComboBox>();
    status->setEditable(false);
    status->addItems({"未审核", "已审核"});
    status->SetDataSource(&source);
    status->SetDataField("STATUS");
    showActive(&window);
    EXPECT_EQ(status->Text(), "未审核");
    focusTo(status);
    // On a closed combo box Down picks the next item at once. While browsing the choice must not
    // stick, so the same key starts from the first status again below.
    QTest::keyClick(status, Qt::Key_Down);
    EXPECT_EQ(status->Text(), "未审核");

    query.Edit();
    QTest::keyClick(status, Qt::Key_Down);
    EXPECT_EQ(status->Text(), "已审核");
    query.Post();
    EXPECT_EQ(field("STATUS"), "已审核");
}

TEST_F(Bound, LookupListChoosesARowOfItsListAndMovesTheListToIt) {
    data.exec("CREATE TABLE U (USE_ID VARCHAR(5), USE_NAME VARCHAR(20));"
              "INSERT INTO U VALUES ('001', 'admin'), ('002', '张三'), ('003', '李四')");
    TQuery users;
    users.SetSQL("SELECT * FROM U");
    users.Open();
    TDataSource usersSource;
    usersSource.SetDataSet(&users);
    auto* list = place<TXBDBLookupListBox>();
    list->SetListSource(&usersSource);
    // No separate display field is set, so the key field also supplies the text of the items.
    list->SetKeyField("USE_NAME");
    int clicks = 0;
    list->OnClick = [&](QObject*) { ++clicks; };
    showActive(&window);
    ASSERT_EQ(list->count(), 3);
    EXPECT_EQ(list->item(1)->text(), "张三");
    // The position comes from the laid-out item, so the window has to be shown before this.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(2)).center());
    EXPECT_EQ(list->KeyValue().toString(), "李四");
    // The click has moved the list's own query as well: its current row is now 003.
    EXPECT_EQ(users.FieldByName("USE_ID")->AsString(), "003");
    EXPECT_EQ(clicks, 1);

    list->SetReadOnly(true);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(0)).center());
    EXPECT_EQ(list->KeyValue().toString(), "李四");
    // Key, highlighted row and click count are checked apart, since a refused click could still
    // have moved the highlight.
    EXPECT_EQ(list->currentRow(), 2);
    EXPECT_EQ(clicks, 1);

    users.Close(); // a closed list shows nothing
    EXPECT_EQ(list->count(), 0);
}

TEST_F(Bound, LookupComboWritesTheChosenKeyIntoItsField) {
    data.exec("CREATE TABLE S (STATUS_NAME VARCHAR(6), STATUS_ORDER INTEGER);"
              "INSERT INTO S VALUES ('未审核', 1), ('已审核', 2)");
    TQuery statuses;
    statuses.SetSQL("SELECT * FROM S");
    statuses.Open();
    // Two sources are at work: this one supplies the rows to choose from, while the fixture's
    // `source` holds the row the choice is written into.
    TDataSource statusSource;
    statusSource.SetDataSet(&statuses);
    auto* combo = place<TXBDBLookupComboBox>();
    combo->SetListSource(&statusSource);
    combo->SetKeyField("STATUS_NAME");
    combo->SetDataSource(&source);
    combo->SetDataField("STATUS");
    showActive(&window);
    EXPECT_EQ(combo->currentText(), "未审核");
    focusTo(combo);
    QTest::keyClick(combo, Qt::Key_Down);
    EXPECT_EQ(combo->currentText(), "未审核"); // browsing
    query.Edit();
    QTest::keyClick(combo, Qt::Key_Down);
    // Read before the post: a choice goes into the field as soon as it is made and doesn't wait
    // for the focus to leave.
    EXPECT_EQ(field("STATUS"), "已审核");
    query.Post();
    EXPECT_EQ(combo->KeyValue().toString(), "已审核");
}

// Each of the seven own input controls: aqua while focused from its creation, its own colour back
// when the focus leaves, and no change with the switch off.
TEST_F(Bound, EveryOwnInputControlShowsItsFocusColourWhileFocused) {
    auto* combo = place<TXBComboBox>();
    auto* dbCombo = place<TXBDBComboBox>();
    auto* list = place<TXBDBLookupListBox>();
    auto* lookupCombo = place<TXBDBLookupComboBox>();
    auto* edit = place<TXBEdit>();
    auto* mask = place<TXBMEdit>();
    auto* dbEdit = place<TXBDBEdit>();
    showActive(&window);
    const QColor aqua(0, 255, 255), own(0xF1, 0xFA, 0xFE);
    // Takes the same control twice: as a widget to move the focus to, and as TXBOwnControl to
    // reach the colour properties.
    auto check = [&](QWidget* w, TXBOwnControl* c) {
        SCOPED_TRACE(w->metaObject()->className());
        EXPECT_EQ(c->ColorOnFocus(), aqua);
        EXPECT_TRUE(c->FocusColorChange());
        // Set while the focus is elsewhere, so it is the colour that has to come back after aqua.
        c->SetColor(own);
        focusTo(w);
        EXPECT_EQ(c->Color(), aqua);
        focusTo(other);
        EXPECT_EQ(c->Color(), own);
        // With the switch off, the focus comes in again and the control keeps its own colour.
        c->SetFocusColorChange(false);
        focusTo(w);
        EXPECT_EQ(c->Color(), own);
        focusTo(other);
    };
    check(combo, combo);
    check(dbCombo, dbCombo);
    check(list, list);
    check(lookupCombo, lookupCombo);
    check(edit, edit);
    check(mask, mask);
    check(dbEdit, dbEdit);
}

TEST_F(Bound, TheDataSourceColoursAndLocksTheOwnControlsByState) {
    TXBDataSource xbds(&window);
    // Browsing, editing and focus get three different colours, so each check below can tell which
    // of them was applied.
    xbds.BrowseColor = QColor(0xF8, 0xFA, 0xE2);
    xbds.EditColor = Qt::white;
    xbds.ColorOnFocus = Qt::yellow;
    xbds.ActiveColor = true;
    xbds.SetDataSet(&query);
    auto* name = place<TXBDBEdit>();
    name->SetDataSource(&xbds);
    name->SetDataField("CLIENT_NAME");
    auto* date = place<TXBDBComboEdit>();
    date->SetDataSource(&xbds);
    date->SetDataField("SELL_DATE");
    auto* picker = place<TXBComboEdit>();
    SetControlTag(picker, 6);
    auto* users = place<TXBDBLookupListBox>();
    SetControlTag(users, 2);
    // Called once the controls are placed and tagged. `picker` and `users` are not bound to xbds;
    // they only stand in the window it was made with, and their tags decide how they are treated.
    xbds.XBDataSourceHookState();
    showActive(&window);

    EXPECT_TRUE(name->ReadOnly());
    EXPECT_EQ(name->Color(), QColor(0xF8, 0xFA, 0xE2));
    // isVisibleTo asks about the button within its box, so the answer doesn't depend on whether
    // the window is on screen.
    EXPECT_FALSE(date->Button()->isVisibleTo(date)); // disabled and hidden while browsing
    EXPECT_TRUE(picker->ButtonEnabled());            // tag 6: only while browsing
    EXPECT_FALSE(users->ReadOnly());                 // tag 2: always usable

    query.Edit();
    EXPECT_FALSE(name->ReadOnly());
    EXPECT_FALSE(name->isReadOnly());
    EXPECT_EQ(name->Color(), QColor(Qt::white));
    EXPECT_EQ(name->ColorOnFocus(), QColor(Qt::yellow));
    EXPECT_TRUE(date->Button()->isVisibleTo(date));
    // The button was disabled while browsing and comes back at its full width of 21.
    EXPECT_EQ(date->ButtonWidth(), 21);
    EXPECT_FALSE(picker->ButtonEnabled());
    focusTo(name);
    EXPECT_EQ(name->Color(), QColor(Qt::yellow));
    // The focus colour covers the state's colour only for a time: on leaving, the box is white
    // again, the colour for editing.
    focusTo(other);
    EXPECT_EQ(name->Color(), QColor(Qt::white));
    query.Cancel();
    EXPECT_TRUE(name->isReadOnly());
}

TEST_F(Bound, TheCaptionedTwinsShowACaptionThatClicksNothingAndTheBoundOneFollowsItsField) {
    QFont big = window.font();
    big.setPointSize(14);
    // Set before the controls are made, as they take their caption font from the font in force at
    // that time.
    window.setFont(big);
    auto* plain = place<TXBLComboEdit>();
    auto* number = place<TXBLDBComboEdit>();
    for (TXBLCustomComboEdit* c :
         {static_cast<TXBLCustomComboEdit*>(plain), static_cast<TXBLCustomComboEdit*>(number)}) {
        // There is no button at all in these two; the caption takes its place.
        EXPECT_EQ(c->Button(), nullptr);
        EXPECT_EQ(c->ButtonFont().pointSize(), 14); // the edit's font when it was made
        EXPECT_EQ(c->ButtonColor(), c->palette().color(QPalette::Text));
        c->SetButtonCaption("件");
        // Fails the test if it ever runs, so the click on the caption and the Alt+Down below need
        // no counter.
        c->OnButtonClick = [](QObject*) { ADD_FAILURE() << "the caption clicked"; };
    }
    plain->SetButtonColor(Qt::red);
    number->SetEditType(etInteger);
    number->SetDataSource(&source);
    number->SetDataField("SERVER_NUMBER");
    showActive(&window);
    auto* caption = plain->findChild<QLabel*>();
    ASSERT_NE(caption, nullptr);
    EXPECT_EQ(caption->text(), "件");
    EXPECT_EQ(caption->palette().color(QPalette::WindowText), QColor(Qt::red));
    EXPECT_EQ(caption->y(), 2);
    // The caption's holder ends just inside the frame. The extra 1 is there because right() gives
    // the last column inside a rectangle, not the one after it.
    EXPECT_EQ(caption->parentWidget()->geometry().right(),
              plain->width() - 1 - plain->style()->pixelMetric(QStyle::PM_DefaultFrameWidth));
    QTest::mouseClick(caption, Qt::LeftButton);
    focusTo(plain);
    QTest::keyClick(plain, Qt::Key_Down, Qt::AltModifier);
    typeText(plain, "ab");
    EXPECT_EQ(plain->text(), "ab");
    EXPECT_EQ(plain->StateKind(), TXBStateControl::Kind::LComboEdit);

    // Bound: read-only while browsing, typed numbers only while editing, written at focus exit.
    EXPECT_EQ(number->StateKind(), TXBStateControl::Kind::LDBComboEdit);
    EXPECT_EQ(number->text(), "12");
    EXPECT_TRUE(number->isReadOnly());
    query.Edit();
    EXPECT_FALSE(number->isReadOnly());
    focusTo(number);
    number->selectAll();
    // The x is refused, so 34 is written when the focus leaves.
    typeText(number, "3x4");
    focusTo(other);
    EXPECT_EQ(query.FieldByName("SERVER_NUMBER")->AsInteger(), 34);
    // Nothing was posted, so the field and the box both go back to 12.
    query.Cancel();
    EXPECT_EQ(number->text(), "12");
    EXPECT_TRUE(errors.isEmpty());
}
