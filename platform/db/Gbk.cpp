#include "platform/db/Gbk.h"

#include "platform/system/Exceptions.h"

#include <QtGlobal>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <iconv.h>
#include <sqlite3.h>
#include <vector>

namespace db {
namespace {

constexpr uint16_t NoCode = 0xFFFF;

// Both directions of code page 936 for the BMP, read once from iconv. A code below 0x100 is one
// byte; a larger one is a lead byte (0x81..0xFE) and a trail byte.
struct GbkTables {
    uint16_t code[0x10000]; // code point -> GBK code
    uint16_t chr[0x10000];  // GBK code -> code point

    GbkTables() {
        std::fill(std::begin(code), std::end(code), NoCode);
        std::fill(std::begin(chr), std::end(chr), NoCode);
        for (uint16_t c = 0; c < 0x80; ++c)
            code[c] = chr[c] = c;
        iconv_t cd = iconv_open("UTF-16LE", "CP936");
        if (cd == iconv_t(-1)) cd = iconv_open("UTF-16LE", "GBK");
        if (cd == iconv_t(-1)) {
            qWarning("GBK: iconv has no code page 936; only ASCII maps");
            return;
        }
        readAll(cd);
        iconv_close(cd);
    }

    // Decodes every candidate code in one buffer; an invalid code is skipped and the rest
    // continues, so each decoded UTF-16 unit belongs to the next code that was consumed.
    void readAll(iconv_t cd) {
        std::vector<uint16_t> codes;
        std::vector<char> in;
        codes.push_back(0x80);
        in.push_back(char(0x80));
        for (uint16_t lead = 0x81; lead <= 0xFE; ++lead) {
            for (uint16_t trail = 0x40; trail <= 0xFE; ++trail) {
                if (trail == 0x7F) continue;
                codes.push_back(uint16_t(lead << 8 | trail));
                in.push_back(char(lead));
                in.push_back(char(trail));
            }
        }
        std::vector<char16_t> out(codes.size() + 1);
        char* ip = in.data();
        size_t inLeft = in.size();
        size_t k = 0;
        while (k < codes.size()) {
            char* before = ip;
            char* op = reinterpret_cast<char*>(out.data());
            size_t outLeft = out.size() * sizeof(char16_t);
            size_t rc = iconv(cd, &ip, &inLeft, &op, &outLeft);
            const int err = errno;
            size_t units = size_t(op - reinterpret_cast<char*>(out.data())) / 2;
            size_t u = 0;
            for (char* p = before; p < ip && k < codes.size(); ++k, ++u) {
                p += codes[k] < 0x100 ? 1 : 2;
                if (u < units) add(codes[k], out[u]);
            }
            if (u != units) {
                qWarning("GBK: iconv output out of step; table incomplete");
                return;
            }
            if (rc != size_t(-1)) break;
            if (err != EILSEQ && err != EINVAL) return;
            const size_t len = codes[k] < 0x100 ? 1 : 2; // the code iconv refused
            ip += len;
            inLeft -= len;
            ++k;
            iconv(cd, nullptr, nullptr, nullptr, nullptr);
        }
    }

    void add(uint16_t gbk, char16_t unit) {
        chr[gbk] = unit;
        if (code[unit] == NoCode) code[unit] = gbk;
    }
};

const GbkTables& tables() {
    static const GbkTables* t = new GbkTables; // lives for the whole run
    return *t;
}

// The GBK code of a code point; '?' for one GBK does not have.
inline uint16_t keyOf(const GbkTables& t, char32_t cp) {
    const uint16_t c = cp < 0x10000 ? t.code[cp] : NoCode;
    return c == NoCode ? uint16_t('?') : c;
}

inline int widthOf(uint16_t key) {
    return key > 0xFF ? 2 : 1;
}

// Code point readers over UTF-16 (QString) and UTF-8 (SQLite text).
struct Utf16Reader {
    const char16_t* p;
    const char16_t* end;
    bool next(char32_t& cp) {
        if (p == end) return false;
        cp = *p++;
        if (QChar::isHighSurrogate(cp) && p != end && QChar::isLowSurrogate(*p))
            cp = QChar::surrogateToUcs4(char16_t(cp), *p++);
        return true;
    }
};

Utf16Reader readerOf(const QString& s) {
    auto* p = reinterpret_cast<const char16_t*>(s.utf16());
    return {p, p + s.size()};
}

struct Utf8Reader {
    const unsigned char* p;
    const unsigned char* end;
    bool next(char32_t& cp) {
        if (p == end) return false;
        const unsigned char b = *p++;
        int extra = b >= 0xF0 ? 3 : b >= 0xE0 ? 2 : b >= 0xC0 ? 1 : 0;
        if (b < 0x80 || b >= 0xF8 || (b & 0xC0) == 0x80 || end - p < extra) {
            cp = b < 0x80 ? b : 0xFFFD;
            return true;
        }
        cp = b & (0x3F >> extra);
        while (extra--) {
            if ((*p & 0xC0) != 0x80) {
                cp = 0xFFFD;
                return true;
            }
            cp = cp << 6 | (*p++ & 0x3F);
        }
        return true;
    }
};

// Compares by GBK codes; equal codes fall back to code points, so distinct texts never tie.
template <class Reader> int compareTexts(Reader a, Reader b) {
    const GbkTables& t = tables();
    int tie = 0;
    for (;;) {
        char32_t ca = 0, cb = 0;
        const bool hasA = a.next(ca), hasB = b.next(cb);
        if (!hasA || !hasB) return hasA == hasB ? tie : (hasA ? 1 : -1);
        const uint16_t ka = keyOf(t, ca), kb = keyOf(t, cb);
        if (ka != kb) return ka < kb ? -1 : 1;
        if (tie == 0 && ca != cb) tie = ca < cb ? -1 : 1;
    }
}

int collateGbk(void*, int lenA, const void* a, int lenB, const void* b) {
    auto* pa = static_cast<const unsigned char*>(a);
    auto* pb = static_cast<const unsigned char*>(b);
    const int c = compareTexts(Utf8Reader{pa, pa + lenA}, Utf8Reader{pb, pb + lenB});
    if (c != 0) return c;
    // Only malformed UTF-8 gets here with different bytes.
    const int m = std::memcmp(pa, pb, size_t(std::min(lenA, lenB)));
    return m != 0 ? m : lenA - lenB;
}

} // namespace

QByteArray toGbk(const QString& text) {
    const GbkTables& t = tables();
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
    const GbkTables& t = tables();
    QString out;
    out.reserve(bytes.size());
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.constData());
    const qsizetype n = bytes.size();
    for (qsizetype i = 0; i < n;) {
        const unsigned char b = p[i];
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
    const GbkTables& t = tables();
    int n = 0;
    Utf16Reader r = readerOf(text);
    for (char32_t cp; r.next(cp);)
        n += widthOf(keyOf(t, cp));
    return n;
}

QString cutToGbkWidth(const QString& text, int width) {
    const GbkTables& t = tables();
    int n = 0;
    Utf16Reader r = readerOf(text);
    const char16_t* head = r.p;
    for (char32_t cp;; head = r.p) {
        if (!r.next(cp)) return text;
        n += widthOf(keyOf(t, cp));
        if (n > width) break;
    }
    return text.left(head - reinterpret_cast<const char16_t*>(text.utf16()));
}

int gbkCompare(const QString& a, const QString& b) {
    return compareTexts(readerOf(a), readerOf(b));
}

void registerGbkCollation(sqlite3* db) {
    const int rc = sqlite3_create_collation_v2(db, "GBK", SQLITE_UTF8, nullptr, &collateGbk, nullptr);
    if (rc != SQLITE_OK)
        throw EDatabaseError(DbErrorCode::General, rc,
                             QStringLiteral("Cannot register the GBK collation: %1")
                                 .arg(QString::fromUtf8(sqlite3_errstr(rc))));
}

} // namespace db
