/*
 * Covers settings kept in database tables: general ones, switches per user and the names of
 * programs. The functions take no connection, so each test creates its TestDatabase before calling
 * them. Writes are checked through the matching read and, in places, by direct SQL, which shows
 * whether a row was replaced or added.
 */
#include "core/Settings.h"
#include "tests/support/TestDatabase.h"

#include <QStringList>
#include <gtest/gtest.h>

TEST(Settings, SettingsAreOffUntilWrittenAndKeepOneRowPerKey) {
    TestDatabase t;
    // A key without a row reads as off and as an empty text, with no message.
    EXPECT_FALSE(IsSettingOn("客户编号"));
    EXPECT_EQ(ReadSettingText("客户编号"), "");
    EXPECT_TRUE(WriteSetting("客户编号", "是"));
    EXPECT_TRUE(IsSettingOn("客户编号"));
    EXPECT_TRUE(WriteSetting("客户编号", "否"));
    EXPECT_FALSE(IsSettingOn("客户编号"));
    EXPECT_TRUE(WriteSetting("客户回访日期", "7"));
    EXPECT_EQ(ReadSettingText("客户回访日期"), "7");
    // Three writes to two keys leave two rows: the second write of 客户编号 replaced the first.
    EXPECT_EQ(t.value("SELECT COUNT(*) FROM SYS_ID_TABLE WHERE NAME_ID = '客户编号'").toInt(), 1);
    EXPECT_EQ(t.value("SELECT COUNT(*) FROM SYS_ID_TABLE").toInt(), 2);
    // A key is a bound value, never part of the statement.
    EXPECT_TRUE(WriteSetting("a' OR '1'='1", "是"));
    // Spliced into the statement, that key's OR would match every row and could turn this setting
    // on.
    EXPECT_FALSE(IsSettingOn("客户编号"));
    EXPECT_TRUE(t.messages.shown().empty());
}

TEST(Settings, UserSwitchesBelongToOneUser) {
    TestDatabase t;
    EXPECT_FALSE(IsUserSettingOn("ADMIN", "启动事务提醒"));
    EXPECT_TRUE(WriteUserSetting("ADMIN", "启动事务提醒", "是"));
    EXPECT_TRUE(IsUserSettingOn("ADMIN", "启动事务提醒"));
    EXPECT_FALSE(IsUserSettingOn("U2", "启动事务提醒"));
    EXPECT_TRUE(WriteUserSetting("ADMIN", "启动事务提醒", "否"));
    EXPECT_TRUE(WriteUserSetting("U2", "启动事务提醒", "是"));
    // U2 was switched on after ADMIN was switched off, so a write that ignored the user would show
    // here. Three writes leave two rows, one for each user.
    EXPECT_FALSE(IsUserSettingOn("ADMIN", "启动事务提醒"));
    EXPECT_TRUE(IsUserSettingOn("U2", "启动事务提醒"));
    EXPECT_EQ(t.value("SELECT COUNT(*) FROM SYS_AWAKE_TABLE").toInt(), 2);
}

TEST(Settings, AFailedWriteIsReported) {
    TestDatabase t;
    // The trigger makes inserts fail while reads still work, so the one message expected comes
    // from the write.
    t.exec("CREATE TRIGGER NO_WRITES BEFORE INSERT ON SYS_ID_TABLE BEGIN SELECT RAISE(ABORT, 'read only'); "
           "END;");
    EXPECT_FALSE(WriteSetting("员工编号", "是"));
    EXPECT_EQ(t.messages.texts(), QStringList{"参数保存过程发生错误"});
    EXPECT_FALSE(IsSettingOn("员工编号"));
}

TEST(Settings, ProgramNamesAreReadWithoutTheirSuffixAndRenamed) {
    TestDatabase t;
    // Rows already present are deleted first, which makes the count of 3 at the end exact.
    t.exec("CREATE TABLE IF NOT EXISTS SYS_PROGRAM_TABLE (COMPOSE_ID INTEGER, PROGRAM_ID INTEGER, "
           "PROGRAM_NAME VARCHAR(40), PRIMARY KEY (COMPOSE_ID, PROGRAM_ID));"
           "DELETE FROM SYS_PROGRAM_TABLE;"
           "INSERT INTO SYS_PROGRAM_TABLE (COMPOSE_ID, PROGRAM_ID, PROGRAM_NAME) VALUES (1, 4, '售后回访资料管理');"
           "INSERT INTO SYS_PROGRAM_TABLE (COMPOSE_ID, PROGRAM_ID, PROGRAM_NAME) VALUES (1, 3, '投诉');"
           "INSERT INTO SYS_PROGRAM_TABLE (COMPOSE_ID, PROGRAM_ID, PROGRAM_NAME) VALUES (2, 6, '售后回访资料统计报表');");
    EXPECT_EQ(ReadProgramName(1, 4, "资料管理"), "售后回访");
    // 投诉 does not end in the suffix and comes back whole; a program without a row gives an empty
    // text.
    EXPECT_EQ(ReadProgramName(1, 3, "资料管理"), "投诉");
    EXPECT_EQ(ReadProgramName(1, 9, "资料管理"), "");
    EXPECT_EQ(ReadProgramName(1, 4, ""), "售后回访资料管理");

    EXPECT_TRUE(RenameProgram("客户回访", 1, 4, "资料管理"));
    // The suffix is put back behind the new name: 客户回访 is stored as 客户回访资料统计报表.
    EXPECT_TRUE(RenameProgram("客户回访", 2, 6, "资料统计报表"));
    EXPECT_EQ(ReadProgramName(1, 4, "资料管理"), "客户回访");
    EXPECT_EQ(t.value("SELECT PROGRAM_NAME FROM SYS_PROGRAM_TABLE WHERE COMPOSE_ID = 2").toString(),
              "客户回访资料统计报表");
    // Renaming a program that has no row fails and adds none, so the count stays at 3.
    EXPECT_FALSE(RenameProgram("客户回访", 3, 9, "资料管理"));
    EXPECT_EQ(t.value("SELECT COUNT(*) FROM SYS_PROGRAM_TABLE").toInt(), 3);
}
