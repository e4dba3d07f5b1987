#pragma once
// While it lives, the disk under SQLite has no space left: a write past a file's end, a truncate
// that grows a file and a new page of a shared-memory index fail as on a full disk, while bytes
// a file already has can still be rewritten. With `gone` set no file opens at all; with
// `failing` set every write, truncate and sync fails with an I/O error, as on a disk that went
// read-only or away. Given a folder, only the files below it are on that disk (SQLite's nameless
// temporary files are not). Affects the connections opened while it lives (it is the default
// file system of SQLite meanwhile).
#include <QString>

class FullDisk {
public:
    explicit FullDisk(const QString& folder = {});
    ~FullDisk();
    FullDisk(const FullDisk&) = delete;
    FullDisk& operator=(const FullDisk&) = delete;

    // Set while it lives; cleared, the disk takes writes again for a while.
    static inline bool full = false;
    static inline bool gone = false;
    static inline bool failing = false;
};
