#pragma once
// One running copy of the program per database. The first copy holds a lock file beside the
// database file, named after the file's canonical path, so that every way of reaching the same
// file by its name (a symbolic link, a relative home, another runtime folder) meets the same lock.
// While the database file exists it also holds a lock on the file itself (flock), which belongs to
// its device and inode, so that a hard link to the file meets it too. It listens on a local
// server named by the caller ("XB" + the application title) in a folder of the user's runtime
// directory keyed by the file's device and inode (by its canonical path while it does not exist);
// a later copy finds a lock held and tells the running copy, through the server, to come
// forward. When the file is made or replaced later, followFile moves both to it. Nothing else
// is touched.
#include <QObject>
#include <QString>
#include <QStringList>
#include <memory>

class QLocalServer;
class QLockFile;

namespace sys {

class SingleInstance : public QObject {
    Q_OBJECT
public:
    SingleInstance(QString name, QString databaseFile, QObject* parent = nullptr);
    ~SingleInstance() override;

    // True when this copy is (now) the one that runs: it holds the lock and listens. False when
    // another live copy holds it, or the lock cannot be made.
    bool acquire();
    bool isPrimary() const { return primary; }
    // After a refused acquire(): true when another live copy holds the lock, false when the lock
    // file could not be made at all (a folder that cannot be written).
    bool lockHeld() const { return held; }
    // The running copy, after its database file was made or replaced (a restore renames another
    // file over it): the file lock and the listening folder move to the file now at the path.
    void followFile();
    // Asks the running copy to come forward; true when the request was delivered.
    bool notifyRunning(int timeoutMs = 3000) const;

    const QString& name() const { return key; }
    // The lock file: the canonical path of the database file with ".lock" added.
    QString lockFile() const;
    // The folder that holds the server's socket: by the file's device and inode, else by its path.
    QString folder() const;

    // The database file as its canonical path: links and relative parts resolved, also while
    // the file does not exist yet (its folder then does, or is made, also where a link points
    // to a folder not made yet), so every copy gets the same path whichever copy made the folder.
    static QString canonicalDatabaseFile(const QString& databaseFile);
    // True for the lock file of `databaseFileName` and QLockFile's helpers beside it (names only).
    static bool isLockFileName(const QString& fileName, const QString& databaseFileName);

signals:
    // The running copy: another copy asked it to come forward.
    void activationRequested();

private:
    void onConnection();
    // The socket folders a running copy may listen in, the one this copy would use first.
    QStringList folders() const;
    void release();
    // Locks the file at the path by its device and inode; false when another copy holds it.
    bool lockFileItself();
    void listen();
    QString key;
    QString database;
    bool primary = false;
    bool held = false;
    std::unique_ptr<QLockFile> lock;
    int fileLock = -1;         // the database file, locked
    QByteArray lockedIdentity; // its device and inode
    QLocalServer* server = nullptr;
};

} // namespace sys
