#include "platform/ui/WindowPlacement.h"

#include <QApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QPointer>
#include <QScreen>
#include <QVariant>
#include <QWidget>
#include <QWindow>

namespace ui {
namespace {

constexpr const char* kAsGiven = "vivuzoduFramePlacedAsGiven";

QPointer<const QWidget>& topBar() {
    static QPointer<const QWidget> bar;
    return bar;
}

bool hasFrame(const QWidget* w) {
    if (w->windowFlags().testFlag(Qt::FramelessWindowHint)) return false;
    switch (w->windowType()) {
    case Qt::Window:
    case Qt::Dialog:
    case Qt::Sheet:
    case Qt::Tool:
        return true;
    default:
        return false;
    }
}

// The frame the manager gave a window shown; none before it is framed.
QMargins ownFrame(const QWidget* w) {
    const QWindow* handle = w->windowHandle();
    if (!handle || !w->isVisible() || !hasFrame(w)) return {};
    return handle->frameMargins();
}

bool platformFramesWindows() {
    const QString platform = QGuiApplication::platformName();
    return platform != QLatin1String("offscreen") && platform != QLatin1String("minimal");
}

QRect availableArea(const QRect& frame, const QWidget* w) {
    QScreen* screen = QGuiApplication::screenAt(frame.center());
    if (!screen) screen = w->screen();
    if (!screen) screen = QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry() : frame;
}

// The available area, below the bar of KeepFramesBelow where the frame fits there.
QRect belowBar(const QRect& frame, const QWidget* w) {
    QRect area = availableArea(frame, w);
    const QWidget* bar = topBar();
    if (!bar || !bar->isVisible() || bar->window() == w) return area;
    const QRect below = bar->rect().translated(bar->mapToGlobal(QPoint(0, 0)));
    if (!area.intersects(below)) return area;
    const int top = below.bottom() + 1;
    if (top > area.top() && frame.height() <= area.bottom() - top + 1) area.setTop(top);
    return area;
}

// The frame moved onto the area, in each direction where it fits.
QRect onArea(QRect frame, const QRect& area) {
    if (frame.width() <= area.width())
        frame.moveLeft(qBound(area.left(), frame.left(), area.right() - frame.width() + 1));
    if (frame.height() <= area.height())
        frame.moveTop(qBound(area.top(), frame.top(), area.bottom() - frame.height() + 1));
    return frame;
}

// Where a placement keeps the frame: as placed, on the screen's available area, or on it below the
// bar of KeepFramesBelow.
enum class Keep { AsPlaced, OnScreen, BelowBar };

void apply(QWidget* w, const FramePlacer& place, Keep keep);

// A frame wider or higher than the area made as wide or high as the area, the window's least size
// lowered where it stood in the way (a list window sized to the main window's client area, whose
// frame the manager draws wider).
QRect narrowedTo(QWidget* w, QRect frame, const QRect& area, const QMargins& margins) {
    // Only a window manager's frames: offscreen there is no real screen to fit.
    if (!platformFramesWindows() || (frame.width() <= area.width() && frame.height() <= area.height()))
        return frame;
    frame.setSize(frame.size().boundedTo(area.size()));
    const QSize client = frame.marginsRemoved(margins).size();
    // A window of fixed size in a direction keeps it fixed, at the new size.
    const QSize most(w->minimumWidth() == w->maximumWidth() ? client.width() : w->maximumWidth(),
                     w->minimumHeight() == w->maximumHeight() ? client.height() : w->maximumHeight());
    w->setMinimumSize(w->minimumSize().boundedTo(client));
    w->setMaximumSize(most);
    return frame;
}

// Runs a placement made on an estimated frame once more when the window has its real frame: at
// its first move, resize, painting or activation once framed. A manager that keeps the client
// where it was asked moves nothing, so the painting of its first exposure may be the first news.
class FrameCorrection : public QObject {
public:
    FrameCorrection(QWidget* w, FramePlacer place, Keep keep, QMargins used)
        : QObject(w), window(w), place(std::move(place)), keep(keep), used(used) {
        w->installEventFilter(this);
    }
    bool eventFilter(QObject* watched, QEvent* e) override {
        if (watched != window) return false;
        switch (e->type()) {
        case QEvent::Move:
        case QEvent::Resize:
        case QEvent::Paint:
        case QEvent::WindowActivate:
            break;
        default:
            return false;
        }
        // The manager places a maximised window; the placement waits for the window restored.
        if (window->windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen | Qt::WindowMinimized))
            return false;
        const QMargins real = ownFrame(window);
        if (real.isNull()) return false;
        window->removeEventFilter(this);
        deleteLater();
        if (real != used) apply(window, place, keep);
        return false;
    }

private:
    QWidget* window;
    FramePlacer place;
    Keep keep;
    QMargins used;
};

void apply(QWidget* w, const FramePlacer& place, Keep keep) {
    for (QObject* child : w->children())
        if (auto* old = dynamic_cast<FrameCorrection*>(child)) {
            w->removeEventFilter(old);
            old->deleteLater();
        }
    // Showing a window never resized gives it its size hint: the frame is placed at that size.
    const bool resized = w->testAttribute(Qt::WA_Resized);
    if (!resized && !w->isVisible()) w->adjustSize();
    const QMargins margins = FrameMargins(w);
    QRect frame = w->geometry().marginsAdded(margins);
    frame.moveTopLeft(place(frame));
    if (keep != Keep::AsPlaced) {
        const QRect area = keep == Keep::BelowBar ? belowBar(frame, w) : availableArea(frame, w);
        frame = onArea(narrowedTo(w, frame, area, margins), area);
    }
    // The client rectangle is the one position every platform takes as given, framed or not.
    w->setGeometry(frame.marginsRemoved(margins));
    if (!resized) w->setAttribute(Qt::WA_Resized, false);
    if (ownFrame(w).isNull() && hasFrame(w) && platformFramesWindows())
        new FrameCorrection(w, place, keep, margins);
}

} // namespace

QMargins FrameMargins(const QWidget* window) {
    if (!window->isWindow() || !hasFrame(window)) return {};
    const QMargins own = ownFrame(window);
    if (!own.isNull()) return own;
    // A plain window's frame first: a maximised one has no side borders.
    QMargins any;
    for (const QWidget* other : QApplication::topLevelWidgets()) {
        if (other == window) continue;
        const QMargins m = ownFrame(other);
        if (m.isNull()) continue;
        if (!(other->windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen))) return m;
        if (any.isNull()) any = m;
    }
    return any;
}

QRect FrameGeometry(const QWidget* window) {
    return window->geometry().marginsAdded(FrameMargins(window));
}

void KeepFramesBelow(const QWidget* bar) {
    topBar() = bar;
}

namespace {
void placeKept(QWidget* window, const FramePlacer& place, Keep keep) {
    window->setProperty(kAsGiven, keep == Keep::AsPlaced);
    apply(window, place, keep);
}
} // namespace

void PlaceFrame(QWidget* window, const FramePlacer& place, bool onScreen) {
    placeKept(window, place, onScreen ? Keep::OnScreen : Keep::AsPlaced);
}

namespace {
// The frame moved so that its centre is the centre of `over`'s frame (of the screen's area when
// `over` is gone or null).
QRect centredOver(const QRect& frame, const QWidget* window, const QPointer<const QWidget>& over) {
    QRect centred = frame;
    centred.moveCenter(over ? FrameGeometry(over).center() : availableArea(frame, window).center());
    return centred;
}
} // namespace

void CentreFrameOver(QWidget* window, const QWidget* over) {
    const QPointer<const QWidget> target(over);
    placeKept(
        window, [window, target](const QRect& frame) { return centredOver(frame, window, target).topLeft(); },
        // A window centred on the screen stays there; one centred on a window keeps the menu clear.
        over ? Keep::BelowBar : Keep::OnScreen);
}

void CentreFrameAcrossAtTop(QWidget* window, const QWidget* over, int top) {
    const QPointer<const QWidget> target(over);
    PlaceFrame(
        window,
        [window, target, top](const QRect& frame) {
            return QPoint(centredOver(frame, window, target).left(), top);
        },
        false);
}

void ShowPlacement(QWidget* window, const QWidget* openedFrom) {
    if (window->property(kAsGiven).toBool()) return;
    // The manager places a maximised or full-screen window.
    if (window->windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen | Qt::WindowMinimized)) return;
    const QWidget* owner = window->parentWidget() ? window->parentWidget()->window() : nullptr;
    if (!window->testAttribute(Qt::WA_Moved))
        CentreFrameOver(window, owner && owner->isVisible() ? owner : openedFrom);
    else
        placeKept(
            window, [](const QRect& frame) { return frame.topLeft(); }, Keep::OnScreen);
}

} // namespace ui
