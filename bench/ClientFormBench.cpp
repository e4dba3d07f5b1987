// The client browse window over 100 000 clients in 100 regions: selecting a first-level region
// node (10 000 clients listed, grid columns and footers built) and a find by a part of the name
// over all regions, each beside its bare statement (the window's own statement, stepped through
// with every column read on the same connection). The counters give the listed rows and the
// milliseconds of the bare statement. With VIVUZODU_BENCH_COPY=<file> the database is copied
// there at the end, with a plain copy of the client table that the sqlite3 shell can read.
#include "bench/BenchDatabase.h"
#include "bench/BenchFind.h"
#include "clients/ClientFieldDictionary.h"
#include "clients/ClientForm.h"
#include "controls/XBNDBGrid.h"
#include "controls/XBTreeView.h"
#include "core/Globals.h"
#include "core/XBQuery.h"
#include "platform/db/LocalSql.h"
#include "platform/ui/Form.h"

#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTableView>
#include <benchmark/benchmark.h>
#include <sqlite3.h>

namespace {
constexpr int kClients = 100000;

struct Fixture : BenchDatabase {
    Fixture() {
        TTransaction tx(*db);
        TStatement region(
            *db, "INSERT INTO XB_CLIENT_REGION_TABLE (CLIENT_REGION_ID, PRIOR_ID, CLIENT_REGION_NAME, "
                 "ORDER_ID) VALUES (?1, ?2, ?3, ?4)");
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
        TStatement ins(
            *db, "INSERT INTO XB_CLIENT_TABLE (CLIENT_RECORD_ID, CLIENT_REGION_ID, CLIENT_ID, CLIENT_NAME, "
                 "CLIENT_PHONE, CLIENT_PHONE_NEW, CLIENT_ADD, SELL_DATE, ENDPRODUCT_NAME, TEXT_FIELD1, "
                 "TEXT_NOTE, STATUS, SERVER_NUMBER, CREATE_NAME, CREATE_DATE) VALUES (?1, ?2, ?3, ?4, ?5, "
                 "?6, ?7, ?8, ?9, ?10, ?11, ?12, ?13, ?14, ?15)");
        for (int r = 0; r < kClients; ++r) {
            const int a = r % 10 + 1, b = r / 10 % 10 + 1;
            const QString phone = QStringLiteral("139%1").arg(r, 8, 10, QLatin1Char('0'));
            ins.Reset();
            ins.Bind(1, QStringLiteral("25%1").arg(r, 10, 10, QLatin1Char('0')));
            ins.Bind(2,
                     QStringLiteral("%1%2").arg(a, 3, 10, QLatin1Char('0')).arg(b, 3, 10, QLatin1Char('0')));
            ins.Bind(3, QStringLiteral("2025%1").arg(r, 6, 10, QLatin1Char('0')));
            ins.Bind(4, QStringLiteral("客户名称%1").arg(r));
            ins.Bind(5, phone);
            ins.Bind(6, QLatin1Char(' ') + phone);
            ins.Bind(7, QStringLiteral("北京市海淀区中关村大街%1号").arg(r % 500));
            ins.Bind(8, QStringLiteral("2025-03-01"));
            ins.Bind(9, QStringLiteral("空调"));
            ins.Bind(10, QStringLiteral("三年"));
            ins.Bind(11, QStringLiteral("备注"));
            ins.Bind(12, r % 3 ? QStringLiteral("已审核") : QStringLiteral("未审核"));
            ins.Bind(13, r % 7);
            ins.Bind(14, QStringLiteral("张三"));
            ins.Bind(15, QStringLiteral("2025-03-01"));
            ins.Step();
        }
        tx.Commit();
        SeedClientFieldTable();
        // One sort key, so that no sort question is asked.
        db->Execute(
            "UPDATE SYS_CLIENT_FIELD_TABLE SET FIELD_ORDER_TYPE = '否' WHERE FIELD_NAME <> 'CLIENT_ID'");
        db->Execute(
            "INSERT INTO SYS_RIGHT_TABLE (USE_ID, COMPOSE_ID, PROGRAM_ID, ADD_RIGHT, EDIT_RIGHT, "
            "DElETE_RIGHT, "
            "BROWSE_RIGHT, PRINT_RIGHT, VERIFY_RIGHT, CURRENCY_RIGHT) SELECT 'U1', COMPOSE_ID, PROGRAM_ID, "
            "'是', '是', '是', '是', '是', '是', '是' FROM SYS_PROGRAM_TABLE");
        db->Execute("PRAGMA wal_checkpoint(TRUNCATE)");
        UserId = QStringLiteral("U1");
        UserName = QStringLiteral("张三");
    }
};

Fixture& fixture() {
    static Fixture f;
    return f;
}

// The statement as the engine runs it, stepped through with every column read; milliseconds.
double bareMs(const QString& localSql, const QVariantList& values, int* rows) {
    TDatabase& db = *fixture().db;
    QElapsedTimer t;
    t.start();
    TStatement st(db, db::translateLocalSql(localSql));
    for (int i = 0; i < values.size(); ++i)
        st.Bind(i + 1, values[i]);
    int n = 0;
    while (st.Step()) {
        for (int c = 0; c < st.ColumnCount(); ++c)
            benchmark::DoNotOptimize(sqlite3_column_text(st.get(), c));
        ++n;
    }
    *rows = n;
    return t.nsecsElapsed() / 1e6;
}

struct Window {
    TClientForm* form;
    Window() {
        form = new TClientForm;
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
    // As a click on the node does.
    void select(QTreeWidgetItem* node) {
        form->XBTreeView->setCurrentItem(node);
        form->DBGrid1->View()->viewport()->repaint();
    }
};

void BM_BrowseWindowOpensARegionNode(benchmark::State& state) {
    fixture();
    Window w;
    QTreeWidgetItem* nodes[] = {w.region("001"), w.region("002")};
    int i = 0;
    for (auto _ : state)
        w.select(nodes[i++ % 2]);
    int rows = 0;
    state.counters["listed"] = w.form->Query->RecordCount();
    state.SetLabel(w.form->Query->SQLText().toStdString());
    state.counters["bare_ms"] = bareMs(w.form->Query->SQLText(), {}, &rows);
    state.counters["bare_rows"] = rows;
}
BENCHMARK(BM_BrowseWindowOpensARegionNode)->Unit(benchmark::kMillisecond)->Iterations(10);

// The find button with the find dialog answered as the operator would: "客户名称" "相似" "99",
// over every region (the root is selected).
void BM_BrowseWindowRunsAFind(benchmark::State& state) {
    fixture();
    Window w;
    const auto answerFind = FindLikeScript(QStringLiteral("客户名称"), QStringLiteral("99"));
    for (auto _ : state) {
        ui::pushModalScript(answerFind);
        w.form->button_findClick(w.form);
        w.form->DBGrid1->View()->viewport()->repaint();
    }
    int rows = 0;
    state.counters["listed"] = w.form->Query->RecordCount();
    state.SetLabel(w.form->Query->SQLText().toStdString());
    state.counters["bare_ms"] = bareMs(w.form->Query->SQLText(), {QStringLiteral("%99%")}, &rows);
    state.counters["bare_rows"] = rows;
}
BENCHMARK(BM_BrowseWindowRunsAFind)->Unit(benchmark::kMillisecond)->Iterations(10);

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // For the same statements in the sqlite3 shell: a copy of the database where this names it.
    if (const QString keep = qEnvironmentVariable("VIVUZODU_BENCH_COPY"); !keep.isEmpty()) {
        // The shell has no GBK collation: the clients go into a plain copy of the table it can read.
        fixture().db->Execute("CREATE TABLE XB_CLIENT_PLAIN AS SELECT * FROM XB_CLIENT_TABLE");
        fixture().db->Execute("VACUUM INTO ?", {keep});
    }
    return 0;
}
