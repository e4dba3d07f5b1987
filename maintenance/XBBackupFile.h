#pragma once
// Writes a set of files into one compressed backup archive (split into numbered volumes on a
// floppy drive) and restores them. Runs on the caller's thread and lets window messages be
// handled after every chunk, so a progress window stays live.
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

class QFile;
class QIODevice;

class TXBBackupFile {
public:
    enum TBackupMode { bmAll, bmIncremental };
    enum TCompressionLevel { clFastest, clNone, clDefault, clMax };
    enum TRestoreMode { rmAll, rmNoOverwrite, rmNewer, rmExisting, rmExistingNewer };

    // `percent` 0..100; setting `Continue` to false stops the run.
    using TProgressEvent = std::function<void(const QString& fileName, int percent, bool& Continue)>;
    // Volume `diskId` is wanted; without a handler the operator is asked.
    using TNeedDiskEvent = std::function<void(int diskId, bool& Continue)>;
    // `fileName` is the name the entry gets inside the target folder (it may be changed to
    // another plain file name); `dosDate` the archived time stamp.
    using TRestoreFileEvent = std::function<void(QString& fileName, qint32 dosDate, bool& doRestore)>;
    // Without a handler the error text is shown in an error box.
    using TBackupErrorEvent = std::function<void(int error, const QString& text)>;
    // Called once the whole archive read back sound, with the folder holding the restored files,
    // before any of them replaces a file of the target; false leaves the target as it was and
    // makes the run fail without a message. A file it adds to the folder is put in place with the
    // restored ones.
    using TCheckRestoredEvent = std::function<bool(const QString& stagedFolder)>;

    // Error codes of a run.
    enum ErrorCode {
        ErrReadFile = 1,
        ErrOverwrite = 2,
        ErrReadArchive = 3,
        ErrWriteArchive = 4,
        ErrInvalidArchive = 5,
        ErrCompression = 6,
        ErrFileListTemp = 7
    };
    static QString errorText(int code);

    // Archive name that writes to BackupStream / reads from RestoreStream.
    static const QString StreamName; // ":STREAM"
    // Size limit of one volume on a floppy drive.
    static constexpr qint32 FloppySize = 1400000;

    TXBBackupFile();
    ~TXBBackupFile();
    TXBBackupFile(const TXBBackupFile&) = delete;
    TXBBackupFile& operator=(const TXBBackupFile&) = delete;

    QString Version() const { return QStringLiteral("5.00"); }
    TBackupMode BackupMode() const { return backupMode; }
    // Switching to bmIncremental also sets SetArchiveFlag.
    void setBackupMode(TBackupMode mode);

    QString BackupTitle;
    TCompressionLevel CompressionLevel = clFastest;
    TRestoreMode RestoreMode = rmAll;
    qint32 MaxSize = 0; // replaced by every BackupFiles
    bool SetArchiveFlag = false;
    bool RestoreFullPath = false; // kept with the settings; nothing reads it
    bool SaveFileID = false;
    TProgressEvent OnProgress;
    TNeedDiskEvent OnNeedDisk;
    TRestoreFileEvent OnRestoreFile;
    TBackupErrorEvent OnError;
    TCheckRestoredEvent OnCheckRestored;
    QIODevice* BackupStream = nullptr;  // owned by the caller
    QIODevice* RestoreStream = nullptr; // owned by the caller

    // Spec: a folder (IsFolder: every file directly in it), or a file pattern with
    // wildcards, optionally ending in " /s" to take matching files of all subfolders too.
    // True only when the archive was written to its end mark.
    bool BackupFiles(const QString& Spec, const QString& ArchiveName, bool IsFolder);

    // Restores every selected entry into TargetDir under its own file name. Nothing in the
    // target changes unless the whole archive read back sound. False when the archive does not
    // exist, the run stopped or an error code was reported; an unreadable header, a bad marker,
    // an unsafe entry name or an archive cut short throws Exception with its message.
    bool RestoreFiles(const QString& ArchiveName, const QString& TargetDir);

    // What restores cut off by a kill left beside `TargetDir`: a staging folder holding its
    // commit mark is finished (its staged files replace the target's), one without the mark is
    // undone (the files it had set aside go back); each folder is removed once settled.
    struct TSettledRestores {
        int Finished = 0;
        int Undone = 0;
        int Abandoned = 0;     // nothing left to finish or undo
        QStringList Remaining; // folders that could not be settled, kept as they are
    };
    static TSettledRestores SettleCutOffRestores(const QString& TargetDir);
    // Makes `copy` a second name of `file`, taking no room (a copy where the file system has no
    // hard links).
    static bool KeepAside(const QString& file, const QString& copy);

    // Run state of the last call.
    int errorCode() const { return error; }
    QString currentFileName() const { return currentFile; }
    qint32 totalSize() const { return qint32(totalBytes); }
    qint32 bytesProcessed() const { return qint32(processed); }
    qint32 headerFileCount() const { return fileCount; }
    int filesDone() const { return done; }
    int volumeNumber() const { return volume; }

private:
    struct Writer;
    struct Reader;

    void AddMatchingFiles(const QString& pattern, const QString& archivePath, QStringList& collected);
    static QStringList FindFolderFiles(const QString& dir, const QString& mask, bool folders);
    void WriteFileChunks(Writer& w, QFile& source, qint64& remaining);
    bool ReadFileChunks(Reader& r, QIODevice* dest);
    bool restoreSection(Reader& r, const QString& staged, qint32 date, bool append);
    void ReportBackupError(int code);

    void progress(const QString& fileName, int percent);
    int percentDone() const;
    bool askForDisk(int diskId, const QString& shown);
    void fail(int code);

    TBackupMode backupMode = bmAll;
    bool Continue = true;
    int error = 0;
    QString currentFile;
    qint64 totalBytes = 0;
    qint64 processed = 0;
    qint32 fileCount = 0;
    int done = 0;
    int volume = 1;
};
