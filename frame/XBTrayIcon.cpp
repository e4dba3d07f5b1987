#include "frame/XBTrayIcon.h"

#include "platform/db/Gbk.h"

#include <QApplication>
#include <QMenu>
#include <QStyle>
#include <QSystemTrayIcon>
#include <QTimer>
#include <QWidget>

std::function<bool()> XBTrayIcon::SystemTrayAvailable;

namespace {
// What the old notify record held of the tip: 63 bytes and the terminating zero.
constexpr int kTipBytes = 63;
} // namespace

XBTrayIcon::XBTrayIcon(QObject* owner) : QObject(owner) {
    setObjectName(QStringLiteral("XBTrayIcon"));
    trayIcon = new QSystemTrayIcon(this);
    timer = new QTimer(this);
    timer->setSingleShot(true);
    timer->setInterval(QApplication::doubleClickInterval());
    connect(timer, &QTimer::timeout, this, [this] { clickTimer(); });
    connect(trayIcon, &QSystemTrayIcon::activated, this,
            [this](QSystemTrayIcon::ActivationReason reason) { activated(reason); });
}

XBTrayIcon::~XBTrayIcon() {
    if (iconVisible) trayIcon->hide();
}

bool XBTrayIcon::NotificationAreaAvailable() {
    return SystemTrayAvailable ? SystemTrayAvailable() : QSystemTrayIcon::isSystemTrayAvailable();
}

QIcon XBTrayIcon::LoadDefaultIcon() const {
    return QApplication::style()->standardIcon(QStyle::SP_ComputerIcon);
}

void XBTrayIcon::showPicture() {
    trayIcon->setIcon(icon.isNull() ? LoadDefaultIcon() : icon);
}

void XBTrayIcon::SetIcon(const QIcon& picture) {
    icon = picture;
    if (iconVisible) showPicture();
}

void XBTrayIcon::SetHint(const QString& text) {
    if (text == hint) return;
    hint = text;
    if (iconVisible) trayIcon->setToolTip(ShownTip());
}

QString XBTrayIcon::ShownTip() const {
    return db::cutToGbkWidth(hint, kTipBytes);
}

void XBTrayIcon::SetIconVisible(bool on) {
    if (on == iconVisible) return;
    iconVisible = on;
    if (on) {
        showPicture();
        trayIcon->setToolTip(ShownTip());
        trayIcon->show();
    } else {
        trayIcon->hide();
    }
}

void XBTrayIcon::SetPopupMenu(QMenu* menu) {
    popupMenu = menu;
    // The notification area shows the menu itself on a right click (Context) and closes it when
    // the operator clicks elsewhere.
    trayIcon->setContextMenu(menu);
}

void XBTrayIcon::SetHideTask(bool on) {
    hideTask = on;
    auto* window = qobject_cast<QWidget*>(parent());
    if (!window) return;
    // A tool window has no task-bar entry; changing the flag hides the window, so it is shown again.
    const bool shown = window->isVisible();
    window->setWindowFlag(Qt::Tool, on);
    if (shown) window->show();
}

void XBTrayIcon::activated(int reason) {
    switch (reason) {
    case QSystemTrayIcon::Trigger:
        timer->start();
        break;
    case QSystemTrayIcon::DoubleClick:
        doubleClicked = true;
        if (OnDblClick) OnDblClick(this);
        break;
    default:
        break;
    }
}

void XBTrayIcon::clickTimer() {
    timer->stop();
    if (!doubleClicked && OnClick) OnClick(this);
    doubleClicked = false;
}
