/*
 * Brings the program up, runs the message loop and takes everything down again. runProgram builds
 * the QApplication first; StartApplication then creates the splash, the data module, the main
 * window and the about window in that order and finishes with a modal logon. The globals defined
 * here hold whatever exists so far, so EndApplication serves a start that stops halfway as well as
 * a normal end. startupFailed carries the reason for a false result over to StartupExitCode.
 */
#include "frame/Startup.h"

#include "frame/ProgramWindows.h"

#include "core/ErrorHandler.h"
#include "core/Globals.h"
#include "core/Messages.h"
#include "core/SqlFunctions.h"
#include "frame/AboutForm.h"
#include "frame/DM.h"
#include "frame/EnrolForm.h"
#include "frame/HelpForm.h"
#include "frame/LogonForm.h"
#include "frame/MainForm.h"
#include "frame/SetTitleNameForm.h"
#include "frame/ShowForm.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/system/InputMethods.h"
#include "platform/ui/Application.h"
#include "platform/ui/Guard.h"
#include "records/ListReportPreview.h"
#include "records/SetFieldForm.h"
#include "reports/PrevForm.h"

#include <QApplication>
#include <QTimer>

TDM* DM = nullptr;
TMainForm* MainForm = nullptr;
TAboutForm* AboutForm = nullptr;
TLogonForm* LogonForm = nullptr;
TEnrolForm* EnrolForm = nullptr;
TShowForm* ShowForm = nullptr;
QString ApplicationTitle;

namespace {
// Separates a start that failed from one that simply ended, since StartApplication returns false
// for both.
bool startupFailed = false;
}

namespace {
void freeSplash() {
    delete ShowForm;
    ShowForm = nullptr;
}

// The logon window when a system user exists, else the set-up window; its modal result.
int logOn() {
    const double systemUsers =
        SelectNumber(db::ServerDatabaseName,
                     QStringLiteral("SELECT  COUNT(USE_ID) from SYS_USER_TABLE WHERE  SYS_USER ='是'"));
    int result = 0;
    if (systemUsers > 0) {
        LogonForm = new TLogonForm;
        result = LogonForm->showModal();
        delete LogonForm;
        LogonForm = nullptr;
    } else {
        EnrolForm = new TEnrolForm;
        result = EnrolForm->showModal();
        delete EnrolForm;
        EnrolForm = nullptr;
    }
    return result;
}
} // namespace

QString LoggedOnUserRow() {
    auto q = OpenSql(db::ServerDatabaseName,
                     QStringLiteral("SELECT USE_PASSWORD, STOP_RIGHT, SYS_USER FROM SYS_USER_TABLE WHERE "
                                    "USE_ID = :USE_ID"),
                     {{QStringLiteral("USE_ID"), UserId}});
    // An empty string can only mean "no row": a row with three blank columns still yields the two
    // separators.
    if (q->Eof()) return {};
    // The separator 0x1F keeps the columns apart, so "ab","c" and "a","bc" give different strings.
    return QStringList{q->Fields(0)->AsString(), q->Fields(1)->AsString(), q->Fields(2)->AsString()}.join(
        QChar(0x1f));
}

bool LogOnAgainIfUserChanged(const QString& before) {
    const QString after = LoggedOnUserRow();
    // An empty row counts as changed even when `before` was empty too, so a missing user leads to
    // a new logon.
    if (!after.isEmpty() && after == before) return true;
    ShowInfoMessage(QStringLiteral("恢复的数据库中没有当前用户或该用户的口令已改变,请重新登陆"));
    TLogonForm logon;
    return logon.showModal() == ui::mrOk;
}

void EndApplication() {
    // The application lets go of the main window before it is deleted. DM goes last because the
    // windows were created after it; deleting a null pointer does nothing, so a partial start can
    // end here too.
    SetApplicationMainWindow(nullptr);
    delete AboutForm;
    AboutForm = nullptr;
    delete MainForm;
    MainForm = nullptr;
    delete DM;
    DM = nullptr;
}

int StartupExitCode() {
    return startupFailed ? 1 : 0;
}

bool StartApplication() {
    RegisterProgramWindows();
    startupFailed = false;
    InstallApplicationExceptionHandler();
    setListReportViewer(ShowInPrevForm);
    setFieldDesignTitleEditor(EditModuleTitle);
    InstallHelpKey();
    sys::setInputMethodSwitching(true);
    ShowForm = new TShowForm;
    ShowForm->show();
    ShowForm->repaint();
    ApplicationTitle = QStringLiteral("禾木vivuzodu");

    bool created = ui::guarded([] {
        DM = new TDM;
        MainForm = new TMainForm;
        SetApplicationMainWindow(MainForm);
    });
    // A failed creation gives exit code 1; a main window that exists but reports Terminated ends
    // the start with code 0.
    if (!created || !MainForm || MainForm->Terminated()) {
        startupFailed = !created || !MainForm;
        freeSplash();
        EndApplication();
        return false;
    }
    AboutForm = new TAboutForm;

    // The splash stays at least as long as its timer runs, the main window's creation included.
    while (ShowForm->tmMainTimer()->isActive())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    freeSplash();

    int result = 0;
    const bool shown = ui::guarded([&result] { result = logOn(); });
    // When logOn is cut short, result keeps its 0 and `shown` is false, which gives exit code 1. A
    // logon window closed without OK gives 0.
    if (result == ui::mrOk) return true;
    startupFailed = !shown;
    EndApplication();
    return false;
}

int runProgram(int argc, char** argv) {
    // Must exist before the first widget. Being a local here, it also outlives the windows that
    // EndApplication frees.
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("vivuzodu"));
    ui::PrepareApplication();
    // Window captions stay exactly as set (no application name appended).
    QApplication::setApplicationDisplayName(QString());
    ResetProgramVariables();
    if (!StartApplication()) return StartupExitCode();
    MainForm->showMaximized();
    const int rc = QApplication::exec();
    EndApplication();
    return rc;
}
