// The dispatch management window over 100 000 clients in 100 regions and 300 000 orders (the
// clients' count is VIVUZODU_BENCH_CLIENTS, three orders each): selecting a first-level region node
// (30 000 orders listed, grid columns and footers built) and a find by a part of the client name
// over all regions, in paired rounds (bench/PairedRounds.h) against
//   - the window's statement through the C API and in the sqlite3 shell,
//   - for the node, the same rows by a plain range join (the fastest statement found for them),
//   - today's statement (the prefix test alone; the find's condition on the joined clients) through
//     the window's own query and grid, and through the C API.
// VIVUZODU_BENCH_DB=<file> keeps the filled database there and takes it from there next time
// (load build/gbk first to open it elsewhere); VIVUZODU_BENCH_ROUNDS the rounds (default 7).
#include "bench/BenchFind.h"
#include "bench/BenchPeers.h"
#include "bench/PairedRounds.h"
#include "bench/WindowStatements.h"
#include "controls/FindCondition.h"
#include "controls/XBNDBGrid.h"
#include "controls/XBTreeView.h"
#include "core/ConditionBuilders.h"
#include "core/Globals.h"
#include "core/XBQuery.h"
#include "dispatch/DispatchFieldDictionary.h"
#include "dispatch/ServerQuery.h"
#include "dispatch/ServerStatuses.h"
#include "dispatchviews/ClientServerForm.h"
#include "platform/db/LocalSql.h"
#include "platform/db/Query.h"
#include "platform/ui/Form.h"

#include <QApplication>
#include <QDate>
#include <QPushButton>
#include <QTableView>
#include <cstdio>

namespace {
// Times two actions of one dispatch window, selecting a region node and finding by client name,
// against other ways to get the same rows. The fixture fills the database or takes a kept one, and
// Window opens the form once for all measurements. regionNode() and find() each run their action
// once untimed, read the resulting statement from the form's query, check that the peers return as
// many rows, and then start the paired rounds. That first run has to come before the peers are
// built, since their text and values come from the form.
constexpr int kOrdersPerClient = 3;

// A kept database already has its rows, so only prepare() runs for it; a new one is filled, kept
// and then prepared.
struct Fixture : bench::KeptBenchDatabase {
    Fixture() {
        if (filled) {
            prepare();
            return;
        }
        TTransaction tx(*db);
        TStatement region(*db, "INSERT INTO XB_CLIENT_REGION_TABLE (CLIENT_REGION_ID, PRIOR_ID, "
                               "CLIENT_REGION_NAME, ORDER_ID) VALUES (?1, ?2, ?3, ?4)");
        // Ten first-level regions, 001 to 010, with ten districts each, such as 003007 under 003.
        // A child's code starts with its parent's, which is what makes a prefix of the code select
        // a whole branch.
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
        for (int r = 0; r < clients; ++r) {
            // The last digit of r picks the region and the digit before it the district: client 37
            // gets a = 8 and b = 4, region 008004. With 100 000 clients a district has 1 000 and a
            // first-level region 10 000, and neighbouring clients lie in different regions, so a
            // branch's rows are spread over the table.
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
        // One row of full rights for each program, for the user U1. The id has to match the UserId
        // that prepare() sets.
        db->Execute(
            "INSERT INTO SYS_RIGHT_TABLE (USE_ID, COMPOSE_ID, PROGRAM_ID, ADD_RIGHT, EDIT_RIGHT, "
            "DElETE_RIGHT, BROWSE_RIGHT, PRINT_RIGHT, VERIFY_RIGHT, CURRENCY_RIGHT) SELECT 'U1', "
            "COMPOSE_ID, PROGRAM_ID, '是', '是', '是', '是', '是', '是', '是' FROM SYS_PROGRAM_TABLE");
        tx.Commit();
        // Has to precede the update below, which changes the rows seeded here.
        SeedServerFieldTable();
        // One sort key, so that no sort question is asked.
        db->Execute("UPDATE SYS_CLIENT_SERVER_FIELD_TABLE SET FIELD_ORDER_TYPE = NULL WHERE FIELD_NAME <> "
                    "'CLIENT_ID'");
        // Empties the write-ahead log first, so that the database file itself holds all rows when
        // it is kept.
        db->Execute("PRAGMA wal_checkpoint(TRUNCATE)");
        bench::KeepDatabase(*db);
        prepare();
    }
    // The user and the statuses are state of the process and not of the file, so this runs for a
    // kept database too.
    void prepare() {
        db->Execute("PRAGMA wal_checkpoint(TRUNCATE)");
        UserId = QStringLiteral("U1");
        UserName = QStringLiteral("张三");
        LoadServerStatuses();
    }
    // Initialised before the constructor's body runs, although it is declared after it, so the
    // fill can use it. It comes from the environment and not from a count of the table.
    const int clients = bench::Size("VIVUZODU_BENCH_CLIENTS", 100000);
};

Fixture& fixture() {
    static Fixture f;
    return f;
}

struct Window {
    TClientServerForm* form;
    Window() {
        // The find at opening: all data.
        ui::pushModalScript([](ui::TForm* f) {
            f->findChild<QPushButton*>(QStringLiteral("AllDataButton"))->click();
            return -1;
        });
        // Made only after the script is queued: the find dialog waits for an answer, and nobody is
        // there to give one.
        form = new TClientServerForm;
        // A fixed size keeps the number of grid rows painted in each repaint the same from run to
        // run.
        form->resize(1000, 650);
        form->show();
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
        // For 001001 the first pass looks for 001 under the root and the second for 001001 under
        // that node. Each node is expanded before its children are searched, so that children
        // added on expansion are found. A missing code ends the loop and gives null; an empty one
        // gives the root.
        for (int n = 3; n <= code.size() && item; n += 3) {
            tree.expandItem(item);
            QTreeWidgetItem* next = nullptr;
            for (int i = 0; i < item->childCount(); ++i)
                if (tree.GetTreeNodeID(item->child(i)) == code.left(n)) next = item->child(i);
            item = next;
        }
        return item;
    }
    // Selecting the node makes the form list its orders. repaint() paints at once instead of
    // queueing the paint, so drawing the grid falls inside the caller's time.
    void select(QTreeWidgetItem* node) {
        form->XBTreeView->setCurrentItem(node);
        form->DBGrid1->View()->viewport()->repaint();
    }
};

// Alternating between the nodes `first` and `second` of one level.
void regionNode(Window& w, int rounds, const QString& first, const QString& second) {
    // Two nodes are needed because a tree reports no change when its current item is selected
    // again, and the round would then measure nothing. They must be of one level, as one length
    // serves both codes.
    const QString codes[] = {first, second};
    const int length = int(first.size());
    QTreeWidgetItem* nodes[] = {w.region(codes[0]), w.region(codes[1])};
    int round = 0;
    bench::Statement windows;
    const auto ours = [&] {
        const double ms = bench::TimeMs([&] { w.select(nodes[round % 2]); });
        // Read outside the timed part but straight after the selection, before a peer puts another
        // statement into the same query.
        windows = bench::statementOf(*w.form->Query);
        return ms;
    };
    ours(); // the window's statement, for the peers of the first round
    const QString order = w.form->OrderByText;
    // The prefix test applies a function to the column, so a plain index on the region code cannot
    // narrow the rows. For node 001 it compares the first three characters with 001.
    const auto today = [&] {
        return bench::Statement{db::translateLocalSql(ServerOrderSelectSql +
                                                      " AND  SUBSTRING(B.CLIENT_REGION_ID FROM 1  FOR  " +
                                                      QString::number(length) + ") = :FIND1" + order),
                                {codes[round % 2]}};
    };
    const auto rangeJoin = [&] {
        bench::Statement s;
        // The call returns the condition's text and also puts its bounds into s.values, so the
        // text and the values always belong to the same node.
        const QString range = NumberPlaceholders(
            CodePrefixCondition("B.CLIENT_REGION_ID", codes[round % 2], length, s.values), 1);
        s.sql = db::translateLocalSql(ServerOrderSelectSql + " AND" + range + order);
        return s;
    };
    // The window's statement of this round's node: its text, this node's code.
    const auto window = [&] {
        bench::Statement s;
        s.sql = windows.sql;
        // Called only for the values it puts into s.values; the returned text is dropped. The text
        // in windows serves both nodes, but its values are those of the node last selected, which
        // is the other one when a peer runs before the window in a round.
        NumberPlaceholders(ClientCodeCondition("B", "CLIENT_REGION_ID", codes[round % 2], length, s.values),
                           1);
        return s;
    };
    std::printf("region node %s, the window's statement: %s\n", qPrintable(first), qPrintable(windows.sql));
    std::printf("region node %s, rows listed: %d\n", qPrintable(first), w.form->Query->RecordCount());
    // The round is still 0, so the peers build their statements for the first node, the one the
    // grid now lists. With 100 000 clients that is 30 000 rows for a first-level node and 3 000
    // for a district.
    bench::checkRows(*fixture().db, "window's", window(), w.form->Query->RecordCount());
    bench::checkRows(*fixture().db, "range join", rangeJoin(), w.form->Query->RecordCount());
    bench::checkRows(*fixture().db, "today's", today(), w.form->Query->RecordCount());
    // The peers get functions and not finished statements, because the node changes each round.
    // The last argument sets the round to r + 1: the untimed run left the first node selected, so
    // round 0 has to take the second.
    bench::RunPaired("region node " + first.toStdString(), rounds, ours,
                     {bench::cApi(*fixture().db, "C API, window's", window),
                      bench::cApi(*fixture().db, "C API, range join", rangeJoin),
                      bench::shell(*fixture().db, "shell, window's", window),
                      bench::cApi(*fixture().db, "C API, today's", today),
                      bench::shell(*fixture().db, "shell, today's", today),
                      {"window, today's",
                       [&] { return bench::TimeMs([&] { bench::openThroughWindow(*w.form, today()); }); }}},
                     [&](int r) { round = r + 1; });
}

// The find button with the find dialog answered as the operator would: "客户名称" "相似" "99", over
// every region (the root is selected).
void find(Window& w, int rounds) {
    // With the root selected no region narrows the find.
    w.select(w.form->XBTreeView->Root());
    const auto answerFind = FindLikeScript(QStringLiteral("客户名称"), QStringLiteral("99"));
    const auto ours = [&] {
        return bench::TimeMs([&] {
            // Queued anew for each click, and before it, since the click does not return until the
            // dialog is answered.
            ui::pushModalScript(answerFind);
            w.form->button_findClick(w.form);
            w.form->DBGrid1->View()->viewport()->repaint();
        });
    };
    // Besides warming up, this fills the form's FindCondition, from which today's statement is
    // made below.
    ours();
    // Copied before the rounds, in which a peer opens another statement in this query. The
    // condition stays the same, so one copy serves every round.
    const bench::Statement window = bench::statementOf(*w.form->Query);
    const bench::Statement today{db::translateLocalSql(ServerOrderSelectSql + " AND " +
                                                       w.form->FindCondition.Text + w.form->OrderByText),
                                 w.form->FindCondition.Params};
    std::printf("find, the window's statement: %s\n", qPrintable(window.sql));
    // Of the numbers 0 to 99 999, 3 691 contain 99, so with the default count and three orders
    // each the find lists 11 073 orders.
    std::printf("find, rows listed: %d\n", w.form->Query->RecordCount());
    bench::checkRows(*fixture().db, "window's", window, w.form->Query->RecordCount());
    bench::checkRows(*fixture().db, "today's", today, w.form->Query->RecordCount());
    bench::RunPaired("find on a client column", rounds, ours,
                     {bench::cApi(*fixture().db, "C API, window's", [&] { return window; }),
                      bench::shell(*fixture().db, "shell, window's", [&] { return window; }),
                      bench::cApi(*fixture().db, "C API, today's", [&] { return today; }),
                      {"window, today's",
                       [&] { return bench::TimeMs([&] { bench::openThroughWindow(*w.form, today); }); }}});
}

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // Started before the first call of fixture(), which does the filling or the opening of the
    // kept file.
    QElapsedTimer filling;
    filling.start();
    Fixture& f = fixture();
    std::printf("clients %d, orders %d (database %s in %.0f s)\n", f.clients, f.clients * kOrdersPerClient,
                f.filled ? "taken from VIVUZODU_BENCH_DB" : "filled", filling.nsecsElapsed() / 1e9);
    const int rounds = bench::Rounds(7);
    // Declared after the fixture is built, so the form is closed and deleted while the database is
    // still there.
    Window w;
    bench::PrintHeader();
    // The first pair lists whole regions and the second single districts, a tenth of the rows,
    // which shows how each statement's cost follows the size of the result.
    regionNode(w, rounds, QStringLiteral("001"), QStringLiteral("002"));
    regionNode(w, rounds, QStringLiteral("001001"), QStringLiteral("002001"));
    find(w, rounds);
    return 0;
}
