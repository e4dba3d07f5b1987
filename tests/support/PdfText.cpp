#include "tests/support/PdfText.h"

#include <QStringList>
#include <memory>
#include <poppler-document.h>
#include <poppler-page.h>

std::vector<PdfWord> ReadPdfWords(const QString& path) {
    std::vector<PdfWord> out;
    std::unique_ptr<poppler::document> doc(poppler::document::load_from_file(path.toStdString()));
    if (!doc) return out;
    for (int p = 0; p < doc->pages(); ++p) {
        std::unique_ptr<poppler::page> page(doc->create_page(p));
        if (!page) continue;
        for (const poppler::text_box& box : page->text_list(poppler::page::text_list_include_font)) {
            const poppler::byte_array utf8 = box.text().to_utf8();
            const poppler::rectf r = box.bbox();
            out.push_back({p + 1, QString::fromUtf8(utf8.data(), qsizetype(utf8.size())), box.get_font_size(),
                           QRectF(r.x(), r.y(), r.width(), r.height())});
        }
    }
    return out;
}

QString PdfPageText(const std::vector<PdfWord>& words, int page) {
    QStringList parts;
    for (const PdfWord& w : words)
        if (w.page == page) parts << w.text;
    return parts.join(QLatin1Char(' '));
}
