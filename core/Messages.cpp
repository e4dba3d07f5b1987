#include "core/Messages.h"

#include "platform/ui/CommandWindow.h"
#include "platform/ui/MessageBox.h"

#include <QApplication>
#include <QGuiApplication>
#include <QPointer>
#include <QWidget>

namespace {
QPointer<QWidget>& mainWindow() {
    static QPointer<QWidget> w;
    return w;
}

const QString kInfoCaption = QStringLiteral("提示信息");
const QString kErrorCaption = QStringLiteral("错误信息");

// The given window, focused, or the main window when there is none.
QWidget* ownerFor(QWidget* window) {
    if (!window) return ApplicationMainWindow();
    ForceFocus(window);
    return window;
}

// After the box the window that asked takes the focus back (to the control that had it), so its
// keys work again; the window manager may have activated another window.
ui::MsgResult show(QWidget* owner, const QString& caption, const QString& text, ui::MsgIcon icon,
                   ui::MsgButtons buttons, bool topmost = true) {
    const QPointer<QWidget> window = owner ? owner->window() : nullptr;
    const QPointer<QWidget> focus = QApplication::focusWidget();
    const ui::MsgResult result =
        ui::showMessage(owner, ui::MessageRecord{caption, text, icon, buttons, topmost});
    if (window && window->isVisible()) {
        window->raise();
        window->activateWindow();
        if (focus && focus->window() == window) focus->setFocus(Qt::ActiveWindowFocusReason);
    }
    return result;
}
} // namespace

void SetApplicationMainWindow(QWidget* window) {
    mainWindow() = window;
}
QWidget* ApplicationMainWindow() {
    return mainWindow().data();
}

// The boxes without a window are owned by the one the command came from: right after a dialog
// closed no window is active, yet the box belongs above the window that opened the dialog.
void ShowInfoMessage(const QString& text) {
    ShowInfoMessageFor(ui::CommandWindow(), text);
}

void ShowMessage(const QString& text) {
    show(ownerFor(ui::CommandWindow()), QGuiApplication::applicationDisplayName(), text, ui::MsgIcon::None,
         ui::MsgButtons::Ok);
}

void ShowWarningMessage(const QString& caption, const QString& text) {
    show(ownerFor(ui::CommandWindow()), caption, text, ui::MsgIcon::Warning, ui::MsgButtons::Ok);
}

void ShowErrorMessage(const QString& text) {
    ShowErrorMessageFor(ui::CommandWindow(), text);
}

bool AskConfirm(const QString& text) {
    return show(ownerFor(ui::CommandWindow()), kInfoCaption, text + QStringLiteral(" ?"),
                ui::MsgIcon::Question, ui::MsgButtons::YesNo) == ui::MsgResult::Yes;
}

void ShowInfoMessageFor(QWidget* window, const QString& text) {
    show(ownerFor(window), kInfoCaption, text, ui::MsgIcon::Warning, ui::MsgButtons::Ok);
}

void ShowPlainInfoMessageFor(QWidget* window, const QString& text) {
    show(ownerFor(window), kInfoCaption, text, ui::MsgIcon::Warning, ui::MsgButtons::Ok, false);
}

void ShowErrorMessageFor(QWidget* window, const QString& text) {
    show(ownerFor(window), kErrorCaption, text, ui::MsgIcon::Error, ui::MsgButtons::Ok);
}

QWidget* ForceFocus(QWidget* window) {
    if (!window) return nullptr;
    QWidget* previous = QApplication::focusWidget();
    window->raise();
    window->activateWindow();
    return previous;
}
