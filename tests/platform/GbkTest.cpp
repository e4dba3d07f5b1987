#include "platform/db/Gbk.h"

#include <QStringList>
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>

using namespace db;

TEST(Gbk, ConvertsAndCountsBytes) {
    EXPECT_EQ(toGbk("啊a"), QByteArray("\xB0\xA1"
                                       "a"));
    EXPECT_EQ(fromGbk(QByteArray("\xD5\xC5"
                                 "x\xB0\xA1")),
              QString("张x啊"));
    const QString mixed = "客户A-1，€";
    EXPECT_EQ(fromGbk(toGbk(mixed)), mixed);
    EXPECT_EQ(gbkLength(""), 0);
    EXPECT_EQ(gbkLength("abc"), 3);
    EXPECT_EQ(gbkLength("中文abc"), 7);
    // characters GBK lacks are one '?' each, a surrogate pair included
    const QString missing = QString::fromUtf8("a\xF0\x9F\x98\x80"
                                              "b\xE2\x82\xB9");
    EXPECT_EQ(toGbk(missing), QByteArray("a?b?"));
    EXPECT_EQ(gbkLength(missing), 4);
    // bytes that are no GBK character read as '?', one per byte
    // (a lead byte with a bad trail, then a lead byte at the end)
    EXPECT_EQ(fromGbk(QByteArray("\xFF\xB0\x7F\xB0")), QString("??\x7F?"));
}

TEST(Gbk, CutsAtWholeCharacters) {
    EXPECT_EQ(cutToGbkWidth("中文abc", 3), QString("中"));
    EXPECT_EQ(cutToGbkWidth("中文abc", 4), QString("中文"));
    EXPECT_EQ(cutToGbkWidth("中文abc", 5), QString("中文a"));
    EXPECT_EQ(cutToGbkWidth("中文abc", 7), QString("中文abc"));
    EXPECT_EQ(cutToGbkWidth("中文abc", 100), QString("中文abc"));
    EXPECT_EQ(cutToGbkWidth("中文abc", 1), QString());
    EXPECT_EQ(cutToGbkWidth("abc", 0), QString());
    EXPECT_EQ(cutToGbkWidth(QString::fromUtf8("a\xF0\x9F\x98\x80"), 1), QString("a"));
}

TEST(Gbk, OrdersByGbkCodesAsATotalOrder) {
    // Unicode order would put 张 (U+5F20) before 阿 (U+963F) and 啊 (U+554A) first.
    QStringList words = {"张三", "阿", "啊", "Zhang", "张", "", "阿姨", "1"};
    std::sort(words.begin(), words.end(),
              [](const QString& a, const QString& b) { return gbkCompare(a, b) < 0; });
    EXPECT_EQ(words, QStringList({"", "1", "Zhang", "啊", "阿", "阿姨", "张", "张三"}));
    EXPECT_EQ(gbkCompare("张三", "张三"), 0);
    EXPECT_GT(gbkCompare("b", "a"), 0);
    // two characters GBK lacks both read as '?': still distinct, ordered by code point
    const QString rupee = QString::fromUtf8("\xE2\x82\xB9"), emoji = QString::fromUtf8("\xF0\x9F\x98\x80");
    EXPECT_LT(gbkCompare(rupee, emoji), 0);
    EXPECT_GT(gbkCompare(emoji, rupee), 0);
    EXPECT_NE(gbkCompare(rupee, "?"), 0);
}

TEST(Gbk, CollationOrdersAColumn) {
    sqlite3* handle = nullptr;
    ASSERT_EQ(sqlite3_open(":memory:", &handle), SQLITE_OK);
    registerGbkCollation(handle);
    ASSERT_EQ(sqlite3_exec(handle,
                           "CREATE TABLE T (NAME VARCHAR(20) COLLATE GBK);"
                           "INSERT INTO T VALUES ('张三'), ('阿姨'), ('啊'), ('Li'), ('张'), ('li');",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_stmt* stmt = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(handle, "SELECT NAME FROM T ORDER BY NAME", -1, &stmt, nullptr), SQLITE_OK);
    QStringList names;
    while (sqlite3_step(stmt) == SQLITE_ROW)
        names << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0)));
    sqlite3_finalize(stmt);
    sqlite3_close(handle);
    EXPECT_EQ(names, QStringList({"Li", "li", "啊", "阿姨", "张", "张三"}));
}
