#pragma once
// Report templates and prepared pages as byte streams, in the template file format: little-endian,
// no padding; magic 0xAA57 as written (0xAA55 and 0xAA56, without pictures and display formats,
// are read too), the page fields, the cell count of every line, the line records with their
// cells, then the paper and the body line count. Texts are code page 936, 0 to 3000 bytes; a
// picture is a complete bitmap file image; merged cells refer to one another by line and column.
//
// The reader checks the whole stream before anything is used: every count against the bytes
// left, every length, every reference and every picture; a malformed stream gives no template,
// so a caller keeps what it had.
#include "reports/ReportTemplate.h"

#include <QByteArray>
#include <QByteArrayView>
#include <functional>
#include <memory>

inline constexpr quint16 TemplateMagic = 0xAA57;

// The template in `data`, whose first byte is the stream's first byte (bytes after the stream
// are left alone), or null when the stream is malformed. With `attachLines` the lines have the
// new template as their Control, else none (the run time's lines). Every field is as stored:
// nothing is laid out again and no printer is touched.
std::unique_ptr<TReportTemplate> ReadTemplateStream(QByteArrayView data, bool attachLines = true);

// The text written for a cell (the cell's own when not given).
using TCellTextOf = std::function<QString(const TReportCell&)>;

// The page fields and lines as a 0xAA57 stream. Texts and display formats longer than 3000
// bytes are cut there without splitting a character; without `displayFormats` every display
// format is written empty.
QByteArray WriteTemplateStream(const TReportPageSettings& page, const TReportLineList& lines,
                               const TCellTextOf& textOf = {}, bool displayFormats = true);
inline QByteArray WriteTemplateStream(const TReportPageSettings& page, const TReportLines& lines) {
    return WriteTemplateStream(page, LineList(lines));
}
