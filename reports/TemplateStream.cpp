/*
 * Turns a template byte stream into a TReportTemplate and back. Reading goes through a Reader that
 * remembers a failure, so a run of fields is read without tests between them and ok() is asked at
 * chosen points. The cell counts stand before the records, so ReadTemplateStream can build the
 * empty cells first, then fill and range-check them, and finally let link() turn line and column
 * references into pointers. WriteTemplateStream lays the fields down in the order the reader takes
 * them; there are no tags, so a change on one side needs the same change on the other.
 */
#include "reports/TemplateStream.h"

#include "platform/db/Gbk.h"

#include <QHash>
#include <QtEndian>
#include <limits>

namespace {

constexpr int FaceNameBytes = 32;
// The smallest line record, and the smallest cell record of each version (no text, no picture).
constexpr qint64 LineRecordBytes = 32;
// 176 bytes: 104 for the fields up to and including the text's length, 60 for the font (five
// 4-byte numbers, eight single bytes, 32 bytes of face name), 8 for the master reference and 4 for
// the covered count. This is the 0xAA55 record; the later versions only add to it, so it is a
// lower bound for them too.
constexpr qint64 CellRecordBytes55 = 104 + 60 + 8 + 4;

// A cursor over borrowed bytes with a sticky failure flag: once good is false, no later read
// advances or recovers, and values read since then mean nothing. The bytes must outlive the Reader
// and the views it hands out.
class Reader {
public:
    explicit Reader(QByteArrayView data) : data(data) {}

    bool ok() const { return good; }
    qsizetype left() const { return data.size() - pos; }

    qint32 i32() { return qFromLittleEndian<qint32>(take(4)); }
    quint16 u16() { return qFromLittleEndian<quint16>(take(2)); }
    quint8 u8() {
        const char* p = take(1);
        return p ? quint8(*p) : 0;
    }
    QByteArrayView bytes(qsizetype n) {
        const char* p = take(n);
        return p ? QByteArrayView(p, n) : QByteArrayView();
    }
    QByteArrayView peek(qsizetype n) const { return n <= left() ? data.sliced(pos, n) : QByteArrayView(); }
    void fail() { good = false; }

private:
    // The next n bytes, or a run of zeros after a failure (so reads never go past the end).
    const char* take(qsizetype n) {
        // Eight zero bytes are enough for the fixed-width reads, the widest of which takes 4; a
        // longer read that fails gets null, which bytes() turns into an empty view.
        static const char zeros[8] = {};
        if (!good || n < 0 || n > left()) {
            good = false;
            return n <= qsizetype(sizeof zeros) ? zeros : nullptr;
        }
        const char* p = data.data() + pos;
        pos += n;
        return p;
    }

    QByteArrayView data;
    qsizetype pos = 0;
    bool good = true;
};

struct CellRef {
    qint32 line = -1;
    qint32 column = -1;
};

// The references of one cell as stored. They stay numbers until the whole stream has been read, so
// a return before link() leaves no pointers to undo.
struct PendingLinks {
    TReportCell* cell;
    CellRef master;
    std::vector<CellRef> covered;
};

QString readText(Reader& in) {
    const qint32 n = in.i32();
    // The length counts GBK bytes, not characters: 3000 bytes hold at most 1500 two-byte
    // characters.
    if (n < 0 || n > TReportCell::MaxTextBytes) {
        in.fail();
        return {};
    }
    return db::fromGbk(in.bytes(n).toByteArray());
}

// Only peeks at the header, so that the image is then taken whole from its first byte.
bool readPicture(Reader& in, TReportCell& cell) {
    // The bitmap file header: "BM", then the size of the whole image.
    const QByteArrayView header = in.peek(6);
    if (header.size() < 6 || header[0] != 'B' || header[1] != 'M') return false;
    const quint32 size = qFromLittleEndian<quint32>(header.data() + 2);
    // The size stands in bytes 2 to 5 of the image, so the stream carries no length of its own for
    // a picture. It is held against the bytes left before anything is copied.
    if (size < 26 || size > quint64(in.left())) return false;
    return cell.SetPictureBmp(in.bytes(size).toByteArray());
}

void readFont(Reader& in, TLogFont& f) {
    f.Height = in.i32();
    f.Width = in.i32();
    f.Escapement = in.i32();
    f.Orientation = in.i32();
    f.Weight = in.i32();
    f.Italic = in.u8();
    f.Underline = in.u8();
    f.StrikeOut = in.u8();
    f.CharSet = in.u8();
    f.OutPrecision = in.u8();
    f.ClipPrecision = in.u8();
    f.Quality = in.u8();
    f.PitchAndFamily = in.u8();
    const QByteArrayView face = in.bytes(FaceNameBytes);
    // A name that fills all 32 bytes has no terminator and is taken at full length.
    const qsizetype end = face.indexOf('\0');
    f.FaceName = db::fromGbk(face.first(end < 0 ? face.size() : end).toByteArray());
}

TReportBox readBox(Reader& in) {
    TReportBox b;
    b.Left = in.i32();
    b.Top = in.i32();
    b.Right = in.i32();
    b.Bottom = in.i32();
    return b;
}

CellRef readRef(Reader& in) {
    CellRef r;
    r.line = in.i32();
    r.column = in.i32();
    return r;
}

// Reads one cell record into `cell`; the references go into `links`.
void readCell(Reader& in, quint16 magic, qint32 lineCount, TReportCell& cell, PendingLinks& links) {
    cell.TextInset = in.i32();
    cell.ColumnIndex = in.i32();
    cell.Left = in.i32();
    cell.Width = in.i32();
    cell.CellBox = readBox(in);
    cell.TextBox = readBox(in);
    cell.PresetHeight = in.i32();
    cell.MinHeight = in.i32();
    cell.MergedTextHeight = in.i32();
    cell.LeftBorder = in.u8() != 0;
    cell.LeftBorderWidth = in.i32();
    cell.TopBorder = in.u8() != 0;
    cell.TopBorderWidth = in.i32();
    cell.RightBorder = in.u8() != 0;
    cell.RightBorderWidth = in.i32();
    cell.BottomBorder = in.u8() != 0;
    cell.BottomBorderWidth = in.i32();
    cell.Diagonals = quint32(in.i32());
    cell.TextColor = quint32(in.i32());
    cell.FillColor = quint32(in.i32());
    cell.HAlign = in.i32();
    cell.VAlign = in.i32();
    cell.Text = readText(in);
    // A 0xAA55 record goes from the text straight to the font; 0xAA56 puts a display format
    // between them, and 0xAA57 a picture flag after that.
    cell.DisplayFormat = magic == 0xAA55 ? QString() : readText(in);
    // A flagged picture that cannot be read fails the stream, since the place of the font behind
    // it depends on the picture's size.
    if (magic == 0xAA57 && in.u8() != 0 && in.ok() && !readPicture(in, cell)) in.fail();
    readFont(in, cell.Font);
    links.master = readRef(in);
    const qint32 covered = in.i32();
    // Each reference takes 8 bytes, and a block covers one cell of each further line: a count
    // beyond either cannot be right.
    if (covered < 0 || covered > in.left() / 8 || covered >= lineCount) {
        in.fail();
        return;
    }
    for (qint32 i = 0; i < covered && in.ok(); ++i)
        links.covered.push_back(readRef(in));
}

// The cell a reference names, or null when there is none.
TReportCell* cellAt(const TReportLines& lines, const CellRef& r) {
    // Negative numbers are refused before the casts to size_t, which would make them huge.
    if (r.line < 0 || r.column < 0 || size_t(r.line) >= lines.size()) return nullptr;
    const auto& cells = lines[size_t(r.line)]->Cells;
    return size_t(r.column) < cells.size() ? cells[size_t(r.column)].get() : nullptr;
}

// ---- what a page can hold ----

bool isExtent(qint64 v) {
    return v >= 0 && v <= MaxReportExtent;
}
bool isPosition(qint64 v) {
    return v >= -MaxReportPosition && v <= MaxReportPosition;
}
bool isBox(const TReportBox& b) {
    return isPosition(b.Left) && isPosition(b.Top) && isPosition(b.Right) && isPosition(b.Bottom);
}
bool isShort(qint64 v) {
    return v >= std::numeric_limits<qint16>::min() && v <= std::numeric_limits<qint16>::max();
}
// Both signs pass: in a Windows LOGFONT a negative height gives the character height instead of
// the cell height.
bool isFontSize(qint64 v) {
    return v >= -MaxReportFontPixels && v <= MaxReportFontPixels;
}

bool plausiblePage(const TReportTemplate& t) {
    // The paper goes into the printer's 16-bit fields; a page without width or height has no
    // window to print through.
    return isPosition(t.PageWidth) && t.PageWidth > 0 && isPosition(t.PageHeight) && t.PageHeight > 0 &&
           isExtent(t.LeftMarginPx) && isExtent(t.TopMarginPx) && isExtent(t.RightMarginPx) &&
           isExtent(t.BottomMarginPx) && isExtent(t.LeftMarginMm) && isExtent(t.TopMarginMm) &&
           isExtent(t.RightMarginMm) && isExtent(t.BottomMarginMm) && isShort(t.PaperSize) &&
           isShort(t.Orientation) && isShort(t.PaperLength) && isShort(t.PaperWidth) &&
           t.BodyLineCount >= 0 && size_t(t.BodyLineCount) <= t.Lines.size();
}

// Tested before the line's cells are read. A failed read gives zeros, which pass here; the ok()
// test after the line's first cell catches it, and there is a first cell because counts below 1
// are refused.
bool plausibleLine(const TReportLine& l) {
    return isPosition(l.Index) && isExtent(l.MinHeight) && isExtent(l.DraggedHeight) && isPosition(l.Top) &&
           isBox(l.LineBox);
}

bool plausibleCell(const TReportCell& c) {
    return isExtent(c.TextInset) && c.ColumnIndex >= -1 && isPosition(c.ColumnIndex) && isPosition(c.Left) &&
           isExtent(c.Width) && isBox(c.CellBox) && isBox(c.TextBox) && isExtent(c.PresetHeight) &&
           isExtent(c.MinHeight) && isExtent(c.MergedTextHeight) && isExtent(c.LeftBorderWidth) &&
           isExtent(c.TopBorderWidth) && isExtent(c.RightBorderWidth) && isExtent(c.BottomBorderWidth) &&
           isFontSize(c.Font.Height) && isFontSize(c.Font.Width) &&
           (!c.HasPicture || (c.Picture.width() <= MaxReportExtent && c.Picture.height() <= MaxReportExtent));
}

// Links the merged blocks; false when a reference names no cell or the blocks contradict
// themselves (a cell both master and covered, a covered cell its master does not list).
bool link(const TReportLines& lines, const std::vector<PendingLinks>& pending) {
    for (const PendingLinks& p : pending) {
        // A negative line or column means the cell has no master; a reference that is given must
        // name another cell that exists.
        if (p.master.line >= 0 && p.master.column >= 0) {
            TReportCell* master = cellAt(lines, p.master);
            if (!master || master == p.cell) return false;
            p.cell->MergeMaster = master;
        }
        for (const CellRef& r : p.covered) {
            TReportCell* covered = cellAt(lines, r);
            if (!covered || covered == p.cell) return false;
            // A cell listed twice by the same master is refused, not dropped.
            for (const TReportCell* c : p.cell->MergedCells)
                if (c == covered) return false;
            p.cell->MergedCells.push_back(covered);
        }
    }
    // The second round needs the pointers of the first complete, since a master may stand before
    // or after its cells. It checks both directions: if A lists B, B's master must be A, and if B
    // names A, A must list B. With C covered by B and B by A, B would be master and covered at
    // once, so chains fail.
    for (const PendingLinks& p : pending) {
        const TReportCell* cell = p.cell;
        if (cell->MergeMaster && (!cell->MergedCells.empty() || cell->MergeMaster->MergeMaster)) return false;
        if (TReportCell* master = cell->MergeMaster) {
            const auto& list = master->MergedCells;
            if (std::find(list.begin(), list.end(), cell) == list.end()) return false;
        }
        for (const TReportCell* covered : cell->MergedCells)
            if (covered->MergeMaster != cell) return false;
    }
    return true;
}

// link() sets pointers as it goes and may stop halfway, so a refused template has them cleared
// before its cells are destroyed.
void unlinkAll(const TReportLines& lines) {
    for (const auto& line : lines)
        for (const auto& cell : line->Cells) {
            cell->MergeMaster = nullptr;
            cell->MergedCells.clear();
        }
}

class Writer {
public:
    void i32(qint32 v) {
        char b[4];
        qToLittleEndian(v, b);
        out.append(b, 4);
    }
    void u16(quint16 v) {
        char b[2];
        qToLittleEndian(v, b);
        out.append(b, 2);
    }
    void u8(quint8 v) { out.append(char(v)); }
    void box(const TReportBox& b) {
        i32(b.Left);
        i32(b.Top);
        i32(b.Right);
        i32(b.Bottom);
    }
    void text(const QString& s) {
        // The length is taken after the cut and the conversion, because readText expects the
        // number of converted bytes.
        const QByteArray bytes = db::toGbk(db::cutToGbkWidth(s, TReportCell::MaxTextBytes));
        i32(qint32(bytes.size()));
        out.append(bytes);
    }
    void font(const TLogFont& f) {
        i32(f.Height);
        i32(f.Width);
        i32(f.Escapement);
        i32(f.Orientation);
        i32(f.Weight);
        for (quint8 b : {f.Italic, f.Underline, f.StrikeOut, f.CharSet, f.OutPrecision, f.ClipPrecision,
                         f.Quality, f.PitchAndFamily})
            u8(b);
        // Cut to 31 bytes so that the padding to 32 leaves at least one zero as terminator.
        QByteArray face = db::toGbk(db::cutToGbkWidth(f.FaceName, FaceNameBytes - 1));
        face.resize(FaceNameBytes, '\0');
        out.append(face);
    }

    QByteArray out;
};

} // namespace

std::unique_ptr<TReportTemplate> ReadTemplateStream(QByteArrayView data, bool attachLines) {
    Reader in(data);
    const quint16 magic = in.u16();
    if (!in.ok() || (magic != 0xAA55 && magic != 0xAA56 && magic != 0xAA57)) return nullptr;

    auto t = std::make_unique<TReportTemplate>();
    t->Zoom = in.i32();
    t->PageWidth = in.i32();
    t->PageHeight = in.i32();
    t->LeftMarginPx = in.i32();
    t->TopMarginPx = in.i32();
    t->RightMarginPx = in.i32();
    t->BottomMarginPx = in.i32();
    t->LeftMarginMm = in.i32();
    t->TopMarginMm = in.i32();
    t->RightMarginMm = in.i32();
    t->BottomMarginMm = in.i32();
    t->ReservedFlag = in.u8() != 0;
    t->Reserved1 = in.i32();
    t->Reserved2 = in.i32();
    const qint32 lineCount = in.i32();
    // Each line still has a 4-byte count to come, so there cannot be more lines than a quarter of
    // the bytes left.
    if (!in.ok() || lineCount < 0 || lineCount > in.left() / 4) return nullptr;

    // First pass: every line with its cells, so that references can be checked and resolved.
    std::vector<qint32> counts;
    qint64 least = 20; // the trailer
    for (qint32 i = 0; i < lineCount; ++i) {
        const qint32 c = in.i32();
        // The sum of the smallest possible records and the trailer is held against what is left
        // after this count: one line of two cells needs 20 + 32 + 2 * 176 = 404 bytes. This comes
        // before any line or cell is allocated, so a huge count is refused without using memory,
        // and the 64-bit sum does not overflow.
        least += LineRecordBytes + qint64(std::max(c, 0)) * CellRecordBytes55;
        if (c < 1 || least > in.left()) return nullptr;
        counts.push_back(c);
    }
    for (qint32 c : counts) {
        auto line = std::make_unique<TReportLine>();
        line->Control = attachLines ? t.get() : nullptr;
        // Placeholders: every field of a cell comes from its record.
        for (qint32 i = 0; i < c; ++i) {
            line->Cells.push_back(std::make_unique<TReportCell>());
            line->Cells.back()->ParentLine = line.get();
        }
        t->Lines.push_back(std::move(line));
    }

    // Second pass: the records.
    std::vector<PendingLinks> pending;
    for (const auto& line : t->Lines) {
        line->Index = in.i32();
        line->MinHeight = in.i32();
        line->DraggedHeight = in.i32();
        line->Top = in.i32();
        line->LineBox = readBox(in);
        if (!plausibleLine(*line)) return nullptr;
        for (const auto& cell : line->Cells) {
            pending.push_back({cell.get(), {}, {}});
            // The reference to pending.back() serves this call only; the next push_back may move
            // the entries.
            readCell(in, magic, lineCount, *cell, pending.back());
            if (!in.ok() || !plausibleCell(*cell)) return nullptr;
        }
    }
    t->PaperSize = in.i32();
    t->Orientation = in.i32();
    t->PaperLength = in.i32();
    t->PaperWidth = in.i32();
    t->BodyLineCount = in.i32();
    // The stored zoom is a view's, never the template's.
    t->Zoom = 100;
    // link() comes last, so pointers are set only in a template whose numbers have passed.
    if (!in.ok() || !plausiblePage(*t) || !link(t->Lines, pending)) {
        unlinkAll(t->Lines);
        return nullptr;
    }
    return t;
}

QByteArray WriteTemplateStream(const TReportPageSettings& page, const TReportLineList& lines,
                               const TCellTextOf& textOf, bool displayFormats) {
    // Cells are referred to by their positions in the lines written.
    QHash<const TReportCell*, CellRef> positions;
    for (size_t l = 0; l < lines.size(); ++l)
        for (size_t c = 0; c < lines[l]->Cells.size(); ++c)
            positions.insert(lines[l]->Cells[c].get(), {qint32(l), qint32(c)});

    Writer w;
    w.u16(TemplateMagic);
    w.i32(page.Zoom);
    w.i32(page.PageWidth);
    w.i32(page.PageHeight);
    w.i32(page.LeftMarginPx);
    w.i32(page.TopMarginPx);
    w.i32(page.RightMarginPx);
    w.i32(page.BottomMarginPx);
    w.i32(page.LeftMarginMm);
    w.i32(page.TopMarginMm);
    w.i32(page.RightMarginMm);
    w.i32(page.BottomMarginMm);
    w.u8(page.ReservedFlag ? 1 : 0);
    w.i32(page.Reserved1);
    w.i32(page.Reserved2);
    w.i32(qint32(lines.size()));
    for (const auto& line : lines)
        w.i32(qint32(line->Cells.size()));
    for (const auto& line : lines) {
        w.i32(line->Index);
        w.i32(line->MinHeight);
        w.i32(line->DraggedHeight);
        w.i32(line->Top);
        w.box(line->LineBox);
        for (const auto& cellPtr : line->Cells) {
            const TReportCell& cell = *cellPtr;
            w.i32(cell.TextInset);
            w.i32(cell.ColumnIndex);
            w.i32(cell.Left);
            w.i32(cell.Width);
            w.box(cell.CellBox);
            w.box(cell.TextBox);
            w.i32(cell.PresetHeight);
            w.i32(cell.MinHeight);
            w.i32(cell.MergedTextHeight);
            w.u8(cell.LeftBorder);
            w.i32(cell.LeftBorderWidth);
            w.u8(cell.TopBorder);
            w.i32(cell.TopBorderWidth);
            w.u8(cell.RightBorder);
            w.i32(cell.RightBorderWidth);
            w.u8(cell.BottomBorder);
            w.i32(cell.BottomBorderWidth);
            w.i32(qint32(cell.Diagonals));
            w.i32(qint32(cell.TextColor));
            w.i32(qint32(cell.FillColor));
            w.i32(cell.HAlign);
            w.i32(cell.VAlign);
            w.text(textOf ? textOf(cell) : cell.Text);
            w.text(displayFormats ? cell.DisplayFormat : QString());
            const bool picture = cell.HasPicture && !cell.PictureBmp.isEmpty();
            w.u8(picture ? 1 : 0);
            // No length goes before the image, so PictureBmp must be a complete file image whose
            // header states its true size.
            if (picture) w.out.append(cell.PictureBmp);
            w.font(cell.Font);
            // A master outside the lines written is not in positions and, like a null one, is
            // stored as -1, -1. A page that holds only the lower part of a block therefore stores
            // those cells as unmerged, and the two-way check in link() still passes.
            const CellRef master = positions.value(cell.MergeMaster, CellRef{});
            w.i32(master.line);
            w.i32(master.column);
            // Covered cells outside the lines are left out, so the count is known only after
            // filtering: of three covered cells with two on the page, 2 is stored.
            std::vector<CellRef> covered;
            for (const TReportCell* c : cell.MergedCells)
                if (positions.contains(c)) covered.push_back(positions.value(c));
            w.i32(qint32(covered.size()));
            for (const CellRef& r : covered) {
                w.i32(r.line);
                w.i32(r.column);
            }
        }
    }
    w.i32(page.PaperSize);
    w.i32(page.Orientation);
    w.i32(page.PaperLength);
    w.i32(page.PaperWidth);
    // Must lie between 0 and the number of lines written, or ReadTemplateStream refuses the
    // stream.
    w.i32(page.BodyLineCount);
    return w.out;
}
