// An archive written to a floppy drive spans numbered volumes of at most 1400000 bytes.
// "A:" here is a folder of that name in the working directory, standing in for the drive.
#include "tests/maintenance/ArchiveFixture.h"

#include "maintenance/XBBackupFile.h"

#include <QDir>
#include <QFileInfo>

namespace {

class VolumeTest : public ArchiveTest {
protected:
    void SetUp() override {
        ArchiveTest::SetUp();
        previous = QDir::currentPath();
        QDir::setCurrent(work.path());
        QDir().mkdir("A:");
        // Random data does not compress: about 85 chunks fit on a volume, so this takes three.
        writeFile("src/big.db", randomBytes(3200000, 11));
        writeFile("src/small.db", "tail");
    }
    void TearDown() override { QDir::setCurrent(previous); }
    QString previous;
};

TEST_F(VolumeTest, ThreeVolumesWithPromptsAndRestore) {
    answers.answer(ui::MsgResult::Ok); // disk 2
    answers.answer(ui::MsgResult::Ok); // disk 3
    TXBBackupFile archive;
    ASSERT_TRUE(archive.BackupFiles(path("src"), "A:/data.bak", true));
    EXPECT_EQ(archive.MaxSize, TXBBackupFile::FloppySize);
    EXPECT_EQ(archive.volumeNumber(), 3);
    ASSERT_EQ(answers.texts(),
              (QStringList{"请插入一个空白的软盘到驱动器A", "请插入一个空白的磁盘2并且按《确定》按钮继续。",
                           "请插入一个空白的磁盘3并且按《确定》按钮继续。"}));
    EXPECT_EQ(answers.shown()[0].caption, "提示信息");
    EXPECT_EQ(answers.shown()[1].caption, "Information");
    EXPECT_EQ(answers.shown()[1].buttons, ui::MsgButtons::OkCancel);
    EXPECT_EQ(QDir("A:").entryList(QDir::Files, QDir::Name),
              (QStringList{"data.002", "data.003", "data.bak"}));

    const ParsedVolume v1 = parseVolume(readFile("A:/data.bak"));
    const ParsedVolume v2 = parseVolume(readFile("A:/data.002"), false);
    const ParsedVolume v3 = parseVolume(readFile("A:/data.003"), false);
    EXPECT_EQ(v1.nextDisk, "NEXT:DISK002");
    EXPECT_EQ(v2.nextDisk, "NEXT:DISK003");
    EXPECT_TRUE(v3.endMark);
    EXPECT_FALSE(v1.endMark || v2.endMark);
    for (const char* name : {"A:/data.bak", "A:/data.002", "A:/data.003"})
        EXPECT_LE(QFileInfo(name).size(), 1400000) << name;
    EXPECT_GT(QFileInfo("A:/data.bak").size(), 1400000 - 16484 - 16388);
    EXPECT_EQ(v1.count, 2);
    ASSERT_EQ(v3.entries.size(), 2); // the end of big.db, then small.db
    EXPECT_EQ(v3.entries[1].name, path("src/small.db").toUtf8());

    answers.clear();
    answers.answer(ui::MsgResult::Ok);
    answers.answer(ui::MsgResult::Ok);
    ASSERT_TRUE(archive.RestoreFiles("A:/data.bak", path("target")));
    EXPECT_EQ(answers.texts(), (QStringList{"请插入一个空白的磁盘2并且按《确定》按钮继续。",
                                            "请插入一个空白的磁盘3并且按《确定》按钮继续。"}));
    EXPECT_EQ(readFile("target/big.db"), readFile("src/big.db"));
    EXPECT_EQ(readFile("target/small.db"), "tail");

    // A stopped restore changes nothing.
    QFile::remove(path("target/small.db"));
    answers.clear();
    answers.answer(ui::MsgResult::Cancel);
    EXPECT_FALSE(archive.RestoreFiles("A:/data.bak", path("target")));
    EXPECT_EQ(answers.texts().size(), 1);
    EXPECT_FALSE(QFileInfo::exists(path("target/small.db")));
}

TEST_F(VolumeTest, CancelledDiskPromptEndsWithoutEndMarkOrError) {
    answers.answer(ui::MsgResult::Cancel);
    TXBBackupFile archive;
    EXPECT_FALSE(archive.BackupFiles(path("src"), "A:\\data.bak", true)); // either separator
    EXPECT_EQ(archive.errorCode(), 0);
    EXPECT_EQ(answers.texts(), (QStringList{"请插入一个空白的软盘到驱动器A",
                                            "请插入一个空白的磁盘2并且按《确定》按钮继续。"}));
    EXPECT_EQ(QDir("A:").entryList(QDir::Files), QStringList{"data.bak"});
    const ParsedVolume v1 = parseVolume(readFile("A:/data.bak"));
    EXPECT_EQ(v1.nextDisk, "NEXT:DISK002");
    EXPECT_FALSE(v1.endMark);

    // Another drive letter, or a plain path, is no floppy: one volume.
    answers.clear();
    TXBBackupFile other;
    ASSERT_TRUE(other.BackupFiles(path("src"), path("all.bak"), true));
    EXPECT_EQ(other.MaxSize, 0);
    EXPECT_TRUE(answers.shown().empty());
}

} // namespace
