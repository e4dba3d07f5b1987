#include "platform/db/RowStore.h"

#include <QByteArray>
#include <QString>
#include <algorithm>
#include <cstring>

namespace db {
namespace {
// Layout of a row: byte 0 the offset width w (2 or 4); bytes 1-2 the cell count n;
// then n + 1 offsets of width w into the payload, which follows them. An empty cell is
// null; otherwise a tag byte and the value.

// Rows are carved from blocks of this size.
constexpr size_t kBlockSize = 256 * 1024;

struct Span {
    const char* p = nullptr;
    int len = 0;
};

Span span(const char* s, int col) {
    const int w = static_cast<unsigned char>(s[0]);
    quint16 n;
    std::memcpy(&n, s + 1, 2);
    if (col < 0 || col >= n) return {};
    const char* table = s + 3;
    quint32 a, b;
    if (w == 2) {
        quint16 x, y;
        std::memcpy(&x, table + 2 * col, 2);
        std::memcpy(&y, table + 2 * (col + 1), 2);
        a = x;
        b = y;
    } else {
        std::memcpy(&a, table + 4 * col, 4);
        std::memcpy(&b, table + 4 * (col + 1), 4);
    }
    const char* payload = table + w * (n + 1);
    return {payload + a, int(b - a)};
}

QVariant decode(Span sp) {
    if (sp.len <= 0) return {};
    const char tag = sp.p[0];
    const char* v = sp.p + 1;
    switch (tag) {
    case RowStore::TagInt: {
        qint64 i;
        std::memcpy(&i, v, 8);
        return QVariant(i);
    }
    case RowStore::TagReal: {
        double r;
        std::memcpy(&r, v, 8);
        return QVariant(r);
    }
    case RowStore::TagText:
        return QVariant(QString::fromUtf8(v, sp.len - 1));
    case RowStore::TagBlob:
        return QVariant(QByteArray(v, sp.len - 1));
    }
    return {};
}
} // namespace

void RowStore::Builder::grow(size_t need) {
    const size_t grown = std::max(need, capacity * 2 + 256);
    auto bigger = std::make_unique_for_overwrite<char[]>(grown);
    if (used) std::memcpy(bigger.get(), payload.get(), used);
    payload = std::move(bigger);
    capacity = grown;
}

void RowStore::Builder::addValue(const QVariant& v) {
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

void RowStore::Builder::writeTo(char* p) const {
    const quint16 n = quint16(offsets.size());
    const int w = width();
    p[0] = char(w);
    std::memcpy(p + 1, &n, 2);
    char* table = p + 3;
    if (w == 2) {
        for (int i = 0; i < n; ++i) {
            const quint16 o = quint16(offsets[i]);
            std::memcpy(table + 2 * i, &o, 2);
        }
        const quint16 total = quint16(used);
        std::memcpy(table + 2 * n, &total, 2);
    } else {
        std::memcpy(table, offsets.data(), 4 * size_t(n));
        const quint32 total = quint32(used);
        std::memcpy(table + 4 * n, &total, 4);
    }
    if (used) std::memcpy(table + w * (n + 1), payload.get(), used);
}

void RowStore::clear() {
    rows.clear();
    rows.shrink_to_fit();
    blocks.clear();
    blockFree = nullptr;
    blockLeft = 0;
    allocated = 0;
}

const char* RowStore::store(const Builder& row, quint32& size) {
    size = quint32(row.size());
    if (size > blockLeft) {
        // A row larger than a quarter block gets a block of its own, so little stays unused.
        if (size > kBlockSize / 4) {
            blocks.push_back(std::make_unique_for_overwrite<char[]>(size));
            allocated += size;
            row.writeTo(blocks.back().get());
            return blocks.back().get();
        }
        blocks.push_back(std::make_unique_for_overwrite<char[]>(kBlockSize));
        allocated += kBlockSize;
        blockFree = blocks.back().get();
        blockLeft = kBlockSize;
    }
    char* p = blockFree;
    row.writeTo(p);
    blockFree += size;
    blockLeft -= size;
    return p;
}

int RowStore::indexOf(quint32 id, int hint) const {
    const int n = size();
    if (n == 0 || id == 0) return -1;
    hint = std::clamp(hint, 0, n - 1);
    for (int d = 0; d < n; ++d) {
        const int up = hint + d, down = hint - d - 1;
        if (up < n && rows[up].id == id) return up;
        if (down >= 0 && rows[down].id == id) return down;
        if (up >= n && down < 0) break;
    }
    return -1;
}

QVariant RowStore::cell(int row, int col) const {
    return decode(span(rows[row].data, col));
}

bool RowStore::isNull(int row, int col) const {
    return span(rows[row].data, col).len <= 0;
}

Cells RowStore::cells(int row, int columns) const {
    Cells out(columns);
    for (int c = 0; c < columns; ++c)
        out[c] = cell(row, c);
    return out;
}

quint32 RowStore::insert(int at, const Builder& row) {
    Row r{nullptr, nextId++, 0};
    r.data = store(row, r.size);
    rows.insert(rows.begin() + at, r);
    return r.id;
}

quint32 RowStore::insert(int at, const Cells& values) {
    Builder b;
    b.begin();
    for (const QVariant& v : values)
        b.addValue(v);
    return insert(at, b);
}

void RowStore::replace(int row, const Cells& values) {
    Builder b;
    b.begin();
    for (const QVariant& v : values)
        b.addValue(v);
    rows[row].data = store(b, rows[row].size);
}

void RowStore::remove(int row) {
    rows.erase(rows.begin() + row);
}

size_t RowStore::encodedBytes() const {
    size_t n = 0;
    for (const Row& r : rows)
        n += r.size;
    return n;
}

size_t RowStore::allocatedBytes() const {
    return allocated + rows.capacity() * sizeof(Row);
}

} // namespace db
