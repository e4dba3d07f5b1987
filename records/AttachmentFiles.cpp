/*
 * Keeps one stored copy per record identifier in a single folder and derives viewing and exported
 * copies from it. StoredAttachmentPath is the gate: storing, testing, removing, viewing and
 * exporting take their path from it, and its empty result means that no file is touched.
 * copyReplacing carries the bytes in all three directions, so a failed copy leaves the old target
 * in place. RemoveUnnamedAttachmentCopies works the other way round, from the folder's listing
 * against the identifiers found in the database. The folder path is worked out anew on each call,
 * so a change of BaseDirectory takes effect at once.
 */
#include "records/AttachmentFiles.h"

#include "core/Globals.h"
#include "platform/db/Database.h"
#include "platform/system/Paths.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryFile>

#include <algorithm>
#include <cstdio>
#include <unistd.h>

namespace {
constexpr QFile::Permissions kOwnerFile = QFile::ReadOwner | QFile::WriteOwner;
constexpr QFile::Permissions kOwnerFolder = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner;

// A folder that only this user can change: ours, no link, no access for others.
bool isPrivateFolder(const QString& path) {
    const QFileInfo info(path);
    // isDir answers for the target of a link, so a link to a folder would pass without the
    // separate isSymLink test.
    if (!info.exists() || info.isSymLink() || !info.isDir() || info.ownerId() != ::getuid()) return false;
    const QFile::Permissions others = QFile::WriteGroup | QFile::WriteOther | QFile::ReadGroup |
                                      QFile::ReadOther | QFile::ExeGroup | QFile::ExeOther;
    return !(info.permissions() & others);
}

// `path` (in a private folder), made closed to others when missing; with a trailing "/", empty
// when it is not a private folder.
QString privateSubfolder(const QString& path) {
    // exists() is false for a link whose target is missing. The link test skips mkdir for it, and
    // isPrivateFolder then refuses it.
    if (!QFileInfo(path).exists() && !QFileInfo(path).isSymLink()) {
        if (!QDir().mkdir(path)) return {};
        // mkdir leaves the rights to the umask: 022 gives 0755, which isPrivateFolder refuses, so
        // they are narrowed to 0700. A folder that was there before is only checked, not changed.
        QFile::setPermissions(path, kOwnerFolder);
    }
    return isPrivateFolder(path) ? path + QLatin1Char('/') : QString();
}

// Copies `source` to a new file beside `target` and moves it over `target` once complete. The
// move replaces whatever `target` is (a link included) and leaves it untouched on failure.
bool copyReplacing(const QString& source, const QString& target) {
    const QFileInfo from(source);
    if (!from.isFile()) return false;
    QFile in(source);
    if (!in.open(QIODevice::ReadOnly)) return false;
    const QFileInfo to(target);
    // The new file lies in the target's own folder because rename cannot cross file systems. For
    // target "A1" it is named like ".A1.k3Pq9Z"; until setAutoRemove(false), every return deletes
    // it.
    QTemporaryFile part(to.absolutePath() + QStringLiteral("/.") + to.fileName() + QStringLiteral(".XXXXXX"));
    if (!part.open()) return false;
    char buffer[1 << 16];
    for (;;) {
        const qint64 n = in.read(buffer, sizeof buffer);
        if (n < 0) return false;
        if (n == 0) break;
        if (part.write(buffer, n) != n) return false;
    }
    // flush writes out the buffer while a failure, such as a full disk, can still stop the move.
    // The rights are set before the rename, so the target never appears with wider ones.
    if (!part.flush() || !part.setPermissions(kOwnerFile)) return false;
    part.close();
    // QFile::rename refuses an existing target; std::rename replaces it in one step.
    if (std::rename(QFile::encodeName(part.fileName()).constData(), QFile::encodeName(target).constData()) !=
        0)
        return false;
    part.setAutoRemove(false);
    return true;
}
} // namespace

QString AttachmentFolder() {
    // cleanPath drops a doubled slash: "/srv/app/" gives "/srv/app/DataFile".
    const QString base = BaseDirectory.isEmpty() ? sys::baseDirectory() : BaseDirectory;
    return QDir::cleanPath(base + QStringLiteral("/DataFile"));
}

bool EnsureAttachmentFolder() {
    const QString folder = AttachmentFolder();
    if (QFileInfo(folder).isDir()) return true;
    return QDir().mkpath(folder) && QFileInfo(folder).isDir();
}

bool IsAttachmentRecordId(const QString& recordId) {
    // A slash, dot or quote finds no match. StoredAttachmentPath relies on this to stay inside the
    // folder, AttachmentOrderCondition to put the identifier between quotes.
    static const QRegularExpression id(QStringLiteral("^[A-Za-z0-9]{1,16}$"));
    return id.match(recordId).hasMatch();
}

QString StoredAttachmentPath(const QString& recordId) {
    if (!IsAttachmentRecordId(recordId)) return {};
    return AttachmentFolder() + QLatin1Char('/') + recordId;
}

bool StoredAttachmentExists(const QString& recordId) {
    const QString path = StoredAttachmentPath(recordId);
    return !path.isEmpty() && QFileInfo(path).isFile();
}

QString AttachmentBareName(const QString& path) {
    // lastIndexOf gives -1 for a missing separator, so a bare name is kept whole from position 0.
    // "C:\docs/a.txt" gives "a.txt"; a path ending in a separator gives an empty name.
    const qsizetype cut = std::max(path.lastIndexOf(QLatin1Char('/')), path.lastIndexOf(QLatin1Char('\\')));
    return path.mid(cut + 1);
}

QString AttachmentExtension(const QString& fileName) {
    // Only the last part counts and its case is kept: "scan.tar.Gz" gives ".Gz", while "README"
    // and "notes." give nothing.
    static const QRegularExpression extension(QStringLiteral("\\.([A-Za-z0-9]{1,10})$"));
    const QRegularExpressionMatch m = extension.match(AttachmentBareName(fileName));
    return m.hasMatch() ? QLatin1Char('.') + m.captured(1) : QString();
}

TAttachCopyResult StoreAttachmentCopy(const QString& sourcePath, const QString& recordId) {
    const QString target = StoredAttachmentPath(recordId);
    if (target.isEmpty()) return TAttachCopyResult::Failed;
    if (!EnsureAttachmentFolder()) return TAttachCopyResult::NoFolder;
    return copyReplacing(sourcePath, target) ? TAttachCopyResult::Stored : TAttachCopyResult::Failed;
}

bool RemoveStoredAttachment(const QString& recordId) {
    const QString path = StoredAttachmentPath(recordId);
    if (path.isEmpty()) return true;
    const QFileInfo info(path);
    // A link with a missing target does not exist for QFileInfo but still occupies the name, so it
    // goes on to remove, which deletes the link itself.
    if (!info.exists() && !info.isSymLink()) return true;
    return QFile::remove(path);
}

int RemoveUnnamedAttachmentCopies(TDatabase& database) {
    QSet<QString> named;
    // Every table with one of the two columns counts, whatever entity it belongs to. The set must
    // be complete before the first removal, since a name absent from it marks a copy as unneeded.
    for (const QString& table : database.TableNames())
        for (const db::ColumnInfo& c : database.Columns(table))
            if (c.name == QLatin1String("FILE_RECORD_ID") || c.name == QLatin1String("PICTURE_RECORD_ID")) {
                TStatement st(database, QStringLiteral("SELECT \"%1\" FROM \"%2\"").arg(c.name, table));
                while (st.Step())
                    named.insert(st.Column(0).toString());
            }
    // The identifiers the program gives (a letter prefix and a 12-digit time stamp), and
    // copyReplacing's new file: "." + the record identifier + "." + six letters or digits.
    static const QRegularExpression madeId(QStringLiteral("^[A-Za-z]{0,4}[0-9]{12}$"));
    static const QRegularExpression unfinished(QStringLiteral("^\\.[A-Za-z0-9]{1,16}\\.[A-Za-z0-9]{6}$"));
    int removed = 0;
    const QDir folder(AttachmentFolder());
    // Hidden is needed for the unfinished copies, whose names begin with a dot.
    for (const QFileInfo& f : folder.entryInfoList(QDir::Files | QDir::Hidden | QDir::System)) {
        const QString name = f.fileName();
        // "F240131093000" goes only when no row names it, ".F240131093000.aB3xYz" goes in any
        // case, and "notes.txt" fits neither form and stays.
        const bool orphan =
            madeId.match(name).hasMatch() ? !named.contains(name) : unfinished.match(name).hasMatch();
        if (orphan && QFile::remove(f.absoluteFilePath())) ++removed;
    }
    return removed;
}

QString AttachmentViewFolder() {
    const QString temp = sys::tempDirectory();
    // The parent is tested too, because write access to it is enough to rename a closed subfolder.
    // "attachments" is appended without a separator, so the temporary path has to end in one.
    return isPrivateFolder(temp) ? privateSubfolder(temp + QStringLiteral("attachments")) : QString();
}

QString AttachmentViewName(const QString& recordId, const QString& title) {
    const QString name = AttachmentBareName(title);
    // copyReplacing writes "." + name + ".XXXXXX" beside the copy: that too must be a valid name.
    constexpr int kLongestName = 255 - 8;
    // The limit counts encoded bytes, not characters: in UTF-8 a title of 82 Chinese characters at
    // 3 bytes each takes 246 and fits in 247, one of 83 takes 249 and does not.
    const bool usable =
        !name.isEmpty() && name != QLatin1String(".") && name != QLatin1String("..") &&
        QFile::encodeName(name).size() <= kLongestName &&
        std::none_of(name.begin(), name.end(), [](QChar c) { return c.category() == QChar::Other_Control; });
    return usable ? name : recordId + AttachmentExtension(title);
}

QString MakeAttachmentViewCopy(const QString& recordId, const QString& title) {
    const QString source = StoredAttachmentPath(recordId);
    const QString parent = AttachmentViewFolder();
    if (source.isEmpty() || parent.isEmpty()) return {};
    // One folder per record, so that copies of equal names from different records never meet.
    const QString folder = privateSubfolder(parent + recordId);
    if (folder.isEmpty()) return {};
    const QString target = folder + AttachmentViewName(recordId, title);
    return copyReplacing(source, target) ? target : QString();
}

bool ExportAttachmentCopy(const QString& recordId, const QString& targetPath) {
    const QString source = StoredAttachmentPath(recordId);
    // The folder of `targetPath` must exist already, as the new file is opened there. The exported
    // file also gets copyReplacing's owner-only rights.
    return !source.isEmpty() && !targetPath.isEmpty() && copyReplacing(source, targetPath);
}
