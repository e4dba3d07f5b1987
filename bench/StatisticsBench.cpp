// Each statistic over 100 000 clients, 300 000 orders, 600 000 staff lines and 600 000 part lines
// (the clients' count is VIVUZODU_BENCH_CLIENTS; three orders a client, two lines of each kind an
// order): the statement as the window runs it (translated, its rows read into the dataset) in
// paired rounds (bench/PairedRounds.h) against the same statement through the C API and in the
// sqlite3 shell, and against today's statement where this change rewrote it (the prefix test
// alone; for the parts statistics the plain type index they read before, forced with INDEXED BY).
// VIVUZODU_BENCH_DB=<file> keeps the filled database there and takes it from there next time;
// VIVUZODU_BENCH_ROUNDS the rounds (default 5).
#include "bench/BenchPeers.h"
#include "bench/PairedRounds.h"
#include "controls/FindCondition.h"
#include "core/ConditionBuilders.h"
#include "platform/db/Database.h"
#include "platform/db/LocalSql.h"
#include "platform/db/Query.h"
#include "statistics/AdjunctServerSumForm.h"
#include "statistics/SumClientServerEmployeeForm.h"
#include "statistics/SumClientServerForm.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <cstdio>

namespace {
constexpr int kOrdersPerClient = 3;
constexpr int kLinesPerOrder = 2;

// Each level of a region or product type code is three digits, so code(7) is "007". A child's code
// is its parent's followed by its own, as in "007003", so the first three characters select a
// whole branch; a number above 999 would widen the level and break that.
QString code(int n) {
    return QStringLiteral("%1").arg(n, 3, 10, QLatin1Char('0'));
}

// Fills the tables from plain counters, without random numbers, so the same client count gives the
// same rows on every run. The tree rows go in first, then each client with its orders and each
// order with its lines through five-parameter-or-fewer reused statements or close to it, which
// need Reset before the next row is bound.
void fill(TDatabase& db, int clients) {
    // One transaction spans the whole fill; otherwise SQLite would commit each of more than a
    // million inserts by itself, which is far slower.
    TTransaction tx(db);
    for (int i = 1; i <= 10; ++i) {
        db.Execute(QStringLiteral("INSERT INTO XB_CLIENT_REGION_TABLE (CLIENT_REGION_ID, PRIOR_ID, "
                                  "CLIENT_REGION_NAME, ORDER_ID) VALUES ('%1','G001','区域%1',%2)")
                       .arg(code(i))
                       .arg(i));
        db.Execute(QStringLiteral("INSERT INTO BOM_ENDPRODUCT_TYPE_TABLE (ENDPRODUCT_TYPE_ID, PRIOR_ID, "
                                  "ENDPRODUCT_TYPE_NAME, ORDER_ID) VALUES ('%1','G001','类别%1',%2)")
                       .arg(code(i))
                       .arg(i));
        // Ten children under each of the ten first-level codes give 100 second-level regions and
        // as many product types, "001001" to "010010".
        for (int j = 1; j <= 10; ++j) {
            db.Execute(QStringLiteral("INSERT INTO XB_CLIENT_REGION_TABLE (CLIENT_REGION_ID, PRIOR_ID, "
                                      "CLIENT_REGION_NAME, ORDER_ID) VALUES ('%1%2','%1','区域%1%2',%3)")
                           .arg(code(i), code(j))
                           .arg(j));
            db.Execute(QStringLiteral("INSERT INTO BOM_ENDPRODUCT_TYPE_TABLE (ENDPRODUCT_TYPE_ID, PRIOR_ID, "
                                      "ENDPRODUCT_TYPE_NAME, ORDER_ID) VALUES ('%1%2','%1','类别%1%2',%3)")
                           .arg(code(i), code(j))
                           .arg(j));
        }
    }
    TStatement client(
        db, "INSERT INTO XB_CLIENT_TABLE (CLIENT_RECORD_ID, CLIENT_REGION_ID, ENDPRODUCT_TYPE_ID, "
            "CLIENT_ID, CLIENT_NAME, ENDPRODUCT_NAME, ENDPRODUCT_STANDARD) VALUES (?1, ?2, ?3, ?4, ?5, "
            "'空调', 'KF-35')");
    // ?1 serves as both the record's key and SERVER_ID, and the total is worked out in SQL from
    // the two amounts bound as ?3 and ?4.
    TStatement order(
        db, "INSERT INTO XB_CLIENT_SERVER_TABLE (SERVER_RECORD_ID, CLIENT_RECORD_ID, SERVER_ID, "
            "SERVER_MONEY, SERVER_ADJUNCT_MONEY, SERVER_TOTAL_MONEY, STATUS) VALUES (?1, ?2, ?1, ?3, "
            "?4, ?3 + ?4, '已完工')");
    // Part types are time codes: ten of the first level with ten children each.
    const auto partType = [](int first, int child) {
        // Both parts are padded to four digits: partType(3, 7) is "250100030007". Child 0 stands
        // for the first-level type itself, so partType(3, 0), "250100030000", is the PRIOR_ID of
        // that child.
        return QStringLiteral("2501%1%2")
            .arg(first, 4, 10, QLatin1Char('0'))
            .arg(child, 4, 10, QLatin1Char('0'));
    };
    for (int i = 1; i <= 10; ++i) {
        db.Execute(
            QStringLiteral("INSERT INTO XB_ADJUNCT_TYPE_TABLE (ADJUNCT_TYPE_ID, PRIOR_ID, ADJUNCT_TYPE_NAME, "
                           "ORDER_ID) VALUES ('%1','G001','配件类别%2',%2)")
                .arg(partType(i, 0))
                .arg(i));
        for (int j = 1; j <= 10; ++j)
            db.Execute(QStringLiteral("INSERT INTO XB_ADJUNCT_TYPE_TABLE (ADJUNCT_TYPE_ID, PRIOR_ID, "
                                      "ADJUNCT_TYPE_NAME, ORDER_ID) VALUES ('%1','%2','配件%1',%3)")
                           .arg(partType(i, j), partType(i, 0))
                           .arg(j));
    }
    TStatement part(db,
                    "INSERT INTO XB_SERVER_ADJUNCT_TABLE (SERVER_RECORD_ID, ADJUNCT_ORDER, ADJUNCT_TYPE_ID, "
                    "ADJUNCT_NAME, ADJUNCT_NUMBER, ADJUNCT_SELL_MONEY) VALUES (?1, ?2, ?3, ?4, 1, 12.5)");
    TStatement line(db,
                    "INSERT INTO XB_SERVER_EMPLOYEE_TABLE (SERVER_RECORD_ID, EMPLOYEE_ID, EMPLOYEE_NAME, "
                    "SERVER_EMPLOYEE_MONEY, SERVER_EVECTION_MONEY, EMPLOYEE_TOTAL_MONEY) VALUES (?1, ?2, ?3, "
                    "10, 5, 15)");
    // Counts the orders across all clients, not within one, so that order codes stay unique. It
    // advances in the header of the order loop.
    int n = 0;
    for (int r = 0; r < clients; ++r) {
        const QString id = QStringLiteral("C%1").arg(r, 10, 10, QLatin1Char('0'));
        client.Reset();
        client.Bind(1, id);
        // The last digit of r picks the region's first level and the tens digit the second: client
        // 4217 gets "008002". Clients therefore spread evenly over the 100 second-level regions,
        // and branch "003" holds a tenth of them.
        client.Bind(2, code(r % 10 + 1) + code(r / 10 % 10 + 1));
        // The hundreds and thousands digits pick the product type, so it varies independently of
        // the region: client 4217 gets "003005".
        client.Bind(3, code(r / 100 % 10 + 1) + code(r / 1000 % 10 + 1));
        client.Bind(4, QStringLiteral("2025%1").arg(r, 6, 10, QLatin1Char('0')));
        client.Bind(5, QStringLiteral("客户%1").arg(r));
        client.Step();
        for (int k = 0; k < kOrdersPerClient; ++k, ++n) {
            const QString orderId = QStringLiteral("A%1").arg(n, 12, 10, QLatin1Char('0'));
            order.Reset();
            order.Bind(1, orderId);
            order.Bind(2, id);
            order.Bind(3, 80 + n % 7);
            // With three orders a client, n % 3 == 0 is the client's first order. It carries an
            // empty value instead of 20, so the statistics also meet orders without a parts
            // amount.
            order.Bind(4, n % 3 == 0 ? QVariant() : QVariant(20));
            order.Step();
            for (int k2 = 1; k2 <= kLinesPerOrder; ++k2) {
                part.Reset();
                part.Bind(1, orderId);
                part.Bind(2, k2);
                // The remainder of 11 runs from 0 to 10, so some lines hang directly on a
                // first-level type. Order 95 shows it: its second line has first level 6 and child
                // (9 + 2) % 11 = 0, which gives "250100060000".
                part.Bind(3, partType(n % 10 + 1, (n / 10 + k2) % 11));
                // Only 500 names occur, so at the default size each of them stands on 1 200 part
                // lines and grouping by name has real work to do.
                part.Bind(4, QStringLiteral("配件%1").arg((n + k2) % 500));
                part.Step();
            }
            for (int e = 0; e < kLinesPerOrder; ++e) {
                // The step of 37 gives the two lines of an order different employees out of 200:
                // order 190 gets employees 190 and 27.
                const int employee = (n + e * 37) % 200;
                line.Reset();
                line.Bind(1, orderId);
                line.Bind(2, QStringLiteral("E%1").arg(employee, 3, 10, QLatin1Char('0')));
                line.Bind(3, QStringLiteral("员工%1").arg(employee));
                line.Step();
            }
        }
    }
    tx.Commit();
}

// The parts by type statement binds the root's code and name.
const QVariantList kRootValues{QStringLiteral("G001"), QStringLiteral("配件类别")};

// The statement read into the dataset, as the window opens it.
double ourMs(const QString& sql, const QVariantList& values, int* rows) {
    // A new query for each run, so that no rows from an earlier run are held. Setting the text and
    // binding the values stay outside the timed part, which covers Open alone.
    TQuery q;
    q.SetSQL(sql);
    BindFindParams(q, values);
    const double ms = bench::TimeMs([&] { q.Open(); });
    *rows = q.RecordCount();
    return ms;
}

// One line of the benchmark. An empty `today` means the statement was not rewritten, and main then
// leaves out both peers that compare with it.
struct Statistic {
    const char* name;
    QString sql; // local SQL, as the window runs it
    QVariantList values;
    QString today; // today's statement where it differs (local SQL), its values `todayValues`
    QVariantList todayValues;
};
} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    // A database taken from the kept file must have been filled with this same count, because the
    // totals printed below are multiplied from it and not read from the tables.
    const int clients = bench::Size("VIVUZODU_BENCH_CLIENTS", 100000);
    bench::KeptBenchDatabase base;
    TDatabase& db = *base.db;
    QElapsedTimer filling;
    filling.start();
    if (!base.filled) {
        fill(db, clients);
        // Moves the write-ahead log into the main database file and cuts the log to nothing before
        // the database is kept.
        db.Execute(QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)"));
        bench::KeepDatabase(db);
    }
    // Runs for a reused database as well, so the measurements start with the log written back in
    // either case.
    db.Execute(QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)"));
    std::printf("clients %d, orders %d, staff lines %d, part lines %d (database %s in %.0f s)\n", clients,
                clients * kOrdersPerClient, clients * kOrdersPerClient * kLinesPerOrder,
                clients * kOrdersPerClient * kLinesPerOrder,
                base.filled ? "taken from VIVUZODU_BENCH_DB" : "filled", filling.nsecsElapsed() / 1e9);

    const QString order =
        QStringLiteral(" ORDER BY B.CLIENT_ID,B.CLIENT_NAME,B.ENDPRODUCT_NAME,B.ENDPRODUCT_STANDARD");
    TFindCondition region;
    // ClientCodeCondition is handed region.Params along with the code, and the same list is bound
    // later; text and values must stay together. Placeholders are numbered from 1, matching the
    // :FIND1 of today's statement.
    region.Text =
        NumberPlaceholders(ClientCodeCondition("B", "CLIENT_REGION_ID", "003", 3, region.Params), 1);
    const TFindCondition node = OrderNodeCondition(false, QStringLiteral("003"), {});
    const QString nameOrder =
        QStringLiteral(" ORDER BY ADJUNCT_NUMBER DESC,ADJUNCT_SELL_MONEY DESC,A.ADJUNCT_NAME ");
    // SQLite refuses to prepare a statement whose INDEXED BY index cannot be used, so this peer
    // cannot quietly run over another index.
    const QString plainTypeIndex =
        QStringLiteral("XB_SERVER_ADJUNCT_TABLE A INDEXED BY XB_SERVER_ADJUNCT_TABLE_ADJUNCT_TYPE_ID");
    // Takes the text by value because QString::replace edits in place; the caller's statement
    // stays as it was. A statement that does not contain the table with alias A comes back
    // unchanged.
    const auto onPlainTypeIndex = [&](QString sql) {
        return sql.replace(QStringLiteral("XB_SERVER_ADJUNCT_TABLE A"), plainTypeIndex);
    };
    // An empty third text marks a statistic without a comparison. Where there is one, it has its
    // own value list, since the older text may bind different parameters: the one-node statistic
    // binds node.Params, while its counterpart binds nothing.
    const Statistic statistics[] = {
        {"orders by client", OrderClientStatisticSql(QString(), order), {}, {}, {}},
        {"orders by client, one region",
         OrderClientStatisticSql(region.Text, order),
         region.Params,
         OrderClientStatisticSql(" SUBSTRING(B.CLIENT_REGION_ID FROM 1 FOR 3) = :FIND1", order),
         {"003"}},
        {"orders by product type",
         OrderNodeStatisticSql(true, QStringLiteral("G001"), QString()),
         {},
         {},
         {}},
        {"orders by region", OrderNodeStatisticSql(false, QStringLiteral("G001"), QString()), {}, {}, {}},
        {"orders by region, one node",
         OrderNodeStatisticSql(false, QStringLiteral("003"), node.Text),
         node.Params,
         OrderNodeStatisticSql(false, QStringLiteral("003"), QString()),
         {}},
        {"parts by type", AdjunctTypeStatisticSql(QString()), kRootValues,
         onPlainTypeIndex(AdjunctTypeStatisticSql(QString())), kRootValues},
        {"parts by name",
         AdjunctNameStatisticSql(QString(), nameOrder),
         {},
         onPlainTypeIndex(AdjunctNameStatisticSql(QString(), nameOrder)),
         {}},
        {"staff fees",
         StaffFeeStatisticSql(QString(),
                              " ORDER BY C.EMPLOYEE_ID,SERVER_EMPLOYEE_NUMBER,SERVER_EMPLOYEE_MONEY"),
         {},
         {},
         {}},
    };
    const int rounds = bench::Rounds(5);
    bench::PrintHeader();
    for (const Statistic& s : statistics) {
        const QString sqlite = db::translateLocalSql(s.sql);
        int rows = 0, peerRows = -1;
        // An untimed run whose only result is the row count, used as the reference for the checks
        // below. It also touches the pages before the first paired round.
        bench::CApiMs(db, sqlite, s.values, &peerRows);
        std::vector<bench::Peer> peers{
            {"C API", [&] { return bench::CApiMs(db, sqlite, s.values); }},
            {"sqlite3 shell", [&] { return bench::ShellMs(db.FileName(), sqlite, s.values); }},
        };
        if (!s.today.isEmpty()) {
            const QString today = db::translateLocalSql(s.today);
            int todayRows = -1;
            bench::CApiMs(db, today, s.todayValues, &todayRows);
            // Compares only the number of rows, not their contents, and a difference is printed
            // without stopping the benchmark.
            if (todayRows != peerRows)
                std::printf("%s: today's statement gives %d rows, ours %d\n", s.name, todayRows, peerRows);
            // `today` is captured by copy because it ends with this block, while the peers run
            // later in RunPaired. The statistic itself may be held by reference, as the array
            // outlives the loop.
            peers.push_back(
                {"C API, today's", [&db, today, &s] { return bench::CApiMs(db, today, s.todayValues); }});
            peers.push_back({"dataset, today's", [today, &s] {
                                 // The count goes to a local so that this peer does not overwrite
                                 // `rows`, which belongs to the measured statement.
                                 int n = 0;
                                 return ourMs(today, s.todayValues, &n);
                             }});
        }
        bench::RunPaired(
            s.name, rounds, [&] { return ourMs(s.sql, s.values, &rows); }, peers);
        // `rows` is written by each dataset run, so it can be checked only after RunPaired and
        // then holds the last run's count.
        if (rows != peerRows)
            std::printf("%s: the dataset holds %d rows, the C API read %d\n", s.name, rows, peerRows);
    }
    return 0;
}
