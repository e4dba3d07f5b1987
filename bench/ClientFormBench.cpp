// The client browse window over 100 000 clients in 100 regions (VIVUZODU_BENCH_CLIENTS): selecting a
// first-level region node (10 000 clients listed, grid columns and footers built) and a find by a
// part of the name over all regions, in paired rounds (bench/PairedRounds.h) against the window's
// statement through the C API and in the sqlite3 shell, and against today's statement (the prefix
// test alone) through the window's own query and grid and through the C API.
// VIVUZODU_BENCH_DB=<file> keeps the filled database there and takes it from there next time;
// VIVUZODU_BENCH_ROUNDS the rounds (default 7).
#include "bench/BenchFind.h"
#include "bench/BenchPeers.h"
#include "bench/PairedRounds.h"
#include "bench/WindowStatements.h"
#include "clients/ClientFieldDictionary.h"
#include "clients/ClientForm.h"
#include "controls/FindCondition.h"
#include "controls/XBNDBGrid.h"
#include "controls/XBTreeView.h"
#include "core/ConditionBuilders.h"
#include "core/Globals.h"
#include "core/XBQuery.h"
#include "platform/db/LocalSql.h"
#include "platform/db/Query.h"
#include "platform/ui/Form.h"

#include <QApplication>
#include <QTableView>
#include <cstdio>

namespace {

// The base class has opened the database, new or taken from the kept file, before this
// constructor's body runs. A new one gets regions, clients, field settings and rights; in both
// cases prepare comes last.
struct Fixture : bench::KeptBenchDatabase {
    Fixture() {
        if (filled) {
            prepare();
            return;
        }
        TTransaction tx(*db);
        TStatement region(
            *db, "INSERT INTO XB_CLIENT_REGION_TABLE (CLIENT_REGION_ID, PRIOR_ID, CLIENT_REGION_NAME, "
                 "ORDER_ID) VALUES (?1, ?2, ?3, ?4)");
        // Makes 10 top regions with 10 districts each. The code grows by three characters a level:
        // top region 1 is 001 under G001, and its district 2 is 001002 under 001.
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
        for (int r = 0; r < clients; ++r) {
            // The last digit of r picks the top region and the digit before it the district: r =
            // 25 gives a = 6, b = 3 and the code 006003. With 100 000 clients a district gets 1000
            // and a top region 10 000, none of them stored under the top code itself.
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
        // Gives U1 a row with full rights for every program in SYS_PROGRAM_TABLE. prepare sets
        // UserId to the same ID, so the two have to match.
        db->Execute(
            "INSERT INTO SYS_RIGHT_TABLE (USE_ID, COMPOSE_ID, PROGRAM_ID, ADD_RIGHT, EDIT_RIGHT, "
            "DElETE_RIGHT, "
            "BROWSE_RIGHT, PRINT_RIGHT, VERIFY_RIGHT, CURRENCY_RIGHT) SELECT 'U1', COMPOSE_ID, PROGRAM_ID, "
            "'是', '是', '是', '是', '是', '是', '是' FROM SYS_PROGRAM_TABLE");
        db->Execute("PRAGMA wal_checkpoint(TRUNCATE)");
        bench::KeepDatabase(*db);
        prepare();
    }
    // Runs for a kept file too, because the user is state of this process and not of the file.
    // Opening a kept file may have built new indexes; the checkpoint moves them from the log into
    // the database file before anything is timed.
    void prepare() {
        db->Execute("PRAGMA wal_checkpoint(TRUNCATE)");
        UserId = QStringLiteral("U1");
        UserName = QStringLiteral("张三");
    }
    const int clients = bench::Size("VIVUZODU_BENCH_CLIENTS", 100000);
};

// The first call builds the fixture and later calls return it. As a static it is destroyed after
// main's locals, so the database outlives the window.
Fixture& fixture() {
    static Fixture f;
    return f;
}

struct Window {
    TClientForm* form;
    Window() {
        form = new TClientForm;
        form->resize(1000, 650);
        form->show();
        // Handles the events of the first showing now, outside the timed parts.
        QApplication::processEvents();
    }
    ~Window() {
        form->close();
        delete form;
    }
    // The node of `code`, its ancestors expanded (three characters a level).
    QTreeWidgetItem* region(const QString& code) {
        TXBTreeView& tree = *form->XBTreeView;
        QTreeWidgetItem* item = tree.Root();
        // For 001002 the loop looks for 001 among the root's children, then for 001002 among that
        // node's. A level without a match makes item null, which ends the loop and is returned.
        for (int n = 3; n <= code.size() && item; n += 3) {
            tree.expandItem(item);
            QTreeWidgetItem* next = nullptr;
            for (int i = 0; i < item->childCount(); ++i)
                if (tree.GetTreeNodeID(item->child(i)) == code.left(n)) next = item->child(i);
            item = next;
        }
        return item;
    }
    // As a click on the node does.
    void select(QTreeWidgetItem* node) {
        form->XBTreeView->setCurrentItem(node);
        // repaint draws at once, so drawing the grid counts in the measured time; update would
        // leave it to the event loop.
        form->DBGrid1->View()->viewport()->repaint();
    }
};

// Alternating between the nodes `first` and `second` of one level.
void regionNode(Window& w, int rounds, const QString& first, const QString& second) {
    const QString codes[] = {first, second};
    const int length = int(first.size());
    QTreeWidgetItem* nodes[] = {w.region(codes[0]), w.region(codes[1])};
    // The lambdas share it and pick the code by round % 2. The first run uses 0 and the callback
    // passed to RunPaired sets r + 1, so r = 0 selects the second node and r = 1 the first again.
    // Selecting the node that is already current would signal no change.
    int round = 0;
    bench::Statement windows;
    const auto ours = [&] {
        const double ms = bench::TimeMs([&] { w.select(nodes[round % 2]); });
        windows = bench::statementOf(*w.form->Query);
        return ms;
    };
    // A run whose time is dropped: it fills windows and the window's query, from which the lines
    // below take the statement, the order and the record count.
    ours();
    const QString order = w.form->OrderByText;
    const auto today = [&] {
        return bench::Statement{
            db::translateLocalSql(
                "SELECT * FROM XB_CLIENT_TABLE  WHERE  SUBSTRING(CLIENT_REGION_ID FROM 1 FOR " +
                QString::number(length) + ") = :FIND1" + order),
            {codes[round % 2]}};
    };
    const auto window = [&] {
        bench::Statement s;
        s.sql = windows.sql;
        // Called for the values alone: those for this round's code go into s.values, and the
        // returned text is dropped. The text in windows serves both codes because they have to be
        // of the same length.
        NumberPlaceholders(ClientCodeCondition({}, "CLIENT_REGION_ID", codes[round % 2], length, s.values),
                           1);
        return s;
    };
    std::printf("region node %s, the window's statement: %s\n", qPrintable(first), qPrintable(windows.sql));
    std::printf("region node %s, rows listed: %d\n", qPrintable(first), w.form->Query->RecordCount());
    // round is still 0, so both statements ask for the node the window lists now, and its count is
    // the one to compare with: 10 000 for 001 and 1000 for 001001 with the default number of
    // clients.
    bench::checkRows(*fixture().db, "window's", window(), w.form->Query->RecordCount());
    bench::checkRows(*fixture().db, "today's", today(), w.form->Query->RecordCount());
    bench::RunPaired("client region node " + first.toStdString(), rounds, ours,
                     {bench::cApi(*fixture().db, "C API, window's", window),
                      bench::shell(*fixture().db, "shell, window's", window),
                      bench::cApi(*fixture().db, "C API, today's", today),
                      bench::shell(*fixture().db, "shell, today's", today),
                      {"window, today's",
                       [&] { return bench::TimeMs([&] { bench::openThroughWindow(*w.form, today()); }); }}},
                     [&](int r) { round = r + 1; });
}

// The find button with the find dialog answered as the operator would: "客户名称" "相似" "99",
// over every region (the root is selected).
void find(Window& w, int rounds) {
    w.select(w.form->XBTreeView->Root());
    // Of the names numbered 0 to 99999, 3691 contain 99.
    const auto answerFind = FindLikeScript(QStringLiteral("客户名称"), QStringLiteral("99"));
    const auto ours = [&] {
        return bench::TimeMs([&] {
            // Queued before the click, because the find dialog is modal and has to be answered
            // while the click is still running. The script clears the condition of the run before,
            // so repeated runs ask the same.
            ui::pushModalScript(answerFind);
            w.form->button_findClick(w.form);
            w.form->DBGrid1->View()->viewport()->repaint();
        });
    };
    ours();
    // The condition stays the same over the rounds, so one copy taken after the first run serves
    // the peers.
    const bench::Statement window = bench::statementOf(*w.form->Query);
    std::printf("find, the window's statement: %s\n", qPrintable(window.sql));
    std::printf("find, rows listed: %d\n", w.form->Query->RecordCount());
    bench::checkRows(*fixture().db, "window's", window, w.form->Query->RecordCount());
    bench::RunPaired("client find", rounds, ours,
                     {bench::cApi(*fixture().db, "C API, window's", [&] { return window; }),
                      bench::shell(*fixture().db, "shell, window's", [&] { return window; }),
                      {"window, its statement",
                       [&] { return bench::TimeMs([&] { bench::openThroughWindow(*w.form, window); }); }}});
}

} // namespace

int main(int argc, char** argv) {
    // Has to be set before QApplication is made, which picks the platform plugin from it. A value
    // set from outside is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QElapsedTimer filling;
    filling.start();
    Fixture& f = fixture();
    std::printf("clients %d (database %s in %.0f s)\n", f.clients,
                f.filled ? "taken from VIVUZODU_BENCH_DB" : "filled", filling.nsecsElapsed() / 1e9);
    const int rounds = bench::Rounds(7);
    // Made after the fixture, since the form works on its database and user.
    Window w;
    bench::PrintHeader();
    regionNode(w, rounds, QStringLiteral("001"), QStringLiteral("002"));
    regionNode(w, rounds, QStringLiteral("001001"), QStringLiteral("002001"));
    find(w, rounds);
    return 0;
}
