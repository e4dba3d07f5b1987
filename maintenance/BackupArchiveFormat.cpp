/*
 * Packs blocks of bytes into self-contained zlib streams and back, and converts the time stamps
 * and names kept with them. Nothing is shared between calls. A chunk's kind has to travel with its
 * bytes, because a stored chunk is raw data that inflateChunk would reject. The conversions back
 * report unusable input through false, an invalid date or nullopt instead of throwing.
 */
#include "maintenance/BackupArchiveFormat.h"

#include "platform/db/Gbk.h"

#include <QDateTime>

#include <zlib.h>

namespace backup {

ChunkKind compressChunk(const char* data, int size, int level, QByteArray& out) {
    out.resize(ChunkSize);
    z_stream zs{};
    if (deflateInit(&zs, level) != Z_OK) return ChunkKind::Failed;
    zs.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data));
    zs.avail_in = static_cast<uInt>(size);
    zs.next_out = reinterpret_cast<Bytef*>(out.data());
    zs.avail_out = ChunkSize;
    // The output room is capped at ChunkSize, so deflate answers Z_OK instead of Z_STREAM_END when
    // the stream doesn't fit. 16384 random bytes grow by the zlib framing and end up as Stored.
    const int rc = deflate(&zs, Z_FINISH);
    const int produced = ChunkSize - static_cast<int>(zs.avail_out);
    deflateEnd(&zs);
    if (rc == Z_STREAM_END) {
        out.resize(produced);
        return ChunkKind::Compressed;
    }
    if (rc == Z_OK) {
        out = QByteArray(data, size);
        return ChunkKind::Stored;
    }
    return ChunkKind::Failed;
}

bool inflateChunk(const char* data, int size, QByteArray& out) {
    out.resize(ChunkSize);
    z_stream zs{};
    if (inflateInit(&zs) != Z_OK) return false;
    zs.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data));
    zs.avail_in = static_cast<uInt>(size);
    zs.next_out = reinterpret_cast<Bytef*>(out.data());
    zs.avail_out = ChunkSize;
    const int rc = inflate(&zs, Z_NO_FLUSH);
    // A sound chunk is one whole stream and nothing after it.
    const bool whole = rc == Z_STREAM_END && zs.avail_in == 0;
    // After a failure `out` still holds whatever was inflated so far, so the result must be
    // checked before using it. A stream that expands beyond ChunkSize never reaches its end here
    // and gives false.
    out.resize(ChunkSize - static_cast<int>(zs.avail_out));
    inflateEnd(&zs);
    return whole;
}

quint32 toDosDateTime(const QDateTime& time) {
    const QDateTime local = time.toLocalTime();
    QDate d = local.date();
    QTime t = local.time();
    // The year has seven bits, 1980 + 127 = 2107. The upper clamp ends at second 58 because
    // seconds are stored halved.
    if (d.year() < 1980) {
        d = QDate(1980, 1, 1);
        t = QTime(0, 0);
    } else if (d.year() > 2107) {
        d = QDate(2107, 12, 31);
        t = QTime(23, 59, 58);
    }
    // 2024-03-15 13:45:31 gives date 44<<9 | 3<<5 | 15 = 0x586F and clock 13<<11 | 45<<5 | 15 =
    // 0x6DAF. The odd second is lost: it reads back as 13:45:30.
    const quint32 date = (quint32(d.year() - 1980) << 9) | (quint32(d.month()) << 5) | quint32(d.day());
    const quint32 clock = (quint32(t.hour()) << 11) | (quint32(t.minute()) << 5) | quint32(t.second() / 2);
    return (date << 16) | clock;
}

QDateTime fromDosDateTime(quint32 value) {
    const quint32 date = value >> 16;
    const quint32 clock = value & 0xFFFF;
    const QDate d(int(date >> 9) + 1980, int((date >> 5) & 0x0F), int(date & 0x1F));
    const QTime t(int(clock >> 11), int((clock >> 5) & 0x3F), int(clock & 0x1F) * 2);
    // Value 0 has month 0 and day 0 and is refused here, as is a seconds field of 30 or 31, which
    // would mean 60 or 62.
    if (!d.isValid() || !t.isValid()) return {};
    return QDateTime(d, t); // local time
}

QString changeFileExt(const QString& path, const QString& ext) {
    for (qsizetype i = path.size() - 1; i >= 0; --i) {
        const QChar c = path.at(i);
        if (c == u'.') return path.left(i) + ext;
        // A dot in a folder name is no extension: "a.b/c" with ".x" becomes "a.b/c.x". `ext`
        // brings its own dot.
        if (c == u'/' || c == u'\\' || c == u':') break;
    }
    return path + ext;
}

// Strict conversions: a text or byte string that does not survive the round trip has no
// code page 936 form.
std::optional<QByteArray> encodeCp936(const QString& text) {
    QByteArray bytes = db::toGbk(text);
    if (db::fromGbk(bytes) != text) return std::nullopt;
    return bytes;
}

std::optional<QString> decodeCp936(const QByteArray& bytes) {
    if (bytes.contains('\0')) return std::nullopt;
    QString text = db::fromGbk(bytes);
    if (db::toGbk(text) != bytes) return std::nullopt;
    return text;
}

} // namespace backup
