// One running copy: the guard in one process, and a second program started beside the first.
#include "tests/frame/FrameFixture.h"

#include "core/Globals.h"
#include "frame/MainForm.h"
#include "frame/Passwords.h"
#include "frame/Startup.h"
#include "frame/XBMain.h"
#include "platform/db/Database.h"
#include "platform/system/Paths.h"
#include "platform/system/SingleInstance.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <cstdio>
#include <memory>
#include <unistd.h>
#include <vector>

TEST(SingleInstanceGuard, OneCopyPerDatabaseFileHoweverTheFileIsReached) {
    TempHome home;
    const QString name = QStringLiteral("XB禾木vivuzodu");
    const QString data = home.path() + "/Data";
    const QString file = data + "/XBServerDataBase.db";
    auto first = std::make_unique<sys::SingleInstance>(name, file);
    ASSERT_TRUE(first->acquire());
    // The lock lives beside the database file, named after its canonical path.
    const QString lock = QFileInfo(data).canonicalFilePath() + "/XBServerDataBase.db.lock";
    EXPECT_EQ(first->lockFile(), lock);
    EXPECT_TRUE(QFileInfo::exists(lock));
    QSignalSpy asked(first.get(), &sys::SingleInstance::activationRequested);

    // The same file through a link to its folder, through a relative path, from another runtime
    // folder.
    ASSERT_TRUE(QFile::link(data, home.path() + "/linked"));
    const QString previousDir = QDir::currentPath();
    QDir::setCurrent(home.path());
    const QByteArray previousRuntime = qgetenv("XDG_RUNTIME_DIR");
    for (const QString& other : {home.path() + "/linked/XBServerDataBase.db",
                                 QStringLiteral("Data/../linked/./XBServerDataBase.db")}) {
        sys::SingleInstance second(name, other);
        EXPECT_FALSE(second.acquire()) << other.toStdString();
        EXPECT_TRUE(second.lockHeld());
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(home.path()));
        sys::SingleInstance elsewhere(name, other);
        EXPECT_FALSE(elsewhere.acquire()) << other.toStdString();
        qputenv("XDG_RUNTIME_DIR", previousRuntime);
    }
    QDir::setCurrent(previousDir);

    sys::SingleInstance second(name, home.path() + "/linked/XBServerDataBase.db");
    EXPECT_FALSE(second.acquire());
    EXPECT_TRUE(second.notifyRunning());
    EXPECT_TRUE(asked.wait(3000));
    first.reset();
    EXPECT_TRUE(second.acquire());
    {
        TempHome other;
        sys::SingleInstance elsewhere(name, other.path() + "/Data/XBServerDataBase.db");
        EXPECT_TRUE(elsewhere.acquire());
    }
}

TEST(SingleInstanceGuard, ALinkedDatabaseFileIsLockedWhereTheFileIs) {
    TempHome home;
    const QString real = home.path() + "/elsewhere/real.db";
    QDir().mkpath(home.path() + "/elsewhere");
    QDir().mkpath(home.path() + "/Data");
    ASSERT_TRUE(QFile::link(real, home.path() + "/Data/XBServerDataBase.db")); // not made yet
    sys::SingleInstance first("XB", home.path() + "/Data/XBServerDataBase.db");
    ASSERT_TRUE(first.acquire());
    EXPECT_EQ(first.lockFile(), QFileInfo(home.path() + "/elsewhere").canonicalFilePath() + "/real.db.lock");
    sys::SingleInstance direct("XB", real);
    EXPECT_FALSE(direct.acquire());
}

TEST(SingleInstanceGuard, AHardLinkToTheDatabaseFileMeetsTheLockOfTheFile) {
    TempHome home;
    const QString file = home.path() + "/Data/XBServerDataBase.db";
    QDir().mkpath(home.path() + "/Data");
    QDir().mkpath(home.path() + "/other");
    ASSERT_TRUE(QFile(file).open(QIODevice::WriteOnly));
    const QString hardLink = home.path() + "/other/copy.db";
    ASSERT_EQ(::link(QFile::encodeName(file).constData(), QFile::encodeName(hardLink).constData()), 0);

    auto first = std::make_unique<sys::SingleInstance>("XB", file);
    ASSERT_TRUE(first->acquire());
    QSignalSpy asked(first.get(), &sys::SingleInstance::activationRequested);
    sys::SingleInstance second("XB", hardLink);
    EXPECT_FALSE(second.acquire());
    EXPECT_TRUE(second.lockHeld());
    // The running copy is reached through the file, whatever its name.
    EXPECT_EQ(second.folder(), first->folder());
    EXPECT_TRUE(second.notifyRunning());
    EXPECT_TRUE(asked.wait(3000));
    first.reset();
    EXPECT_TRUE(second.acquire());
    sys::SingleInstance third("XB", file);
    EXPECT_FALSE(third.acquire());
}

TEST(SingleInstanceGuard, ACopyStartedBeforeTheDatabaseExistedIsFoundByTheLaterOnes) {
    TempHome home;
    const QString file = home.path() + "/Data/XBServerDataBase.db";
    sys::SingleInstance first("XB", file);
    ASSERT_TRUE(first.acquire());
    QSignalSpy asked(&first, &sys::SingleInstance::activationRequested);
    ASSERT_TRUE(QFile(file).open(QIODevice::WriteOnly)); // the first copy makes the database
    sys::SingleInstance second("XB", file);
    EXPECT_FALSE(second.acquire());
    EXPECT_TRUE(second.lockHeld());
    EXPECT_TRUE(second.notifyRunning());
    EXPECT_TRUE(asked.wait(3000));
}

// A database folder that is a link to a folder not made yet: the lock path is where the link
// points, whether this call or another copy makes the folder.
TEST(SingleInstanceGuard, ALinkToAFolderNotMadeYetIsLockedWhereItPoints) {
    TempHome home;
    ASSERT_TRUE(QFile::link(home.path() + "/store/Data", home.path() + "/Data"));
    const QString file = home.path() + "/Data/XBServerDataBase.db";
    const QString lock = sys::SingleInstance::canonicalDatabaseFile(file);
    ASSERT_TRUE(QFileInfo(home.path() + "/store/Data").isDir());
    EXPECT_EQ(lock, QFileInfo(home.path() + "/store/Data").canonicalFilePath() + "/XBServerDataBase.db");
    EXPECT_EQ(sys::SingleInstance::canonicalDatabaseFile(file), lock);
    sys::SingleInstance first("XB", file);
    ASSERT_TRUE(first.acquire());
    sys::SingleInstance second("XB", home.path() + "/store/Data/XBServerDataBase.db");
    EXPECT_FALSE(second.acquire());
    EXPECT_TRUE(second.lockHeld());
}

namespace {
// Names, sizes and change times of the files of a folder.
QStringList snapshot(const QString& folder) {
    QStringList out;
    for (const QFileInfo& f : QDir(folder).entryInfoList(QDir::Files | QDir::Hidden, QDir::Name))
        out << QStringLiteral("%1 %2 %3")
                   .arg(f.fileName())
                   .arg(f.size())
                   .arg(f.lastModified().toMSecsSinceEpoch());
    return out;
}

// Reads the process's output until `line` shows or the time runs out.
bool waitForLine(QProcess& p, QByteArray& out, const QByteArray& line, int ms) {
    QElapsedTimer t;
    t.start();
    while (!out.contains(line) && t.elapsed() < ms) {
        p.waitForReadyRead(100);
        out += p.readAllStandardOutput();
    }
    return out.contains(line);
}
} // namespace

class TwoCopies : public FrameTest {
protected:
    // Starts the program, then a second copy with `secondHome` as its base directory: the second
    // says the program runs, brings the first forward and ends; the database folder is untouched.
    void startTwo(const QString& secondHome) {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("VIVUZODU_HOME", home.path());
        env.insert("QT_QPA_PLATFORM", "offscreen");

        QProcess first;
        first.setProcessEnvironment(env);
        first.start(FRAME_PROGRAM_HELPER, {"first"});
        QByteArray firstOut;
        ASSERT_TRUE(waitForLine(first, firstOut, "MODAL 用户登陆窗口", 15000)) << firstOut.toStdString();

        const QString data = home.path() + "/Data";
        const QStringList before = snapshot(data);
        ASSERT_FALSE(before.isEmpty());
        // A temporary file of the running copy.
        const QString ownTemp = sys::tempDirectory() + "view.tmp";
        ASSERT_TRUE(QFile(ownTemp).open(QIODevice::WriteOnly));

        QProcess second;
        env.insert("VIVUZODU_HOME", secondHome);
        second.setProcessEnvironment(env);
        second.start(FRAME_PROGRAM_HELPER, {"second"});
        ASSERT_TRUE(second.waitForFinished(15000));
        const QByteArray secondOut = second.readAllStandardOutput();
        EXPECT_EQ(second.exitCode(), 0);
        EXPECT_TRUE(secondOut.contains("MSG 提示信息|程序已经运行")) << secondOut.toStdString();
        EXPECT_FALSE(secondOut.contains("MODAL")) << secondOut.toStdString();
        EXPECT_TRUE(secondOut.contains("END 0"));

        EXPECT_TRUE(waitForLine(first, firstOut, "ACTIVATED", 10000)) << firstOut.toStdString();
        EXPECT_EQ(snapshot(data), before);
        EXPECT_TRUE(QFile::exists(ownTemp));
        first.closeWriteChannel();
        EXPECT_TRUE(first.waitForFinished(10000));
        EXPECT_EQ(first.exitCode(), 0);
    }
};

// Copies started at once on a first run through a link to a folder not made yet: one runs,
// every other says the program runs.
TEST(CopiesAtOnce, OnAFirstRunThroughALinkToAFolderNotMadeYetOneRunsAndTheOthersSaySo) {
    TempHome home;
    ASSERT_TRUE(QFile::link(home.path() + "/store/Data", home.path() + "/Data"));
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("VIVUZODU_HOME", home.path());
    env.insert("QT_QPA_PLATFORM", "offscreen");
    constexpr int count = 8;
    std::vector<std::unique_ptr<QProcess>> copies;
    for (int i = 0; i < count; ++i) {
        copies.push_back(std::make_unique<QProcess>());
        copies.back()->setProcessEnvironment(env);
    }
    for (auto& copy : copies)
        copy->start(FRAME_PROGRAM_HELPER, {"first"});

    std::vector<QByteArray> out(count);
    const auto ended = [&] {
        int n = 0;
        for (int i = 0; i < count; ++i) {
            out[i] += copies[i]->readAllStandardOutput();
            n += copies[i]->state() == QProcess::NotRunning;
        }
        return n;
    };
    QElapsedTimer clock;
    clock.start();
    while (ended() < count - 1 && clock.elapsed() < 60000)
        QTest::qWait(50);
    QTest::qWait(500); // a second copy running would have ended by now too
    EXPECT_EQ(ended(), count - 1);
    int running = 0;
    for (int i = 0; i < count; ++i) {
        SCOPED_TRACE(out[i].toStdString());
        if (copies[i]->state() != QProcess::NotRunning) {
            ++running;
            EXPECT_TRUE(waitForLine(*copies[i], out[i], "MODAL", 15000));
            copies[i]->kill();
            copies[i]->waitForFinished(5000);
            continue;
        }
        EXPECT_EQ(copies[i]->exitCode(), 0);
        EXPECT_TRUE(out[i].contains("MSG 提示信息|程序已经运行"));
        EXPECT_FALSE(out[i].contains("不能建立程序锁文件"));
        EXPECT_TRUE(out[i].contains("END 0"));
    }
    EXPECT_EQ(running, 1);
}

TEST_F(TwoCopies, ASecondCopySaysSoBringsTheFirstForwardAndEndsWithoutTouchingTheDatabase) {
    addUser("ADMIN", "张三", HashPassword("1"));
    startTwo(home.path());
}

TEST_F(TwoCopies, ASecondCopyOverAHardLinkToTheDatabaseIsTurnedAwayAlike) {
    addUser("ADMIN", "张三", HashPassword("1"));
    QTemporaryDir other;
    QDir().mkpath(other.path() + "/Data");
    const QString file = home.path() + "/Data/XBServerDataBase.db";
    ASSERT_TRUE(QFile::exists(file));
    ASSERT_EQ(::link(QFile::encodeName(file).constData(),
                     QFile::encodeName(other.path() + "/Data/XBServerDataBase.db").constData()),
              0);
    startTwo(other.path());
}

// A file made or renamed over the database's while the program runs (a first run, a restore):
// the running copy's lock and server follow it once the connection opens on it again.
class ReplacedDatabase : public FrameTest {};

TEST_F(ReplacedDatabase, TheRunningCopyLocksAndAnswersThroughTheNewFile) {
    createMainWindow();
    ASSERT_TRUE(MainForm->XBMain()->XBMainStart(ApplicationTitle));
    TDatabase& database = TDatabase::Named(db::ServerDatabaseName);
    const QString file = database.FileName();
    database.Close();
    const QString staged = home.path() + "/staged.db";
    ASSERT_TRUE(QFile::copy(file, staged));
    ASSERT_EQ(::rename(QFile::encodeName(staged).constData(), QFile::encodeName(file).constData()), 0);
    database.Open();

    QDir().mkpath(home.path() + "/other");
    const QString hardLink = home.path() + "/other/copy.db";
    ASSERT_EQ(::link(QFile::encodeName(file).constData(), QFile::encodeName(hardLink).constData()), 0);
    QSignalSpy asked(MainForm->XBMain(), &TXBMain::activationRequested);
    sys::SingleInstance second(QStringLiteral("XB") + ApplicationTitle, hardLink);
    EXPECT_FALSE(second.acquire());
    EXPECT_TRUE(second.lockHeld());
    EXPECT_TRUE(second.notifyRunning());
    EXPECT_TRUE(asked.wait(3000));
}
