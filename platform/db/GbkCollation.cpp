/*
 * Builds the two lookup tables between Unicode and GBK from iconv and compares UTF-8 texts by them
 * for SQLite. The first call of tables() fills them: ASCII by hand, then the other codes decoded
 * by readAll and entered by add. Later calls only hand out the result, which compareTexts uses for
 * each character.
 */
#include "platform/db/GbkCollation.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <iconv.h>
#include <iterator>
#include <vector>

namespace db::gbk {
namespace {

struct ReadTables : Tables {
    ReadTables() {
        std::fill(std::begin(code), std::end(code), NoCode);
        std::fill(std::begin(chr), std::end(chr), NoCode);
        // ASCII does not depend on iconv, so plain text still converts and sorts when no converter
        // can be opened.
        for (uint16_t c = 0; c < 0x80; ++c)
            code[c] = chr[c] = c;
        iconv_t cd = iconv_open("UTF-16LE", "CP936");
        if (cd == iconv_t(-1)) cd = iconv_open("UTF-16LE", "GBK");
        if (cd == iconv_t(-1)) {
            std::fputs("GBK: iconv has no code page 936; only ASCII maps\n", stderr);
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
            // Walks the bytes iconv consumed and pairs each code with one output unit: 5 bytes
            // holding 0x80, 0x8140 and 0x8141 advance p by 1, 2 and 2 and need 3 units. With
            // another count the pairing cannot be relied on, so the read stops below.
            for (char* p = before; p < ip && k < codes.size(); ++k, ++u) {
                p += codes[k] < 0x100 ? 1 : 2;
                if (u < units) add(codes[k], out[u]);
            }
            if (u != units) {
                std::fputs("GBK: iconv output out of step; table incomplete\n", stderr);
                return;
            }
            if (rc != size_t(-1)) break;
            if (err != EILSEQ && err != EINVAL) return;
            const size_t len = codes[k] < 0x100 ? 1 : 2; // the code iconv refused
            ip += len;
            inLeft -= len;
            ++k;
            // Puts the converter back in its initial state before it resumes after the refused
            // code.
            iconv(cd, nullptr, nullptr, nullptr, nullptr);
        }
    }

    void add(uint16_t gbk, char16_t unit) {
        chr[gbk] = unit;
        // Codes arrive in ascending order, so when several decode to one character the lowest is
        // used for encoding, while chr still decodes them all.
        if (code[unit] == NoCode) code[unit] = gbk;
    }
};

} // namespace

const Tables& tables() {
    static const Tables* t = new ReadTables; // lives for the whole run
    return *t;
}

int collateUtf8(void*, int lenA, const void* a, int lenB, const void* b) {
    auto* pa = static_cast<const unsigned char*>(a);
    auto* pb = static_cast<const unsigned char*>(b);
    const int c = compareTexts(Utf8Reader{pa, pa + lenA}, Utf8Reader{pb, pb + lenB});
    if (c != 0) return c;
    // Only malformed UTF-8 gets here with different bytes.
    const int m = std::memcmp(pa, pb, size_t(std::min(lenA, lenB)));
    // The bytes 0xFF and 0xFE both read as U+FFFD and tie above; memcmp separates them, so 0 is
    // left for equal byte strings.
    return m != 0 ? m : lenA - lenB;
}

} // namespace db::gbk
