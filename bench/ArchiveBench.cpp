// Archiving a database of about 200 MB with the backup archive, beside `gzip -6` on the same
// file. Prints times and sizes; run by hand: ./build/bench/bench_archive [megabytes]
#include "platform/db/Database.h"
#include "maintenance/XBBackupFile.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <cstdio>

namespace {
// Fills a client-like table until the database file reaches `megabytes`.
void fill(TDatabase& db, int megabytes) {
    db.Execute("CREATE TABLE C (ID VARCHAR(16) PRIMARY KEY, NAME VARCHAR(40), ADDRESS VARCHAR(80), "
               "PHONE VARCHAR(40), PRICE MONEY, SOLD DATE, NOTE MEMO TEXT) WITHOUT ROWID");
    TStatement ins(db, "INSERT INTO C VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7)");
    int row = 0;
    while (QFileInfo(db.FileName()).size() < qint64(megabytes) * 1024 * 1024) {
        TTransaction tx(db);
        for (int i = 0; i < 20000; ++i, ++row) {
            ins.Reset();
            ins.Bind(1, QStringLiteral("26%1").arg(row, 12, 10, QLatin1Char('0')));
            ins.Bind(2, QStringLiteral("客户%1").arg(row * 7919 % 100003));
            ins.Bind(3, QStringLiteral("北京市海淀区中关村大街%1号").arg(row % 997));
            ins.Bind(4, QStringLiteral("138%1").arg(row * 31 % 100000000, 8, 10, QLatin1Char('0')));
            ins.Bind(5, 100.0 + row % 5000 / 100.0);
            ins.Bind(6, QStringLiteral("2026-%1-%2")
                            .arg(row % 12 + 1, 2, 10, QLatin1Char('0'))
                            .arg(row % 28 + 1, 2, 10, QLatin1Char('0')));
            ins.Bind(7, QStringLiteral("维修记录%1：更换配件，上门服务。").arg(row % 313));
            ins.Step();
        }
        tx.Commit();
        db.Execute("PRAGMA wal_checkpoint(TRUNCATE)");
    }
}
} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const int megabytes = argc > 1 ? std::atoi(argv[1]) : 200;
    QTemporaryDir dir;
    qputenv("VIVUZODU_HOME", dir.path().toUtf8());
    TDatabase db;
    db.Open();
    fill(db, megabytes);
    db.Close();
    const QString file = db.FileName();
    const qint64 size = QFileInfo(file).size();

    for (auto level : {TXBBackupFile::clFastest, TXBBackupFile::clDefault}) {
        TXBBackupFile archive;
        archive.CompressionLevel = level;
        const QString out = dir.path() + QStringLiteral("/archive%1").arg(int(level));
        QElapsedTimer t;
        t.start();
        archive.BackupFiles(QFileInfo(file).absolutePath() + QLatin1Char('/'), out, true);
        std::printf("archive (%s): %.2f s, %lld bytes of %lld\n",
                    level == TXBBackupFile::clFastest ? "fastest" : "default", t.elapsed() / 1000.0,
                    QFileInfo(out).size(), size);
    }
    if (!QStandardPaths::findExecutable("gzip").isEmpty()) {
        QElapsedTimer t;
        t.start();
        QProcess gz;
        gz.setStandardOutputFile(dir.path() + "/db.gz");
        gz.start("gzip", {"-6", "-c", file});
        gz.waitForFinished(-1);
        std::printf("gzip -6: %.2f s, %lld bytes\n", t.elapsed() / 1000.0,
                    QFileInfo(dir.path() + "/db.gz").size());
    }
    return 0;
}
