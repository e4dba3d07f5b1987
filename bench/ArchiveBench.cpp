// Archiving a database of about 200 MB with the backup archive against `gzip -6` on the same file,
// in paired rounds (bench/PairedRounds.h; VIVUZODU_BENCH_ROUNDS, default 3). Prints times and
// sizes; run by hand: ./build/bench/bench_archive [megabytes]
#include "bench/PairedRounds.h"
#include "maintenance/XBBackupFile.h"
#include "platform/db/Database.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <cstdio>

namespace {
// Fills a client-like table until the database file reaches `megabytes`.
void fill(TDatabase& db, int megabytes) {
    // Without a rowid the rows lie in the primary key's own tree, and the rising ID appends them
    // at its end.
    db.Execute("CREATE TABLE C (ID VARCHAR(16) PRIMARY KEY, NAME VARCHAR(40), ADDRESS VARCHAR(80), "
               "PHONE VARCHAR(40), PRICE MONEY, SOLD DATE, NOTE MEMO TEXT) WITHOUT ROWID");
    TStatement ins(db, "INSERT INTO C VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7)");
    int row = 0;
    // The size is tested between batches, so the file can pass the target by part of a batch. The
    // cast comes before the multiplication, as 2048 * 1024 * 1024 no longer fits an int.
    while (QFileInfo(db.FileName()).size() < qint64(megabytes) * 1024 * 1024) {
        TTransaction tx(db);
        // row runs on across the batches, which keeps ID unique: row 5 gives 26000000000005.
        for (int i = 0; i < 20000; ++i, ++row) {
            ins.Reset();
            ins.Bind(1, QStringLiteral("26%1").arg(row, 12, 10, QLatin1Char('0')));
            ins.Bind(2, QStringLiteral("客户%1").arg(row * 7919 % 100003));
            ins.Bind(3, QStringLiteral("北京市海淀区中关村大街%1号").arg(row % 997));
            ins.Bind(4, QStringLiteral("138%1").arg(row * 31 % 100000000, 8, 10, QLatin1Char('0')));
            ins.Bind(5, 100.0 + row % 5000 / 100.0);
            // The day stops at 28, so the date exists in every month: row 27 gives 2026-04-28.
            ins.Bind(6, QStringLiteral("2026-%1-%2")
                            .arg(row % 12 + 1, 2, 10, QLatin1Char('0'))
                            .arg(row % 28 + 1, 2, 10, QLatin1Char('0')));
            ins.Bind(7, QStringLiteral("维修记录%1：更换配件，上门服务。").arg(row % 313));
            ins.Step();
        }
        tx.Commit();
        // Moves the committed rows from the write-ahead log into the database file, whose size the
        // loop tests. It has to follow Commit, since a checkpoint cannot run inside the open write
        // transaction.
        db.Execute("PRAGMA wal_checkpoint(TRUNCATE)");
    }
}
} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    // Text that is no number gives 0, and the table then stays empty.
    const int megabytes = argc > 1 ? std::atoi(argv[1]) : 200;
    QTemporaryDir dir;
    // Set before Open, which places the database under this directory.
    qputenv("VIVUZODU_HOME", dir.path().toUtf8());
    TDatabase db;
    db.Open();
    fill(db, megabytes);
    // Closed first, so that the size and the two compressors see a file this connection no longer
    // writes to.
    db.Close();
    const QString file = db.FileName();
    const qint64 size = QFileInfo(file).size();

    // Ours at the default level (the one gzip -6 matches) against gzip -6 on the same file, in
    // paired rounds; the fastest level once, for its size.
    const QString folder = QFileInfo(file).absolutePath() + QLatin1Char('/');
    const auto archiveMs = [&](TXBBackupFile::TCompressionLevel level, qint64* bytes) {
        TXBBackupFile archive;
        archive.CompressionLevel = level;
        const QString out = dir.path() + QStringLiteral("/archive%1").arg(int(level));
        // Takes away the file of the round before, so that a run writes a new one.
        QFile::remove(out);
        const double ms = bench::TimeMs([&] { archive.BackupFiles(folder, out, true); });
        *bytes = QFileInfo(out).size();
        return ms;
    };
    // gzipped keeps its -1 in the last printed line when gzip is not found.
    qint64 fastest = 0, ours = 0, gzipped = -1;
    const double fastestMs = archiveMs(TXBBackupFile::clFastest, &fastest);
    std::printf("database %lld bytes; archive (fastest) %.2f s, %lld bytes\n", size, fastestMs / 1000,
                fastest);
    const bool gzip = !QStandardPaths::findExecutable("gzip").isEmpty();
    bench::PrintHeader();
    bench::RunPaired("archive (default level)", bench::Rounds(3),
                     [&] { return archiveMs(TXBBackupFile::clDefault, &ours); },
                     {{"gzip -6", [&] {
                           // ShellMs in bench/BenchPeers.h reports a missing program by the same
                           // -1.
                           if (!gzip) return -1.0;
                           QProcess gz;
                           gz.setStandardOutputFile(dir.path() + "/db.gz");
                           // The time includes starting the process. The argument -1 waits without
                           // limit, where the default would give up after 30 seconds.
                           const double ms = bench::TimeMs([&] {
                               gz.start("gzip", {"-6", "-c", file});
                               gz.waitForFinished(-1);
                           });
                           gzipped = QFileInfo(dir.path() + "/db.gz").size();
                           return ms;
                       }}});
    std::printf("archive (default) %lld bytes, gzip -6 %lld bytes\n", ours, gzipped);
    return 0;
}
