#pragma once
// The main-window controller (`XBMain`) that the main window carries: the check of the user's
// right to open a program, the list of open business windows mirrored by the top-level menu
// "打开的窗口", the registered messages of those windows, the single-instance guard, the refusal
// to close the main window while business windows are open, and the background picture's
// path in the registry.
#include <QEvent>
#include <QObject>
#include <QString>
#include <functional>
#include <list>

class QAction;
class QMenuBar;
class QWidget;
namespace ui {
class TForm;
}
namespace sys {
class SingleInstance;
}

// One listed business window; the list's head is the most recently registered one.
struct TOpenFormData {
    qintptr FormHandle = -1;
    bool Showing = false;
    QString FormName;
    QAction* MenuItem = nullptr;
};

// Shows or hides the tool bars, cool bars and the panel named "MainPanel" of `window`.
class TXBMain : public QObject {
    Q_OBJECT
public:
    // Throws Exception "TXBMain" when the window has one already.
    explicit TXBMain(ui::TForm* owner);
    ~TXBMain() override;

    QString DataBaseName;
    QMenuBar* MainMenu = nullptr;
    int MainMenuIndex = 5;
    bool IsHidePanel = true;
    bool HideToolBar = false;
    QString ImageFile;
    // Set while the deletion of old data is open; the next close message clears it.
    bool MaintenanceOpen = false;

    // Takes over the owner's messages and runs the single-instance guard with `title` on the
    // database DataBaseName (its file need not be open). False when another copy runs on that
    // database: that copy was told, and this one must end. Throws Exception when the lock beside
    // the database file cannot be made.
    bool XBMainStart(const QString& title);
    bool XBMainSingleInstance(const QString& title);
    // True when this copy found another one running and must end.
    bool Terminated() const { return terminated; }

    bool XBMainHasRight(const QString& groupName, const QString& programName, const QString& userId);
    bool XBMainActivateOpenForm(const QString& formName);
    void XBMainRegisterOpenForm(const QString& formName, qintptr formHandle, std::function<void()> onClick,
                                const QString& caption);
    const std::list<TOpenFormData>& OpenForms() const { return openForms; }
    // The handle of the listed window of that name; -1 when none is listed.
    qintptr OpenFormHandle(const QString& formName) const;

    void XBMainHideBars();
    void XBMainHidePanels();
    void XBMainShowPanels();
    void XBMainHideToolBars();
    void XBMainShowToolBars();

    // The background picture: an existing file named by the registry value ImageFile.
    QString XBMainReadImage();
    // Asks for a picture file and stores its path; empty when cancelled or not found.
    QString XBMainChooseImage();
    void XBMainClearImage();

signals:
    // Another copy of the program asked this one to come forward.
    void activationRequested();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void windowMessage(QEvent::Type type, qintptr handle);
    bool formClose();
    void removeRecord(std::list<TOpenFormData>::iterator it);
    void bringForward();
    bool anyShowing() const;
    QAction* openWindowsItem() const;
    void setPanelsVisible(bool visible);

    ui::TForm* owner;
    std::list<TOpenFormData> openForms;
    sys::SingleInstance* instance = nullptr;
    bool terminated = false;
    bool started = false;
    QEvent::Type hideMessage = QEvent::None;
    QEvent::Type showMessage = QEvent::None;
    QEvent::Type closeMessage = QEvent::None;
};
