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
#include "platform/system/Registry.h"
#include "tests/controls/FindTestSupport.h"
#include "tests/support/WidgetEvents.h"
#include "visits/SetClientDemandFieldForm.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTest>

namespace {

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
        EXPECT_EQ(QApplication::focusWidget(), f->XBEdit1);
        f->XBEdit1->selectAll();
        QTest::keyClick(f->XBEdit1, Qt::Key_Delete);
        typeText(f->XBEdit1, text);
    }
};

TEST_F(ModuleTitle, RenamingAModuleRenamesItsProgramsVariablesAndCaptions) {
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
            retype(f, " " + word + " ");
            QTest::mouseClick(f->Button_ok, Qt::LeftButton);
        });
        EXPECT_EQ(result, ui::mrOk);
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
        retype(f, "   ");
        QTest::keyClick(f->XBEdit1, Qt::Key_Escape); // Escape answers the save button
        EXPECT_EQ(messages.texts(), QStringList{"必须输入标题"});
        EXPECT_TRUE(f->isVisible());
        EXPECT_EQ(QApplication::focusWidget(), f->XBEdit1);
        QTest::mouseClick(f->Button_Close, Qt::LeftButton);
    });
    EXPECT_EQ(result, ui::mrCancel);
    EXPECT_EQ(program(1, 4), "售后回访资料管理");
}

TEST_F(ModuleTitle, WhenTheReportProgramIsMissingOnlyTheManagementProgramIsRenamed) {
    seed("DELETE FROM SYS_PROGRAM_TABLE WHERE COMPOSE_ID = 2 AND PROGRAM_ID = 6");
    const int result = rename(true, [&](TSetTitleNameForm* f) {
        retype(f, "上门回访");
        QTest::mouseClick(f->Button_ok, Qt::LeftButton);
    });
    EXPECT_EQ(result, ui::mrOk);
    EXPECT_EQ(program(1, 4), "上门回访资料管理");
    // The variables and captions keep the old word until the next start.
    EXPECT_EQ(DemandTitle, "售后回访");
    EXPECT_EQ(item("N23"), "售后回访资料管理");
}

TEST_F(ModuleTitle, NineChineseCharactersFitAndATenthCannotBeTyped) {
    rename(true, [&](TSetTitleNameForm* f) {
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
    const auto titleScript = [](std::function<void(TSetTitleNameForm&)> drive) {
        ui::pushModalScript([drive](ui::TForm* f) {
            auto* title = dynamic_cast<TSetTitleNameForm*>(f);
            EXPECT_NE(title, nullptr);
            showActive(f);
            if (title) drive(*title);
            return -1;
        });
    };
    const FieldDesignTitleEditor previous = setFieldDesignTitleEditor(EditModuleTitle);
    {
        TSetClientTruckFieldForm setup;
        showActive(&setup);
        const QString caption = setup.windowTitle();
        EXPECT_EQ(caption, "售后投诉资料字段设置窗口");
        titleScript([&](TSetTitleNameForm& f) {
            EXPECT_FALSE(setup.BitBtn1->isEnabled());
            retype(&f, "");
            QTest::mouseClick(f.Button_ok, Qt::LeftButton);
            EXPECT_EQ(messages.texts(), QStringList{"必须输入标题"});
            retype(&f, "客诉");
            QTest::mouseClick(f.Button_ok, Qt::LeftButton);
        });
        QTest::mouseClick(setup.BitBtn1, Qt::LeftButton);
        EXPECT_TRUE(setup.BitBtn1->isEnabled());
        EXPECT_EQ(program(1, 3), "客诉资料管理");
        EXPECT_EQ(program(2, 5), "客诉资料统计报表");
        EXPECT_EQ(TruckTitle, "客诉");
        EXPECT_EQ(setup.windowTitle(), caption);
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
    EXPECT_EQ(program(1, 3), "客诉资料管理");
    setFieldDesignTitleEditor(previous);
}

class InputMethod : public FrameTest {
protected:
    void SetUp() override {
        createMainWindow();
        for (const char* name : {"QT_IM_MODULE", "GTK_IM_MODULE", "XMODIFIERS"})
            saved.push_back({name, qgetenv(name)});
        qputenv("QT_IM_MODULE", "fcitx");
        qputenv("GTK_IM_MODULE", "ibus");
        qputenv("XMODIFIERS", "@im=fcitx");
    }
    void TearDown() override {
        for (const auto& [name, old] : saved)
            old.isNull() ? qunsetenv(name) : qputenv(name, old);
    }
    // The command "设置输入法" with the operator's `drive`.
    void choose(const std::function<void(TSelectImesForm*)>& drive) {
        ui::pushModalScript([&](ui::TForm* f) {
            showActive(f);
            drive(static_cast<TSelectImesForm*>(f));
            return -1;
        });
        ChooseInputMethod(MainForm);
    }
    std::vector<std::pair<const char*, QByteArray>> saved;
};

TEST_F(InputMethod, TheChosenInputMethodIsKeptAndReachesWindowsOpenedAfterwards) {
    ImeName = "fcitx";
    auto* before = new TPasswordChangeForm(MainForm);
    showActive(before);
    choose([](TSelectImesForm* f) {
        QStringList items;
        for (int i = 0; i < f->XBComboBox1->count(); ++i)
            items << f->XBComboBox1->itemText(i);
        EXPECT_EQ(items, (QStringList{"fcitx", "ibus", "", "", ""}));
        EXPECT_EQ(f->XBComboBox1->currentIndex(), -1);
        EXPECT_FALSE(f->XBComboBox1->isEditable());
        chooseItem(f->XBComboBox1, "ibus");
        QTest::mouseClick(f->Button_ok, Qt::LeftButton);
    });
    EXPECT_EQ(ImeName, "ibus");
    EXPECT_EQ(sys::registryRead("XBQorvelImes"), "ibus");
    auto* after = new TPasswordChangeForm(MainForm);
    showActive(after);
    EXPECT_EQ(before->XBEdit1->ImeName(), "fcitx");
    EXPECT_EQ(after->XBEdit1->ImeName(), "ibus");
    before->close();
    after->close();
}

TEST_F(InputMethod, NoChoiceOrAnEmptyEntryStoresNoInputMethodAndCloseChangesNothing) {
    ImeName = "ibus";
    choose([](TSelectImesForm* f) { QTest::keyClick(f->XBComboBox1, Qt::Key_Escape); }); // Escape is OK
    EXPECT_TRUE(ImeName.isEmpty());
    bool exists = false;
    EXPECT_TRUE(sys::registryRead("XBQorvelImes", &exists).isEmpty());
    EXPECT_TRUE(exists);

    choose([](TSelectImesForm* f) {
        chooseItem(f->XBComboBox1, "ibus");
        QTest::mouseClick(f->Button_Close, Qt::LeftButton);
    });
    EXPECT_TRUE(ImeName.isEmpty());

    ImeName = "ibus";
    choose([](TSelectImesForm* f) {
        focusTo(f->XBComboBox1);
        QTest::keyClick(f->XBComboBox1, Qt::Key_End); // the last, empty entry
        EXPECT_EQ(f->XBComboBox1->currentIndex(), 4);
        QTest::mouseClick(f->Button_ok, Qt::LeftButton);
    });
    EXPECT_TRUE(ImeName.isEmpty());
    // Windows opened now switch the input method off in their edits.
    auto* window = new TPasswordChangeForm(MainForm);
    showActive(window);
    EXPECT_TRUE(window->XBEdit1->ImeName().isEmpty());
    EXPECT_FALSE(static_cast<QWidget*>(window->XBEdit1)->inputMethodQuery(Qt::ImEnabled).toBool());
    window->close();
}

} // namespace

namespace {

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
    EXPECT_EQ(messages.texts(), QStringList{"您没有在程序\"人员管理\"中的权限"});
    EXPECT_EQ(openWindow("UserForm"), nullptr);
    run("CHANGEPASSWORDMENU");
    QWidget* password = openWindow("PasswordChangeForm");
    ASSERT_NE(password, nullptr);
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
    ImeName = "x";
    ui::pushModalScript([](ui::TForm* f) {
        showActive(f);
        EXPECT_EQ(f->windowTitle(), "输入法选择窗口");
        QTest::mouseClick(static_cast<TSelectImesForm*>(f)->Button_ok, Qt::LeftButton);
        return -1;
    });
    run("N10");
    EXPECT_EQ(ui::pendingModalScripts(), 0);
    EXPECT_TRUE(ImeName.isEmpty());
}

} // namespace
