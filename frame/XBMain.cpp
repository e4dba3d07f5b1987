/*
 * Adds main-window behaviour to an existing form by installing itself as an event filter on it.
 * XBMainStart comes first: it registers the three window messages and makes sure that one copy of
 * the program runs per title and database. Child windows are then recorded in openForms, and their
 * hide, show and close messages update the Showing flags, which decide whether the main window's
 * panels and tool bars are visible. The same list feeds the menu of open windows and blocks
 * closing the main window while a child exists. Separate helpers answer browse rights and keep the
 * path of a picture in the registry.
 */
#include "frame/XBMain.h"

#include "core/FileDialogs.h"
#include "core/Messages.h"
#include "core/SharedFunctions.h"
#include "base/Rights.h"
#include "base/XBChild.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/system/Exceptions.h"
#include "platform/system/Registry.h"
#include "platform/system/SingleInstance.h"
#include "platform/system/WindowMessages.h"
#include "platform/ui/Form.h"
#include "platform/ui/Guard.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QFileInfo>
#include <QFrame>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QToolBar>

namespace {
// Runs while the base class argument is evaluated, before the new object becomes a child of owner,
// so the search can find only an earlier TXBMain. A second one on the same form would handle each
// message twice.
ui::TForm* checkedOwner(ui::TForm* owner) {
    if (owner && owner->findChild<TXBMain*>(QString(), Qt::FindDirectChildrenOnly))
        throw Exception(QStringLiteral("TXBMain"));
    return owner;
}
const QString kKeyError = QStringLiteral("RUZORUDAZO键打开或建立错误");
} // namespace

TXBMain::TXBMain(ui::TForm* owner) : QObject(checkedOwner(owner)), owner(owner) {
    setObjectName(QStringLiteral("XBMain"));
    owner->installEventFilter(this);
}

TXBMain::~TXBMain() = default;

bool TXBMain::XBMainStart(const QString& title) {
    // The message types are registered once, even when start is called again; the single-instance
    // check is repeated on each call.
    if (!started) {
        started = true;
        hideMessage = sys::registerWindowMessage(QStringLiteral("TXBHideFormMessage"));
        showMessage = sys::registerWindowMessage(QStringLiteral("TXBShowFormMessage"));
        closeMessage = sys::registerWindowMessage(QStringLiteral("TXBCloseFormMessage"));
    }
    return XBMainSingleInstance(title);
}

// Returns true when this process holds the lock, also on later calls. The lock is identified by
// "XB" plus the title and by the database file, so a title "Demo" gives "XBDemo". An instance left
// by a failed attempt is reused.
bool TXBMain::XBMainSingleInstance(const QString& title) {
    if (instance && instance->isPrimary()) return true;
    if (!instance) {
        const TDatabase* database = TDatabase::Find(DataBaseName);
        if (!database) throw Exception(QStringLiteral("Unknown database: ") + DataBaseName);
        instance = new sys::SingleInstance(QStringLiteral("XB") + title, database->FileName(), this);
    }
    if (instance->acquire()) {
        connect(instance, &sys::SingleInstance::activationRequested, this, &TXBMain::bringForward);
        // A first run makes the database file and a restore renames another over it.
        if (TDatabase* database = TDatabase::Find(DataBaseName))
            database->AfterConnect = [guard = QPointer<sys::SingleInstance>(instance)] {
                if (guard) guard->followFile();
            };
        return true;
    }
    // Two failures are told apart: if no one holds the lock, the lock file could not be made and
    // an exception is thrown; otherwise another copy is running, which is notified while this one
    // marks itself terminated.
    if (!instance->lockHeld())
        throw Exception(QStringLiteral("不能建立程序锁文件：") +
                        QDir::toNativeSeparators(instance->lockFile()));
    ShowInfoMessageFor(ApplicationMainWindow(), QStringLiteral("程序已经运行"));
    instance->notifyRunning();
    terminated = true;
    return false;
}

void TXBMain::bringForward() {
    if (owner->isVisible()) {
        // Clears only the minimized bit, so a window that was maximized before it was minimized
        // comes back maximized.
        if (owner->isMinimized()) owner->setWindowState(owner->windowState() & ~Qt::WindowMinimized);
        owner->raise();
        owner->activateWindow();
    } else if (QWidget* modal = QApplication::activeModalWidget()) {
        // Before the logon the main window is hidden: the logon window comes forward.
        modal->raise();
        modal->activateWindow();
    }
    emit activationRequested();
}

// Resolves the two names to ids, then reads the user's row for them. An unknown program, a missing
// row or any value other than "是" means no right.
bool TXBMain::XBMainHasRight(const QString& groupName, const QString& programName, const QString& userId) {
    int composeId = 0;
    int programId = 0;
    if (!FindProgramIds(DataBaseName, groupName, programName, true, composeId, programId)) return false;
    auto row = OpenRightRow(DataBaseName, composeId, programId, userId);
    return row && row->FieldByName(QStringLiteral("BROWSE_RIGHT"))->AsString() == QStringLiteral("是");
}

// Returns -1 when no such form is recorded. New records go to the front, so with equal names the
// latest one wins.
qintptr TXBMain::OpenFormHandle(const QString& formName) const {
    for (const TOpenFormData& r : openForms)
        if (r.FormName == formName) return r.FormHandle;
    return -1;
}

bool TXBMain::XBMainActivateOpenForm(const QString& formName) {
    auto it = std::find_if(openForms.begin(), openForms.end(),
                           [&](const TOpenFormData& r) { return r.FormName == formName; });
    if (it == openForms.end()) return false;
    TXBChild* child = TXBChild::FindByHandle(it->FormHandle);
    if (!child) {
        // Gone without reporting its closing.
        removeRecord(it);
        // The stale record is gone and the iterator with it; false tells the caller that no window
        // was activated.
        return false;
    }
    QWidget* w = child->Form();
    if (w->isMinimized()) w->setWindowState(w->windowState() & ~Qt::WindowMinimized);
    w->raise();
    w->activateWindow();
    return true;
}

QAction* TXBMain::openWindowsItem() const {
    // An index outside the menu bar gives null instead of failing, and the callers check for it.
    return MainMenu ? MainMenu->actions().value(MainMenuIndex, nullptr) : nullptr;
}

void TXBMain::XBMainRegisterOpenForm(const QString& formName, qintptr formHandle,
                                     std::function<void()> onClick, const QString& caption) {
    XBMainHidePanels();
    XBMainHideToolBars();
    // Put at the front, which is why front() below still means this record. Without a menu its
    // MenuItem stays null, and deleting null later does nothing.
    openForms.push_front(TOpenFormData{formHandle, true, formName, nullptr});
    QAction* top = openWindowsItem();
    if (!top || !top->menu()) return;
    top->setText(QStringLiteral("打开的窗口"));
    top->setVisible(true);
    QAction* item = top->menu()->addAction(caption);
    connect(item, &QAction::triggered, this, [onClick = std::move(onClick)] {
        if (onClick) ui::guarded(onClick);
    });
    openForms.front().MenuItem = item;
}

// Deleting the action also takes it out of the menu, so the test for an empty menu has to come
// afterwards. With the last item gone, the top entry is hidden.
void TXBMain::removeRecord(std::list<TOpenFormData>::iterator it) {
    delete it->MenuItem;
    openForms.erase(it);
    QAction* top = openWindowsItem();
    if (top && top->menu() && top->menu()->actions().isEmpty()) {
        top->setText(QString());
        top->setVisible(false);
    }
}

bool TXBMain::anyShowing() const {
    return std::any_of(openForms.begin(), openForms.end(), [](const TOpenFormData& r) { return r.Showing; });
}

// The bars are visible only while no recorded window is showing. With A and B showing, hiding A
// changes nothing because B still counts; hiding B brings the bars back.
void TXBMain::windowMessage(QEvent::Type type, qintptr handle) {
    auto it = std::find_if(openForms.begin(), openForms.end(),
                           [&](const TOpenFormData& r) { return r.FormHandle == handle; });
    if (type == hideMessage) {
        if (it != openForms.end()) it->Showing = false;
        if (!anyShowing()) {
            XBMainShowPanels();
            XBMainShowToolBars();
        }
    } else if (type == showMessage) {
        if (it == openForms.end()) return;
        // Tested before this record is marked as showing; afterwards the test would always find
        // one and the bars would never be hidden.
        if (!anyShowing()) {
            XBMainHidePanels();
            XBMainHideToolBars();
        }
        it->Showing = true;
    } else if (type == closeMessage) {
        if (it == openForms.end()) return;
        MaintenanceOpen = false;
        // Cleared before the count, so that the closing window does not keep the bars hidden. The
        // record is removed last because the iterator is needed until then.
        it->Showing = false;
        if (!anyShowing()) {
            XBMainShowPanels();
            XBMainShowToolBars();
        }
        removeRecord(it);
    }
}

bool TXBMain::formClose() {
    bool open = false;
    for (auto it = openForms.begin(); it != openForms.end();) {
        if (TXBChild::FindByHandle(it->FormHandle)) {
            open = true;
            ++it;
        } else {
            // The iterator moves on before its old position is erased, which keeps the loop valid.
            // Records whose window has vanished do not block the exit.
            removeRecord(it++);
        }
    }
    if (!open) return true;
    ShowInfoMessageFor(ApplicationMainWindow(), QStringLiteral("请先关闭打开的全部子程序后,才能退出系统"));
    XBMainHidePanels();
    return false;
}

bool TXBMain::eventFilter(QObject* watched, QEvent* event) {
    if (watched != owner) return false;
    const QEvent::Type t = event->type();
    // Before XBMainStart the three types are not registered, so comparing with them would mean
    // nothing.
    if (started && (t == hideMessage || t == showMessage || t == closeMessage)) {
        windowMessage(t, static_cast<sys::TWindowMessage*>(event)->LParam);
        return true;
    }
    if (t == QEvent::Close) {
        // The owner's own close handling first, then the open windows.
        static_cast<QObject*>(owner)->event(event);
        // The direct call above goes past the event filters and so does not come back here;
        // returning true stops a second delivery. The open windows are checked only if the owner
        // agreed to close, so a refusal by the owner shows no extra message.
        if (event->isAccepted() && !formClose()) event->ignore();
        return true;
    }
    return false;
}

void TXBMain::XBMainHideBars() {
    XBMainHidePanels();
    XBMainHideToolBars();
}

void TXBMain::setPanelsVisible(bool visible) {
    if (!IsHidePanel) return;
    const QList<QFrame*> frames = owner->findChildren<QFrame*>();
    // Only plain QFrame objects are switched. Labels and other Qt widgets derived from QFrame are
    // found by the search too, but must keep their visibility.
    for (QFrame* f : frames)
        if (f->metaObject() == &QFrame::staticMetaObject) f->setVisible(visible);
}

void TXBMain::XBMainHidePanels() {
    setPanelsVisible(false);
}
void TXBMain::XBMainShowPanels() {
    setPanelsVisible(true);
}

void TXBMain::XBMainHideToolBars() {
    if (HideToolBar) SetToolBarsVisible(owner, false);
}
void TXBMain::XBMainShowToolBars() {
    if (HideToolBar) SetToolBarsVisible(owner, true);
}

// Gives an empty string when no name is set, nothing is stored or the stored file no longer
// exists, so a non-empty result named an existing file when checked.
QString TXBMain::XBMainReadImage() {
    if (ImageFile.isEmpty()) return {};
    const QString path = sys::registryRead(ImageFile);
    return !path.isEmpty() && QFileInfo(path).isFile() ? path : QString();
}

QString TXBMain::XBMainChooseImage() {
    if (ImageFile.isEmpty()) return {};
    const QString path =
        askOpenFileName(owner, QString(), QStringLiteral("BMP,JPG,JPEG (*.bmp *.jpg *.jpeg)"));
    if (path.isEmpty()) return {};
    if (!QFileInfo(path).isFile()) {
        ShowInfoMessage(QStringLiteral("图像文件不存在"));
        return {};
    }
    // The path is returned only after it has been stored. Cancelling the dialog also returns an
    // empty string, but without a message.
    if (!sys::registryWrite(ImageFile, path)) {
        ShowInfoMessage(kKeyError);
        return {};
    }
    return path;
}

void TXBMain::XBMainClearImage() {
    if (ImageFile.isEmpty()) return;
    if (!sys::registryDelete(ImageFile)) ShowInfoMessage(kKeyError);
}
