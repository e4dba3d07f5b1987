#pragma once
// A caller-ID modem played on the master side of a pseudo-terminal: the program opens `slave`
// as its serial port; a thread answers every command line (ended by a carriage return) with
// `reply` ("OK" by default, none when empty) and records it; the test writes the modem's lines
// and unplugs the line by closing the master side.
#include <QByteArray>
#include <QString>
#include <atomic>
#include <mutex>
#include <thread>

class PseudoModem {
public:
    explicit PseudoModem(QByteArray reply = "\r\nOK\r\n");
    ~PseudoModem();
    void write(const QByteArray& lines);
    void unplug();
    // The command lines received so far, each followed by "|".
    QByteArray received() const;

    QString slave;

private:
    void answer();

    QByteArray reply;
    int master = -1;
    std::thread answering;
    std::atomic<bool> stop{false};
    mutable std::mutex lock;
    QByteArray commands;
};

// True while this process has the file open.
bool processHasOpen(const QString& path);
