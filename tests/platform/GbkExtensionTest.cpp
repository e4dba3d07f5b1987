// The database the program makes, opened in the stock sqlite3 shell with the GBK extension.
#include "tests/support/TestDatabase.h"

#include <QProcess>
#include <QStandardPaths>
#include <gtest/gtest.h>

namespace {

// Runs the sqlite3 shell on `file` with `script` as its input; standard output and error.
QString runShell(const QString& file, const QString& script) {
    QProcess shell;
    shell.setProcessChannelMode(QProcess::MergedChannels);
    shell.start(QStringLiteral("sqlite3"), {QStringLiteral("-batch"), file});
    if (!shell.waitForStarted(10000)) return QStringLiteral("<the sqlite3 shell did not start>");
    shell.write(script.toUtf8());
    shell.closeWriteChannel();
    shell.waitForFinished(30000);
    return QString::fromUtf8(shell.readAll());
}

TEST(GbkExtension, TheStockShellReadsTheProgramsDatabaseInGbkOrder) {
    ASSERT_FALSE(QStandardPaths::findExecutable(QStringLiteral("sqlite3")).isEmpty())
        << "scripts/install-deps.sh installs the sqlite3 shell";
    TestDatabase t;
    t.exec("CREATE TABLE PEOPLE (ID VARCHAR(6) COLLATE GBK PRIMARY KEY, NAME VARCHAR(20) COLLATE GBK) "
           "WITHOUT ROWID;"
           "CREATE INDEX PEOPLE_NAME ON PEOPLE (NAME);"
           "INSERT INTO PEOPLE VALUES ('1', '张三'), ('2', '李四'), ('3', '王五'), ('4', 'abc');");
    const QString file = t.db().FileName();
    t.db().Execute(QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)"));
    t.db().Close();

    const QString query = QStringLiteral("PRAGMA integrity_check;\n"
                                         "SELECT group_concat(NAME, ',') FROM (SELECT NAME FROM PEOPLE "
                                         "ORDER BY NAME);\n");
    // Every table declares the collation: without the extension even a check fails.
    EXPECT_TRUE(runShell(file, query).contains(QStringLiteral("no such collation sequence: GBK")));

    const QString out = runShell(file, QStringLiteral(".load %1\n").arg(GBK_EXTENSION) + query);
    // GBK codes put 李 (C0EE) before 王 (CDF5) before 张 (D5C5); code points would not.
    EXPECT_EQ(out, QStringLiteral("ok\nabc,李四,王五,张三\n"));
}

} // namespace
