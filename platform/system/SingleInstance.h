#pragma once
// One running copy of the program per database. The first copy holds a lock file beside the
// database file, named after the file's canonical path, so that every way of reaching the same
// file (a symbolic link, a relative home, another runtime folder) meets the same lock. It also
// listens on a local server named by the caller ("XB" + the application title) in a folder of
// the user's runtime directory keyed by the same path; a later copy finds the lock held and
// tells the running copy, through the server, to come forward. Nothing else is touched.
#include <QObject>
#include <QString>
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
    // Asks the running copy to come forward; true when the request was delivered.
    bool notifyRunning(int timeoutMs = 3000) const;

    const QString& name() const { return key; }
    // The lock file: the canonical path of the database file with ".lock" added.
    QString lockFile() const;
    // The folder that holds the server's socket.
    QString folder() const;

    // The database file as its canonical path: links and relative parts resolved, also while
    // the file does not exist yet (its folder then does, or is made).
    static QString canonicalDatabaseFile(const QString& databaseFile);
    // True for the lock file of `databaseFileName` and QLockFile's helpers beside it (names only).
    static bool isLockFileName(const QString& fileName, const QString& databaseFileName);

signals:
    // The running copy: another copy asked it to come forward.
    void activationRequested();

private:
    void onConnection();
    QString key;
    QString database;
    bool primary = false;
    bool held = false;
    std::unique_ptr<QLockFile> lock;
    QLocalServer* server = nullptr;
};

} // namespace sys
