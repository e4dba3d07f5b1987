/*
 * Lays out a dataset as pages of texts and rule lines in millimetres, and paints such pages as a
 * separate step. Prepare does the measuring and calls the OnStartPage and OnCellText callbacks;
 * Render hands its result to RenderPages, which sets up the device and calls PaintPage for each
 * page. The two halves share only the ReportPage values, so prepared pages can be painted again,
 * at another scale too, without reading the dataset.
 */
#include "platform/report/ListReport.h"

#include "platform/db/DataSet.h"

#include <QPagedPaintDevice>
#include <QPainter>
#include <algorithm>

namespace {
constexpr double kTitleHeight = 14;
constexpr double kHeaderHeight = 6;
constexpr double kFootHeight = 8;

QRectF scaled(const QRectF& r, double k) {
    return QRectF(r.x() * k, r.y() * k, r.width() * k, r.height() * k);
}
} // namespace

std::vector<ReportPage> TListReport::Prepare() {
    std::vector<ReportPage> pages;
    const QRectF area = Layout.paintRect(QPageLayout::Millimeter);
    const int rows = DataSet ? DataSet->RecordCount() : 0;
    std::vector<const TField*> fields;
    // Each field is looked up once for the whole report. A null entry keeps its column: the cells
    // start empty and still go to OnCellText.
    for (const ReportColumn& c : Columns)
        fields.push_back(DataSet ? DataSet->FindField(c.fieldName) : nullptr);
    double frameWidth = 0;
    for (const ReportColumn& c : Columns)
        frameWidth += c.widthMm;
    // Centres the frame: columns of 150 mm together on an area 180 mm wide start 15 mm in. A frame
    // wider than the area starts at its left edge.
    const double left = area.left() + std::max(0.0, (area.width() - frameWidth) / 2);

    int row = 0;
    // The body runs before the row test, so an empty or absent dataset still gives one page with
    // title, heads and foot.
    do {
        const int pageNo = int(pages.size()) + 1;
        if (OnStartPage) OnStartPage(pageNo);
        // Read after OnStartPage, so a change made there already counts for this page. The minimum
        // of 1 keeps row advancing; with 0 lines the loop would not end.
        const int lines = std::max(1, LinesPerPage);
        ReportPage page;
        // The header line takes room only when one of its texts is set. With HeadsTopMm 30 and a
        // header line the title gets 24 mm and the header 6, so the heads start at 30.
        const bool headerLine = !HeaderLeft.isEmpty() || !HeaderRight.isEmpty();
        // A frame placed from the top takes the title and header lines above it.
        const double titleHeight =
            HeadsTopMm >= 0 ? std::max(0.0, HeadsTopMm - (headerLine ? kHeaderHeight : 0)) : kTitleHeight;
        page.texts.push_back(
            {QRectF(area.left(), area.top(), area.width(), titleHeight), Title, int(Qt::AlignCenter), true});
        double y = area.top() + titleHeight;
        if (headerLine) {
            if (!HeaderLeft.isEmpty())
                page.texts.push_back({QRectF(area.left(), y, area.width(), kHeaderHeight), HeaderLeft,
                                      int(Qt::AlignLeft | Qt::AlignVCenter), false});
            if (!HeaderRight.isEmpty())
                page.texts.push_back({QRectF(area.left(), y, area.width(), kHeaderHeight), HeaderRight,
                                      int(Qt::AlignRight | Qt::AlignVCenter), false});
            y += kHeaderHeight;
        }
        const double lineHeight = LineHeightMm;
        const double headsHeight = HeadsHeightMm > 0 ? HeadsHeightMm : lineHeight;
        // The rows that go on this page: 45 rows at 38 lines give 38, then 7. The second page is
        // ruled for 7 lines, or for 38 with FillPages.
        const int count = std::min(lines, rows - row);
        const int ruled = FillPages ? lines : count;
        const double bottom = y + headsHeight + lineHeight * ruled;
        // Frame: heads line, then one line per detail row.
        page.linesMm.emplace_back(left, y, left + frameWidth, y);
        for (int i = 0; i <= ruled; ++i) {
            const double ly = y + headsHeight + i * lineHeight;
            page.linesMm.emplace_back(left, ly, left + frameWidth, ly);
        }
        double x = left;
        // Goes one step past the last column to draw the frame's right edge.
        for (int c = 0; c <= Columns.size(); ++c) {
            page.linesMm.emplace_back(x, y, x, bottom);
            if (c < Columns.size()) x += Columns[c].widthMm;
        }
        x = left;
        // Texts are inset by 1 mm on both sides of the column, which keeps them off the vertical
        // rules.
        for (const ReportColumn& c : Columns) {
            page.texts.push_back(
                {QRectF(x + 1, y, c.widthMm - 2, headsHeight), c.title, int(Qt::AlignCenter), false});
            x += c.widthMm;
        }
        for (int i = 0; i < count; ++i, ++row) {
            const double ly = y + headsHeight + lineHeight * i;
            x = left;
            for (int c = 0; c < Columns.size(); ++c) {
                const QString text = fields[c] ? DataSet->CellText(row, fields[c]) : QString();
                ReportPage::Text cell{QRectF(x + 1, ly, Columns[c].widthMm - 2, lineHeight), text,
                                      int(Columns[c].alignment | Qt::AlignVCenter), false};
                // Runs before the cell is stored, so what the callback changes is what the page
                // shows.
                if (OnCellText) OnCellText(row, c, cell);
                page.texts.push_back(std::move(cell));
                x += Columns[c].widthMm;
            }
        }
        pages.push_back(std::move(page));
    } while (row < rows);

    // The foot needs a second pass, because the number of pages is known only after the last row
    // is placed.
    const QString total = PageCountFormat.arg(pages.size());
    const double footTop = area.bottom() - kFootHeight;
    for (size_t i = 0; i < pages.size(); ++i) {
        const double third = area.width() / 3;
        auto& t = pages[i].texts;
        const QString number = PageNumberFormat.arg(i + 1);
        if (PageTextsTogether) {
            t.push_back({QRectF(area.left(), footTop, 2 * third, kFootHeight),
                         total + QLatin1Char(' ') + number, int(Qt::AlignLeft | Qt::AlignVCenter), false});
        } else {
            t.push_back({QRectF(area.left(), footTop, third, kFootHeight), total,
                         int(Qt::AlignLeft | Qt::AlignVCenter), false});
            t.push_back({QRectF(area.left() + third, footTop, third, kFootHeight), number,
                         int(Qt::AlignCenter), false});
        }
        t.push_back({QRectF(area.left() + 2 * third, footTop, third, kFootHeight),
                     QStringLiteral("打印日期:") + PrintDate, int(Qt::AlignRight | Qt::AlignVCenter), false});
    }
    return pages;
}

void TListReport::PaintPage(QPainter& painter, const ReportPage& page, const QFont& titleFont,
                            const QFont& bodyFont, double dotsPerMm) {
    painter.save();
    QPen pen(Qt::black);
    pen.setWidthF(0.2 * dotsPerMm);
    painter.setPen(pen);
    for (const QLineF& l : page.linesMm)
        painter.drawLine(QLineF(l.p1() * dotsPerMm, l.p2() * dotsPerMm));
    // The device resolves point sizes at its own resolution; a preview drawn at another scale than
    // the device's dots per millimetre scales the fonts with it. The painter itself is never
    // scaled, so the device's metrics are those of the printed size.
    const double deviceDpi = painter.device() ? painter.device()->logicalDpiY() : 72;
    // The factor is 1 when dotsPerMm matches the device, for example 300 / 25.4 at 300 dpi. A
    // preview at half that scale gets 0.5, so a 10 point font is set at 5 points.
    const double fontScale = dotsPerMm * 25.4 / deviceDpi;
    for (const auto& t : page.texts) {
        QFont f = t.title ? titleFont : bodyFont;
        // A cell's own size replaces the font's first and is then scaled like it. A font given in
        // pixels reports -1 points and is left alone.
        if (t.pointSize > 0) f.setPointSizeF(t.pointSize);
        if (f.pointSizeF() > 0) f.setPointSizeF(f.pointSizeF() * fontScale);
        painter.setFont(f);
        painter.drawText(scaled(t.rectMm, dotsPerMm), t.flags, t.text);
    }
    painter.restore();
}

void TListReport::Render(QPagedPaintDevice& device) {
    RenderPages(device, Prepare(), Layout, TitleFont, BodyFont);
}

void TListReport::RenderPages(QPagedPaintDevice& device, const std::vector<ReportPage>& pages,
                              const QPageLayout& layout, const QFont& titleFont, const QFont& bodyFont) {
    device.setPageLayout(layout);
    QPainter painter(&device);
    const double dotsPerMm = device.logicalDpiX() / 25.4;
    // The painter's origin is the page's paint rectangle; the layout is in page coordinates.
    const QRectF area = layout.paintRect(QPageLayout::Millimeter);
    // With a left margin of 15 mm, a text laid out at x = 15 lands on the painter's x = 0.
    painter.translate(-area.left() * dotsPerMm, -area.top() * dotsPerMm);
    for (size_t i = 0; i < pages.size(); ++i) {
        if (i > 0) device.newPage();
        PaintPage(painter, pages[i], titleFont, bodyFont, dotsPerMm);
    }
}
