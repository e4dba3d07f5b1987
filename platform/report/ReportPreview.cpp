/*
 * Shows prepared report pages as a vertical stack of sheets in a scroll area. The inner widget
 * holds the pages, layout, fonts and zoom; the outer class changes them and then calls fit, so
 * that the widget's size follows. Painting, sizing and scrolling all place sheets by pageSize plus
 * the gap, so a change to that spacing has to be made in each of them. Print passes the same
 * stored pages on without the zoom.
 */
#include "platform/report/ReportPreview.h"

#include <QPaintEvent>
#include <QPainter>
#include <QPalette>
#include <QScrollBar>

namespace {
constexpr int kGap = 12;
constexpr double kScreenPixelsPerMm = 96 / 25.4;
} // namespace

class TReportPreview::PageView : public QWidget {
public:
    explicit PageView(QWidget* parent) : QWidget(parent) {}

    std::vector<ReportPage> pages;
    QPageLayout layout;
    QFont titleFont;
    QFont bodyFont;
    double zoom = 3.0;

    QSize pageSize() const {
        const QSizeF mm = layout.fullRect(QPageLayout::Millimeter).size();
        // Rounded to whole pixels here so that every user of the size agrees; A4 portrait at zoom
        // 3.0 is 630 × 891.
        return QSize(qRound(mm.width() * zoom), qRound(mm.height() * zoom));
    }
    void fit() {
        const QSize page = pageSize();
        // Without pages the room of one sheet is still kept. Two A4 pages at zoom 3.0 need 654 ×
        // 1818 pixels.
        const int n = std::max<int>(1, int(pages.size()));
        resize(page.width() + 2 * kGap, n * (page.height() + kGap) + kGap);
        // New pages may leave the size unchanged, and resize alone would then repaint nothing.
        update();
    }

protected:
    void paintEvent(QPaintEvent* e) override {
        QPainter painter(this);
        painter.fillRect(e->rect(), palette().color(QPalette::Dark));
        const QSize page = pageSize();
        for (size_t i = 0; i < pages.size(); ++i) {
            const QRect sheet(kGap, kGap + int(i) * (page.height() + kGap), page.width(), page.height());
            // The 3 extra pixels are the shadow: a sheet is also redrawn when only its shadow is
            // exposed.
            if (!sheet.adjusted(0, 0, 3, 3).intersects(e->rect())) continue;
            painter.fillRect(sheet.translated(3, 3), Qt::darkGray);
            painter.fillRect(sheet, Qt::white);
            painter.save();
            // Page texts and lines are in millimetres from the page's top left corner.
            painter.translate(sheet.topLeft());
            // Set after the translation, so the rectangle counts from the sheet's corner; restore
            // drops both before the next sheet.
            painter.setClipRect(QRect(QPoint(0, 0), page));
            TListReport::PaintPage(painter, pages[i], titleFont, bodyFont, zoom);
            painter.restore();
        }
    }
};

TReportPreview::TReportPreview(QWidget* parent) : QScrollArea(parent) {
    view = new PageView(this);
    // The scroll area takes ownership of the view. It does not resize it by itself, so fit alone
    // sets the size.
    setWidget(view);
    setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    setBackgroundRole(QPalette::Dark);
    view->fit();
}

TReportPreview::~TReportPreview() = default;

void TReportPreview::SetPages(std::vector<ReportPage> pages, const QPageLayout& layout,
                              const QFont& titleFont, const QFont& bodyFont) {
    view->pages = std::move(pages);
    view->layout = layout;
    view->titleFont = titleFont;
    view->bodyFont = bodyFont;
    view->fit();
    pageNumber = view->pages.empty() ? 0 : 1;
    verticalScrollBar()->setValue(0);
    // Emitted last, so that slots already find the new pages, page number and scroll position. The
    // zoom is kept from the previous report.
    emit PagesReady();
}

const std::vector<ReportPage>& TReportPreview::Pages() const {
    return view->pages;
}

void TReportPreview::Print(QPagedPaintDevice& device) const {
    TListReport::RenderPages(device, view->pages, view->layout, view->titleFont, view->bodyFont);
}

double TReportPreview::Zoom() const {
    return view->zoom;
}

void TReportPreview::SetZoom(double pixelsPerMm) {
    if (pixelsPerMm <= 0) return;
    view->zoom = pixelsPerMm;
    view->fit();
}

int TReportPreview::ZoomPercent() const {
    // 96 / 25.4 is about 3.78 pixels per millimetre, so the initial zoom of 3.0 reads as 79
    // percent.
    return qRound(view->zoom / kScreenPixelsPerMm * 100);
}

void TReportPreview::SetZoomPercent(int percent) {
    if (percent < 1) return;
    SetZoom(percent * kScreenPixelsPerMm / 100);
    // Sheet heights have changed, so the current page is scrolled to its new place; without pages
    // the number is 0 and is ignored.
    SetPageNumber(pageNumber);
}

void TReportPreview::ZoomToFit() {
    const QSizeF mm = view->layout.fullRect(QPageLayout::Millimeter).size();
    const QSize room = viewport()->size() - QSize(2 * kGap, 2 * kGap);
    if (mm.isEmpty() || room.width() <= 0 || room.height() <= 0) return;
    // The smaller ratio lets both sides fit: A4 in a room of 630 × 594 gives 3.0 and 2.0, so 2.0
    // is used.
    SetZoom(std::min(room.width() / mm.width(), room.height() / mm.height()));
    SetPageNumber(pageNumber);
}

void TReportPreview::SetPageNumber(int n) {
    if (n < 1 || n > PageCount()) return;
    pageNumber = n;
    // Stops one gap above the sheet: page 3 with sheets 891 high is at 2 × 903 = 1806. The scroll
    // bar limits the value, so a last page may stay lower in the view.
    verticalScrollBar()->setValue((n - 1) * (view->pageSize().height() + kGap));
}
