// The help: F1 in each window that sets a help topic opens the page of that topic in the help
// window, the main window's help item does the same, and a topic without a page shows the
// contents, whose links lead to the pages.
#include "tests/frame/FrameFixture.h"

#include "clients/ClientForm.h"
#include "clients/ClientRegionForm.h"
#include "clients/SetClientFieldForm.h"
#include "core/FileDialogs.h"
#include "core/Globals.h"
#include "core/HelpTopics.h"
#include "frame/HelpForm.h"
#include "frame/MainForm.h"
#include "frame/PasswordChangeForm.h"
#include "frame/Startup.h"
#include "frame/UserForm.h"
#include "maintenance/DataRebuildForm.h"
#include "maintenance/DeleteDataForm.h"
#include "platform/ui/Form.h"
#include "reports/SelectPrintTableForm.h"
#include "staff/DeptForm.h"
#include "staff/EmployeeForm.h"
#include "statistics/ComplaintStatisticsForm.h"
#include "statistics/SumClientServerEmployeeForm.h"
#include "statistics/SumClientServerForm.h"
#include "statistics/VisitStatisticsForm.h"
#include "tests/support/WidgetEvents.h"
#include "visits/ClientAwakeForm.h"
#include "visits/SelectClientAwakeForm.h"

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
        // The return-visit, complaint and staff fee statistics are lists.
        {[] { return new TClientDemandQueryForm(MainForm); }, 19, "资料列表窗口"},
        {[] { return new TClientTruckQueryForm(MainForm); }, 19, "资料列表窗口"},
        {[] { return new TSumClientServerEmployeeForm(MainForm); }, 19, "资料列表窗口"},
        {[] { return new TClientAwakeForm(MainForm); }, 19, "资料列表窗口"},
        {[] { return new TSelectClientAwakeForm(MainForm); }, 40, "弹出列表窗口"},
        {[] { return new TSetClientFieldForm(MainForm); }, 41, "字段设置窗口"},
        {[] { return new TSelectPrintTableForm(MainForm); }, 42, "打印报表选择窗口"},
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
    // The print choice made without a print index says so when it opens.
    messages.expect({"没有GPRINT_INDEX"});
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
    const QStringList links{"2.html",  "19.html", "7.html",  "11.html", "27.html", "30.html",
                            "13.html", "35.html", "40.html", "41.html", "42.html", "43.html"};
    for (const QString& link : links) {
        browser->setSource(QUrl(link));
        EXPECT_NE(browser->documentTitle(), "") << link.toStdString();
        EXPECT_NE(browser->documentTitle(), "帮助目录") << link.toStdString();
        browser->backward();
    }
}

TEST_F(Help, EveryTopicAWindowSetsHasAPageOfItsOwn) {
    QStringList titles;
    for (int topic : UsedHelpTopics()) {
        SCOPED_TRACE(topic);
        EXPECT_NE(HelpPageOf(topic), ":/help/index.html");
        THelpForm help;
        help.ShowTopic(topic);
        titles << help.HelpBrowser->documentTitle();
    }
    // Topic 11 serves the departments and the password.
    titles.removeDuplicates();
    EXPECT_EQ(titles.size(), UsedHelpTopics().size());
    EXPECT_FALSE(titles.contains("帮助目录"));
}

TEST_F(Help, TheBackupCarriesItsTopicWhileItAsksAndTheMainWindowsAfterwards) {
    grantBrowse("U1", 4, 1);
    showActive(MainForm);
    EXPECT_EQ(HelpContextId, 2);
    int whileAsked = 0, whileChoosing = 0;
    messages.whileShown = [&] { whileAsked = HelpContextId; };
    // No folder is chosen: the backup says so and ends.
    setFileDialogHook([&](const FileDialogRequest&) {
        whileChoosing = HelpContextId;
        return QString();
    });
    MainForm->Item("N5")->trigger();
    setFileDialogHook({});
    EXPECT_EQ(whileChoosing, 43);
    EXPECT_EQ(messages.texts(), QStringList{"没有指定保存备份文件的位置,不能备份数据"});
    EXPECT_EQ(whileAsked, 43);
    EXPECT_EQ(HelpContextId, 2);
}

} // namespace
