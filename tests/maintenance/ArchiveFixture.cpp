/*
 * Builds archive bytes by hand, parses written volumes back into entries, and handles the files of
 * the archive tests' work folder. Numbers are 32-bit little-endian. A data section is the marker
 * followed by chunks, each led by its length: positive for compressed, negative for stored, zero
 * for the end. The parser keeps these signs, so tests can see how each chunk was written.
 */
#include "tests/maintenance/ArchiveFixture.h"

#include "platform/system/Exceptions.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QtEndian>

#include <zlib.h>

ArchiveBytes& ArchiveBytes::i32(qint32 v) {
    char b[4];
    qToLittleEndian(v, b);
    bytes.append(b, 4);
    return *this;
}

// One piece "abc" gives the name, the date, the marker, -3, the three bytes and 0. No piece may be
// empty, because its length of 0 would end the section early.
ArchiveBytes& ArchiveBytes::storedFile(const QByteArray& n, quint32 date, const QList<QByteArray>& pieces) {
    name(n).i32(qint32(date)).marker();
    for (const QByteArray& p : pieces)
        chunk(p, false);
    return i32(0);
}

// The flag only picks the sign of the length; the payload is written as given, so the caller
// compresses it beforehand.
ArchiveBytes& ArchiveBytes::chunk(const QByteArray& payload, bool compressed) {
    return i32(compressed ? qint32(payload.size()) : -qint32(payload.size())).raw(payload);
}

namespace {
struct Cursor {
    const QByteArray& b;
    qsizetype at = 0;
    bool ok = true;
    // A failed read returns 0, which is also the end mark, so only `ok` tells the two apart. Once
    // false, `ok` stays false.
    qint32 i32() {
        if (at + 4 > b.size()) {
            ok = false;
            return 0;
        }
        const qint32 v = qFromLittleEndian<qint32>(b.constData() + at);
        at += 4;
        return v;
    }
    QByteArray take(qsizetype n) {
        if (n < 0 || at + n > b.size()) {
            ok = false;
            return {};
        }
        const QByteArray r = b.mid(at, n);
        at += n;
        return r;
    }
    QList<qint32> section() {
        QList<qint32> lengths;
        if (take(4) != QByteArray("EC2\0", 4)) ok = false;
        while (ok) {
            const qint32 c = i32();
            if (c == 0) break;
            // The length is noted before its bytes are taken, so a chunk that is cut short still
            // appears in the list.
            lengths << c;
            take(c < 0 ? -c : c);
        }
        return lengths;
    }
};
} // namespace

ParsedVolume parseVolume(const QByteArray& bytes, bool first) {
    ParsedVolume v;
    Cursor c{bytes};
    if (first) {
        c.take(c.i32());
        v.total = c.i32();
        v.count = c.i32();
    } else {
        // A later volume starts in the middle of a file, so its first entry has chunks but no name
        // or date.
        ParsedEntry continued;
        continued.chunks = c.section();
        v.entries << continued;
    }
    while (c.ok) {
        const qint32 n = c.i32();
        if (n == 0) {
            // Running out of bytes also yields 0, and that must not count as an end mark.
            v.endMark = c.ok;
            break;
        }
        const QByteArray name = c.take(n);
        if (name.startsWith("NEXT:DISK")) {
            v.nextDisk = name;
            break;
        }
        ParsedEntry e;
        e.name = name;
        e.date = quint32(c.i32());
        e.chunks = c.section();
        v.entries << e;
    }
    EXPECT_TRUE(c.ok) << "archive ends early";
    EXPECT_EQ(c.at, bytes.size()) << "bytes after the last entry";
    return v;
}

QByteArray zlibStream(const QByteArray& data, int level) {
    uLongf size = compressBound(uLong(data.size()));
    QByteArray out(qsizetype(size), Qt::Uninitialized);
    // `size` goes in as the buffer's capacity and comes back as the length of the stream, to which
    // the buffer is then cut.
    compress2(reinterpret_cast<Bytef*>(out.data()), &size, reinterpret_cast<const Bytef*>(data.constData()),
              uLong(data.size()), level);
    out.resize(qsizetype(size));
    return out;
}

QByteArray randomBytes(int size, quint32 seed) {
    QRandomGenerator gen(seed);
    QByteArray out(size, Qt::Uninitialized);
    for (char& ch : out)
        ch = char(gen.bounded(256));
    return out;
}

// Only Exception is caught; anything else thrown passes through to the test.
QString thrownMessage(const std::function<void()>& action) {
    try {
        action();
    } catch (const Exception& e) {
        return e.message();
    }
    return {};
}

void ArchiveTest::SetUp() {
    ASSERT_TRUE(work.isValid());
}

void ArchiveTest::writeFile(const QString& relative, const QByteArray& data, const QDateTime& stamp) const {
    const QString p = path(relative);
    QDir().mkpath(QFileInfo(p).absolutePath());
    QFile f(p);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(data);
    // Bytes still buffered would be written on closing and renew the modification time, so they go
    // out before the stamp is set.
    f.flush();
    f.setFileTime(stamp, QFileDevice::FileModificationTime);
}

QByteArray ArchiveTest::readFile(const QString& relative) const {
    QFile f(path(relative));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Keys are relative to the target folder, such as "sub/a.txt"; empty folders do not appear.
QMap<QString, QByteArray> ArchiveTest::targetFiles() const {
    QMap<QString, QByteArray> files;
    QDirIterator it(path("target"), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString p = it.next();
        QFile f(p);
        f.open(QIODevice::ReadOnly);
        files.insert(QDir(path("target")).relativeFilePath(p), f.readAll());
    }
    return files;
}

QStringList ArchiveTest::workEntries() const {
    return QDir(work.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
}
