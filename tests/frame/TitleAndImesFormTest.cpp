// The module-title window and the input-method window, driven by keys and clicks over a main
// window: renamed programs, title variables and captions; the chosen input method and where it
// takes effect.
#include "tests/frame/FrameFixture.h"

#include "complaints/SetClientTruckFieldForm.h"
#include "controls/XBComboBox.h"
#include "controls/XBEdit.h"
#include "core/Globals.h"
#include "frame/MainForm.h"
#include "frame/PasswordChangeForm.h"
#include "frame/SelectImesForm.h"
#include "frame/SetTitleNameForm.h"
#include "frame/Startup.h"
#include "platform/system/InputMethods.h"
#include "platform/system/Registry.h"
#include "tests/controls/FindTestSupport.h"
#include "tests/support/WidgetEvents.h"
#include "visits/SetClientDemandFieldForm.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Drives the title window over a real main window and checks the renaming in three places: the
// program table, the global titles and the captions on screen.
class ModuleTitle : public FrameTest {
protected:
    void SetUp() override { createMainWindow(); }
    QString program(int compose, int id) {
        return value("SELECT PROGRAM_NAME FROM SYS_PROGRAM_TABLE WHERE COMPOSE_ID = ? AND PROGRAM_ID = ?",
                     {compose, id})
            .toString();
    }
    QString item(const QString& name) { return MainForm->Item(name)->text(); }
    QString label(const QString& name) { return MainForm->findChild<QLabel*>(name)->text(); }
    // Shows the window for one module with the operator's `drive`; returns its result.
    int rename(bool visits, const std::function<void(TSetTitleNameForm*)>& drive) {
        // Just the chosen module's title text is filled in; the other stays as the constructor
        // left it. The form and the captured drive live until showModal returns, so capturing them
        // by reference holds. The script's -1 leaves the result to the button that was clicked.
        TSetTitleNameForm form;
        (visits ? form.DemandTitleText : form.TruckTitleText) = visits ? DemandTitle : TruckTitle;
        ui::pushModalScript([&](ui::TForm* f) {
            showActive(f);
            drive(static_cast<TSetTitleNameForm*>(f));
            return -1;
        });
        return form.showModal();
    }
    static void retype(TSetTitleNameForm* f, const QString& text) {
        // Typing would go wrong without the focus, so this also checks that the title box has it
        // when the window opens and again after a refused title.
        EXPECT_EQ(QApplication::focusWidget(), f->XBEdit1);
        // The old title is selected and deleted first; otherwise the new text would be added to
        // it.
        f->XBEdit1->selectAll();
        QTest::keyClick(f->XBEdit1, Qt::Key_Delete);
        typeText(f->XBEdit1, text);
    }
};

TEST_F(ModuleTitle, RenamingAModuleRenamesItsProgramsVariablesAndCaptions) {
    // Gives the places that must follow a title. The management program is looked up in group 1
    // and the report program in group 2: visits use 4 and 6, complaints 3 and 5.
    struct Case {
        bool visits;
        int management, report;
        QString menu, reportMenu, toolButton, reportLabel, label;
    };
    for (const Case& c : {Case{true, 4, 6, "N23", "N55", "ToolButton5", "Label11", "Label18"},
                          Case{false, 3, 5, "N14", "N16", "ToolButton1", "Label27", "Label2"}}) {
        SCOPED_TRACE(c.menu.toStdString());
        const QString word = c.visits ? "上门回访" : "客户投诉";
        const int result = rename(c.visits, [&](TSetTitleNameForm* f) {
            EXPECT_EQ(f->XBEdit1->text(), c.visits ? "售后回访" : "售后投诉");
            // The spaces around the word must be cut off, as the comparisons below expect the bare
            // word in the title and in each program name.
            retype(f, " " + word + " ");
            QTest::mouseClick(f->Button_ok, Qt::LeftButton);
        });
        EXPECT_EQ(result, ui::mrOk);
        // A program name is the title plus a fixed ending, so 上门回访 gives 上门回访资料管理 and 上门回访资料统计报表.
        EXPECT_EQ(program(1, c.management), word + "资料管理");
        EXPECT_EQ(program(2, c.report), word + "资料统计报表");
        EXPECT_EQ(c.visits ? DemandTitle : TruckTitle, word);
        EXPECT_EQ(c.visits ? DemandProgramName : TruckProgramName, word + "资料管理");
        EXPECT_EQ(c.visits ? DemandReportProgramName : TruckReportProgramName, word + "资料统计报表");
        EXPECT_EQ(item(c.menu), word + "资料管理");
        EXPECT_EQ(item(c.reportMenu), word + "资料统计报表");
        EXPECT_EQ(MainForm->Item(c.toolButton)->toolTip(), word + "资料管理");
        EXPECT_EQ(label(c.reportLabel), word + "资料统计报表");
        EXPECT_EQ(label(c.label), word + "资料管理");
    }
    // Each module kept the other's word.
    EXPECT_EQ(program(1, 4), "上门回访资料管理");
    EXPECT_TRUE(messages.texts().isEmpty());
}

TEST_F(ModuleTitle, AnEmptyTitleIsRefusedAndCloseCancels) {
    const int result = rename(true, [&](TSetTitleNameForm* f) {
        // Three spaces count as no title, because the text is trimmed before it is tested.
        retype(f, "   ");
        QTest::keyClick(f->XBEdit1, Qt::Key_Escape); // Escape answers the save button
        EXPECT_EQ(messages.texts(), QStringList{"必须输入标题"});
        // After the refusal the window stays open with the focus back in the box, so the operator
        // can type again.
        EXPECT_TRUE(f->isVisible());
        EXPECT_EQ(QApplication::focusWidget(), f->XBEdit1);
        QTest::mouseClick(f->Button_Close, Qt::LeftButton);
    });
    EXPECT_EQ(result, ui::mrCancel);
    EXPECT_EQ(program(1, 4), "售后回访资料管理");
}

TEST_F(ModuleTitle, WhenTheReportProgramIsMissingNeitherProgramIsRenamed) {
    // The management program is still there, so a rename done one program at a time would change
    // it before the missing report is noticed.
    seed("DELETE FROM SYS_PROGRAM_TABLE WHERE COMPOSE_ID = 2 AND PROGRAM_ID = 6");
    const int result = rename(true, [&](TSetTitleNameForm* f) {
        retype(f, "上门回访");
        QTest::mouseClick(f->Button_ok, Qt::LeftButton);
    });
    // The window still closes with OK, so the result does not tell a caller whether the names were
    // changed.
    EXPECT_EQ(result, ui::mrOk);
    // The two renames are one: the management program keeps its name too.
    EXPECT_EQ(program(1, 4), "售后回访资料管理");
    // The title in memory and the menu must agree with the unchanged table.
    EXPECT_EQ(DemandTitle, "售后回访");
    EXPECT_EQ(item("N23"), "售后回访资料管理");
}

TEST_F(ModuleTitle, NineChineseCharactersFitAndATenthCannotBeTyped) {
    rename(true, [&](TSetTitleNameForm* f) {
        // Ten characters are typed and the box keeps nine. With the report's ending of six
        // characters, the longest program name here has fifteen.
        retype(f, "一二三四五六七八九十");
        EXPECT_EQ(f->XBEdit1->text(), "一二三四五六七八九");
        QTest::mouseClick(f->Button_ok, Qt::LeftButton);
    });
    EXPECT_EQ(DemandTitle, "一二三四五六七八九");
    EXPECT_EQ(program(2, 6), "一二三四五六七八九资料统计报表");
}

// "修改标题" of the complaint and return-visit set-up windows opens the title window of their module
// through the editor the start-up installs; the set-up window keeps its caption.
TEST_F(ModuleTitle, TheSetUpWindowsRenameTheirModule) {
    // The script runs after this helper has returned, so drive is copied into it. An ASSERT needs
    // a function without a result and this lambda returns one, hence the EXPECT followed by a test
    // for null.
    const auto titleScript = [](std::function<void(TSetTitleNameForm&)> drive) {
        ui::pushModalScript([drive](ui::TForm* f) {
            auto* title = dynamic_cast<TSetTitleNameForm*>(f);
            EXPECT_NE(title, nullptr);
            showActive(f);
            if (title) drive(*title);
            return -1;
        });
    };
    // The set-up windows reach the title window through this hook. The earlier editor is kept and
    // put back at the end, so that later tests find it unchanged.
    const FieldDesignTitleEditor previous = setFieldDesignTitleEditor(EditModuleTitle);
    {
        TSetClientTruckFieldForm setup;
        showActive(&setup);
        const QString caption = setup.windowTitle();
        EXPECT_EQ(caption, "售后投诉资料字段设置窗口");
        titleScript([&](TSetTitleNameForm& f) {
            // The button is disabled while its title window is open and enabled again afterwards.
            EXPECT_FALSE(setup.BitBtn1->isEnabled());
            retype(&f, "");
            QTest::mouseClick(f.Button_ok, Qt::LeftButton);
            EXPECT_EQ(messages.texts(), QStringList{"必须输入标题"});
            retype(&f, "客诉");
            QTest::mouseClick(f.Button_ok, Qt::LeftButton);
        });
        // The click returns after the title window has closed, so the scripted steps are done by
        // the next line.
        QTest::mouseClick(setup.BitBtn1, Qt::LeftButton);
        EXPECT_TRUE(setup.BitBtn1->isEnabled());
        EXPECT_EQ(program(1, 3), "客诉资料管理");
        EXPECT_EQ(program(2, 5), "客诉资料统计报表");
        EXPECT_EQ(TruckTitle, "客诉");
        EXPECT_EQ(setup.windowTitle(), caption);
        // A new title is not a change of fields and must not be reported as one.
        EXPECT_FALSE(setup.FieldsChanged);
    }
    TSetClientDemandFieldForm visits;
    showActive(&visits);
    titleScript([&](TSetTitleNameForm& f) {
        retype(&f, "上门回访");
        QTest::mouseClick(f.Button_ok, Qt::LeftButton);
    });
    QTest::mouseClick(visits.BitBtn1, Qt::LeftButton);
    EXPECT_EQ(program(1, 4), "上门回访资料管理");
    EXPECT_EQ(DemandTitle, "上门回访");
    // The complaint title set through the first window survives the renaming of the visits.
    EXPECT_EQ(program(1, 3), "客诉资料管理");
    setFieldDesignTitleEditor(previous);
}

// Replaces the input-method commands with small shell scripts in a temporary folder, so the tests
// need no running framework and can read back what was asked. Path, log variable and switching
// belong to the process, so TearDown puts them back.
class InputMethod : public FrameTest {
protected:
    void SetUp() override {
        createMainWindow();
        savedPath = qgetenv("PATH");
        // Stand-ins of the frameworks' commands, first on the path; they note what they are asked.
        qputenv("PATH", QFile::encodeName(bin.path()) + ":" + savedPath);
        // The scripts inherit this variable and append to the file it names, which asked reads.
        qputenv("IM_LOG", QFile::encodeName(bin.filePath("asked")));
        // Drops what was found out about the framework earlier, so that the next question looks
        // for it with the changed path.
        sys::forgetInputMethodFramework();
    }
    void TearDown() override {
        qputenv("PATH", savedPath);
        qunsetenv("IM_LOG");
        sys::setInputMethodSwitching(false);
        sys::forgetInputMethodFramework();
    }
    void command(const QString& name, const QByteArray& body) {
        QFile f(bin.filePath(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("#!/bin/sh\n" + body);
        f.close();
        // Without the execute permission the script could not be started as a command.
        f.setPermissions(f.permissions() | QFileDevice::ExeOwner);
    }
    // IBus running with three engines.
    void ibus() {
        // Lists three engines under two language headings, with the name before the dash and a
        // label after it. A switch is noted in the log, and another subcommand fails.
        command("ibus", "case \"$1\" in\n"
                        "list-engine) printf 'language: Chinese\\n  pinyin - Pinyin\\n  table:wubi - Wubi\\n"
                        "language: English\\n  xkb:us::eng - English (US)\\n' ;;\n"
                        "engine) printf '%s\\n' \"ibus engine $2\" >> \"$IM_LOG\" ;;\n"
                        "*) exit 1 ;;\nesac\n");
    }
    QStringList asked() {
        QFile f(bin.filePath("asked"));
        // The log is created by the first noted command, so a missing file means nothing was
        // asked.
        if (!f.open(QIODevice::ReadOnly)) return {};
        return QString::fromUtf8(f.readAll()).split('\n', Qt::SkipEmptyParts);
    }
    static QStringList items(TSelectImesForm* f) {
        QStringList out;
        for (int i = 0; i < f->XBComboBox1->count(); ++i)
            out << f->XBComboBox1->itemText(i);
        return out;
    }
    // The command "设置输入法" with the operator's `drive`.
    void choose(const std::function<void(TSelectImesForm*)>& drive) {
        ui::pushModalScript([&](ui::TForm* f) {
            showActive(f);
            drive(static_cast<TSelectImesForm*>(f));
            return -1;
        });
        // The script has to be queued before this call, which returns once the window has closed.
        ChooseInputMethod(MainForm);
    }
    QTemporaryDir bin;
    QByteArray savedPath;
};

TEST_F(InputMethod, TheChoiceListsTheEnginesAndAWindowSwitchesToItsOneWhenItBecomesActive) {
    ibus();
    sys::setInputMethodSwitching(true);
    // Set before the window is created, because its edits take the name over at that point.
    ImeName = "table:wubi";
    auto* before = new TPasswordChangeForm(MainForm);
    showActive(before);
    EXPECT_EQ(asked(), QStringList{"ibus engine table:wubi"});
    choose([](TSelectImesForm* f) {
        // The three engines are followed by three empty entries. The language headings and labels
        // must not appear.
        EXPECT_EQ(items(f), (QStringList{"pinyin", "table:wubi", "xkb:us::eng", "", "", ""}));
        // Nothing is selected at first, not even the method in use, so pressing OK at once means
        // no input method.
        EXPECT_EQ(f->XBComboBox1->currentIndex(), -1);
        EXPECT_TRUE(f->XBComboBox1->placeholderText().isEmpty());
        EXPECT_FALSE(f->XBComboBox1->isEditable());
        chooseItem(f->XBComboBox1, "pinyin");
        QTest::mouseClick(f->Button_ok, Qt::LeftButton);
    });
    EXPECT_EQ(ImeName, "pinyin");
    // The choice is stored as well as kept in the global.
    EXPECT_EQ(sys::registryRead("XBQorvelImes"), "pinyin");
    auto* after = new TPasswordChangeForm(MainForm);
    showActive(after);
    // A window keeps the name it was created with; the new choice reaches just the windows created
    // after it.
    EXPECT_EQ(before->XBEdit1->ImeName(), "table:wubi");
    EXPECT_EQ(after->XBEdit1->ImeName(), "pinyin");
    // Asserted, because last on an empty list would be invalid.
    ASSERT_FALSE(asked().isEmpty());
    EXPECT_EQ(asked().last(), "ibus engine pinyin");
    // Each window switches to its own when it becomes active again (the chooser's own activations
    // switch too: only what the active window asked for last counts).
    showActive(before);
    EXPECT_EQ(asked().last(), "ibus engine table:wubi");
    EXPECT_TRUE(asked().contains("ibus engine pinyin"));
    before->close();
    after->close();
}

TEST_F(InputMethod, Fcitx5IsAskedOnTheSessionBusAndANameReachesItAsItIs) {
    command("ibus", "exit 1\n"); // no IBus daemon
    // Answers just when the fourth argument is the controller path. The reply holds a structure
    // for each input method with its name first and its label second, so the list must take the
    // first string: pinyin and not 拼音.
    command("dbus-send",
            "[ \"$4\" = /controller ] || exit 1\n"
            "printf 'method return time=1 sender=:1.2 -> destination=:1.3 serial=4 reply_serial=2\\n"
            "   array [\\n      struct {\\n         string \"keyboard-us\"\\n         string \"Keyboard\"\\n"
            "         boolean true\\n      }\\n      struct {\\n         string \"pinyin\"\\n"
            "         string \"拼音\"\\n         boolean true\\n      }\\n   ]\\n'\n");
    // Notes the first two arguments with a bar between them, so a name split at its spaces would
    // show as a shorter second part.
    command("fcitx5-remote", "printf '%s|%s\\n' \"$1\" \"$2\" >> \"$IM_LOG\"\n");
    EXPECT_EQ(sys::inputMethodFramework(), sys::TInputMethodFramework::Fcitx5);
    choose([](TSelectImesForm* f) {
        // Two names and the three empty entries; the window is then closed without a choice.
        EXPECT_EQ(items(f), (QStringList{"keyboard-us", "pinyin", "", "", ""}));
        QTest::mouseClick(f->Button_Close, Qt::LeftButton);
    });
    // A name with the shell's characters is one argument, run by no shell.
    const QString odd = "pinyin; touch " + bin.filePath("made") + " $(id)";
    EXPECT_TRUE(sys::switchInputMethod(odd));
    EXPECT_EQ(asked(), QStringList{"-s|" + odd});
    EXPECT_FALSE(QFile::exists(bin.filePath("made")));
    // An empty name is refused and reported as not switched.
    EXPECT_FALSE(sys::switchInputMethod(""));
}

TEST_F(InputMethod, WithoutAFrameworkTheChoiceSaysSo) {
    // Both ways of finding a framework fail: the ibus command and the session bus.
    command("ibus", "exit 1\n");
    command("dbus-send", "exit 1\n");
    EXPECT_EQ(sys::inputMethodFramework(), sys::TInputMethodFramework::None);
    EXPECT_FALSE(sys::switchInputMethod("pinyin"));
    choose([](TSelectImesForm* f) {
        // The empty entries are there even without engines, so the placeholder has to say why
        // there is nothing to choose.
        EXPECT_EQ(items(f), (QStringList{"", "", ""}));
        EXPECT_EQ(f->XBComboBox1->placeholderText(), "没有运行的输入法框架");
        QTest::mouseClick(f->Button_ok, Qt::LeftButton);
    });
    EXPECT_TRUE(ImeName.isEmpty());
    EXPECT_TRUE(asked().isEmpty());
}

TEST_F(InputMethod, NoChoiceOrAnEmptyEntryStoresNoInputMethodAndCloseChangesNothing) {
    ibus();
    ImeName = "pinyin";
    choose([](TSelectImesForm* f) { QTest::keyClick(f->XBComboBox1, Qt::Key_Escape); }); // Escape is OK
    EXPECT_TRUE(ImeName.isEmpty());
    bool exists = false;
    // An empty text alone could also mean a missing entry. The flag shows that the empty choice
    // was really stored.
    EXPECT_TRUE(sys::registryRead("XBQorvelImes", &exists).isEmpty());
    EXPECT_TRUE(exists);

    choose([](TSelectImesForm* f) {
        // An engine is selected this time, but closing the window discards it.
        chooseItem(f->XBComboBox1, "pinyin");
        QTest::mouseClick(f->Button_Close, Qt::LeftButton);
    });
    EXPECT_TRUE(ImeName.isEmpty());

    // Set again, so that the empty result below must come from the empty entry and not from the
    // steps before.
    ImeName = "pinyin";
    choose([](TSelectImesForm* f) {
        focusTo(f->XBComboBox1);
        QTest::keyClick(f->XBComboBox1, Qt::Key_End); // the last, empty entry
        // Three engines and three empty entries take the positions 0 to 5, so End lands on 5.
        EXPECT_EQ(f->XBComboBox1->currentIndex(), 5);
        QTest::mouseClick(f->Button_ok, Qt::LeftButton);
    });
    EXPECT_TRUE(ImeName.isEmpty());
    // Windows opened now switch the input method off in their edits.
    auto* window = new TPasswordChangeForm(MainForm);
    showActive(window);
    EXPECT_TRUE(window->XBEdit1->ImeName().isEmpty());
    // An empty name does more than skip the switch: the edit itself reports input methods as
    // disabled.
    EXPECT_FALSE(static_cast<QWidget*>(window->XBEdit1)->inputMethodQuery(Qt::ImEnabled).toBool());
    window->close();
}

} // namespace

namespace {

// Triggers commands of the shown main window as a menu click would. The tests set the user globals
// themselves and so need no logon.
class SystemMenu : public FrameTest {
protected:
    void SetUp() override {
        addUser("ADMIN", "管理员", "", true);
        addUser("U1", "张三", "", false);
        seed("INSERT INTO SYS_ID_TABLE VALUES ('不自动数据备份', '是')");
        createMainWindow();
        showActive(MainForm);
    }
    // What a click on the menu item runs.
    static void run(const char* item) { MainForm->Item(item)->trigger(); }
    // Searches the visible top-level windows by object name, so a window that was closed but not
    // yet deleted is not counted as open.
    static QWidget* openWindow(const char* name) {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->objectName() == name && w->isVisible()) return w;
        return nullptr;
    }
};

TEST_F(SystemMenu, UsersAreKeptBySystemUsersOnlyAndEveryUserChangesHisPassword) {
    UserId = "U1";
    IsSystemUser = false;
    run("USERMENU");
    // The refusal names the program, and the user window must not open beside it.
    EXPECT_EQ(messages.texts(), QStringList{"您没有在程序\"人员管理\"中的权限"});
    EXPECT_EQ(openWindow("UserForm"), nullptr);
    run("CHANGEPASSWORDMENU");
    QWidget* password = openWindow("PasswordChangeForm");
    ASSERT_NE(password, nullptr);
    // The main window as parent ties the lifetime of the password window to it.
    EXPECT_EQ(password->parentWidget(), MainForm);
    password->close();

    UserId = "ADMIN";
    IsSystemUser = true;
    run("USERMENU");
    QWidget* users = openWindow("UserForm");
    ASSERT_NE(users, nullptr);
    // A second command brings the open window forward.
    run("USERMENU");
    int open = 0;
    for (QWidget* w : QApplication::topLevelWidgets())
        open += w->objectName() == "UserForm" && w->isVisible();
    EXPECT_EQ(open, 1);
    users->close();
}

TEST_F(SystemMenu, TheInputMethodCommandShowsItsWindow) {
    // Any text will do here. It must not be empty, or the last check would pass without the
    // command doing anything.
    ImeName = "x";
    ui::pushModalScript([](ui::TForm* f) {
        showActive(f);
        EXPECT_EQ(f->windowTitle(), "输入法选择窗口");
        QTest::mouseClick(static_cast<TSelectImesForm*>(f)->Button_ok, Qt::LeftButton);
        return -1;
    });
    run("N10");
    // A script still pending would mean that the command never opened its window.
    EXPECT_EQ(ui::pendingModalScripts(), 0);
    EXPECT_TRUE(ImeName.isEmpty());
}

} // namespace
