#include "maintenance/XBBackupFile.h"

#include "core/Messages.h"
#include "maintenance/BackupArchiveFormat.h"
#include "platform/system/Exceptions.h"
#include "platform/system/FaultPoints.h"
#include "platform/system/Paths.h"
#include "platform/ui/MessageBox.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QTemporaryDir>
#include <QTemporaryFile>
#include <QtEndian>

#include <cstdio>
#include <unistd.h>
#include <vector>

using backup::ChunkSize;

const QString TXBBackupFile::StreamName = QStringLiteral(":STREAM");

namespace {

// Format trouble met while reading; RestoreFiles turns it into a code or a raised error.
struct ShortRead {};
struct BadArchive {};

// Bounds of the lengths a reader believes before allocating.
constexpr qint32 MaxNameLength = 4096;
constexpr qint32 MaxTitleLength = 1 << 20;
// Room one chunk, the closing length and a volume-change entry need at the end of a volume.
constexpr qint64 VolumeReserve = 16484;

const QByteArray DataMarker("EC2\0", 4);
const QByteArray FileListName("FILE:LIST");
const QByteArray NextDiskName("NEXT:DISK");

const char* const InfoCaption = "Information";
const char* const ErrorCaption = "Error";
const char* const DiskPrompt = "请插入一个空白的磁盘%s并且按《确定》按钮继续。";

int zlibLevel(TXBBackupFile::TCompressionLevel level) {
    switch (level) {
    case TXBBackupFile::clNone:
        return 0;
    case TXBBackupFile::clDefault:
        return -1;
    case TXBBackupFile::clMax:
        return 9;
    case TXBBackupFile::clFastest:
        break;
    }
    return 1;
}

void handleWindowMessages() {
    if (QCoreApplication::instance()) QCoreApplication::processEvents();
}

// Caller paths may use either separator.
QString normalised(QString path) {
    return path.replace(u'\\', u'/');
}

// "A" or "B" when the archive goes to a floppy drive ("A:..." / "B:...").
QChar floppyDrive(const QString& archiveName) {
    if (archiveName.size() < 2 || archiveName.at(1) != u':') return {};
    const QChar drive = archiveName.at(0).toUpper();
    return drive == u'A' || drive == u'B' ? drive : QChar();
}

// The name an archive entry gets inside the target folder: its last path element, after any
// drive or folder part. nullopt for names that could point elsewhere ("..", empty, ".").
std::optional<QString> entryFileName(const QString& stored) {
    const QStringList parts = normalised(stored).split(u'/');
    for (const QString& part : parts) {
        for (const QString& piece : part.split(u':'))
            if (piece == u"..") return std::nullopt;
    }
    QString file = parts.last();
    file = file.mid(file.lastIndexOf(u':') + 1);
    if (file.isEmpty() || file == u"." || file.contains(QChar(0))) return std::nullopt;
    return file;
}

qint32 dosDateOf(const QDateTime& time) {
    return qint32(backup::toDosDateTime(time));
}

// Restored files are written into the "new" folder of a staging folder beside the target
// (".Data-restore-XXXXXX" for "Data") and replace the target's files only when the whole archive
// read back sound. The commit first leaves a mark in the staging folder, then for each file links
// the one it replaces into "old" and renames the new one over it, so the target's file is always
// there, old or new; once all are in place "old" goes, then the mark. A run cut off after the
// mark is finished at the next start, one cut off while undoing (no mark, files in "old") is
// undone; the folder goes once that is done.
const QString StageMark = QStringLiteral("commit");

QString stagePattern(const QString& targetDir) {
    return QStringLiteral(".") + QFileInfo(targetDir).fileName() + QStringLiteral("-restore-");
}

// Renames `from` over `to` in one step; false when `from` stays.
bool renameOver(const QString& from, const QString& to) {
    return std::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) == 0;
}

bool writeMark(const QString& file) {
    QFile mark(file);
    return mark.open(QIODevice::WriteOnly) && mark.flush() && ::fsync(mark.handle()) == 0;
}

// Moves every file of `from` over its namesake in `target`; false when one stays.
bool moveAllOver(const QString& from, const QString& target) {
    bool moved = true;
    for (const QString& name : QDir(from).entryList(QDir::Files | QDir::Hidden | QDir::System))
        moved = renameOver(from + u'/' + name, target + u'/' + name) && moved;
    return moved;
}

class RestoreStage {
public:
    explicit RestoreStage(QString targetDir) : target(std::move(targetDir)) {}

    // Path the entry `name` is staged under; empty when the staging folder cannot be made.
    QString file(const QString& name) {
        if (folder().isEmpty()) return {};
        if (!names.contains(name)) names << name;
        return dir->filePath(QStringLiteral("new/") + name);
    }

    // The folder holding the staged files; empty when it cannot be made.
    QString folder() {
        if (!dir) {
            const QFileInfo t(target);
            QDir().mkpath(t.absolutePath());
            dir = std::make_unique<QTemporaryDir>(t.absolutePath() + u'/' + stagePattern(target) +
                                                  QStringLiteral("XXXXXX"));
            if (!dir->isValid() || !QDir(dir->path()).mkdir(QStringLiteral("new")) ||
                !QDir(dir->path()).mkdir(QStringLiteral("old"))) {
                dir.reset();
                return {};
            }
        }
        return dir->filePath(QStringLiteral("new"));
    }

    // Puts the staged files in place, each in one rename; undoes all on a failure.
    bool commit() {
        if (!dir) return true;
        if (!QDir().mkpath(target)) return false;
        // The files the check added go in after the restored ones.
        for (const QString& name :
             QDir(dir->filePath(QStringLiteral("new"))).entryList(QDir::Files | QDir::Hidden | QDir::System))
            if (!names.contains(name)) names << name;
        for (const QString& name : names) {
            const QFileInfo existing(target + u'/' + name);
            if (existing.isDir() && !existing.isSymLink()) return false;
        }
        const QString mark = dir->filePath(StageMark);
        if (!writeMark(mark)) return false;
        sys::faultAt(QStringLiteral("restore.marked"));
        QStringList replaced, added;
        for (const QString& name : names) {
            const QString dest = target + u'/' + name;
            const QFileInfo existing(dest);
            const bool exists = existing.exists() || existing.isSymLink();
            if (exists && !TXBBackupFile::KeepAside(dest, dir->filePath(QStringLiteral("old/") + name)))
                return rollback(mark, replaced, added);
            sys::faultAt(QStringLiteral("restore.kept"));
            if (!renameOver(dir->filePath(QStringLiteral("new/") + name), dest))
                return rollback(mark, replaced, added);
            (exists ? replaced : added) << name;
            sys::faultAt(QStringLiteral("restore.replaced"));
        }
        // What an undo would put back goes before the mark: a run cut off between the two
        // finds nothing to undo. Where "old" stays, so does the folder, mark and all.
        if (!QDir(dir->filePath(QStringLiteral("old"))).removeRecursively()) {
            dir->setAutoRemove(false);
            return true;
        }
        sys::faultAt(QStringLiteral("restore.cleared"));
        QFile::remove(mark);
        return true;
    }

private:
    // Without the mark a start after a kill undoes what is in "old" too.
    bool rollback(const QString& mark, const QStringList& replaced, const QStringList& added) {
        QFile::remove(mark);
        for (const QString& name : added)
            QFile::remove(target + u'/' + name);
        for (const QString& name : replaced)
            renameOver(dir->filePath(QStringLiteral("old/") + name), target + u'/' + name);
        return false;
    }

    QString target;
    std::unique_ptr<QTemporaryDir> dir;
    QStringList names;
};

} // namespace

struct TXBBackupFile::Writer {
    QFile file;
    // A single-volume archive goes to a temporary name beside it and takes its own name only
    // when complete, so a failed run neither leaves a partial archive nor replaces an earlier one.
    std::unique_ptr<QSaveFile> whole;
    QIODevice* out = nullptr;
    QString name;
    bool failed = false;

    bool open(const QString& fileName, bool volumes) {
        name = fileName;
        if (!volumes) {
            whole = std::make_unique<QSaveFile>(fileName);
            if (!whole->open(QIODevice::WriteOnly)) return false;
            out = whole.get();
            return true;
        }
        file.setFileName(fileName);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) return false;
        out = &file;
        return true;
    }
    // The archive as a whole: put in place when `complete`, else discarded. False when it did
    // not reach its place.
    bool finish(bool complete) {
        if (!whole) return close();
        out = nullptr;
        if (!complete) {
            whole->cancelWriting();
            whole.reset(); // removes the temporary file
            return true;
        }
        const bool placed = whole->commit();
        whole.reset();
        return placed;
    }
    void put(const char* data, qint64 size) {
        if (!failed &&
            (!out || sys::faultAt(QStringLiteral("backup.write"), name) || out->write(data, size) != size))
            failed = true;
    }
    void put(const QByteArray& bytes) { put(bytes.constData(), bytes.size()); }
    void putInt(qint32 value) {
        char b[4];
        qToLittleEndian(value, b);
        put(b, 4);
    }
    qint64 pos() const { return out ? out->pos() : 0; }
    // Closes a volume file (never the caller's stream); false when its data did not reach disk.
    bool close() {
        if (out != &file) return true;
        out = nullptr;
        const bool flushed = file.flush();
        file.close();
        return flushed && file.error() == QFileDevice::NoError;
    }
};

struct TXBBackupFile::Reader {
    QFile file;
    QIODevice* in = nullptr;
    QString name;

    bool open(const QString& fileName) {
        name = fileName;
        file.setFileName(fileName);
        if (!file.open(QIODevice::ReadOnly)) return false;
        in = &file;
        return true;
    }
    void close() {
        if (in == &file) file.close();
        in = nullptr;
    }
    QByteArray readBytes(qint64 size) {
        QByteArray bytes = in ? in->read(size) : QByteArray();
        if (bytes.size() != size) throw ShortRead{};
        return bytes;
    }
    qint32 readInt() { return qFromLittleEndian<qint32>(readBytes(4).constData()); }
    void skip(qint64 size) {
        if (!in) throw ShortRead{};
        if (in->isSequential()) {
            if (in->skip(size) != size) throw ShortRead{};
        } else if (in->pos() + size > in->size() || !in->seek(in->pos() + size)) {
            throw ShortRead{};
        }
    }
};

TXBBackupFile::TXBBackupFile() = default;
TXBBackupFile::~TXBBackupFile() = default;

void TXBBackupFile::setBackupMode(TBackupMode mode) {
    if (mode != backupMode && mode == bmIncremental) SetArchiveFlag = true;
    backupMode = mode;
}

QString TXBBackupFile::errorText(int code) {
    static const char* const texts[] = {"",
                                        "不能读文件",
                                        "覆盖文件失败",
                                        "不能读备份的文件",
                                        "不能写备份的文件",
                                        "无效的备份文件",
                                        "压缩错误",
                                        "不能建立临时文件去保存文件标示"};
    return code > 0 && code < int(std::size(texts)) ? QString::fromUtf8(texts[code]) : QString();
}

void TXBBackupFile::fail(int code) {
    if (error == 0) error = code;
    Continue = false;
}

void TXBBackupFile::progress(const QString& fileName, int percent) {
    if (OnProgress) OnProgress(fileName, percent, Continue);
}

int TXBBackupFile::percentDone() const {
    if (totalBytes <= 0) return 0;
    return int(qBound(qint64(0), processed * 100 / totalBytes, qint64(100)));
}

bool TXBBackupFile::askForDisk(int diskId, const QString& shown) {
    if (OnNeedDisk) {
        OnNeedDisk(diskId, Continue);
        return Continue;
    }
    const ui::MessageRecord box{QString::fromUtf8(InfoCaption),
                                QString::fromUtf8(DiskPrompt).replace("%s", shown), ui::MsgIcon::Information,
                                ui::MsgButtons::OkCancel};
    Continue = ui::showMessage(nullptr, box) == ui::MsgResult::Ok;
    return Continue;
}

void TXBBackupFile::ReportBackupError(int code) {
    const QString text = errorText(code);
    if (OnError) {
        OnError(code, text);
        return;
    }
    ui::showMessage(nullptr, {QString::fromUtf8(ErrorCaption), text, ui::MsgIcon::Error, ui::MsgButtons::Ok});
}

QStringList TXBBackupFile::FindFolderFiles(const QString& dir, const QString& mask, bool folders) {
    QDir d(dir);
    const QDir::Filters filters = folders
                                      ? QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden | QDir::NoSymLinks
                                      : QDir::Files | QDir::Hidden;
    QStringList masks;
    if (!mask.isEmpty()) // "[" is no wildcard in a file pattern
        masks << QString(mask).replace(QStringLiteral("["), QStringLiteral("[[]"));
    return d.entryList(masks, filters, QDir::Name);
}

void TXBBackupFile::AddMatchingFiles(const QString& specIn, const QString& archivePath,
                                     QStringList& collected) {
    QString pattern = specIn.trimmed();
    bool recurse = false;
    // The subfolder switch is " /s" at the end: Unix paths themselves hold "/s".
    if (pattern.size() >= 3 && pattern.endsWith(QStringLiteral("/s"), Qt::CaseInsensitive) &&
        pattern.at(pattern.size() - 3).isSpace()) {
        recurse = true;
        pattern = pattern.left(pattern.size() - 2).trimmed();
    }
    const QFileInfo info(normalised(pattern));
    const QString dir = info.absolutePath();
    QString mask = info.fileName();
    if (mask == u"*.*") mask = QStringLiteral("*");
    if (mask.isEmpty()) return;
    if (recurse) {
        for (const QString& sub : FindFolderFiles(dir, {}, true))
            AddMatchingFiles(dir + u'/' + sub + u'/' + mask + QStringLiteral(" /s"), archivePath, collected);
    }
    for (const QString& name : FindFolderFiles(dir, mask, false)) {
        const QString path = QDir::cleanPath(dir + u'/' + name);
        // There is no archive attribute here: in bmIncremental mode every file counts as changed.
        if (path != archivePath && !collected.contains(path)) collected << path;
    }
}

bool TXBBackupFile::BackupFiles(const QString& Spec, const QString& ArchiveName, bool IsFolder) {
    const bool toStream = ArchiveName == StreamName;
    const QString archiveName = toStream ? ArchiveName : normalised(ArchiveName);
    const QChar drive = floppyDrive(archiveName);
    if (drive.isNull()) {
        MaxSize = 0;
    } else {
        ShowInfoMessage(QStringLiteral("请插入一个空白的软盘到驱动器") + drive);
        MaxSize = FloppySize;
    }

    const QString archivePath = toStream ? QString() : QFileInfo(archiveName).absoluteFilePath();
    QStringList start;
    if (IsFolder) {
        const QString dir = QDir::cleanPath(normalised(Spec));
        for (const QString& name : FindFolderFiles(dir, {}, false))
            start << dir + u'/' + name;
    } else {
        start << Spec;
    }
    QStringList collected;
    for (const QString& pattern : start)
        AddMatchingFiles(pattern, archivePath, collected);

    error = 0;
    Continue = true;
    done = 0;
    volume = 1;
    currentFile.clear();
    progress({}, 0);

    qint64 sum = 0;
    QString fileList;
    for (const QString& path : collected) {
        const QFileInfo info(path);
        if (!info.isFile()) continue;
        sum += info.size();
        if (SaveFileID)
            fileList += path + u'\t' + QString::number(dosDateOf(info.lastModified())) + u'=' +
                        QString::number(info.size()) + QStringLiteral("\r\n");
    }

    QTemporaryFile listFile(sys::tempDirectory() + QStringLiteral("FIDXXXXXX"));
    if (SaveFileID) {
        const auto text = backup::encodeCp936(fileList);
        if (text && listFile.open() && listFile.write(*text) == text->size() && listFile.flush()) {
            listFile.close();
            collected.prepend(listFile.fileName());
            sum += text->size();
        } else {
            fail(text ? ErrFileListTemp : ErrReadFile);
        }
    }
    totalBytes = sum;
    fileCount = qint32(collected.size() - (SaveFileID && Continue ? 1 : 0));

    Writer w;
    if (Continue) {
        const auto title = backup::encodeCp936(BackupTitle);
        if (toStream) w.out = BackupStream;
        if (!title || (toStream ? !BackupStream : !w.open(archiveName, MaxSize != 0))) {
            fail(ErrWriteArchive);
        } else {
            w.putInt(qint32(title->size()));
            w.put(*title);
            w.putInt(qint32(sum)); // the format keeps the low 32 bits
            w.putInt(fileCount);
            if (w.failed) fail(ErrWriteArchive);
        }
    }
    processed = 0;

    for (qsizetype i = 0; i < collected.size() && Continue; ++i) {
        const QString& path = collected.at(i);
        const bool isList = SaveFileID && i == 0;
        if (!QFileInfo(path).isFile()) continue;
        currentFile = path;
        QFile source(path);
        // A path code page 936 cannot write goes in by its file name alone: a restore takes
        // only the file name of an entry anyway.
        auto name = isList ? std::optional<QByteArray>(FileListName) : backup::encodeCp936(path);
        if (!name && !isList) name = backup::encodeCp936(QFileInfo(path).fileName());
        if (!name || !source.open(QIODevice::ReadOnly)) {
            fail(ErrReadFile);
            break;
        }
        w.putInt(qint32(name->size()));
        w.put(*name);
        w.putInt(dosDateOf(source.fileTime(QFileDevice::FileModificationTime)));
        if (w.failed) {
            fail(ErrWriteArchive);
            break;
        }
        // The format carries no file length, so files past 2 GiB go in whole.
        qint64 remaining = source.size();
        do
            WriteFileChunks(w, source, remaining);
        while (remaining > 0 && Continue);
        if (!isList && Continue) ++done;
        // SetArchiveFlag: the file systems here keep no archive attribute to clear.
    }

    if (Continue) {
        w.putInt(0);
        if (w.failed) fail(ErrWriteArchive);
    }
    if (!w.finish(Continue && error == 0)) fail(ErrWriteArchive);
    const bool written = Continue && error == 0;
    if (!listFile.fileName().isEmpty()) listFile.remove();
    progress({}, 100);
    if (error != 0) ReportBackupError(error);
    return written;
}

void TXBBackupFile::WriteFileChunks(Writer& w, QFile& source, qint64& remaining) {
    w.put(DataMarker);
    QByteArray input(ChunkSize, Qt::Uninitialized);
    QByteArray packed;
    const int level = zlibLevel(CompressionLevel);
    while (remaining > 0 && Continue && !w.failed &&
           (MaxSize == 0 || w.pos() < qint64(MaxSize) - VolumeReserve)) {
        const qint64 got = source.read(input.data(), qMin<qint64>(ChunkSize, remaining));
        if (got <= 0) { // unreadable, or the file shrank meanwhile
            fail(ErrReadFile);
            break;
        }
        remaining -= got;
        processed += got;
        const backup::ChunkKind kind = backup::compressChunk(input.constData(), int(got), level, packed);
        if (kind == backup::ChunkKind::Failed) {
            fail(ErrCompression);
            break;
        }
        w.putInt(kind == backup::ChunkKind::Compressed ? qint32(packed.size()) : -qint32(got));
        w.put(packed);
        handleWindowMessages();
        progress(currentFile, percentDone());
    }
    w.putInt(0);
    if (w.failed) {
        fail(ErrWriteArchive);
        return;
    }
    if (remaining <= 0 || !Continue) return;

    // The volume is full: close it with a pointer to the next one.
    ++volume;
    const QString digits = QString::number(volume).rightJustified(3, u'0').right(3);
    w.putInt(NextDiskName.size() + 3);
    w.put(NextDiskName + digits.toLatin1());
    if (!w.close() || w.failed) {
        fail(ErrWriteArchive);
        return;
    }
    if (!askForDisk(volume, QString::number(volume))) return;
    if (!w.open(backup::changeFileExt(w.name, u'.' + digits), true)) fail(ErrWriteArchive);
}

bool TXBBackupFile::ReadFileChunks(Reader& r, QIODevice* dest) {
    const QByteArray marker = r.readBytes(4);
    if (QByteArray(marker.constData(), qstrnlen(marker.constData(), 4)) != "EC2") throw BadArchive{};
    QByteArray plain;
    while (Continue) {
        const qint32 c = r.readInt();
        if (c == 0) break;
        if (c < -ChunkSize || c > ChunkSize) throw BadArchive{};
        const int size = c < 0 ? -c : c;
        if (dest) {
            const QByteArray data = r.readBytes(size);
            if (c > 0) {
                if (!backup::inflateChunk(data.constData(), size, plain)) {
                    fail(ErrCompression);
                    return false;
                }
            } else {
                plain = data;
            }
            if (dest->write(plain) != plain.size()) {
                fail(ErrReadFile);
                return false;
            }
            processed += plain.size();
        } else {
            r.skip(size);
        }
        handleWindowMessages();
        if (dest) progress(currentFile, percentDone());
    }
    return true;
}

// Reads one data section into a staged file and stamps it with the archived date. Any format
// trouble inside it is error code 1.
bool TXBBackupFile::restoreSection(Reader& r, const QString& staged, qint32 date, bool append) {
    QFile out(staged);
    if (!out.open(append ? QIODevice::WriteOnly | QIODevice::Append
                         : QIODevice::WriteOnly | QIODevice::Truncate)) {
        fail(ErrReadFile);
        return false;
    }
    bool ok = false;
    try {
        ok = ReadFileChunks(r, &out);
    } catch (const ShortRead&) {
        fail(ErrReadFile);
    } catch (const BadArchive&) {
        fail(ErrReadFile);
    }
    if (sys::faultAt(QStringLiteral("restore.write"), staged) || !out.flush()) fail(ErrReadFile);
    const QDateTime stamp = backup::fromDosDateTime(quint32(date));
    if (stamp.isValid()) out.setFileTime(stamp, QFileDevice::FileModificationTime);
    out.close();
    return ok && Continue;
}

bool TXBBackupFile::KeepAside(const QString& file, const QString& copy) {
    return ::link(QFile::encodeName(file).constData(), QFile::encodeName(copy).constData()) == 0 ||
           QFile::copy(file, copy);
}

TXBBackupFile::TSettledRestores TXBBackupFile::SettleCutOffRestores(const QString& TargetDir) {
    TSettledRestores settled;
    const QString target = QDir::cleanPath(QFileInfo(normalised(TargetDir)).absoluteFilePath());
    const QDir parent = QFileInfo(target).absoluteDir();
    const QStringList folders = parent.entryList(
        {stagePattern(target) + u'*'}, QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot | QDir::NoSymLinks);
    for (const QString& name : folders) {
        const QString folder = parent.filePath(name);
        const QDir stage(folder);
        const bool marked = QFileInfo(stage.filePath(StageMark)).isFile();
        const QString from = stage.filePath(marked ? QStringLiteral("new") : QStringLiteral("old"));
        const bool changed = !QDir(from).isEmpty(QDir::Files | QDir::Hidden | QDir::System);
        if (changed && (!QDir().mkpath(target) || !moveAllOver(from, target))) {
            settled.Remaining << folder;
            continue;
        }
        QDir(folder).removeRecursively();
        ++(!changed ? settled.Abandoned : marked ? settled.Finished : settled.Undone);
    }
    return settled;
}

bool TXBBackupFile::RestoreFiles(const QString& ArchiveName, const QString& TargetDir) {
    const QString archiveName = ArchiveName == StreamName ? ArchiveName : normalised(ArchiveName);
    // Files are restored only into a folder; the stored paths never choose a place.
    if (TargetDir.trimmed().isEmpty()) return false;
    const QString target = QDir::cleanPath(QFileInfo(normalised(TargetDir)).absoluteFilePath());
    error = 0;
    done = 0;
    volume = 1;
    Continue = true;
    currentFile.clear();

    Reader r;
    if (archiveName == StreamName) {
        if (!RestoreStream) return false;
        r.in = RestoreStream;
    } else {
        if (!QFileInfo(archiveName).isFile()) return false;
        if (!r.open(archiveName)) throw Exception(errorText(ErrReadArchive));
    }

    try {
        const qint32 titleLength = r.readInt();
        if (titleLength < 0 || titleLength > MaxTitleLength) throw ShortRead{};
        r.readBytes(titleLength);
        totalBytes = r.readInt();
        fileCount = r.readInt();
    } catch (const ShortRead&) {
        throw Exception(errorText(ErrReadArchive));
    }
    processed = 0;

    RestoreStage stage(target);
    QString continuing; // staged file whose data goes on in the next volume
    qint32 continuingDate = 0;
    try {
        while (Continue) {
            const qint32 length = r.readInt();
            if (length == 0) break;
            if (length < 0 || length > MaxNameLength) throw BadArchive{};
            const QByteArray raw = r.readBytes(length);

            if (raw.startsWith(NextDiskName)) {
                const QByteArray digits = raw.mid(NextDiskName.size());
                bool numeric = false;
                const int next = digits.toInt(&numeric);
                if (r.in != &r.file || digits.size() != 3 || !numeric) throw BadArchive{};
                r.close();
                QString shown = QString::fromLatin1(digits);
                while (shown.startsWith(u'0'))
                    shown.remove(0, 1);
                if (!askForDisk(next, shown)) break;
                const QString nextName = backup::changeFileExt(r.name, u'.' + QString::fromLatin1(digits));
                while (!QFileInfo(nextName).isFile() && Continue)
                    askForDisk(next, shown);
                if (!Continue) break;
                if (!r.open(nextName)) throw Exception(errorText(ErrReadArchive));
                volume = next;
                if (continuing.isEmpty())
                    ReadFileChunks(r, nullptr);
                else if (!restoreSection(r, continuing, continuingDate, true))
                    break;
                continue;
            }

            const qint32 date = r.readInt();
            const auto stored = backup::decodeCp936(raw);
            const auto fileName = stored ? entryFileName(*stored) : std::nullopt;
            if (!fileName) throw BadArchive{};
            QString name = *fileName;
            const QFileInfo existing(target + u'/' + name);
            const bool exists = existing.exists();
            const bool older = exists && dosDateOf(existing.lastModified()) < date;
            bool doRestore = true;
            switch (RestoreMode) {
            case rmAll:
                break;
            case rmNoOverwrite:
                doRestore = !exists;
                break;
            case rmNewer:
                doRestore = !exists || older;
                break;
            case rmExisting:
                doRestore = exists;
                break;
            case rmExistingNewer:
                doRestore = older;
                break;
            }
            if (raw == FileListName) {
                doRestore = false;
            } else if (OnRestoreFile) {
                OnRestoreFile(name, date, doRestore);
                const auto renamed = entryFileName(name);
                if (!renamed || *renamed != name) doRestore = false;
            }

            continuing.clear();
            if (!doRestore) {
                ReadFileChunks(r, nullptr);
                continue;
            }
            const QString staged = stage.file(name);
            if (staged.isEmpty()) {
                fail(ErrReadFile);
                break;
            }
            currentFile = target + u'/' + name;
            if (!restoreSection(r, staged, date, false)) break;
            ++done;
            continuing = staged;
            continuingDate = date;
        }
    } catch (const ShortRead&) {
        throw Exception(QStringLiteral("Stream read error"));
    } catch (const BadArchive&) {
        throw Exception(errorText(ErrInvalidArchive));
    }
    r.close();

    if (error == 0 && Continue && OnCheckRestored) {
        const QString staged = stage.folder();
        if (staged.isEmpty())
            fail(ErrReadFile);
        else if (!OnCheckRestored(staged))
            Continue = false;
    }
    if (error == 0 && Continue && !stage.commit()) fail(ErrReadFile);
    progress({}, 100);
    if (error != 0) ReportBackupError(error);
    return error == 0 && Continue;
}
