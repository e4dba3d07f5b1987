#pragma once
// A fixed list report: a title, a line of its own below it, a ruled frame with column heads and
// one detail line per row of a dataset, a fixed number of lines per page, and a page foot with the
// page count, the page number and the print date. Pages are laid out as positioned texts and
// lines, then painted on any paged device (a printer, a PDF file or a preview) with the fonts at
// their own point sizes.
#include <QFont>
#include <QLineF>
#include <QList>
#include <QPageLayout>
#include <QRectF>
#include <QString>
#include <functional>
#include <vector>

class QPagedPaintDevice;
class QPainter;
class QPrinter;
class TDataSet;

struct ReportColumn {
    QString title;
    QString fieldName;
    double widthMm = 30;
    Qt::Alignment alignment = Qt::AlignLeft;
};

// What one page shows, in millimetres from the page's top left corner.
struct ReportPage {
    struct Text {
        QRectF rectMm;
        QString text;
        int flags;
        bool title;
        double pointSize = 0; // 0: the report's font's size
    };
    std::vector<Text> texts;
    std::vector<QLineF> linesMm;
};

class TListReport {
public:
    QString Title;
    QList<ReportColumn> Columns;
    TDataSet* DataSet = nullptr;
    int LinesPerPage = 38;
    QString PrintDate; // shown after "打印日期:"
    // Shown at the left below the title (the company name); nothing when empty.
    QString HeaderLeft;
    // Shown at the right on the same line; nothing when empty.
    QString HeaderRight;
    // Height of the heads line and of each detail line.
    double LineHeightMm = 6;
    // The heads line's own height (0: LineHeightMm), and its top below the page area's top (below
    // the title and header lines when negative; the title then takes what is left above them).
    double HeadsHeightMm = 0;
    double HeadsTopMm = -1;
    // The foot's page texts ("%1" the count, the number): apart at the left and in the middle, or
    // together at the left.
    QString PageCountFormat = QStringLiteral("共:%1页");
    QString PageNumberFormat = QStringLiteral("第:%1页");
    bool PageTextsTogether = false;
    // Every page, the last included, is ruled for LinesPerPage lines.
    bool FillPages = false;
    QPageLayout Layout{QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(15, 15, 15, 15),
                       QPageLayout::Millimeter};
    QFont TitleFont{QStringLiteral("宋体"), 16};
    QFont BodyFont{QStringLiteral("宋体"), 10};
    // Called at the start of each page while laying out (may change LinesPerPage).
    std::function<void(int page)> OnStartPage;
    // Called for every detail cell laid out (`row` counts the dataset's rows from 0) with the
    // field's text in it; may change its text, flags and size (a column without a field starts
    // empty: a running number is written here).
    std::function<void(int row, int column, ReportPage::Text& cell)> OnCellText;

    // Lays out all pages from the dataset's rows (the cursor does not move).
    std::vector<ReportPage> Prepare();
    int PageCount() { return int(Prepare().size()); }
    // Paints the prepared pages on the device, a new page between them.
    void Render(QPagedPaintDevice& device);
    // Paints prepared pages on the device with the given layout and fonts, a new page between them.
    static void RenderPages(QPagedPaintDevice& device, const std::vector<ReportPage>& pages,
                            const QPageLayout& layout, const QFont& titleFont, const QFont& bodyFont);
    // Paints one page (used by the preview): the painter's unit is the device's dot, `dotsPerMm`
    // of them to the page's millimetre; the fonts keep their size on the page at any scale.
    static void PaintPage(QPainter& painter, const ReportPage& page, const QFont& titleFont,
                          const QFont& bodyFont, double dotsPerMm);
};
