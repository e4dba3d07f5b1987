#pragma once
// One icon in the desktop's notification area (over QSystemTrayIcon), with its picture and tip
// kept up to date, a single left click (OnClick, after the double-click time), a double click
// (OnDblClick only) and a pop-up menu on the right button. Main thread only.
#include <QIcon>
#include <QMenu>
#include <QObject>
#include <QPointer>
#include <functional>

class QSystemTrayIcon;
class QTimer;

class XBTrayIcon : public QObject {
    Q_OBJECT
public:
    explicit XBTrayIcon(QObject* owner = nullptr);
    ~XBTrayIcon() override;

    // The picture; while it is empty, LoadDefaultIcon's picture is shown.
    QIcon Icon() const { return icon; }
    void SetIcon(const QIcon& picture);
    // True hides the task-bar entry of the application's windows (the owner window's, when the
    // owner is a window); false shows it.
    bool HideTask() const { return hideTask; }
    void SetHideTask(bool on);
    // The tip; cut to 63 bytes of its code-page-936 form, never inside a character.
    QString Hint() const { return hint; }
    void SetHint(const QString& text);
    // The tip as the notification area shows it.
    QString ShownTip() const;
    // The icon is in the notification area.
    bool IconVisible() const { return iconVisible; }
    void SetIconVisible(bool on);
    // Shown on a right click on the icon; cleared when the menu is destroyed.
    QMenu* PopupMenu() const { return popupMenu; }
    void SetPopupMenu(QMenu* menu);

    std::function<void(QObject* Sender)> OnClick;
    std::function<void(QObject* Sender)> OnDblClick;

    // The desktop's icon (null: the desktop says whether it has a notification area); tests
    // replace it.
    static std::function<bool()> SystemTrayAvailable;
    static bool NotificationAreaAvailable();

    // The icon of the notification area (its activations are the mouse actions).
    QSystemTrayIcon* SystemIcon() const { return trayIcon; }

protected:
    // The picture shown while Icon is empty: the desktop's computer icon.
    virtual QIcon LoadDefaultIcon() const;

private:
    void activated(int reason);
    void clickTimer();
    void showPicture();

    QSystemTrayIcon* trayIcon;
    QTimer* timer;
    QIcon icon;
    QString hint;
    QPointer<QMenu> popupMenu;
    bool hideTask = false;
    bool iconVisible = false;
    bool doubleClicked = false;
};
