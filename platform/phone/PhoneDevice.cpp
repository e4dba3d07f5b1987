/*
 * Sends the QNV_ functions to one device shared by the whole process, chosen from the registry on
 * first use unless SetPhoneDevice installed one before. Event stores a receiver for a channel;
 * PostEvent packs an event into a fixed-layout record and queues it for that receiver. FromRecord
 * unpacks such a record, and CallerNumberOf takes the number out of its text.
 */
#include "platform/phone/PhoneDevice.h"

#include "platform/phone/FakePhoneDevice.h"
#include "platform/phone/SerialPhoneDevice.h"
#include "platform/system/Registry.h"

#include <QCoreApplication>
#include <QtEndian>

namespace {
std::unique_ptr<TPhoneDevice>& current() {
    static std::unique_ptr<TPhoneDevice> device;
    return device;
}

std::unique_ptr<TPhoneDevice> deviceFromRegistry() {
    // Trimming and lower-casing let " Serial " select the serial device; a missing or unknown
    // value ends in the null device.
    const QString kind = sys::registryRead(QStringLiteral("XBPhoneDevice")).trimmed().toLower();
    if (kind == QLatin1String("serial"))
        return std::make_unique<TSerialPhoneDevice>(
            sys::registryRead(QStringLiteral("XBPhonePort")).trimmed());
    if (kind == QLatin1String("fake")) return std::make_unique<TFakePhoneDevice>();
    return std::make_unique<TNullPhoneDevice>();
}
} // namespace

QByteArray TelephoneCharacters(QByteArrayView text) {
    QByteArray number;
    for (const char c : text)
        if ((c >= '0' && c <= '9') || c == '+' || c == '*' || c == '#' || c == '-') number += c;
    return number;
}

QString CallerNumberOf(QByteArrayView text) {
    // Bytes after the first zero are left out: "123", a zero and "45" give "123", not "12345".
    const qsizetype end = text.indexOf('\0');
    return QString::fromLatin1(TelephoneCharacters(end < 0 ? text : text.first(end)));
}

std::optional<TCallerDisplayEvent> TCallerDisplayEvent::FromRecord(QByteArrayView record) {
    // A longer record is accepted and its extra bytes are ignored.
    if (record.size() < RecordSize) return std::nullopt;
    const char* p = record.data();
    TCallerDisplayEvent e;
    // The offsets and the little-endian order must match ToRecord, whatever the host's byte order.
    e.Channel = qFromLittleEndian<quint16>(p + 2);
    e.EventType = qFromLittleEndian<qint32>(p + 4);
    e.EventResult = qFromLittleEndian<qint32>(p + 12);
    // Copies the full TextSize bytes, zeros included, so the text outlives the record's buffer but
    // still needs cutting at its first zero.
    e.EventText = QByteArray(p + 20, TextSize);
    return e;
}

QByteArray TCallerDisplayEvent::ToRecord() const {
    // Starting from zeros pads a short text and the bytes no field fills. A text of TextSize bytes
    // or more is cut and has no closing zero.
    QByteArray r(RecordSize, '\0');
    char* p = r.data();
    qToLittleEndian<quint16>(Channel, p + 2);
    qToLittleEndian<qint32>(EventType, p + 4);
    qToLittleEndian<qint32>(EventResult, p + 12);
    const QByteArray text = EventText.left(TextSize);
    std::copy(text.begin(), text.end(), p + 20);
    return r;
}

TPhoneDevice::~TPhoneDevice() = default;

int TPhoneDevice::CloseDevice(int, int) {
    receivers.clear();
    return 0;
}
int TPhoneDevice::SetDevCtrl(int, int, int) {
    return 0;
}
int TPhoneDevice::GetDevCtrl(int, int) {
    return 0;
}
int TPhoneDevice::Event(int channel, int, QObject* receiver, int, int, int) {
    // Registered by channel alone; the event kind is ignored here.
    receivers.insert(channel, receiver);
    return 1;
}
int TPhoneDevice::General(int, int, int, int) {
    return 1;
}

bool TPhoneDevice::PostEvent(quint16 channel, int type, int result, const QByteArray& text) {
    QObject* receiver = Receiver(channel);
    if (!receiver) return false;
    TCallerDisplayEvent e;
    e.Channel = channel;
    e.EventType = type;
    e.EventResult = result;
    e.EventText = text;
    // Qt's queue takes ownership of the event and deletes it after delivery. True therefore means
    // queued, not handled.
    QCoreApplication::postEvent(receiver, new TCallerDisplayQEvent(e.ToRecord()));
    return true;
}

TPhoneDevice& CurrentPhoneDevice() {
    // After SetPhoneDevice(nullptr) the next call reads the registry again.
    if (!current()) current() = deviceFromRegistry();
    return *current();
}

void SetPhoneDevice(std::unique_ptr<TPhoneDevice> device) {
    // Destroys the previous device together with its receivers, so references from
    // CurrentPhoneDevice must not be kept across this call, and receivers must register again
    // through Event.
    current() = std::move(device);
}

int QNV_OpenDevice(int kind, int value, int option) {
    return CurrentPhoneDevice().OpenDevice(kind, value, option);
}
int QNV_CloseDevice(int kind, int value) {
    return CurrentPhoneDevice().CloseDevice(kind, value);
}
int QNV_DevInfo(int channel, int what) {
    return CurrentPhoneDevice().DevInfo(channel, what);
}
int QNV_SetDevCtrl(int channel, int control, int value) {
    return CurrentPhoneDevice().SetDevCtrl(channel, control, value);
}
int QNV_GetDevCtrl(int channel, int control) {
    return CurrentPhoneDevice().GetDevCtrl(channel, control);
}
int QNV_Event(int channel, int kind, QObject* receiver, int a, int b, int c) {
    return CurrentPhoneDevice().Event(channel, kind, receiver, a, b, c);
}
int QNV_General(int channel, int what, int a, int b) {
    return CurrentPhoneDevice().General(channel, what, a, b);
}
