/*
 * Limits a folder by mounting a tmpfs of fixed size over it, in a mount namespace private to the
 * thread. The constructor sets the folder's entries aside, mounts, and puts them back; the
 * destructor makes the same round trip in reverse around the unmount. Failures end up as text in
 * `why`.
 */
#include "tests/support/SmallDisk.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cerrno>
#include <cstring>
#include <sched.h>
#include <sys/mount.h>
#include <sys/statvfs.h>

namespace {
// Moves the entries of `from` into `to` (a copy where they are on different file systems).
bool moveEntries(const QString& from, const QString& to) {
    const QDir dir(from);
    for (const QString& name :
         dir.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot)) {
        const QString source = dir.filePath(name), target = to + u'/' + name;
        if (QFile::rename(source, target)) continue;
        // A directory cannot be renamed across file systems, so it is recreated and its entries
        // are moved one by one.
        if (QFileInfo(source).isDir()) {
            if (!QDir().mkpath(target) || !moveEntries(source, target)) return false;
            QDir(source).removeRecursively();
        } else if (!QFile::copy(source, target) || !QFile::remove(source)) {
            return false;
        }
    }
    return true;
}

QString failure(const char* step) {
    // Reads errno, so it has to be called directly after the failing system call.
    return QStringLiteral("%1: %2").arg(QString::fromLatin1(step),
                                        QString::fromLocal8Bit(std::strerror(errno)));
}
} // namespace

SmallDisk::SmallDisk(const QString& folder, qint64 bytes) : folder(folder) {
    // Once per thread: a mount namespace of its own, whose mounts reach no other.
    static thread_local QString isolated = [] {
        if (::unshare(CLONE_NEWNS) != 0) return failure("unshare");
        // A new namespace can inherit shared propagation; making every mount private keeps the
        // later tmpfs from spreading to the parent namespace.
        if (::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0)
            return failure("mount private");
        return QString();
    }();
    if (!isolated.isEmpty()) {
        why = isolated;
        return;
    }
    QTemporaryDir aside;
    // A mount hides what the folder held, so the entries must leave before it.
    if (!aside.isValid() || !moveEntries(folder, aside.path())) {
        why = QStringLiteral("cannot set the folder's entries aside");
        return;
    }
    const QByteArray options = "size=" + QByteArray::number(bytes);
    if (::mount("tmpfs", QFile::encodeName(folder).constData(), "tmpfs", 0, options.constData()) != 0) {
        why = failure("mount tmpfs");
        moveEntries(aside.path(), folder);
        return;
    }
    // Set before the entries return, so the destructor unmounts even when they do not fit and
    // `ready()` is false.
    mounted = true;
    if (!moveEntries(aside.path(), folder)) why = QStringLiteral("the folder's entries do not fit");
}

SmallDisk::~SmallDisk() {
    if (mounted) {
        QTemporaryDir aside;
        aside.setAutoRemove(false);
        // The files exist only in the tmpfs, so they are copied out before the unmount drops it.
        moveEntries(folder, aside.path());
        ::umount2(QFile::encodeName(folder).constData(), MNT_DETACH);
        moveEntries(aside.path(), folder);
        QDir(aside.path()).removeRecursively();
    }
}

qint64 SmallDisk::free() const {
    struct statvfs s {};
    if (::statvfs(QFile::encodeName(folder).constData(), &s) != 0) return -1;
    // Blocks are counted in units of f_frsize: 256 blocks of 4096 bytes are 1048576 bytes free.
    return qint64(s.f_bavail) * qint64(s.f_frsize);
}
