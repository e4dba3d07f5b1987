#pragma once
// Building blocks of the backup archive: chunk compression, MS-DOS time stamps, the
// 8-bit (code page 936) names and the volume naming rule.
#include <QByteArray>
#include <QString>
#include <optional>

class QDateTime;

namespace backup {

// Largest source block of one chunk, and the largest chunk payload a reader accepts.
constexpr int ChunkSize = 16384;

enum class ChunkKind { Compressed, Stored, Failed };

// Compresses `size` bytes (at most ChunkSize) as one zlib stream at `level` into `out`.
// Stored: the stream did not fit in ChunkSize bytes, so the bytes go in as they are.
ChunkKind compressChunk(const char* data, int size, int level, QByteArray& out);

// Inflates one complete zlib stream into at most ChunkSize bytes; false on a broken or
// incomplete stream.
bool inflateChunk(const char* data, int size, QByteArray& out);

// Local time as MS-DOS date (high 16 bits) and time (low 16 bits); clamped to 1980..2107.
quint32 toDosDateTime(const QDateTime& time);
// Invalid QDateTime when the value is no real date.
QDateTime fromDosDateTime(quint32 value);

// Replaces the extension of the last path element (from its last ".") by `ext`, or appends it.
QString changeFileExt(const QString& path, const QString& ext);

// Code page 936 text; nullopt when a character has no code (encoding) or the bytes are no
// valid text (decoding).
std::optional<QByteArray> encodeCp936(const QString& text);
std::optional<QString> decodeCp936(const QByteArray& bytes);

} // namespace backup
