// The run time's pages: filling the template with the detail records and cutting it into pages,
// writing each page as a template stream, reading a page back and drawing it.
//
// A template reads as four blocks, found from its first line with a detail cell ("#"): the
// header above it (on every page), the detail line (once per record), the short footer (the
// lines below it but those with a grand total "`SUM(", on every page but the last) and the full
// footer (every line below it, on the last page).
#include "reports/ReportRunTime.h"

#include "core/Messages.h"
#include "core/Numbers.h"
#include "platform/db/DataSet.h"
#include "platform/report/PrinterState.h"
#include "reports/REPmessform.h"
#include "reports/TemplateStream.h"

#include <QPainter>
#include <algorithm>
#include <unordered_set>

namespace {
// Prepare compares the whole cell text with this, letter for letter; a detail cell that matches
// gets the number of its record, counted from 1 through all the pages.
const QString kSerial = QStringLiteral("`序号");

bool hasDetailCell(const TReportLine& line) {
    return std::any_of(line.Cells.begin(), line.Cells.end(),
                       [](const auto& c) { return c->Text.startsWith(QLatin1Char('#')); });
}

// Five characters are compared, so "`sum(3)" counts and "`SUMPAGE(3)" does not (its first five are
// "`SUMP"). Lines with page sums therefore stay in the short footer, while one grand total cell
// keeps its whole line for the last page.
bool isGrandTotalLine(const TReportLine& line) {
    return std::any_of(line.Cells.begin(), line.Cells.end(), [](const auto& c) {
        return c->Text.left(5).compare(QLatin1String("`SUM("), Qt::CaseInsensitive) == 0;
    });
}

// Heights add up in 64 bits: a template's lines may together be higher than int holds.
qint64 heightOf(const TReportLines& lines) {
    qint64 h = 0;
    for (const auto& line : lines)
        h += line->Height();
    return h;
}

// Thrown out of the preparation when a sum cannot be taken; the message was shown.
struct SumFailed {};
} // namespace

// The copy has its cells at the same indexes as the source, which Prepare relies on when it puts
// in the serial numbers. The caller owns the line. ParentLine stays valid when the unique_ptr is
// moved into a list, because the line itself stays where it is.
std::unique_ptr<TReportLine> TReportRunTime::copyLine(const TReportLine& source, TReportCursor* detail,
                                                      bool blank) {
    auto line = std::make_unique<TReportLine>();
    line->MinHeight = source.MinHeight;
    line->DraggedHeight = source.DraggedHeight;
    for (const auto& cell : source.Cells) {
        line->Cells.push_back(std::make_unique<TReportCell>());
        TReportCell& copy = *line->Cells.back();
        copy.ParentLine = line.get();
        FillCell(copy, *cell, detail, blank);
    }
    line->ArrangeCells();
    return line;
}

// Adds the cursor's record to the page and grand sums, or takes it back with a sign of -1. Slot i
// belongs to column i of the detail line; columns from SumSlots on are not summed. A line taken
// off a page needs its -1 call with the cursor on that same record: after 10 and 20, taking back
// 20 leaves 10 for this page, and the next page adds the 20 again.
void TReportRunTime::addSums(const TReportLine& detailLine, TReportCursor* detail, double sign) {
    if (!detail) return;
    try {
        TDataSet* ds = detail->DataSet();
        const int used = std::min<int>(SumSlots, int(detailLine.Cells.size()));
        for (int i = 0; i < used; ++i) {
            const QString& text = detailLine.Cells[size_t(i)]->Text;
            if (!text.startsWith(QLatin1Char('#'))) continue;
            const TField* field = ds->FieldByName(FieldNameOfCell(text));
            if (!isNumericType(field->DataType()) || detail->RecordCount() == 0 ||
                ds->CellIsNull(detail->Row(), field))
                continue;
            const double value = sign * ds->CellValue(detail->Row(), field).toDouble();
            pageSums[size_t(i)] += value;
            totalSums[size_t(i)] += value;
        }
    } catch (const std::exception&) {
        ShowInfoMessage(QStringLiteral("统计时发生错误，请检查模板设置是否正确"));
        throw SumFailed{};
    }
}

// Drops the links to copies that go with these lines, so that no later cell refers to them.
void TReportRunTime::releaseLinks(const TReportLines& lines) {
    if (cellLinks.empty()) return;
    // The addresses are read from the lines, so callers must release the links before they destroy
    // the lines.
    std::unordered_set<const TReportCell*> gone;
    for (const auto& line : lines)
        for (const auto& cell : line->Cells)
            gone.insert(cell.get());
    std::erase_if(cellLinks, [&](const TCellTable& l) { return gone.count(l.Copy) > 0; });
}

// Lays the template out against the records and returns the number of pages, or 0 when a sum fails
// or no page came about. Without savePages nothing is written, so one run can count the pages and
// its result serve as totalPages for another.
int TReportRunTime::Prepare(bool savePages, int totalPages) {
    FreePages();
    pageSums.fill(0);
    totalSums.fill(0);
    model->BodyLineCount = 0;
    pageNo = 1;
    cursors.clear(); // every dataset starts from the record its window stands on
    cellLinks.clear();
    const int top = model->TopMarginPx, bottom = model->BottomMarginPx;

    TReportLines header, shortFooter, fullFooter, details;
    const TReportLine* detailLine = nullptr;
    size_t detailIndex = 0;
    qint64 hh = 0;
    for (; detailIndex < model->Lines.size(); ++detailIndex) {
        const TReportLine& line = *model->Lines[detailIndex];
        if (hasDetailCell(line)) {
            detailLine = &line;
            break;
        }
        header.push_back(copyLine(line, nullptr, false));
        hh += header.back()->Height();
    }

    auto finish = [&](int result) {
        pageLines.clear();
        cellLinks.clear();
        return result;
    };
    // The page is a list of borrowed pointers into the header, details and footer. The same header
    // and footer copies serve page after page, so all tops are worked out again before AddPage
    // writes the lines.
    auto makePage = [&](const TReportLines& footer) {
        pageLines = LineList(header);
        for (const auto& line : details)
            pageLines.push_back(line.get());
        for (const auto& line : footer)
            pageLines.push_back(line.get());
        TReportTemplate::RelayoutLines(pageLines, top);
        if (savePages) AddPage(pageNo, totalPages);
    };

    // With no detail cell the loop above took every line as header, so the template is a single
    // page.
    if (!detailLine) {
        makePage({});
        return finish(1);
    }

    const QString& firstDetail =
        (*std::find_if(detailLine->Cells.begin(), detailLine->Cells.end(), [](const auto& c) {
            return c->Text.startsWith(QLatin1Char('#'));
        }))->Text;
    // The first "#" cell decides which dataset drives the detail lines, with DefaultDataSet as the
    // fallback. Without a cursor n is 0.
    TDataSet* detailSet = DataSetOfCell(firstDetail);
    TReportCursor* detail = cursorOf(detailSet ? detailSet : DefaultDataSet);
    const int n = detail ? detail->RecordCount() : 0;
    if (detail) detail->First();

    for (size_t i = detailIndex + 1; i < model->Lines.size(); ++i)
        if (!isGrandTotalLine(*model->Lines[i]))
            shortFooter.push_back(copyLine(*model->Lines[i], detail, false));
    for (size_t i = detailIndex + 1; i < model->Lines.size(); ++i)
        fullFooter.push_back(copyLine(*model->Lines[i], detail, false));
    const qint64 sh = heightOf(shortFooter), th = heightOf(fullFooter);
    if (OneLongPage) {
        layoutHeight = 50000;
        addSpace = true;
    }
    // Read once, because writing a long page sets layoutHeight to that page's own height through
    // ResizePage, and the pages after it must still be cut at the first limit.
    const int limit = layoutHeight;
    // The line moves to a list of its own so that its cells are still alive while their links are
    // released. dh keeps counting it; that does no harm, as dh restarts at 0 after the page is
    // cut.
    auto dropLast = [&]() {
        TReportLines last;
        last.push_back(std::move(details.back()));
        details.pop_back();
        releaseLinks(last);
    };

    try {
        int k = 0;
        qint64 dh = 0;
        bool moving = true, filled = false;
        // There is one pass more than there are records: the pass with k == n cuts the last page.
        // k counts the records placed so far.
        while (k <= n || (detail && !detail->Eof())) {
            if (addSpace && k == n && top + hh + dh + th + bottom < limit && detail && !detail->Eof()) {
                // Blank lines are added until one no longer fits, and that one is dropped. With a
                // limit of 100, 60 already used and lines of 15, the total goes 75, 90, 105, and
                // two blanks stay. A line without height would never reach the limit, hence the
                // break.
                while (top + hh + dh + th + bottom <= limit) {
                    details.push_back(copyLine(*detailLine, detail, true));
                    if (details.back()->Height() <= 0) break;
                    dh += details.back()->Height();
                }
                dropLast();
                // dh still includes the dropped blank, so the test for the full footer below can
                // report an overflow; this flag stops it from taking off another line.
                filled = true;
            }
            // An overflow is noticed one pass after the line that caused it. With 70 for margins,
            // header and footer, lines of 10, a limit of 90 and five records, the third line makes
            // 100: it is dropped, the cursor steps back, k returns to 2, and page 1 gets two
            // lines. The same pass then goes on below and starts page 2 with the third record.
            if (top + hh + dh + sh + bottom > limit || k == n) {
                if (k < n) {
                    if (!details.empty()) dropLast();
                    detail->Prior();
                    addSums(*detailLine, detail, -1);
                    --k;
                } else if (top + hh + dh + th + bottom > limit && !filled && !details.empty()) {
                    dropLast();
                    detail->Last();
                    addSums(*detailLine, detail, -1);
                    --k;
                    // The cursor already stands on the last record, which is copied again below,
                    // so it must not move on.
                    moving = false;
                }
                // Also reached when the only line on the page was taken back as too high. Going on
                // would build and drop that line for ever, so the loop ends here.
                if (details.empty()) {
                    ShowInfoMessage(QStringLiteral("没有数据记录"));
                    break;
                }
                model->BodyLineCount = int(header.size() + details.size());
                // k is tested again because it may just have been lowered: a page that gave back
                // its last record gets the short footer.
                makePage(k == n ? fullFooter : shortFooter);
                pageSums.fill(0);
                ++pageNo;
                // The borrowed pointers and the links go first, since both refer to the lines that
                // are destroyed next.
                pageLines.clear();
                releaseLinks(details);
                details.clear();
                dh = 0;
            }
            auto line = copyLine(*detailLine, detail, false);
            for (size_t c = 0; c < line->Cells.size(); ++c)
                if (detailLine->Cells[c]->Text == kSerial) line->Cells[c]->SetText(QString::number(k + 1));
            // The serial number went in after copyLine had arranged the line, so the line is
            // arranged again before its height is counted.
            line->ArrangeCells();
            addSums(*detailLine, detail, 1);
            dh += line->Height();
            details.push_back(std::move(line));
            if (moving && detail) detail->Next();
            ++k;
        }
    } catch (const SumFailed&) {
        return finish(0);
    }
    // pageNo was raised after each page and stands one past the last.
    --pageNo;
    return finish(pageNo);
}

void TReportRunTime::AddPage(int pageNumber, int totalPages) {
    noticeWindow->SetPageNumber(pageNumber);
    pages.push_back(WritePage(pageNumber, totalPages));
}

// Gives the text written for a cell: page numbers and sums are worked out only now, when the
// page's sums are complete. Page 2 of 5 reads "第 2/5 页" for "`PAGENUM/" and, with the total first,
// "第 5-2 页" for "`PAGENUM-". Other text is returned unchanged.
QString TReportRunTime::pageText(const TReportCell& cell, int pageNumber, int totalPages) const {
    const QString t = cell.Text.toUpper();
    if (t == QLatin1String("`PAGENUM")) return QStringLiteral("第 %1 页").arg(pageNumber);
    if (t == QLatin1String("`PAGENUM/")) return QStringLiteral("第 %1/%2 页").arg(pageNumber).arg(totalPages);
    if (t == QLatin1String("`PAGENUM-")) return QStringLiteral("第 %1-%2 页").arg(totalPages).arg(pageNumber);
    if (t.startsWith(QLatin1String("`SUMPAGE("))) return SumPage(cell.Text, cell.DisplayFormat);
    if (t.startsWith(QLatin1String("`SUM("))) {
        const QString s = SumAll(cell.Text, cell.DisplayFormat);
        return s.isEmpty() ? QStringLiteral("0") : s;
    }
    return cell.Text;
}

QByteArray TReportRunTime::WritePage(int pageNumber, int totalPages) {
    TReportPageSettings page = *model;
    if (OneLongPage) {
        // A long page is cut to its content plus both margins, and the model and the layout take
        // that height too.
        qint64 content = 0;
        for (const TReportLine* line : pageLines)
            content += line->Height();
        page.PageHeight = AddReportPosition(model->TopMarginPx + content, model->BottomMarginPx);
        ResizePage(page.PageWidth, page.PageHeight);
    }
    prn::TPrinterState& printer = prn::CurrentPrinter();
    prn::TDeviceMode& dm = printer.DevMode;
    page.PaperSize = dm.PaperSize;
    page.Orientation = dm.Orientation;
    if (OneLongPage) {
        // Tenths of a millimetre in the printer's 16-bit fields: a longer sheet is the longest.
        const auto tenths = [](double mm) { return qint16(std::clamp<qint64>(Round(mm * 10), 0, 32767)); };
        // Page pixels become tenths of a millimetre: 1037 / 3.49158 is 297 mm, stored as 2970.
        dm.PaperLength = tenths(page.PageHeight / PixelsPerMmY);
        dm.PaperWidth = tenths(page.PageWidth / PixelsPerMmX);
        dm.Fields |= prn::DM_PAPERLENGTH | prn::DM_PAPERWIDTH;
        printer.ResetDC();
    }
    page.PaperLength = dm.PaperLength;
    page.PaperWidth = dm.PaperWidth;
    page.BodyLineCount = model->BodyLineCount;
    return WriteTemplateStream(
        page, pageLines, [&](const TReportCell& cell) { return pageText(cell, pageNumber, totalPages); },
        false);
}

void TReportRunTime::FreePages() {
    pages.clear();
}

void TReportRunTime::ResizePage(int width, int height) {
    model->PageWidth = width;
    model->PageHeight = height;
    layoutWidth = width;
    layoutHeight = height;
}

// Pages count from 1. A number out of range and a stream that cannot be read end alike, with the
// message and the current page left in place.
bool TReportRunTime::LoadPage(int n) {
    std::unique_ptr<TReportTemplate> page;
    if (n >= 1 && n <= pages.size()) page = ReadTemplateStream(pages[n - 1], false);
    if (!page) {
        ShowMessage(QStringLiteral("格式不正确..."));
        return false;
    }
    // pageLines points into pageLineStore, so it is emptied before the store is replaced.
    pageLines.clear();
    pageLineStore = std::move(page->Lines);
    pageLines = LineList(pageLineStore);
    putPaperIntoPrinter(*page);
    return true;
}

// Draws the loaded page and then lets go of it, so LoadPage has to run before each call; with no
// lines the painter is not touched.
void TReportRunTime::PrintPage(QPainter& painter, const QSize& device) {
    if (pageLines.empty()) return;
    painter.save();
    // The page keeps its proportions and fills the printable area in the narrower direction.
    const double scale = std::min(double(device.width()) / std::max(1, layoutWidth),
                                  double(device.height()) / std::max(1, layoutHeight));
    // Cells draw in page pixels and the viewport scales them. A 758 × 1037 layout on a 1516 × 3000
    // device has a scale of 2 and fills 1516 × 2074.
    painter.setWindow(0, 0, layoutWidth, layoutHeight);
    painter.setViewport(0, 0, qRound(layoutWidth * scale), qRound(layoutHeight * scale));
    for (const TReportLine* line : pageLines)
        for (const auto& cell : line->Cells) {
            // A cell inside a merged block is covered by its master, which is drawn in its own
            // turn.
            if (cell->MergeMaster) continue;
            if (cell->HasPicture && !cell->Picture.isNull()) {
                const TReportBox& b = cell->CellBox;
                const int pw = cell->Picture.width(), ph = cell->Picture.height();
                const int x = b.Left + int(Round((b.Width() - pw) / 2.0 + 0.5));
                // The picture is centred but starts at most 3 pixels below the cell's top: a
                // height of 20 in a cell of 50 would start at 15 and is placed at 3. The -1 below
                // is there because a QRect built from two points includes its second corner.
                const int y = std::min(b.Top + int(Round((b.Height() - ph) / 2.0)), b.Top + 3);
                painter.drawImage(QRect(QPoint(x, y), QPoint(std::min(x + pw, b.Right) - 1,
                                                             std::min(y + ph, b.Bottom) - 1)),
                                  cell->Picture);
            }
            cell->Draw(painter, true);
        }
    painter.restore();
    pageLines.clear();
    pageLineStore.clear();
    cellLinks.clear();
}
