#pragma once
// Backing the database up into the chosen backup folder and restoring it from such a backup.
// The archive is written from a consistent copy of the database taken through SQLite's backup
// interface; a restore replaces the database folder's files only after the archive read back
// whole and its database proved to be a sound database of this program, and keeps the database
// it replaced beside it.
#include <QDateTime>
#include <QString>
#include <exception>
#include <functional>

class TBackupCommandHost;
class TDatabase;

class TBackupCommands {
public:
    TBackupCommands(TDatabase& database, TBackupCommandHost& host) : database(database), host(host) {}

    // The backup at the first showing, after the operator agreed to it.
    void StartupBackup();
    // The backup command, once its right was checked: refused while windows are listed;
    // otherwise closes the incoming-call window and the connection and runs BackupDatabase.
    void BackupCommand();
    // The restore command: system users only, refused while windows are listed; otherwise closes
    // the incoming-call window and the connection and runs RestoreDatabase. True when the
    // database was restored.
    bool RestoreCommand();

    // True when the archive was written. An engine error on the way (a full disk) is shown after
    // the backup's own message; one of the closing checkpoint or the packing does not stop the
    // archive.
    bool BackupDatabase();
    // True when the archive was restored. The database is open again afterwards.
    bool RestoreDatabase();

    // Registry value holding the backup folder.
    static const QString BackupFolderValue; // "XBQorvelData"

private:
    class Progress;
    void startupBackup();
    bool backupDatabase();
    // Runs `step`; an engine error ends it and is kept (the first one) for showStepError.
    void keepEngineError(const std::function<void()>& step);
    // The kept engine error, to the application's error handling.
    void showStepError();
    // Shows the progress window, packs the tables and writes the archive into `folder`;
    // `archiveName` and `moment` receive the archive's name and the time it is named after. A
    // failure closes the progress window and says so.
    bool writeArchive(const QString& folder, Progress& progress, QString& archiveName, QDateTime& moment);
    bool packAndArchive(const QString& folder, QString& archiveName, QDateTime& moment);
    bool copyDatabaseFolder(const QString& toFolder);
    // False for the files of the database folder that are no data: the journals, the lock of the
    // running copy and the copy a restore kept.
    bool isDataFile(const QString& name) const;
    bool restoredDatabaseSound(const QString& stagedFolder) const;
    bool removeStaleJournals() const;
    void closeConnection();
    bool reopen();
    QString documentFolder() const;

    TDatabase& database;
    TBackupCommandHost& host;
    std::exception_ptr stepError;
};
