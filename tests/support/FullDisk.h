#pragma once
// While it lives, the disk under SQLite has no space left: a write past a file's end, a truncate
// that grows a file and a new page of a shared-memory index fail as on a full disk, while bytes
// a file already has can still be rewritten. With `gone` set no file opens at all. Affects the
// connections opened while it lives (it is the default file system of SQLite meanwhile).
class FullDisk {
public:
    FullDisk();
    ~FullDisk();
    FullDisk(const FullDisk&) = delete;
    FullDisk& operator=(const FullDisk&) = delete;

    static inline bool gone = false;
};
