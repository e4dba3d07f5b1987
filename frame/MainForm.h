#pragma once
// The main window. It is created before anybody logs on: its creation prepares what does not
// depend on the user (single-instance guard, database connection, folders, company caption,
// column captions, module titles, reminder settings, background, order statuses, caller
// display) and carries the main-window controller. Its menus, tool bar and desktop are built
// from the command table (frame/MainCommands.h); business windows open through one procedure that
// checks the user and lists the window under "打开的窗口".
#include "frame/MainCommands.h"
#include "platform/ui/Form.h"

#include <QStringList>
#include <functional>
#include <memory>

class QAction;
class QFrame;
class QLabel;
class QMenu;
class QMenuBar;
class QTimer;
class QToolBar;
class TCallerDisplayLink;
class TMainDesktop;
class TXBMain;
class XBTrayIcon;

// The parent folder of a database folder ("/srv/app/Data" gives "/srv/app", "C:/Data" gives
// "C:"); the attachment folder DataFile lies in it.
QString BaseDirectoryOf(const QString& databaseDirectory);

// A command that opens a business window.
struct TOpenWindowCommand {
    QString FormName;    // "ClientForm"; one window of a name is open at a time
    QString GroupName;   // program group of the rights check
    QString ProgramName; // program of the rights check
    QString Caption;     // the caption of its entry under "打开的窗口"
    // Who may open it; a SystemUser command shows Refusal to other users.
    TCommandCheck Check = TCommandCheck::BrowseRight;
    QString Refusal;
    // The deletion of old data: only while no other window is listed, and nothing else opens
    // while it is open.
    bool Maintenance = false;
    // Creates the window (owned by the main window) with its child-window component set up.
    std::function<ui::TForm*(QWidget* owner)> Create;
    // Runs the command again: the entry under "打开的窗口" does this.
    std::function<void()> Repeat;
    // A window of its own even when one of the name is open (a start-up list with its condition).
    bool NewWindow = false;
};

class TMainForm : public ui::TForm {
    Q_OBJECT
public:
    // Creates the window and runs its creation steps. When another copy of the program runs, or
    // the operator declines the copy offered for a missing database, the steps stop there and
    // Terminated() is true.
    explicit TMainForm(QWidget* owner = nullptr);
    ~TMainForm() override;

    bool Terminated() const;
    TXBMain* XBMain() const;
    QMenuBar* MainMenu() const;
    QToolBar* ToolBar() const;
    QFrame* Panel1() const;
    QLabel* Image1() const;
    QTimer* Timer() const;
    // Status bar panels 0 (fixed text), 1 (date) and 2 (caller display state).
    QString StatusPanelText(int panel) const;
    void SetStatusPanelText(int panel, const QString& text);
    // Panel 0 is three sevenths of the screen's width, panels 1 and 2 two sevenths each.
    void LayoutStatusPanels();
    int StatusPanelWidth(int panel) const;
    // The menu item or tool button of that name ("N14", "ToolButton1"), or null.
    QAction* Item(const QString& name) const;

    // The notification-area icon (hint "禾木vivuzodu") and its pop-up menu with the one item
    // "显示窗口" (MenuItem1), which brings the window back.
    XBTrayIcon* TrayIcon() const;
    QMenu* PopupMenu() const;
    // The icon's picture for the caller display: open (image 7) or closed (image 8).
    void ShowCallerDisplayIcon(bool open);
    // "隐藏主窗口": the icon goes into the notification area and the window is hidden. Without a
    // notification area the window is minimised instead, so that it can always be brought back.
    void HideToTray();

    // The module titles (TruckTitle, DemandTitle and their program names) in the menu items,
    // tool-button hints and desktop labels that name the two modules.
    void ShowModuleTitles();

    // Refuses, with its message, while the deletion of old data is open.
    bool CanOpenChildWindow();
    // Opens the command's window, or brings it forward when it is open already. Returns the
    // window, or null when it was refused.
    ui::TForm* OpenChildWindow(const TOpenWindowCommand& command);
    // True while a listed window exists.
    bool AnyWindowListed() const;

    // This window's copy of the command table; null for an unknown item.
    TMainCommand* Command(const QString& item);
    // Enables the menu items, tool buttons and desktop entries of the commands whose window or
    // handler exists, and shows the others disabled.
    void UpdateCommandStates();
    // Runs the command of the menu item as a click on it does (the item is the sender).
    void RunCommand(const QString& item);
    // Opens the list window of the menu item as its command does; `prepare` gets a newly made
    // window before it is shown (a preset condition). The window, or null when it was refused.
    ui::TForm* OpenCommandWindow(const QString& item, const std::function<void(ui::TForm*)>& prepare = {},
                                 bool newWindow = false);

    // The program values kept from the database: the company caption, the key column captions,
    // the module titles, the reminder settings and the order statuses. Read at the creation and
    // again after a restore.
    void ReadDatabaseValues();

    TMainDesktop* Desktop() const;
    void LayoutDesktop();
    void SwitchDesktopPanel(int n);

    // The handlers of the menu items that are no window.
    void N5Click();  // backup, after the right check
    void N22Click(); // restore
    void N6Click();  // background picture
    void N11Click(); // window colour
    void N2Click();  // about
    void EXITMENUClick();

    // Set just before the window is shown again from the notification area: that showing
    // repeats nothing of the first one.
    bool ReshowFromTray = false;

    // The caller display link: the box, the queue of caller numbers and the incoming-call window.
    // It goes with the window, closing the box.
    TCallerDisplayLink* CallerDisplayLink() const;
    // The timer's tick: the date in panel 1, then the caller numbers delivered.
    void TimerTimer();
    // "客户来电显示设置": the settings window, then the tray image by the link state.
    void N34Click();
    // Closes and frees the incoming-call window, when there is one.
    void CloseCallWindow();

    // Test hooks in place of the link: opening the box at start-up, and closing the window.
    static std::function<bool(TMainForm*)> OpenPhoneDevice;
    static std::function<void(TMainForm*)> CloseIncomingCallWindow;

protected:
    // The first showing after the logon: caption, status bar, desktop, the backup offer, timer.
    void showEvent(QShowEvent* e) override;

private:
    void buildControls();
    void buildMenus();
    void buildToolBar();
    void FormShow();
    // The backup, birthday, dispatch and reminder questions, after the first drawing.
    void StartupQuestions();
    bool commandAllowed(TCommandCheck check, const QString& group, const QString& program,
                        const QString& refusal);
    void showModalWindow(const TMainCommand& command);
    void desktopEntry(const QString& item);
    void MenuItem1Click();
    void FormCreate();
    void readModuleTitles();
    void readServerStatuses();
    void openStartupServerLists();
    void startCallerDisplay();

    struct Widgets;
    std::unique_ptr<Widgets> w;
};
