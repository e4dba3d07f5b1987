/*
 * Builds the application's main window and runs the program from it: start-up, menus, tool bar,
 * desktop, status bar, tray icon and child windows. The constructor first builds the controls,
 * then FormCreate opens the database and reads the settings; FormShow later lays out the window
 * and queues the start-up questions. Menu items, tool buttons and desktop entries mostly meet in
 * RunCommand, which finds a command by its item name, checks rights and runs it according to its
 * kind. Controls and helper objects sit in one Widgets structure, and actions and labels are found
 * again by object name, so those names must agree with the command tables.
 */
#include "frame/MainForm.h"

#include "base/XBChild.h"
#include "calls/CallerDisplayLink.h"
#include "calls/SetPhoneForm.h"
#include "controls/ColorDialog.h"
#include "controls/SelectReportForm.h"
#include "core/Colors.h"
#include "core/ControlTag.h"
#include "core/Dates.h"
#include "core/Globals.h"
#include "core/HelpTopics.h"
#include "core/Messages.h"
#include "core/Money.h"
#include "core/Numbers.h"
#include "core/ProgressWindow.h"
#include "core/RegistryValues.h"
#include "core/Settings.h"
#include "core/SqlFunctions.h"
#include "dispatch/ServerOrderPrint.h"
#include "dispatch/ServerStatuses.h"
#include "dispatch/SetClientServerForm.h"
#include "dispatchviews/ClientServerForm.h"
#include "dispatchviews/ServerStartupPrompts.h"
#include "frame/AboutForm.h"
#include "frame/DM.h"
#include "frame/MainDesktop.h"
#include "frame/Startup.h"
#include "frame/StartupFiles.h"
#include "frame/StartupPrompts.h"
#include "frame/XBMain.h"
#include "frame/XBTrayIcon.h"
#include "maintenance/BackupCommandHost.h"
#include "maintenance/BackupCommands.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/system/Exceptions.h"
#include "platform/system/Paths.h"
#include "platform/ui/Guard.h"
#include "platform/ui/WindowPlacement.h"
#include "reports/ShippedTemplates.h"

#include <QAction>
#include <QCoreApplication>
#include <QFrame>
#include <QGridLayout>
#include <QGuiApplication>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QRadioButton>
#include <QScreen>
#include <QShowEvent>
#include <QStatusBar>
#include <QStyle>
#include <QTimer>
#include <QToolBar>
#include <QVBoxLayout>
#include <QWindow>

// Replacements for the caller display link: when one is set, startCallerDisplay or CloseCallWindow
// calls it and leaves the link alone for that step.
std::function<bool(TMainForm*)> TMainForm::OpenPhoneDevice;
std::function<void(TMainForm*)> TMainForm::CloseIncomingCallWindow;

namespace {
const QString kDatabase = db::ServerDatabaseName;
// A TColor holds blue in its high byte, so 0x00C07F00 is red 0, green 127, blue 192.
const QColor kWindowColor = colorFromTColor(0x00C07F00);
} // namespace

// The parent folder of the database directory, with forward slashes. Trailing slashes go first,
// otherwise the cut would only remove the slash itself: "D:\App\Data\" becomes "D:/App/Data" and
// then "D:/App". A name without any slash gives an empty string.
QString BaseDirectoryOf(const QString& databaseDirectory) {
    QString dir = databaseDirectory;
    dir.replace(QLatin1Char('\\'), QLatin1Char('/'));
    // Stops at one character, so a bare "/" survives the loop; the cut at position 0 then yields
    // an empty string.
    while (dir.size() > 1 && dir.endsWith(QLatin1Char('/')))
        dir.chop(1);
    const int cut = dir.lastIndexOf(QLatin1Char('/'));
    return cut < 0 ? QString() : dir.left(cut);
}

// What the backup and restore commands need of the main window.
class TMainBackupHost : public TBackupCommandHost {
public:
    // Keeps a reference to the window, so the host must not outlive it; the window owns the host
    // through Widgets.
    explicit TMainBackupHost(TMainForm& mainWindow) : mainWindow(mainWindow) {
        progress.SetCaption(QStringLiteral("正在备份数据....."));
    }
    bool AnyWindowListed() const override { return mainWindow.AnyWindowListed(); }
    void CloseIncomingCallWindow() override { mainWindow.CloseCallWindow(); }
    // Read at each call, so a change of user after a restore is seen without building the host
    // again.
    bool CallerIsSystemUser() const override { return IsSystemUser; }
    void StartProgress() override { progress.XBThreadStart(); }
    void StopProgress() override { progress.XBThreadStop(); }

private:
    TMainForm& mainWindow;
    TXBThread progress;
};

// What the caller display link needs of the main window.
class TMainCallerHost : public TCallerDisplayHost {
public:
    explicit TMainCallerHost(TMainForm& mainWindow) : mainWindow(mainWindow) {}
    QString StatusPanelText(int panel) const override { return mainWindow.StatusPanelText(panel); }
    void SetStatusPanelText(int panel, const QString& text) override {
        mainWindow.SetStatusPanelText(panel, text);
    }
    void ShowCallerDisplayIcon(bool open) override { mainWindow.ShowCallerDisplayIcon(open); }
    // The same timer that drives TimerTimer, so starting, stopping or retiming it here also
    // affects the date in the status bar.
    QTimer* DeliveryTimer() const override { return mainWindow.Timer(); }

private:
    TMainForm& mainWindow;
};

// The raw pointers are Qt children of the window or of its controls and are freed with their
// parents. The unique_ptr members are freed with this structure, which happens before the base
// class deletes the remaining children.
struct TMainForm::Widgets {
    TXBMain* xbMain = nullptr;
    bool ended = false; // the start-up ended before the connection opened
    QMenuBar* menu = nullptr;
    QFrame* panel1 = nullptr;
    QLabel* image1 = nullptr;
    QFrame* coolBar = nullptr;
    QToolBar* toolBar = nullptr;
    TMainDesktop* desktop = nullptr;
    QList<TMainCommand> commands;
    std::unique_ptr<TMainBackupHost> backupHost;
    QStatusBar* statusBar = nullptr;
    QLabel* panels[3] = {};
    // The full share of each panel; the label itself is drawn 2 pixels narrower.
    int panelWidths[3] = {};
    QTimer* timer = nullptr;
    XBTrayIcon* trayIcon = nullptr;
    QMenu* popupMenu = nullptr;
    std::unique_ptr<TMainCallerHost> callerHost;
    TCallerDisplayLink* callerLink = nullptr;
};

// The controls must exist before FormCreate, which fills the picture, the status panels and the
// captions.
TMainForm::TMainForm(QWidget* owner) : ui::TForm(owner), w(std::make_unique<Widgets>()) {
    SetWindowHelpTopic(this, HelpTopics::MainWindow);
    setObjectName(QStringLiteral("MainForm"));
    setWindowTitle(QStringLiteral("禾木vivuzodu"));
    buildControls();
    FormCreate();
}

// The link is also a child of the window, but left to the base class it would die after Widgets
// and the caller host it was built on. Deleting it here takes it off the parent's child list, so
// it is not deleted twice.
TMainForm::~TMainForm() {
    // The box is closed and the incoming-call window freed while the window still exists.
    delete w->callerLink;
}

// Creates every control and connects it, without touching the database. The order matters in
// places: the caller host precedes its link, the command list precedes the menus, and
// UpdateCommandStates comes last because it looks up the finished actions by name.
void TMainForm::buildControls() {
    SetBackgroundColor(this, kWindowColor);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    w->menu = new QMenuBar(this);
    w->menu->setObjectName(QStringLiteral("MainMenu"));
    layout->setMenuBar(w->menu);
    // Pickers and dialogs keep clear of the menu.
    ui::KeepFramesBelow(w->menu);

    w->panel1 = new QFrame(this);
    w->panel1->setObjectName(QStringLiteral("Panel1"));
    w->panel1->setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
    SetBackgroundColor(w->panel1, kWindowColor);
    layout->addWidget(w->panel1, 1);
    auto* grid = new QGridLayout(w->panel1);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setSpacing(0);
    w->image1 = new QLabel(w->panel1);
    w->image1->setObjectName(QStringLiteral("Image1"));
    w->image1->setScaledContents(true);
    w->image1->setAlignment(Qt::AlignCenter);
    w->image1->hide();
    // The picture spans both rows, and as the first child of the panel it lies beneath the tool
    // bar and the desktop that are created after it.
    grid->addWidget(w->image1, 0, 0, 2, 1);

    w->coolBar = new QFrame(w->panel1);
    w->coolBar->setObjectName(QStringLiteral("CoolBar1"));
    auto* coolLayout = new QHBoxLayout(w->coolBar);
    coolLayout->setContentsMargins(0, 0, 0, 0);
    w->toolBar = new QToolBar(w->coolBar);
    w->toolBar->setObjectName(QStringLiteral("ToolBar1"));
    w->toolBar->setIconSize(QSize(28, 28));
    w->toolBar->setToolButtonStyle(Qt::ToolButtonIconOnly);
    coolLayout->addWidget(w->toolBar);
    grid->addWidget(w->coolBar, 0, 0, Qt::AlignTop);

    w->desktop = new TMainDesktop(w->panel1, kWindowColor);
    w->desktop->OnEntry = [this](const QString& item) { ui::guarded([&] { desktopEntry(item); }); };
    grid->addWidget(w->desktop, 1, 0);
    // Row 1 takes all spare height, so the tool bar's row stays as low as its contents allow.
    grid->setRowStretch(1, 1);

    w->statusBar = new QStatusBar(this);
    w->statusBar->setObjectName(QStringLiteral("XBStatusBar"));
    w->statusBar->setSizeGripEnabled(false);
    // The panels keep the widths the first showing gives them, whatever the window's width.
    for (int i = 0; i < 3; ++i) {
        w->panels[i] = new QLabel(w->statusBar);
        w->panels[i]->setAlignment(Qt::AlignCenter);
        w->panels[i]->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    }
    // The height is fixed before the panels are laid out, because LayoutStatusPanels derives the
    // labels' height from it.
    w->statusBar->setFixedHeight(w->panels[0]->sizeHint().height() + 5);
    LayoutStatusPanels();
    layout->addWidget(w->statusBar);

    w->timer = new QTimer(this);
    w->timer->setObjectName(QStringLiteral("Timer"));
    // One tick a second. The timer is not started here; StartupQuestions does that once the
    // questions are over.
    w->timer->setInterval(1000);
    connect(w->timer, &QTimer::timeout, this, [this] { ui::guarded([this] { TimerTimer(); }); });
    // The host comes first: the link takes a reference to it.
    w->callerHost = std::make_unique<TMainCallerHost>(*this);
    w->callerLink = new TCallerDisplayLink(*w->callerHost, this);

    w->popupMenu = new QMenu(this);
    w->popupMenu->setObjectName(QStringLiteral("PopupMenu"));
    QAction* show = w->popupMenu->addAction(QStringLiteral("显示窗口"));
    show->setObjectName(QStringLiteral("MenuItem1"));
    connect(show, &QAction::triggered, this, [this] { ui::guarded([this] { MenuItem1Click(); }); });
    w->trayIcon = new XBTrayIcon(this);
    w->trayIcon->SetHint(QStringLiteral("禾木vivuzodu"));
    w->trayIcon->SetPopupMenu(w->popupMenu);
    // A double click on the icon brings the window back, as its menu's item does.
    w->trayIcon->OnDblClick = [this](QObject*) { ui::guarded([this] { MenuItem1Click(); }); };

    w->xbMain = new TXBMain(this);
    w->xbMain->MainMenu = w->menu;
    w->xbMain->MainMenuIndex = 5;
    w->xbMain->IsHidePanel = false;
    w->xbMain->HideToolBar = false;
    w->xbMain->ImageFile = QStringLiteral("XBQorvel");

    w->backupHost = std::make_unique<TMainBackupHost>(*this);
    // Command hands out pointers into this list, so it must not be refilled or reordered while a
    // command is running.
    w->commands = MainCommands();
    buildMenus();
    buildToolBar();
    UpdateCommandStates();
}

// Makes one menu per group and one action per command of that group. A command whose Menu matches
// no group gets no action, and Item then returns null for it.
void TMainForm::buildMenus() {
    for (const TMainMenuGroup& group : MainMenuGroups()) {
        QMenu* menu = w->menu->addMenu(group.Caption);
        menu->setObjectName(group.Name);
        menu->menuAction()->setObjectName(group.Name);
        bool first = true;
        for (const TMainCommand& c : w->commands) {
            if (c.Menu != group.Name) continue;
            // A hidden item is no entry of the menu, but its command runs from the desktop.
            auto* a = new QAction(TitledText(c.Title, c.Caption), menu);
            a->setObjectName(c.Item);
            if (!c.Shortcut.isEmpty()) a->setShortcut(c.Shortcut);
            if (c.Tag) SetControlTag(a, c.Tag);
            if (!c.Hidden) {
                // A separator goes before each visible item except the first, so hidden items
                // leave no doubled lines: A, hidden, B shows as A, line, B.
                if (!first) menu->addSeparator();
                menu->addAction(a);
                first = false;
            }
            // The item name is copied into the handler and the command looked up again at each
            // click, so the handler holds no pointer into the list.
            connect(a, &QAction::triggered, this,
                    [this, item = c.Item] { ui::guarded([&] { RunCommand(item); }); });
        }
    }
}

// A button with an Item triggers that item's action and so passes through the same checks as the
// menu. One without an Item calls its own Run function directly, with no rights check here.
void TMainForm::buildToolBar() {
    for (const TToolCommand& t : ToolCommands()) {
        if (t.Spacer) {
            w->toolBar->addSeparator()->setObjectName(t.Name);
            continue;
        }
        const QString hint = TitledText(t.Title, t.Hint);
        QAction* a = w->toolBar->addAction(style()->standardIcon(QStyle::StandardPixmap(t.Picture)), hint);
        a->setObjectName(t.Name);
        a->setToolTip(hint);
        if (t.Tag) SetControlTag(a, t.Tag);
        // The tool entry is captured by value, since the handler runs long after this loop's
        // variable is gone.
        connect(a, &QAction::triggered, this, [this, t] {
            if (!t.Item.isEmpty()) {
                if (QAction* item = Item(t.Item)) item->trigger();
            } else if (t.Run) {
                ui::guarded([&] { t.Run(*this); });
            }
        });
    }
    // Done after the loop above, because a button widget exists only once its action is in the
    // tool bar.
    for (QAction* a : w->toolBar->actions())
        if (QWidget* b = w->toolBar->widgetForAction(a)) b->setFixedSize(62, 37);
}

// Copies each command's availability to its menu action, its desktop entries and the tool button
// that refers to it. Entries without an action are skipped.
void TMainForm::UpdateCommandStates() {
    for (const TMainCommand& c : w->commands) {
        if (QAction* a = Item(c.Item)) a->setEnabled(c.Available());
        w->desktop->SetEntriesEnabled(c.Item, c.Available());
    }
    for (const TToolCommand& t : ToolCommands()) {
        if (t.Spacer) continue;
        const TMainCommand* c = t.Item.isEmpty() ? nullptr : Command(t.Item);
        // A button tied to a known command follows that command; otherwise it is enabled only if
        // it has a Run function of its own.
        if (QAction* a = Item(t.Name)) a->setEnabled(c ? c->Available() : bool(t.Run));
    }
}

// Start-up up to the first showing. The two early returns leave the window built but without an
// open database, and Terminated reports them, so the caller has to ask it after construction.
void TMainForm::FormCreate() {
    // A second copy on the same database ends before it touches the database or any file.
    w->xbMain->DataBaseName = kDatabase;
    if (!w->xbMain->XBMainStart(ApplicationTitle)) return;

    const QRect screen = QGuiApplication::primaryScreen() ? QGuiApplication::primaryScreen()->geometry()
                                                          : QRect(0, 0, 1024, 768);
    // Slightly larger than the screen at the left, top and right: on 1024 x 768 the window starts
    // at -4, -4 and measures 1033 x 743. The sizes stored below are read after this call, so they
    // follow the screen and not a default size.
    setGeometry(-4, -4, screen.width() + 9, screen.height() - 25);
    setWindowState(Qt::WindowMaximized);
    MainClientWidth = width();
    MainClientHeight = height() - w->menu->sizeHint().height();
    TempDirectory = sys::tempDirectory();
    w->xbMain->DataBaseName = kDatabase;

    // Everything below works on the data module's database, so its absence stops the start-up with
    // an exception.
    if (!DM) throw Exception(QStringLiteral("the data module does not exist"));
    TDatabase& db = DM->MainDatabase();
    // Runs before Open, since it settles whether there are files to open at all. The answer End
    // marks the window as ended and leaves the database closed.
    const TDatabaseStart files = PrepareDatabaseFiles(db);
    if (files == TDatabaseStart::End) {
        w->ended = true;
        return;
    }
    db.Open();
    // The directory is taken from the database once it is open, and the base directory is its
    // parent.
    DatabaseDirectory = db.Directory();
    BaseDirectory = BaseDirectoryOf(DatabaseDirectory);
    // The program's own temporary files, and what killed writes left of theirs; the database
    // itself is never swept.
    sys::removeTempFiles();
    if (files == TDatabaseStart::Present) RemoveLeftoverFiles(db);

    // Needs the open database, and must precede the first showing because FormShow puts
    // CompanyName in the title.
    ReadDatabaseValues();

    // An empty path means no picture: the label stays hidden and the panel's colour shows.
    const QString picture = w->xbMain->XBMainReadImage();
    if (!picture.isEmpty()) {
        w->image1->setPixmap(QPixmap(picture));
        w->image1->show();
    }
    // The colour N11Click stored as decimal text. It is parsed as a 64-bit number and then
    // narrowed, so a negative text wraps to its 32-bit pattern instead of failing; with no stored
    // value the built-in colour stays.
    const QString color = ReadRegistryNumber(QStringLiteral("XBQorvelColor"));
    if (!color.isEmpty()) SetBackgroundColor(w->panel1, colorFromTColor(quint32(color.toLongLong())));

    startCallerDisplay();
    SetStatusPanelText(0, StatusBarText);
}

// Refreshes every global that comes from the database. N22Click calls it again after a restore, so
// each value has to be overwritten or cleared here and nothing may rely on its earlier content.
void TMainForm::ReadDatabaseValues() {
    CompanyName = SelectString(kDatabase, QStringLiteral("SELECT COMPANY_NAME FROM  SYS_COMPANY_TABLE WHERE "
                                                         "COMPANY_ID = 'G001'"));
    setWindowTitle(CompanyName + QStringLiteral("vivuzodu"));

    // Looks up the display name of a field; when the table has no text for it, the built-in
    // caption is used, so a caption is never empty.
    auto caption = [](const QString& table, const QString& field, const QString& fallback) {
        const QString text = SelectString(
            kDatabase,
            QStringLiteral("SELECT FIELD_DISPLAY_NAME FROM %1 WHERE FIELD_NAME = '%2'").arg(table, field));
        return text.isEmpty() ? fallback : text;
    };
    const QString employees = QStringLiteral("SYS_EMPLOYEE_FIELD_TABLE");
    const QString clients = QStringLiteral("SYS_CLIENT_FIELD_TABLE");
    EmployeeFieldCaption[QStringLiteral("EMPLOYEE_ID")] =
        caption(employees, QStringLiteral("EMPLOYEE_ID"), QStringLiteral("员工编号"));
    EmployeeFieldCaption[QStringLiteral("EMPLOYEE_NAME")] =
        caption(employees, QStringLiteral("EMPLOYEE_NAME"), QStringLiteral("员工姓名"));
    ClientFieldCaption[QStringLiteral("CLIENT_ID")] =
        caption(clients, QStringLiteral("CLIENT_ID"), QStringLiteral("客户编号"));
    ClientFieldCaption[QStringLiteral("CLIENT_NAME")] =
        caption(clients, QStringLiteral("CLIENT_NAME"), QStringLiteral("客户名称"));

    readModuleTitles();

    BirthdayFieldName = ReadSettingText(QStringLiteral("客户生日提醒字段"));
    ServerAwakeField = ReadSettingText(QStringLiteral("客户回访提醒"));
    // "否" switches the reminder off. From here on an empty ServerAwakeField means off, which is
    // what openStartupServerLists tests.
    if (ServerAwakeField == QStringLiteral("否")) ServerAwakeField.clear();
    // Cleared first, because the values are read below only while the reminder is on; after a
    // restore the old database's days and status would otherwise remain.
    ServerAwakeDays = 0;
    ServerAwakeStatus.clear();
    // The setting names a column of the reminder's statement: only the order's date columns.
    if (!ServerAwakeField.isEmpty() && ServerAwakeDateColumn(ServerAwakeField).isEmpty()) {
        ShowInfoMessage(QStringLiteral("派工提醒字段") + ServerAwakeField +
                        QStringLiteral("不是派工单的日期字段,不能进行派工提醒"));
        ServerAwakeField.clear();
    }
    if (!ServerAwakeField.isEmpty()) {
        ServerAwakeDays = MoneyTextToFloat(ReadSettingText(QStringLiteral("客户回访日期")));
        ServerAwakeStatus = ReadSettingText(QStringLiteral("客户回访状态"));
    }
    readServerStatuses();
}

// Reads the two renamable module titles and builds the program names from them. With no stored
// title the first module is "售后投诉", which gives "售后投诉资料管理" and "售后投诉资料统计报表". The rights check uses
// such program names, so title and name have to change together.
void TMainForm::readModuleTitles() {
    TruckTitle = ReadProgramName(1, 3, QStringLiteral("资料管理"));
    if (TruckTitle.isEmpty()) TruckTitle = QStringLiteral("售后投诉");
    TruckProgramName = TruckTitle + QStringLiteral("资料管理");
    TruckReportProgramName = TruckTitle + QStringLiteral("资料统计报表");
    DemandTitle = ReadProgramName(1, 4, QStringLiteral("资料管理"));
    if (DemandTitle.isEmpty()) DemandTitle = QStringLiteral("售后回访");
    DemandProgramName = DemandTitle + QStringLiteral("资料管理");
    DemandReportProgramName = DemandTitle + QStringLiteral("资料统计报表");
    ShowModuleTitles();
}

// Rewrites the captions of controls that already exist, as the titles are read after the menus are
// built and again after a restore. Only entries with a module title are touched.
void TMainForm::ShowModuleTitles() {
    for (const TMainCommand& c : MainCommands())
        if (c.Title != TModuleTitle::None)
            if (QAction* a = Item(c.Item)) a->setText(TitledText(c.Title, c.Caption));
    for (const TToolCommand& t : ToolCommands())
        if (t.Title != TModuleTitle::None)
            if (QAction* a = Item(t.Name)) {
                a->setText(TitledText(t.Title, t.Hint));
                a->setToolTip(TitledText(t.Title, t.Hint));
            }
    // Goes by the label's own name and not by its item, since one item may have labels on several
    // panels.
    for (const TDesktopEntry& e : DesktopEntries())
        if (e.Title != TModuleTitle::None)
            if (auto* l = findChild<QLabel*>(e.Label)) l->setText(TitledText(e.Title, e.Caption));
}

void TMainForm::readServerStatuses() {
    LoadServerStatuses();
}

// Starts the caller display only if the start value is "1" and the port text rounds to 0. A text
// that is empty or not a number converts to 0 and so passes, while "2" leaves the display closed.
// The icon and panel 2 are set to closed first, so an early return leaves both consistent.
void TMainForm::startCallerDisplay() {
    PhoneCOM = ReadRegistryValue(QStringLiteral("XBPhoneCOM"));
    ShowCallerDisplayIcon(false);
    SetStatusPanelText(2, QStringLiteral("来电显示关闭"));
    StartPhoneCOM = ReadRegistryValue(QStringLiteral("XBStartPhoneCOM"));
    if (StartPhoneCOM != QStringLiteral("1") || Round(PhoneCOM.toDouble()) != 0) return;
    // An installed replacement opens the device by itself; otherwise the device library is told to
    // close before the link opens it.
    const auto open = [this] {
        if (OpenPhoneDevice) return OpenPhoneDevice(this);
        QNV_CloseDevice(255, 0);
        return w->callerLink->OpenPhoneDevice();
    };
    if (open()) {
        ShowInfoMessageFor(ApplicationMainWindow(), QStringLiteral("已启动来电显示,处于等待来电状态"));
        SetStatusPanelText(2, QStringLiteral("来电显示打开"));
        ShowCallerDisplayIcon(true);
    } else {
        SetStatusPanelText(2, QStringLiteral("来电显示关闭"));
        ShowCallerDisplayIcon(false);
    }
}

// True when either early exit of FormCreate was taken: the first is known to the TXBMain object,
// the second to the ended flag.
bool TMainForm::Terminated() const {
    return w->xbMain->Terminated() || w->ended;
}
TXBMain* TMainForm::XBMain() const {
    return w->xbMain;
}
QMenuBar* TMainForm::MainMenu() const {
    return w->menu;
}
QToolBar* TMainForm::ToolBar() const {
    return w->toolBar;
}
QFrame* TMainForm::Panel1() const {
    return w->panel1;
}
QLabel* TMainForm::Image1() const {
    return w->image1;
}
QTimer* TMainForm::Timer() const {
    return w->timer;
}

// A panel number outside 0 to 2 gives an empty text here, a width of 0 in StatusPanelWidth, and is
// ignored by SetStatusPanelText.
QString TMainForm::StatusPanelText(int panel) const {
    return panel >= 0 && panel < 3 ? w->panels[panel]->text() : QString();
}

void TMainForm::SetStatusPanelText(int panel, const QString& text) {
    if (panel >= 0 && panel < 3) w->panels[panel]->setText(text);
}

// Divides the screen's width, not the window's, in the ratio 3 : 2 : 2. For 1024 pixels the shares
// are 439, 293 and 293, the panels start at 0, 439 and 732, and the labels are 437, 291 and 291
// wide. Without a screen 1024 is assumed.
void TMainForm::LayoutStatusPanels() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    const double part = (screen ? screen->geometry().width() : 1024) / 7.0;
    const int widths[3] = {int(Round(part * 3)), int(Round(part * 2)), int(Round(part * 2))};
    int left = 0;
    for (int i = 0; i < 3; ++i) {
        w->panelWidths[i] = widths[i];
        w->panels[i]->setGeometry(left, 2, widths[i] - 2, w->statusBar->height() - 3);
        left += widths[i];
    }
}

int TMainForm::StatusPanelWidth(int panel) const {
    return panel >= 0 && panel < 3 ? w->panelWidths[panel] : 0;
}

// Searches all descendants of the window, so menu and tool bar actions share one set of names; two
// actions of the same name would hide one another. Returns null if there is none.
QAction* TMainForm::Item(const QString& name) const {
    return findChild<QAction*>(name);
}

XBTrayIcon* TMainForm::TrayIcon() const {
    return w->trayIcon;
}
QMenu* TMainForm::PopupMenu() const {
    return w->popupMenu;
}

void TMainForm::ShowCallerDisplayIcon(bool open) {
    // Images 7 and 8 of the image list: the caller display open or closed.
    w->trayIcon->SetIcon(style()->standardIcon(open ? QStyle::SP_MediaVolume : QStyle::SP_MediaVolumeMuted));
}

TCallerDisplayLink* TMainForm::CallerDisplayLink() const {
    return w->callerLink;
}

// The link may still be null if this is called while the window is being built, hence the test.
void TMainForm::CloseCallWindow() {
    if (CloseIncomingCallWindow)
        CloseIncomingCallWindow(this);
    else if (w->callerLink)
        w->callerLink->CloseIncomingCallWindow();
}

// The date is written at each tick, so it changes at midnight without a restart; the link then
// gets the same tick for its own work.
void TMainForm::TimerTimer() {
    SetStatusPanelText(1, currentDate().toString(QStringLiteral("yyyy年MM月dd日")));
    w->callerLink->TimerTimer();
}

void TMainForm::N34Click() {
    TSetPhoneForm settings(*w->callerLink);
    settings.showModal();
    // The icon is derived from what panel 2 says after the dialog closes, so changing that text
    // without changing PhoneLinkOpenText would show the wrong icon.
    ShowCallerDisplayIcon(StatusPanelText(2) == PhoneLinkOpenText);
}

void TMainForm::HideToTray() {
    // The mouse leaves with the window: the button under it (this command's own) is drawn
    // normal again when the window comes back.
    if (QWindow* window = windowHandle()) {
        QEvent leave(QEvent::Leave);
        QCoreApplication::sendEvent(window, &leave);
    }
    // Without a notification area there would be no icon to bring a hidden window back, so it is
    // only minimised.
    if (!XBTrayIcon::NotificationAreaAvailable()) {
        showMinimized();
        return;
    }
    // Shown before the window hides, so that a way back is there at once.
    w->trayIcon->SetIconVisible(true);
    hide();
}

// Brings the window back from either state HideToTray leaves: hidden behind the tray icon, or
// minimised.
void TMainForm::MenuItem1Click() {
    w->trayIcon->SetIconVisible(false);
    if (!isVisible()) {
        // Set before show, because show leads to FormShow, which consumes the flag. Without it the
        // desktop would return to its first panel and the start-up questions would be asked again.
        // It stays unset for a visible window, where no FormShow would follow to clear it.
        ReshowFromTray = true;
        show();
    }
    // Minimised where the desktop has no notification area: back in the state it had.
    if (isMinimized()) setWindowState(windowState() & ~Qt::WindowMinimized);
    raise();
    activateWindow();
}

// Refuses, with a message, while the backup and restore window is open. OpenChildWindow raises the
// flag tested here.
bool TMainForm::CanOpenChildWindow() {
    if (!w->xbMain->MaintenanceOpen) return true;
    ShowInfoMessageFor(ApplicationMainWindow(),
                       QStringLiteral("当数据备份与恢复窗口打开时,不能打开其它的窗口"));
    return false;
}

// An entry of the open list counts only if its handle still leads to a child window, so entries of
// windows that are gone block nothing.
bool TMainForm::AnyWindowListed() const {
    for (const TOpenFormData& r : w->xbMain->OpenForms())
        if (TXBChild::FindByHandle(r.FormHandle)) return true;
    return false;
}

// Decides whether the current user may run a command and shows the message itself when not, so
// callers simply stop on false. BrowseRight asks for the user's right to the program in its group,
// SystemUser needs a system user and shows the command's own refusal text, and None lets everyone
// through.
bool TMainForm::commandAllowed(TCommandCheck check, const QString& group, const QString& program,
                               const QString& refusal) {
    switch (check) {
    case TCommandCheck::BrowseRight:
        if (w->xbMain->XBMainHasRight(group, program, UserId)) return true;
        ShowInfoMessageFor(ApplicationMainWindow(),
                           QStringLiteral("您没有在程序\"") + program + QStringLiteral("\"中的权限"));
        return false;
    case TCommandCheck::SystemUser:
        if (IsSystemUser) return true;
        ShowInfoMessageFor(ApplicationMainWindow(), refusal);
        return false;
    case TCommandCheck::None:
        break;
    }
    return true;
}

// Opens a child window or brings forward the one already open under the same FormName. Returns
// null if the operator was refused, after the reason has been shown. The order is: conflict with
// the maintenance window, reuse, rights, creation, showing, registration.
ui::TForm* TMainForm::OpenChildWindow(const TOpenWindowCommand& command) {
    if (command.Maintenance) {
        // The maintenance window wants every other one closed. If it is already open itself this
        // test is passed over, so that the reuse step below can bring it forward.
        if (!w->xbMain->MaintenanceOpen && AnyWindowListed()) {
            ShowInfoMessageFor(ApplicationMainWindow(), QStringLiteral("请先关闭其它的窗口"));
            return nullptr;
        }
    } else if (!CanOpenChildWindow()) {
        return nullptr;
    }
    // An open window is shown again without another rights check. NewWindow skips this step, so
    // several windows of one form can exist side by side.
    if (!command.NewWindow && w->xbMain->XBMainActivateOpenForm(command.FormName)) {
        TXBChild* open = TXBChild::FindByHandle(w->xbMain->OpenFormHandle(command.FormName));
        open->XBChildShow(ChildShowMode);
        return open->Form();
    }
    if (!commandAllowed(command.Check, command.GroupName, command.ProgramName, command.Refusal))
        return nullptr;
    // Only after the rights check, so a refused command neither closes the call window nor blocks
    // other windows. The flag is up before the window is created, so nothing else can be opened
    // meanwhile.
    if (command.Maintenance) {
        CloseCallWindow();
        w->xbMain->MaintenanceOpen = true;
    }
    ui::TForm* window = command.Create(this);
    TXBChild* child = TXBChild::Of(window);
    if (!child) throw Exception(QStringLiteral("%1 has no TXBChild").arg(command.FormName));
    child->NotTopShow = true;
    // The handle comes from the showing, so registration has to follow it; the open list and
    // AnyWindowListed find the window by that handle.
    const qintptr handle = child->XBChildShow(ChildShowMode);
    w->xbMain->XBMainRegisterOpenForm(command.FormName, handle, command.Repeat, command.Caption);
    return window;
}

// Returns a pointer into the window's own list, or null for an unknown item; callers must not keep
// it beyond the list's life.
TMainCommand* TMainForm::Command(const QString& item) {
    for (TMainCommand& c : w->commands)
        if (c.Item == item) return &c;
    return nullptr;
}

// Turns a command into a request for OpenChildWindow. `prepare` runs on a newly created window
// before it is shown, and not at all when an open one is merely brought forward. Returns null for
// an unknown or unavailable command as well as for a refusal.
ui::TForm* TMainForm::OpenCommandWindow(const QString& item, const std::function<void(ui::TForm*)>& prepare,
                                        bool newWindow) {
    const TMainCommand* c = Command(item);
    if (!c || !c->Available()) return nullptr;
    QAction* sender = Item(item);
    TOpenWindowCommand open;
    open.FormName = c->FormName;
    open.GroupName = c->GroupName;
    open.ProgramName = c->Title != TModuleTitle::None ? TitledText(c->Title, c->Caption) : c->ProgramName;
    // The action's present text is preferred, since ShowModuleTitles may have changed it from the
    // table's caption.
    open.Caption = sender ? sender->text() : c->Caption;
    open.Check = c->Check;
    open.Refusal = c->Refusal;
    open.Maintenance = c->Kind == TCommandKind::Maintenance;
    open.Create = [this, create = c->Create, bars = c->Bars, prepare](QWidget*) {
        ui::TForm* window = create(this, bars);
        if (prepare) prepare(window);
        return window;
    };
    // Repeating goes through RunCommand, so every check is made again and neither `prepare` nor
    // newWindow is carried over.
    open.Repeat = [this, item] { RunCommand(item); };
    open.NewWindow = newWindow;
    return OpenChildWindow(open);
}

// The common way in for menu items and for whatever triggers them. Unknown or unavailable items
// are ignored silently; the rest are dispatched by kind.
void TMainForm::RunCommand(const QString& item) {
    const TMainCommand* c = Command(item);
    if (!c || !c->Available()) return;
    QString program = c->ProgramName;
    if (c->Title != TModuleTitle::None) {
        // The module's program name follows its current title.
        program = TitledText(c->Title, c->Caption);
        // Each titled module has two programs, and the caption tells them apart: "资料管理" is the
        // management program, any other caption the report.
        const bool management = c->Caption == QStringLiteral("资料管理");
        if (c->Title == TModuleTitle::Truck)
            (management ? TruckProgramName : TruckReportProgramName) = program;
        else
            (management ? DemandProgramName : DemandReportProgramName) = program;
    }
    switch (c->Kind) {
    // Both kinds take the same path; OpenCommandWindow turns the Maintenance kind into the flag
    // that changes the checks.
    case TCommandKind::ListWindow:
    case TCommandKind::Maintenance:
        OpenCommandWindow(item);
        break;
    case TCommandKind::ModalWindow:
        if (commandAllowed(c->Check, c->GroupName, program, c->Refusal)) showModalWindow(*c);
        break;
    // A modal window that needs all listed windows closed. WindowsFirst only decides which refusal
    // comes first: with it, an operator who has windows open and no right is told about the
    // windows, without it about the right. With WindowsFirst the window test is skipped while the
    // maintenance window is open.
    case TCommandKind::AloneModal: {
        const auto windowsListed = [this] {
            if (!AnyWindowListed()) return false;
            ShowInfoMessageFor(ApplicationMainWindow(), QStringLiteral("请先关闭其它的窗口"));
            return true;
        };
        if (c->WindowsFirst && !w->xbMain->MaintenanceOpen && windowsListed()) break;
        if (!commandAllowed(c->Check, c->GroupName, program, c->Refusal)) break;
        if (!c->WindowsFirst && windowsListed()) break;
        showModalWindow(*c);
        break;
    }
    case TCommandKind::Action:
        if (commandAllowed(c->Check, c->GroupName, program, c->Refusal)) c->Run(*this);
        break;
    }
}

// The window is owned here and freed when its dialog ends. It is never entered in the open list,
// so AnyWindowListed does not see it.
void TMainForm::showModalWindow(const TMainCommand& command) {
    std::unique_ptr<ui::TForm> window(command.Create(this, false));
    if (TXBChild* child = TXBChild::Of(window.get())) child->NotTopShow = true;
    window->showModal();
}

// Triggers the menu action instead of running the command directly, so a desktop entry obeys the
// action's enabled state. An available command whose action is disabled at the moment gets a
// message, so the double-click does not seem lost.
void TMainForm::desktopEntry(const QString& item) {
    const TMainCommand* c = Command(item);
    QAction* a = Item(item);
    if (!c || !c->Available() || !a) return;
    if (a->isEnabled())
        a->trigger();
    else
        ShowInfoMessage(QStringLiteral("请先关闭打开的其它窗口"));
}

TMainDesktop* TMainForm::Desktop() const {
    return w->desktop;
}

void TMainForm::LayoutDesktop() {
    w->desktop->LayoutDesktop();
}

void TMainForm::SwitchDesktopPanel(int n) {
    w->desktop->SwitchDesktopPanel(n);
}

void TMainForm::showEvent(QShowEvent* e) {
    ui::TForm::showEvent(e);
    // Spontaneous show events come from the window system, for instance on restoring a minimised
    // window, and must not run the first-showing work again.
    if (!e->spontaneous()) FormShow();
}

void TMainForm::FormShow() {
    // The flag is good for one showing only; any other showing by the program runs the whole
    // sequence below.
    if (ReshowFromTray) {
        ReshowFromTray = false;
        return;
    }
    setWindowTitle(CompanyName + QStringLiteral("vivuzodu"));
    LayoutStatusPanels();
    SetStatusPanelText(0, StatusBarText);
    SetStatusPanelText(1, currentDate().toString(QStringLiteral("yyyy年MM月dd日")));
    LayoutDesktop();
    SwitchDesktopPanel(1);
    // The questions come once the window is drawn, so that what they open lies above it.
    QTimer::singleShot(0, this, [this] {
        // Paints at once, as the first question may be a modal box that appears before a normal
        // paint event is handled.
        repaint();
        StartupQuestions();
    });
}

// Runs the start-up steps one after another, each in a guarded block of its own. The timer starts
// last, so its ticks begin after the questions are done.
void TMainForm::StartupQuestions() {
    ui::guarded([this] {
        // This return leaves only the backup block; the steps after it still run.
        if (IsSettingOn(QStringLiteral("不自动数据备份")) || JustEnrolled) return;
        if (AskConfirm(QStringLiteral("是否备份数据")))
            TBackupCommands(DM->MainDatabase(), *w->backupHost).StartupBackup();
    });
    ui::guarded([] { DropStaleGridLayouts(UserId); });
    // The order displays print from the content table: a database without its rows (a new one
    // too, its titles just written) gets the shipped order form.
    ui::guarded(
        [] { SeedShippedTemplateTable(ServerOrderTemplateTable, QStringLiteral("EditClientServerForm")); });
    setWindowTitle(CompanyName + QStringLiteral("vivuzodu"));
    ui::guarded([this] { OfferBirthdayPrompt(*this); });
    ui::guarded([this] { openStartupServerLists(); });
    ui::guarded([this] { OfferReminderPrompt(*this); });
    w->timer->start();
}

// The dispatch prompts: the management window on the orders the operator agreed to see.
void TMainForm::openStartupServerLists() {
    // Each question checks the right after its own setting, so no setting, no rights lookup.
    const auto hasRight = [this] {
        return w->xbMain->XBMainHasRight(QStringLiteral("售后服务管理"), QStringLiteral("售后服务派工管理"),
                                         UserId);
    };
    // Each answer gets a window of its own with its own condition.
    const auto open = [this](const TServerListPreset& preset) {
        // The preset is captured by reference, which holds because the window is created and
        // prepared before OpenCommandWindow returns. Asking for a new window lets both questions
        // open one each.
        OpenCommandWindow(
            QStringLiteral("N53"),
            [&preset](ui::TForm* window) {
                // The cast is unchecked: item N53 must keep creating a TClientServerForm. The
                // condition is set before the window is shown.
                auto* form = static_cast<TClientServerForm*>(window);
                form->FindCondition = preset.Condition;
                form->FindText = preset.Text;
            },
            true);
    };
    if (!ServerAwakeField.isEmpty() && hasRight())
        if (const auto preset = AskServerAwakePreset()) open(*preset);
    if (IsSettingOn(QStringLiteral("启动派工提醒")) && hasRight())
        if (const auto preset = AskUnfinishedServerPreset()) open(*preset);
}

void TMainForm::N5Click() {
    TBackupCommands(DM->MainDatabase(), *w->backupHost).BackupCommand();
}

void TMainForm::N22Click() {
    // Read before the restore replaces the user data, so that the logged-on user can be compared
    // with the restored row afterwards. If the restore does not go through, nothing is read again
    // and the user stays logged on.
    const QString user = LoggedOnUserRow();
    if (!TBackupCommands(DM->MainDatabase(), *w->backupHost).RestoreCommand()) return;
    // What the program read from the old database would be written back into the restored one.
    ReadDatabaseValues();
    // If the user changed and does not log on again, the program's main window closes.
    if (!LogOnAgainIfUserChanged(user)) close();
}

// Borrows the report selection dialog as a two-way choice by giving its title and radio buttons
// new texts. Anything but OK changes nothing.
void TMainForm::N6Click() {
    TSelectReportForm choice(this);
    choice.setWindowTitle(QStringLiteral("操作选择窗口"));
    choice.RadioButton1()->setText(QStringLiteral("设置新的窗口背景图像"));
    choice.RadioButton1()->setChecked(true);
    choice.RadioButton2()->setText(QStringLiteral("清除窗口背景图像"));
    if (choice.showModal() != ui::mrOk) return;
    if (choice.RadioButton2()->isChecked()) {
        w->xbMain->XBMainClearImage();
        w->image1->hide();
        return;
    }
    const QString path = w->xbMain->XBMainChooseImage();
    // No file chosen: the present picture stays as it is.
    if (path.isEmpty()) return;
    w->image1->setPixmap(QPixmap(path));
    w->image1->show();
    w->panel1->update();
}

// Offers the panel's present colour as the starting choice; an invalid colour means the dialog was
// cancelled. The choice is applied at once and stored as decimal text, which FormCreate reads at
// the next start.
void TMainForm::N11Click() {
    const QColor color = askColor(this, w->panel1->palette().color(QPalette::Window));
    if (!color.isValid()) return;
    ShowInfoMessageFor(
        ApplicationMainWindow(),
        QStringLiteral(
            "如果有主窗口图像，只有在\"改变主窗口图像\"菜单里清除窗口背景图像，才能看到主窗口颜色"));
    SetBackgroundColor(w->panel1, color);
    WriteRegistryValue(QStringLiteral("XBQorvelColor"), QString::number(tColorFromColor(color)));
}

void TMainForm::N2Click() {
    // An existing shared About window is reused; otherwise a temporary one lives just for this
    // call.
    if (AboutForm) {
        AboutForm->showModal();
        return;
    }
    TAboutForm about(this);
    about.showModal();
}

void TMainForm::EXITMENUClick() {
    close();
}
