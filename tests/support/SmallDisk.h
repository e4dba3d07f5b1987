#pragma once
// While it lives, `folder` is a file system of its own with room for `bytes` bytes, holding what
// the folder held: a write past that room fails as on a full disk, for every kind of write. The
// folder is mounted (tmpfs) in a mount namespace of the calling thread's own, so nothing outside
// this test sees it; where that is not permitted (no root), `ready()` is false and says why.
// Ending, it puts what the folder then holds back on the disk below: close the files first.
#include <QString>

class SmallDisk {
public:
    SmallDisk(const QString& folder, qint64 bytes);
    ~SmallDisk();
    SmallDisk(const SmallDisk&) = delete;
    SmallDisk& operator=(const SmallDisk&) = delete;

    bool ready() const { return why.isEmpty(); }
    QString why; // empty when the folder is on the small disk
    // The room still free.
    qint64 free() const;

private:
    QString folder;
    bool mounted = false;
};
