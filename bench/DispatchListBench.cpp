// The dispatch management window over 100 000 clients in 100 regions and 300 000 orders: selecting a
// first-level region node (30 000 orders listed, grid columns and footers built) and a find by a part
// of the client name over all regions, each beside the same statement run by the sqlite3 shell
// (with the GBK collation loaded, its rows printed into a pipe) and beside the bare statement stepped
// through on the program's connection. The counters give the listed rows, the shell's and the bare
// statement's milliseconds and the window's time over the shell's. With VIVUZODU_BENCH_COPY=<file>
// the database is copied there at the end.
#include "bench/BenchDatabase.h"
#include "bench/BenchFind.h"
#include "controls/XBNDBGrid.h"
#include "controls/XBTreeView.h"
#include "core/Globals.h"
#include "core/XBQuery.h"
#include "dispatch/DispatchFieldDictionary.h"
#include "dispatch/ServerStatuses.h"
#include "dispatchviews/ClientServerForm.h"
#include "platform/db/LocalSql.h"
#include "platform/ui/Form.h"

#include <QApplication>
#include <QComboBox>
#include <QDate>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QLineEdit>
#include <QListWidget>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QTableView>
#include <benchmark/benchmark.h>
#include <sqlite3.h>

namespace {
constexpr int kClients = 100000;
constexpr int kOrdersPerClient = 3;

struct Fixture : BenchDatabase {
    Fixture() {
        TTransaction tx(*db);
        TStatement region(*db, "INSERT INTO XB_CLIENT_REGION_TABLE (CLIENT_REGION_ID, PRIOR_ID, "
                               "CLIENT_REGION_NAME, ORDER_ID) VALUES (?1, ?2, ?3, ?4)");
        for (int a = 1; a <= 10; ++a) {
            const QString top = QStringLiteral("%1").arg(a, 3, 10, QLatin1Char('0'));
            region.Reset();
            region.Bind(1, top);
            region.Bind(2, QStringLiteral("G001"));
            region.Bind(3, QStringLiteral("地区%1").arg(a));
            region.Bind(4, a);
            region.Step();
            for (int b = 1; b <= 10; ++b) {
                region.Reset();
                region.Bind(1, top + QStringLiteral("%1").arg(b, 3, 10, QLatin1Char('0')));
                region.Bind(2, top);
                region.Bind(3, QStringLiteral("区县%1").arg(b));
                region.Bind(4, b);
                region.Step();
            }
        }
        TStatement client(
            *db, "INSERT INTO XB_CLIENT_TABLE (CLIENT_RECORD_ID, CLIENT_REGION_ID, CLIENT_ID, "
                 "CLIENT_NAME, CLIENT_PHONE, CLIENT_ADD, SELL_DATE, ENDPRODUCT_NAME, STATUS, "
                 "SERVER_NUMBER) VALUES (?1, ?2, ?3, ?4, ?5, ?6, '2025-03-01', '空调', '已审核', 1)");
        TStatement order(
            *db, "INSERT INTO XB_CLIENT_SERVER_TABLE (SERVER_RECORD_ID, CLIENT_RECORD_ID, SERVER_ID, "
                 "SERVER_DATE, SERVER_TIME, CLIENT_PHONE, CLIENT_PHONE_NEW, CLIENT_ADD, SERVER_MONEY, "
                 "SERVER_TOTAL_MONEY, SERVER_TEXT_FIELD1, SERVER_TEXT_FIELD10, SERVER_EMPLOYEE_NAME, "
                 "SERVER_TEXT_NOTE, STATUS, CREATE_NAME, CREATE_DATE) VALUES (?1, ?2, ?3, ?4, "
                 "'09:30', ?5, ?6, ?7, 80, 80, '上门维修', '不制冷', '李四', '备注', ?8, '张三', ?4)");
        int n = 0;
        for (int r = 0; r < kClients; ++r) {
            const int a = r % 10 + 1, b = r / 10 % 10 + 1;
            const QString id = QStringLiteral("25%1").arg(r, 10, 10, QLatin1Char('0'));
            const QString phone = QStringLiteral("139%1").arg(r, 8, 10, QLatin1Char('0'));
            const QString address = QStringLiteral("北京市海淀区中关村大街%1号").arg(r % 500);
            client.Reset();
            client.Bind(1, id);
            client.Bind(
                2, QStringLiteral("%1%2").arg(a, 3, 10, QLatin1Char('0')).arg(b, 3, 10, QLatin1Char('0')));
            client.Bind(3, QStringLiteral("2025%1").arg(r, 6, 10, QLatin1Char('0')));
            client.Bind(4, QStringLiteral("客户名称%1").arg(r));
            client.Bind(5, phone);
            client.Bind(6, address);
            client.Step();
            for (int k = 0; k < kOrdersPerClient; ++k, ++n) {
                order.Reset();
                order.Bind(1, QStringLiteral("A%1").arg(n, 12, 10, QLatin1Char('0')));
                order.Bind(2, id);
                order.Bind(3, QStringLiteral("2025%1").arg(n, 6, 10, QLatin1Char('0')));
                order.Bind(4, QDate(2025, 1, 1).addDays(n % 300).toString(Qt::ISODate));
                order.Bind(5, phone);
                order.Bind(6, QLatin1Char(' ') + phone + QLatin1Char(' '));
                order.Bind(7, address);
                order.Bind(8, k == 0 ? QStringLiteral("已完工") : QStringLiteral("已派工"));
                order.Step();
            }
        }
        db->Execute(
            "INSERT INTO SYS_RIGHT_TABLE (USE_ID, COMPOSE_ID, PROGRAM_ID, ADD_RIGHT, EDIT_RIGHT, "
            "DElETE_RIGHT, BROWSE_RIGHT, PRINT_RIGHT, VERIFY_RIGHT, CURRENCY_RIGHT) SELECT 'U1', "
            "COMPOSE_ID, PROGRAM_ID, '是', '是', '是', '是', '是', '是', '是' FROM SYS_PROGRAM_TABLE");
        tx.Commit();
        SeedServerFieldTable();
        // One sort key, so that no sort question is asked.
        db->Execute("UPDATE SYS_CLIENT_SERVER_FIELD_TABLE SET FIELD_ORDER_TYPE = NULL WHERE FIELD_NAME <> "
                    "'CLIENT_ID'");
        db->Execute("PRAGMA wal_checkpoint(TRUNCATE)");
        UserId = QStringLiteral("U1");
        UserName = QStringLiteral("张三");
        LoadServerStatuses();
    }
};

Fixture& fixture() {
    static Fixture f;
    return f;
}

// The window's statement as the engine runs it, its bound values written in, as the shell is given it.
QString withLiterals(TQuery& q) {
    QString sql = db::translateLocalSql(q.SQLText());
    for (int i = q.Params().Count() - 1; i >= 0; --i) {
        const TParam* p = q.Params().Items(i);
        sql.replace(QLatin1Char(':') + p->Name(),
                    QLatin1Char('\'') + p->AsString().replace(QLatin1Char('\''), QStringLiteral("''")) +
                        QLatin1Char('\''));
    }
    return sql;
}

// The statement stepped through with every column read on the program's connection; milliseconds.
double bareMs(const QString& sql) {
    TDatabase& db = *fixture().db;
    QElapsedTimer t;
    t.start();
    TStatement st(db, sql);
    while (st.Step())
        for (int c = 0; c < st.ColumnCount(); ++c)
            benchmark::DoNotOptimize(sqlite3_column_text(st.get(), c));
    return t.nsecsElapsed() / 1e6;
}

// The best of three runs of the sqlite3 shell's own timer; -1 when the shell is missing.
double shellMs(const QString& sql) {
    const QString gbk =
        QFileInfo(QCoreApplication::applicationDirPath() + QStringLiteral("/../gbk")).absoluteFilePath();
    const QString file = fixture().db->FileName();
    double best = -1;
    for (int run = 0; run < 3; ++run) {
        QProcess shell;
        shell.start(QStringLiteral("sqlite3"), {file});
        if (!shell.waitForStarted()) return -1;
        shell.write(
            (QStringLiteral(".load ") + gbk + QStringLiteral("\n.timer on\n") + sql + QStringLiteral(";\n"))
                .toUtf8());
        shell.closeWriteChannel();
        QByteArray out;
        while (shell.waitForReadyRead(-1))
            out += shell.readAllStandardOutput();
        shell.waitForFinished();
        out += shell.readAllStandardOutput();
        const QRegularExpression timer(QStringLiteral("Run Time: real ([0-9.]+)"));
        auto it = timer.globalMatch(QString::fromUtf8(out));
        double real = -1;
        while (it.hasNext())
            real = it.next().captured(1).toDouble() * 1000;
        if (real >= 0 && (best < 0 || real < best)) best = real;
    }
    return best;
}

struct Window {
    TClientServerForm* form;
    Window() {
        // The find at opening: all data.
        ui::pushModalScript([](ui::TForm* f) {
            f->findChild<QPushButton*>(QStringLiteral("AllDataButton"))->click();
            return -1;
        });
        form = new TClientServerForm;
        form->resize(1000, 650);
        form->show();
        QApplication::processEvents();
    }
    ~Window() {
        form->close();
        delete form;
    }
    QTreeWidgetItem* region(const QString& code) {
        for (QTreeWidgetItemIterator it(form->XBTreeView); *it; ++it)
            if (form->XBTreeView->GetTreeNodeID(*it) == code) return *it;
        return nullptr;
    }
    void select(QTreeWidgetItem* node) {
        form->XBTreeView->setCurrentItem(node);
        form->DBGrid1->View()->viewport()->repaint();
    }
    void report(benchmark::State& state, double windowMs) {
        const QString sql = withLiterals(*form->Query);
        state.SetLabel(sql.toStdString());
        state.counters["listed"] = form->Query->RecordCount();
        state.counters["bare_ms"] = bareMs(sql);
        const double shell = shellMs(sql);
        state.counters["shell_ms"] = shell;
        if (shell > 0) state.counters["x_shell"] = windowMs / shell;
    }
};

double meanMs(const benchmark::State&, double totalNs, int n) {
    return totalNs / n / 1e6;
}

void BM_ManagementWindowOpensARegionNode(benchmark::State& state) {
    fixture();
    Window w;
    QTreeWidgetItem* nodes[] = {w.region("001"), w.region("002")};
    int i = 0;
    QElapsedTimer t;
    qint64 total = 0;
    for (auto _ : state) {
        t.start();
        w.select(nodes[i++ % 2]);
        total += t.nsecsElapsed();
    }
    w.report(state, meanMs(state, double(total), i));
}
BENCHMARK(BM_ManagementWindowOpensARegionNode)->Unit(benchmark::kMillisecond)->Iterations(10);

// The find button with the find dialog answered as the operator would: "客户名称" "相似" "99", over
// every region (the root is selected).
void BM_ManagementWindowRunsAFind(benchmark::State& state) {
    fixture();
    Window w;
    const auto answerFind = FindLikeScript(QStringLiteral("客户名称"), QStringLiteral("99"));
    QElapsedTimer t;
    qint64 total = 0;
    int n = 0;
    for (auto _ : state) {
        ui::pushModalScript(answerFind);
        t.start();
        w.form->button_findClick(w.form);
        w.form->DBGrid1->View()->viewport()->repaint();
        total += t.nsecsElapsed();
        ++n;
    }
    w.report(state, meanMs(state, double(total), n));
}
BENCHMARK(BM_ManagementWindowRunsAFind)->Unit(benchmark::kMillisecond)->Iterations(10);

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // A copy of the database for other tools, where this names it (load build/gbk first).
    if (const QString keep = qEnvironmentVariable("VIVUZODU_BENCH_COPY"); !keep.isEmpty())
        fixture().db->Execute("VACUUM INTO ?", {keep});
    return 0;
}
