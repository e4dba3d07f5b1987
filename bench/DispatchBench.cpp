// The order edit window over 100 000 clients and 300 000 orders: opening it on an order of a list
// of one day's orders (1 000 rows, laid out from the default dispatch dictionary), and saving an
// edited order, beside the bare statements the save runs (the client check, the read of the row by
// its key and the update of the order's columns, in one transaction, on the same connection), in
// paired rounds (bench/PairedRounds.h; VIVUZODU_BENCH_ROUNDS, default 20).
#include "base/XBBaseForm.h"
#include "bench/BenchDatabase.h"
#include "bench/PairedRounds.h"
#include "clients/ClientFieldDictionary.h"
#include "clients/SelectClientForm.h"
#include "clients/SelectClientRegionForm.h"
#include "controls/XBDBEdit.h"
#include "core/Dates.h"
#include "core/Globals.h"
#include "core/XBQuery.h"
#include "dispatch/DispatchFieldDictionary.h"
#include "dispatch/EditClientServerForm.h"
#include "dispatch/ServerFieldLayout.h"
#include "dispatch/ServerQuery.h"
#include "dispatch/ServerStatuses.h"
#include "platform/db/LocalSql.h"

#include <QApplication>
#include <QElapsedTimer>
#include <cstdio>
#include <vector>

namespace {
// Measures the order window's opening and saving over one database and one open order list, both
// held by the fixture. The list's current record is the shared state: main places it, each window
// made by window() edits it, and bareSaveMs() takes its keys and values from it. The fixture holds
// a widget, so the QApplication has to exist before fixture() is first called. Openings are timed
// by themselves first; saves then run in rounds paired with the bare statements.
constexpr int kClients = 100000;
constexpr int kOrdersPerClient = 3;
// Orders are dealt out over the days in turn, so a day gets 100 000 * 3 / 300 = 1 000 of them.
// Changing one of the three constants changes the length of the list the fixture opens.
constexpr int kDays = 300;

// Pads the number to ten digits, so 7 gives 250000000007. Client rows and their orders both take
// the key from here, which is what joins them.
QString clientId(int r) {
    return QStringLiteral("25%1").arg(r, 10, 10, QLatin1Char('0'));
}

// The windows get plain pointers to these queries and to the rules, so the fixture has to outlive
// every window.
struct Fixture : BenchDatabase {
    QWidget caller;
    TXBQuery* orders = nullptr;
    TServerQueryRules rules;
    TQuery dictionary, clientDictionary, regions, productTypes;

    Fixture() {
        {
            // One transaction spares a commit for each insert. The inner block ends the statements
            // and the transaction before the seeding and the checkpoint, which cannot empty the
            // log while this connection has a transaction open.
            TTransaction tx(*db);
            TStatement client(*db,
                              "INSERT INTO XB_CLIENT_TABLE (CLIENT_RECORD_ID, CLIENT_REGION_ID, CLIENT_ID, "
                              "CLIENT_NAME, CLIENT_PHONE, CLIENT_ADD, SELL_DATE, ENDPRODUCT_NAME, STATUS, "
                              "SERVER_NUMBER) VALUES (?1, '001', ?2, ?3, ?4, ?5, '2025-03-01', '空调', "
                              "'已审核', 1)");
            TStatement order(*db,
                             "INSERT INTO XB_CLIENT_SERVER_TABLE (SERVER_RECORD_ID, CLIENT_RECORD_ID, "
                             "SERVER_ID, SERVER_DATE, SERVER_TIME, CLIENT_PHONE, CLIENT_ADD, SERVER_MONEY, "
                             "SERVER_TOTAL_MONEY, SERVER_TEXT_FIELD1, SERVER_TEXT_FIELD10, SERVER_TEXT_NOTE, "
                             "STATUS, CREATE_NAME, CREATE_DATE) VALUES (?1, ?2, ?3, ?4, '09:30', ?5, ?6, 80, "
                             "80, '上门维修', '不制冷', '备注', ?7, '张三', ?4)");
            // Runs on across the clients, so order keys stay unique: client r gets orders 3r, 3r +
            // 1 and 3r + 2.
            int n = 0;
            for (int r = 0; r < kClients; ++r) {
                const QString phone = QStringLiteral("139%1").arg(r, 8, 10, QLatin1Char('0'));
                const QString address = QStringLiteral("北京市海淀区中关村大街%1号").arg(r % 500);
                client.Reset();
                client.Bind(1, clientId(r));
                client.Bind(2, QStringLiteral("2025%1").arg(r, 6, 10, QLatin1Char('0')));
                client.Bind(3, QStringLiteral("客户名称%1").arg(r));
                client.Bind(4, phone);
                client.Bind(5, address);
                client.Step();
                for (int k = 0; k < kOrdersPerClient; ++k, ++n) {
                    order.Reset();
                    order.Bind(1, QStringLiteral("A%1").arg(n, 12, 10, QLatin1Char('0')));
                    order.Bind(2, clientId(r));
                    order.Bind(3, QStringLiteral("2025%1").arg(n, 6, 10, QLatin1Char('0')));
                    // 2025-06-01, the day listed below, is 151 days after 1 January, so it gets
                    // the orders 151, 451, 751 and so on. Since 300 is a multiple of three, each
                    // of them is the second order (k = 1) of its client: clients 50, 150, 250 and
                    // so on.
                    order.Bind(4, QDate(2025, 1, 1).addDays(n % kDays).toString(Qt::ISODate));
                    order.Bind(5, phone);
                    order.Bind(6, address);
                    order.Bind(7, k == 0 ? QStringLiteral("已完工") : QStringLiteral("已派工"));
                    order.Step();
                }
            }
            db->Execute("INSERT INTO XB_CLIENT_REGION_TABLE (CLIENT_REGION_ID, PRIOR_ID, CLIENT_REGION_NAME, "
                        "ORDER_ID) VALUES ('001', 'G001', '北京', 1)");
            tx.Commit();
        }
        SeedServerFieldTable();
        SeedClientFieldTable();
        // Moves the filled rows from the write-ahead log into the database file, so that the timed
        // reads and saves do not start behind a log the size of the whole fill.
        db->Execute("PRAGMA wal_checkpoint(TRUNCATE)");
        UserId = QStringLiteral("U1");
        UserName = QStringLiteral("张三");
        LoadServerDateTime();
        LoadServerStatuses();

        for (TQuery* q : {&dictionary, &clientDictionary, &regions, &productTypes})
            q->SetDatabaseName(db::ServerDatabaseName);
        dictionary.SetSQL(FieldDictionarySelectSql(ServerFieldDictionary));
        clientDictionary.SetSQL(FieldDictionarySelectSql(ClientFieldDictionary));
        regions.SetSQL(QStringLiteral("SELECT  *  FROM  XB_CLIENT_REGION_TABLE"));
        productTypes.SetSQL(
            QStringLiteral("SELECT ENDPRODUCT_TYPE_ID,ENDPRODUCT_TYPE_NAME FROM BOM_ENDPRODUCT_TYPE_TABLE"));
        // Opened before the order query is set up, because regions and productTypes are handed to
        // its field declarations below.
        for (TQuery* q : {&dictionary, &clientDictionary, &regions, &productTypes})
            q->Open();
        orders = new TXBQuery(&caller);
        DeclareServerQueryFields(*orders, &regions, &productTypes);
        SetupServerQuery(*orders, rules);
        XBSetupQueryDefaults(orders, true);
        // One day's orders, as a list finds them.
        orders->SetSQL(ServerOrderSelectSql +
                       QStringLiteral(" AND A.SERVER_DATE = :FIND1 ORDER BY A.SERVER_ID"));
        orders->ParamByName(QStringLiteral("FIND1"))->SetValue(QStringLiteral("2025-06-01"));
        orders->XBQueryOpen();
    }
};

// The first call pays for the whole fill, so main makes it before anything is timed.
Fixture& fixture() {
    static Fixture f;
    return f;
}

// Each call makes a new window on the same order list and dictionaries. The caller owns the window
// but not what it points to, so both pickers must live longer than the result.
std::unique_ptr<TEditClientServerForm> window(TSelectClientForm* picker, TSelectClientRegionForm* regions) {
    Fixture& f = fixture();
    auto w = std::make_unique<TEditClientServerForm>();
    w->EditDataSet = f.orders;
    w->Rights.AddRight = w->Rights.EditRight = w->Rights.DeleteRight = w->Rights.PrintRight =
        w->Rights.VerifyRight = true;
    w->ServerFieldQuery = &f.dictionary;
    w->ClientFieldQuery = &f.clientDictionary;
    w->RegionQuery = &f.regions;
    w->CheckData = &f.rules.Checks;
    w->ClientPicker = picker;
    w->RegionPicker = regions;
    return w;
}

// The statements an edited order's save runs, on the same connection: milliseconds.
double bareSaveMs() {
    // Takes the record the order list stands on, the same one the window saves, so that both sides
    // write the same row.
    Fixture& f = fixture();
    TDatabase& db = *f.db;
    TXBQuery& q = *f.orders;
    const QString record = q.FieldByName(QStringLiteral("SERVER_RECORD_ID"))->AsString();
    const QString client = q.FieldByName(QStringLiteral("CLIENT_RECORD_ID"))->AsString();
    // The SET list and the bindings are both made from this list, so a column left out here is
    // left out of both and the placeholders stay in step.
    QStringList columns;
    for (const db::ColumnInfo& i : db.Columns(ServerTableName))
        if (i.name != QLatin1String("SERVER_EMPLOYEE_MONEY") &&
            i.name != QLatin1String("SERVER_EVECTION_MONEY"))
            columns << i.name;
    QStringList sets;
    for (const QString& c : columns)
        sets << c + QStringLiteral(" = ?");
    // Started after the column list and the SET text are built: that preparation is not counted,
    // while preparing the statements, the transaction's begin and its commit are.
    QElapsedTimer t;
    t.start();
    TTransaction tx(db);
    {
        TStatement check(
            db, db::translateLocalSql(QStringLiteral(
                    "SELECT CLIENT_RECORD_ID FROM XB_CLIENT_TABLE WHERE CLIENT_ID = ? and CLIENT_NAME = ?")));
        check.Bind(1, q.FieldByName(QStringLiteral("CLIENT_ID"))->AsString());
        check.Bind(2, q.FieldByName(QStringLiteral("CLIENT_NAME"))->AsString());
        // Stepped to the end, so that the cost of finding every match is counted and not just that
        // of the first.
        while (check.Step()) {
        }
        TStatement read(db,
                        QStringLiteral("SELECT * FROM XB_CLIENT_SERVER_TABLE WHERE SERVER_RECORD_ID = ? AND "
                                       "CLIENT_RECORD_ID = ?"));
        read.Bind(1, record);
        read.Bind(2, client);
        QVariantList row;
        // The values are kept in a list so that fetching each column is part of the measured read.
        // Column numbers start at 0 here, parameter numbers at 1.
        while (read.Step())
            for (int c = 0; c < read.ColumnCount(); ++c)
                row << read.Column(c);
        TStatement update(db, QStringLiteral("UPDATE XB_CLIENT_SERVER_TABLE SET ") +
                                  sets.join(QStringLiteral(", ")) +
                                  QStringLiteral(" WHERE SERVER_RECORD_ID = ? AND CLIENT_RECORD_ID = ?"));
        int i = 1;
        // Parameters are positional: the columns take 1 to N, then the two keys N + 1 and N + 2.
        // With three columns the record key is 4 and the client key 5.
        for (const QString& c : columns)
            update.Bind(i++, q.FieldByName(c)->Value());
        update.Bind(i++, record);
        update.Bind(i, client);
        update.Step();
    }
    tx.Commit();
    return t.nsecsElapsed() / 1e6;
}

} // namespace

int main(int argc, char** argv) {
    // Set before the QApplication is made, since its constructor picks the platform plugin. A
    // value already in the environment wins.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    Fixture& f = fixture();
    TSelectClientRegionForm regions;
    TSelectClientForm picker;
    // Record 500 of the 1 000, which stays current for both measurements.
    f.orders->SetRecNo(f.orders->RecordCount() / 2);
    std::printf("orders listed %d\n", f.orders->RecordCount());
    // The window's opening on an order: no peer, its own minimum and median.
    std::vector<double> opening;
    for (int r = 0; r < bench::Rounds(20); ++r)
        opening.push_back(bench::TimeMs([&] {
            // The window is local to the timed body, so building and destroying it are counted as
            // well as showing it. The pickers are made once, outside the time.
            auto w = window(&picker, &regions);
            w->show();
            QApplication::processEvents();
            // The volatile variable keeps this read of the order number's text from being
            // optimised away.
            volatile qsizetype shown = w->Fields().NumberEdit()->text().size();
            (void)shown;
            w->hide();
        }));
    std::printf("order window opens on an order: min %.1f ms, median %.1f ms\n", bench::minimum(opening),
                bench::median(opening));
    // The save of an edited order against the bare statements it runs.
    auto w = window(&picker, &regions);
    w->show();
    QApplication::processEvents();
    int n = 0;
    bench::PrintHeader();
    bench::RunPaired("order window saves an edit", bench::Rounds(20),
                     [&] {
                         const double ms = bench::TimeMs([&] {
                             w->button_editClick(w.get());
                             // The counter gives a new text each time (换压缩机1, 换压缩机2 and so on), so
                             // every save has a real change to write.
                             f.orders->FieldByName(QStringLiteral("SERVER_TEXT_FIELD11"))
                                 ->SetAsString(QStringLiteral("换压缩机%1").arg(++n));
                             w->button_saveClick(w.get());
                         });
                         // Checked outside the timed body. A dataset still in edit state means
                         // that nothing was saved, and the round's time would then not be that of
                         // a save.
                         if (f.orders->State() != TDataSetState::dsBrowse)
                             std::printf("the save was refused\n");
                         return ms;
                     },
                     {{"bare statements", bareSaveMs}});
    w->hide();
    return 0;
}
