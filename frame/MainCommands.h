#pragma once
// The commands of the main window: one table that the main menu, the tool bar and the desktop
// are built from. Each row names its menu item, the window it opens (name and class), the program
// group and program whose right is checked, and the kind of check. A window of a later subsystem
// is added by giving its row the window's factory; until then the row's item is shown disabled.
#include <QKeySequence>
#include <QList>
#include <QString>
#include <functional>

class TMainForm;
namespace ui {
class TForm;
}

// How a command shows its window or what it does.
enum class TCommandKind : quint8 {
    ListWindow,  // opened, placed and listed under "打开的窗口"; a second run brings it forward
    Maintenance, // a list window no other window may accompany (the deletion of old data)
    ModalWindow, // shown modally and freed
    AloneModal,  // shown modally and freed, only while no window is listed
    Action,      // a handler of the main window
};

// Who may run a command.
enum class TCommandCheck : quint8 {
    BrowseRight, // the browse right for the row's group and program
    SystemUser,  // system users; others get the row's refusal
    None,
};

// Rows whose program and caption are the module title followed by the row's caption.
enum class TModuleTitle : quint8 { None, Truck, Demand };

// Creates the window owned by the main window; `withBars`: it gets the main window's tool bar and
// menu, whose tagged items it keeps disabled while open.
using TWindowFactory = std::function<ui::TForm*(TMainForm* mainWindow, bool withBars)>;
using TCommandAction = std::function<void(TMainForm& mainWindow)>;

struct TMainCommand {
    QString Item;    // the menu item, "N13"
    QString Menu;    // its top-level menu, "MenuArchive"
    QString Caption; // with a module title: what follows the title
    TModuleTitle Title = TModuleTitle::None;
    QString FormName;  // the window's name in the open-window list, "ClientForm"
    QString ClassName; // "TClientForm"
    QString GroupName;
    QString ProgramName; // with a module title: the caption
    TCommandKind Kind = TCommandKind::ListWindow;
    TCommandCheck Check = TCommandCheck::BrowseRight;
    QString Refusal; // the message for other users of a SystemUser command
    // AloneModal: the listed windows are refused before the user is checked (repair), and only
    // while no maintenance window is open.
    bool WindowsFirst = false;
    bool Bars = false;
    int Tag = 0;
    QKeySequence Shortcut;
    bool Hidden = false; // not shown in the menu, reachable from the desktop
    TWindowFactory Create;
    TCommandAction Run;

    // The window or the handler exists.
    bool Available() const { return Kind == TCommandKind::Action ? bool(Run) : bool(Create); }
};

// The top-level menus in their order; the last one becomes "打开的窗口".
struct TMainMenuGroup {
    QString Name;
    QString Caption;
};
const QList<TMainMenuGroup>& MainMenuGroups();

// Every command, in menu order.
const QList<TMainCommand>& MainCommands();

// A tool button: it runs its menu item's command (the item is the sender), or `Run` when it has
// no item; a spacer does nothing.
struct TToolCommand {
    QString Name;
    int Picture = 0; // a QStyle::StandardPixmap
    QString Hint;    // with a module title: what follows the title
    TModuleTitle Title = TModuleTitle::None;
    int Tag = 0;
    QString Item;
    bool Spacer = false;
    TCommandAction Run;
};
const QList<TToolCommand>& ToolCommands();

// An entry of a desktop panel: a label and its picture; a double-click runs the menu item.
struct TDesktopEntry {
    int Panel; // 1 PanelServer, 2 PanelReport, 3 PanelBase
    QString Label;
    QString Image;
    QString Caption; // with a module title: what follows the title
    TModuleTitle Title = TModuleTitle::None;
    QString Item;
};
const QList<TDesktopEntry>& DesktopEntries();

// The module title of the rows that have one, followed by `text`.
QString TitledText(TModuleTitle title, const QString& text);

// A factory for rows: the window made with the main window as owner, given the tool bar and menu
// when asked and when it has the fields for them.
template <class Form, class Main = TMainForm> ui::TForm* CreateWindowOf(Main* mainWindow, bool withBars) {
    auto* form = new Form(mainWindow);
    if constexpr (requires {
                      form->ParentToolBar = mainWindow->ToolBar();
                      form->ParentMainMenu = mainWindow->MainMenu();
                  })
        if (withBars) {
            form->ParentToolBar = mainWindow->ToolBar();
            form->ParentMainMenu = mainWindow->MainMenu();
        }
    return form;
}
