#include "platform/db/RowStore.h"

#include <QByteArray>
#include <QString>
#include <algorithm>
#include <array>
#include <bit>
#include <cstring>

namespace db {
namespace {
static_assert(std::endian::native == std::endian::little, "cells keep integers little-endian");

// Rows are carved from blocks of this size; a row larger than a quarter block gets a block of
// its own, so little stays unused.
constexpr size_t kBlockSize = 32 * 1024;
constexpr size_t kLargeRow = kBlockSize / 4;
// Bytes before a row's first cell: its cell count.
constexpr size_t kRowHead = 2;

using Byte = unsigned char;

// Bytes of value after the type byte of a cell, for every type byte but the two with a length.
constexpr auto kValueBytes = [] {
    std::array<Byte, 256> n{};
    for (int t = 1; t <= 8; ++t)
        n[t] = Byte(t);
    n[RowStore::TypeReal] = 8;
    for (int t = RowStore::TypeShortText; t < 256; ++t)
        n[t] = Byte(t - RowStore::TypeShortText);
    return n;
}();

// The length of a long text or blob and where its bytes start.
const Byte* readLength(const Byte* p, size_t& len) {
    len = 0;
    for (int shift = 0;; shift += 7) {
        const Byte b = *p++;
        len |= size_t(b & 0x7F) << shift;
        if (!(b & 0x80)) return p;
    }
}

// The cell after the one at `p`.
inline const Byte* skip(const Byte* p) {
    const Byte t = *p++;
    if (t == RowStore::TypeText || t == RowStore::TypeBlob) {
        size_t len;
        p = readLength(p, len);
        return p + len;
    }
    return p + kValueBytes[t];
}

// The cell `col` of the row at `data`; null when the row has fewer cells.
const Byte* find(const char* data, int col) {
    quint16 n;
    std::memcpy(&n, data, 2);
    if (col < 0 || col >= n) return nullptr;
    const Byte* p = reinterpret_cast<const Byte*>(data) + kRowHead;
    for (int c = 0; c < col; ++c)
        p = skip(p);
    return p;
}

qint64 readInt(const Byte* p, int bytes) {
    quint64 u = 0;
    std::memcpy(&u, p, size_t(bytes));
    const int shift = 64 - 8 * bytes;
    return qint64(u << shift) >> shift;
}

QVariant decode(const Byte* p) {
    if (!p) return {};
    const Byte t = *p++;
    if (t >= RowStore::TypeShortText)
        return QVariant(QString::fromUtf8(reinterpret_cast<const char*>(p), t - RowStore::TypeShortText));
    switch (t) {
    case RowStore::TypeNull:
        return {};
    case RowStore::TypeReal: {
        double r;
        std::memcpy(&r, p, 8);
        return QVariant(r);
    }
    case RowStore::TypeZero:
        return QVariant(qint64(0));
    case RowStore::TypeOne:
        return QVariant(qint64(1));
    case RowStore::TypeText:
    case RowStore::TypeBlob: {
        size_t len;
        p = readLength(p, len);
        const char* v = reinterpret_cast<const char*>(p);
        if (t == RowStore::TypeText) return QVariant(QString::fromUtf8(v, qsizetype(len)));
        return QVariant(QByteArray(v, qsizetype(len)));
    }
    default:
        if (t <= 8) return QVariant(readInt(p, t));
        return {};
    }
}
} // namespace

// ---- the writer ----

void RowStore::Writer::begin() {
    start = p = s.blockFree;
    end = s.blockEnd;
    count = 0;
    reserve(kRowHead);
    p += kRowHead;
}

void RowStore::Writer::moveOn(size_t n) {
    const size_t used = size_t(p - start);
    start = s.nextBlock(start, used, n, end);
    p = start + used;
}

void RowStore::Writer::addInt(qint64 v) {
    if (v == 0 || v == 1) {
        reserve(1);
        *p++ = char(v == 0 ? TypeZero : TypeOne);
        ++count;
        return;
    }
    // Bytes for the value and its sign.
    const quint64 magnitude = v < 0 ? ~quint64(v) : quint64(v);
    const int bytes = (std::bit_width(magnitude) + 8) / 8;
    reserve(1 + size_t(bytes));
    *p++ = char(bytes);
    std::memcpy(p, &v, size_t(bytes));
    p += bytes;
    ++count;
}

void RowStore::Writer::addLong(unsigned char type, const void* data, int len) {
    reserve(1 + 10 + size_t(len));
    *p++ = char(type);
    size_t n = size_t(len);
    do {
        Byte b = Byte(n & 0x7F);
        n >>= 7;
        if (n) b |= 0x80;
        *p++ = char(b);
    } while (n);
    if (len) std::memcpy(p, data, size_t(len));
    p += len;
    ++count;
}

void RowStore::Writer::addValue(const QVariant& v) {
    if (!v.isValid() || v.isNull()) {
        addNull();
        return;
    }
    switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
    case QMetaType::Bool:
        addInt(v.toLongLong());
        break;
    case QMetaType::Double:
    case QMetaType::Float:
        addReal(v.toDouble());
        break;
    case QMetaType::QByteArray: {
        const QByteArray b = v.toByteArray();
        addBlob(b.constData(), int(b.size()));
        break;
    }
    default: {
        const QByteArray t = v.toString().toUtf8();
        addText(t.constData(), int(t.size()));
    }
    }
}

// ---- blocks ----

char* RowStore::nextBlock(const char* from, size_t used, size_t need, char*& end) {
    const size_t total = used + need;
    char* to;
    if (total > kLargeRow) {
        // A large row: a block of its own, with room for the cells still to come. A row that
        // outgrows the large block it is being written into leaves it for a larger one.
        const size_t size = total + total / 2;
        Block b{std::make_unique_for_overwrite<char[]>(size), size};
        to = b.data.get();
        if (used) std::memcpy(to, from, used);
        if (!large.empty() && from == large.back().data.get())
            large.back() = std::move(b);
        else
            large.push_back(std::move(b));
        end = to + size;
        return to;
    }
    if (current < blocks.size()) {
        to = blocks[current].data.get(); // a block kept from before
    } else {
        blocks.push_back({std::make_unique_for_overwrite<char[]>(kBlockSize), kBlockSize});
        to = blocks.back().data.get();
    }
    ++current;
    if (used) std::memmove(to, from, used);
    blockFree = to;
    blockEnd = end = to + kBlockSize;
    return to;
}

void RowStore::clear() {
    rows.clear();
    ids.clear();
    large.clear();
    current = 0;
    blockFree = blockEnd = nullptr;
}

// ---- rows ----

const char* RowStore::commit(Writer& w) {
    const quint16 n = quint16(w.count);
    std::memcpy(w.start, &n, 2);
    // A row written into the current block takes its bytes from the free space.
    if (w.end == blockEnd) blockFree = w.p;
    const char* data = w.start;
    w.start = w.p = w.end = nullptr;
    return data;
}

quint32 RowStore::insert(int at, Writer& w) {
    const quint32 id = nextId++;
    // The row index grows by half its size, not double, so that less of it stays unused.
    if (rows.size() == rows.capacity()) reserve(int(rows.size() + rows.size() / 2 + 64));
    const char* data = commit(w);
    if (size_t(at) == rows.size()) {
        rows.push_back(data);
        ids.push_back(id);
    } else {
        rows.insert(rows.begin() + at, data);
        ids.insert(ids.begin() + at, id);
    }
    return id;
}

void RowStore::encode(Writer& w, const Cells& values) {
    w.begin();
    for (const QVariant& v : values)
        w.addValue(v);
}

quint32 RowStore::insert(int at, const Cells& values) {
    Writer w(*this);
    encode(w, values);
    return insert(at, w);
}

void RowStore::replace(int row, const Cells& values) {
    Writer w(*this);
    encode(w, values);
    rows[row] = commit(w);
}

void RowStore::remove(int row) {
    rows.erase(rows.begin() + row);
    ids.erase(ids.begin() + row);
}

int RowStore::indexOf(quint32 id, int hint) const {
    const int n = size();
    if (n == 0 || id == 0) return -1;
    hint = std::clamp(hint, 0, n - 1);
    for (int d = 0; d < n; ++d) {
        const int up = hint + d, down = hint - d - 1;
        if (up < n && ids[up] == id) return up;
        if (down >= 0 && ids[down] == id) return down;
        if (up >= n && down < 0) break;
    }
    return -1;
}

QVariant RowStore::cell(int row, int col) const {
    return decode(find(rows[row], col));
}

bool RowStore::isNull(int row, int col) const {
    const Byte* p = find(rows[row], col);
    return !p || *p == TypeNull;
}

Cells RowStore::cells(int row, int columns) const {
    Cells out(columns);
    const char* data = rows[row];
    quint16 n;
    std::memcpy(&n, data, 2);
    const Byte* p = reinterpret_cast<const Byte*>(data) + kRowHead;
    for (int c = 0; c < columns && c < n; ++c) {
        out[c] = decode(p);
        p = skip(p);
    }
    return out;
}

size_t RowStore::encodedBytes() const {
    size_t n = 0;
    for (const char* data : rows) {
        quint16 cells;
        std::memcpy(&cells, data, 2);
        const Byte* p = reinterpret_cast<const Byte*>(data) + kRowHead;
        for (int c = 0; c < cells; ++c)
            p = skip(p);
        n += size_t(p - reinterpret_cast<const Byte*>(data));
    }
    return n;
}

size_t RowStore::allocatedBytes() const {
    size_t n = rows.capacity() * sizeof(const char*) + ids.capacity() * sizeof(quint32);
    for (const Block& b : blocks)
        n += b.size;
    for (const Block& b : large)
        n += b.size;
    return n;
}

} // namespace db
