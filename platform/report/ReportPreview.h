#pragma once
// The preview of a prepared report: its pages one below the other on a grey ground, each drawn
// as it prints, in a scrolling area.
#include "platform/report/ListReport.h"

#include <QScrollArea>

class TReportPreview : public QScrollArea {
    Q_OBJECT
public:
    explicit TReportPreview(QWidget* parent = nullptr);
    ~TReportPreview() override;

    // Takes the report's prepared pages, page layout and fonts.
    void SetPages(std::vector<ReportPage> pages, const QPageLayout& layout, const QFont& titleFont,
                  const QFont& bodyFont);
    void ShowReport(TListReport& report) {
        SetPages(report.Prepare(), report.Layout, report.TitleFont, report.BodyFont);
    }
    const std::vector<ReportPage>& Pages() const;
    int PageCount() const { return int(Pages().size()); }
    // Paints the pages on a printer or PDF device as they are previewed.
    void Print(QPagedPaintDevice& device) const;
    // Screen pixels per millimetre of the page.
    double Zoom() const;
    void SetZoom(double pixelsPerMm);
    // The zoom in percent of the page's real size on the screen (96 dots per inch).
    int ZoomPercent() const;
    void SetZoomPercent(int percent);
    // The zoom at which a whole page fits the view.
    void ZoomToFit();
    // The page in view (from 1; 0 without pages); setting it scrolls the page to the top. A
    // number outside 1 to the page count changes nothing.
    int PageNumber() const { return pageNumber; }
    void SetPageNumber(int n);

signals:
    // New pages are there: the first one is in view.
    void PagesReady();

private:
    class PageView;
    PageView* view;
    int pageNumber = 0;
};
