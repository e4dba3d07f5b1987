// Opening a query over 100 000 rows of a client-like table (36 columns) and walking it,
// beside the sqlite3 C API reading the same rows.
#include "bench/BenchDatabase.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <malloc.h>
#include <sqlite3.h>

namespace {
constexpr int kRows = 100000;

struct Fixture : BenchDatabase {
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
                            "TEXT_FIELD1, TEXT_FIELD2, TEXT_FIELD3, DATE_FIELD1, NUMBER_FIELD1) "
                            "VALUES (?1,?2,?3,?4,?5,?6,?7,?8,?9,?10,?11)");
        for (int r = 0; r < kRows; ++r) {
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
            ins.Bind(10, QStringLiteral("2026-01-01"));
            ins.Bind(11, 3.25);
            ins.Step();
        }
        tx.Commit();
    }
};

// Bytes allocated on the heap right now.
size_t heapInUse() {
    return mallinfo2().uordblks;
}

Fixture& fixture() {
    static Fixture f;
    return f;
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
        if (q.RecordCount() != kRows) state.SkipWithError("row count");
    }
    // Memory the open rows take.
    const size_t before = heapInUse();
    TQuery q;
    q.SetSQL("SELECT * FROM C");
    q.Open();
    state.counters["rows_MB"] = double(heapInUse() - before) / (1024.0 * 1024.0);
    (void)f;
}

void BM_RawSqliteRead(benchmark::State& state) {
    Fixture& f = fixture();
    for (auto _ : state) {
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(f.db->Handle(), "SELECT * FROM C", -1, &st, nullptr);
        double sum = 0;
        int rows = 0;
        const int n = sqlite3_column_count(st);
        while (sqlite3_step(st) == SQLITE_ROW) {
            for (int c = 0; c < n; ++c) {
                switch (sqlite3_column_type(st, c)) {
                case SQLITE_TEXT:
                    benchmark::DoNotOptimize(sqlite3_column_text(st, c));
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
    }
}

BENCHMARK(BM_RawSqliteRead)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_QueryOpenAndWalk)->Unit(benchmark::kMillisecond);
} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
