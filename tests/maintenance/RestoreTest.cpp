// Restoring archives: round trips, restore modes, damaged archives and entry names that try
// to leave the target folder. A failed restore leaves the target folder as it was.
#include "tests/maintenance/ArchiveFixture.h"

#include "maintenance/XBBackupFile.h"

#include <QBuffer>
#include <QFileInfo>

namespace {

// The value is a packed DOS date and time. The high half 0x3A6F holds 29 years after 1980, month 3
// and day 15; the low half 0x528F holds hour 10, minute 20 and 15 steps of two seconds. Odd
// seconds cannot be expressed in it.
constexpr quint32 Stamp = 0x3A6F528F; // 2009-03-15 10:20:30

// Every test starts with a target folder that already holds keep.db, so both overwriting and
// leaving alone can be observed.
class RestoreTest : public ArchiveTest {
protected:
    void SetUp() override {
        ArchiveTest::SetUp();
        writeFile("target/keep.db", "old");
    }
    // Compared with targetFiles() after a refused restore: equality means that no file was added,
    // changed or removed.
    const QMap<QString, QByteArray> untouched{{"keep.db", "old"}};
};

TEST_F(RestoreTest, RoundTripKeepsBytesAndDatesAtEveryLevel) {
    // The sizes cover nothing at all, exactly 16384 bytes, and 7 bytes more than three times that.
    // Random bytes hardly compress, while the repeated text line compresses well. The map is
    // walked in key order, so index i names the same file when dates are written and when they are
    // checked.
    const QMap<QString, QByteArray> files{
        {"empty.dat", {}},
        {"exact.dat", randomBytes(16384, 1)},
        {"large.dat", randomBytes(3 * 16384 + 7, 2)},
        {"text.txt", QByteArray("客户服务记录 line\r\n").repeated(3000)},
        {"客户资料.db", "new"},
    };
    int i = 0;
    // File i is dated i times 40 days plus 2 * i seconds after stampA(). The dates therefore
    // differ between files, and the even seconds survive the two-second resolution of the
    // archive's stamps.
    for (auto it = files.begin(); it != files.end(); ++it, ++i)
        writeFile("src/" + it.key(), it.value(), stampA().addSecs(i * 3600 * 24 * 40 + 2 * i));

    for (auto level :
         {TXBBackupFile::clFastest, TXBBackupFile::clNone, TXBBackupFile::clDefault, TXBBackupFile::clMax}) {
        SCOPED_TRACE(int(level));
        // Put back for each level, so that every pass has to overwrite an older file of the same
        // name.
        writeFile("target/客户资料.db", "old");
        TXBBackupFile archive;
        archive.CompressionLevel = level;
        ASSERT_TRUE(archive.BackupFiles(path("src") + "/", path("a.bak"), true));
        ASSERT_TRUE(archive.RestoreFiles(path("a.bak"), path("target") + "/"));
        // Five entries come from the archive; keep.db was in the target beforehand and is not
        // counted.
        EXPECT_EQ(archive.filesDone(), 5);

        QMap<QString, QByteArray> expected = files;
        expected.insert("keep.db", "old");
        EXPECT_EQ(targetFiles(), expected);
        i = 0;
        for (auto it = files.begin(); it != files.end(); ++it, ++i)
            EXPECT_EQ(QFileInfo(path("target/" + it.key())).lastModified(),
                      stampA().addSecs(i * 3600 * 24 * 40 + 2 * i))
                << it.key().toStdString();
        EXPECT_EQ(workEntries(), (QStringList{"a.bak", "src", "target"})); // no staging folder left
    }
    EXPECT_TRUE(answers.shown().empty());

    // The same through the caller's streams, into a target that does not exist yet.
    TXBBackupFile archive;
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    archive.BackupStream = &buffer;
    ASSERT_TRUE(archive.BackupFiles(path("src"), TXBBackupFile::StreamName, true));
    buffer.close();
    // Opening the buffer again puts its position back to 0, so the restore reads the archive from
    // its first byte.
    buffer.open(QIODevice::ReadOnly);
    archive.RestoreStream = &buffer;
    ASSERT_TRUE(archive.RestoreFiles(TXBBackupFile::StreamName, path("fresh")));
    EXPECT_EQ(QFileInfo(path("fresh/large.dat")).size(), 3 * 16384 + 7);
}

TEST_F(RestoreTest, RestoreModesDecideByExistenceAndDate) {
    const QDateTime archived = stampA();
    writeFile("src/absent.txt", "new", archived);
    writeFile("src/same.txt", "new", archived);
    writeFile("src/older.txt", "new", archived);
    TXBBackupFile writer;
    ASSERT_TRUE(writer.BackupFiles(path("src"), path("a.bak"), true));

    // `replaced` is in alphabetical order because it is compared with names collected from a map
    // walked by key.
    struct Case {
        TXBBackupFile::TRestoreMode mode;
        QStringList replaced;
    } cases[] = {
        {TXBBackupFile::rmAll, {"absent.txt", "older.txt", "same.txt"}},
        {TXBBackupFile::rmNoOverwrite, {"absent.txt"}},
        {TXBBackupFile::rmNewer, {"absent.txt", "older.txt"}},
        {TXBBackupFile::rmExisting, {"older.txt", "same.txt"}},
        {TXBBackupFile::rmExistingNewer, {"older.txt"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.mode));
        // The previous mode may have created or overwritten these files, so each case builds the
        // same three situations anew: no file, a file of the same date, and an older one.
        QFile::remove(path("target/absent.txt"));
        writeFile("target/same.txt", "old", archived);
        // Two seconds is the smallest difference a DOS stamp can show, so the newer modes are
        // tested right at their limit.
        writeFile("target/older.txt", "old", archived.addSecs(-2));
        TXBBackupFile archive;
        archive.RestoreMode = c.mode;
        // Files passed over because of the mode are no failure: the call still returns true.
        ASSERT_TRUE(archive.RestoreFiles(path("a.bak"), path("target")));
        QStringList replaced;
        const auto now = targetFiles();
        for (auto it = now.begin(); it != now.end(); ++it)
            if (it.value() == "new") replaced << it.key();
        EXPECT_EQ(replaced, c.replaced);
    }
}

TEST_F(RestoreTest, DamagedArchiveStopsWithItsMessageAndChangesNothing) {
    // A complete entry that would replace keep.db with "new". It precedes the damage in every case
    // but the cut header, so a restore that wrote straight into the target would be caught with
    // keep.db already changed.
    const QByteArray good = ArchiveBytes().storedFile("c:\\db\\keep.db", Stamp, {"new"}).bytes;
    const QByteArray head = ArchiveBytes().header(3, 2).bytes;
    // Gives the name and date of an entry without its data; each case appends a body of its own.
    auto entry = [](const QByteArray& name) { return ArchiveBytes().name(name).i32(qint32(Stamp)).bytes; };
    QByteArray broken = zlibStream("abcabcabcabc", 1);
    // XOR with a non-zero value changes the byte whatever it was. A zlib stream ends with its
    // checksum, so the compressed data before it stays intact and the fault shows up at the very
    // end.
    broken[broken.size() - 1] = char(broken.at(broken.size() - 1) ^ 0x55); // checksum no longer matches

    // Exactly one of `thrown` and `box` is filled in each case. Damage inside a file being
    // restored is reported in the box and the call returns false; damage in the header, in a name,
    // in a skipped entry or at the missing end raises an exception.
    struct Case {
        const char* what;
        QByteArray bytes;
        QString thrown; // raised to the caller
        QString box;    // or reported through the error box
    } cases[] = {
        {"header cut short", head.left(6), "不能读备份的文件", {}},
        {"end mark missing", head + good, "Stream read error", {}},
        {"restored file cut short",
         head + good + entry("c:\\db\\b.db") +
             ArchiveBytes().marker().i32(-100).raw(QByteArray(50, 'x')).bytes,
         {},
         "不能读文件"},
        {"chunk too long in a restored file",
         head + good + entry("b.db") +
             ArchiveBytes().marker().i32(20000).raw(QByteArray(20000, 'x')).i32(0).end().bytes,
         {},
         "不能读文件"},
        {"chunk too long in a skipped entry",
         head + good + entry("FILE:LIST") +
             ArchiveBytes().marker().i32(20000).raw(QByteArray(20000, 'x')).i32(0).end().bytes,
         "无效的备份文件",
         {}},
        {"bad marker in a restored file",
         head + good + entry("b.db") + "EC3" + QByteArray(1, '\0') + ArchiveBytes().i32(0).end().bytes,
         {},
         "不能读文件"},
        {"bad marker in a skipped entry",
         head + good + entry("FILE:LIST") + "EC3" + QByteArray(1, '\0') + ArchiveBytes().i32(0).end().bytes,
         "无效的备份文件",
         {}},
        {"broken zlib stream",
         head + good + entry("b.db") + ArchiveBytes().marker().chunk(broken, true).i32(0).end().bytes,
         {},
         "压缩错误"},
        {"name length out of range", head + good + ArchiveBytes().i32(1 << 30).bytes, "无效的备份文件", {}},
        {"negative name length", head + good + ArchiveBytes().i32(-4).bytes, "无效的备份文件", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        answers.clear();
        QFile f(path("bad.bak"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(c.bytes);
        f.close();
        TXBBackupFile archive;
        // Starts as true, so the check for false below proves that the call returned and did so
        // with false.
        bool result = true;
        EXPECT_EQ(thrownMessage([&] { result = archive.RestoreFiles(path("bad.bak"), path("target")); }),
                  c.thrown);
        if (c.thrown.isEmpty()) {
            EXPECT_FALSE(result);
            // This has to be an ASSERT, as the next checks read element 0.
            ASSERT_EQ(answers.shown().size(), 1u);
            EXPECT_EQ(answers.shown()[0].caption, "Error");
            EXPECT_EQ(answers.shown()[0].text, c.box);
        }
        EXPECT_EQ(targetFiles(), untouched);
        // Holds for both ways of failing: no staging folder stays behind beside the target.
        EXPECT_EQ(workEntries(), (QStringList{"bad.bak", "target"}));
    }

    // The same archive made whole restores.
    QFile f(path("bad.bak"));
    // These are the bytes of the "end mark missing" case plus the end mark, which alone turns the
    // refusal into a success.
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(head + good + ArchiveBytes().end().bytes);
    f.close();
    TXBBackupFile archive;
    EXPECT_TRUE(archive.RestoreFiles(path("bad.bak"), path("target")));
    EXPECT_EQ(readFile("target/keep.db"), "new");
}

TEST_F(RestoreTest, EntryNamesNeverLeaveTheTargetFolder) {
    // An absolute path beside the target folder. If it were followed, the new folder would show up
    // in workEntries().
    const QByteArray outside = path("outside/x").toUtf8();
    // A name with a ".." part, or with nothing after its last separator, refuses the whole
    // archive. Otherwise the folders and drive are dropped: "c:client.db" and "c:\db\client.db"
    // both become client.db.
    struct Case {
        QByteArray name;
        QString restoredAs; // empty: the archive is refused
    } cases[] = {
        {"../x", {}},
        {"..\\..\\x", {}},
        {"sub/../x", {}},
        {"c:..\\x", {}},
        {"c:\\db\\", {}},
        {outside, "x"},
        {"/etc/x", "x"},
        {"c:\\db\\client.db", "client.db"},
        {"c:client.db", "client.db"},
        {"\\\\server\\share\\客户.db", "客户.db"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name.toStdString());
        // Removed so that the count of 2 below means keep.db plus the one file of this case.
        QFile::remove(path("target/x"));
        QFile::remove(path("target/client.db"));
        QFile f(path("names.bak"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        QByteArray name = c.name;
        // The archive gets these two characters as GBK bytes while `restoredAs` holds them as
        // Unicode, so the case passes only if the restore decodes the name.
        if (name.contains("客户")) name.replace("客户", "\xBF\xCD\xBB\xA7");
        f.write(ArchiveBytes().header(3, 1).storedFile(name, Stamp, {"new"}).end().bytes);
        f.close();
        TXBBackupFile archive;
        bool result = false;
        const QString thrown =
            thrownMessage([&] { result = archive.RestoreFiles(path("names.bak"), path("target")); });
        if (c.restoredAs.isEmpty()) {
            EXPECT_EQ(thrown, "无效的备份文件");
            EXPECT_EQ(targetFiles(), untouched);
        } else {
            EXPECT_TRUE(result);
            EXPECT_EQ(readFile("target/" + c.restoredAs), "new");
            EXPECT_EQ(targetFiles().size(), 2);
        }
        EXPECT_EQ(workEntries(), (QStringList{"names.bak", "target"}));
    }

    // A handler may rename an entry, but only to a plain name inside the folder.
    TXBBackupFile archive;
    // names.bak still holds the archive of the last case. Followed literally, the new name would
    // put "evil" next to the target folder, where workEntries() would list it; the call itself
    // still returns true.
    archive.OnRestoreFile = [](QString& name, qint32, bool&) { name = "../evil"; };
    EXPECT_TRUE(archive.RestoreFiles(path("names.bak"), path("target")));
    EXPECT_EQ(workEntries(), (QStringList{"names.bak", "target"}));
}

TEST_F(RestoreTest, MissingArchiveOrTargetReturnsFalseQuietly) {
    TXBBackupFile archive;
    EXPECT_FALSE(archive.RestoreFiles(path("nothing.bak"), path("target")));
    // An archive without entries is valid: it restores successfully and changes nothing, whereas
    // an empty target name is refused.
    writeFile("a.bak", ArchiveBytes().header(0, 0).end().bytes);
    EXPECT_FALSE(archive.RestoreFiles(path("a.bak"), ""));
    EXPECT_TRUE(archive.RestoreFiles(path("a.bak"), path("target")));
    EXPECT_TRUE(answers.shown().empty());
    EXPECT_EQ(targetFiles(), untouched);
}

} // namespace
