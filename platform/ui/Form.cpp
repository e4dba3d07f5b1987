#include "platform/ui/Form.h"

#include "platform/ui/WindowPlacement.h"

#include <QApplication>
#include <QCloseEvent>
#include <QEventLoop>
#include <QPointer>
#include <QTimer>
#include <QVariant>
#include <QWindow>
#include <algorithm>
#include <deque>
#include <vector>

namespace ui {
namespace {
constexpr const char* lentLayer = "vivuzoduStaysOnTopLent";

void StandAboveStayOnTopWindows(QWidget* window);

// Gives a lent layer back once the stay-on-top window it was lent for is hidden.
class LentLayerWatch : public QObject {
public:
    explicit LentLayerWatch(QWidget* window) : QObject(window), window(window) {}
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::Hide)
            QTimer::singleShot(0, this, [this] {
                if (window->isVisible()) StandAboveStayOnTopWindows(window);
            });
        return false;
    }

private:
    QWidget* window;
};

// A modal window about to be shown stands above the program's stay-on-top windows (the
// incoming-call window, a print preview) while one is shown: it takes their layer, and leaves it
// again when none is. A window staying on top by its own flags keeps them.
void StandAboveStayOnTopWindows(QWidget* window) {
    const bool own =
        window->windowFlags().testFlag(Qt::WindowStaysOnTopHint) && !window->property(lentLayer).toBool();
    if (own) return;
    std::vector<QWidget*> onTop;
    for (QWidget* other : QApplication::topLevelWidgets())
        if (other != window && other->isVisible() &&
            other->windowFlags().testFlag(Qt::WindowStaysOnTopHint) && !other->property(lentLayer).toBool())
            onTop.push_back(other);
    const bool above = !onTop.empty();
    if (above) {
        constexpr const char* watchName = "vivuzoduLentLayerWatch";
        QObject* watch = window->findChild<QObject*>(QLatin1String(watchName), Qt::FindDirectChildrenOnly);
        if (!watch) {
            watch = new LentLayerWatch(window);
            watch->setObjectName(QLatin1String(watchName));
        }
        for (QWidget* other : onTop) {
            other->removeEventFilter(watch);
            other->installEventFilter(watch);
        }
    }
    if (window->property(lentLayer).toBool() == above) return;
    window->setProperty(lentLayer, above);
    // Not setWindowFlags: that would make a new native window, losing its place.
    const Qt::WindowFlags flags = window->windowFlags() ^ Qt::WindowStaysOnTopHint;
    window->overrideWindowFlags(flags);
    if (QWindow* handle = window->windowHandle()) handle->setFlags(flags);
}

std::deque<ModalScript>& scripts() {
    static std::deque<ModalScript> s;
    return s;
}
ModalScript& fallback() {
    static ModalScript f;
    return f;
}
// The modal windows being shown, innermost last.
std::vector<QPointer<QWidget>>& modalWindows() {
    static std::vector<QPointer<QWidget>> w;
    return w;
}
// The window that opens a modal one: the active window, else the innermost modal window shown.
QWidget* openingWindow(QWidget* opened) {
    QWidget* w = QApplication::activeWindow();
    if (w && w != opened && w->isVisible()) return w;
    for (auto it = modalWindows().rbegin(); it != modalWindows().rend(); ++it)
        if (*it && *it != opened && (*it)->isVisible()) return *it;
    if (opened->parentWidget()) return opened->parentWidget()->window();
    return nullptr;
}
} // namespace

void pushModalScript(ModalScript script) {
    scripts().push_back(std::move(script));
}
void clearModalScripts() {
    scripts().clear();
}
int pendingModalScripts() {
    return int(scripts().size());
}
void setModalScriptFallback(ModalScript script) {
    fallback() = std::move(script);
}

TForm::TForm(QWidget* owner, Qt::WindowFlags flags)
    : QWidget(owner, flags),
      buttons((flags & Qt::WindowType_Mask) == Qt::Dialog ? CloseOnly : AllTitleButtons) {}

void TForm::BeforeDestruction() {
    if (destructionBegun) return;
    destructionBegun = true;
    emit destroying();
}

TForm::~TForm() {
    BeforeDestruction();
    if (loop) loop->exit(mrCancel);
}

void TForm::setModalResult(int r) {
    result = r;
    if (r != mrNone && modal) {
        if (loop) loop->exit(r);
        hide();
    }
}

int TForm::showModal() {
    result = mrNone;
    modal = true;
    setWindowModality(Qt::ApplicationModal);
    // The window stays above the one that opened it, and that one gets its keys back afterwards.
    const QPointer<QWidget> opener = openingWindow(this);
    const QPointer<QWidget> openerFocus = opener ? opener->focusWidget() : nullptr;
    openedFrom = opener;
    StandAboveStayOnTopWindows(this);
    show();
    raise();
    activateWindow();
    modalWindows().push_back(this);
    const auto restore = [this, opener, openerFocus] {
        auto& shown = modalWindows();
        shown.erase(std::remove_if(shown.begin(), shown.end(),
                                   [this](const QPointer<QWidget>& w) { return !w || w.data() == this; }),
                    shown.end());
        if (!opener || !opener->isVisible()) return;
        opener->raise();
        opener->activateWindow();
        QApplication::setActiveWindow(opener);
        if (openerFocus && openerFocus->window() == opener)
            openerFocus->setFocus(Qt::ActiveWindowFocusReason);
    };
    int r;
    if (!scripts().empty() || fallback()) {
        ModalScript script = fallback();
        if (!scripts().empty()) {
            script = std::move(scripts().front());
            scripts().pop_front();
        }
        r = script(this);
        if (r < 0) r = result;
    } else {
        QEventLoop local;
        loop = &local;
        r = local.exec();
        loop = nullptr;
    }
    modal = false;
    result = r;
    hide();
    openedFrom = nullptr;
    setWindowModality(Qt::NonModal);
    restore();
    return r;
}

QWidget* TForm::standsOver() const {
    if (openedFrom && openedFrom != this) return openedFrom->window();
    return parentWidget() ? parentWidget()->window() : nullptr;
}

void TForm::setTitleButtons(TitleButtons declared) {
    buttons = declared;
}

void TForm::applyTitleButtons() {
    const Qt::WindowType type = windowType();
    if ((type != Qt::Window && type != Qt::Dialog) || windowFlags().testFlag(Qt::FramelessWindowHint)) return;
    const Qt::WindowFlags flags = TitleButtonFlags(windowFlags(), buttons, minimumSize() == maximumSize());
    if (flags == windowFlags()) return;
    // Not setWindowFlags: that would make a new native window, losing its place.
    overrideWindowFlags(flags);
    if (QWindow* own = windowHandle()) own->setFlags(flags);
}

void TForm::changeEvent(QEvent* e) {
    QWidget::changeEvent(e);
    // The program waits on a modal window: it must not stay out of sight.
    if (e->type() == QEvent::WindowStateChange && modal && isMinimized())
        QTimer::singleShot(0, this, [this] { bringBackMinimised(); });
}

void TForm::bringBackMinimised() {
    if (modal) BringBackMinimised(this, standsOver());
}

void BringBackMinimised(QWidget* window, QWidget* over) {
    if (!window->isMinimized()) return;
    if (over && over->isMinimized()) over->setWindowState(over->windowState() & ~Qt::WindowMinimized);
    window->setWindowState(window->windowState() & ~Qt::WindowMinimized);
    window->show();
    window->raise();
    window->activateWindow();
}

namespace {
class ModalInSight : public QObject {
public:
    explicit ModalInSight(QWidget* dialog) : QObject(dialog), dialog(dialog) {}
    bool eventFilter(QObject* watched, QEvent* e) override {
        if (watched == dialog && e->type() == QEvent::WindowStateChange && dialog->isModal() &&
            dialog->isMinimized())
            QTimer::singleShot(0, dialog, [d = dialog] {
                if (d->isModal())
                    BringBackMinimised(d, d->parentWidget() ? d->parentWidget()->window() : nullptr);
            });
        return false;
    }

private:
    QWidget* dialog;
};
} // namespace

void KeepModalWindowInSight(QWidget* dialog) {
    dialog->installEventFilter(new ModalInSight(dialog));
    StandAboveStayOnTopWindows(dialog);
}

void TForm::setVisible(bool visible) {
    if (visible && !isVisible()) applyTitleButtons();
    QWidget* over = visible && !isVisible() ? standsOver() : nullptr;
    if (over && windowType() == Qt::Window) {
        // The title-bar hints set above keep a plain window's buttons, which a dialog would lose.
        const Qt::WindowFlags flags = windowFlags() & ~Qt::WindowType_Mask;
        // New flags make a new native window, which would take the client position as the frame's.
        const QRect place = geometry();
        const bool moved = testAttribute(Qt::WA_Moved), resized = testAttribute(Qt::WA_Resized);
        setWindowFlags(flags | Qt::Dialog);
        if (moved) setGeometry(place);
        setAttribute(Qt::WA_Resized, resized);
    }
    if (over && over->windowHandle() && !(parentWidget() && over == parentWidget()->window())) {
        // Transient for the window it was opened from, which may not be its owner: the manager
        // keeps it above that one, and that one above its own opener.
        winId();
        if (QWindow* own = windowHandle()) own->setTransientParent(over->windowHandle());
    }
    // A window shown again keeps its frame on the screen; the first showing places it after the
    // window's own show handling (event()).
    if (visible && shownBefore && !isVisible()) ShowPlacement(this, over);
    QWidget::setVisible(visible);
}

bool TForm::event(QEvent* e) {
    const bool handled = QWidget::event(e);
    if (e->type() == QEvent::Show && !e->spontaneous() && !shownBefore && isWindow()) {
        shownBefore = true;
        ShowPlacement(this, standsOver());
    }
    return handled;
}

void TForm::closeEvent(QCloseEvent* e) {
    QWidget::closeEvent(e);
    // Closing a modal window gives cancel, under a test script as well.
    if (e->isAccepted() && modal && result == mrNone) {
        result = mrCancel;
        if (loop) loop->exit(mrCancel);
    }
}

} // namespace ui
