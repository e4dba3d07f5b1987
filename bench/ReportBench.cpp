// A list report of 2 000 rows printed into a PDF file by the report run time (the template
// loaded, both preparations, every page written as a stream, read back and drawn), beside the
// same rows drawn into a PDF by a bare QPainter loop (the same pages, ruled cells and texts), in
// paired rounds (bench/PairedRounds.h; VIVUZODU_BENCH_ROUNDS, default 5).
#include "bench/BenchDatabase.h"
#include "bench/PairedRounds.h"
#include "platform/db/Query.h"
#include "platform/report/PrinterState.h"
#include "platform/report/TextLayout.h"
#include "platform/system/Shell.h"
#include "reports/LogFont.h"
#include "reports/ReportRunTime.h"
#include "reports/TemplateStream.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QPainter>
#include <QPrinter>
#include <cstdio>

namespace {
constexpr int kRows = 2000;
const char* kColumns[] = {"CLIENT_ID",  "CLIENT_NAME",  "CLIENT_PHONE",
                          "CLIENT_ADD", "SERVER_MONEY", "SELL_DATE"};
const char* kCaptions[] = {"客户编号", "客户名称", "联系电话", "客户地址", "金额", "销售日期"};

struct Fixture : BenchDatabase {
    TQuery query;
    Fixture() {
        db->Execute(
            "CREATE TABLE C (CLIENT_ID VARCHAR(20) COLLATE GBK PRIMARY KEY, CLIENT_NAME VARCHAR(40) COLLATE "
            "GBK, CLIENT_PHONE VARCHAR(20), CLIENT_ADD VARCHAR(80) COLLATE GBK, SERVER_MONEY MONEY, "
            "SELL_DATE DATE) WITHOUT ROWID");
        TTransaction tx(*db);
        TStatement ins(*db, "INSERT INTO C VALUES (?1, ?2, ?3, ?4, ?5, ?6)");
        for (int r = 0; r < kRows; ++r) {
            ins.Reset();
            ins.Bind(1, QStringLiteral("2026%1").arg(r, 6, 10, QLatin1Char('0')));
            ins.Bind(2, QStringLiteral("客户名称%1").arg(r));
            ins.Bind(3, QStringLiteral("138%1").arg(r, 8, 10, QLatin1Char('0')));
            ins.Bind(4, QStringLiteral("海淀区%1号").arg(r));
            ins.Bind(5, 100 + r * 0.25);
            ins.Bind(6, QStringLiteral("2026-12-21"));
            ins.Step();
        }
        tx.Commit();
        query.SetSQL("SELECT * FROM C");
        query.Open();
    }
};

Fixture& fixture() {
    static Fixture f;
    return f;
}

// The cells' font: 12 pixels, so that every value of a row stands on one line.
TLogFont listFont() {
    TLogFont font;
    font.Height = -12;
    return font;
}

// The list template: a title, the column heads, the detail line, the page number and the total.
QByteArray listTemplate() {
    TReportTemplate t;
    auto add = [&](const QStringList& texts) {
        auto line = std::make_unique<TReportLine>();
        line->Control = &t;
        line->CreateCells(t.LeftMarginPx, int(texts.size()), t.PageWidth - t.LeftMarginPx - t.RightMarginPx);
        for (int i = 0; i < texts.size(); ++i) {
            line->Cells[size_t(i)]->SetFont(listFont());
            line->Cells[size_t(i)]->SetText(texts[i]);
        }
        t.Lines.push_back(std::move(line));
    };
    add({"客户名单"});
    QStringList heads, detail;
    for (const char* c : kCaptions) {
        heads << QString::fromUtf8(c);
        detail << QStringLiteral("[%1]").arg(QString::fromUtf8(c));
    }
    add(heads);
    add(detail);
    add({"<PageNum/>"});
    add({"合计", "<Sum(5)>"});
    t.PaperSize = 9;
    t.Orientation = 1;
    t.Relayout();
    return WriteTemplateStream(t, t.Lines);
}

TPrintFieldsArray printFields() {
    TPrintFieldsArray fields;
    for (size_t i = 0; i < std::size(kColumns); ++i)
        fields.push_back({kColumns[i], QString::fromUtf8(kCaptions[i]), "M", true, true});
    return fields;
}

int reportPages = 0;

// One print of the list report into a PDF file; milliseconds.
double reportMs() {
    Fixture& f = fixture();
    const QByteArray stream = listTemplate();
    return bench::TimeMs([&] {
        TReportRunTime runTime;
        runTime.FieldTable = printFields();
        runTime.DefaultDataSet = &f.query;
        runTime.LoadTemplateFromStream(stream);
        runTime.Print(true);
        reportPages = runTime.PageNo();
    });
}

// The same rows on as many pages, each page: the title, the heads, the rows and the page number,
// every cell ruled, every text wrapped and drawn as the report draws it; milliseconds.
double bareMs() {
    Fixture& f = fixture();
    const int pages = std::max(1, reportPages);
    const int perPage = (kRows + pages - 1) / pages;
    const QFont font = listFont().ToQFont();
    std::vector<TField*> fields;
    for (const char* c : kColumns)
        fields.push_back(f.query.FieldByName(c));
    return bench::TimeMs([&] {
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(f.dir.filePath("bare.pdf"));
        printer.setPageLayout(prn::CurrentPrinter().PageLayout());
        QPainter p(&printer);
        const QRect device = printer.pageLayout().paintRectPixels(printer.resolution());
        const double scale = std::min(device.width() / 758.0, device.height() / 1037.0);
        p.setWindow(0, 0, 758, 1037);
        p.setViewport(0, 0, qRound(758 * scale), qRound(1037 * scale));
        const int left = 77, width = 758 - 77 - 38, cell = width / 6, h = prn::textLineHeight(font) + 4;
        auto row = [&](int y, const QStringList& texts) {
            const int w = texts.size() == 1 ? width : cell;
            for (int c = 0; c < texts.size(); ++c) {
                const QRect box(left + c * w, y, w, h);
                p.drawRect(box);
                prn::drawText(p, box.adjusted(6, 2, -6, -2), font, texts[c], 0);
            }
        };
        QStringList heads;
        for (const char* c : kCaptions)
            heads << QString::fromUtf8(c);
        for (int page = 0, r = 0; page < pages; ++page) {
            if (page > 0) printer.newPage();
            int y = 77;
            row(y, {"客户名单"});
            row(y += h, heads);
            for (int i = 0; i < perPage && r < kRows; ++i, ++r) {
                QStringList texts;
                for (TField* field : fields)
                    texts << f.query.CellText(r, field);
                row(y += h, texts);
            }
            row(y += h, {QStringLiteral("第 %1/%2 页").arg(page + 1).arg(pages)});
        }
        p.end();
    });
}

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    sys::setDocumentOpener([](const QString&) { return true; });
    prn::setPrinterSource(prn::TPrinterSource::PdfOnly);
    fixture();
    reportMs(); // the page count for the bare drawing
    {
        Fixture& f = fixture();
        TReportRunTime runTime;
        runTime.FieldTable = printFields();
        runTime.DefaultDataSet = &f.query;
        runTime.LoadTemplateFromStream(listTemplate());
        const double prepare = bench::TimeMs([&] { runTime.Prepare(true, runTime.Prepare(false, 0)); });
        std::printf("%d rows on %d pages; both preparations alone %.1f ms\n", kRows, reportPages, prepare);
    }
    bench::PrintHeader();
    bench::RunPaired("report to PDF", bench::Rounds(5), reportMs, {{"bare QPainter", bareMs}});
    return 0;
}
