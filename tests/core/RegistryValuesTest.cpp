/*
 * Checks named settings values and the choice of a backup folder built on them. TempHome is
 * created first in each test, before a value is read or written. The folder tests script both the
 * question and the folder chooser, then check which of them was asked. A chosen folder is stored,
 * so one call's result is the next call's proposal.
 */
#include "core/RegistryValues.h"
#include "platform/system/Paths.h"
#include "platform/system/Registry.h"
#include "tests/core/FileDialogAnswers.h"
#include "tests/support/MessageAnswers.h"

#include "tests/support/TempHome.h"
#include <QDir>
#include <QStringList>

#include <gtest/gtest.h>

TEST(RegistryValues, StringsAndNumbers) {
    TempHome home;
    EXPECT_EQ(ReadRegistryString("XBQorvelImes"), "");
    EXPECT_TRUE(WriteRegistryString("XBQorvelImes", "中文 - 拼音"));
    EXPECT_EQ(ReadRegistryValue("XBQorvelImes"), "中文 - 拼音");
    // Clearing keeps the name with an empty text. ReadRegistryString gives "" for a missing value
    // as well, so the lower-level read and its exists flag are needed to tell the two apart.
    ClearRegistryValue("XBQorvelImes");
    bool exists = false;
    EXPECT_EQ(sys::registryRead("XBQorvelImes", &exists), "");
    EXPECT_TRUE(exists);

    // The whole stored text must be a number in range: "12ab" is refused, not read as 12, and
    // 99999999999 does not fit in 32 bits. The result is text, so "no number" stays distinct from
    // "0".
    const std::pair<QString, QString> numbers[] = {
        {"16777215", "16777215"}, {"-1", "-1"}, {"abc", ""}, {"12ab", ""}, {"", ""}, {"99999999999", ""}};
    for (const auto& [stored, expected] : numbers) {
        WriteRegistryValue("XBQorvelColor", stored);
        EXPECT_EQ(ReadRegistryNumber("XBQorvelColor"), expected) << stored.toStdString();
    }
    EXPECT_EQ(ReadRegistryNumber("XBMissing"), "");
}

TEST(RegistryValues, ChooseBackupFolderWithConfirmOffersTheStoredFolder) {
    TempHome home;
    MessageAnswers answers;
    FileDialogAnswers dialogs;
    WriteRegistryString("XBQorvelData", "/backup/old/");

    answers.answer(ui::MsgResult::Yes);
    // Yes accepts the stored folder, and no chooser opens.
    EXPECT_EQ(ChooseBackupFolder("XBQorvelData", true), "/backup/old/");
    EXPECT_EQ(answers.last(), "是否备份文件保存到:\r/backup/old/ ?");
    EXPECT_TRUE(dialogs.asked.empty());

    answers.answer(ui::MsgResult::No);
    dialogs.answer("/backup/new");
    // The chooser gave no trailing slash; the function returns and stores the path with one, so a
    // file name can be appended directly.
    EXPECT_EQ(ChooseBackupFolder("XBQorvelData", true), "/backup/new/");
    answers.expect({"是否备份文件保存到:\r/backup/old/ ?"});
    EXPECT_EQ(ReadRegistryString("XBQorvelData"), "/backup/new/");
    ASSERT_EQ(dialogs.asked.size(), 1u);
    EXPECT_EQ(dialogs.asked[0].kind, FileDialogRequest::Folder);
    EXPECT_EQ(dialogs.asked[0].proposed, "/backup/old/"); // the chooser starts in the stored folder

    answers.answer(ui::MsgResult::No);
    dialogs.answer(QString()); // cancelled: nothing chosen, the stored folder stays
    // Empty although a folder is stored: a caller must take "" as no folder for this backup and
    // not fall back on the stored one.
    EXPECT_EQ(ChooseBackupFolder("XBQorvelData", true), "");
    answers.expect({"是否备份文件保存到:\r/backup/new/ ?"});
    EXPECT_EQ(ReadRegistryString("XBQorvelData"), "/backup/new/");
}

TEST(RegistryValues, ChooseBackupFolderWithoutConfirmAsksOnlyWhenNothingIsStored) {
    TempHome home;
    MessageAnswers answers;
    FileDialogAnswers dialogs;
    dialogs.answer("/media/usb/");
    EXPECT_EQ(ChooseBackupFolder("XBQorvelData", false), "/media/usb/");
    EXPECT_EQ(answers.texts(), QStringList{"必须选择数据备份保存位置"});
    // The first call stored its folder, so this one returns it without a message or a dialog, and
    // both counts below stay at 1.
    EXPECT_EQ(ChooseBackupFolder("XBQorvelData", false), "/media/usb/");
    EXPECT_EQ(dialogs.asked.size(), 1u);
    EXPECT_EQ(answers.shown().size(), 1u);
}

// A settings file that cannot be read: the reads say so and give nothing, no chooser opens.
TEST(RegistryValues, AKeyThatCannotBeOpenedIsAnnounced) {
    TempHome home;
    MessageAnswers answers;
    FileDialogAnswers dialogs;
    // Puts a folder where the settings file belongs. It cannot be opened as a file under any
    // account, whereas removed permissions would not stop an administrator.
    ASSERT_TRUE(QDir().mkpath(sys::settingsFile()));
    EXPECT_EQ(ReadRegistryString("XBQorvelImes"), "");
    EXPECT_EQ(ReadRegistryNumber("XBQorvelColor"), "");
    // The same empty result as a cancelled chooser; the message alone tells the operator the
    // difference.
    EXPECT_EQ(ChooseBackupFolder("XBQorvelData", true), "");
    EXPECT_EQ(answers.texts(), (QStringList{"注册表打开错误", "注册表打开错误", "数据备份保存位置读取错误"}));
    // The open error is an ordinary window of the main window, the folder's error stays on top.
    EXPECT_FALSE(answers.shown()[0].topmost);
    EXPECT_TRUE(answers.shown()[2].topmost);
    EXPECT_TRUE(dialogs.asked.empty());
    EXPECT_FALSE(WriteRegistryString("XBQorvelImes", "中文 - 拼音"));
    ClearRegistryValue("XBQorvelData");
    answers.expect({"注册表打开错误", "数据备份保存位置读取错误"});
    // Index 3 is the failed write, following the three messages of the reads above.
    EXPECT_FALSE(answers.shown()[3].topmost);
}
