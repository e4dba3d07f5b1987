/*
 * Builds the result one character at a time under a byte limit and trims it last, so that a cut
 * cannot leave a blank or dot at the end.
 */
#include "reports/SafeFileName.h"

QString SafeFileNamePart(const QString& text, int maxUtf8Bytes) {
    static const QString refused = QStringLiteral("<>:\"/\\|?*");
    QString out;
    int bytes = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        // One character: a surrogate pair stays whole.
        const qsizetype width = text.at(i).isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
        QString piece = text.mid(i, width);
        i += width - 1;
        const char16_t c = piece.at(0).unicode();
        if (c < 0x20 || c == 0x7F || refused.contains(piece.at(0))) piece = QStringLiteral("_");
        const int size = int(piece.toUtf8().size());
        // Chinese characters mostly take three bytes in UTF-8: 40 of them fill 120 bytes, and the
        // next ends the loop.
        if (bytes + size > maxUtf8Bytes) break;
        out += piece;
        bytes += size;
    }
    // A text of nothing but dots and blanks comes out empty, and callers must allow for that.
    qsizetype begin = 0;
    qsizetype end = out.size();
    auto dropped = [](QChar c) { return c == u'.' || c.isSpace(); };
    while (begin < end && dropped(out.at(begin)))
        ++begin;
    while (end > begin && dropped(out.at(end - 1)))
        --end;
    return out.mid(begin, end - begin);
}
