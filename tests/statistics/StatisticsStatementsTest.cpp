// The statistics' statements against what they gave before: the parts statistics by type and by
// name read their covering indexes (EXPLAIN QUERY PLAN) and give the rows, sums to the last bit
// and order they gave through the plain type index; the order statistics by node and by client
// within a region, their nodes now found through the clients' code indexes, give the rows the
// prefix test alone gave. Money with cents that binary fractions cannot hold makes a changed
// order of summing show.
#include "controls/FindCondition.h"
#include "core/ConditionBuilders.h"
#include "platform/db/Query.h"
#include "statistics/AdjunctServerSumForm.h"
#include "statistics/SumClientServerForm.h"
#include "tests/statistics/StatisticsFixture.h"

namespace {

// The constructor adds rows full of ties, NULLs and neighbouring codes to the fixture's own; all()
// and plan() then let a test compare what two forms of a statement return and how each is reached.
class StatisticsStatements : public StatisticsTest {
protected:
    // All values come from loop counters, so each run stores the same rows. The factors 7, 5 and 3
    // used to pick regions, types and part types share no divisor with the list lengths 16, 9 and
    // 7, so every entry gets used; a changed list length must keep that.
    StatisticsStatements() {
        // Regions and product types of three levels, codes ending in 9 and z among them.
        t.exec(
            "INSERT INTO XB_CLIENT_REGION_TABLE (CLIENT_REGION_ID, PRIOR_ID, CLIENT_REGION_NAME, ORDER_ID) "
            "VALUES ('001001009','001001','西湖',2),('001009','001','宁波',2),('009','G001','华南',3),"
            "('009009','009','深圳',1),('00z','G001','西北',4),('00z00z','00z','西安',1);"
            "INSERT INTO BOM_ENDPRODUCT_TYPE_TABLE (ENDPRODUCT_TYPE_ID, PRIOR_ID, ENDPRODUCT_TYPE_NAME, "
            "ORDER_ID) VALUES ('001001009','001001','壁挂',1),('009','G001','洗衣机',3),"
            "('009009','009','滚筒',1),('00z','G001','热水器',4)");
        // The character ':' follows '9' and '{' follows 'z', so "00:" and "00{" sort directly
        // behind the subtrees of 009 and 00z and must stay out of them. "0019" does begin with
        // 001, so a prefix test for 001 takes it although it is no regular child code.
        const QStringList regions{"001",    "001001", "001001009", "001001005", "001009", "0019",
                                  "009",    "009009", "009999",    "00:",       "00z",    "00z00z",
                                  "00z00{", "00{",    "01",        "002"};
        const QStringList types{"001", "001001", "001001009", "009", "009009", "00z", "00z1", "002", "01"};
        // Part types are time codes: a child's code is no prefix of its parent's.
        t.exec("INSERT INTO XB_ADJUNCT_TYPE_TABLE (ADJUNCT_TYPE_ID, PRIOR_ID, ADJUNCT_TYPE_NAME, ORDER_ID) "
               "VALUES ('250101000011','G001','压缩机',1),('250101000012','250101000011','外机',1),"
               "('250101000013','250101000012','风扇',1),('250101000014','G001','辅料',2),"
               "('250101000015','250101000014','胶',1)");
        // The last two entries have no row in the insert above: lines carry them as type codes all
        // the same.
        const QStringList partTypes{"250101000011", "250101000012", "250101000013", "250101000014",
                                    "250101000015", "G001",         "250101000099"};
        // The names are bound, not written into SQL text, so the doubled quote in "O''Ring" is
        // stored as two characters.
        const QStringList names{"螺丝", "电机", "垫片", "胶带", "O''Ring", "阀门"};
        TStatement client(t.db(), "INSERT INTO XB_CLIENT_TABLE (CLIENT_RECORD_ID, CLIENT_REGION_ID, "
                                  "ENDPRODUCT_TYPE_ID, CLIENT_ID, CLIENT_NAME, ENDPRODUCT_NAME, "
                                  "ENDPRODUCT_STANDARD) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7)");
        // ?1 stands twice, so one bound value fills both the record id and the order number.
        TStatement order(t.db(), "INSERT INTO XB_CLIENT_SERVER_TABLE (SERVER_RECORD_ID, CLIENT_RECORD_ID, "
                                 "SERVER_ID, SERVER_MONEY, SERVER_ADJUNCT_MONEY, SERVER_TOTAL_MONEY, STATUS) "
                                 "VALUES (?1, ?2, ?1, ?3, ?4, ?5, ?6)");
        TStatement part(t.db(),
                        "INSERT INTO XB_SERVER_ADJUNCT_TABLE (SERVER_RECORD_ID, ADJUNCT_ORDER, "
                        "ADJUNCT_TYPE_ID, ADJUNCT_NAME, ADJUNCT_NUMBER, ADJUNCT_SELL_MONEY) VALUES (?1, ?2, "
                        "?3, ?4, ?5, ?6)");
        int lines = 0;
        for (int c = 0; c < 60; ++c) {
            // Clients numbered against their keys; numbers and names repeat.
            const QString id = QStringLiteral("T%1").arg(c, 3, 10, QLatin1Char('0'));
            client.Reset();
            client.Bind(1, id);
            client.Bind(2, regions[(c * 7) % regions.size()]);
            client.Bind(3, types[(c * 5) % types.size()]);
            // Numbers repeat after 23 clients and run downwards: T000 and T023 both get K5, while
            // T005 gets K0 and T006 K22.
            client.Bind(4, QStringLiteral("K%1").arg((97 - c) % 23));
            client.Bind(5, QStringLiteral("客户%1").arg(c % 4));
            client.Bind(6, c % 3 ? QStringLiteral("空调") : QStringLiteral("冰箱"));
            client.Bind(7, c % 2 ? QVariant(QStringLiteral("KF-35")) : QVariant());
            client.Step();
            // A client has one to four orders, which makes 150 for the 60 clients.
            for (int k = 0; k < 1 + c % 4; ++k) {
                // Order keys run against client keys: T000 owns Q0590, T059 owns Q0000 to Q0003.
                // Reading by order key and reading by client key therefore meet the amounts in
                // different sequences.
                const QString number = QStringLiteral("Q%1%2").arg(59 - c, 3, 10, QLatin1Char('0')).arg(k);
                const double money = 0.1 * ((c * 13 + k * 7) % 29) + 0.07;
                // Every third combination has no parts money, and its total is then NULL too. For
                // c = 1, k = 1 the parts are 0.31 and the total is 2.07 + 0.31.
                const QVariant parts = (c + k) % 3 ? QVariant(0.3 * k + 0.01 * c) : QVariant();
                order.Reset();
                order.Bind(1, number);
                order.Bind(2, id);
                order.Bind(3, money);
                order.Bind(4, parts);
                order.Bind(5, parts.isNull() ? QVariant() : QVariant(money + parts.toDouble()));
                // The first order of each client is always 已完工, so a find on that status leaves
                // every client something to count.
                order.Bind(6, k % 2 ? QStringLiteral("已派工") : QStringLiteral("已完工"));
                order.Step();
                // The counter lines runs on across orders while p restarts at 1, giving each order
                // one to three lines.
                for (int p = 1; p <= 1 + (c + k) % 3; ++p, ++lines) {
                    part.Reset();
                    part.Bind(1, number);
                    part.Bind(2, p);
                    part.Bind(3, partTypes[(lines * 3) % partTypes.size()]);
                    part.Bind(4, names[(lines * 5 + p) % names.size()]);
                    part.Bind(5, double(1 + lines % 3));
                    part.Bind(6, 0.1 * (lines % 17) + 0.05 * p);
                    part.Step();
                }
            }
        }
        // A line whose order is gone counts nowhere.
        t.exec("INSERT INTO XB_SERVER_ADJUNCT_TABLE (SERVER_RECORD_ID, ADJUNCT_ORDER, ADJUNCT_TYPE_ID, "
               "ADJUNCT_NAME, ADJUNCT_NUMBER, ADJUNCT_SELL_MONEY) VALUES "
               "('GONE',1,'250101000011','螺丝',5,0.3)");
    }
    // Every row of `sql` (its :FINDn bound), every column, doubles to the last bit.
    QStringList all(const QString& sql, const QVariantList& values) {
        TQuery q;
        q.SetSQL(sql);
        BindFindParams(q, values);
        q.Open();
        QStringList out;
        for (q.First(); !q.Eof(); q.Next()) {
            QStringList cells;
            for (int i = 0; i < q.FieldCount(); ++i) {
                const QVariant v = q.Fields(i)->Value();
                // Seventeen significant digits tell any two different doubles apart: 0.1 + 0.2
                // prints as 0.30000000000000004, but 0.3 as 0.29999999999999999. Fewer digits
                // would hide a changed order of summing.
                cells << (v.typeId() == QMetaType::Double ? QString::number(v.toDouble(), 'g', 17)
                                                          : v.toString());
            }
            out << cells.join('|');
        }
        return out;
    }
    // SQLite describes the plan without running the statement; its fourth column, index 3, holds
    // the readable text such as "USING COVERING INDEX".
    QString plan(QString sql, const QVariantList& values) {
        TQuery q;
        q.SetSQL("EXPLAIN QUERY PLAN " + sql);
        BindFindParams(q, values);
        q.Open();
        QString out;
        for (q.First(); !q.Eof(); q.Next())
            out += q.Fields(3)->AsString() + '\n';
        return out;
    }
};

TEST_F(StatisticsStatements, ThePartsStatisticsReadTheirCoveringIndexesAndGiveWhatThePlainIndexGave) {
    const QVariantList root{"G001", "配件类别"}, node{"250101000011", "压缩机"};
    // The type statistic takes the node's code and caption as its first two values, so a find
    // added to it starts at :FIND3 and its value is appended behind them.
    const TFindCondition finished{"B.STATUS = :FIND3", {"已完工"}, {}};
    const TFindCondition typeNode = AdjunctTypeTreeCondition("250101000011");
    struct Case {
        std::string name;
        QString sql;
        QVariantList values;
        QString index; // the index its plan reads
        bool covering = true;
    };
    // Only the name statistic of a subtree is not covered: it finds its lines through the type
    // index but still has to visit the table.
    std::vector<Case> cases{
        {"by type", AdjunctTypeStatisticSql({}), root, "XB_SERVER_ADJUNCT_TABLE_TYPE_SUMS"},
        {"by type, a node", AdjunctTypeStatisticSql({}), node, "XB_SERVER_ADJUNCT_TABLE_TYPE_SUMS"},
        {"by type, a find", AdjunctTypeStatisticSql(finished.Text), root + finished.Params,
         "XB_SERVER_ADJUNCT_TABLE_TYPE_SUMS"},
        {"by name, a type's subtree",
         AdjunctNameStatisticSql(typeNode.Text,
                                 " ORDER BY ADJUNCT_NUMBER DESC,ADJUNCT_SELL_MONEY DESC,A.ADJUNCT_NAME "),
         typeNode.Params, "XB_SERVER_ADJUNCT_TABLE_TYPE_SUMS", false},
    };
    for (const char* order : {" ORDER BY ADJUNCT_NUMBER DESC,ADJUNCT_SELL_MONEY DESC,A.ADJUNCT_NAME ",
                              " ORDER BY ADJUNCT_SELL_MONEY DESC,ADJUNCT_NUMBER DESC,A.ADJUNCT_NAME ",
                              " ORDER BY A.ADJUNCT_NAME,ADJUNCT_NUMBER DESC,ADJUNCT_SELL_MONEY DESC "})
        cases.push_back({std::string("by name") + order,
                         AdjunctNameStatisticSql({}, order),
                         {},
                         "XB_SERVER_ADJUNCT_TABLE_NAME_SUMS"});
    std::vector<QStringList> now;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString used = plan(c.sql, c.values);
        // "USING INDEX " does not occur inside "USING COVERING INDEX ", so a case fails if its
        // plan turns from one kind into the other.
        EXPECT_TRUE(used.contains((c.covering ? "USING COVERING INDEX " : "USING INDEX ") + c.index))
            << used.toStdString();
        // An index already ordered by name delivers the groups in sequence; a temporary tree for
        // grouping would mean that advantage is lost.
        if (c.index.endsWith("NAME_SUMS")) EXPECT_FALSE(used.contains("FOR GROUP BY")) << used.toStdString();
        // These rows must be collected while the indexes exist, since they are dropped below.
        now.push_back(all(c.sql, c.values));
        EXPECT_GE(now.back().size(), 2);
    }
    // The plans before: the type index and the table.
    t.exec("DROP INDEX XB_SERVER_ADJUNCT_TABLE_TYPE_SUMS; DROP INDEX XB_SERVER_ADJUNCT_TABLE_NAME_SUMS");
    for (size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(cases[i].name);
        // Without this check the second reading could take the same route as the first, and equal
        // rows would prove nothing.
        EXPECT_FALSE(plan(cases[i].sql, cases[i].values).contains("_SUMS"));
        EXPECT_EQ(now[i], all(cases[i].sql, cases[i].values));
    }
}

TEST_F(StatisticsStatements, TheOrderStatisticsOfANodeGiveWhatThePrefixJoinAloneGave) {
    for (const bool byType : {false, true}) {
        for (const char* code :
             {"G001", "001", "001001", "001001009", "001009", "009", "009009", "00z", "002"}) {
            SCOPED_TRACE(std::string(byType ? "type " : "region ") + code);
            for (const TFindCondition& find :
                 {TFindCondition(), TFindCondition{"A.STATUS = :FIND1", {"已完工"}, {}}}) {
                // The node condition carries the find with it and may only speed the search: the
                // statistic given the find alone must return the same rows.
                const TFindCondition where = OrderNodeCondition(byType, code, find);
                if (QString(code) != "G001")
                    EXPECT_TRUE(where.Text.contains("B.CLIENT_RECORD_ID IN (SELECT"))
                        << where.Text.toStdString();
                const QString sql = OrderNodeStatisticSql(byType, code, where.Text);
                // For the root the expected text is empty, which any plan contains, so an index is
                // demanded only for the nodes below it.
                EXPECT_TRUE(plan(sql, where.Params)
                                .contains(QString(code) == "G001" ? "" : "INDEX XB_CLIENT_TABLE_"));
                EXPECT_EQ(all(sql, where.Params),
                          all(OrderNodeStatisticSql(byType, code, find.Text), find.Params));
            }
        }
    }
}

TEST_F(StatisticsStatements, TheOrdersOfAClientWithinARegionAreThoseThePrefixTestGave) {
    const QString order = " ORDER BY B.CLIENT_ID,B.CLIENT_NAME,B.ENDPRODUCT_NAME,B.ENDPRODUCT_STANDARD";
    for (const char* code : {"001", "001001", "001001009", "009", "00z", "00z00z"}) {
        SCOPED_TRACE(code);
        const int length = int(qstrlen(code));
        TFindCondition region;
        // ClientCodeCondition also fills region.Params, and the numbering from 1 matches its
        // placeholders to those values.
        region.Text =
            NumberPlaceholders(ClientCodeCondition("B", "CLIENT_REGION_ID", code, length, region.Params), 1);
        const QString before =
            QStringLiteral(" SUBSTRING(B.CLIENT_REGION_ID FROM 1 FOR %1) = :FIND1").arg(length);
        EXPECT_EQ(all(OrderClientStatisticSql(region.Text, order), region.Params),
                  all(OrderClientStatisticSql(before, order), {code}));
        // Two empty lists would be equal as well. Even the narrowest code has clients: 00z00z
        // belongs to T013, T029 and T045.
        EXPECT_FALSE(all(OrderClientStatisticSql(before, order), {code}).isEmpty());
    }
}

} // namespace
