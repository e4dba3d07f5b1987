#pragma once
// One running copy of the program per installation. The first copy holds a lock file and a
// local server, both named by the caller ("XB" + the application title); a later copy finds
// the lock held and tells the running copy, through the server, to come forward.
// Lock and server live in a folder of the user's runtime directory that is private to the base
// directory, so separate installations (and tests) never meet. Nothing else is touched.
#include <QObject>
#include <QString>
#include <memory>

class QLocalServer;
class QLockFile;

namespace sys {

class SingleInstance : public QObject {
    Q_OBJECT
public:
    explicit SingleInstance(QString name, QObject* parent = nullptr);
    ~SingleInstance() override;

    // True when this copy is (now) the one that runs: it holds the lock and listens. False when
    // another live copy holds it.
    bool acquire();
    bool isPrimary() const { return primary; }
    // Asks the running copy to come forward; true when the request was delivered.
    bool notifyRunning(int timeoutMs = 3000) const;

    const QString& name() const { return key; }
    // The folder that holds the lock file and the server's socket.
    QString folder() const;

signals:
    // The running copy: another copy asked it to come forward.
    void activationRequested();

private:
    void onConnection();
    QString key;
    bool primary = false;
    std::unique_ptr<QLockFile> lock;
    QLocalServer* server = nullptr;
};

} // namespace sys
