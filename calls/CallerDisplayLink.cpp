#include "calls/CallerDisplayLink.h"

#include "base/XBFormActions.h"
#include "calls/ShowClientPhoneForm.h"
#include "core/Messages.h"
#include "core/Money.h"
#include "core/Numbers.h"
#include "core/RegistryValues.h"
#include "core/XBQuery.h"
#include "platform/db/Gbk.h"
#include "platform/system/Exceptions.h"
#include "platform/ui/Guard.h"

#include <QApplication>
#include <QScopeGuard>
#include <QTimer>

namespace {
// Stores the caller's number in the new call row; a number too long for its column is stored
// nowhere, and the row's note says so (with the number where the note holds it).
void setCallerNumber(TXBQuery* query, const QString& number) {
    TField* numberField = query->FieldByName(QStringLiteral("PHONE_NUMBER"));
    if (db::gbkLength(number) <= numberField->Size()) {
        numberField->SetAsString(number);
        return;
    }
    TField* note = query->FieldByName(QStringLiteral("TEXT_NOTE"));
    const QString refused = QStringLiteral("来电号码超过%1位，未能保存").arg(numberField->Size());
    const QString withNumber = refused + QStringLiteral("：") + number;
    note->SetAsString(db::gbkLength(withNumber) <= note->Size() ? withNumber : refused);
}
} // namespace

void ShowPhoneDeviceError(int code) {
    static const char* const texts[] = {"读取数据错误", "写入数据错误", "数据帧ID丢失,可能是CPU太忙",
                                        "设备已经被拔掉", "序列号冲突"};
    const unsigned index = unsigned(code);
    ShowInfoMessage(index < 5 ? QString::fromUtf8(texts[index]) : QStringLiteral("未知错误"));
}

TCallerDisplayLink::TCallerDisplayLink(TCallerDisplayHost& h, QObject* parent) : QObject(parent), host(h) {
    setObjectName(QStringLiteral("CallerDisplayLink"));
    const QString repeat = ReadRegistryValue(QStringLiteral("XBPhoneRepeatSeconds")).trimmed();
    if (!repeat.isEmpty()) RepeatSeconds = int(Round(MoneyTextToFloat(repeat)));
}

// The box stays open: the next opening closes it first.
TCallerDisplayLink::~TCallerDisplayLink() {
    delete window.data();
}

bool TCallerDisplayLink::OpenPhoneDevice() {
    const QString failure =
        QStringLiteral("打开润普语音盒失败,请检查设备是否已经插入并安装了驱动,并且没有其它程序已经打开设备");
    if (QNV_OpenDevice(0, 0, 0) <= 0) {
        ShowInfoMessage(failure);
        return false;
    }
    const int channels = QNV_DevInfo(0, 7);
    // A box without a channel can report no call.
    if (channels <= 0) {
        QNV_CloseDevice(255, 0);
        ShowInfoMessage(failure);
        return false;
    }
    ShowInfoMessage(QStringLiteral("润普语音盒初始化设备成功"));
    for (int channel = 0; channel < channels; ++channel) {
        QNV_SetDevCtrl(channel, 12, 0);
        QNV_Event(channel, 30, this, 0, 0, 0);
    }
    return true;
}

bool TCallerDisplayLink::StartCallerDisplay() {
    QNV_CloseDevice(255, 0);
    const bool open = OpenPhoneDevice();
    host.SetStatusPanelText(2, open ? PhoneLinkOpenText : PhoneLinkClosedText);
    if (open) DeliveryPaused = false;
    return open;
}

void TCallerDisplayLink::StopCallerDisplay() {
    QNV_CloseDevice(255, 0);
    host.SetStatusPanelText(2, PhoneLinkClosedText);
}

void TCallerDisplayLink::ShowLinkState(bool open) {
    host.SetStatusPanelText(2, open ? PhoneLinkOpenText : PhoneLinkClosedText);
    host.ShowCallerDisplayIcon(open);
}

bool TCallerDisplayLink::event(QEvent* e) {
    if (e->type() != TCallerDisplayQEvent::EventType) return QObject::event(e);
    if (const auto record = TCallerDisplayEvent::FromRecord(static_cast<TCallerDisplayQEvent*>(e)->Record))
        ui::guarded([&] { HandleCallerDisplayEvent(*record); });
    return true;
}

void TCallerDisplayLink::HandleCallerDisplayEvent(const TCallerDisplayEvent& e) {
    switch (e.EventType) {
    case CallerDisplayEventType::Ring:
        if (QNV_General(e.Channel, 5, 0, 0) == 0) QNV_SetDevCtrl(e.Channel, 2, 0);
        return;
    case CallerDisplayEventType::Hook:
        if (QNV_GetDevCtrl(e.Channel, 30) > 0) QNV_SetDevCtrl(e.Channel, 2, 0);
        return;
    case CallerDisplayEventType::DeviceError:
        ShowPhoneDeviceError(e.EventResult);
        return;
    case CallerDisplayEventType::CallerNumber: {
        const QString number = CallerNumberOf(
            QByteArrayView(e.EventText)
                .first(std::min<qsizetype>(e.EventText.size(), TCallerDisplayEvent::TextSize)));
        const QDateTime now = Clock();
        const bool repeated = number == LastIncomingNumber && lastNumberTime.isValid() &&
                              lastNumberTime.secsTo(now) <= RepeatSeconds;
        if (repeated) return;
        LastIncomingNumber = number;
        lastNumberTime = now;
        if (!number.isEmpty()) IncomingNumbers.append(number);
        return;
    }
    default:
        return;
    }
}

void TCallerDisplayLink::TimerTimer() {
    // While a modal window waits for the operator the calls wait as well: the call window would
    // stand over it and take no click, and what it opens could meet the edit still pending. The
    // status bar tells that they came; they come up when the modal windows have closed.
    const bool modalOpen = QApplication::activeModalWidget() != nullptr;
    if (!modalOpen) tellWaitingCalls(false);
    if (host.StatusPanelText(2) != PhoneLinkOpenText || IncomingNumbers.isEmpty() || DeliveryPaused) return;
    if (modalOpen) {
        tellWaitingCalls(true);
        return;
    }
    QTimer* timer = host.DeliveryTimer();
    const bool wasActive = timer && timer->isActive();
    const auto restart = qScopeGuard([timer, wasActive] {
        if (timer && wasActive) timer->start();
    });
    if (!window) window = new TShowClientPhoneForm(nullptr);
    TXBQuery* query = window->Query;
    // A window that was hidden starts again with an empty list.
    if (!window->isVisible()) query->XBQueryClose();
    if (XBIsEditing(query)) return;
    if (timer) timer->stop();
    deliver();
    ForceFocus(window);
    if (!window->isVisible()) window->show();
}

void TCallerDisplayLink::tellWaitingCalls(bool waiting) {
    if (!waiting) {
        if (panelBeforeWaiting) host.SetStatusPanelText(0, *panelBeforeWaiting);
        panelBeforeWaiting.reset();
        return;
    }
    if (!panelBeforeWaiting) panelBeforeWaiting = host.StatusPanelText(0);
    host.SetStatusPanelText(0, WaitingCallsText.arg(IncomingNumbers.size()).arg(IncomingNumbers.last()));
}

void TCallerDisplayLink::deliver() {
    TXBQuery* query = window->Query;
    if (!query->Active()) {
        query->SetSQL(PhoneSelectNoneSql);
        query->XBQueryOpen();
    }
    const int count = int(IncomingNumbers.size());
    for (int i = 0; i < count && !IncomingNumbers.isEmpty(); ++i) {
        // The operator may have started an edit meanwhile: the rest waits for the next tick.
        if (XBIsEditing(query)) return;
        const QString number = IncomingNumbers.takeFirst();
        const bool saved = ui::guarded([&] {
            query->XBQueryAppend();
            if (!XBIsEditing(query)) throw EAbort();
            setCallerNumber(query, number);
            query->XBQuerySave();
        });
        if (!saved || XBIsEditing(query)) {
            if (XBIsEditing(query)) ui::guarded([&] { query->XBQueryCancel(); });
            IncomingNumbers.prepend(number);
            DeliveryPaused = true;
            return;
        }
        // Posted events (further numbers, repaints) run; the operator's input waits.
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    }
}

void TCallerDisplayLink::CloseIncomingCallWindow() {
    delete window.data();
}
