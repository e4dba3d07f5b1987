/*
 * Plays the device end of a pseudo-terminal: a background thread reads the master descriptor, cuts
 * the input at carriage returns, records each line and sends the fixed reply. The recorded lines
 * are shared with the test's thread under a mutex, and an atomic flag ends the loop.
 */
#include "tests/support/PseudoModem.h"

#include <QDir>
#include <QFileInfo>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <unistd.h>

PseudoModem::PseudoModem(QByteArray r) : reply(std::move(r)) {
    master = posix_openpt(O_RDWR | O_NOCTTY);
    // On failure `slave` stays empty and no thread starts, so the empty path tells a caller.
    if (master < 0 || grantpt(master) != 0 || unlockpt(master) != 0) return;
    slave = QString::fromLocal8Bit(ptsname(master));
    answering = std::thread([this] { answer(); });
}

PseudoModem::~PseudoModem() {
    unplug();
}

void PseudoModem::write(const QByteArray& lines) {
    ASSERT_EQ(::write(master, lines.data(), size_t(lines.size())), lines.size());
}

void PseudoModem::unplug() {
    stop = true;
    // Joined before the close, so the thread never polls a closed descriptor. The joinable test
    // and the -1 let the destructor run after a test's own unplug.
    if (answering.joinable()) answering.join();
    if (master >= 0) ::close(master);
    master = -1;
}

QByteArray PseudoModem::received() const {
    std::lock_guard<std::mutex> guard(lock);
    return commands;
}

void PseudoModem::answer() {
    QByteArray line;
    while (!stop) {
        pollfd p{master, POLLIN, 0};
        // The 20 ms timeout bounds how long a stop request waits for the thread.
        if (poll(&p, 1, 20) <= 0 || !(p.revents & POLLIN)) continue;
        char buf[256];
        const ssize_t n = ::read(master, buf, sizeof buf);
        for (ssize_t i = 0; i < n; ++i) {
            if (buf[i] != '\r') {
                line += buf[i];
                continue;
            }
            {
                std::lock_guard<std::mutex> guard(lock);
                commands += line + '|';
            }
            line.clear();
            if (!reply.isEmpty()) (void)!::write(master, reply.data(), size_t(reply.size()));
        }
    }
}

bool processHasOpen(const QString& path) {
    // The links under /proc/self/fd name resolved paths, so the path is resolved before comparing.
    const QString target = QFileInfo(path).canonicalFilePath();
    for (const QFileInfo& fd :
         QDir(QStringLiteral("/proc/self/fd")).entryInfoList(QDir::Files | QDir::System))
        if (fd.symLinkTarget() == target) return true;
    return false;
}
