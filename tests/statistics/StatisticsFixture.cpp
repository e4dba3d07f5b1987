/*
 * Builds the world every statistics test starts from and gives the tests their shared tools. The
 * constructor first makes unexpected windows fail, then grants the rights, stores regions, types
 * and clients, and last calls order() for the orders that point at those clients. The find helpers
 * only queue an answer, so a test calls them before the step that opens the dialog. rows() and
 * countOrders() read results back as plain values to compare.
 */
#include "tests/statistics/StatisticsFixture.h"

#include "controls/FindCondition.h"
#include "core/Globals.h"
#include "core/XBQuery.h"
#include "platform/ui/Form.h"
#include "tests/support/WidgetEvents.h"
#include "tests/support/WindowScripts.h"

#include <cmath>

StatisticsTest::StatisticsTest() {
    // A window no step expects fails the test instead of waiting for a user.
    ui::setModalScriptFallback([](ui::TForm* w) {
        ADD_FAILURE() << "a window no step expects: " << w->windowTitle().toStdString();
        return int(ui::mrCancel);
    });
    grant(QStringLiteral("售后派工数据统计报表"));
    grant(QStringLiteral("员工派工费用统计报表"));
    t.exec("INSERT INTO XB_CLIENT_REGION_TABLE (CLIENT_REGION_ID, PRIOR_ID, CLIENT_REGION_NAME, ORDER_ID) "
           "VALUES "
           "('001','G001','华东',1),('001001','001','杭州',1),('002','G001','华北',2);"
           // The first type's subtree: the type itself has no order number, its child has one.
           "INSERT INTO BOM_ENDPRODUCT_TYPE_TABLE (ENDPRODUCT_TYPE_ID, PRIOR_ID, ENDPRODUCT_TYPE_NAME, "
           "ORDER_ID) "
           "VALUES ('001','G001','空调',NULL),('001001','001','挂机',5),('002','G001','冰箱',2);"
           "INSERT INTO XB_CLIENT_TABLE (CLIENT_RECORD_ID, CLIENT_REGION_ID, ENDPRODUCT_TYPE_ID, CLIENT_ID, "
           "CLIENT_NAME, ENDPRODUCT_NAME) VALUES "
           "('R1','001001','001','C1','甲','KF-1'),('R2','001','001001','C2','乙','KF-2'),"
           "('R3','002','002','C3','丙','BCD'),('R4','002',NULL,'C4','丁',NULL)");
    order("S1", "R1", 100, 20);
    order("S2", "R1", NAN, 30);
    order("S3", "R2", 50, NAN, QStringLiteral("未派工"));
    order("S4", "R3", 10, 1);
    order("S5", "R4", NAN, NAN);
}

void StatisticsTest::order(const QString& recordId, const QString& client, double money, double parts,
                           const QString& status) {
    // NaN becomes the bare word NULL, which is why %3 and %4 stand without quotes in the
    // statement: order("S2", "R1", NAN, 30) stores NULL and 30 under the number NS2.
    const auto value = [](double v) { return std::isnan(v) ? QStringLiteral("NULL") : QString::number(v); };
    t.exec(
        QStringLiteral("INSERT INTO XB_CLIENT_SERVER_TABLE (SERVER_RECORD_ID, CLIENT_RECORD_ID, SERVER_ID, "
                       "SERVER_MONEY, SERVER_ADJUNCT_MONEY, STATUS) VALUES ('%1','%2','N%1',%3,%4,'%5')")
            .arg(recordId, client, value(money), value(parts), status));
}

void StatisticsTest::findAllNext() {
    pushScript([](ui::TForm* f) {
        clickNamed(f, "AllDataButton");
        return -1;
    });
}

void StatisticsTest::cancelFindNext() {
    pushScript([](ui::TForm*) { return int(ui::mrCancel); });
}

// Cells are joined without their column names, and an empty one leaves nothing between its bars,
// as in "E2||1|7|1|8". A closed query gives the same empty list as one without rows.
QStringList StatisticsTest::rows(TXBQuery& q, const QStringList& columns) {
    QStringList out;
    if (!q.Active()) return out;
    const int at = q.RecNo();
    for (q.First(); !q.Eof(); q.Next()) {
        QStringList cells;
        for (const QString& c : columns)
            cells << q.FieldByName(c)->AsString();
        out << cells.join('|');
    }
    // Reading moved the query to its end; going back lets a test open a detail on the row that was
    // current before.
    q.SetRecNo(at);
    return out;
}

// The join drops orders without a client. A blank condition adds no AND and counts all joined
// orders.
int StatisticsTest::countOrders(const QString& where, const QVariantList& values) {
    TQuery q;
    q.SetSQL("SELECT COUNT(*) FROM XB_CLIENT_SERVER_TABLE A, XB_CLIENT_TABLE B WHERE A.CLIENT_RECORD_ID = "
             "B.CLIENT_RECORD_ID" +
             (where.trimmed().isEmpty() ? QString() : " AND " + where));
    BindFindParams(q, values);
    q.Open();
    return q.Fields(0)->AsInteger();
}

StatisticsTest::~StatisticsTest() {
    // The fallback outlives the fixture object unless cleared. A derived destructor runs earlier,
    // so windows it deletes are still covered.
    ui::setModalScriptFallback({});
}
