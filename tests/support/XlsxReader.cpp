/*
 * Unpacks a zip archive held in memory and turns the workbook parts inside it into a map of cells.
 * readXlsxSheet drives the work: readZipEntries finds the directory at the end of the file and
 * unpacks the entries, then the shared strings and style formats become vectors which the cells
 * look up by index. Broken archives and bad sheet xml go through fail, which throws. Nothing is
 * kept between calls.
 */
#include "tests/support/XlsxReader.h"

#include <QFile>
#include <QXmlStreamReader>
#include <stdexcept>
#include <vector>
#include <zlib.h>

namespace {

[[noreturn]] void fail(const QString& what) {
    throw std::runtime_error(what.toStdString());
}

// Reads an unsigned little-endian number of up to four bytes, highest byte first: 50 4B 05 06
// gives 0x06054b50. Callers pass offsets taken straight from the file, so a range outside the
// buffer has to end in fail.
quint32 le(const QByteArray& b, qsizetype at, int bytes) {
    if (at < 0 || at + bytes > b.size()) fail(QStringLiteral("zip truncated"));
    quint32 v = 0;
    for (int i = bytes - 1; i >= 0; --i)
        v = (v << 8) | quint8(b[at + i]);
    return v;
}

QByteArray inflateRaw(const QByteArray& in, quint32 size) {
    QByteArray out(qsizetype(size), Qt::Uninitialized);
    z_stream zs{};
    // Negative window bits select raw deflate, because zip entries carry no zlib header or
    // trailer.
    if (inflateInit2(&zs, -MAX_WBITS) != Z_OK) fail(QStringLiteral("inflateInit2"));
    zs.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(in.constData()));
    zs.avail_in = uInt(in.size());
    zs.next_out = reinterpret_cast<Bytef*>(out.data());
    zs.avail_out = uInt(out.size());
    // Input and output are both complete, so a single call must reach the end of the stream. The
    // state is freed before the check, as fail throws.
    const int rc = inflate(&zs, Z_FINISH);
    inflateEnd(&zs);
    if (rc != Z_STREAM_END || zs.total_out != size) fail(QStringLiteral("inflate"));
    return out;
}

QString builtinFormat(int id) {
    switch (id) {
    case 0:
        return QStringLiteral("General");
    case 1:
        return QStringLiteral("0");
    case 2:
        return QStringLiteral("0.00");
    case 3:
        return QStringLiteral("#,##0");
    case 4:
        return QStringLiteral("#,##0.00");
    case 11:
        return QStringLiteral("0.00E+00");
    case 49:
        return QStringLiteral("@");
    default:
        // An id not listed stays recognisable in a failed comparison: 14 gives "builtin 14".
        return QStringLiteral("builtin %1").arg(id);
    }
}

// The number format code of every cell style, by style index.
std::vector<QString> cellFormats(const QByteArray& styles) {
    std::map<int, QString> custom;
    std::vector<QString> result;
    QXmlStreamReader x(styles);
    // xf elements also occur under cellStyleXfs. Only those in cellXfs count, since a cell's style
    // number is an index into that list.
    bool inCellXfs = false;
    while (!x.atEnd()) {
        x.readNext();
        if (x.isStartElement()) {
            const auto a = x.attributes();
            if (x.name() == u"numFmt")
                custom[a.value("numFmtId").toInt()] = a.value("formatCode").toString();
            else if (x.name() == u"cellXfs")
                inCellXfs = true;
            else if (inCellXfs && x.name() == u"xf") {
                const int id = a.value("numFmtId").toInt();
                result.push_back(custom.count(id) ? custom[id] : builtinFormat(id));
            }
        } else if (x.isEndElement() && x.name() == u"cellXfs") {
            inCellXfs = false;
        }
    }
    return result;
}

// Adds one string per si element, even an empty one, so positions keep matching the cells'
// indexes. Rich text is split over several t elements, which are joined: "ab" and "c" give "abc".
std::vector<QString> sharedStrings(const QByteArray& xml) {
    std::vector<QString> result;
    QXmlStreamReader x(xml);
    while (!x.atEnd()) {
        x.readNext();
        if (x.isStartElement() && x.name() == u"si")
            result.emplace_back();
        else if (x.isStartElement() && x.name() == u"t" && !result.empty())
            result.back() += x.readElementText();
    }
    return result;
}

} // namespace

std::map<QString, QByteArray> readZipEntries(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) fail(QStringLiteral("cannot open ") + path);
    const QByteArray z = f.readAll();
    qsizetype eocd = -1;
    // The end record is 22 bytes long and may be followed by a comment of up to 65535 bytes, so
    // the search runs backwards over that range. A file under 22 bytes skips the loop and fails
    // below.
    for (qsizetype i = z.size() - 22; i >= 0 && i >= z.size() - 22 - 65535; --i)
        if (le(z, i, 4) == 0x06054b50) {
            eocd = i;
            break;
        }
    if (eocd < 0) fail(QStringLiteral("no zip directory in ") + path);
    const quint32 count = le(z, eocd + 10, 2);
    qsizetype at = le(z, eocd + 16, 4);
    std::map<QString, QByteArray> entries;
    for (quint32 n = 0; n < count; ++n) {
        if (le(z, at, 4) != 0x02014b50) fail(QStringLiteral("bad zip directory entry"));
        const quint32 method = le(z, at + 10, 2);
        const quint32 packed = le(z, at + 20, 4);
        const quint32 size = le(z, at + 24, 4);
        const quint32 nameLength = le(z, at + 28, 2);
        const quint32 extra = le(z, at + 30, 2);
        const quint32 comment = le(z, at + 32, 2);
        const qsizetype local = le(z, at + 42, 4);
        const QString name = QString::fromUtf8(z.mid(at + 46, nameLength));
        // The next directory entry follows the 46 fixed bytes and three variable fields: a 10-byte
        // name with no extra or comment moves on by 56.
        at += 46 + nameLength + extra + comment;
        if (le(z, local, 4) != 0x04034b50) fail(QStringLiteral("bad zip entry ") + name);
        // The local header has its own name and extra lengths, which can differ from the
        // directory's. Lengths of 10 and 4 put the data at local + 44.
        const qsizetype data = local + 30 + le(z, local + 26, 2) + le(z, local + 28, 2);
        const QByteArray bytes = z.mid(data, packed);
        if (method == 0)
            entries[name] = bytes;
        else if (method == 8)
            entries[name] = inflateRaw(bytes, size);
        else
            fail(QStringLiteral("zip method %1").arg(method));
    }
    return entries;
}

XlsxSheet readXlsxSheet(const QString& path) {
    const auto entries = readZipEntries(path);
    // A part that is absent reads as empty. Only the worksheet is required; the other parts then
    // give empty lists or no sheet name.
    const auto part = [&](const char* name) {
        const auto it = entries.find(QString::fromLatin1(name));
        return it == entries.end() ? QByteArray() : it->second;
    };
    const QByteArray sheetXml = part("xl/worksheets/sheet1.xml");
    if (sheetXml.isEmpty()) fail(QStringLiteral("no first worksheet in ") + path);
    const std::vector<QString> strings = sharedStrings(part("xl/sharedStrings.xml"));
    const std::vector<QString> formats = cellFormats(part("xl/styles.xml"));

    XlsxSheet sheet;
    QXmlStreamReader wb(part("xl/workbook.xml"));
    while (!wb.atEnd() && sheet.name.isEmpty())
        if (wb.readNext() == QXmlStreamReader::StartElement && wb.name() == u"sheet")
            sheet.name = wb.attributes().value("name").toString();

    QXmlStreamReader x(sheetXml);
    while (!x.atEnd()) {
        if (x.readNext() != QXmlStreamReader::StartElement || x.name() != u"c") continue;
        const auto a = x.attributes();
        const QString ref = a.value("r").toString();
        const QString type = a.value("t").toString();
        XlsxCell cell;
        const int style = a.value("s").toInt();
        // Style 0, a missing style attribute (read as 0) and an index past the table all keep the
        // default "General".
        if (style > 0 && style < int(formats.size())) cell.format = formats[style];
        // Children other than v, such as a formula, are skipped. A cell without v stays Blank but
        // is still stored with its format.
        while (x.readNextStartElement()) {
            if (x.name() == u"v") {
                const QString v = x.readElementText();
                if (type == u"s") {
                    cell.kind = XlsxCell::String;
                    cell.text = strings.at(v.toUInt());
                } else if (type == u"str") {
                    cell.kind = XlsxCell::String;
                    cell.text = v;
                } else {
                    cell.kind = XlsxCell::Number;
                    cell.number = v.toDouble();
                }
            } else {
                x.skipCurrentElement();
            }
        }
        sheet.cells[ref] = cell;
    }
    // The reader also reports its end after an xml error, so without this check a damaged sheet
    // would pass as a shorter one.
    if (x.hasError()) fail(QStringLiteral("bad sheet xml: ") + x.errorString());
    return sheet;
}

XlsxCell XlsxSheet::at(const QString& ref) const {
    const auto it = cells.find(ref);
    return it == cells.end() ? XlsxCell() : it->second;
}

QString XlsxSheet::value(const QString& ref) const {
    const XlsxCell c = at(ref);
    switch (c.kind) {
    case XlsxCell::String:
        return c.text;
    case XlsxCell::Number:
        // Fifteen digits drop the binary rounding tail: 0.1 + 0.2 reads as "0.3".
        return QString::number(c.number, 'g', 15);
    case XlsxCell::Blank:
        break;
    }
    return {};
}
