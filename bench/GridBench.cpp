// The program's grid over 100 000 rows with two money columns and their footer sums: opening
// (query, columns, footers and the first drawing) in paired rounds (bench/PairedRounds.h) against
// the dataset's open alone and the C API read of the statement, and scrolling from the first row
// to the last page by page, drawing every page, with the number of SQL statements run meanwhile.
// VIVUZODU_BENCH_ROUNDS the rounds (default 7).
#include "bench/BenchDatabase.h"
#include "bench/BenchPeers.h"
#include "bench/PairedRounds.h"
#include "controls/XBNDBGrid.h"
#include "core/XBQuery.h"
#include "platform/db/DataSource.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QScrollBar>
#include <QTableView>
#include <QTemporaryDir>
#include <QVBoxLayout>
#include <cstdio>
#include <memory>
#include <sqlite3.h>

namespace {
constexpr int kRows = 100000;
const char* kSql = "SELECT * FROM S";

struct Fixture : BenchDatabase {
    Fixture() {
        db->Execute(
            "CREATE TABLE S (SERVER_RECORD_ID VARCHAR(16) COLLATE GBK PRIMARY KEY, "
            "SERVER_ID VARCHAR(20) COLLATE GBK, CLIENT_NAME VARCHAR(40) COLLATE GBK, STATUS VARCHAR(8) "
            "COLLATE GBK, SERVER_DATE DATE, SERVER_MONEY MONEY, SERVER_ADJUNCT_MONEY MONEY, "
            "TEXT_FIELD1 VARCHAR(30) COLLATE GBK, TEXT_FIELD2 VARCHAR(30) COLLATE GBK, "
            "SERVER_NOTE VARCHAR(120) COLLATE GBK) WITHOUT ROWID");
        TTransaction tx(*db);
        TStatement ins(*db, "INSERT INTO S VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10)");
        for (int r = 0; r < kRows; ++r) {
            ins.Reset();
            ins.Bind(1, QStringLiteral("26%1").arg(r, 10, 10, QLatin1Char('0')));
            ins.Bind(2, QStringLiteral("2026%1").arg(r, 6, 10, QLatin1Char('0')));
            ins.Bind(3, QStringLiteral("客户名称%1").arg(r));
            ins.Bind(4, QStringLiteral("已派工"));
            ins.Bind(5, QStringLiteral("2026-12-21"));
            ins.Bind(6, 100 + r * 0.25);
            ins.Bind(7, 12.5 + r % 100);
            ins.Bind(8, QStringLiteral("北京市海淀区"));
            ins.Bind(9, QStringLiteral("13800000000"));
            ins.Bind(10, QStringLiteral("备注"));
            ins.Step();
        }
        tx.Commit();
    }
};

Fixture& fixture() {
    static Fixture f;
    return f;
}

TFieldsDataArray fieldArray() {
    TFieldsDataArray a;
    auto add = [&](const char* name, const char* caption, int width) -> TFieldsData& {
        TFieldsData e;
        e.FieldName = name;
        e.DisplayName = QString::fromUtf8(caption);
        e.DisplayWidth = width;
        e.DataType = "C";
        e.Visible = true;
        a.push_back(e);
        return a.back();
    };
    add("SERVER_ID", "派工单号", 12).FooterValue = "@Count";
    add("CLIENT_NAME", "客户名称", 20);
    add("STATUS", "状态", 8);
    add("SERVER_DATE", "派工日期", 10).DataType = "D";
    for (const char* money : {"SERVER_MONEY", "SERVER_ADJUNCT_MONEY"}) {
        TFieldsData& e = add(money, "金额", 16);
        e.DataType = "N";
        e.FooterValue = "@Sum";
        e.IsMoney = true;
        e.MoneyDigits = 9;
    }
    add("TEXT_FIELD1", "地址", 20);
    add("TEXT_FIELD2", "电话", 12);
    add("SERVER_NOTE", "备注", 30);
    return a;
}

// A list window: the grid over the query, shown offscreen.
struct Window {
    QWidget window;
    TXBQuery q{&window};
    TDataSource source;
    TXBNDBGrid* grid;
    TFieldsDataArray fields = fieldArray();
    Window() {
        auto* layout = new QVBoxLayout(&window);
        grid = new TXBNDBGrid(&window);
        grid->setObjectName("DBGrid1");
        layout->addWidget(grid);
        source.SetDataSet(&q);
        grid->SetDataSource(&source);
        grid->SetGridFieldsData(&fields);
        q.XBQuerySetFieldsData(&fields);
        q.DBNGride = grid;
        q.SetSQL(kSql);
        window.resize(1000, 600);
        window.show();
        QApplication::processEvents();
    }
    // Milliseconds of the query's open with the columns built, of the footer sums, and of the
    // first drawing.
    double openMs = 0, footersMs = 0, paintMs = 0;
    void open() {
        QElapsedTimer t;
        t.start();
        q.XBQueryOpen();
        openMs = t.nsecsElapsed() / 1e6;
        t.restart();
        grid->RecalculateFooters();
        footersMs = t.nsecsElapsed() / 1e6;
        t.restart();
        grid->View()->viewport()->repaint();
        grid->FooterWidget()->repaint();
        paintMs = t.nsecsElapsed() / 1e6;
    }
};

int traceCount(unsigned, void* counter, void*, void*) {
    ++*static_cast<int*>(counter);
    return 0;
}

// Scrolls from the first row to the last page by page, drawing every page; the statements run.
double scrollMs(Window& w, int* statements, int* pages) {
    QScrollBar* bar = w.grid->View()->verticalScrollBar();
    *statements = 0;
    *pages = 0;
    sqlite3_trace_v2(fixture().db->Handle(), SQLITE_TRACE_STMT, traceCount, statements);
    const double ms = bench::TimeMs([&] {
        for (int v = 0; v <= bar->maximum(); v += bar->pageStep(), ++*pages) {
            bar->setValue(v);
            w.grid->View()->viewport()->repaint();
        }
    });
    sqlite3_trace_v2(fixture().db->Handle(), 0, nullptr, nullptr);
    return ms;
}

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    fixture();
    const int rounds = bench::Rounds(7);
    bench::PrintHeader();
    // The grid's open (query, columns, footers, first drawing) against the dataset's open alone and
    // the C API read of the same statement.
    QString footer;
    std::unique_ptr<Window> w;
    bench::RunPaired("grid open", rounds,
                     [&] {
                         w = std::make_unique<Window>();
                         const double ms = bench::TimeMs([&] { w->open(); });
                         footer = w->grid->FooterText("SERVER_MONEY");
                         w.reset();
                         return ms;
                     },
                     {{"dataset open",
                       [] {
                           TQuery q;
                           q.SetSQL(kSql);
                           return bench::TimeMs([&] { q.Open(); });
                       }},
                      {"C API", [] { return bench::CApiMs(*fixture().db, kSql, {}); }}});
    std::printf("footer sum %s\n", qPrintable(footer));
    Window shown;
    shown.open();
    int statements = 0, pages = 0;
    std::vector<double> scroll;
    for (int r = 0; r < rounds; ++r)
        scroll.push_back(scrollMs(shown, &statements, &pages));
    std::printf("scroll top to bottom: %d pages, %d statements, min %.1f ms, median %.1f ms\n", pages,
                statements, bench::minimum(scroll), bench::median(scroll));
    return 0;
}
