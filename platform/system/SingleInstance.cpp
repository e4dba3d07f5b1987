#include "platform/system/SingleInstance.h"

#include <QCryptographicHash>
#include <QDeadlineTimer>
#include <QDir>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QLockFile>
#include <QThread>
#include <unistd.h>

namespace sys {
namespace {
const QByteArray kActivate = "activate\n";
}

SingleInstance::SingleInstance(QString name, QString databaseFile, QObject* parent)
    : QObject(parent), key(std::move(name)), database(std::move(databaseFile)) {}

SingleInstance::~SingleInstance() {
    if (server) server->close();
    if (lock) lock->unlock();
}

QString SingleInstance::canonicalDatabaseFile(const QString& databaseFile) {
    const QFileInfo file(databaseFile);
    const QString existing = file.canonicalFilePath();
    if (!existing.isEmpty()) return existing;
    // A link to a file not made yet points to where the file will be.
    if (file.isSymLink()) return canonicalDatabaseFile(file.symLinkTarget());
    QDir().mkpath(file.absolutePath());
    const QString dir = QFileInfo(file.absolutePath()).canonicalFilePath();
    return (dir.isEmpty() ? file.absolutePath() : dir) + QLatin1Char('/') + file.fileName();
}

bool SingleInstance::isLockFileName(const QString& fileName, const QString& databaseFileName) {
    return fileName.startsWith(databaseFileName + QStringLiteral(".lock"));
}

QString SingleInstance::lockFile() const {
    return canonicalDatabaseFile(database) + QStringLiteral(".lock");
}

QString SingleInstance::folder() const {
    // The user's runtime folder, else the temporary folder (the user is then part of the tag).
    QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    QByteArray scope = canonicalDatabaseFile(database).toUtf8();
    if (runtime.isEmpty() || !QFileInfo(runtime).isDir()) {
        runtime = QDir::tempPath();
        scope += '\0' + QByteArray::number(uint(getuid()));
    }
    const QByteArray tag = QCryptographicHash::hash(scope, QCryptographicHash::Sha1).toHex().left(16);
    return runtime + QStringLiteral("/vivuzodu-") + QString::fromLatin1(tag);
}

bool SingleInstance::acquire() {
    if (primary) return true;
    lock = std::make_unique<QLockFile>(lockFile());
    // Only a lock whose process is gone counts as stale, however old it is.
    lock->setStaleLockTime(0);
    if (!lock->tryLock(0)) {
        held = lock->error() == QLockFile::LockFailedError;
        lock.reset();
        return false;
    }
    primary = true;
    const QString dir = folder();
    QDir().mkpath(dir);
    QFile::setPermissions(dir, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    const QString socketPath = dir + QLatin1Char('/') + key;
    QLocalServer::removeServer(socketPath);
    server = new QLocalServer(this);
    server->setSocketOptions(QLocalServer::UserAccessOption);
    connect(server, &QLocalServer::newConnection, this, &SingleInstance::onConnection);
    if (!server->listen(socketPath)) qWarning("single instance: cannot listen on %s", qPrintable(socketPath));
    return true;
}

void SingleInstance::onConnection() {
    while (QLocalSocket* s = server->nextPendingConnection()) {
        connect(s, &QLocalSocket::disconnected, s, &QObject::deleteLater);
        connect(s, &QLocalSocket::readyRead, this, [this, s] {
            if (s->readAll().contains(kActivate.trimmed())) emit activationRequested();
            s->disconnectFromServer();
        });
    }
}

bool SingleInstance::notifyRunning(int timeoutMs) const {
    const QString socketPath = folder() + QLatin1Char('/') + key;
    QDeadlineTimer deadline(timeoutMs);
    // The running copy may hold the lock a moment before it listens.
    while (!deadline.hasExpired()) {
        QLocalSocket s;
        s.connectToServer(socketPath);
        if (s.waitForConnected(200)) {
            s.write(kActivate);
            const bool sent = s.waitForBytesWritten(1000);
            s.disconnectFromServer();
            if (s.state() != QLocalSocket::UnconnectedState) s.waitForDisconnected(500);
            return sent;
        }
        QThread::msleep(50);
    }
    return false;
}

} // namespace sys
