// The help: F1 in each window that sets a help topic opens the page of that topic in the help
// window, the main window's help item does the same, and a topic without a page shows the
// contents, whose links lead to the pages.
#include "tests/frame/FrameFixture.h"

#include "clients/ClientForm.h"
#include "clients/ClientRegionForm.h"
#include "core/Globals.h"
#include "maintenance/DataRebuildForm.h"
#include "maintenance/DeleteDataForm.h"
#include "frame/HelpForm.h"
#include "frame/MainForm.h"
#include "frame/PasswordChangeForm.h"
#include "frame/Startup.h"
#include "frame/UserForm.h"
#include "platform/ui/Form.h"
#include "statistics/SumClientServerForm.h"
#include "staff/DeptForm.h"
#include "staff/EmployeeForm.h"
#include "tests/support/WidgetEvents.h"

#include <QAction>
#include <QTest>
#include <QTextBrowser>
#include <functional>
#include <memory>

namespace {

class Help : public FrameTest {
protected:
    void SetUp() override {
        addUser("U1", "张三", "");
        // As after the first-run set-up: the company names the root of the staff tree.
        seed("INSERT INTO SYS_COMPANY_TABLE (COMPANY_ID, PRIOR_ID, COMPANY_NAME) VALUES ('G001', 'G002', "
             "'禾木科技');"
             "INSERT INTO SYS_ID_TABLE VALUES ('不自动数据备份', '是')");
        createMainWindow();
        UserId = "U1";
        IsSystemUser = true;
        InstallHelpKey();
        // Windows that ask something when they open are answered "cancel".
        ui::setModalScriptFallback([](ui::TForm*) { return int(ui::mrCancel); });
    }
    void TearDown() override {
        delete OpenHelpWindow();
        ui::setModalScriptFallback({});
    }
    // Presses F1 in the window; the help window's topic and page title, or nothing.
    std::pair<int, QString> pressHelp(QWidget* window) {
        showActive(window);
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : window, Qt::Key_F1);
        THelpForm* help = OpenHelpWindow();
        if (!help) return {-1, {}};
        return {help->Topic(), help->HelpBrowser->documentTitle()};
    }
};

TEST_F(Help, F1OpensThePageOfTheActiveWindowsTopic) {
    struct Case {
        std::function<QWidget*()> make;
        int topic;
        QString title;
    };
    std::vector<std::unique_ptr<QWidget>> windows;
    const std::vector<Case> cases{
        {[] { return static_cast<QWidget*>(MainForm); }, 2, "主窗口"},
        {[] { return new TClientForm(MainForm); }, 19, "资料列表窗口"},
        {[] { return new TEmployeeForm(MainForm); }, 19, "资料列表窗口"},
        {[] { return new TClientRegionForm(MainForm); }, 7, "类别与区域编辑窗口"},
        {[] { return new TDeptForm(MainForm); }, 11, "公司部门录入编辑与用户口令修改"},
        {[] { return new TPasswordChangeForm(MainForm); }, 11, "公司部门录入编辑与用户口令修改"},
        {[] { return new TUserForm(MainForm); }, 27, "用户管理"},
        {[] { return new TDataRebuildForm(MainForm); }, 30, "数据修复管理"},
        {[] { return new TDeleteDataForm(MainForm); }, 13, "过时数据删除"},
        {[] { return new TSumClientServerForm(MainForm); }, 35, "统计报表窗口"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title.toStdString());
        QWidget* w = c.make();
        if (w != MainForm) windows.emplace_back(w);
        const auto [topic, title] = pressHelp(w);
        EXPECT_EQ(topic, c.topic);
        EXPECT_EQ(title, c.title);
        EXPECT_EQ(HelpContextId, c.topic);
        delete OpenHelpWindow();
    }
}

TEST_F(Help, TheMenuItemShowsTheTopicAndATopicWithoutAPageShowsTheContents) {
    showActive(MainForm);
    HelpContextId = 27;
    MainForm->Item("F11")->trigger();
    ASSERT_TRUE(OpenHelpWindow());
    EXPECT_EQ(OpenHelpWindow()->HelpBrowser->documentTitle(), "用户管理");
    EXPECT_EQ(OpenHelpWindow()->windowTitle(), "帮助 - 用户管理");

    HelpContextId = 99;
    MainForm->Item("F11")->trigger();
    QTextBrowser* browser = OpenHelpWindow()->HelpBrowser;
    EXPECT_EQ(browser->documentTitle(), "帮助目录");
    // Every link of the contents leads to a page of the program.
    const QStringList links{"2.html",  "19.html", "7.html",  "11.html",
                            "27.html", "30.html", "13.html", "35.html"};
    for (const QString& link : links) {
        browser->setSource(QUrl(link));
        EXPECT_NE(browser->documentTitle(), "") << link.toStdString();
        EXPECT_NE(browser->documentTitle(), "帮助目录") << link.toStdString();
        browser->backward();
    }
}

} // namespace
