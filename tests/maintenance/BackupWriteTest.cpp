// Writing archives: the exact bytes, how chunks are stored, the file list, progress and stop.
#include "tests/maintenance/ArchiveFixture.h"

#include "maintenance/BackupArchiveFormat.h"
#include "maintenance/XBBackupFile.h"

#include <QBuffer>
#include <QDir>
#include <QtEndian>

namespace {

// Gives UTF-8, while the archive keeps names in code page 936. The two agree only for ASCII, so
// the expected paths must be ASCII, and Chinese names have to be spelled out as bytes.
QByteArray latin(const QString& s) {
    return s.toUtf8();
}

class BackupWriteTest : public ArchiveTest {
protected:
    // Runs a backup into memory and returns the archive bytes. The buffer dies on return, so
    // BackupStream must be set again before another StreamName backup on the same object. EXPECT
    // is used because the ASSERT macros need a function returning void.
    QByteArray backupToStream(TXBBackupFile& archive, const QString& pattern, bool isFolder = true) {
        QBuffer buffer;
        buffer.open(QIODevice::WriteOnly);
        archive.BackupStream = &buffer;
        EXPECT_TRUE(archive.BackupFiles(pattern, TXBBackupFile::StreamName, isFolder));
        return buffer.data();
    }
};

TEST_F(BackupWriteTest, FolderArchiveMatchesTheLayoutByteForByte) {
    const QByteArray zeros(16384, '\0');
    writeFile("src/empty.dat", {});
    writeFile("src/zeros.dat", zeros);
    writeFile("src/sub/not-taken.dat", "x"); // subfolders are not entered

    TXBBackupFile archive;
    ASSERT_TRUE(archive.BackupFiles(path("src") + "/", path("out.bak"), true));

    // 2009-03-15 10:20:30 local: date (29 << 9 | 3 << 5 | 15), time (10 << 11 | 20 << 5 | 15).
    const quint32 date = 0x3A6F528F;
    // No level is set on the archive below, so the match also pins the default compression to zlib
    // level 1.
    const QByteArray packed = zlibStream(zeros, 1);
    EXPECT_LT(packed.size(), 100);
    ArchiveBytes expected;
    // 16384 is the sum of the uncompressed sizes (0 + 16384) and 2 the number of files. Each
    // file's chunks end with a 0 length, so the empty file has that 0 and no chunk.
    expected.header(16384, 2)
        .name(latin(path("src/empty.dat")))
        .i32(qint32(date))
        .marker()
        .i32(0)
        .name(latin(path("src/zeros.dat")))
        .i32(qint32(date))
        .marker()
        .chunk(packed, true)
        .i32(0)
        .end();
    // Compared as hex so that a mismatch prints readably.
    EXPECT_EQ(readFile("out.bak").toHex(), expected.bytes.toHex());
    EXPECT_EQ(archive.headerFileCount(), 2);
    EXPECT_EQ(archive.filesDone(), 2);
    EXPECT_TRUE(answers.shown().empty());

    // An archive written into the folder it backs up leaves itself out.
    ASSERT_TRUE(archive.BackupFiles(path("src"), path("src/self.bak"), true));
    const ParsedVolume self = parseVolume(readFile("src/self.bak"));
    // empty.dat and zeros.dat. Taking in self.bak would make it 3.
    EXPECT_EQ(self.count, 2);
    ASSERT_EQ(self.entries.size(), 2);
    EXPECT_TRUE(self.endMark);
}

TEST_F(BackupWriteTest, ChunksAreCompressedOrStoredAsTheyFit) {
    const QByteArray random = randomBytes(16384 + 100, 7);
    const QByteArray zeros(16384, '\0');
    struct Case {
        const char* what;
        TXBBackupFile::TCompressionLevel level;
        QByteArray data;
        // Expected length fields in order. A negative one means the chunk is stored raw, a
        // positive one is the size of its zlib stream: 16484 random bytes give -16384 for the full
        // chunk, then a positive size for the last 100 bytes.
        QList<qint32> chunks;
    } cases[] = {
        {"random full chunk", TXBBackupFile::clFastest, random.left(16384), {-16384}},
        {"zeros full chunk", TXBBackupFile::clFastest, zeros, {qint32(zlibStream(zeros, 1).size())}},
        {"short random tail compressed",
         TXBBackupFile::clFastest,
         random,
         {-16384, qint32(zlibStream(random.right(100), 1).size())}},
        {"level 0 full chunk stored", TXBBackupFile::clNone, zeros, {-16384}},
        {"level 0 short chunk is a stream", TXBBackupFile::clNone, zeros.left(100), {111}},
        {"level 9 zeros", TXBBackupFile::clMax, zeros, {qint32(zlibStream(zeros, 9).size())}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Rewrites the same file for each case, so the folder holds exactly one entry.
        writeFile("src/f.dat", c.data);
        TXBBackupFile archive;
        archive.CompressionLevel = c.level;
        const ParsedVolume v = parseVolume(backupToStream(archive, path("src")));
        ASSERT_EQ(v.entries.size(), 1);
        EXPECT_EQ(v.entries[0].chunks, c.chunks);
        // The header total counts bytes before compression, whatever the chunks take up.
        EXPECT_EQ(v.total, c.data.size());
        EXPECT_TRUE(v.endMark);
    }
}

TEST_F(BackupWriteTest, WildcardPatternWithSubfolders) {
    writeFile("src/a.db", "a");
    writeFile("src/b.txt", "b");
    writeFile("src/deep/c.db", "c");
    TXBBackupFile archive;
    QList<QByteArray> names;
    // The loop keeps the temporary volume alive because entries is a plain data member. Reached
    // through a function call, it could be destroyed before the first pass.
    for (const ParsedEntry& e : parseVolume(backupToStream(archive, path("src/*.db") + " /s", false)).entries)
        names << e.name;
    // Subfolders first, then the folder's own files.
    EXPECT_EQ(names, (QList<QByteArray>{latin(path("src/deep/c.db")), latin(path("src/a.db"))}));
    // Without the " /s" suffix the same pattern stays in the top folder, so deep/c.db drops out.
    names.clear();
    for (const ParsedEntry& e : parseVolume(backupToStream(archive, path("src/*.db"), false)).entries)
        names << e.name;
    EXPECT_EQ(names, QList<QByteArray>{latin(path("src/a.db"))});
}

TEST_F(BackupWriteTest, FileListEntryComesFirstAndIsNotCounted) {
    writeFile("src/one.db", "12345");
    writeFile("src/客户资料.db", "abc");
    TXBBackupFile archive;
    archive.SaveFileID = true;
    archive.BackupTitle = QStringLiteral("备份");
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    archive.BackupStream = &buffer;
    ASSERT_TRUE(archive.BackupFiles(path("src"), TXBBackupFile::StreamName, true));
    const QByteArray bytes = buffer.data();
    // Title in code page 936.
    EXPECT_EQ(bytes.left(8).toHex(), QByteArray("04000000b1b8b7dd"));

    const ParsedVolume v = parseVolume(bytes);
    // The list is a third entry, yet the count covers only the two real files.
    EXPECT_EQ(v.count, 2);
    ASSERT_EQ(v.entries.size(), 3);
    EXPECT_EQ(v.entries[0].name, "FILE:LIST");
    // The dot also ends the last hex escape. A hex digit in its place would be read as part of
    // that escape.
    const QByteArray gbkName = latin(path("src/")) + "\xBF\xCD\xBB\xA7\xD7\xCA\xC1\xCF.db";
    EXPECT_EQ(v.entries[2].name, gbkName);

    // The list: path TAB dos-date "=" size CR LF, one line per file, in code page 936.
    const QByteArray listChunk = bytes.mid(bytes.indexOf(QByteArray("EC2\0", 4)) + 4);
    const qint32 c = qFromLittleEndian<qint32>(listChunk.constData());
    ASSERT_GT(c, 0);
    QByteArray plain;
    ASSERT_TRUE(backup::inflateChunk(listChunk.constData() + 4, c, plain));
    // The stamp is written in decimal, here 980374159.
    const QByteArray stamp = QByteArray::number(0x3A6F528F);
    EXPECT_EQ(plain, latin(path("src/one.db")) + "\t" + stamp + "=5\r\n" + gbkName + "\t" + stamp + "=3\r\n");
    // Unlike the count, the total does include the list, at its uncompressed size.
    EXPECT_EQ(v.total, 5 + 3 + plain.size());
    // No FID* file may be left behind in either folder.
    EXPECT_TRUE(QDir(QDir::tempPath()).entryList({"FID*"}).isEmpty() &&
                QDir(home.path()).entryList({"FID*"}).isEmpty());
}

TEST_F(BackupWriteTest, ProgressRunsFromZeroToHundredAndCanStop) {
    writeFile("src/big.dat", randomBytes(5 * 16384, 3));
    TXBBackupFile archive;
    QList<int> seen;
    archive.OnProgress = [&](const QString&, int percent, bool&) { seen << percent; };
    backupToStream(archive, path("src"));
    // One call at the start, one after each of the five chunks at 20% apiece, and a closing 100.
    EXPECT_EQ(seen, (QList<int>{0, 20, 40, 60, 80, 100, 100}));

    // Stopped after the second chunk: no end mark, no error box, result false.
    archive.OnProgress = [](const QString& file, int percent, bool& go) {
        // The flag is passed by reference, so clearing it here stops the backup. With five chunks,
        // 40% is reached after the second.
        if (!file.isEmpty() && percent >= 40) go = false;
    };
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    archive.BackupStream = &buffer;
    EXPECT_FALSE(archive.BackupFiles(path("src"), TXBBackupFile::StreamName, true));
    EXPECT_EQ(archive.errorCode(), 0);
    EXPECT_TRUE(answers.shown().empty());
    // Header, name, date, marker, two stored chunks, the closing 0, and nothing more.
    const QByteArray cut = buffer.data();
    // Random data does not shrink, so each chunk takes a 4-byte length plus 16384 raw bytes. The
    // closing 0 is still written after a stop, which leaves the cut file's chunk list properly
    // ended.
    EXPECT_EQ(cut.size(), 12 + 4 + latin(path("src/big.dat")).size() + 4 + 4 + 2 * (4 + 16384) + 4);
    EXPECT_EQ(cut.right(4), QByteArray(4, '\0'));
}

TEST_F(BackupWriteTest, UnwritableArchiveReportsItsError) {
    writeFile("src/a.db", "a");
    TXBBackupFile archive;
    EXPECT_FALSE(archive.BackupFiles(path("src"), path("missing/folder/out.bak"), true));
    EXPECT_EQ(archive.errorCode(), TXBBackupFile::ErrWriteArchive);
    ASSERT_EQ(answers.shown().size(), 1u);
    EXPECT_EQ(answers.shown()[0].caption, "Error");
    EXPECT_EQ(answers.shown()[0].text, "不能写备份的文件");

    int reported = 0;
    // With a handler set, the error goes to it instead of a message box, so the number of boxes
    // shown stays at 1 below.
    archive.OnError = [&](int code, const QString& text) {
        reported = code;
        EXPECT_EQ(text, "不能写备份的文件");
    };
    EXPECT_FALSE(archive.BackupFiles(path("src"), path("missing/folder/out.bak"), true));
    EXPECT_EQ(reported, TXBBackupFile::ErrWriteArchive);
    EXPECT_EQ(answers.shown().size(), 1u);
}

TEST(BackupFormat, VolumeNamesAndDosTimes) {
    EXPECT_EQ(backup::changeFileExt("d/backup.bak", ".002"), "d/backup.002");
    EXPECT_EQ(backup::changeFileExt("d/backup.002", ".003"), "d/backup.003");
    // A dot in a folder name is not an extension, so the new one is appended.
    EXPECT_EQ(backup::changeFileExt("d.x/backup", ".002"), "d.x/backup.002");
    // The last dot is the one inside the time, so ".20备份文件" counts as the extension and is
    // replaced.
    EXPECT_EQ(backup::changeFileExt("C售后服务单机版2009-03-15 10.20备份文件", ".002"),
              "C售后服务单机版2009-03-15 10.002");

    const QDateTime t(QDate(2009, 3, 15), QTime(10, 20, 31));
    // 31 / 2 is stored as 15, which reads back as 30 seconds.
    EXPECT_EQ(backup::toDosDateTime(t), 0x3A6F528Fu); // seconds count in twos
    EXPECT_EQ(backup::fromDosDateTime(0x3A6F528F), QDateTime(QDate(2009, 3, 15), QTime(10, 20, 30)));
    // DOS dates begin in 1980, so an earlier date becomes 1980-01-01: 0 << 9 | 1 << 5 | 1 =
    // 0x0021, with time 0.
    EXPECT_EQ(backup::toDosDateTime(QDateTime(QDate(1970, 1, 1), QTime(0, 0))), 0x00210000u);
    // Zero means month 0 and day 0, which is no real date.
    EXPECT_FALSE(backup::fromDosDateTime(0).isValid());
}

} // namespace
