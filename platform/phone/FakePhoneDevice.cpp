/*
 * Logs each device call with its arguments before answering it from the preset results.
 * CloseDevice and Event then go on to the base class, which keeps the receivers, so Inject reaches
 * only channels registered through Event.
 */
#include "platform/phone/FakePhoneDevice.h"

namespace {
QString call(const char* name, std::initializer_list<QString> args) {
    return QString::fromLatin1(name) + QLatin1Char('(') + QStringList(args).join(QLatin1Char(',')) +
           QLatin1Char(')');
}
QString n(int v) {
    return QString::number(v);
}
} // namespace

int TFakePhoneDevice::OpenDevice(int kind, int value, int option) {
    Calls << call("QNV_OpenDevice", {n(kind), n(value), n(option)});
    return OpenResult;
}
int TFakePhoneDevice::CloseDevice(int kind, int value) {
    Calls << call("QNV_CloseDevice", {n(kind), n(value)});
    // The base forgets the receivers of all channels whatever the arguments, so Inject returns
    // false until Event registers one again.
    return TPhoneDevice::CloseDevice(kind, value);
}
int TFakePhoneDevice::DevInfo(int channel, int what) {
    Calls << call("QNV_DevInfo", {n(channel), n(what)});
    // The same count answers every query, whatever `what` asks for.
    return Channels;
}
int TFakePhoneDevice::SetDevCtrl(int channel, int control, int value) {
    Calls << call("QNV_SetDevCtrl", {n(channel), n(control), n(value)});
    return 1;
}
int TFakePhoneDevice::GetDevCtrl(int channel, int control) {
    Calls << call("QNV_GetDevCtrl", {n(channel), n(control)});
    return GetDevCtrlResult;
}
int TFakePhoneDevice::Event(int channel, int kind, QObject* receiver, int a, int b, int c) {
    Calls << call("QNV_Event", {n(channel), n(kind), QStringLiteral("h"), n(a), n(b), n(c)});
    return TPhoneDevice::Event(channel, kind, receiver, a, b, c);
}
int TFakePhoneDevice::General(int channel, int what, int a, int b) {
    Calls << call("QNV_General", {n(channel), n(what), n(a), n(b)});
    return GeneralResult;
}

bool TFakePhoneDevice::Inject(quint16 channel, int type, int result, const QByteArray& text) {
    // Not logged in Calls. The event is queued, so the receiver sees it only once Qt delivers
    // posted events.
    return PostEvent(channel, type, result, text);
}
