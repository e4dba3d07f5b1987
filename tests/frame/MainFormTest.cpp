// The main window's creation: caption, column captions, module titles, reminder settings,
// colour, order statuses, caller display, folders and the clean-up of temporary files.
#include "tests/frame/FrameFixture.h"

#include "core/Colors.h"
#include "core/Globals.h"
#include "frame/LogonForm.h"
#include "frame/MainForm.h"
#include "frame/Passwords.h"
#include "frame/Startup.h"
#include "frame/XBMain.h"
#include "platform/phone/FakePhoneDevice.h"
#include "platform/system/Paths.h"
#include "platform/system/Registry.h"
#include "tests/core/FileDialogAnswers.h"
#include "tests/support/WidgetEvents.h"

#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFrame>
#include <QLabel>
#include <QMenuBar>
#include <QTest>

// Builds the main window against a seeded database and registry, then checks the program-wide
// values, captions and widget states that this leaves behind. Tests seed rows or write registry
// values first, call createMainWindow, then read globals such as CompanyName and the items of
// MainForm. That order matters because the values are read during creation; the restore tests
// differ, as N22Click reads them again. A test that creates the window more than once calls
// EndApplication in between. Texts shown to the user collect in messages, and answers to dialogs
// and questions are queued before the command that asks for them.
class MainWindow : public FrameTest {
protected:
    // The backup command into the base directory; the archive it wrote, empty when it failed.
    QString backUp(FileDialogAnswers& dialogs) {
        // The folder is queued first because N5Click asks for it while it runs.
        dialogs.answer(home.path());
        MainForm->N5Click();
        const QString saved = QStringLiteral("数据库成功备份到：");
        // The archive path is whatever follows the success text. A last message with another
        // beginning counts as failure, so callers assert on the empty result and print that
        // message.
        return messages.last().startsWith(saved) ? messages.last().mid(saved.size()) : QString();
    }
};

TEST_F(MainWindow, CaptionNamesTheCompany) {
    // The department row 001 also has a name and hangs under G001, so the test shows that the
    // company row is picked out and not just a named row.
    seed("INSERT INTO SYS_COMPANY_TABLE (COMPANY_ID, PRIOR_ID, COMPANY_NAME) VALUES ('G001', 'G002', "
         "'禾木公司'),"
         "('001', 'G001', '销售部')");
    createMainWindow();
    EXPECT_EQ(CompanyName, "禾木公司");
    // The suffix follows the company name directly, with no separator.
    EXPECT_EQ(MainForm->windowTitle(), "禾木公司vivuzodu");
    EXPECT_FALSE(MainForm->isVisible());
}

TEST_F(MainWindow, ARestoreReadsTheProgramValuesAgain) {
    seed("INSERT INTO SYS_COMPANY_TABLE (COMPANY_ID, PRIOR_ID, COMPANY_NAME) VALUES ('G001', 'G002', "
         "'旧公司')");
    // The restore looks for the current user among the restored users. U1 must therefore be in the
    // archive, or a logon window would interrupt this test.
    addUser("U1", "张三", "");
    createMainWindow();
    UserId = "U1";
    // Confirms the old name was really read, so the later change to the new name can come only
    // from the restore.
    ASSERT_EQ(CompanyName, "旧公司");
    // The database the archive will hold differs from what the program read.
    seed("UPDATE SYS_COMPANY_TABLE SET COMPANY_NAME = '新公司' WHERE COMPANY_ID = 'G001';"
         "UPDATE SYS_PROGRAM_TABLE SET PROGRAM_NAME = '客诉资料管理' WHERE COMPOSE_ID = 1 AND PROGRAM_ID = 3;"
         "INSERT INTO SYS_ID_TABLE VALUES ('客户生日提醒字段', 'DATE_FIELD2');"
         "INSERT INTO XB_SERVER_STATUS_TABLE (STATUS_ID, STATUS, STATUS_TYPE, STATUS_ORDER) VALUES "
         "('1', '待派', '初始状态', 1)");
    FileDialogAnswers dialogs;
    const QString archive = backUp(dialogs);
    ASSERT_FALSE(archive.isEmpty()) << messages.last().toStdString();

    IsSystemUser = true;
    // Two answers are needed: the archive for the file dialog and Yes for the warning about lost
    // data.
    dialogs.answer(archive);
    messages.answer(ui::MsgResult::Yes);
    MainForm->N22Click();
    // The first message belongs to the backup. Dropping it leaves the warning at index 0 and the
    // result at index 1, and the size is asserted before either is read.
    const QStringList restore = messages.texts().mid(1);
    ASSERT_EQ(restore.size(), 2) << restore.join('\n').toStdString();
    EXPECT_EQ(restore[0], "如果进行恢复操作，备份文件以后进行的数据库操作的数据会丢失，\r\n是否用文件：\"" +
                              archive + "\" 恢复数据库 ?");
    ASSERT_TRUE(restore[1].startsWith("备份的数据库文件已成功恢复")) << restore[1].toStdString();
    EXPECT_EQ(CompanyName, "新公司");
    EXPECT_EQ(MainForm->windowTitle(), "新公司vivuzodu");
    // The module title is the program name without its ending: 客诉资料管理 gives 客诉.
    EXPECT_EQ(TruckTitle, "客诉");
    EXPECT_EQ(MainForm->Item("N14")->text(), "客诉资料管理");
    EXPECT_EQ(BirthdayFieldName, "DATE_FIELD2");
    // The single seeded row replaces the fallback list entirely, and as its type is 初始状态 it also
    // becomes the initial status.
    EXPECT_EQ(ServerStatusNames, QStringList{"待派"});
    EXPECT_EQ(InitialServerStatus, "待派");
}

// All cases share one window and one archive. Each restore puts the archived users back, so a
// change made for one case is gone before the next begins.
TEST_F(MainWindow, AfterARestoreTheLoggedOnUserMustBeInTheRestoredUsersAsBefore) {
    addUser("U1", "张三", HashPassword("1"));
    addUser("U2", "李四", HashPassword("2"));
    createMainWindow();
    FileDialogAnswers dialogs;
    const QString archive = backUp(dialogs);
    ASSERT_FALSE(archive.isEmpty()) << messages.last().toStdString();
    // The warning and the success text appear in every case. The request to log on again is added
    // only when the user's row is missing or its password differs.
    const QStringList restored{
        "如果进行恢复操作，备份文件以后进行的数据库操作的数据会丢失，\r\n是否用文件：\"" + archive +
            "\" 恢复数据库 ?",
        "备份的数据库文件已成功恢复\r\n售后服务电子文档需要手工恢复,"
        "如果要恢复售后服务电子文档请将备份的售后服务电子文档复制"
        "到软件安装目录下的DataFile目录里\r\n恢复前的数据库文件保存在：" +
            home.path() + "/Data/XBServerDataBase.before-restore.db"};
    const QString again = "恢复的数据库中没有当前用户或该用户的口令已改变,请重新登陆";

    struct Case {
        const char* name;
        QString change; // made after the backup, so the restore undoes it
        QString user;   // logged on
        bool logOnAsU2; // the logon window asked for is answered with U2, else cancelled
        // The user is kept even when the logon is cancelled: in the last case UserId stays U3
        // although the main window is no longer visible.
        QString userAfter;
        bool runs;
    };
    // In the second case the table holds the hash of 9 at the moment of the restore while the
    // archive holds that of 1, so U1 must log on again. In the third, U3 was added after the
    // backup and is not in the archive at all.
    const Case cases[] = {
        {"the same row", {}, "U1", false, "U1", true},
        {"password changed since",
         "UPDATE SYS_USER_TABLE SET USE_PASSWORD = '" + HashPassword("9") + "' WHERE USE_ID = 'U1'", "U1",
         true, "U2", true},
        {"user added since",
         "INSERT INTO SYS_USER_TABLE (USE_ID, USE_NAME, SYS_USER, STOP_RIGHT) VALUES "
         "('U3', '王五', '是', '有效')",
         "U3", false, "U3", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // An empty change also means that no logon window is expected, so the same test decides
        // about the script and the expected messages below.
        if (!c.change.isEmpty()) seed(c.change);
        MainForm->show();
        QCoreApplication::processEvents(); // the questions of a showing come after it is drawn
        UserId = c.user;
        IsSystemUser = true;
        (void)messages.texts(); // those questions are not this test's
        messages.clear();
        dialogs.answer(archive);
        messages.answer(ui::MsgResult::Yes);
        QString asked;
        if (!c.change.isEmpty())
            ui::pushModalScript([&asked, &c](ui::TForm* f) {
                asked = f->windowTitle();
                if (!c.logOnAsU2) return int(ui::mrCancel);
                // The keys go to whichever widget has the focus, so the form must be active before
                // typing. The focus widget is fetched again after Return because the password is
                // typed into another field.
                showActive(f);
                typeText(QApplication::focusWidget(), "李四");
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
                // U2 was added with the hash of this password, so the logon succeeds and UserId
                // changes from U1 to U2.
                typeText(QApplication::focusWidget(), "2");
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_F3);
                return -1;
            });
        MainForm->N22Click();
        EXPECT_EQ(messages.texts(), c.change.isEmpty() ? restored : restored + QStringList{again});
        EXPECT_EQ(asked, c.change.isEmpty() ? "" : "用户登陆窗口");
        // A script left over would mean that the logon window never asked for it.
        EXPECT_EQ(ui::pendingModalScripts(), 0);
        EXPECT_EQ(UserId, c.userAfter);
        EXPECT_EQ(MainForm->isVisible(), c.runs);
    }
}

// The three lists run in parallel: index 2 is 已完工, a finishing status with an empty colour. The
// initial status is the first entry.
TEST_F(MainWindow, AnEmptyStatusTableGivesTheFourFallbackStatuses) {
    createMainWindow();
    EXPECT_EQ(ServerStatusNames, (QStringList{"未派工", "已派工", "已完工", "已回访"}));
    EXPECT_EQ(ServerStatusTypes, (QStringList{"初始状态", "中间状态", "完成状态", "完成状态"}));
    EXPECT_EQ(ServerStatusColors, (QStringList{"$00FFF7FF", "$00FAD9D6", "", "$00FFECFF"}));
    EXPECT_EQ(InitialServerStatus, "未派工");
}

TEST_F(MainWindow, StatusesComeInTheirOrderAndTheFirstInitialOneIsTheInitialStatus) {
    seed("INSERT INTO XB_SERVER_STATUS_TABLE (STATUS_ID, STATUS, STATUS_TYPE, STATUS_COLOR, STATUS_ORDER) "
         "VALUES "
         "('1', '完成', '完成状态', '$000000FF', 3), ('2', '新单', '初始状态', '', 1),"
         "('3', '待派', '初始状态', '$00FFFFFF', 1), ('4', '在修', '中间状态', '', 2)");
    createMainWindow();
    // 新单 and 待派 share order 1, yet 待派 comes first although its STATUS_ID is higher and it was
    // inserted later. The tie therefore follows neither the ascending id nor the insertion order,
    // and its winner becomes the initial status.
    EXPECT_EQ(ServerStatusNames, (QStringList{"待派", "新单", "在修", "完成"}));
    EXPECT_EQ(ServerStatusColors, (QStringList{"$00FFFFFF", "", "", "$000000FF"}));
    EXPECT_EQ(InitialServerStatus, "待派");
}

// The two values fall back separately: existing rows keep their own list, while the initial status
// can be a name that does not occur in it.
TEST_F(MainWindow, WithoutAnInitialStatusTheInitialStatusIsStillTheFirstFallback) {
    seed("INSERT INTO XB_SERVER_STATUS_TABLE (STATUS_ID, STATUS, STATUS_TYPE, STATUS_ORDER) VALUES "
         "('1', '在修', '中间状态', 2), ('2', '完成', '完成状态', 3)");
    createMainWindow();
    EXPECT_EQ(ServerStatusNames, (QStringList{"在修", "完成"}));
    EXPECT_EQ(InitialServerStatus, "未派工");
}

TEST_F(MainWindow, KeyColumnCaptionsComeFromTheDictionariesOrTheirDefaults) {
    // Covers a caption that is present, one that is NULL and, for EMPLOYEE_ID, a row that is
    // absent. The last two both give the default.
    seed(
        "INSERT INTO SYS_CLIENT_FIELD_TABLE (FIELD_NAME, FIELD_DISPLAY_NAME) VALUES ('CLIENT_ID', '产品ID'),"
        "('CLIENT_NAME', NULL); INSERT INTO SYS_EMPLOYEE_FIELD_TABLE (FIELD_NAME, FIELD_DISPLAY_NAME) VALUES "
        "('EMPLOYEE_NAME', '姓名')");
    createMainWindow();
    EXPECT_EQ(ClientFieldCaption.value("CLIENT_ID"), "产品ID");
    EXPECT_EQ(ClientFieldCaption.value("CLIENT_NAME"), "客户名称");
    EXPECT_EQ(EmployeeFieldCaption.value("EMPLOYEE_ID"), "员工编号");
    EXPECT_EQ(EmployeeFieldCaption.value("EMPLOYEE_NAME"), "姓名");
}

TEST_F(MainWindow, ModuleTitlesNameTheirMenuItemsButtonsAndDesktopLabels) {
    // Only the management program is renamed. The report name still changes, because it is built
    // from the title: 客诉 plus 资料统计报表.
    seed(
        "UPDATE SYS_PROGRAM_TABLE SET PROGRAM_NAME = '客诉资料管理' WHERE COMPOSE_ID = 1 AND PROGRAM_ID = 3");
    createMainWindow();
    EXPECT_EQ(TruckTitle, "客诉");
    EXPECT_EQ(TruckProgramName, "客诉资料管理");
    EXPECT_EQ(TruckReportProgramName, "客诉资料统计报表");
    EXPECT_EQ(DemandTitle, "售后回访");
    EXPECT_EQ(DemandReportProgramName, "售后回访资料统计报表");
    const struct {
        const char* name;
        QString text;
    } items[] = {{"N14", "客诉资料管理"},
                 {"N16", "客诉资料统计报表"},
                 {"N23", "售后回访资料管理"},
                 {"N55", "售后回访资料统计报表"}};
    for (const auto& i : items)
        EXPECT_EQ(MainForm->Item(i.name)->text(), i.text) << i.name;
    // Tool buttons carry the name as their tool tip, menu items and labels as their text.
    EXPECT_EQ(MainForm->Item("ToolButton1")->toolTip(), "客诉资料管理");
    EXPECT_EQ(MainForm->Item("ToolButton5")->toolTip(), "售后回访资料管理");
    const struct {
        const char* name;
        QString text;
    } labels[] = {{"Label2", "客诉资料管理"},
                  {"Label27", "客诉资料统计报表"},
                  {"Label18", "售后回访资料管理"},
                  {"Label11", "售后回访资料统计报表"}};
    for (const auto& l : labels)
        EXPECT_EQ(MainForm->findChild<QLabel*>(l.name)->text(), l.text) << l.name;
}

TEST_F(MainWindow, TheDispatchReminderIsReadOnlyWhenItIsSwitchedOn) {
    // With 否 the days and the status stay at 0 and empty although their rows exist. The birthday
    // field does not depend on this switch.
    seed("INSERT INTO SYS_ID_TABLE VALUES ('客户回访提醒', '否'), ('客户回访日期', '7'), ('客户回访状态', "
         "'已完工'),"
         "('客户生日提醒字段', 'DATE_FIELD1')");
    createMainWindow();
    EXPECT_EQ(BirthdayFieldName, "DATE_FIELD1");
    EXPECT_EQ(ServerAwakeField, "");
    EXPECT_EQ(ServerAwakeDays, 0);
    EXPECT_EQ(ServerAwakeStatus, "");
    EndApplication();
    // Any field name in place of 否 would be too narrow a reading of the row if tested alone, so
    // the same days and status rows are kept and now take effect.
    seed("UPDATE SYS_ID_TABLE SET AUTO_ID = 'ACCOMPLISH_DATE' WHERE NAME_ID = '客户回访提醒'");
    createMainWindow();
    EXPECT_EQ(ServerAwakeField, "ACCOMPLISH_DATE");
    EXPECT_EQ(ServerAwakeDays, 7);
    EXPECT_EQ(ServerAwakeStatus, "已完工");
}

TEST_F(MainWindow, TheCallerDisplayStartsOnlyWhenSwitchedOnForDeviceZero) {
    int opened = 0;
    // Replaces the opening of the device. It counts the call and reports success, since the
    // incremented counter is above 0.
    TMainForm::OpenPhoneDevice = [&opened](TMainForm*) { return ++opened > 0; };
    const struct {
        const char* start;
        const char* device;
        // Opening needs start "1" and device "0"; an empty device counts as 0, an empty start as
        // off.
        bool opens;
    } cases[] = {{"", "", false}, {"0", "0", false}, {"1", "1", false}, {"1", "0", true}, {"1", "", true}};
    for (const auto& c : cases) {
        sys::registryWrite("XBStartPhoneCOM", c.start);
        sys::registryWrite("XBPhoneCOM", c.device);
        // The counter and the messages are cleared for each case, so neither carries over from the
        // window before.
        opened = 0;
        messages.clear();
        createMainWindow();
        EXPECT_EQ(opened, c.opens ? 1 : 0) << c.start << "/" << c.device;
        EXPECT_EQ(MainForm->StatusPanelText(2), c.opens ? "来电显示打开" : "来电显示关闭");
        EXPECT_EQ(messages.texts(), c.opens ? QStringList{"已启动来电显示,处于等待来电状态"} : QStringList{});
        EXPECT_EQ(StartPhoneCOM, c.start);
        EndApplication();
    }
    // The last case left the display switched on, so this reaches the opening and fails there. The
    // panel follows the result of the opening, not the setting.
    TMainForm::OpenPhoneDevice = [](TMainForm*) { return false; };
    createMainWindow();
    EXPECT_EQ(MainForm->StatusPanelText(2), "来电显示关闭");
}

TEST_F(MainWindow, TheCallerDisplayOpensTheBoxDeliversOnTheTickAndLeavesTheBoxOpenAtTheEnd) {
    auto owned = std::make_unique<TFakePhoneDevice>();
    // Ownership moves to SetPhoneDevice, so this plain pointer is kept for inspection and not used
    // after the device is replaced by null.
    TFakePhoneDevice* box = owned.get();
    SetPhoneDevice(std::move(owned));
    sys::registryWrite("XBStartPhoneCOM", "1");
    sys::registryWrite("XBPhoneCOM", "0");
    createMainWindow();
    EXPECT_EQ(messages.texts(), (QStringList{"润普语音盒初始化设备成功", "已启动来电显示,处于等待来电状态"}));
    EXPECT_EQ(box->Calls.first(), "QNV_CloseDevice(255,0)");
    EXPECT_EQ(MainForm->StatusPanelText(2), "来电显示打开");
    ASSERT_TRUE(box->Inject(0, 4, 0, "13800001111"));
    // The injected call needs the event loop first and the timer tick second; the number is looked
    // up in the table only after both.
    QCoreApplication::processEvents();
    UserName = "张三";
    MainForm->TimerTimer();
    EXPECT_EQ(value("SELECT PHONE_NUMBER FROM XB_CLIENT_PHONE_TABLE").toString(), "13800001111");
    EXPECT_TRUE(MainForm->StatusPanelText(1).endsWith("日"));
    // Emptied so that any call recorded afterwards comes from EndApplication, which must make
    // none.
    box->Calls.clear();
    EndApplication();
    EXPECT_TRUE(box->Calls.isEmpty());
    SetPhoneDevice(nullptr);
}

TEST_F(MainWindow, WindowColourAndBackgroundPictureComeFromTheRegistry) {
    // The number holds red in its lowest byte: 255 is 0x0000FF and gives QColor(255, 0, 0), not
    // blue.
    sys::registryWrite("XBQorvelColor", "255");
    sys::registryWrite("XBQorvel", home.path() + "/missing.bmp");
    createMainWindow();
    EXPECT_EQ(MainForm->Panel1()->palette().color(QPalette::Window), QColor(255, 0, 0));
    EXPECT_FALSE(MainForm->Image1()->isVisibleTo(MainForm));
    EndApplication();

    QImage(4, 4, QImage::Format_RGB32).save(home.path() + "/back.bmp");
    sys::registryWrite("XBQorvel", home.path() + "/back.bmp");
    // A colour that is not a number gives the default 0x00C07F00, which is blue C0, green 7F and
    // red 00 in this byte order.
    sys::registryWrite("XBQorvelColor", "red");
    createMainWindow();
    EXPECT_EQ(MainForm->XBMain()->XBMainReadImage(), home.path() + "/back.bmp");
    EXPECT_TRUE(MainForm->Image1()->isVisibleTo(MainForm));
    EXPECT_EQ(MainForm->Panel1()->palette().color(QPalette::Window), colorFromTColor(0x00C07F00));
}

TEST_F(MainWindow, FoldersComeFromTheAliasAndOnlyOwnTemporaryFilesAreRemoved) {
    const QString temp = sys::tempDirectory();
    QDir(temp).mkpath("view");
    // Opening for writing is enough to create the file. The temporary directory string already
    // ends in a separator, while the base directory needs one added.
    QFile(temp + "view/CLIENT1.doc").open(QIODevice::WriteOnly);
    QFile(temp + "SUM_TEMP.DB").open(QIODevice::WriteOnly);
    const QString base = sys::baseDirectory();
    QFile(base + "/OTHER.DB").open(QIODevice::WriteOnly);
    createMainWindow();
    EXPECT_EQ(DatabaseDirectory, base + "/Data");
    EXPECT_EQ(BaseDirectory, base);
    EXPECT_EQ(TempDirectory, temp);
    // QDir::isEmpty counts folders too, so the view folder itself must be gone and not only the
    // file in it.
    EXPECT_TRUE(QDir(temp).isEmpty());
    EXPECT_TRUE(QFile::exists(base + "/OTHER.DB"));
    EXPECT_TRUE(QFile::exists(base + "/Data/XBServerDataBase.db"));
}

TEST(BaseDirectory, IsTheParentOfTheDatabaseFolder) {
    // A trailing separator is ignored and backslashes become slashes. With nothing above the
    // folder, as in /Data or a bare Data, the result is empty.
    const struct {
        const char* database;
        const char* base;
    } cases[] = {{"/srv/app/Data", "/srv/app"},
                 {"/srv/app/Data/", "/srv/app"},
                 {"C:\\App\\Data", "C:/App"},
                 {"C:/Data", "C:"},
                 {"/Data", ""},
                 {"Data", ""}};
    for (const auto& c : cases)
        EXPECT_EQ(BaseDirectoryOf(c.database), c.base) << c.database;
}

TEST_F(MainWindow, TheOpenWindowsItemStartsAsABlankSixthMenu) {
    createMainWindow();
    const QList<QAction*> top = MainForm->MainMenu()->actions();
    // Asserted because the lines below index up to 5.
    ASSERT_EQ(top.size(), 6);
    EXPECT_EQ(top[5]->text(), " ");
    EXPECT_TRUE(top[5]->menu()->actions().isEmpty());
    EXPECT_EQ(top[0]->text(), "售后服务管理");
    EXPECT_EQ(MainForm->StatusPanelText(0), StatusBarText);
}
