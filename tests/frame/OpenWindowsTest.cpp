// Opening business windows from the main window: the rights check, the list under
// "打开的窗口", bringing an open window forward, minimising, closing, and the refusal to close
// the main window while listed windows exist.
#include "tests/frame/FrameFixture.h"
#include "tests/frame/TestWindows.h"

#include "core/Globals.h"
#include "core/Messages.h"
#include "frame/MainForm.h"
#include "frame/Startup.h"
#include "frame/XBMain.h"
#include "base/XBChild.h"
#include "platform/db/Query.h"
#include "platform/system/Exceptions.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QTest>

// Runs window commands through OpenChildWindow and checks the list of open windows, its menu, the
// messages and whether the main window may close. A command carries the names used for the rights
// check, a Create function that builds the form and a Repeat function that its menu entry runs.
// Tests usually grant a right, open a window, change or close it and compare the list. Closing and
// minimising take full effect through posted events, so these are sent before the outcome is read.
class OpenWindows : public FrameTest {
protected:
    void SetUp() override {
        // The rows must exist before the window is created and shown. UserId is the user whose
        // rights OpenChildWindow checks.
        addUser("U1", "张三", "");
        seed("INSERT INTO SYS_ID_TABLE VALUES ('不自动数据备份', '是')");
        createMainWindow();
        MainForm->show();
        UserId = "U1";
    }
    QAction* openWindowsItem() const { return MainForm->MainMenu()->actions().at(5); }
    QStringList listedCaptions() const {
        QStringList out;
        for (QAction* a : openWindowsItem()->menu()->actions())
            out << a->text();
        return out;
    }
    // Null when no window of that name is recorded. The pointer leads into the controller's own
    // records, so tests fetch it anew after each change.
    const TOpenFormData* record(const QString& name) const {
        for (const TOpenFormData& r : MainForm->XBMain()->OpenForms())
            if (r.FormName == name) return &r;
        return nullptr;
    }
    // The client command: opens TTestListForm as "ClientForm".
    TOpenWindowCommand clientCommand() {
        TOpenWindowCommand c;
        c.FormName = "ClientForm";
        c.GroupName = "售后服务管理";
        c.ProgramName = "客户资料录入编辑";
        c.Caption = "客户资料录入编辑";
        // The counter tells a newly built form from an existing one brought forward.
        c.Create = [this](QWidget* owner) {
            ++created;
            return new TTestListForm(owner);
        };
        // Builds a fresh command when the entry is triggered and keeps the resulting window in
        // opened, so a test can compare it with the first.
        c.Repeat = [this] { opened = MainForm->OpenChildWindow(clientCommand()); };
        return c;
    }
    // Create is inherited from the client command, so this also builds a TTestListForm and adds to
    // the same counter.
    TOpenWindowCommand regionCommand() {
        TOpenWindowCommand c = clientCommand();
        c.FormName = "ClientRegionForm";
        c.GroupName = "基本数据录入编辑";
        c.ProgramName = "客户区域录入编辑";
        c.Caption = "客户区域录入编辑";
        return c;
    }
    int created = 0;
    // Turns null by itself when the form is destroyed.
    QPointer<ui::TForm> opened;
};

TEST_F(OpenWindows, AUserWithoutTheRightIsRefusedWithTheProgramsName) {
    EXPECT_EQ(MainForm->OpenChildWindow(clientCommand()), nullptr);
    EXPECT_EQ(messages.texts(), QStringList{"您没有在程序\"客户资料录入编辑\"中的权限"});
    EXPECT_EQ(created, 0);
    // A right row with 否 is refused just like a missing row. The counter stays at 0 because the
    // check comes before Create.
    grantBrowse("U1", 1, 1, "否");
    EXPECT_EQ(MainForm->OpenChildWindow(clientCommand()), nullptr);
    messages.expect({"您没有在程序\"客户资料录入编辑\"中的权限"});
    EXPECT_EQ(created, 0);
}

TEST_F(OpenWindows, MissingGroupsAndProgramsAreNamed) {
    TXBMain* m = MainForm->XBMain();
    EXPECT_FALSE(m->XBMainHasRight("数据统计查询", "售后派工数据统计报表", "U1"));
    EXPECT_FALSE(m->XBMainHasRight("售后服务管理", "人员管理", "U1"));
    EXPECT_FALSE(m->XBMainHasRight("售后服务管理", "客户资料录入编辑", "U1"));
    // Three calls give two messages: an unknown group and an unknown program are named, but a
    // missing right only returns false. The refusal text shown to the user comes from opening the
    // window.
    EXPECT_EQ(messages.texts(), (QStringList{"数据统计查询程序组找不到", "人员管理程序找不到"}));
    grantBrowse("U1", 2, 1);
    EXPECT_TRUE(m->XBMainHasRight("数据统计报表", "售后派工数据统计报表", "U1"));
    EXPECT_FALSE(m->XBMainHasRight("数据统计报表", "售后派工数据统计报表", "U2"));
}

TEST_F(OpenWindows, AnOpenedWindowIsListedBroughtForwardByASecondCommandAndUnlistedWhenClosed) {
    grantBrowse("U1", 1, 1);
    QPointer<ui::TForm> w = MainForm->OpenChildWindow(clientCommand());
    ASSERT_TRUE(w);
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(w->parentWidget(), MainForm);
    EXPECT_TRUE(TXBChild::Of(w)->NotTopShow);
    EXPECT_FALSE(w->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_EQ(openWindowsItem()->text(), "打开的窗口");
    EXPECT_TRUE(openWindowsItem()->isVisible());
    EXPECT_EQ(listedCaptions(), QStringList{"客户资料录入编辑"});

    // Again, from the menu and from its entry: the same window, no second entry, no second check.
    seed("DELETE FROM SYS_RIGHT_TABLE");
    EXPECT_EQ(MainForm->OpenChildWindow(clientCommand()), w);
    // The entry runs Repeat, so the window it brings forward arrives in opened.
    openWindowsItem()->menu()->actions().at(0)->trigger();
    EXPECT_EQ(opened, w);
    EXPECT_EQ(created, 1);
    EXPECT_EQ(listedCaptions(), QStringList{"客户资料录入编辑"});
    EXPECT_TRUE(messages.texts().isEmpty());

    w->close();
    // The closed form is destroyed by a posted event; before that the pointer would not yet be
    // null.
    QCoreApplication::sendPostedEvents();
    EXPECT_FALSE(w);
    EXPECT_TRUE(listedCaptions().isEmpty());
    EXPECT_FALSE(openWindowsItem()->isVisible());
    // After the last window closes the item is hidden with an empty text.
    EXPECT_EQ(openWindowsItem()->text(), "");
    EXPECT_TRUE(MainForm->XBMain()->OpenForms().empty());
}

TEST_F(OpenWindows, MinimisingAndRestoringToggleTheShowingFlag) {
    grantBrowse("U1", 1, 1);
    QPointer<ui::TForm> w = MainForm->OpenChildWindow(clientCommand());
    QCoreApplication::sendPostedEvents();
    ASSERT_TRUE(record("ClientForm"));
    EXPECT_TRUE(record("ClientForm")->Showing);
    // Showing is the opposite of minimised here: it turns false now and true again once the
    // command restores the window.
    w->setWindowState(Qt::WindowMinimized);
    QCoreApplication::sendPostedEvents();
    EXPECT_FALSE(record("ClientForm")->Showing);
    EXPECT_TRUE(TXBChild::Of(w)->Minimized());
    // The command brings it back.
    MainForm->OpenChildWindow(clientCommand());
    QCoreApplication::sendPostedEvents();
    EXPECT_FALSE(w->isMinimized());
    EXPECT_TRUE(record("ClientForm")->Showing);
    EXPECT_FALSE(TXBChild::Of(w)->Minimized());
}

TEST_F(OpenWindows, TheMainWindowStaysWhileAnyListedWindowExists) {
    grantBrowse("U1", 1, 1);
    grantBrowse("U1", 3, 3);
    QPointer<ui::TForm> older = MainForm->OpenChildWindow(clientCommand());
    QPointer<ui::TForm> newer = MainForm->OpenChildWindow(regionCommand());
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(listedCaptions(), (QStringList{"客户资料录入编辑", "客户区域录入编辑"}));

    EXPECT_FALSE(MainForm->close());
    EXPECT_EQ(messages.texts(), QStringList{"请先关闭打开的全部子程序后,才能退出系统"});
    // The newest one vanishes without reporting: the older one still keeps the main window.
    delete newer;
    messages.clear();
    EXPECT_FALSE(MainForm->close());
    EXPECT_EQ(messages.texts(), QStringList{"请先关闭打开的全部子程序后,才能退出系统"});
    EXPECT_EQ(listedCaptions(), QStringList{"客户资料录入编辑"});
    EXPECT_TRUE(MainForm->isVisible());

    older->close();
    QCoreApplication::sendPostedEvents();
    messages.clear();
    EXPECT_TRUE(MainForm->close());
    EXPECT_TRUE(messages.texts().isEmpty());
}

TEST_F(OpenWindows, AVanishedWindowIsDroppedWhenItsCommandRunsAgain) {
    grantBrowse("U1", 1, 1);
    QPointer<ui::TForm> w = MainForm->OpenChildWindow(clientCommand());
    // The record outlives its window. The command notices this and builds a second form, so
    // created reaches 2 while the list keeps a single entry.
    delete w;
    QPointer<ui::TForm> again = MainForm->OpenChildWindow(clientCommand());
    EXPECT_TRUE(again);
    EXPECT_EQ(created, 2);
    EXPECT_EQ(listedCaptions(), QStringList{"客户资料录入编辑"});
}

TEST_F(OpenWindows, ARecordBeingEditedKeepsTheWindowOpen) {
    grantBrowse("U1", 1, 1);
    QPointer<ui::TForm> w = MainForm->OpenChildWindow(clientCommand());
    auto* form = static_cast<TTestListForm*>(w.data());
    form->Query->Open();
    // A dataset in edit mode makes close return false, and the window stays listed.
    form->Query->Edit();
    EXPECT_FALSE(w->close());
    EXPECT_EQ(messages.texts(), QStringList{"必须先保存或取消新增的数据或修改后的数据"});
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(listedCaptions(), QStringList{"客户资料录入编辑"});
    // A dataset with a tag does not count.
    form->Query->SetTag(1);
    messages.clear();
    EXPECT_TRUE(w->close());
    QCoreApplication::sendPostedEvents();
    EXPECT_FALSE(w);
    EXPECT_TRUE(listedCaptions().isEmpty());
}

TEST_F(OpenWindows, NothingOpensWhileTheDeletionOfOldDataIsOpenAndItsCloseMessageClearsThat) {
    grantBrowse("U1", 1, 1);
    grantBrowse("U1", 3, 3);
    // Opened before the flag is set, because the flag refuses every further command.
    QPointer<ui::TForm> w = MainForm->OpenChildWindow(regionCommand());
    MainForm->XBMain()->MaintenanceOpen = true;
    EXPECT_EQ(MainForm->OpenChildWindow(clientCommand()), nullptr);
    EXPECT_EQ(messages.texts(), QStringList{"当数据备份与恢复窗口打开时,不能打开其它的窗口"});
    w->close();
    QCoreApplication::sendPostedEvents();
    // The flag is cleared by the close of an ordinary listed window, after which the client
    // command works again.
    EXPECT_FALSE(MainForm->XBMain()->MaintenanceOpen);
    EXPECT_TRUE(MainForm->OpenChildWindow(clientCommand()));
}

TEST_F(OpenWindows, AWindowCarriesOneControllerOrOneChildComponent) {
    try {
        // MainForm already has its controller, so the constructor must throw; the failure line is
        // reached only if it does not.
        TXBMain second(MainForm);
        ADD_FAILURE();
    } catch (const Exception& e) {
        EXPECT_EQ(e.message(), "TXBMain");
    }
    // The form brings its own TXBChild, so adding another must throw as well, with a full sentence
    // as its message.
    TTestListForm form;
    try {
        TXBChild second(&form);
        ADD_FAILURE();
    } catch (const Exception& e) {
        EXPECT_EQ(e.message(), "TXBChild控件只能有一个");
    }
}
