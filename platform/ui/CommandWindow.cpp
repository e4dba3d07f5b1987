/*
 * Remembers which top-level windows gained focus, so that a command can find its window while none
 * is active. TrackActiveWindows connects the focus signal to note, which keeps a list with the
 * latest last, and CommandWindow searches that list backwards.
 */
#include "platform/ui/CommandWindow.h"

#include <QApplication>
#include <QPointer>
#include <QWidget>
#include <QWindow>
#include <algorithm>
#include <vector>

namespace ui {
namespace {
// The windows made active, the latest last.
std::vector<QPointer<QWidget>>& activated() {
    static std::vector<QPointer<QWidget>> w;
    return w;
}

void note(QWindow* window) {
    if (!window) return;
    QWidget* widget = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->windowHandle() == window) widget = w;
    if (!widget) return;
    auto& list = activated();
    // Deleted windows have a null QPointer and go here, as does this window's older entry: A, B,
    // then A again leaves B, A.
    list.erase(std::remove_if(list.begin(), list.end(),
                              [widget](const QPointer<QWidget>& w) { return !w || w.data() == widget; }),
               list.end());
    list.push_back(widget);
    constexpr size_t kept = 32;
    if (list.size() > kept) list.erase(list.begin(), list.end() - kept);
}

bool shown(const QWidget* w) {
    return w && w->isVisible() && !w->isMinimized();
}
} // namespace

void TrackActiveWindows() {
    static bool tracking = false;
    // Without an application object the flag stays false, so a later call can still connect.
    if (tracking || !qApp) return;
    tracking = true;
    QObject::connect(qApp, &QGuiApplication::focusWindowChanged, qApp, &note);
}

QWidget* CommandWindow() {
    if (QWidget* active = QApplication::activeWindow(); shown(active)) return active;
    const auto& list = activated();
    for (auto it = list.rbegin(); it != list.rend(); ++it)
        if (shown(*it)) return *it;
    return QApplication::activeModalWidget();
}

} // namespace ui
