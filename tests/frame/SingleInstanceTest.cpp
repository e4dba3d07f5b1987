// One running copy: the guard in one process, and a second program started beside the first.
#include "tests/frame/FrameFixture.h"

#include "core/Globals.h"
#include "frame/Passwords.h"
#include "platform/system/Paths.h"
#include "platform/system/SingleInstance.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QSignalSpy>
#include <QTest>

TEST(SingleInstanceGuard, TheSecondHolderIsRefusedAndTellsTheFirst) {
    TempHome home;
    auto first = std::make_unique<sys::SingleInstance>("XB禾木vivuzodu");
    ASSERT_TRUE(first->acquire());
    QSignalSpy asked(first.get(), &sys::SingleInstance::activationRequested);
    sys::SingleInstance second("XB禾木vivuzodu");
    EXPECT_FALSE(second.acquire());
    EXPECT_FALSE(second.isPrimary());
    EXPECT_TRUE(second.notifyRunning());
    EXPECT_TRUE(asked.wait(3000));
    first.reset();
    EXPECT_TRUE(second.acquire());
    {
        TempHome other;
        sys::SingleInstance elsewhere("XB禾木vivuzodu");
        EXPECT_TRUE(elsewhere.acquire());
    }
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

using TwoCopies = FrameTest;

TEST_F(TwoCopies, ASecondCopySaysSoBringsTheFirstForwardAndEndsWithoutTouchingTheDatabase) {
    addUser("ADMIN", "张三", HashPassword("1"));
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
