#pragma once
// The caller-ID modem on a serial port as the caller display box: one channel. Opening opens the
// port and sends the modem's set-up commands (each must answer OK); afterwards every line holding
// "NMBR = <number>" (wherever the tag stands on it) becomes a caller-number event (type 4) with the number as
// its text, a withheld or out-of-area number ("P", "O") an event with an empty text, and port errors become
// device-error events (type 199): a read error code 0, a write error 1, a vanished port 3 (the
// port is closed then), any other -1. The ring and hook controls of the box are answered so that
// the program's reactions to them do nothing.
#include "platform/phone/PhoneDevice.h"

#include <QStringList>

class QSerialPort;

class TSerialPhoneDevice : public TPhoneDevice {
public:
    // `initCommands` empty: "ATZ" and "AT+VCID=1".
    explicit TSerialPhoneDevice(QString portName, QStringList initCommands = {}, int answerMs = 2000);
    ~TSerialPhoneDevice() override;

    int OpenDevice(int kind, int value, int option) override;
    int CloseDevice(int kind, int value) override;
    int DevInfo(int channel, int what) override;

    bool IsOpen() const;
    const QString& PortName() const { return portName; }

private:
    void readLines();
    void takeLine(const QByteArray& line);
    void portError(int error);
    bool hungUp() const;
    void unplugged();

    QString portName;
    QStringList initCommands;
    int answerMs;
    std::unique_ptr<QSerialPort> port;
    QByteArray pending;
    QByteArray answer; // "OK" or "ERROR" while a set-up command waits
    bool settingUp = false;
};
