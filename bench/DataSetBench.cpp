// bench_dataset [rows] [benchmark options]: opening a query over `rows` rows (10000, 100000 or
// 1000000; 100000 when not given) of a client-like table (36 columns, about 260 encoded bytes a
// row) and walking it, beside the sqlite3 C API reading every cell of the same rows on a bare
// connection and the floor of sqlite3_step alone. The query's heap bytes per row are set beside
// the rows' encoded bytes; a summary line gives the ratios.
#include "bench/BenchDatabase.h"
#include "platform/db/Database.h"
#include "platform/db/Gbk.h"
#include "platform/db/Query.h"
#include "platform/db/RowStore.h"

#include <QCoreApplication>
#include <QFile>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <malloc.h>
#include <map>
#include <sqlite3.h>
#include <string>
#include <unistd.h>

namespace {
int rowCount = 100000;

struct Fixture : BenchDatabase {
    sqlite3* bare = nullptr;
    double encodedPerRow = 0;

    Fixture() {
        QString ddl = "CREATE TABLE C (CLIENT_RECORD_ID VARCHAR(16) COLLATE GBK PRIMARY KEY, "
                      "CLIENT_ID VARCHAR(20) COLLATE GBK, CLIENT_NAME VARCHAR(40) COLLATE GBK, "
                      "SELL_DATE DATE, PRICE MONEY, QTY INTEGER";
        for (int i = 1; i <= 24; ++i)
            ddl += QStringLiteral(", TEXT_FIELD%1 VARCHAR(30) COLLATE GBK").arg(i);
        for (int i = 1; i <= 3; ++i)
            ddl += QStringLiteral(", DATE_FIELD%1 DATE, NUMBER_FIELD%1 FLOAT").arg(i);
        ddl += ") WITHOUT ROWID";
        db->Execute(ddl);
        TTransaction tx(*db);
        TStatement ins(*db, "INSERT INTO C (CLIENT_RECORD_ID, CLIENT_ID, CLIENT_NAME, SELL_DATE, PRICE, QTY, "
                            "TEXT_FIELD1, TEXT_FIELD2, TEXT_FIELD3, TEXT_FIELD4, TEXT_FIELD5, DATE_FIELD1, "
                            "NUMBER_FIELD1, DATE_FIELD2, NUMBER_FIELD2) "
                            "VALUES (?1,?2,?3,?4,?5,?6,?7,?8,?9,?10,?11,?12,?13,?14,?15)");
        for (int r = 0; r < rowCount; ++r) {
            ins.Reset();
            ins.Bind(1, QStringLiteral("26%1").arg(r, 10, 10, QLatin1Char('0')));
            ins.Bind(2, QStringLiteral("2026%1").arg(r, 6, 10, QLatin1Char('0')));
            ins.Bind(3, QStringLiteral("客户名称%1").arg(r));
            ins.Bind(4, QStringLiteral("2026-12-21"));
            ins.Bind(5, 1234.5 + r);
            ins.Bind(6, r);
            ins.Bind(7, QStringLiteral("北京市海淀区"));
            ins.Bind(8, QStringLiteral("13800000000"));
            ins.Bind(9, QStringLiteral("备注"));
            ins.Bind(10, QStringLiteral("联系人张三"));
            ins.Bind(11, QStringLiteral("010-12345678"));
            ins.Bind(12, QStringLiteral("2026-01-01"));
            ins.Bind(13, 3.25);
            ins.Bind(14, QStringLiteral("2026-02-01"));
            ins.Bind(15, 7.5);
            ins.Step();
        }
        tx.Commit();
        db->Execute("PRAGMA wal_checkpoint(TRUNCATE)");

        // The C API side reads on a connection of its own, as a program of only sqlite3 calls would.
        sqlite3_open_v2(QFile::encodeName(db->FileName()).constData(), &bare,
                        SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX, nullptr);
        db::registerGbkCollation(bare);
        encodedPerRow = measureEncodedBytes() / double(rowCount);
    }
    ~Fixture() { sqlite3_close(bare); }

    // The bytes the rows take in the dataset's encoding.
    double measureEncodedBytes() {
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(bare, "SELECT * FROM C", -1, &st, nullptr);
        const int n = sqlite3_column_count(st);
        db::RowStore::Builder b;
        double total = 0;
        while (sqlite3_step(st) == SQLITE_ROW) {
            b.begin();
            for (int c = 0; c < n; ++c) {
                switch (sqlite3_column_type(st, c)) {
                case SQLITE_INTEGER:
                    b.addInt(sqlite3_column_int64(st, c));
                    break;
                case SQLITE_FLOAT:
                    b.addReal(sqlite3_column_double(st, c));
                    break;
                case SQLITE_TEXT:
                    b.addText(reinterpret_cast<const char*>(sqlite3_column_text(st, c)),
                              sqlite3_column_bytes(st, c));
                    break;
                default:
                    b.addNull();
                }
            }
            total += double(b.size());
        }
        sqlite3_finalize(st);
        return total;
    }
};

// Bytes allocated on the heap right now, large blocks (taken by mmap) included.
size_t heapInUse() {
    const struct mallinfo2 m = mallinfo2();
    return m.uordblks + m.hblkhd;
}

Fixture& fixture() {
    static Fixture f;
    return f;
}

void BM_StepFloor(benchmark::State& state) {
    Fixture& f = fixture();
    for (auto _ : state) {
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(f.bare, "SELECT * FROM C", -1, &st, nullptr);
        int rows = 0;
        while (sqlite3_step(st) == SQLITE_ROW)
            ++rows;
        sqlite3_finalize(st);
        if (rows != rowCount) state.SkipWithError("row count");
    }
}

void BM_CApiRead(benchmark::State& state) {
    Fixture& f = fixture();
    for (auto _ : state) {
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(f.bare, "SELECT * FROM C", -1, &st, nullptr);
        double sum = 0;
        int rows = 0;
        const int n = sqlite3_column_count(st);
        while (sqlite3_step(st) == SQLITE_ROW) {
            for (int c = 0; c < n; ++c) {
                switch (sqlite3_column_type(st, c)) {
                case SQLITE_TEXT:
                    benchmark::DoNotOptimize(sqlite3_column_text(st, c));
                    benchmark::DoNotOptimize(sqlite3_column_bytes(st, c));
                    break;
                case SQLITE_FLOAT:
                    benchmark::DoNotOptimize(sqlite3_column_double(st, c));
                    break;
                case SQLITE_INTEGER:
                    benchmark::DoNotOptimize(sqlite3_column_int64(st, c));
                    break;
                }
            }
            sum += sqlite3_column_double(st, 4);
            ++rows;
        }
        sqlite3_finalize(st);
        benchmark::DoNotOptimize(sum);
        if (rows != rowCount) state.SkipWithError("row count");
    }
}

void BM_QueryOpenAndWalk(benchmark::State& state) {
    Fixture& f = fixture();
    for (auto _ : state) {
        TQuery q;
        q.SetSQL("SELECT * FROM C");
        q.Open();
        TField* price = q.FieldByName("PRICE");
        double sum = 0;
        for (q.First(); !q.Eof(); q.Next())
            sum += price->AsFloat();
        benchmark::DoNotOptimize(sum);
        if (q.RecordCount() != rowCount) state.SkipWithError("row count");
    }
    // Memory the open rows take.
    const size_t before = heapInUse();
    TQuery q;
    q.SetSQL("SELECT * FROM C");
    q.Open();
    const double perRow = double(heapInUse() - before) / rowCount;
    state.counters["heap_B_per_row"] = perRow;
    state.counters["encoded_B_per_row"] = f.encodedPerRow;
    state.counters["heap_per_encoded"] = perRow / f.encodedPerRow;
}

BENCHMARK(BM_StepFloor)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CApiRead)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_QueryOpenAndWalk)->Unit(benchmark::kMillisecond);

// The console report, keeping each run's time for the summary.
class SummaryReporter : public benchmark::ConsoleReporter {
public:
    SummaryReporter() : ConsoleReporter(isatty(STDOUT_FILENO) ? OO_Defaults : OO_Tabular) {}
    std::map<std::string, double> times;
    std::map<std::string, double> memory;
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& r : runs) {
            if (r.run_type != Run::RT_Iteration || r.error_occurred) continue;
            const std::string name = r.benchmark_name();
            times[name] = r.GetAdjustedRealTime();
            if (const auto it = r.counters.find("heap_per_encoded"); it != r.counters.end())
                memory[name] = it->second;
        }
        ConsoleReporter::ReportRuns(runs);
    }
};
} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    // The first plain number is the row count; everything else goes to the benchmark library.
    if (argc > 1 && argv[1][0] >= '0' && argv[1][0] <= '9') {
        rowCount = std::atoi(argv[1]);
        for (int i = 1; i + 1 < argc; ++i)
            argv[i] = argv[i + 1];
        --argc;
    }
    if (rowCount <= 0) {
        std::fprintf(stderr, "usage: bench_dataset [rows] [benchmark options]\n");
        return 2;
    }
    benchmark::Initialize(&argc, argv);
    std::printf("rows: %d\n", rowCount);
    SummaryReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const double query = reporter.times["BM_QueryOpenAndWalk"];
    const double capi = reporter.times["BM_CApiRead"];
    const double step = reporter.times["BM_StepFloor"];
    if (query > 0 && capi > 0 && step > 0)
        std::printf("rows %d: query/C API %.2f (goal 1.30), query/step %.2f (goal 2.50), heap/encoded %.2f "
                    "(goal 1.30)\n",
                    rowCount, query / capi, query / step, reporter.memory["BM_QueryOpenAndWalk"]);
    benchmark::Shutdown();
    return 0;
}
