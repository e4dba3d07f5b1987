#include "platform/db/RowStore.h"

#include <algorithm>
#include <cstring>

namespace db {
namespace {
// Layout of a row: byte 0 the offset width w (2 or 4); bytes 1-2 the cell count n;
// then n + 1 offsets of width w into the payload, which follows them. An empty cell is
// null; otherwise a tag byte and the value.
constexpr char kInt = 'i', kReal = 'r', kText = 't', kBlob = 'b';

struct Span {
    const char* p = nullptr;
    int len = 0;
};

Span span(const QByteArray& d, int col) {
    const char* s = d.constData();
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
    case kInt: {
        qint64 i;
        std::memcpy(&i, v, 8);
        return QVariant(i);
    }
    case kReal: {
        double r;
        std::memcpy(&r, v, 8);
        return QVariant(r);
    }
    case kText:
        return QVariant(QString::fromUtf8(v, sp.len - 1));
    case kBlob:
        return QVariant(QByteArray(v, sp.len - 1));
    }
    return {};
}
} // namespace

void RowStore::Builder::begin() {
    offsets.clear();
    payload.resize(0);
}

void RowStore::Builder::mark() {
    offsets.push_back(quint32(payload.size()));
}

void RowStore::Builder::addNull() {
    mark();
}

void RowStore::Builder::addInt(qint64 v) {
    mark();
    payload.append(kInt);
    payload.append(reinterpret_cast<const char*>(&v), 8);
}

void RowStore::Builder::addReal(double v) {
    mark();
    payload.append(kReal);
    payload.append(reinterpret_cast<const char*>(&v), 8);
}

void RowStore::Builder::addText(const char* utf8, int len) {
    mark();
    payload.append(kText);
    payload.append(utf8, len);
}

void RowStore::Builder::addBlob(const void* data, int len) {
    mark();
    payload.append(kBlob);
    payload.append(static_cast<const char*>(data), len);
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

QByteArray RowStore::Builder::finish() {
    const quint16 n = quint16(offsets.size());
    const quint32 total = quint32(payload.size());
    const int w = total < 0xFFFF ? 2 : 4;
    QByteArray out;
    out.resize(3 + w * (n + 1) + payload.size());
    char* p = out.data();
    p[0] = char(w);
    std::memcpy(p + 1, &n, 2);
    char* table = p + 3;
    for (int i = 0; i <= n; ++i) {
        const quint32 o = i < n ? offsets[i] : total;
        if (w == 2) {
            const quint16 s = quint16(o);
            std::memcpy(table + 2 * i, &s, 2);
        } else {
            std::memcpy(table + 4 * i, &o, 4);
        }
    }
    if (total) std::memcpy(table + w * (n + 1), payload.constData(), total);
    return out;
}

QByteArray RowStore::encode(const Cells& values) {
    Builder b;
    b.begin();
    for (const QVariant& v : values)
        b.addValue(v);
    return b.finish();
}

void RowStore::clear() {
    rows.clear();
    rows.shrink_to_fit();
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

quint32 RowStore::insertEncoded(int at, QByteArray data) {
    const quint32 id = nextId++;
    rows.insert(rows.begin() + at, Row{id, std::move(data)});
    return id;
}

void RowStore::replace(int row, const Cells& values) {
    rows[row].data = encode(values);
}

quint32 RowStore::insert(int at, const Cells& values) {
    return insertEncoded(at, encode(values));
}

void RowStore::remove(int row) {
    rows.erase(rows.begin() + row);
}

} // namespace db
