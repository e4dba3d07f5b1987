// bench_dataset [rows ...] [--rounds N]: a query over `rows` rows (default 10000, 100000 and
// 1000000) of a client-like table (36 columns, 15 of them set) opened and walked, beside its peers
// on the same rows: the sqlite3 C API reading every cell on a bare connection, and the floor of
// sqlite3_step alone. Every round runs them back to back in one process (the order turns from
// round to round), so that drift of the machine falls on all alike; the ratios of each round are
// kept and their minimum and median printed, in the thread's CPU time and in wall-clock time.
// Rounds: N, or 41, 21 and 9 for up to 10000, 100000 and more rows.
//
// "ours" is the query as a window refreshes it: the same dataset closed and opened again. The
// first open of a new dataset is timed in each round too ("first open").
//
// Memory: the heap the open rows take per row (its row blocks and row index, measured on a new
// dataset), the bytes of its encoded rows, and SQLite's own record bytes of the same rows (the
// payload of the table's cells, from dbstat).
#include "bench/BenchDatabase.h"
#include "platform/db/Database.h"
#include "platform/db/Gbk.h"
#include "platform/db/Query.h"

#include <QCoreApplication>
#include <QFile>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <malloc.h>
#include <sqlite3.h>
#include <string>
#include <time.h>
#include <vector>

namespace {
template <typename T> inline void keep(const T& value) {
    asm volatile("" : : "r,m"(value) : "memory");
}

// Wall-clock time, and the CPU time of this thread (user and system, page faults included): the
// CPU time leaves out the time the thread waited for a core, which a loaded machine adds to the
// wall clock of one side and not the other.
struct Clock {
    double wall = 0, cpu = 0;
    static Clock now() {
        timespec w{}, c{};
        clock_gettime(CLOCK_MONOTONIC, &w);
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &c);
        return {w.tv_sec * 1e3 + w.tv_nsec / 1e6, c.tv_sec * 1e3 + c.tv_nsec / 1e6};
    }
    Clock operator-(const Clock& o) const { return {wall - o.wall, cpu - o.cpu}; }
};

// Bytes allocated on the heap right now, large blocks (taken by mmap) included.
size_t heapInUse() {
    const struct mallinfo2 m = mallinfo2();
    return m.uordblks + m.hblkhd;
}

std::string loadAverage() {
    QFile f(QStringLiteral("/proc/loadavg"));
    if (!f.open(QIODevice::ReadOnly)) return "?";
    return f.readAll().trimmed().toStdString();
}

// The dataset with its rows' encoded bytes visible.
class ProbeQuery : public TQuery {
public:
    size_t encodedBytes() { return rows().encodedBytes(); }
};

struct Fixture : BenchDatabase {
    int rowCount;
    sqlite3* bare = nullptr;
    double recordBytesPerRow = 0;

    explicit Fixture(int rows) : rowCount(rows) {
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
        sqlite3_stmt* st = nullptr;
        // The table has no rowid: its b-tree is an index tree, whose interior cells hold whole rows
        // too, so that every row is a cell of exactly one page.
        sqlite3_prepare_v2(bare, "SELECT sum(payload) FROM dbstat WHERE name = 'C'", -1, &st, nullptr);
        if (st && sqlite3_step(st) == SQLITE_ROW) recordBytesPerRow = sqlite3_column_double(st, 0) / rowCount;
        sqlite3_finalize(st);
    }
    ~Fixture() { sqlite3_close(bare); }
};

bool stepFloor(Fixture& f) {
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(f.bare, "SELECT * FROM C", -1, &st, nullptr);
    int rows = 0;
    while (sqlite3_step(st) == SQLITE_ROW)
        ++rows;
    sqlite3_finalize(st);
    return rows == f.rowCount;
}

bool cApiRead(Fixture& f) {
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(f.bare, "SELECT * FROM C", -1, &st, nullptr);
    double sum = 0;
    int rows = 0;
    const int n = sqlite3_column_count(st);
    while (sqlite3_step(st) == SQLITE_ROW) {
        for (int c = 0; c < n; ++c) {
            switch (sqlite3_column_type(st, c)) {
            case SQLITE_TEXT:
                keep(sqlite3_column_text(st, c));
                keep(sqlite3_column_bytes(st, c));
                break;
            case SQLITE_FLOAT:
                keep(sqlite3_column_double(st, c));
                break;
            case SQLITE_INTEGER:
                keep(sqlite3_column_int64(st, c));
                break;
            }
        }
        sum += sqlite3_column_double(st, 4);
        ++rows;
    }
    sqlite3_finalize(st);
    keep(sum);
    return rows == f.rowCount;
}

// Opens the query and walks every record, reading one field.
bool openAndWalk(Fixture& f, TQuery& q) {
    q.Close();
    q.Open();
    TField* price = q.FieldByName("PRICE");
    double sum = 0;
    for (q.First(); !q.Eof(); q.Next())
        sum += price->AsFloat();
    keep(sum);
    return q.RecordCount() == f.rowCount;
}

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

double minimum(const std::vector<double>& v) {
    return *std::min_element(v.begin(), v.end());
}

bool run(int rowCount, int rounds) {
    Fixture f(rowCount);
    ProbeQuery reopened;
    reopened.SetSQL("SELECT * FROM C");

    // Memory, on a new dataset.
    double heapPerRow = 0, encodedPerRow = 0;
    {
        const size_t before = heapInUse();
        ProbeQuery q;
        q.SetSQL("SELECT * FROM C");
        q.Open();
        heapPerRow = double(heapInUse() - before) / rowCount;
        encodedPerRow = double(q.encodedBytes()) / rowCount;
    }

    // Per side, its times; per ratio, the ratio of each round.
    std::vector<Clock> tStep, tCApi, tOurs, tFirst;
    bool ok = stepFloor(f) && cApiRead(f) && openAndWalk(f, reopened); // warm-up, not counted
    for (int r = 0; r < rounds && ok; ++r) {
        Clock step, capi, ours, first;
        auto timed = [&](Clock& into, auto&& body) {
            const Clock t0 = Clock::now();
            ok = body() && ok;
            into = Clock::now() - t0;
        };
        auto runStep = [&] { timed(step, [&] { return stepFloor(f); }); };
        auto runCApi = [&] { timed(capi, [&] { return cApiRead(f); }); };
        auto runOurs = [&] { timed(ours, [&] { return openAndWalk(f, reopened); }); };
        auto runFirst = [&] {
            timed(first, [&] {
                TQuery fresh;
                fresh.SetSQL("SELECT * FROM C");
                return openAndWalk(f, fresh);
            });
        };
        // The order turns, so that no side always runs first or last.
        switch (r % 4) {
        case 0:
            runOurs(), runCApi(), runStep(), runFirst();
            break;
        case 1:
            runCApi(), runStep(), runFirst(), runOurs();
            break;
        case 2:
            runStep(), runFirst(), runOurs(), runCApi();
            break;
        default:
            runFirst(), runOurs(), runCApi(), runStep();
            break;
        }
        tStep.push_back(step);
        tCApi.push_back(capi);
        tOurs.push_back(ours);
        tFirst.push_back(first);
    }
    if (!ok) {
        std::fprintf(stderr, "rows %d: a read returned the wrong number of rows\n", rowCount);
        return false;
    }
    const auto times = [](const std::vector<Clock>& t, bool cpu) {
        std::vector<double> v;
        for (const Clock& c : t)
            v.push_back(cpu ? c.cpu : c.wall);
        return v;
    };
    const auto ratios = [&](const std::vector<Clock>& a, const std::vector<Clock>& b, bool cpu) {
        std::vector<double> v;
        for (size_t i = 0; i < a.size(); ++i)
            v.push_back(cpu ? a[i].cpu / b[i].cpu : a[i].wall / b[i].wall);
        return v;
    };
    for (bool cpu : {true, false}) {
        std::printf("rows %d, %d rounds, %s (median ms): step %.2f, C API %.2f, ours %.2f, first open %.2f\n",
                    rowCount, rounds, cpu ? "thread CPU time" : "wall clock", median(times(tStep, cpu)),
                    median(times(tCApi, cpu)), median(times(tOurs, cpu)), median(times(tFirst, cpu)));
        const auto line = [&](const char* what, const std::vector<Clock>& a, const std::vector<Clock>& b,
                              const char* goal) {
            const std::vector<double> v = ratios(a, b, cpu);
            std::printf("  %-18s min %.3f median %.3f%s\n", what, minimum(v), median(v), goal);
        };
        line("ours/C API", tOurs, tCApi, " (goal 1.0)");
        line("ours/step", tOurs, tStep, " (goal 2.0)");
        line("first open/C API", tFirst, tCApi, "");
        line("first open/step", tFirst, tStep, "");
    }
    std::printf("  bytes per row: heap %.1f, encoded %.1f, SQLite record %.1f; heap/record %.3f, "
                "encoded/record %.3f (goal 1.15)\n",
                heapPerRow, encodedPerRow, f.recordBytesPerRow, heapPerRow / f.recordBytesPerRow,
                encodedPerRow / f.recordBytesPerRow);
    std::fflush(stdout);
    return true;
}
} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    std::vector<int> counts;
    int rounds = 0; // by the row count when not given
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--rounds") == 0 && i + 1 < argc) {
            rounds = std::atoi(argv[++i]);
        } else if (argv[i][0] >= '0' && argv[i][0] <= '9') {
            counts.push_back(std::atoi(argv[i]));
        } else {
            std::fprintf(stderr, "usage: bench_dataset [rows ...] [--rounds N]\n");
            return 2;
        }
    }
    if (counts.empty()) counts = {10000, 100000, 1000000};
    if (rounds < 0 || std::any_of(counts.begin(), counts.end(), [](int n) { return n <= 0; })) {
        std::fprintf(stderr, "usage: bench_dataset [rows ...] [--rounds N]\n");
        return 2;
    }
    std::printf("load average at start: %s\n", loadAverage().c_str());
    bool ok = true;
    for (int n : counts)
        ok = run(n, rounds > 0 ? rounds : n <= 10000 ? 41 : n <= 100000 ? 21 : 9) && ok;
    std::printf("load average at end: %s\n", loadAverage().c_str());
    return ok ? 0 : 1;
}
