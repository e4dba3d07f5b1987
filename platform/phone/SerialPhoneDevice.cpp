/*
 * Turns the text lines of a serial modem into caller display events. Opening runs a blocking
 * exchange of set-up commands; incoming bytes go through readLines, which cuts them into lines for
 * takeLine, and that treats a line as a set-up answer while settingUp is true and as possible
 * caller data afterwards. Port errors take a second path through portError. Both paths post on
 * channel 0, so a receiver has to be registered for that channel to get them.
 */
#include "platform/phone/SerialPhoneDevice.h"

#include <QDeadlineTimer>
#include <QSerialPort>
#include <QTimer>
#include <poll.h>

namespace {
const QByteArray kNumberTag = "NMBR";
}

TSerialPhoneDevice::TSerialPhoneDevice(QString name, QStringList commands, int ms)
    : portName(std::move(name)), initCommands(std::move(commands)), answerMs(ms) {
    if (initCommands.isEmpty()) initCommands = {QStringLiteral("ATZ"), QStringLiteral("AT+VCID=1")};
}

TSerialPhoneDevice::~TSerialPhoneDevice() {
    if (port) port->close();
}

bool TSerialPhoneDevice::IsOpen() const {
    return port && port->isOpen();
}

int TSerialPhoneDevice::OpenDevice(int, int, int) {
    // A second open on an open port succeeds without sending the set-up commands again.
    if (IsOpen()) return 1;
    if (portName.isEmpty()) return 0;
    port = std::make_unique<QSerialPort>(portName);
    port->setBaudRate(QSerialPort::Baud9600);
    if (!port->open(QIODevice::ReadWrite)) {
        port.reset();
        return 0;
    }
    // Connected before the first command goes out: waitForReadyRead emits readyRead, and only the
    // readLines call made from there can fill answer.
    QObject::connect(port.get(), &QSerialPort::readyRead, [this] { readLines(); });
    settingUp = true;
    bool ok = true;
    for (const QString& command : initCommands) {
        answer.clear();
        port->write(command.toLatin1() + "\r");
        // One deadline covers writing a command and waiting for its answer: with 2000 ms, 300
        // spent on writing leave 1700 for the answer.
        const QDeadlineTimer deadline(answerMs);
        while (port->bytesToWrite() > 0 && !deadline.hasExpired())
            if (!port->waitForBytesWritten(int(deadline.remainingTime()))) break;
        // A wake-up may bring just an echo or half a line, so the wait goes on until takeLine has
        // stored an answer.
        while (answer.isEmpty() && !deadline.hasExpired() && port->isOpen())
            port->waitForReadyRead(int(deadline.remainingTime()));
        if (answer != "OK") {
            ok = false;
            break;
        }
    }
    settingUp = false;
    if (!ok) {
        port->close();
        port.reset();
        return 0;
    }
    // Connected only after set-up, so a failed opening is told by the result 0 and posts no
    // device-error event.
    QObject::connect(port.get(), &QSerialPort::errorOccurred,
                     [this](QSerialPort::SerialPortError e) { portError(int(e)); });
    return 1;
}

int TSerialPhoneDevice::CloseDevice(int kind, int value) {
    if (port) {
        port->disconnect();
        port->close();
        port.reset();
    }
    // Half a line left from this connection must not be joined to the first bytes of the next one.
    pending.clear();
    return TPhoneDevice::CloseDevice(kind, value);
}

int TSerialPhoneDevice::DevInfo(int, int) {
    return IsOpen() ? 1 : 0;
}

void TSerialPhoneDevice::readLines() {
    if (!port) return;
    pending += port->readAll();
    for (;;) {
        // CR and LF each end a line, so CR LF gives an extra empty line, dropped below. Bytes
        // after the last terminator wait in pending: "NMBR = 12" and later "34\r" make one line.
        qsizetype end = -1;
        for (qsizetype i = 0; i < pending.size() && end < 0; ++i)
            if (pending[i] == '\r' || pending[i] == '\n') end = i;
        if (end < 0) break;
        const QByteArray line = pending.left(end).trimmed();
        pending.remove(0, end + 1);
        if (!line.isEmpty()) takeLine(line);
    }
}

void TSerialPhoneDevice::takeLine(const QByteArray& line) {
    if (settingUp) {
        if (line == "OK" || line == "ERROR") answer = line;
        return;
    }
    // The tag wherever it stands: line noise may come before it.
    const qsizetype tag = line.indexOf(kNumberTag);
    if (tag < 0) return;
    const QByteArray rest = line.mid(tag + kNumberTag.size()).trimmed();
    if (!rest.startsWith('=')) return;
    // Withheld ("P") and out-of-area ("O") calls carry no number; of any other the telephone
    // characters, so a stray byte (a NUL too) never cuts the number short in the event's text.
    const QByteArray value = rest.mid(1).trimmed();
    const QByteArray number = value == "P" || value == "O" ? QByteArray() : TelephoneCharacters(value);
    PostEvent(0, CallerDisplayEventType::CallerNumber, 0, number);
}

// A poll with timeout 0 returns at once, and it reports hang-up and error flags although just
// POLLIN is asked for.
bool TSerialPhoneDevice::hungUp() const {
    if (!port || port->handle() < 0) return true;
    pollfd p{port->handle(), POLLIN, 0};
    return poll(&p, 1, 0) > 0 && (p.revents & (POLLHUP | POLLERR | POLLNVAL));
}

// Reported once; the port is closed once the signal that told has returned.
void TSerialPhoneDevice::unplugged() {
    port->disconnect();
    PostEvent(0, CallerDisplayEventType::DeviceError, 3);
    // The port is the timer's context object, so the delayed close is dropped if CloseDevice
    // destroys the port first.
    QTimer::singleShot(0, port.get(), [this] {
        if (port) port->close();
    });
}

void TSerialPhoneDevice::portError(int error) {
    switch (QSerialPort::SerialPortError(error)) {
    case QSerialPort::NoError:
    case QSerialPort::TimeoutError:
        return;
    case QSerialPort::ReadError:
        // A line that hung up reads nothing: the port is gone, not a bad read.
        if (hungUp()) {
            unplugged();
            return;
        }
        PostEvent(0, CallerDisplayEventType::DeviceError, 0);
        return;
    case QSerialPort::WriteError:
        PostEvent(0, CallerDisplayEventType::DeviceError, 1);
        return;
    case QSerialPort::ResourceError:
        unplugged();
        return;
    default:
        PostEvent(0, CallerDisplayEventType::DeviceError, -1);
        return;
    }
}
