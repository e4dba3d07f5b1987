#pragma once
// The link between the caller display box and the incoming-call window: it opens and closes the
// box (QNV_ calls, platform/phone), takes the box's events, keeps the caller numbers in a queue,
// and on every tick of the main window's timer moves them into the incoming-call window, one
// saved call each. The main window owns it and hands it its status bar, tray icon and timer
// through TCallerDisplayHost; the link state is the text of status panel 2.
//
// A caller's number keeps only the characters a telephone number has (CallerNumberOf); one too
// long for the call's number column is never cut: its call is saved without a number and with a
// note that says so. A number whose save fails goes back to the head of the queue, the failure is reported
// once (by the refusal's own message or the application's exception handler) and delivery pauses until the
// caller display is started again; no call is lost. Delivery lets no operator input run between two saves and
// stops as soon as the window's query is being edited. The same number in consecutive caller-number events is
// dropped only within RepeatSeconds of the last one (registry value "XBPhoneRepeatSeconds", 60 when absent);
// later it is a new call. Destroying the link frees the window; nothing closes the box. Main thread only.
#include "calls/ShowClientPhoneForm.h"
#include "platform/phone/PhoneDevice.h"

#include <QDateTime>
#include <QObject>
#include <QPointer>
#include <QStringList>
#include <functional>
#include <optional>

class QTimer;
class QWidget;

inline const QString PhoneLinkOpenText = QStringLiteral("来电显示打开");
inline const QString PhoneLinkClosedText = QStringLiteral("来电显示关闭");
// Panel 0 while calls wait for a modal window to close: their count and the latest number.
inline const QString WaitingCallsText = QStringLiteral("有%1个来电（%2），关闭当前窗口后显示");

// What the link needs of the main window.
class TCallerDisplayHost {
public:
    virtual ~TCallerDisplayHost() = default;
    virtual QString StatusPanelText(int panel) const = 0;
    virtual void SetStatusPanelText(int panel, const QString& text) = 0;
    // Tray image 7 (open) or 8 (closed).
    virtual void ShowCallerDisplayIcon(bool open) = 0;
    // The timer that ticks the delivery; null for none.
    virtual QTimer* DeliveryTimer() const = 0;
};

// Shows the text of a device error code: "读取数据错误" (0) to "序列号冲突" (4), "未知错误" otherwise.
void ShowPhoneDeviceError(int code);

class TCallerDisplayLink : public QObject {
    Q_OBJECT
public:
    explicit TCallerDisplayLink(TCallerDisplayHost& host, QObject* parent = nullptr);
    ~TCallerDisplayLink() override;

    // Opens the box and registers this link for the events of every channel: true on success.
    // A box that reports no channel counts as not opened. Callers close the box first.
    bool OpenPhoneDevice();
    // "启动来电显示": closes the box, opens it, and sets panel 2 by the result. The tray image
    // follows panel 2 when the settings window has closed.
    bool StartCallerDisplay();
    // "关闭来电显示": closes the box and sets panel 2 closed.
    void StopCallerDisplay();
    // Panel 2 and the tray image for an open or closed link.
    void ShowLinkState(bool open);

    // The box's event (message 3024).
    void HandleCallerDisplayEvent(const TCallerDisplayEvent& e);
    // The delivery part of the main window's timer tick; while a modal window is open the calls
    // wait, told in panel 0.
    void TimerTimer();

    TShowClientPhoneForm* IncomingCallWindow() const { return window; }
    // Closes and frees the incoming-call window; the next delivered number makes it again.
    void CloseIncomingCallWindow();

    QStringList IncomingNumbers;
    QString LastIncomingNumber;
    int RepeatSeconds = 60;
    bool DeliveryPaused = false;
    // The clock of the repeat rule.
    std::function<QDateTime()> Clock = [] { return QDateTime::currentDateTime(); };

protected:
    bool event(QEvent* e) override;

private:
    void deliver();
    // Panel 0 tells of the calls waiting, or shows again what it held before.
    void tellWaitingCalls(bool waiting);

    TCallerDisplayHost& host;
    QPointer<TShowClientPhoneForm> window;
    QDateTime lastNumberTime;
    std::optional<QString> panelBeforeWaiting;
};
