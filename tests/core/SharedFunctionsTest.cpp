/*
 * Tests a set of unrelated helpers: cutting, padding and wrapping text, copying folders, deleting
 * left-over tables, checking dates, enabling tagged menu items and filling a combo box. The text
 * helpers give their result through a reference parameter, which the small wrappers below turn
 * into a return value. The file checks work in a temporary folder, where FailAt breaks a copy at a
 * named step so that what remains on disk can be examined. The menu test carries its counters from
 * call to call.
 */
#include "core/SharedFunctions.h"
#include "core/ControlTag.h"
#include "core/Globals.h"
#include "platform/db/Gbk.h"
#include "platform/db/Query.h"
#include "tests/support/FaultInjection.h"
#include "tests/support/MessageAnswers.h"
#include "tests/support/TestDatabase.h"
#include "tests/support/WidgetEvents.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QInputMethodQueryEvent>
#include <QLabel>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <QToolBar>
#include <gtest/gtest.h>

namespace {

QString token(const QString& text, int n) {
    QString t;
    GetDelimitedToken(text, "\\", n, t);
    return t;
}

QString pad(const QString& text, int n) {
    QString r;
    PadWithZeros(text, n, r);
    return r;
}

// Opening for writing empties an existing file, so a second call on the same path replaces its
// content; the copy test uses this to make a newer source.
void touch(const QString& path, const QByteArray& content = "x") {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(content);
}

} // namespace

TEST(Texts, DelimitedTokensAndZeroPadding) {
    // The index counts delimiters: 1 is the part after the first backslash, 2 the part after the
    // second, and -1 the part after the last, or the whole text if there is none. 0 gives nothing,
    // not "a".
    EXPECT_EQ(token("a\\b\\c", 1), "b");
    EXPECT_EQ(token("a\\b\\c", 2), "c");
    EXPECT_EQ(token("a\\b\\c", 3), "");
    EXPECT_EQ(token("a\\b\\c", -1), "c");
    EXPECT_EQ(token("a\\b\\c", 0), "");
    EXPECT_EQ(token("abc", -1), "abc");
    // The result is exactly n characters long: a short text gets zeros in front, a long one keeps
    // its last n, so "G001002" at 3 becomes "002".
    EXPECT_EQ(pad("25", 6), "000025");
    EXPECT_EQ(pad("25", 1), "5");
    EXPECT_EQ(pad("G001002", 3), "002");
    EXPECT_EQ(MaxOf(3, -4), 3);
    EXPECT_EQ(MinOf(3, -4), -4);
}

TEST(Texts, WrappingByBytesNeverSplitsACharacter) {
    // Widths count GBK bytes, one for a Latin letter and two for a Chinese character. 中文字 is 6
    // bytes, so at n = 3 a line holds one character, as a second would make 4. At n = 1 the rule
    // of n - 1 bytes would leave empty lines, and the text comes back unwrapped.
    struct Case {
        QString text;
        int n;
        QString wrapped;
    } cases[] = {
        {"abcdefgh", 3, "ab\r\ncd\r\nef\r\ngh"}, // the old rule: lines of n - 1 single bytes
        {"中文字", 3, "中\r\n文\r\n字"},
        {"a中文", 3, "a中\r\n文"}, // byte 4 starts a character: break before it
        {"中ab", 2, "中\r\nab"},   // byte 2 is the second half of 中: break after it
        {"短", 10, "短"},
        {"abc", 1, "abc"},
    };
    for (const Case& c : cases) {
        QString r;
        WrapTextByBytes(c.text, c.n, r);
        EXPECT_EQ(r, c.wrapped) << c.text.toStdString() << " n=" << c.n;
    }
    // Every line of a long mixed note stays within n bytes.
    const QString note = QString("客户反映空调不制冷, 已更换压缩机 compressor 和电容").repeated(3);
    QString r;
    WrapTextByBytes(note, 20, r);
    // Without its breaks the text must equal the note: wrapping may insert line ends but not drop
    // or change a character.
    EXPECT_EQ(QString(r).remove("\r\n"), note);
    for (const QString& line : r.split("\r\n"))
        EXPECT_LE(db::gbkLength(line), 20) << line.toStdString();
}

TEST(Files, FoldersCopyAndOnlyLeftOverTablesAreDeleted) {
    QTemporaryDir tmp;
    QString temp;
    GetTempDirectory(temp);
    // The trailing slash lets a caller append a file name directly.
    EXPECT_TRUE(temp.endsWith('/'));
    EXPECT_TRUE(IsDirectory(tmp.path()));
    EXPECT_FALSE(IsDirectory(tmp.path() + "/none"));

    const QString src = tmp.path() + "/DataFile";
    QDir().mkpath(src + "/sub");
    touch(src + "/250101120000", "doc");
    touch(src + "/sub/b", "b");
    EXPECT_TRUE(CopyFolder(src, tmp.path() + "/DataFile_copy"));
    QFile copied(tmp.path() + "/DataFile_copy/sub/b");
    ASSERT_TRUE(copied.open(QIODevice::ReadOnly));
    EXPECT_EQ(copied.readAll(), "b");
    EXPECT_FALSE(CopyFolder(tmp.path() + "/missing", tmp.path() + "/x"));

    // Copied again onto the earlier copy, and failing at the moment a file would replace its
    // earlier copy: that copy stays whole, no temporary file is left, the copy reports failure.
    const QString copy = tmp.path() + "/DataFile_copy";
    touch(src + "/250101120000", "newer");
    {
        // The inner block confines the failure, since the copy further down must succeed. The one
        // entry in reached shows that the named step really was reached, so the false result does
        // not come from an earlier error.
        FailAt full("CopyFolder.rename");
        EXPECT_FALSE(CopyFolder(src, copy));
        EXPECT_EQ(full.reached.size(), 1);
    }
    QFile earlier(copy + "/250101120000");
    ASSERT_TRUE(earlier.open(QIODevice::ReadOnly));
    EXPECT_EQ(earlier.readAll(), "doc");
    // Hidden files are listed too, or a temporary file with a leading dot would go unnoticed.
    EXPECT_EQ(QDir(copy).entryList(QDir::Files | QDir::Hidden), QStringList{"250101120000"});
    EXPECT_TRUE(CopyFolder(src, copy));
    QFile newer(copy + "/250101120000");
    ASSERT_TRUE(newer.open(QIODevice::ReadOnly));
    EXPECT_EQ(newer.readAll(), "newer");
    // A copy into a new folder that fails leaves no folder.
    {
        FailAt full("CopyFolder.rename", 2);
        EXPECT_FALSE(CopyFolder(src, tmp.path() + "/second"));
    }
    EXPECT_FALSE(QFileInfo::exists(tmp.path() + "/second"));

    // The match ignores case: CLIENT.DB, TEMP.db and memo.mb go. keep.txt stays for its extension,
    // and Sys_Back_Table.db stays although its content is the same single byte as that of the
    // deleted files.
    for (const char* name : {"CLIENT.DB", "memo.mb", "Sys_Back_Table.db", "keep.txt", "TEMP.db"})
        touch(tmp.path() + "/" + name);
    // The length 16 takes in the literal's closing zero byte: 15 characters and that zero are the
    // header of an SQLite database file.
    touch(tmp.path() + "/XBServerDataBase.db", QByteArray("SQLite format 3", 16) + "rest");
    DeleteTempTables(tmp.path());
    QStringList left = QDir(tmp.path()).entryList(QDir::Files);
    // The sort goes by character code, which puts capitals before small letters and keep.txt last.
    left.sort();
    EXPECT_EQ(left, (QStringList{"Sys_Back_Table.db", "XBServerDataBase.db", "keep.txt"}));
    DeleteTempTables(""); // never the working folder
}

TEST(Dates, CheckDateTextWantsTenCharactersOfADate) {
    MessageAnswers answers;
    // An empty date is refused without a message, so a caller that requires one has to tell the
    // operator itself.
    EXPECT_FALSE(CheckDateText("", "购买日期"));
    EXPECT_TRUE(answers.shown().empty());
    // A real date, but 8 characters long instead of 10. The next one has the right length and
    // fails on month 13.
    EXPECT_FALSE(CheckDateText("2005-1-5", "购买日期"));
    EXPECT_EQ(answers.last(), "错误的购买日期,正确的购买日期格式是:\"2000-09-18\" ");
    EXPECT_FALSE(CheckDateText("2005-13-05", "购买日期"));
    EXPECT_EQ(answers.shown().size(), 2u);
    EXPECT_TRUE(CheckDateText("2005-01-05", "购买日期"));
}

TEST(Menus, TaggedItemsComeBackWhenEveryDisablingWasUndone) {
    QMenuBar menu;
    QMenu* file = menu.addMenu("系统");
    QAction* clients = file->addAction("客户资料管理");
    SetControlTag(clients, 100);
    QAction* both = file->addAction("数据备份");
    SetControlTag(both, 300);
    QAction* other = file->addAction("退出");
    SetControlTag(other, 200);
    QToolBar tools;
    QAction* tool = tools.addAction("客户");
    SetControlTag(tool, 100);

    // The counters belong to the caller and must be the same variables in every call, since they
    // remember how many disablings are still open.
    int first = 0, second = 0;
    EnableItemsByTag100(&tools, &menu, false, first, second, false);
    // Disabled twice, so the first enabling below changes nothing and the second brings the items
    // back. Tags 100 and 300 take part, in the menu and the tool bar alike; tag 200 does not.
    EnableItemsByTag100(&tools, &menu, false, first, second, false);
    EXPECT_FALSE(clients->isEnabled());
    EXPECT_FALSE(both->isEnabled());
    EXPECT_FALSE(tool->isEnabled());
    EXPECT_TRUE(other->isEnabled());
    EnableItemsByTag100(&tools, &menu, true, first, second, false);
    EXPECT_FALSE(clients->isEnabled());
    EnableItemsByTag100(&tools, &menu, true, first, second, false);
    EXPECT_TRUE(clients->isEnabled());
    EXPECT_TRUE(tool->isEnabled());
    EXPECT_EQ(first, 0);

    // The last argument selects the other group and its own counter: now tag 200 is disabled, tag
    // 100 is left alone and second becomes 1. The tool bar may be null.
    EnableItemsByTag100(nullptr, &menu, false, first, second, true);
    EXPECT_FALSE(other->isEnabled());
    EXPECT_TRUE(clients->isEnabled());
    EXPECT_EQ(second, 1);
    EnableItemsByTag10(&tools, nullptr, false, first, second, false); // no menu: nothing
    // A call without a menu leaves the counter alone too, so it needs no enabling to match.
    EXPECT_EQ(first, 0);
}

TEST(Combo, FillsItemsFromEveryRowOfTheField) {
    TestDatabase data;
    data.exec("CREATE TABLE U (USE_NAME VARCHAR(20)); INSERT INTO U VALUES ('张三'), ('李四'), ('admin')");
    TQuery q;
    q.SetSQL("SELECT USE_NAME FROM U");
    q.Open();
    QComboBox combo;
    // An earlier item that the filling must replace: the count below is 3, not 4.
    combo.addItem("old");
    FillComboItemsFromField(&combo, &q, "USE_NAME");
    EXPECT_EQ(combo.count(), 3);
    EXPECT_EQ(combo.itemText(0), "张三");
    EXPECT_EQ(combo.itemText(2), "admin");
    // Filling moves the query's own cursor to the end, so a caller that wants to read the rows
    // again has to go back to the first.
    EXPECT_TRUE(q.Eof());
}
