#pragma once
// The GBK sort order in plain C++, shared by the engine's collation and the loadable SQLite
// extension (platform/db/GbkExtension.cpp) that lets other SQLite tools open the database.
#include <cstdint>

namespace db::gbk {

constexpr uint16_t NoCode = 0xFFFF;

// Both directions of code page 936 for the BMP, read once from iconv. A code below 0x100 is one
// byte; a larger one is a lead byte (0x81..0xFE) and a trail byte.
struct Tables {
    uint16_t code[0x10000]; // code point -> GBK code
    uint16_t chr[0x10000];  // GBK code -> code point
};
const Tables& tables();

// The GBK code of a code point; '?' for one GBK does not have.
inline uint16_t keyOf(const Tables& t, char32_t cp) {
    const uint16_t c = cp < 0x10000 ? t.code[cp] : NoCode;
    return c == NoCode ? uint16_t('?') : c;
}

// Code points of UTF-8 text (SQLite's); a malformed sequence reads as U+FFFD.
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
    const Tables& t = tables();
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

// The collation "GBK" over UTF-8 texts, in the form sqlite3_create_collation_v2 takes.
int collateUtf8(void*, int lenA, const void* a, int lenB, const void* b);

} // namespace db::gbk
