/*
 * Extracts words, page texts, page size and font names from a PDF through poppler. ReadPdfWords
 * does the main work: it turns each text box into a PdfWord, and PdfPageText and PdfPageLines then
 * arrange such a list without opening the file again. Functions taking a path load the document
 * anew at each call and give an empty result when that fails.
 */
#include "tests/support/PdfText.h"

#include <QStringList>
#include <algorithm>
#include <memory>
#include <poppler-document.h>
#include <poppler-font.h>
#include <poppler-page.h>

namespace {
// Poppler hands over a raw pointer that the caller must delete, null when the file cannot be
// loaded.
std::unique_ptr<poppler::document> load(const QString& path) {
    return std::unique_ptr<poppler::document>(poppler::document::load_from_file(path.toStdString()));
}

QString text(const poppler::ustring& s) {
    const poppler::byte_array utf8 = s.to_utf8();
    // The byte array has no closing zero, so its length must be passed.
    return QString::fromUtf8(utf8.data(), qsizetype(utf8.size()));
}
} // namespace

std::vector<PdfWord> ReadPdfWords(const QString& path) {
    std::vector<PdfWord> out;
    const auto doc = load(path);
    if (!doc) return out;
    for (int p = 0; p < doc->pages(); ++p) {
        std::unique_ptr<poppler::page> page(doc->create_page(p));
        if (!page) continue;
        // Without the include_font option the boxes carry no font data and get_font_size() has
        // nothing to give.
        for (const poppler::text_box& box : page->text_list(poppler::page::text_list_include_font)) {
            const poppler::rectf r = box.bbox();
            // Poppler counts pages from 0, PdfWord from 1.
            out.push_back(
                {p + 1, text(box.text()), box.get_font_size(), QRectF(r.x(), r.y(), r.width(), r.height())});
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

QStringList PdfPageLines(const std::vector<PdfWord>& words, int page, QChar separator) {
    std::vector<const PdfWord*> onPage;
    for (const PdfWord& w : words)
        if (w.page == page) onPage.push_back(&w);
    // Lines can only be gathered in one pass if the words come from top to bottom.
    std::stable_sort(onPage.begin(), onPage.end(), [](const PdfWord* a, const PdfWord* b) {
        return a->box.center().y() < b->box.center().y();
    });
    std::vector<std::vector<const PdfWord*>> lines;
    for (const PdfWord* w : onPage) {
        // A word whose middle lies within the line's first word's height joins that line.
        if (lines.empty() || w->box.center().y() > lines.back().front()->box.bottom()) lines.emplace_back();
        // The comparison is with the line's first word, not its latest, so a line cannot creep
        // downwards. If that word's bottom is at 112, a word centred at 108 joins and one centred
        // at 113 starts a new line.
        lines.back().push_back(w);
    }
    QStringList out;
    for (std::vector<const PdfWord*>& line : lines) {
        std::stable_sort(line.begin(), line.end(),
                         [](const PdfWord* a, const PdfWord* b) { return a->box.left() < b->box.left(); });
        QStringList texts;
        for (const PdfWord* w : line)
            texts << w->text;
        out << texts.join(separator);
    }
    return out;
}

std::optional<QString> PdfToText(const QString& path) {
    const int pages = PdfPageCount(path);
    if (pages == 0) return std::nullopt;
    const std::vector<PdfWord> words = ReadPdfWords(path);
    QStringList texts;
    // Goes by the page count and not by the words, so a page without words still gets its empty
    // place between form feeds.
    for (int p = 1; p <= pages; ++p)
        texts << PdfPageText(words, p);
    return texts.join(QLatin1Char('\f'));
}

int PdfPageCount(const QString& path) {
    const auto doc = load(path);
    return doc ? doc->pages() : 0;
}

QSizeF PdfPageSize(const QString& path) {
    const auto doc = load(path);
    // The empty result is a default QSizeF, which is invalid (-1 by -1) rather than 0 by 0.
    if (!doc || doc->pages() == 0) return {};
    std::unique_ptr<poppler::page> page(doc->create_page(0));
    if (!page) return {};
    const poppler::rectf r = page->page_rect();
    return {r.width(), r.height()};
}

QStringList PdfFontNames(const QString& path) {
    QStringList names;
    const auto doc = load(path);
    if (!doc) return names;
    for (const poppler::font_info& f : doc->fonts())
        names << QString::fromStdString(f.name());
    return names;
}
