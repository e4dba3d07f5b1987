/*
 * Converts between QString and GBK bytes, measures and cuts text by its GBK byte count, and gives
 * SQLite the same sort order. Encoding, measuring and cutting walk the text one code point at a
 * time and look each one up with keyOf, so they agree on how many bytes a character takes.
 * Decoding goes the other way through the chr table, and comparison is left to the template shared
 * with the SQLite collation.
 */
#include "platform/db/Gbk.h"

#include "platform/db/GbkCollation.h"
#include "platform/system/Exceptions.h"

#include <sqlite3.h>

namespace db {
namespace {
using gbk::keyOf;
using gbk::NoCode;

inline int widthOf(uint16_t key) {
    return key > 0xFF ? 2 : 1;
}

// Code points of UTF-16 text (QString).
struct Utf16Reader {
    const char16_t* p;
    const char16_t* end;
    bool next(char32_t& cp) {
        if (p == end) return false;
        cp = *p++;
        // A pair becomes one code point, which lies above the BMP and so costs a single '?' in
        // GBK; an unpaired half is passed on as it is.
        if (QChar::isHighSurrogate(cp) && p != end && QChar::isLowSurrogate(*p))
            cp = QChar::surrogateToUcs4(char16_t(cp), *p++);
        return true;
    }
};

Utf16Reader readerOf(const QString& s) {
    auto* p = reinterpret_cast<const char16_t*>(s.utf16());
    return {p, p + s.size()};
}

} // namespace

QByteArray toGbk(const QString& text) {
    const gbk::Tables& t = gbk::tables();
    QByteArray out;
    out.reserve(text.size() * 2);
    Utf16Reader r = readerOf(text);
    for (char32_t cp; r.next(cp);) {
        const uint16_t k = keyOf(t, cp);
        if (k > 0xFF) out.append(char(k >> 8));
        out.append(char(k & 0xFF));
    }
    return out;
}

QString fromGbk(const QByteArray& bytes) {
    const gbk::Tables& t = gbk::tables();
    QString out;
    out.reserve(bytes.size());
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.constData());
    const qsizetype n = bytes.size();
    for (qsizetype i = 0; i < n;) {
        const unsigned char b = p[i];
        // A pair missing from the table gives up only its first byte: 0x81 0x20 becomes '?' and
        // then a space, because the second byte is read again on its own.
        if (b >= 0x81 && b <= 0xFE && i + 1 < n) {
            const uint16_t c = t.chr[b << 8 | p[i + 1]];
            if (c != NoCode) {
                out.append(QChar(c));
                i += 2;
                continue;
            }
        }
        const uint16_t c = t.chr[b];
        out.append(c == NoCode ? QChar('?') : QChar(c));
        ++i;
    }
    return out;
}

int gbkLength(const QString& text) {
    const gbk::Tables& t = gbk::tables();
    int n = 0;
    Utf16Reader r = readerOf(text);
    for (char32_t cp; r.next(cp);)
        n += widthOf(keyOf(t, cp));
    return n;
}

QString cutToGbkWidth(const QString& text, int width) {
    const gbk::Tables& t = gbk::tables();
    int n = 0;
    Utf16Reader r = readerOf(text);
    const char16_t* head = r.p;
    // head trails the reader by one character, marking where the current one starts. With width 3,
    // "a" and two Chinese characters count 1, 3, 5, so the cut falls before the last one.
    for (char32_t cp;; head = r.p) {
        if (!r.next(cp)) return text;
        n += widthOf(keyOf(t, cp));
        if (n > width) break;
    }
    return text.left(head - reinterpret_cast<const char16_t*>(text.utf16()));
}

int gbkCompare(const QString& a, const QString& b) {
    return gbk::compareTexts(readerOf(a), readerOf(b));
}

void registerGbkCollation(sqlite3* db) {
    const int rc = sqlite3_create_collation_v2(db, "GBK", SQLITE_UTF8, nullptr, &gbk::collateUtf8, nullptr);
    if (rc != SQLITE_OK)
        throw EDatabaseError(DbErrorCode::General, rc,
                             QStringLiteral("Cannot register the GBK collation: %1")
                                 .arg(QString::fromUtf8(sqlite3_errstr(rc))));
}

} // namespace db
