#include "platform/system/SingleInstance.h"

#include <QCryptographicHash>
#include <QDeadlineTimer>
#include <QDir>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QLockFile>
#include <QThread>
#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace sys {
namespace {
const QByteArray kActivate = "activate\n";

// The file's device and inode ("dev:ino"), empty when it does not exist.
QByteArray fileIdentity(const QString& file) {
    struct stat st {};
    if (::stat(QFile::encodeName(file).constData(), &st) != 0) return {};
    return QByteArray::number(qulonglong(st.st_dev)) + ':' + QByteArray::number(qulonglong(st.st_ino));
}

// The socket folder of one key: the user's runtime folder, else the temporary folder (the user is
// then part of the tag).
QString folderOf(QByteArray scope) {
    QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (runtime.isEmpty() || !QFileInfo(runtime).isDir()) {
        runtime = QDir::tempPath();
        scope += '\0' + QByteArray::number(uint(getuid()));
    }
    const QByteArray tag = QCryptographicHash::hash(scope, QCryptographicHash::Sha1).toHex().left(16);
    return runtime + QStringLiteral("/vivuzodu-") + QString::fromLatin1(tag);
}
} // namespace

SingleInstance::SingleInstance(QString name, QString databaseFile, QObject* parent)
    : QObject(parent), key(std::move(name)), database(std::move(databaseFile)) {}

SingleInstance::~SingleInstance() {
    if (server) server->close();
    release();
}

void SingleInstance::release() {
    if (fileLock >= 0) {
        ::flock(fileLock, LOCK_UN);
        ::close(fileLock);
        fileLock = -1;
    }
    lockedIdentity.clear();
    if (lock) lock->unlock();
    lock.reset();
}

namespace {
// Links followed before a path counts as unresolvable (a loop).
constexpr int kMaxLinks = 40;

// The canonical path of the folder `dir`, made when it does not exist, also where a link on the
// way points to a folder not made yet: the same path whether this copy or another makes it.
QString canonicalFolder(const QString& dir, int links) {
    const QFileInfo info(dir);
    if (const QString existing = info.canonicalFilePath(); !existing.isEmpty()) return existing;
    if (info.isSymLink())
        return links < kMaxLinks ? canonicalFolder(info.symLinkTarget(), links + 1) : info.absoluteFilePath();
    const QString parent = info.absolutePath();
    if (parent == info.absoluteFilePath()) return parent;
    const QString folder = canonicalFolder(parent, links) + QLatin1Char('/') + info.fileName();
    // Another copy may make it at the same moment.
    QDir().mkdir(folder);
    const QString made = QFileInfo(folder).canonicalFilePath();
    return made.isEmpty() ? folder : made;
}

QString canonicalFile(const QString& databaseFile, int links) {
    const QFileInfo file(databaseFile);
    const QString existing = file.canonicalFilePath();
    if (!existing.isEmpty()) return existing;
    // A link to a file not made yet points to where the file will be.
    if (file.isSymLink() && links < kMaxLinks) return canonicalFile(file.symLinkTarget(), links + 1);
    return canonicalFolder(file.absolutePath(), links) + QLatin1Char('/') + file.fileName();
}
} // namespace

QString SingleInstance::canonicalDatabaseFile(const QString& databaseFile) {
    return canonicalFile(databaseFile, 0);
}

bool SingleInstance::isLockFileName(const QString& fileName, const QString& databaseFileName) {
    return fileName.startsWith(databaseFileName + QStringLiteral(".lock"));
}

QString SingleInstance::lockFile() const {
    return canonicalDatabaseFile(database) + QStringLiteral(".lock");
}

QString SingleInstance::folder() const {
    return folders().constFirst();
}

QStringList SingleInstance::folders() const {
    const QString file = canonicalDatabaseFile(database);
    QStringList out;
    if (const QByteArray identity = fileIdentity(file); !identity.isEmpty())
        out << folderOf("file " + identity);
    // A copy that started before the file existed listens by the path.
    out << folderOf(file.toUtf8());
    return out;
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
    if (!lockFileItself()) {
        held = true;
        release();
        return false;
    }
    primary = true;
    listen();
    return true;
}

// The file itself, by its device and inode: a hard link names it otherwise. The descriptor stays
// open while the guard lives (closing one would drop this process's record locks on the file,
// the database engine's among them); one on a file no longer at the path is closed.
bool SingleInstance::lockFileItself() {
    const QString file = canonicalDatabaseFile(database);
    const QByteArray identity = fileIdentity(file);
    if (identity.isEmpty() || identity == lockedIdentity) return true;
    const int fd = ::open(QFile::encodeName(file).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return true;
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const bool busy = errno == EWOULDBLOCK;
        ::close(fd);
        return !busy;
    }
    if (fileLock >= 0) {
        ::flock(fileLock, LOCK_UN);
        ::close(fileLock);
    }
    fileLock = fd;
    lockedIdentity = identity;
    return true;
}

void SingleInstance::listen() {
    const QString dir = folder();
    const QString socketPath = dir + QLatin1Char('/') + key;
    if (server && server->fullServerName() == socketPath && server->isListening()) return;
    if (server) {
        server->close();
        server->deleteLater();
    }
    QDir().mkpath(dir);
    QFile::setPermissions(dir, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QLocalServer::removeServer(socketPath);
    server = new QLocalServer(this);
    server->setSocketOptions(QLocalServer::UserAccessOption);
    connect(server, &QLocalServer::newConnection, this, &SingleInstance::onConnection);
    if (!server->listen(socketPath)) qWarning("single instance: cannot listen on %s", qPrintable(socketPath));
}

void SingleInstance::followFile() {
    if (!primary) return;
    lockFileItself();
    listen();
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
    const QStringList candidates = folders();
    QDeadlineTimer deadline(timeoutMs);
    // The running copy may hold the lock a moment before it listens.
    while (!deadline.hasExpired()) {
        for (const QString& dir : candidates) {
            QLocalSocket s;
            s.connectToServer(dir + QLatin1Char('/') + key);
            if (s.waitForConnected(200)) {
                s.write(kActivate);
                const bool sent = s.waitForBytesWritten(1000);
                s.disconnectFromServer();
                if (s.state() != QLocalSocket::UnconnectedState) s.waitForDisconnected(500);
                return sent;
            }
        }
        QThread::msleep(50);
    }
    return false;
}

} // namespace sys
