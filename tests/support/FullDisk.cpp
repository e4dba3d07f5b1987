/*
 * Puts a layer named "full-disk" in front of SQLite's default file system, so that writes can be
 * made to fail on demand. The constructor finds the current default, wraps it in `shim` and
 * registers that as the new default. vfsOpen then gives each file a wrapper whose `methods` refuse
 * growth or writing as the static flags say and hand the rest to the real file. `full` and
 * `failing` are read at each call and so act on files already open, while `gone` and the folder
 * are looked at only on opening.
 */
#include "tests/support/FullDisk.h"

#include <QByteArray>
#include <QFile>
#include <QFileInfo>
#include <sqlite3.h>

namespace {

QByteArray scope; // the folder of the disk, with a slash; empty: every file
sqlite3_vfs* real = nullptr;

// SQLite allocates this block, and the real file system's own file object lies directly behind it,
// hence the added szOsFile in the shim's size. `base` must stay first, because SQLite's
// sqlite3_file pointer is cast to File.
struct File {
    sqlite3_file base;
    const char* name; // the database's name, for its shared-memory file
    bool onDisk;
    sqlite3_file* inner() { return reinterpret_cast<sqlite3_file*>(this + 1); }
};

sqlite3_file* inner(sqlite3_file* f) {
    return reinterpret_cast<File*>(f)->inner();
}
bool onDisk(sqlite3_file* f) {
    return reinterpret_cast<File*>(f)->onDisk;
}
bool onDisk(const char* name) {
    return scope.isEmpty() || (name && QByteArray(name).startsWith(scope));
}

int fileClose(sqlite3_file* f) {
    return inner(f)->pMethods->xClose(inner(f));
}
int fileRead(sqlite3_file* f, void* to, int amount, sqlite3_int64 at) {
    return inner(f)->pMethods->xRead(inner(f), to, amount, at);
}
int fileWrite(sqlite3_file* f, const void* from, int amount, sqlite3_int64 at) {
    sqlite3_int64 size = 0;
    if (!onDisk(f)) return inner(f)->pMethods->xWrite(inner(f), from, amount, at);
    if (FullDisk::failing) return SQLITE_IOERR_WRITE;
    // Only bytes past the present end count as growth: in a file of 8192 bytes, 4096 bytes at 4096
    // end at 8192 and pass, while at 8192 they would end at 12288 and get SQLITE_FULL. A size that
    // cannot be read counts as full.
    if (FullDisk::full && (inner(f)->pMethods->xFileSize(inner(f), &size) != SQLITE_OK || at + amount > size))
        return SQLITE_FULL;
    return inner(f)->pMethods->xWrite(inner(f), from, amount, at);
}
int fileTruncate(sqlite3_file* f, sqlite3_int64 size) {
    sqlite3_int64 now = 0;
    if (!onDisk(f)) return inner(f)->pMethods->xTruncate(inner(f), size);
    if (FullDisk::failing) return SQLITE_IOERR_TRUNCATE;
    if (FullDisk::full && (inner(f)->pMethods->xFileSize(inner(f), &now) != SQLITE_OK || size > now))
        return SQLITE_FULL;
    return inner(f)->pMethods->xTruncate(inner(f), size);
}
int fileSync(sqlite3_file* f, int flags) {
    // A full disk still syncs, since that needs no new space.
    if (onDisk(f) && FullDisk::failing) return SQLITE_IOERR_FSYNC;
    return inner(f)->pMethods->xSync(inner(f), flags);
}
int fileSize(sqlite3_file* f, sqlite3_int64* size) {
    return inner(f)->pMethods->xFileSize(inner(f), size);
}
int fileLock(sqlite3_file* f, int lock) {
    return inner(f)->pMethods->xLock(inner(f), lock);
}
int fileUnlock(sqlite3_file* f, int lock) {
    return inner(f)->pMethods->xUnlock(inner(f), lock);
}
int fileReserved(sqlite3_file* f, int* out) {
    return inner(f)->pMethods->xCheckReservedLock(inner(f), out);
}
int fileControl(sqlite3_file* f, int op, void* arg) {
    return inner(f)->pMethods->xFileControl(inner(f), op, arg);
}
int fileSectorSize(sqlite3_file* f) {
    return inner(f)->pMethods->xSectorSize(inner(f));
}
int fileCharacteristics(sqlite3_file* f) {
    return inner(f)->pMethods->xDeviceCharacteristics(inner(f));
}
int shmMap(sqlite3_file* f, int page, int pageSize, int extend, void volatile** out) {
    if (onDisk(f) && FullDisk::failing && extend) return SQLITE_IOERR_SHMSIZE;
    // The index does not grow through fileWrite, so its growth is caught here by the size of the
    // "-shm" file. Page 1 of 32768 bytes needs 65536 bytes there; a shorter or absent file would
    // have to grow.
    if (onDisk(f) && FullDisk::full && extend) {
        const QByteArray shm = QByteArray(reinterpret_cast<File*>(f)->name) + "-shm";
        if (QFileInfo(QString::fromUtf8(shm)).size() < qint64(page + 1) * pageSize)
            return SQLITE_IOERR_SHMSIZE;
    }
    return inner(f)->pMethods->xShmMap(inner(f), page, pageSize, extend, out);
}
int shmLock(sqlite3_file* f, int offset, int n, int flags) {
    return inner(f)->pMethods->xShmLock(inner(f), offset, n, flags);
}
void shmBarrier(sqlite3_file* f) {
    inner(f)->pMethods->xShmBarrier(inner(f));
}
int shmUnmap(sqlite3_file* f, int deleting) {
    return inner(f)->pMethods->xShmUnmap(inner(f), deleting);
}
int fetch(sqlite3_file* f, sqlite3_int64 at, int amount, void** out) {
    return inner(f)->pMethods->xFetch(inner(f), at, amount, out);
}
int unfetch(sqlite3_file* f, sqlite3_int64 at, void* p) {
    return inner(f)->pMethods->xUnfetch(inner(f), at, p);
}

// Version 3 tells SQLite that the shared-memory and memory-mapping entries may be called, so the
// real file must have them too.
const sqlite3_io_methods methods = {3,
                                    fileClose,
                                    fileRead,
                                    fileWrite,
                                    fileTruncate,
                                    fileSync,
                                    fileSize,
                                    fileLock,
                                    fileUnlock,
                                    fileReserved,
                                    fileControl,
                                    fileSectorSize,
                                    fileCharacteristics,
                                    shmMap,
                                    shmLock,
                                    shmBarrier,
                                    shmUnmap,
                                    fetch,
                                    unfetch};

int vfsOpen(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* f, int flags, int* outFlags) {
    auto* file = reinterpret_cast<File*>(f);
    // SQLite calls xClose only when pMethods is set, so it stays null until the real open has
    // succeeded.
    file->base.pMethods = nullptr;
    file->onDisk = onDisk(name);
    if (FullDisk::gone && file->onDisk) return SQLITE_CANTOPEN;
    file->name = name;
    const int rc = real->xOpen(real, name, file->inner(), flags, outFlags);
    if (rc == SQLITE_OK) file->base.pMethods = &methods;
    return rc;
}
int vfsRemove(sqlite3_vfs*, const char* name, int sync) {
    return real->xDelete(real, name, sync);
}
int vfsAccess(sqlite3_vfs*, const char* name, int flags, int* out) {
    return real->xAccess(real, name, flags, out);
}
int vfsFullName(sqlite3_vfs*, const char* name, int size, char* out) {
    return real->xFullPathname(real, name, size, out);
}
int vfsRandomness(sqlite3_vfs*, int size, char* out) {
    return real->xRandomness(real, size, out);
}
int vfsSleep(sqlite3_vfs*, int micro) {
    return real->xSleep(real, micro);
}
int vfsNow(sqlite3_vfs*, double* out) {
    return real->xCurrentTime(real, out);
}
int vfsLastError(sqlite3_vfs*, int size, char* out) {
    return real->xGetLastError ? real->xGetLastError(real, size, out) : 0;
}
int vfsNowInt(sqlite3_vfs*, sqlite3_int64* out) {
    return real->xCurrentTimeInt64(real, out);
}

sqlite3_vfs shim;

} // namespace

FullDisk::FullDisk(const QString& folder) {
    // The slash keeps siblings out: /tmp/a/ does not match /tmp/ab/x.db. The folder must exist, as
    // canonicalFilePath() is empty for a missing one.
    scope = folder.isEmpty() ? QByteArray() : QFile::encodeName(QFileInfo(folder).canonicalFilePath()) + '/';
    // Must come before the registration: afterwards the default is the shim, which would forward
    // to itself without end.
    real = sqlite3_vfs_find(nullptr);
    shim = {2,
            int(sizeof(File)) + real->szOsFile,
            real->mxPathname,
            nullptr,
            "full-disk",
            nullptr,
            vfsOpen,
            vfsRemove,
            vfsAccess,
            vfsFullName,
            nullptr,
            nullptr,
            nullptr,
            nullptr,
            vfsRandomness,
            vfsSleep,
            vfsNow,
            vfsLastError,
            vfsNowInt};
    sqlite3_vfs_register(&shim, 1);
    full = true;
}

// Connections opened earlier go on using the shim, which is static and stays registered; with the
// flags cleared it only passes calls on.
FullDisk::~FullDisk() {
    full = false;
    gone = false;
    failing = false;
    scope.clear();
    sqlite3_vfs_register(real, 1);
}
