#pragma once
// Widths of texts as the old 8-bit tables count them: ASCII one byte, a Chinese character two
// (code page 936). Field widths, MaxLength and wrapping by bytes use these.
#include "platform/db/Gbk.h"

inline int textByteLength(const QString& text) {
    return db::gbkLength(text);
}
// The longest head of `text` within `width` bytes, never splitting a character.
inline QString cutToByteWidth(const QString& text, int width) {
    return db::cutToGbkWidth(text, width);
}
