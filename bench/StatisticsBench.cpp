// Each statistic over 100 000 clients, 300 000 orders, 600 000 staff lines and 600 000 part lines: the
// statement as the window runs it (translated, its rows read into the dataset) beside the same statement in
// the sqlite3 shell on the same database file (its start-up, measured with "SELECT 1", taken
// off). Prints milliseconds, best of three, and the ratio. The shell loads the GBK collation
// extension (argument 1, default <build>/gbk.so).
#include "controls/FindCondition.h"
#include "platform/db/Database.h"
#include "platform/db/LocalSql.h"
#include "platform/db/Query.h"
#include "statistics/AdjunctServerSumForm.h"
#include "statistics/SumClientServerEmployeeForm.h"
#include "statistics/SumClientServerForm.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>

namespace {
constexpr int kClients = 100000;
constexpr int kOrdersPerClient = 3;
constexpr int kLinesPerOrder = 2;

QString code(int n) {
    return QStringLiteral("%1").arg(n, 3, 10, QLatin1Char('0'));
}

void fill(TDatabase& db) {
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
    TStatement order(
        db, "INSERT INTO XB_CLIENT_SERVER_TABLE (SERVER_RECORD_ID, CLIENT_RECORD_ID, SERVER_ID, "
            "SERVER_MONEY, SERVER_ADJUNCT_MONEY, SERVER_TOTAL_MONEY, STATUS) VALUES (?1, ?2, ?1, ?3, "
            "?4, ?3 + ?4, '已完工')");
    // Part types are time codes: ten of the first level with ten children each.
    const auto partType = [](int first, int child) {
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
    int n = 0;
    for (int r = 0; r < kClients; ++r) {
        const QString id = QStringLiteral("C%1").arg(r, 10, 10, QLatin1Char('0'));
        client.Reset();
        client.Bind(1, id);
        client.Bind(2, code(r % 10 + 1) + code(r / 10 % 10 + 1));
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
            order.Bind(4, n % 3 == 0 ? QVariant() : QVariant(20));
            order.Step();
            for (int k2 = 1; k2 <= kLinesPerOrder; ++k2) {
                part.Reset();
                part.Bind(1, orderId);
                part.Bind(2, k2);
                part.Bind(3, partType(n % 10 + 1, (n / 10 + k2) % 11));
                part.Bind(4, QStringLiteral("配件%1").arg((n + k2) % 500));
                part.Step();
            }
            for (int e = 0; e < kLinesPerOrder; ++e) {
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

double ourMs(const QString& sql, int* rows) {
    double best = 1e18;
    for (int i = 0; i < 3; ++i) {
        TQuery q;
        q.SetSQL(sql);
        if (sql.contains(QLatin1String(":FIND1"))) BindFindParams(q, kRootValues);
        QElapsedTimer t;
        t.start();
        q.Open();
        best = std::min(best, t.nsecsElapsed() / 1e6);
        *rows = q.RecordCount();
    }
    return best;
}

double shellRunMs(const QString& file, const QString& extension, const QString& sql) {
    double best = 1e18;
    for (int i = 0; i < 3; ++i) {
        QProcess shell;
        QElapsedTimer t;
        t.start();
        shell.start(QStringLiteral("sqlite3"), {QStringLiteral("-batch"), file});
        shell.write((".load " + extension + "\n.output /dev/null\n" + sql + ";\n").toUtf8());
        shell.closeWriteChannel();
        shell.waitForFinished(-1);
        best = std::min(best, t.nsecsElapsed() / 1e6);
        if (shell.exitCode() != 0) std::fprintf(stderr, "%s\n", shell.readAllStandardError().constData());
    }
    return best;
}
} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QString extension =
        argc > 1 ? QString::fromLocal8Bit(argv[1]) : QCoreApplication::applicationDirPath() + "/../gbk";
    QTemporaryDir dir;
    qputenv("VIVUZODU_HOME", dir.path().toUtf8());
    TDatabase db;
    db.Open();
    fill(db);
    db.Execute(QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)"));
    const QString order =
        QStringLiteral(" ORDER BY B.CLIENT_ID,B.CLIENT_NAME,B.ENDPRODUCT_NAME,B.ENDPRODUCT_STANDARD");
    const struct {
        const char* name;
        QString sql;
    } statistics[] = {
        {"orders by client", OrderClientStatisticSql(QString(), order)},
        {"orders by client, one region",
         OrderClientStatisticSql(" SUBSTRING(B.CLIENT_REGION_ID FROM 1 FOR 3) = '003'", order)},
        {"orders by product type", OrderNodeStatisticSql(true, QStringLiteral("G001"), QString())},
        {"orders by region", OrderNodeStatisticSql(false, QStringLiteral("G001"), QString())},
        {"orders by region, one node", OrderNodeStatisticSql(false, QStringLiteral("003"), QString())},
        {"parts by type", AdjunctTypeStatisticSql(QString())},
        {"parts by name",
         AdjunctNameStatisticSql(QString(),
                                 " ORDER BY ADJUNCT_NUMBER DESC,ADJUNCT_SELL_MONEY DESC,A.ADJUNCT_NAME ")},
        {"staff fees",
         StaffFeeStatisticSql(QString(),
                              " ORDER BY C.EMPLOYEE_ID,SERVER_EMPLOYEE_NUMBER,SERVER_EMPLOYEE_MONEY")},
    };
    const double start = shellRunMs(db.FileName(), extension, QStringLiteral("SELECT 1"));
    std::printf("%-32s %8s %10s %10s %6s\n", "statistic", "rows", "ours ms", "shell ms", "ratio");
    for (const auto& s : statistics) {
        QString sqlite = db::translateLocalSql(s.sql);
        // The shell has no parameters: the root's code and name as literals.
        sqlite.replace(QLatin1String(":FIND1"), QLatin1String("'G001'"))
            .replace(QLatin1String(":FIND2"), QStringLiteral("'配件类别'"));
        int rows = 0;
        const double ours = ourMs(s.sql, &rows);
        const double shell = std::max(0.001, shellRunMs(db.FileName(), extension, sqlite) - start);
        std::printf("%-32s %8d %10.1f %10.1f %6.2f\n", s.name, rows, ours, shell, ours / shell);
    }
    return 0;
}
