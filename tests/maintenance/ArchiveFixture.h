#pragma once
// Helpers of the archive tests: a work folder with a fresh base directory, files with set
// time stamps, archives built by hand and a small parser of written archives.
#include "tests/support/MessageAnswers.h"
#include "tests/support/TempHome.h"

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QMap>
#include <QStringList>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <functional>
#include <ostream>

// Readable failure output for texts.
inline void PrintTo(const QString& s, std::ostream* os) {
    *os << '"' << s.toStdString() << '"';
}

// Archive bytes laid out by hand, field by field.
class ArchiveBytes {
public:
    ArchiveBytes& i32(qint32 v);
    ArchiveBytes& raw(const QByteArray& b) {
        bytes += b;
        return *this;
    }
    ArchiveBytes& header(qint32 total, qint32 count) { return i32(0).i32(total).i32(count); }
    ArchiveBytes& name(const QByteArray& n) { return i32(qint32(n.size())).raw(n); }
    // A file entry whose data is one stored chunk per piece (no chunk for an empty piece list).
    ArchiveBytes& storedFile(const QByteArray& n, quint32 date, const QList<QByteArray>& pieces);
    ArchiveBytes& marker() { return raw(QByteArray("EC2\0", 4)); }
    ArchiveBytes& chunk(const QByteArray& payload, bool compressed);
    ArchiveBytes& end() { return i32(0); }
    QByteArray bytes;
};

struct ParsedEntry {
    QByteArray name;
    quint32 date = 0;
    QList<qint32> chunks; // lengths as written
};

struct ParsedVolume {
    qint32 total = 0;
    qint32 count = 0;
    QList<ParsedEntry> entries;
    QByteArray nextDisk; // "NEXT:DISKnnn" when the volume ends with one
    bool endMark = false;
};

// Reads a written volume; `first` when it starts with the header, else with a data section.
ParsedVolume parseVolume(const QByteArray& bytes, bool first = true);

QByteArray zlibStream(const QByteArray& data, int level);
QByteArray randomBytes(int size, quint32 seed);
// The message of the Exception that `action` throws (empty when it throws none).
QString thrownMessage(const std::function<void()>& action);

class ArchiveTest : public ::testing::Test {
protected:
    void SetUp() override;
    QString path(const QString& relative) const { return work.filePath(relative); }
    // Writes a file (folders made) with the given last-write time.
    void writeFile(const QString& relative, const QByteArray& data, const QDateTime& stamp = stampA()) const;
    QByteArray readFile(const QString& relative) const;
    // The files below the target folder with their contents, and the entries beside it.
    QMap<QString, QByteArray> targetFiles() const;
    QStringList workEntries() const;

    static QDateTime stampA() { return QDateTime(QDate(2009, 3, 15), QTime(10, 20, 30)); }

    TempHome home;
    QTemporaryDir work;
    MessageAnswers answers;
};
