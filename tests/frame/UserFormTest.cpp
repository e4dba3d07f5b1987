// The users and rights window driven by keys and clicks: adding, checks, the system user's
// protection, deleting with the rights, the rights page's ticks, find, the printed list and the
// clean-up of rows of users that no longer exist.
#include "tests/frame/FrameFixture.h"

#include "base/XBChild.h"
#include "controls/XBDBComboBox.h"
#include "controls/XBDBEdit.h"
#include "controls/XBDBLookupComboBox.h"
#include "controls/XBDBLookupListBox.h"
#include "controls/XBFindSimpleForm.h"
#include "controls/XBPageControl.h"
#include "core/Globals.h"
#include "core/Settings.h"
#include "core/XBQuery.h"
#include "frame/MainForm.h"
#include "frame/Passwords.h"
#include "frame/Startup.h"
#include "frame/UserForm.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/report/ReportPreview.h"
#include "reports/PrevForm.h"
#include "tests/controls/FindTestSupport.h"
#include "tests/support/OpenedDocuments.h"
#include "tests/support/WidgetEvents.h"
#include "tests/support/XlsxReader.h"

#include <QApplication>
#include <QCheckBox>
#include <QHash>
#include <QLineEdit>
#include <QPointer>
#include <QTabBar>
#include <QTest>
#include <QToolButton>

namespace {

const QString Yes = QStringLiteral("是");
const QString No = QStringLiteral("否");

// The fixture opens the users window over a main window and two seeded users, the administrator
// ADMIN and the ordinary user U1. The tests act through keys and clicks and then read the tables
// with value(), so they see what was stored and not just what the window shows.
class UserWindow : public FrameTest {
protected:
    void SetUp() override {
        // The order matters: the main window is the parent of the users window, and the users and
        // the signed-in user's globals must be in place before open(). UserName is what the tests
        // later expect in CREATE_NAME and EDIT_NAME.
        createMainWindow();
        addUser("ADMIN", "管理员", HashPassword("1"), true);
        addUser("U1", "李四", HashPassword("2"), false);
        UserId = "ADMIN";
        UserName = "管理员";
        IsSystemUser = true;
        open();
    }
    void TearDown() override {
        // Just the printing test leaves a preview behind, so for the other tests the pointer is
        // null here. The preview goes before the users window it was opened from.
        if (PrevForm) delete PrevForm;
        close();
    }
    void open() {
        // The printing test calls this a second time to get a window that has read new rows. The
        // pointer then follows the newer window, and close() acts on that one.
        form = new TUserForm(MainForm);
        showActive(form);
    }
    void close() {
        // A test may close the window itself, and TearDown then calls this again. The QPointer has
        // become null with the deletion, so the second call returns at once.
        if (!form) return;
        form->close();
        // A deferred delete normally waits for the event loop. Sending it here means that the
        // window's closing work and its destruction are over when close() returns, so a test can
        // look at the tables on the next line.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // A real key press to the focused control of the window.
    void press(int key) {
        QWidget* target = QApplication::focusWidget();
        // The focus may be nowhere or in another window, and then the key goes to the form itself.
        // The window's function keys therefore work whatever control was used last.
        QTest::keyClick(target && target->window() == form ? target : form.data(), Qt::Key(key));
    }
    // Adds a user as the operator does: F5, identifier, name, F8.
    void addUser(const QString& id, const QString& name) {
        // This two-argument form goes through the window's own checks and may be refused; nothing
        // is asserted here, the caller looks at the messages. It hides the base class's addUser of
        // the same name, which the using declaration below brings back for seeding users without
        // the window.
        press(Qt::Key_F5);
        typeInto(form->XBDBEdit1, id);
        typeInto(form->XBDBEdit2, name);
        press(Qt::Key_F8);
    }
    using FrameTest::addUser;
    QString column(const QString& column, const QString& id) {
        // A column name cannot be bound as a parameter, so it is joined into the text, while the
        // identifier is bound.
        return value("SELECT " + column + " FROM SYS_USER_TABLE WHERE USE_ID = ?", {id}).toString();
    }
    QString right(const QString& user, int compose, int program, const QString& column) {
        // A right is found by three keys: the user, the number of the group and the number of the
        // program within the group. For example U1, 4, 1 is 数据备份管理 under 系统管理, and U1, 2, 2 is
        // 员工派工费用统计报表 under 数据统计报表.
        return value("SELECT " + column +
                         " FROM SYS_RIGHT_TABLE WHERE USE_ID = ? AND COMPOSE_ID = ? AND PROGRAM_ID = ?",
                     {user, compose, program})
            .toString();
    }
    int count(const QString& sql, const QVariantList& args = {}) { return value(sql, args).toInt(); }
    // A row of the user in the table, its other key and NOT NULL columns filled.
    void addRowOf(const QString& table, const QString& user) {
        // The two lists grow in step, one value for each column. A table that has USE_ID alone
        // ends as INSERT INTO T (USE_ID) VALUES ('GONE').
        QStringList columns{"USE_ID"}, values{"'" + user + "'"};
        TDatabase db;
        // SQLite gives pk as 0 for a plain column and as the position in the key otherwise, so the
        // OR yields one yes or no. The key is asked for separately because SQLite does not report
        // every key column as NOT NULL. The column notnull is quoted because the bare word is an
        // SQL keyword.
        TStatement info(db, "SELECT name, \"notnull\" OR pk FROM pragma_table_info('" + table + "')");
        while (info.Step()) {
            const QString name = info.Column(0).toString();
            // USE_ID is already in the list and naming it twice would break the insert. Columns
            // that may stay empty are left to their defaults.
            if (name.compare("USE_ID", Qt::CaseInsensitive) == 0 || !info.Column(1).toBool()) continue;
            columns << name;
            // The number 1 suits text and number columns alike, as SQLite converts it to the
            // column's type.
            values << "1";
        }
        seed("INSERT INTO " + table + " (" + columns.join(", ") + ") VALUES (" + values.join(", ") + ")");
    }

    // The rights page: the tab clicked, then the user, the group and the program chosen.
    void showRights(const QString& user, const QString& group, const QString& program) {
        // The page must be in front before its lists can be clicked, and the group comes before
        // the program because the program list holds the chosen group's programs. A failed ASSERT
        // leaves this helper but not the calling test, which is why callers check the ticks or the
        // panel next.
        clickTab(1);
        ASSERT_EQ(form->PageControl1->currentWidget(), form->SheetUserRight);
        clickItem(form->XBDBListBoxUser, user);
        chooseItem(form->XBDBComboBoxCompose, group);
        clickItem(form->XBDBListBoxProgram, program);
    }
    void clickTab(int index) {
        QTabBar* bar = form->PageControl1->tabBar();
        // The click goes to the tab bar instead of setting the page index, so the window gets its
        // chance to refuse the change, as it does while a user is being edited.
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(index).center());
    }
    static void clickItem(QListWidget* list, const QString& text) {
        // The text must match in full and just once, otherwise the click could land on another
        // row. The item's rectangle is in viewport coordinates, so the viewport takes the click.
        const QList<QListWidgetItem*> found = list->findItems(text, Qt::MatchExactly);
        ASSERT_EQ(found.size(), 1) << text.toStdString();
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(found[0]).center());
    }
    static void click(QAbstractButton* b) {
        // Qt ignores a click on a disabled button without a word, so the state is asserted first.
        // The point 6 pixels from the left edge lies on a check box's square even when the widget
        // is much wider than its caption.
        ASSERT_TRUE(b->isEnabled()) << b->objectName().toStdString();
        QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(6, b->height() / 2));
    }
    static QString ticks(const QList<QCheckBox*>& boxes) {
        // One character stands for each box in order: - disabled, x ticked, o not ticked. A
        // disabled box gives - even if it is ticked. For example xxoox means that CB1, CB2 and CB5
        // are ticked.
        QString out;
        for (QCheckBox* b : boxes)
            out += !b->isEnabled() ? QLatin1Char('-') : b->isChecked() ? QLatin1Char('x') : QLatin1Char('o');
        return out;
    }
    QString ticks() const { return ticks({form->CB1, form->CB2, form->CB3, form->CB4, form->CB5}); }

    QPointer<TUserForm> form;
};

TEST_F(UserWindow, ANewUserGetsTheNewUserPasswordHashedAndTheDefaults) {
    struct Case {
        QString setting;
        QString shown;
    };
    // An empty setting falls back to the password 947, and a stored one is used without its
    // surrounding blanks. The identifiers become N947 and N5566, so the two rounds do not collide.
    for (const Case& c : {Case{"", "947"}, Case{"  5566  ", "5566"}}) {
        SCOPED_TRACE(c.shown.toStdString());
        WriteSetting("NewUserPassword", c.setting);
        const QString id = "N" + c.shown;
        messages.clear();
        // Typed with blanks around it; the identifier edit types upper case.
        addUser(" " + id.toLower() + " ", "新用户" + c.shown);
        EXPECT_EQ(messages.texts(), QStringList{"新用户的口令是: " + c.shown + " "});
        // The lookup by the upper-case identifier without blanks shows that the save trimmed and
        // raised what was typed as " n947 ".
        EXPECT_EQ(column("USE_NAME", id), "新用户" + c.shown);
        EXPECT_EQ(column("SYS_USER", id), No);
        EXPECT_EQ(column("STOP_RIGHT", id), "有效");
        EXPECT_EQ(column("CREATE_NAME", id), "管理员");
        EXPECT_EQ(column("CREATE_DATE", id), Today);
        const QString stored = column("USE_PASSWORD", id);
        // The column must hold a hash and not the password as shown to the operator, and that hash
        // must still accept the shown password.
        EXPECT_TRUE(IsPasswordHash(stored));
        EXPECT_TRUE(PasswordMatches(stored, c.shown));
        EXPECT_EQ(form->Query->State(), TDataSetState::dsBrowse);
    }
    // Each user has a hash of his own.
    EXPECT_NE(column("USE_PASSWORD", "N947"), column("USE_PASSWORD", "N5566"));
}

TEST_F(UserWindow, RefusedSavesKeepTheRowInInsertAndShowNoPassword) {
    struct Case {
        QString id, name, message;
    };
    // Each case breaks one rule. The blanks and the lower case in " u1 " and the blanks in " 李四 "
    // show that the comparison is made on the cleaned values, U1 and 李四, which are already taken.
    for (const Case& c : {Case{" u1 ", "王五", "用户编号重复"}, Case{"U7", " 李四 ", "用户姓名重复"},
                          Case{"U8", "", "用户姓名必须有一个值"}}) {
        SCOPED_TRACE(c.message.toStdString());
        messages.clear();
        addUser(c.id, c.name);
        // The whole list is compared, so a password message after the refusal would fail the test
        // as well.
        EXPECT_EQ(messages.texts(), QStringList{c.message});
        EXPECT_EQ(form->Query->State(), TDataSetState::dsInsert);
        // The refused row is still being inserted, so F9 drops it and the next case starts its F5
        // from browsing.
        press(Qt::Key_F9);
    }
    EXPECT_EQ(count("SELECT COUNT(*) FROM SYS_USER_TABLE"), 2);
}

TEST_F(UserWindow, EditingLocksTheIdentifierAndAddingUnlocksIt) {
    form->Query->Locate("USE_ID", "U1");
    press(Qt::Key_F6);
    EXPECT_TRUE(form->XBDBEdit1->ReadOnly());
    // The locked edit must swallow this X. Had it been taken, the row would no longer be found
    // under U1 and the NOTE check below would fail.
    typeInto(form->XBDBEdit1, "X");
    typeInto(form->XBDBEdit3, "仓库");
    press(Qt::Key_F8);
    EXPECT_EQ(column("NOTE", "U1"), "仓库");
    EXPECT_EQ(column("EDIT_NAME", "U1"), "管理员");
    EXPECT_EQ(count("SELECT COUNT(*) FROM SYS_USER_TABLE"), 2);
    EXPECT_TRUE(messages.texts().isEmpty());
    press(Qt::Key_F5);
    EXPECT_FALSE(form->XBDBEdit1->ReadOnly());
    press(Qt::Key_F9);
}

// F5 puts the cursor into 用户编号, F6 into 用户姓名 (the identifier is locked): what the operator
// types next lands there, with no click in between.
TEST_F(UserWindow, AddingAndEditingPutTheCursorWhereTypingGoes) {
    // The text goes to whatever has the focus at that moment, unlike typeInto, which is told its
    // control. This is what proves where the cursor is.
    const auto typeHere = [&](const QString& text) {
        QWidget* focused = QApplication::focusWidget();
        ASSERT_NE(focused, nullptr);
        typeText(focused, text);
    };
    press(Qt::Key_F5);
    EXPECT_EQ(QApplication::focusWidget(), form->XBDBEdit1);
    typeHere("n5");
    press(Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), form->XBDBEdit2);
    typeHere("王五");
    press(Qt::Key_F8);
    EXPECT_EQ(messages.texts(), QStringList{"新用户的口令是: 947 "});
    EXPECT_EQ(column("USE_NAME", "N5"), "王五");

    form->Query->Locate("USE_ID", "U1");
    press(Qt::Key_F6);
    EXPECT_EQ(QApplication::focusWidget(), form->XBDBEdit2);
    typeHere("甲");
    press(Qt::Key_F8);
    // The new character follows the old name, so F6 leaves the cursor at the end with nothing
    // selected. A selected name would have been replaced by 甲 alone.
    EXPECT_EQ(column("USE_NAME", "U1"), "李四甲");
}

TEST_F(UserWindow, TheSystemUserCanBeNeitherStoppedNorDeleted) {
    form->Query->Locate("USE_ID", "ADMIN");
    press(Qt::Key_F6);
    chooseItem(form->XBDBComboBox1, "停用");
    press(Qt::Key_F8);
    // Messages are compared to the letter: this one has a plain comma, while the refusal to delete
    // below has a full-width one.
    EXPECT_EQ(messages.texts(), QStringList{"该用户是系统管理员,不能被停用"});
    EXPECT_EQ(column("STOP_RIGHT", "ADMIN"), "有效");
    // The refused choice is also taken back in the window, which shows the stored state again.
    EXPECT_EQ(form->XBDBComboBox1->currentText(), "有效");

    messages.clear();
    // The Yes is ready in case a confirmation is asked, so a deletion let through by mistake would
    // run to its end and be caught by the count. The refusal is expected to be the one message,
    // without any question.
    messages.answer(ui::MsgResult::Yes);
    press(Qt::Key_F7);
    EXPECT_EQ(messages.texts(), QStringList{"该用户是系统管理员，不能被删除"});
    EXPECT_EQ(count("SELECT COUNT(*) FROM SYS_USER_TABLE WHERE USE_ID = 'ADMIN'"), 1);

    // An ordinary user can be stopped.
    form->Query->Locate("USE_ID", "U1");
    press(Qt::Key_F6);
    chooseItem(form->XBDBComboBox1, "停用");
    press(Qt::Key_F8);
    EXPECT_EQ(column("STOP_RIGHT", "U1"), "停用");
}

TEST_F(UserWindow, DeletingTakesTheRightsAlongAndClosingRemovesEveryRowOfUsersGone) {
    grantBrowse("U1", 1, 1);
    // Every per-user table, as far as this database has them, with rows of a user long gone.
    for (const QString& table : TUserForm::PerUserTables()) {
        // Tables this database already has keep their own columns, and the others are made with
        // the user column alone. Both kinds then get a row of GONE, who is in no user table, and a
        // row of ADMIN, who must keep his.
        seed("CREATE TABLE IF NOT EXISTS " + table + " (USE_ID VARCHAR(6))");
        addRowOf(table, "GONE");
        addRowOf(table, "ADMIN");
    }
    form->Query->Locate("USE_ID", "U1");
    // Answering No comes first: the user and his single rights row from grantBrowse must both
    // still be there.
    messages.answer(ui::MsgResult::No);
    press(Qt::Key_F7);
    EXPECT_EQ(messages.texts(), QStringList{"请确认是否删除 ?"});
    EXPECT_EQ(count("SELECT COUNT(*) FROM SYS_USER_TABLE WHERE USE_ID = 'U1'"), 1);
    EXPECT_EQ(count("SELECT COUNT(*) FROM SYS_RIGHT_TABLE WHERE USE_ID = 'U1'"), 1);

    messages.answer(ui::MsgResult::Yes);
    press(Qt::Key_F7);
    messages.expect({"请确认是否删除 ?"});
    EXPECT_EQ(count("SELECT COUNT(*) FROM SYS_USER_TABLE WHERE USE_ID = 'U1'"), 0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM SYS_RIGHT_TABLE WHERE USE_ID = 'U1'"), 0);
    EXPECT_EQ(form->Query->RecordCount(), 1);

    // The number is fixed on purpose of the check: a table added to or dropped from the list has
    // to be changed here too.
    EXPECT_EQ(TUserForm::PerUserTables().size(), 25);
    // ADMIN may own more rows than the one seeded per table, so the counts are taken just before
    // the closing and compared after it.
    QHash<QString, int> kept;
    for (const QString& table : TUserForm::PerUserTables())
        kept[table] = count("SELECT COUNT(*) FROM " + table + " WHERE USE_ID = 'ADMIN'");
    close();
    for (const QString& table : TUserForm::PerUserTables()) {
        EXPECT_EQ(count("SELECT COUNT(*) FROM " + table + " WHERE USE_ID <> 'ADMIN'"), 0)
            << table.toStdString();
        // At least one row must have been there, otherwise the comparison below would hold with 0
        // on both sides and prove nothing.
        EXPECT_GE(kept[table], 1) << table.toStdString();
        EXPECT_EQ(count("SELECT COUNT(*) FROM " + table + " WHERE USE_ID = 'ADMIN'"), kept[table])
            << table.toStdString();
    }
}

TEST_F(UserWindow, TheRightsPageCannotBeShownWhileAUserIsEdited) {
    press(Qt::Key_F6);
    clickTab(1);
    EXPECT_EQ(messages.texts(), QStringList{"必须先保存或取消新增的数据或修改后的数据"});
    EXPECT_EQ(form->PageControl1->currentWidget(), form->SheetUser);
    press(Qt::Key_F9);
    clickTab(1);
    EXPECT_EQ(form->PageControl1->currentWidget(), form->SheetUserRight);
    // The tool buttons work on the list of users, so all seven are off while the rights page is in
    // front.
    for (QToolButton* b : {form->button_add, form->button_edit, form->button_delete, form->button_save,
                           form->button_cancel, form->button_find, form->button_print})
        EXPECT_FALSE(b->isEnabled()) << b->objectName().toStdString();
    clickTab(0);
    for (QToolButton* b :
         {form->button_add, form->button_edit, form->button_delete, form->button_find, form->button_print})
        EXPECT_TRUE(b->isEnabled()) << b->objectName().toStdString();
    // Back on the users page nothing is being edited, so there is nothing to save.
    EXPECT_FALSE(form->button_save->isEnabled());
}

TEST_F(UserWindow, TicksAreStoredAtOnceAndBrowsingComesWithTheOthers) {
    const QString adminRights = "SELECT COUNT(*) FROM SYS_RIGHT_TABLE WHERE USE_ID = 'ADMIN'";
    // The count is compared at the end, to show that merely looking at the administrator's rights
    // writes no rows for him.
    const int adminRows = count(adminRights);
    EXPECT_FALSE(form->Panel6->isEnabled());
    showRights("李四", "售后服务管理", "客户资料录入编辑");
    ASSERT_TRUE(form->Panel6->isEnabled());
    EXPECT_EQ(ticks(), "ooooo");
    // The string from ticks() covers CB1 to CB5, so CB6 is checked on its own.
    EXPECT_FALSE(form->CB6->isVisible());

    // " 编辑" is the right to add, edit and delete; browsing is ticked with it.
    click(form->CB1);
    EXPECT_EQ(ticks(), "xxooo");
    for (const QString& c : {"ADD_RIGHT", "EDIT_RIGHT", "DElETE_RIGHT", "BROWSE_RIGHT"})
        EXPECT_EQ(right("U1", 1, 1, c), Yes) << c.toStdString();
    // Un-ticking browsing while printing is ticked ticks it again.
    click(form->CB1);
    // The ticks go from xxooo to oxooo with CB1, to oxxoo with CB3, and stay oxxoo after CB2,
    // because printing needs browsing.
    click(form->CB3);
    click(form->CB2);
    EXPECT_EQ(ticks(), "oxxoo");
    EXPECT_EQ(right("U1", 1, 1, "ADD_RIGHT"), No);
    EXPECT_EQ(right("U1", 1, 1, "DElETE_RIGHT"), No);
    EXPECT_EQ(right("U1", 1, 1, "BROWSE_RIGHT"), Yes);
    EXPECT_EQ(right("U1", 1, 1, "PRINT_RIGHT"), Yes);
    // With printing gone first, browsing can be un-ticked and stored as No.
    click(form->CB3);
    click(form->CB2);
    EXPECT_EQ(right("U1", 1, 1, "BROWSE_RIGHT"), No);

    // What the windows load for the user.
    click(form->CB1);
    click(form->CB5);
    TRightsData rights;
    // The rights are read back by the names of the group and the program, the way a window asks
    // for them. CB1 accounts for adding, editing, deleting and browsing, and CB5 for
    // CurrencyRight.
    form->XBChild->XBChildLoadRights("售后服务管理", "客户资料录入编辑", rights, "U1");
    EXPECT_TRUE(rights.AddRight && rights.EditRight && rights.DeleteRight && rights.BrowseRight &&
                rights.CurrencyRight);
    EXPECT_FALSE(rights.PrintRight || rights.VerifyRight);

    // Another user shows his own ticks, and the first one's come back.
    clickItem(form->XBDBListBoxUser, "管理员");
    EXPECT_EQ(ticks(), "ooooo");
    clickItem(form->XBDBListBoxUser, "李四");
    EXPECT_EQ(ticks(), "xxoox");
    EXPECT_EQ(count(adminRights), adminRows);
}

TEST_F(UserWindow, SelectAllSkipsRightsTheProgramDoesNotOfferAndInvertTogglesTheOffered) {
    showRights("李四", "系统管理", "数据备份管理");
    // This program offers browsing alone, so the other four boxes are disabled.
    EXPECT_EQ(ticks(), "-o---");
    click(form->SpeedButton3);
    EXPECT_EQ(ticks(), "-x---");
    EXPECT_EQ(right("U1", 4, 1, "BROWSE_RIGHT"), Yes);
    // Rights not offered stay empty in the table instead of being stored as No, so selecting all
    // did not touch them.
    EXPECT_TRUE(right("U1", 4, 1, "PRINT_RIGHT").isEmpty());
    EXPECT_TRUE(right("U1", 4, 1, "ADD_RIGHT").isEmpty());

    // A report program offers browsing and printing.
    chooseItem(form->XBDBComboBoxCompose, "数据统计报表");
    clickItem(form->XBDBListBoxProgram, "员工派工费用统计报表");
    EXPECT_EQ(ticks(), "-oo--");
    // Ticking printing brings browsing along, so one click turns -oo-- into -xx--.
    click(form->CB3);
    EXPECT_EQ(ticks(), "-xx--");
    click(form->SpeedButton4);
    // Inverting un-ticks printing first, so browsing is free to go as well.
    EXPECT_EQ(ticks(), "-oo--");
    EXPECT_EQ(right("U1", 2, 2, "BROWSE_RIGHT"), No);
    EXPECT_EQ(right("U1", 2, 2, "PRINT_RIGHT"), No);
    click(form->SpeedButton4);
    EXPECT_EQ(ticks(), "-xx--");
    EXPECT_EQ(right("U1", 2, 2, "PRINT_RIGHT"), Yes);
}

TEST_F(UserWindow, FindShowsTheUsersFoundOrAllOfThem) {
    addUser("U2", "李小龙", HashPassword("3"), false);
    // The script is set before F10, as it has to be waiting when the find window opens.
    scriptNextWindow([](QWidget* w) {
        chooseItem(child<QComboBox>(w, "ComboBox1"), "用户姓名");
        chooseItem(child<QComboBox>(w, "ComboBox2"), "相似");
        typeInto(child<QLineEdit>(w, "TextEdit"), "李");
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F3);
    });
    press(Qt::Key_F10);
    EXPECT_EQ(messages.last(), "共找到 2 个符合条件的纪录");
    // 李四 and 李小龙 contain the character and 管理员 does not. The rights page's user list follows the
    // same result.
    EXPECT_EQ(form->Query->RecordCount(), 2);
    EXPECT_EQ(form->XBDBListBoxUser->count(), 2);

    scriptNextWindow([](QWidget* w) { clickButton(w, "AllDataButton"); });
    press(Qt::Key_F10);
    EXPECT_EQ(messages.last(), "共找到 3 个符合条件的纪录");
    EXPECT_EQ(form->Query->RecordCount(), 3);
}

TEST_F(UserWindow, ThePrintedListIsPreviewedWithItsPagesAndExportsToExcel) {
    for (int i = 1; i <= 37; ++i)
        addUser(QStringLiteral("P%1").arg(i, 2, 10, QLatin1Char('0')), QStringLiteral("用户%1").arg(i), "x",
                false);
    open(); // the new rows
    press(Qt::Key_F11);
    ASSERT_NE(PrevForm, nullptr);
    EXPECT_TRUE(PrevForm->isVisible());
    EXPECT_FALSE(PrevForm->isModal());
    // The rows are in the order of the identifiers: ADMIN and P01 to P37 fill the 38 lines of the
    // first page, and U1 is left alone on the second.
    const auto& pages = PrevForm->OwnQRPre->Pages();
    ASSERT_EQ(pages.size(), 2u); // 39 users, 38 lines a page
    QStringList first, second;
    for (const auto& t : pages[0].texts)
        first << t.text;
    for (const auto& t : pages[1].texts)
        second << t.text;
    EXPECT_EQ(first.first(), "用户列表");
    for (const QString& s : {"用户编号", "用户姓名", "用户状态", "备注", "注册日期", "共:2页", "第:1页"})
        EXPECT_TRUE(first.contains(s)) << s.toStdString();
    EXPECT_TRUE(first.contains("打印日期:" + Today));
    EXPECT_TRUE(second.contains("U1") && second.contains("第:2页"));

    // This object must exist before the click, since it collects the paths of the documents the
    // export opens.
    OpenedDocuments opened;
    ASSERT_TRUE(PrevForm->Button_Excel->isVisible());
    QTest::mouseClick(PrevForm->Button_Excel, Qt::LeftButton);
    ASSERT_EQ(opened.paths.size(), 1);
    const XlsxSheet sheet = readXlsxSheet(opened.paths[0]);
    EXPECT_EQ(sheet.name, "用户列表");
    EXPECT_EQ(sheet.value("A1"), "序号");
    EXPECT_EQ(sheet.value("B1"), "用户编号");
    // The sheet has its own heading for the date, 建档日期, where the printed page says 注册日期.
    EXPECT_EQ(sheet.value("F1"), "建档日期");
    EXPECT_EQ(sheet.value("A2"), "1");
    EXPECT_EQ(sheet.value("B2"), "ADMIN");
    // Row 1 holds the headings, so user n is in row n + 1. U1 is the 39th and his name is in C40,
    // which shows that the export is not cut at a page.
    EXPECT_EQ(sheet.value("C40"), "李四");
}

TEST_F(UserWindow, ArrowKeysStayInTheControlsWhileAUserIsEdited) {
    EXPECT_EQ(form->XBChild->Options, moEnter | moUpDn);
    press(Qt::Key_F6);
    // While a user is edited the up and down keys lose their moUpDn handling, and Enter keeps its
    // own. Cancelling with F9 brings the first set back.
    EXPECT_EQ(form->XBChild->Options, moEnter);
    press(Qt::Key_F9);
    EXPECT_EQ(form->XBChild->Options, moEnter | moUpDn);
}

} // namespace
