#pragma once
// The caller display box behind the seven QNV_ calls the program makes, with the box's event
// record. A back end (null, fake or serial modem) implements TPhoneDevice; the QNV_ functions call
// the current one. Events reach the program as a TCallerDisplayQEvent posted to the object a
// channel was registered for (QNV_Event), on the main thread, in order, so every back end goes
// through the receiver's one handler.
//
// The current back end is chosen by the registry value "XBPhoneDevice", which the settings window
// does not show: "serial", the caller-ID modem on the port "XBPhonePort"; "fake", the test device;
// anything else the null device, which never opens. Tests put in their own with SetPhoneDevice.
// Main thread only.
#include <QByteArray>
#include <QByteArrayView>
#include <QEvent>
#include <QHash>
#include <QObject>
#include <QPointer>
#include <memory>
#include <optional>

// The message the box posts for a channel's events.
constexpr int CallerDisplayMessage = 3024;

// Event types the program handles; the box may send others.
namespace CallerDisplayEventType {
constexpr int Ring = 1;
constexpr int CallerNumber = 4;
constexpr int Hook = 6;
constexpr int DeviceError = 199;
} // namespace CallerDisplayEventType

// The box's event record, as far as it is read: little-endian, 620 bytes.
struct TCallerDisplayEvent {
    static constexpr int TextSize = 600;
    static constexpr int RecordSize = 20 + TextSize;

    quint16 Channel = 0;
    qint32 EventType = 0;
    qint32 EventResult = 0;
    QByteArray EventText; // CP936, zero-padded to TextSize in a record

    // Reads the fields at offsets 2, 4, 12 and 20; none for a record shorter than RecordSize.
    static std::optional<TCallerDisplayEvent> FromRecord(QByteArrayView record);
    // The record of the event, the text cut or zero-padded to TextSize.
    QByteArray ToRecord() const;
};

// The caller's number in an event text: from its first byte above 32 up to the first NUL (the
// text is a C string in its record), keeping only the characters a telephone number has (digits,
// "+", "*", "#" and "-"), so stray line noise never becomes part of a stored number.
QString CallerNumberOf(QByteArrayView text);
// The characters of `text` a telephone number has, in their order.
QByteArray TelephoneCharacters(QByteArrayView text);

// The posted event: it carries the record, as the box's message points to one.
class TCallerDisplayQEvent : public QEvent {
public:
    static constexpr QEvent::Type EventType = QEvent::Type(CallerDisplayMessage);
    explicit TCallerDisplayQEvent(QByteArray record) : QEvent(EventType), Record(std::move(record)) {}
    const QByteArray Record;
};

// One back end. Arguments and results are the library's 32-bit integers.
class TPhoneDevice {
public:
    virtual ~TPhoneDevice();
    virtual int OpenDevice(int kind, int value, int option) = 0;
    // Harmless when nothing is open; drops every channel's registration.
    virtual int CloseDevice(int kind, int value);
    virtual int DevInfo(int channel, int what) = 0;
    virtual int SetDevCtrl(int channel, int control, int value);
    virtual int GetDevCtrl(int channel, int control);
    // From now on the channel's events are posted to `receiver`.
    virtual int Event(int channel, int kind, QObject* receiver, int a, int b, int c);
    virtual int General(int channel, int what, int a, int b);

    // The receiver of the channel, or null.
    QObject* Receiver(int channel) const { return receivers.value(channel); }

protected:
    // Posts the event to the channel's receiver; nothing when the channel is not registered.
    bool PostEvent(quint16 channel, int type, int result, const QByteArray& text = {});

private:
    QHash<int, QPointer<QObject>> receivers;
};

// The default back end: no box is there, so opening fails.
class TNullPhoneDevice : public TPhoneDevice {
public:
    int OpenDevice(int, int, int) override { return 0; }
    int DevInfo(int, int) override { return 0; }
};

// The current back end, made from the registry at the first call.
TPhoneDevice& CurrentPhoneDevice();
// Puts in another back end (null: the one of the registry again at the next call).
void SetPhoneDevice(std::unique_ptr<TPhoneDevice> device);

int QNV_OpenDevice(int kind, int value, int option);
int QNV_CloseDevice(int kind, int value);
int QNV_DevInfo(int channel, int what);
int QNV_SetDevCtrl(int channel, int control, int value);
int QNV_GetDevCtrl(int channel, int control);
int QNV_Event(int channel, int kind, QObject* receiver, int a, int b, int c);
int QNV_General(int channel, int what, int a, int b);
